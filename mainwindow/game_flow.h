// The game flow: starting games and the questions that guard the current one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/generator.h"
#include "engine/solver.h"

namespace CNST {

// Start kinds of StartGame.
enum : int32_t { StartKindNew = 0, StartKindRestart = 1, StartKindLoaded = 2 };
// Message-box answers kept in MessageResult (0 none).
enum : int32_t { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

// The answer of the last question asked.
extern int32_t MessageResult;
// The current game's file ("" none) and the name chosen in the file dialog.
extern std::string GameFileName;
extern std::string SelectedFileName;
// The game can no longer count in the statistics.
extern bool NoStatistics;
// The answer, the file names and the statistics flag back to their start values.
void ResetGameFlow();

// Starts play on the current board (kind 0 new, 1 restart, 2 loaded). Does not redraw.
void StartGame(int32_t kind);

}  // namespace CNST
