#include "mainwindow/solve_timer.h"

#include <string>

#include "forms/form.h"
#include "mainwindow/frm_main.h"

namespace CNST {

double SolveTime;
int32_t WinAnimation[10];

void ResetSolveTimer() {
  for (int32_t& v : WinAnimation) v = 0;
}

// stand-in until the solve clock exists: the clock does not run yet.
void RestartSolveTimer() {}

// stand-in until the win exists.
void GameWon() {}

bool SolveClockPaused() {
  std::string caption = forms::form<frmMain>().mnuPauseTime.caption();
  std::erase(caption, '&');
  return caption == "Resume";
}

}  // namespace CNST
