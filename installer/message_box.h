// The installer's message window frmMsg and the window procedures its windows share.
#pragma once

#include <cstdint>
#include <string>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/picturebox.h"

namespace MORVCNST {

class frmMsg : public forms::Form {
 public:
  frmMsg();

  forms::Label lblMsg{this};
  forms::PictureBox Picture1{this};
  forms::PictureBox picDisplay{this};
  forms::PictureBox picOK{this};
  forms::PictureBox picStop{this};
  forms::PictureBox picQmark{this};
  forms::ControlArray<forms::CommandButton> cmdButton{this};
  forms::ControlArray<forms::TextBox> txtInput{this};

  void Form_Activate() override;
  void Form_Paint() override;
  void Form_Unload(int& Cancel) override;

  void cmdButton_Click(int Index);
  void cmdButton_GotFocus(int Index);
  void txtInput_GotFocus(int Index);
};

// Lays frmMsg out from MessageText, MessageTitle, MessageHelpContext and MessageFlags and
// shows it (style 1: modal; then MessageResult and the inputs hold the answer).
void ShowMessage(int32_t style);

// The button (0 OK .. 4 Help) that MessageFlags makes the default, or -1; the OK range
// counts only when OK is shown.
int DefaultButtonIndex(int32_t flags, bool okShown);

// Centres a window in the primary screen's work area; minimised and maximised windows stay.
void PositionForm(forms::Form& form);

// Rings one pixel wide just outside a rectangle of window pixels, white below and right,
// grey above and left, so the rectangle looks sunk into the window.
void DrawSunkenFrame(forms::Surface& form, int32_t rings, int32_t left, int32_t width,
                     int32_t top, int32_t height);

// The value of an input field's text in ten-thousandths ("." is the point, no grouping,
// halves to even past four decimals). A text that does not convert as a whole gives 0 and
// records the error.
int64_t ConvertToCurrency(const std::string& text);

}  // namespace MORVCNST
