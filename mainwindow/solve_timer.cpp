#include "mainwindow/solve_timer.h"

namespace CNST {

int32_t WinAnimation[10];

// stand-in until the solve clock exists: the clock does not run yet.
void RestartSolveTimer() {}

// stand-in until the win exists.
void GameWon() {}

}  // namespace CNST
