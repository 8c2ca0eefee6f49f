// The solutions window: the solutions of the current board as 81-digit lines or as bordered
// 9 x 9 grids, with their count, saved as a text file on request. While a solutions listing
// runs it offers to stop it.
#pragma once

#include <cstdint>
#include <string>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/form.h"

namespace CNST {

// The text of the solutions in a format: 0 one line of 81 digits per full solution (a shorter
// rest is dropped); 1 a bordered grid of 13 lines and an empty line per solution (a partial
// one is drawn as far as it goes). Every line ends in CR LF.
std::string FormatSolutions(const std::string& text, int32_t format);

}  // namespace CNST

class frmSolutions : public forms::Form {
 public:
  frmSolutions();

  forms::ControlArray<forms::OptionButton> optSolutionsFormat{this};
  forms::CommandButton cmdSaveAsTextFile{this};
  forms::Label lblNumSolutions{this};
  forms::TextBox txtSolutions{this};

  // --- Form events ---
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;
  void Form_MouseDown(int Button, int Shift, float X, float Y) override;

  // --- Control events ---
  void optSolutionsFormat_Click(int Index);
  void cmdSaveAsTextFile_Click();
  void txtSolutions_KeyDown(int16_t& KeyCode, int Shift);

  // Stores the position of the loaded window unless it is minimised; a window that is not
  // loaded is left alone (and not loaded).
  static void CloseForm();
  // The count caption the engine writes while it lists solutions; loads the window unshown
  // when it is not loaded.
  static void SetCountCaption(const std::string& text);
  // Shows the count and the listed solutions of the last listing in the chosen format.
  void ShowSolutions();

 private:
  // Asks the stop question while a solutions listing runs; true when one runs.
  bool OfferStopListing();
};
