// stand-in until the game flow lands: the search lock, the stop question and the end of the
// win animation, as the board input needs them.
#pragma once

#include "engine/host.h"
#include "engine/solver.h"

namespace CNST {

// While a search runs only the stop question is live.
inline bool SearchLocked() { return SearchRunning || EngineBusy(); }
// Asks whether to stop a running generation.
void StandInQueryStopSearch();
// Ends a running win animation: timer off, sound stopped, board redrawn.
void StopWinAnimation();

}  // namespace CNST
