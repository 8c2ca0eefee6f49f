// The solve clock and the win: the clock in the Time menu, the win's sound, statistics and
// animation, and the statistics file "stats.sdu".
#pragma once

#include <cstdint>
#include <string>

#include "gamefiles/codec/stats_record.h"

namespace CNST {

// Element 0 the win animation's phase, elements 1..9 its colours.
extern int32_t WinAnimation[10];

// Elapsed solving time of the current game in seconds (not saved in the settings), and the
// parts of it last shown.
extern double SolveTime;
extern int32_t SolveHours, SolveMinutes, SolveSeconds;

inline constexpr const char* StatsFileName = "stats.sdu";

// The wins of this run of the program, and the all-time figures as last read.
extern StatsRecord SessionStats;
extern StatsRecord AllStats;

// The Time caption of a solve time: "m:ss " or "h:mm:ss ". Sets SolveHours, SolveMinutes and
// SolveSeconds. A time that is not a number counts as 0; one outside 0 .. 2^31 - 1 seconds is
// shown clamped into that range.
std::string SolveTimeText(double time);
// A solve time as whole seconds (halves to even) clamped to 0 .. INT32_MAX; NaN gives 0.
int32_t WholeSolveSeconds(double time);

// Adds one win of `seconds` to a level's figures. Stored values below 0 count as 0; Solved
// stops at INT32_MAX; the average is computed in 64 bits and rounded half to even.
void AddWinToLevel(LevelStats& level, int32_t seconds);

// What reading "stats.sdu" found.
enum class StatsFileState {
  Missing,
  Read,
  Unreadable
};
// Reads record 1 of AppFolder + "stats.sdu" into out, which is zeroed first. A missing or
// short file reads as zeros past its end, a negative field as 0. The win and the statistics
// window both read the file through this.
StatsFileState ReadStatsFile(StatsRecord& out);

// Starts the clock from 0.
void RestartSolveTimer();
// Keeps the Time menu at the right end of the menu bar (after each caption change).
void RightJustifyTimeMenu();
// The board was solved: sound, animation start, clock stop, statistics. Draws nothing.
void GameWon();
// A win came after a rating that a close stopped: its statistics wait for the rating to run
// again (RecordAwaitedWin).
extern bool WinAwaitsRating;
// Records the win that waits, once a full rating has run and the board is still solved.
void RecordAwaitedWin();
// Ends a running win animation (its timer, the sound) and redraws the board.
void StopWinAnimation();
// The clock is paused: set where the Pause item becomes "Resume", cleared where it becomes
// "Pause". Read through SolveClockPaused().
extern bool ClockPaused;
// Whether the clock is paused (the Pause item reads "Resume"); the board then shows no digits.
bool SolveClockPaused();
// Sets the paused state the Pause and Reset commands keep.
void SetSolveClockPaused(bool paused);

// Every variable of this file back to its start value.
void ResetSolveTimer();

}  // namespace CNST
