#include "gamefiles/frm_about.h"

#include "forms/dialogs.h"
#include "mainwindow/startup.h"

frmAbout::frmAbout() {
  setCaption("About Kestrovan");
  setBorderStyle(3);
  setKeyPreview(true);
  move(0, 0, 4800, 2400);
  lblTitle.placeTwips(240, 240, 4200, 600);
  lblTitle.setCaption("Kestrovan Version 2.2");
  cmdPlay.placeTwips(1800, 1200, 1200, 400);
  cmdPlay.setCaption("&Play");
  cmdPlay.setDefault(true);
  cmdPlay.onClick = [this] { cmdPlay_Click(); };
}

void frmAbout::cmdPlay_Click() { Unload(); }

// Ctrl+Alt+E shows the last error the program trapped.
void frmAbout::Form_KeyDown(int16_t& KeyCode, int Shift) {
  constexpr int CtrlAlt = 2 + 4;
  if (KeyCode == 'E' && Shift == CtrlAlt && !CNST::LastErrorText.empty())
    forms::MsgBox(CNST::LastErrorText, forms::vbOKOnly, std::string("Last Error"));
}
