// The solver's modes against an independent counter, its results and side effects, and the
// rating.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "engine/cnst.h"
#include "fixture.h"
#include "oracle.h"
#include "puzzles.h"
#include "recording_host.h"
#include "support/thread_cpu_time.h"
#include "test_boards.h"

namespace {

using namespace CNST;
using fixture::Diff;
using fixture::LoadBoardAllCandidates;
using fixture::LoadBoardNoCandidates;
using fixture::RecordingHost;
using fixture::Snapshot;

// Puzzles of the tests below.
const std::string kSinglesOnly =  // solved by naked and hidden singles alone
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string kNeedsGuessing =  // no basic technique gets far: the search must guess
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";

class SolverTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// The digits of the empty cells of the first known grid, to blank cells with.
std::string Blank(std::string grid, std::initializer_list<int> cells) {
  for (int i : cells) grid[i] = '.';
  return grid;
}

TEST_F(SolverTest, UniquenessTestCountsAsTheOracleUpToTwoAndRestoresTheBoard) {
  std::mt19937 rng(4021);
  int counted[3] = {0, 0, 0};
  for (int n = 0; n < 1200; ++n) {
    const std::string puzzle = fixture::BlankedPuzzle(rng, 20 + static_cast<int>(rng() % 45));
    const int expected = std::min(oracle::CountSolutions(puzzle, 2), 2);
    LoadBoardAllCandidates(puzzle);
    SolveTechniques = SolveOutrightTechniques;
    const auto before = Snapshot();
    ASSERT_EQ(SolveGame(SolveModeUnique), SolveResultUnsolved) << puzzle;
    ASSERT_EQ(SolutionCount, expected) << puzzle;
    ASSERT_EQ(Diff(before, Snapshot()), "") << puzzle;
    EXPECT_FALSE(SearchRunning);
    ++counted[expected];
  }
  // The blanked range must give both unique puzzles and puzzles with more solutions.
  EXPECT_GT(counted[1], 100);
  EXPECT_GT(counted[2], 100);
}

TEST_F(SolverTest, ListingFindsTheOraclesSolutionsWithCaptionsInSequence) {
  std::mt19937 rng(77);
  int over25 = 0, between = 0;
  for (int n = 0; n < 300; ++n) {
    RecordingHost host;
    const std::string puzzle = fixture::BlankedPuzzle(rng, 20 + static_cast<int>(rng() % 45));
    std::vector<std::string> expected;
    const int count = oracle::CountSolutions(puzzle, 26, &expected);
    LoadBoardAllCandidates(puzzle);
    SolveTechniques = ListSolutionsTechniques;
    SolutionsText.clear();
    const auto before = Snapshot();
    ASSERT_EQ(SolveGame(SolveModeList), SolveResultUnsolved) << puzzle;
    ASSERT_EQ(SolutionCount, count) << puzzle;
    ASSERT_EQ(Diff(before, Snapshot()), "") << puzzle;

    const int listed = std::min(count, MostSolutionsListed);
    ASSERT_EQ(SolutionsText.size(), static_cast<size_t>(81 * listed)) << puzzle;
    std::set<std::string> found;
    for (int i = 0; i < listed; ++i) {
      const std::string solution = SolutionsText.substr(81 * i, 81);
      ASSERT_EQ(oracle::CountSolutions(solution, 2), 1) << "not a valid grid: " << solution;
      for (int k = 0; k < 81; ++k)
        if (puzzle[k] != '.') {
          ASSERT_EQ(solution[k], puzzle[k]) << solution << " for " << puzzle;
        }
      found.insert(solution);
    }
    EXPECT_EQ(found.size(), static_cast<size_t>(listed)) << "a solution listed twice: " << puzzle;
    if (count <= MostSolutionsListed) {
      EXPECT_EQ(found, std::set<std::string>(expected.begin(), expected.end())) << puzzle;
      ++between;
    } else {
      ++over25;
    }

    std::vector<RecordingHost::Call> captions;
    for (const auto& call : host.calls)
      if (call.name == "SetSolutionCountCaption") captions.push_back(call);
    ASSERT_EQ(captions.size(), static_cast<size_t>(count)) << puzzle;
    for (int i = 0; i < count; ++i) EXPECT_EQ(captions[i].argument, SolutionCountText(i + 1));
  }
  EXPECT_GT(over25, 20);
  EXPECT_GT(between, 100);
}

TEST_F(SolverTest, CountCaptionsName) {
  const std::pair<int32_t, const char*> cases[] = {
      // clang-format off
      {0, "No solutions"},   {1, "1 solution"},       {2, "2 solutions"},
      {25, "25 solutions"},  {26, "More than 25 solutions"}, {-3, "No solutions"}};
  // clang-format on
  for (const auto& [count, text] : cases) EXPECT_EQ(SolutionCountText(count), text) << count;
}

TEST_F(SolverTest, ListingAnEmptyBoardStopsAfterTwentyFiveSolutions) {
  RecordingHost host;
  LoadBoardAllCandidates(std::string(81, '.'));
  Cells[3][3] |= SelectedBit | MarkBit2;
  SolveTechniques = ListSolutionsTechniques;
  const auto before = Snapshot();
  EXPECT_EQ(SolveGame(SolveModeList), SolveResultUnsolved);
  EXPECT_EQ(SolutionCount, 26);
  EXPECT_EQ(SolutionsText.size(), 25u * 81u);
  EXPECT_EQ(Diff(before, Snapshot()), "");
  std::vector<std::string> captions;
  for (const auto& call : host.calls)
    if (call.name == "SetSolutionCountCaption") captions.push_back(call.argument);
  ASSERT_EQ(captions.size(), 26u);
  EXPECT_EQ(captions[0], "1 solution");
  EXPECT_EQ(captions[1], "2 solutions");
  EXPECT_EQ(captions[24], "25 solutions");
  EXPECT_EQ(captions[25], "More than 25 solutions");
}

TEST_F(SolverTest, ListingAppendsToTheTextItFinds) {
  LoadBoardAllCandidates(Blank(fixture::kSolvedGrids[0], {0}));
  SolveTechniques = ListSolutionsTechniques;
  SolutionsText = "kept";
  SolveGame(SolveModeList);
  EXPECT_EQ(SolutionsText, "kept" + fixture::kSolvedGrids[0]);
}

TEST_F(SolverTest, SolvingASolvedBoardPushesNoUndoStep) {
  LoadBoardAllCandidates(fixture::kSolvedGrids[1]);
  ClearCellFlags(GivenBit);
  SolveTechniques = SolveOutrightTechniques;
  EXPECT_EQ(SolveGame(SolveModeSolve), SolveResultSolved);
  EXPECT_EQ(HistoryCount, 0);
  EXPECT_FALSE(GameModified);
  EXPECT_EQ(UsedTechniques, 0);
  EXPECT_EQ(SolutionCount, 1);
}

TEST_F(SolverTest, SolvingByGuessingRecordsTrialAndErrorAndOneUndoStep) {
  LoadBoardAllCandidates(kNeedsGuessing);
  Cells[2][2] |= SelectedBit | MarkBit1;
  SolveTechniques = SolveOutrightTechniques;
  EXPECT_EQ(SolveGame(SolveModeSolve), SolveResultSolved);
  EXPECT_TRUE(UsedTechniques & TechTrialAndError);
  EXPECT_TRUE(IsGridSolved());
  EXPECT_EQ(HistoryCount, 1);
  EXPECT_EQ(UndoPosition, 1);
  EXPECT_TRUE(GameModified);
  EXPECT_EQ(std::memcmp(GridHistory[1], Cells, sizeof Cells), 0);
  // Every pass clears the selection and the scratch marks.
  EXPECT_EQ(fixture::CellsWith(SelectedBit | MarkBits), "");
  std::vector<std::string> one;
  oracle::CountSolutions(kNeedsGuessing, 2, &one);
  EXPECT_EQ(fixture::DecidedText(), one.at(0));
  // The backup holds the board as the run found it.
  EXPECT_EQ(GridHistory[SlotBackup][2][2] & SelectedBit, SelectedBit);
}

TEST_F(SolverTest, StuckWithoutGuessingKeepsTheProgressInOneUndoStep) {
  LoadBoardAllCandidates(kNeedsGuessing);
  SolveTechniques = 0x20E;  // no trial and error
  EXPECT_EQ(SolveGame(SolveModeApply), SolveResultUnsolved);
  EXPECT_EQ(HistoryCount, 1);
  EXPECT_EQ(std::memcmp(GridHistory[1], Cells, sizeof Cells), 0);
  EXPECT_NE(UsedTechniques & Bit[TechNakedSingles], 0);
}

TEST_F(SolverTest, ModesThreeAndFourRestoreWhenStuckAndModeTwoKeepsTheLadder) {
  for (int32_t mode : {SolveModeRate, SolveModeUnique, SolveModeList}) {
    LoadBoardAllCandidates(kNeedsGuessing);
    SolveTechniques = 0x20E;
    const auto before = Snapshot();
    EXPECT_EQ(SolveGame(mode), SolveResultUnsolved) << mode;
    EXPECT_EQ(Diff(before, Snapshot()) == "", mode != SolveModeRate) << mode;
    EXPECT_EQ(HistoryCount, 0) << mode;
  }
}

TEST_F(SolverTest, ScreeningSolveLeavesTheHistoryAlone) {
  for (int32_t techniques : {SolveOutrightTechniques, 0x20E}) {
    ResetEngineState();
    LoadBoardAllCandidates(kSinglesOnly);
    GridHistory[0][1][1] = 11;
    GridHistory[5][2][2] = 55;
    GridHistory[101][3][3] = 101;
    HistoryCount = 5;
    UndoPosition = 2;
    GameModified = false;
    SolveTechniques = techniques;
    int32_t history[102][10][10];
    std::memcpy(history, GridHistory, sizeof history);
    EXPECT_EQ(SolveGame(SolveModeApply, SolveHistory::Untouched), SolveResultSolved);
    EXPECT_EQ(std::memcmp(history, GridHistory, sizeof history), 0);
    EXPECT_EQ(HistoryCount, 5);
    EXPECT_EQ(UndoPosition, 2);
    EXPECT_FALSE(GameModified);
    EXPECT_TRUE(IsGridSolved());
    // The default still pushes.
    LoadBoardAllCandidates(kSinglesOnly);
    EXPECT_EQ(SolveGame(SolveModeApply), SolveResultSolved);
    EXPECT_EQ(HistoryCount, 5);  // the undone step is dropped, the new one added
    EXPECT_EQ(UndoPosition, 1);
    EXPECT_TRUE(GameModified);
  }
}

// Boards without a solution, each a known puzzle with one edit.
struct ContradictoryBoard {
  const char* name;
  std::string board;
  std::function<void()> edit;
};
const ContradictoryBoard kContradictoryBoards[] = {
    {"two givens 5 in a row", kSinglesOnly, [] { Cells[3][1] = GivenBit | Bit[5]; }},
    {"two decided 5s in a row", kSinglesOnly, [] { Cells[3][1] = Bit[5]; }},
    {"an emptied cell that no rule fills", kNeedsGuessing, [] { Cells[9][9] = 0; }},
    {"a full board with a repeat among givens", fixture::kSolvedGrids[0],
     [] {
       std::swap(Cells[1][1], Cells[2][1]);  // the columns now repeat digits
       Cells[1][1] &= ~GivenBit;
     }},
};

TEST_F(SolverTest, ApplyWithGuessingEndsOnContradictoryBoards) {
  for (const ContradictoryBoard& c : kContradictoryBoards) {
    ResetEngineState();
    RecordingHost host;
    LoadBoardAllCandidates(c.board);
    c.edit();
    SolveTechniques = SolveOutrightTechniques;
    const auto before = Snapshot();
    EXPECT_EQ(SolveGame(SolveModeApply), SolveResultUnsolved) << c.name;
    EXPECT_EQ(host.Count("ShowMessage"), 1) << c.name;
    if (!host.calls.empty()) {
      EXPECT_EQ(host.calls.back(),
                (RecordingHost::Call{"ShowMessage", "This sudoku has no solution."}))
          << c.name;
    }
    EXPECT_EQ(Diff(before, Snapshot()), "") << c.name;
    EXPECT_EQ(HistoryCount, 0) << c.name;
    EXPECT_FALSE(SearchRunning) << c.name;
  }
}

TEST_F(SolverTest, ApplyWithoutGuessingEndsOnContradictoryBoardsKeepingItsProgress) {
  // Naked singles empty a cell that the last-candidate rule fills again: without the dead-end
  // test this went on for ever.
  for (const ContradictoryBoard& c : kContradictoryBoards) {
    ResetEngineState();
    RecordingHost host;
    LoadBoardAllCandidates(c.board);
    c.edit();
    SolveTechniques = 0x20E;
    EXPECT_EQ(SolveGame(SolveModeApply), SolveResultUnsolved) << c.name;
    EXPECT_EQ(host.Count("ShowMessage"), 0) << c.name;
    EXPECT_LT(host.Count("DoEvents"), 200) << c.name;
    EXPECT_EQ(HistoryCount, 1) << c.name;
    EXPECT_EQ(std::memcmp(GridHistory[1], Cells, sizeof Cells), 0) << c.name;
    EXPECT_FALSE(SearchRunning) << c.name;
  }
}

TEST_F(SolverTest, ApplyFillsACellThePlayerEmptied) {
  // Column 1 holds 1..8 as givens and A9 no candidate: the last-candidate rule fills it.
  LoadBoardAllCandidates("1........2........3........4........5........6........7........8.................");
  Cells[1][9] = 0;
  SolveTechniques = Bit[TechNakedSingles];
  EXPECT_EQ(SolveGame(SolveModeApply), SolveResultUnsolved);
  EXPECT_EQ(fixture::Candidates("A9"), "9");
  EXPECT_EQ(HistoryCount, 1);
  // With guessing allowed, a puzzle whose emptied cell the singles fill is solved.
  LoadBoardAllCandidates(kSinglesOnly);
  Cells[3][1] = 0;
  SolveTechniques = SolveOutrightTechniques;
  EXPECT_EQ(SolveGame(SolveModeApply), SolveResultSolved);
  EXPECT_EQ(fixture::Candidates("C1"), "4");
  // The other modes take the empty cell for a dead end and restore the board.
  LoadBoardAllCandidates("1........2........3........4........5........6........7........8.................");
  for (int32_t mode : {SolveModeSolve, SolveModeUnique}) {
    Cells[1][9] = 0;
    const auto before = Snapshot();
    EXPECT_EQ(SolveGame(mode), SolveResultUnsolved);
    EXPECT_EQ(Diff(before, Snapshot()), "");
  }
}

TEST_F(SolverTest, SearchesEndAtOnceWhenGivensConflictOnAnOpenBoard) {
  // Two givens 5 in row 1 of an otherwise empty board: no solution below them, however long
  // the search would walk. The search ends before its first pass.
  const std::string board = "5...5...." + std::string(72, '.');
  for (int32_t mode : {SolveModeApply, SolveModeSolve, SolveModeRate, SolveModeUnique, SolveModeList}) {
    RecordingHost host;
    LoadBoardAllCandidates(board);
    SolveTechniques = mode == SolveModeList ? ListSolutionsTechniques : SolveOutrightTechniques;
    const auto before = Snapshot();
    EXPECT_EQ(SolveGame(mode), SolveResultUnsolved) << mode;
    EXPECT_EQ(SolutionCount, 0) << mode;
    EXPECT_EQ(host.Count("DoEvents"), 0) << mode;
    EXPECT_EQ(host.Count("ShowMessage"), mode == SolveModeApply ? 1 : 0) << mode;
    EXPECT_EQ(Diff(before, Snapshot()), "") << mode;
  }
  // Without guessing the logic still runs on such a board and keeps its progress.
  LoadBoardAllCandidates(board);
  SolveTechniques = Bit[TechNakedSingles];
  EXPECT_EQ(SolveGame(SolveModeApply), SolveResultUnsolved);
  EXPECT_EQ(HistoryCount, 1);
  EXPECT_EQ(fixture::Candidates("B1"), "12346789");
}

TEST_F(SolverTest, OtherModesEndSilentlyOnContradictoryBoards) {
  std::string repeatedGiven = kSinglesOnly;
  repeatedGiven[2] = '5';
  for (int32_t mode : {SolveModeSolve, SolveModeRate, SolveModeUnique, SolveModeList}) {
    RecordingHost host;
    LoadBoardAllCandidates(repeatedGiven);
    SolveTechniques = SolveOutrightTechniques;
    const auto before = Snapshot();
    EXPECT_EQ(SolveGame(mode), SolveResultUnsolved) << mode;
    EXPECT_EQ(SolutionCount, 0);
    EXPECT_EQ(host.Count("ShowMessage"), 0) << mode;
    EXPECT_EQ(Diff(before, Snapshot()), "") << mode;
  }
}

TEST_F(SolverTest, AStopReturnsAtTheNextPassAndLeavesTheBoardAsItStands) {
  for (int32_t mode : {SolveModeApply, SolveModeSolve, SolveModeRate, SolveModeUnique, SolveModeList}) {
    for (int pump : {1, 2, 5, 40}) {
      RecordingHost host;
      host.OnDoEvents(pump, [] { SearchRunning = false; });
      LoadBoardAllCandidates(kNeedsGuessing);
      SolveTechniques = mode == SolveModeList ? ListSolutionsTechniques : SolveOutrightTechniques;
      HistoryCount = 0;
      EXPECT_EQ(SolveGame(mode), SolveResultStopped) << mode << " at pump " << pump;
      EXPECT_EQ(host.Count("DoEvents"), pump);
      EXPECT_FALSE(SearchRunning);
      EXPECT_EQ(HistoryCount, 0);
      if (pump == 1) {
        EXPECT_EQ(Diff(Snapshot(), Snapshot()), "");
        EXPECT_EQ(std::memcmp(GridHistory[SlotBackup], Cells, sizeof Cells), 0);
      } else {
        // Half solved: the backup is not put back.
        EXPECT_NE(std::memcmp(GridHistory[SlotBackup], Cells, sizeof Cells), 0) << mode << " " << pump;
      }
    }
  }
}

// --- boards that no solution fits --------------------------------------------------------

// Each board that no solution fits, though no house repeats a digit, as written and
// transposed: each kept the search busy for minutes or more.
std::vector<std::string> HiddenDeadEnds() {
  std::vector<std::string> boards;
  for (const std::string& board : fixture::kHiddenDeadEnds) {
    boards.push_back(board);
    boards.push_back(fixture::TransposedText(board));
  }
  return boards;
}

// An answer given at once lets no events through; a search that walks the tree would pass
// thousands of times. The watch fails the test and stops the run instead of hanging.
constexpr int kPassBudget = 200;
void WatchPasses(RecordingHost& host, const std::string& what) {
  host.OnDoEvents(kPassBudget, [what] {
    ADD_FAILURE() << what << ": the search runs on";
    SearchRunning = false;
  });
}

TEST_F(SolverTest, RatingABoardThatNoSolutionFitsGivesImpossibleAtOnce) {
  for (const std::string& board : HiddenDeadEnds()) {
    ResetEngineState();
    RecordingHost host;
    WatchPasses(host, board);
    LoadBoardNoCandidates(board);  // as a new game shows it
    const auto before = Snapshot();
    GameLevel = LevelEasy;
    EXPECT_TRUE(RateGame()) << board;
    EXPECT_EQ(GameLevel, LevelImpossible) << board;
    EXPECT_EQ(SolutionCount, 0) << board;
    EXPECT_EQ(host.Count("DoEvents"), 0) << board;
    EXPECT_EQ(Diff(before, Snapshot()), "") << board;
    EXPECT_FALSE(SearchRunning);
  }
}

TEST_F(SolverTest, EverySearchByGuessingEndsAtOnceOnABoardThatNoSolutionFits) {
  // Listing, solving, the uniqueness test and applying with trial and error end as their
  // exhausted search would: no solution, the board restored, no undo step, the message only
  // where applying shows it.
  struct Run {
    const char* name;
    int32_t mode;
    int32_t techniques;
  } runs[] = {
      {"apply", SolveModeApply, SolveOutrightTechniques},
      {"apply with every technique", SolveModeApply, EveryTechnique},
      {"solve", SolveModeSolve, SolveOutrightTechniques},
      {"uniqueness test", SolveModeUnique, SolveOutrightTechniques},
      {"listing", SolveModeList, ListSolutionsTechniques},
  };
  for (const std::string& board : HiddenDeadEnds())
    for (const Run& run : runs)
      for (bool placedByPlayer : {false, true}) {
        const std::string what = board + " " + run.name + (placedByPlayer ? ", digits placed" : "");
        ResetEngineState();
        RecordingHost host;
        WatchPasses(host, what);
        LoadBoardAllCandidates(board);
        // The same digits typed by the player instead of given.
        if (placedByPlayer) ClearCellFlags(GivenBit);
        SolveTechniques = run.techniques;
        SolutionsText.clear();
        const auto before = Snapshot();
        EXPECT_EQ(SolveGame(run.mode), SolveResultUnsolved) << what;
        EXPECT_EQ(SolutionCount, 0) << what;
        EXPECT_EQ(SolutionsText, "") << what;
        EXPECT_EQ(Diff(before, Snapshot()), "") << what;
        EXPECT_EQ(std::memcmp(GridHistory[SlotBackup], Cells, sizeof Cells), 0) << what;
        EXPECT_EQ(HistoryCount, 0) << what;
        EXPECT_FALSE(SearchRunning) << what;
        const std::vector<RecordingHost::Call> message = {{"ShowMessage", "This sudoku has no solution."}};
        EXPECT_EQ(host.calls, run.mode == SolveModeApply ? message : std::vector<RecordingHost::Call>{}) << what;
      }
}

TEST_F(SolverTest, ACellThatMissesItsDigitStaysOpenToTheSearch) {
  // C1 and D1 hold 1 and 2, though their digits are 4 and 6: no solution fits the cells'
  // candidates, yet applying with trial and error solves the board, since the singles judge
  // from the placed digits and put the right ones back. Only the decided cells bind it.
  LoadBoardAllCandidates(kSinglesOnly);
  fixture::Set("C1", "12");
  fixture::Set("D1", "12");
  ASSERT_EQ(CountSolutionsOfCells(), 0);
  SolveTechniques = SolveOutrightTechniques;
  EXPECT_EQ(SolveGame(SolveModeApply), SolveResultSolved);
  EXPECT_EQ(fixture::Candidates("C1"), "4");
  EXPECT_EQ(fixture::Candidates("D1"), "6");
}

// --- sparse boards -------------------------------------------------------------------------

// Sparse boards with several solutions whose uniqueness test once walked branches without a
// solution, high in its tree, to their ends: 78 s and 1.8 million passes for the second.
const std::string kSparseWithSeveralSolutions[] = {
    "................3.....5..............5............3.....5.681.4..................",
    "................3.....5........1.....5............3.....5.681.4..................",
};

TEST_F(SolverTest, RatingASparseBoardWithSeveralSolutionsCutsItsDeadGuesses) {
  for (const std::string& board : kSparseWithSeveralSolutions)
    for (UniquenessTest test : {UniquenessTest::Counter, UniquenessTest::Ladder}) {
      ResetEngineState();
      RecordingHost host;
      WatchPasses(host, board);
      LoadBoardNoCandidates(board);  // as a new game shows it
      const auto before = Snapshot();
      EXPECT_TRUE(RateGame(test)) << board;
      EXPECT_EQ(GameLevel, LevelMultipleSolutions) << board;
      EXPECT_EQ(SolutionCount, 2) << board;
      // "Logic needed" lists what the walked branches used.
      EXPECT_EQ(UsedTechniques, SolveOutrightTechniques) << board;
      EXPECT_EQ(Diff(before, Snapshot()), "") << board;
      // The test's backup is the board it started from: the givens, every other cell open.
      LoadBoardAllCandidates(board);
      EXPECT_EQ(std::memcmp(GridHistory[SlotBackup], Cells, sizeof Cells), 0) << board;
      EXPECT_FALSE(SearchRunning);
    }
}

TEST_F(SolverTest, TheListingCutsGuessesThatLeaveNoSolution) {
  // 219 passes with the cut; without it over half a million, on branches with no solution.
  const std::string board = "...2....7....31...1......94.................3.....2.....................3..6.....";
  RecordingHost host;
  host.OnDoEvents(2000, [] {
    ADD_FAILURE() << "the listing runs on";
    SearchRunning = false;
  });
  LoadBoardAllCandidates(board);
  SolveTechniques = ListSolutionsTechniques;
  SolutionsText.clear();
  EXPECT_EQ(SolveGame(SolveModeList), SolveResultUnsolved);
  EXPECT_EQ(SolutionCount, MostSolutionsListed + 1);
  ASSERT_EQ(SolutionsText.size(), 81u * MostSolutionsListed);
  for (int i = 0; i < MostSolutionsListed; ++i)
    EXPECT_EQ(oracle::CountSolutions(SolutionsText.substr(81 * i, 81), 2), 1);
}

// Givens that hold a second candidate, as the raw cell words of a game file may have them.
// No technique narrows a given, so only a guess decides one, and it may be the last open cell:
// the grid that guess completes is a solution. Once such grids were missed, each search walked
// its whole tree (minutes for the second board) and found none.
TEST_F(SolverTest, AGuessOnAGivenThatCompletesTheGridFindsASolution) {
  struct Extra {
    const char* cell;
    int32_t digit;
  };
  struct Case {
    const char* name;
    std::string givens;
    std::vector<Extra> extras;
    int32_t solutions;  // up to 2, or MostSolutionsListed + 1 when the listing stops
  } cases[] = {
      // The given A1 of 5 or 4, and the two other 4s of its houses open.
      {"a grid, one given of two", "53.678912672195348198342567859761423.26853791713924856961537284287419635345286179", {{"A1", 4}}, 1},
      // The given E5 of 5 or 9, and the other 9s of its row, column and box (E2, H5, D6)
      // open: the one guess is on the given itself, at the bottom of the search.
      {"a solved grid, its given E5 of two",
       "5346789126721.53481983425678597614234268537.1713.24856961537284287419635345286179", {{"E5", 9}}, 1},
      {"a sparse board, three givens of two",
       "2398..........12364..2...7..............2...1...7..5.2................4.3...47.1.",
       {{"H2", 9}, {"A3", 8}, {"J6", 4}},
       MostSolutionsListed + 1},
  };
  for (const Case& c : cases) {
    const auto load = [&] {
      ResetEngineState();
      LoadBoardAllCandidates(c.givens);
      for (const Extra& e : c.extras) fixture::Cell(e.cell) |= Bit[e.digit];
    };
    // A listed or solved grid keeps every given to one of its candidates.
    const auto fitsGivens = [&](const std::string& grid) {
      load();
      for (int r = 1; r <= 9; ++r)
        for (int col = 1; col <= 9; ++col)
          if ((Cells[col][r] & GivenBit) && !(Cells[col][r] & Bit[grid[(r - 1) * 9 + col - 1] - '0'])) return false;
      return oracle::CountSolutions(grid, 2) == 1;
    };
    for (const UniquenessTest test : {UniquenessTest::Counter, UniquenessTest::Ladder}) {
      RecordingHost host;
      WatchPasses(host, c.name);
      load();
      EXPECT_TRUE(RateGame(test)) << c.name;
      EXPECT_EQ(SolutionCount, std::min(c.solutions, 2)) << c.name;
      EXPECT_EQ(GameLevel, c.solutions == 1 ? LevelExtreme : LevelMultipleSolutions) << c.name;
    }
    {
      RecordingHost host;
      WatchPasses(host, c.name);
      load();
      SolveTechniques = SolveOutrightTechniques;
      EXPECT_EQ(SolveGame(SolveModeSolve), SolveResultSolved) << c.name;
    }
    std::string solved;
    for (int r = 1; r <= 9; ++r)
      for (int col = 1; col <= 9; ++col) solved += static_cast<char>('0' + LowestDigit(Cells[col][r]));
    EXPECT_TRUE(fitsGivens(solved)) << c.name << ": " << solved;
    {
      // The listing takes some 400 passes.
      RecordingHost host;
      host.OnDoEvents(4000, [&] {
        ADD_FAILURE() << c.name << ": the listing runs on";
        SearchRunning = false;
      });
      load();
      SolveTechniques = ListSolutionsTechniques;
      SolutionsText.clear();
      SolveGame(SolveModeList);
    }
    EXPECT_EQ(SolutionCount, c.solutions) << c.name;
    ASSERT_EQ(SolutionsText.size(), 81u * std::min(c.solutions, MostSolutionsListed)) << c.name;
    const std::string listed = SolutionsText;
    for (size_t i = 0; i < listed.size(); i += 81)
      EXPECT_TRUE(fitsGivens(listed.substr(i, 81))) << c.name << ": " << listed.substr(i, 81);
  }
}

// --- apply with trial and error ------------------------------------------------------------

// A host that times the gaps between the run's pumps of events, by the thread's CPU time.
class GapHost : public EngineHost {
 public:
  GapHost() : last_(testsupport::ThreadCpuSeconds()) { SetHost(this); }
  ~GapHost() override { SetHost(nullptr); }
  void DoEvents() override {
    ++pumps;
    Gap();
  }
  // The longest gap so far, the time since the last pump included.
  double Gap() {
    const double now = testsupport::ThreadCpuSeconds();
    longest = std::max(longest, now - last_);
    last_ = now;
    return longest;
  }
  int pumps = 0;
  double longest = 0;

 private:
  double last_;
};

// Whether the solved board fits every candidate the cells held before.
bool FitsCandidates(const fixture::Board& before) {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if (!(Cells[c][r] & before[c][r] & CandidateMask)) return false;
  return IsGridSolved();
}

// Boards of open cells only, with trial and error alone or beside a technique that never
// fires. The last guess completes the grid: once that grid was never counted, so a board of 81
// open cells ran for ever without letting an event through, and the board of pairs ended with
// "no solution". A run whose techniques never fire pumps after every guess.
TEST_F(SolverTest, ApplyWithTrialAndErrorAloneSolvesABoardOfOpenCells) {
  const std::string blank = [] {
    std::string cells;
    for (int i = 0; i < 81; ++i) cells += "123456789 ";
    return cells;
  }();
  const struct {
    const char* name;
    const std::string& cells;
    int32_t techniques;
  } rows[] = {
      {"every pencilmark, trial and error alone", blank, TechTrialAndError},
      {"every pencilmark, naked pairs beside it", blank, TechTrialAndError | Bit[TechNakedPairs]},
      {"pencilmark pairs, trial and error alone", fixture::kPencilmarkPairs, TechTrialAndError},
      {"pencilmark pairs, X-wing beside it", fixture::kPencilmarkPairs, TechTrialAndError | Bit[TechXWing]},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fixture::Watchdog watch(20, row.name);
    ResetEngineState();
    ASSERT_TRUE(fixture::LoadCells(row.cells));
    SolveTechniques = row.techniques;
    const auto before = Snapshot();
    GapHost host;
    EXPECT_EQ(SolveGame(SolveModeApply), SolveResultSolved);
    EXPECT_LT(host.Gap(), 0.1) << "seconds between two pumps of events";
    EXPECT_TRUE(FitsCandidates(before)) << fixture::GridText();
    EXPECT_EQ(HistoryCount, 1);
    EXPECT_FALSE(SearchRunning);
    // The blank grid takes some 60 guesses and more backtracks; a pump follows each.
    if (&row.cells == &blank) {
      EXPECT_GE(host.pumps, 50);
    }
  }
}

// Apply with trial and error on random player's boards, some with a solution digit struck out,
// and random technique sets. Without the singles, which may place a digit the player struck
// out, the run ends on the first solution of the pencilmarks, cell by cell column-major and
// digit by digit, or with "no solution" when they have none; guesses that leave the pencilmarks
// no solution are cut at once. With the singles it still solves every board whose pencilmarks
// have a solution, on a grid that keeps the givens.
// With the singles ticked, a guess is cut only when no solution is left to the decided cells
// of every board below it: the backup's and the guesses. The board it stands on may hold more,
// decided by the other techniques from the player's pencilmarks (here naked pairs and hidden
// quads), and a branch rebuilt from the backup drops them. Cut by those, this board's search
// skipped the branch of its first grid and ended on a later one.
TEST_F(SolverTest, ApplyWithTheSinglesEndsOnTheGridOfTheSearchWithoutCuts) {
  const fixture::Watchdog watch(20, "Apply with the singles");
  ASSERT_TRUE(fixture::LoadCells(
      "12456789 123589 23456789 [2] 135689 1235689 234579 12345789 34678 7 12345789 123456789 1345789 [8] "
      "1236789 2345789 2345689 23456789 1356789 123456789 12356789 1234568 [9] [1] 13689 23456789 345789 "
      "236789 2345679 12378 134789 12345678 1234579 123456789 234689 1234579 1234789 1356789 13456789 "
      "1235679 1235689 3456789 [7] 13456789 1345679 1345689 1256789 1234578 [7] 234689 12345678 123456789 "
      "12345789 234569 [1] 146789 1234589 1234789 123456789 1234689 345679 1345678 12479 123578 234789 "
      "123456789 1234589 [3] 2345789 135789 123456789 23456789 12345679 123456789 2346789 2345689 124579 "
      "123456789 236789 23456789 23579"));
  SolveTechniques = 0x40044106;
  ASSERT_EQ(SolveGame(SolveModeApply), SolveResultSolved);
  std::string grid;
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c) grid += static_cast<char>('0' + LowestDigit(Cells[c][r]));
  EXPECT_EQ(grid, "489257316731486592562391874327169485894523761615748923143872659276935148958614237");
}

TEST_F(SolverTest, ApplyWithTrialAndErrorEndsOnTheFirstSolutionThePencilmarksAllow) {
  // C1 holds every digit but its own 4: only the hidden singles, which judge from the placed
  // digits, give it back. With them the board is solved; without them it has no solution.
  for (const bool hiddenSingles : {true, false}) {
    ResetEngineState();
    RecordingHost host;
    WatchPasses(host, "C1 without its 4");
    LoadBoardAllCandidates(kSinglesOnly);
    fixture::Cell("C1") &= ~Bit[4];
    SolveTechniques = TechTrialAndError | (hiddenSingles ? Bit[TechHiddenSingles] : Bit[TechNakedPairs]);
    EXPECT_EQ(SolveGame(SolveModeApply), hiddenSingles ? SolveResultSolved : SolveResultUnsolved);
    EXPECT_EQ(fixture::Candidates("C1"), hiddenSingles ? "4" : "12356789");
    EXPECT_EQ(host.Count("ShowMessage"), hiddenSingles ? 0 : 1);
  }

  std::mt19937 rng(9091);
  int solved = 0, unsolved = 0, undecided = 0;
  for (int n = 0; n < 300; ++n) {
    ResetEngineState();
    const std::string grid = fixture::RelabelledGrid(fixture::kSolvedGrids[n % 3], rng, n % 2 == 1);
    fixture::LoadConsistentBoard(grid, rng, static_cast<int>(rng() % 20), 5);
    fixture::ThinCandidates(rng, 30);
    for (int k = rng() % 2 ? 0 : static_cast<int>(1 + rng() % 3); k > 0; --k) {
      int32_t& w = Cells[1 + rng() % 9][1 + rng() % 9];
      if (!(w & GivenBit)) w &= ~((w & SolutionMask) >> 10);  // the solution digit struck out
    }
    const bool singles = n % 4 == 0;
    SolveTechniques = TechTrialAndError;
    for (int32_t t = singles ? 1 : 3; t <= 18; ++t)
      if (rng() % 3 == 0) SolveTechniques |= Bit[t];
    if (singles) SolveTechniques |= Bit[1 + rng() % 2];
    if (IsGridSolved()) continue;
    uint16_t domains[81];
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) domains[(r - 1) * 9 + c - 1] = static_cast<uint16_t>((Cells[c][r] & CandidateMask) >> 1);
    std::string first;
    const int fits = oracle::FirstSolutionOfDomains(domains, 20000, &first);
    if (fits < 0) {
      ++undecided;
      continue;
    }
    const std::string what = fixture::GridText() + "techniques " + std::to_string(SolveTechniques);
    const auto before = Snapshot();
    RecordingHost host;
    host.OnDoEvents(20000, [&] {
      ADD_FAILURE() << what << ": the search runs on";
      SearchRunning = false;
    });
    const int32_t result = SolveGame(SolveModeApply);
    ASSERT_FALSE(SearchRunning) << what;
    std::string found;
    for (int r = 1; r <= 9; ++r)
      for (int c = 1; c <= 9; ++c) found += static_cast<char>('0' + LowestDigit(Cells[c][r]));
    if (!singles) {
      ASSERT_EQ(result, fits ? SolveResultSolved : SolveResultUnsolved) << what;
      if (fits) {
        EXPECT_EQ(found, first) << what;
        EXPECT_EQ(HistoryCount, 1) << what;
        EXPECT_EQ(host.Count("ShowMessage"), 0) << what;
      } else {
        EXPECT_EQ(Diff(before, Snapshot()), "") << what;
        EXPECT_EQ(HistoryCount, 0) << what;
        EXPECT_EQ(host.Count("ShowMessage"), 1) << what;
      }
    } else if (fits) {
      ASSERT_EQ(result, SolveResultSolved) << what;
      EXPECT_EQ(oracle::CountSolutions(found, 2), 1) << what;
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
          if (before[c][r] & GivenBit) {
            EXPECT_EQ(Cells[c][r] & CandidateMask, before[c][r] & CandidateMask) << what;
          }
    }
    ++(result == SolveResultSolved ? solved : unsolved);
  }
  // The boards must show both ends, and the oracle must decide nearly all of them.
  EXPECT_GT(solved, 50);
  EXPECT_GT(unsolved, 30);
  EXPECT_LT(undecided, 30);
}

// --- rating --------------------------------------------------------------------------------

TEST_F(SolverTest, RatingLevels) {
  struct Case {
    const char* name;
    std::string puzzle;
    int32_t level;
  } cases[] = {
      {"singles only", kSinglesOnly, LevelEasy},
      {"needs guessing", kNeedsGuessing, LevelExtreme},
      {"two solutions", fixture::BlankedRectangle(fixture::kSolvedGrids[0]), LevelMultipleSolutions},
      {"empty board", std::string(81, '.'), LevelMultipleSolutions},
      {"all givens", fixture::kSolvedGrids[2], LevelNoRating},
  };
  for (const Case& c : cases) {
    ResetEngineState();
    LoadBoardAllCandidates(c.puzzle);
    EXPECT_TRUE(RateGame()) << c.name;
    EXPECT_EQ(GameLevel, c.level) << c.name;
  }
}

TEST_F(SolverTest, RatingWithTwoSolutionsRestoresTheBoard) {
  const std::string puzzle = fixture::BlankedRectangle(fixture::kSolvedGrids[0]);
  ASSERT_EQ(oracle::CountSolutions(puzzle, 3), 2);
  LoadBoardNoCandidates(puzzle);
  Cells[5][5] |= SelectedBit;
  const auto before = Snapshot();
  SolveTechniques = 0x1234;
  EXPECT_TRUE(RateGame());
  EXPECT_EQ(SolutionCount, 2);
  EXPECT_EQ(GameLevel, LevelMultipleSolutions);
  EXPECT_EQ(Diff(before, Snapshot()), "");
  EXPECT_EQ(SolveTechniques, 0x1234);
}

TEST_F(SolverTest, AllGivenBoardRatesNoRatingWithNoTechnique) {
  LoadBoardAllCandidates(fixture::kSolvedGrids[0]);
  EXPECT_TRUE(RateGame());
  EXPECT_EQ(GameLevel, LevelNoRating);
  EXPECT_EQ(UsedTechniques, 0);
  EXPECT_EQ(fixture::SolutionBitsText(), fixture::kSolvedGrids[0]);
}

TEST_F(SolverTest, ConflictingGivensRateImpossibleWithoutASolve) {
  RecordingHost host;
  std::string puzzle = kSinglesOnly;
  puzzle[2] = '5';
  LoadBoardAllCandidates(puzzle);
  const auto before = Snapshot();
  GameLevel = LevelEasy;
  EXPECT_TRUE(RateGame());
  EXPECT_EQ(GameLevel, LevelImpossible);
  EXPECT_EQ(SolutionCount, 0);
  EXPECT_EQ(host.Count("DoEvents"), 0);
  EXPECT_EQ(Diff(before, Snapshot()), "");
}

TEST_F(SolverTest, RatingRecordsTheSolutionAndKeepsThePlayersCandidates) {
  std::vector<std::string> one;
  ASSERT_EQ(oracle::CountSolutions(kSinglesOnly, 2, &one), 1);
  LoadBoardNoCandidates(kSinglesOnly);
  fixture::Set("B1", "37");
  Cells[4][4] |= SelectedBit | AlertBit | ColorCodeMask;
  auto before = Snapshot();
  EXPECT_TRUE(RateGame());
  EXPECT_EQ(fixture::SolutionBitsText(), one[0]);
  // Only the solution bits changed.
  auto after = Snapshot();
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) after[c][r] &= ~SolutionMask;
  EXPECT_EQ(Diff(before, after), "");
}

TEST_F(SolverTest, RatingReplacesAStaleSolutionDigit) {
  // The solution of another puzzle is stored; a unique rating writes this puzzle's digits.
  std::vector<std::string> one;
  ASSERT_EQ(oracle::CountSolutions(kSinglesOnly, 2, &one), 1);
  LoadBoardAllCandidates(kSinglesOnly, fixture::kSolvedGrids[1]);
  EXPECT_TRUE(RateGame());
  EXPECT_EQ(fixture::SolutionBitsText(), one[0]);
}

TEST_F(SolverTest, RatingWithNoOrSeveralSolutionsKeepsTheSolutionBits) {
  std::string conflicting = kSinglesOnly;
  conflicting[2] = '5';
  const std::string several = fixture::BlankedRectangle(fixture::kSolvedGrids[0]);
  for (const std::string& puzzle : {conflicting, several, Blank(kSinglesOnly, {0, 1, 4})}) {
    if (oracle::CountSolutions(puzzle, 2) == 1) continue;
    LoadBoardAllCandidates(puzzle, fixture::kSolvedGrids[2]);
    EXPECT_TRUE(RateGame());
    EXPECT_EQ(fixture::SolutionBitsText(), fixture::kSolvedGrids[2]) << puzzle;
  }
}

TEST_F(SolverTest, RatingPutsBackTheSettingsItChanges) {
  LoadBoardAllCandidates(kNeedsGuessing);
  SolveTechniques = 0x6;
  MaxSinglesLinks = 3;
  MaxRPLinks = 200;
  MaxXYLinks = -1;
  EXPECT_TRUE(RateGame());
  EXPECT_EQ(SolveTechniques, 0x6);
  EXPECT_EQ(MaxSinglesLinks, 3);
  EXPECT_EQ(MaxRPLinks, 200);
  EXPECT_EQ(MaxXYLinks, -1);
  EXPECT_FALSE(SearchRunning);
}

TEST_F(SolverTest, RatingSeesLinkLimitsOfEightyOneWhileItRuns) {
  RecordingHost host;
  int32_t seen[3] = {0, 0, 0};
  host.OnDoEvents(1, [&] { seen[0] = MaxSinglesLinks, seen[1] = MaxRPLinks, seen[2] = MaxXYLinks; });
  LoadBoardAllCandidates(kSinglesOnly);
  MaxSinglesLinks = MaxRPLinks = MaxXYLinks = 4;
  RateGame();
  EXPECT_EQ(seen[0], 81);
  EXPECT_EQ(seen[1], 81);
  EXPECT_EQ(seen[2], 81);
}

TEST_F(SolverTest, AStoppedRatingLeavesTheBoardAndNoLevelOfAnotherBoard) {
  // A unique puzzle rated with the counter stops in its full solve only; by the ladder, or
  // with two solutions, in its uniqueness pass too. The level is what is known of the board
  // once stopped: several solutions when the counter found them, else no rating; never the
  // level the board before had.
  struct Case {
    const char* name;
    std::string puzzle;
    UniquenessTest test;
    std::vector<int32_t> stopsDuring;
    int32_t level;
  } cases[] = {
      {"unique", kNeedsGuessing, UniquenessTest::Counter, {EveryTechnique}, LevelNoRating},
      // clang-format off
      {"unique by the ladder", kNeedsGuessing, UniquenessTest::Ladder, {SolveOutrightTechniques, EveryTechnique},
       LevelNoRating},
      {"two solutions", fixture::BlankedRectangle(fixture::kSolvedGrids[0]), UniquenessTest::Counter,
       {SolveOutrightTechniques}, LevelMultipleSolutions},
      // clang-format on
  };
  for (const Case& c : cases) {
    // Count the pumps of a full rating first, then stop at each of them.
    int pumps = 0;
    {
      RecordingHost host;
      LoadBoardAllCandidates(c.puzzle, fixture::kSolvedGrids[0]);
      RateGame(c.test);
      pumps = host.Count("DoEvents");
    }
    ASSERT_GT(pumps, 0) << c.name;
    std::set<int32_t> stoppedDuring;
    for (int pump = 1; pump <= pumps; pump += 1 + pump / 8) {
      RecordingHost host;
      host.OnDoEvents(pump, [&] {
        stoppedDuring.insert(SolveTechniques);
        SearchRunning = false;
      });
      LoadBoardAllCandidates(c.puzzle, fixture::kSolvedGrids[0]);
      Cells[5][5] |= SelectedBit;
      ForgetLastRating();  // the same board each time: rated from scratch, pumps and all
      const auto before = Snapshot();
      GameLevel = LevelMedium;
      SolveTechniques = 0x6;
      MaxXYLinks = 7;
      EXPECT_FALSE(RateGame(c.test)) << c.name << " pump " << pump;
      EXPECT_EQ(Diff(before, Snapshot()), "") << c.name << " pump " << pump;
      EXPECT_EQ(GameLevel, c.level) << c.name << " pump " << pump;
      EXPECT_EQ(SolveTechniques, 0x6);
      EXPECT_EQ(MaxXYLinks, 7);
    }
    EXPECT_EQ(stoppedDuring, std::set<int32_t>(c.stopsDuring.begin(), c.stopsDuring.end())) << c.name;
  }
}

}  // namespace
