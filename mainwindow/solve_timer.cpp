#include "mainwindow/solve_timer.h"

#include <string>

#include "forms/form.h"
#include "forms/sound.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"

namespace CNST {

int32_t WinAnimation[10];

// stand-in until the solve clock exists: the clock does not run yet.
void RestartSolveTimer() {}

// stand-in until the win exists.
void GameWon() {}

void StopWinAnimation() {
  frmMain& f = forms::form<frmMain>();
  if (!f.tmrGameWon.enabled()) return;
  f.tmrGameWon.setEnabled(false);
  forms::Sound::stop();
  DrawBoard();
}

bool SolveClockPaused() {
  std::string caption = forms::form<frmMain>().mnuPauseTime.caption();
  std::erase(caption, '&');
  return caption == "Resume";
}

}  // namespace CNST
