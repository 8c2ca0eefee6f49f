// The solver (apply, solve, rate, uniqueness test, solution listing) and the rating.
#pragma once

#include <cstdint>
#include <string>

#include "engine/cells.h"

namespace CNST {

// Solve modes.
enum : int32_t {
  SolveModeApply = 0,   // apply the player's solve techniques
  SolveModeSolve = 1,   // solve the game outright
  SolveModeRate = 2,    // silent full solve of the rating
  SolveModeUnique = 3,  // count solutions up to 2
  SolveModeList = 4,    // list up to 25 solutions
};

// Results of SolveGame.
enum : int32_t {
  SolveResultSolved = -1,
  SolveResultStopped = -2,
  SolveResultUnsolved = 0,
};

// Whether a run of SolveGame in modes 0 and 1 may push an undo step. Screening solves (of
// candidate puzzles that may be dropped) leave the history alone.
enum class SolveHistory {
  PushStep,
  Untouched
};

// Technique sets that commands put into SolveTechniques for one run.
inline constexpr int32_t SolveOutrightTechniques =
    BitSet(TechNakedSingles, TechHiddenSingles, TechNakedPairs, TechIntersections) |
    TechTrialAndError;
inline constexpr int32_t ListSolutionsTechniques =
    BitSet(TechNakedSingles, TechHiddenSingles) | TechTrialAndError;
static_assert(SolveOutrightTechniques == 0x4000020E);
static_assert(ListSolutionsTechniques == 0x40000006);
inline constexpr int32_t EveryTechnique = -1;

// Solutions listed at most; the search ends at the next one.
inline constexpr int32_t MostSolutionsListed = 25;
// Guesses the search can hold at once.
inline constexpr int MaxGuessDepth = 81;

// A run is active; clearing it stops the run at its next pass.
extern bool SearchRunning;
// Solutions found by the last run.
extern int32_t SolutionCount;
// Techniques that changed the board in the last run (TechTrialAndError when it guessed).
extern int32_t UsedTechniques;
// Mode 4 appends each solution: 81 digits row by row. Never emptied by the run.
extern std::string SolutionsText;
void ResetSolver();

// How the generator and the rating test a puzzle for uniqueness: by the solution counter, or
// by the solver in mode 3 as the uniqueness test was first run. Both give the same puzzles,
// levels and results; the ladder is kept so tests and benchmarks can compare the two.
enum class UniquenessTest {
  Counter,
  Ladder
};

// Runs the solver on the board. A nested call (from inside DoEvents) returns 0 at once.
int32_t SolveGame(int32_t Mode, SolveHistory history = SolveHistory::PushStep);
// Rates the board into GameLevel and records the solution digits. Returns false when the
// rating was stopped (the board is then as it was, and GameLevel Multiple solutions when the
// counter found several, else No rating) or refused as nested (nothing changed).
bool RateGame(UniquenessTest test = UniquenessTest::Counter);
// A rating remembers the last puzzle with one solution that it solved, and a rating of the
// same board takes its results (the rules are in solver.cpp). The reset forgets it;
// LastRatingRecalled tells whether the latest rating took them.
struct RememberedRating {
  int64_t chainSteps;      // what the solve's last chain search left, when chainSearched
  int32_t levels[6];       // LevelTechniques[1..5]: the order in which the techniques are tried
  int32_t board[10][10];   // the board as its solve began, marks and selection left out
  int32_t solved[10][10];  // the board as its solve ended
  int32_t result, usedTechniques, solutionCount;
  // The pattern entries the techniques wrote as their scratch, and what they wrote.
  int32_t patternX[82], patternY[82];
  bool wroteX[82], wroteY[82];
  bool valid;
  bool recalled;  // the latest rating took its results from here
  bool chainSearched;
};
extern RememberedRating LastRating;
// The latest rating was stopped: its level is only what was known when it stopped.
extern bool RatingStopped;
void ForgetLastRating();
bool LastRatingRecalled();

// The count caption of the solutions window: "No solutions", "1 solution", "N solutions",
// "More than 25 solutions".
std::string SolutionCountText(int32_t count);

// One row of the solver's ladder: technique t in technique mode 0 as the solver runs it in
// the given solve mode. Returns true when the board changed.
bool ApplySolveTechnique(int32_t t, int32_t Mode);

// SolveGame and RateGame without the nested-call guard, for the engine's own inner calls.
int32_t SolveBoard(int32_t Mode, SolveHistory history = SolveHistory::PushStep);
bool RateBoard(UniquenessTest test = UniquenessTest::Counter);

}  // namespace CNST
