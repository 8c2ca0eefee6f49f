// The solutions window.
#pragma once

#include <string>

#include "forms/form.h"

// stand-in until the real solutions window exists: an empty window that keeps its place and
// its open flag.
class frmSolutions : public forms::Form {
 public:
  frmSolutions();
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  // Stores the position of the loaded window unless it is minimised; a window that is not
  // loaded is left alone (and not loaded).
  static void CloseForm();
  // The solutions count while solutions are listed: not shown yet.
  static void SetCountCaption(const std::string& text);
  // Shows the count and the listed solutions of the last listing.
  void ShowSolutions();
};
