#include "mainwindow/flow_standins.h"

#include "engine/technique.h"
#include "forms/dialogs.h"
#include "forms/form.h"
#include "forms/sound.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"

namespace CNST {

// stand-in until the game flow lands.
void StandInQueryStopSearch() {
  forms::Sound::stop();
  MessageText = "Would you like to stop searching?";
  if (forms::MsgBox(MessageText, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) == AnswerYes)
    SearchRunning = false;
}

// stand-in until the game flow lands.
void StopWinAnimation() {
  forms::form<frmMain>().tmrGameWon.setEnabled(false);
  forms::Sound::stop();
  DrawBoard();
}

}  // namespace CNST
