// The solve clock and the win: the animation's phase and colours, and the clock's state.
#pragma once

#include <cstdint>

namespace CNST {

// The elapsed solving time of the current game in seconds (not saved in the settings).
extern double SolveTime;
// Element 0 the win animation's phase, elements 1..9 its colours.
extern int32_t WinAnimation[10];
// The animation's phase and colours back to 0.
void ResetSolveTimer();

// Starts the clock from 0.
void RestartSolveTimer();
// The board was solved: sound, animation, statistics.
void GameWon();
// Whether the clock is paused (the Time menu's Pause item reads "Resume"); the board then
// shows no digits.
bool SolveClockPaused();

}  // namespace CNST
