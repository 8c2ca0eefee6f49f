// The about box, shown modally at start-up and from the Help menu.
#pragma once

#include "forms/controls.h"
#include "forms/form.h"

// stand-in until the real about box exists: a caption, a line of text and the Play button.
class frmAbout : public forms::Form {
 public:
  frmAbout();
  forms::Label lblTitle{this};
  forms::CommandButton cmdPlay{this};

  void Form_KeyDown(int16_t& KeyCode, int Shift) override;
  void cmdPlay_Click();
};
