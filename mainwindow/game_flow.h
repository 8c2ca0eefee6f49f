// The game flow: starting games and the questions that guard the current one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/generator.h"
#include "engine/solver.h"

class frmFile;

namespace CNST {

// The file dialog with its three file types, entry typeIndex chosen (0 "*.sdk", 1 "*.txt")
// and help context 600 on the window, ready to be shown modally. The answer comes in
// MessageResult.
frmFile& PrepareFileDialog(const std::string& caption, int typeIndex = 0);

// Start kinds of StartGame.
enum : int32_t {
  StartKindNew = 0,
  StartKindRestart = 1,
  StartKindLoaded = 2
};
// Message-box answers kept in MessageResult (0 none).
enum : int32_t {
  AnswerOk = 1,
  AnswerCancel = 2,
  AnswerYes = 6,
  AnswerNo = 7
};

// The answer of the last question asked.
extern int32_t MessageResult;
// The current game's file ("" none) and the name chosen in the file dialog.
extern std::string GameFileName;
extern std::string SelectedFileName;
// The game can no longer count in the statistics.
extern bool NoStatistics;

// The search lock: a search runs (SearchRunning), or the engine is still unwinding one after
// a stop (EngineBusy). Under it only the stop questions are live.
bool SearchLocked();

// Starts play on the current board (kind 0 new, 1 restart, 2 loaded): the history, start
// grid and file name as the kind says, the rating and alerts, the clock, and the win when the
// board is solved. Does not redraw.
void StartGame(int32_t kind);

// The window caption of a game file: "Kestrovan (" + its lower-case name + ")".
std::string FileCaption(const std::string& path);

// Every variable of this file back to its start value.
void ResetGameFlow();

}  // namespace CNST
