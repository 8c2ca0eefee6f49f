// The solution counter against the brute-force oracle and against a plain search over the
// cells' candidates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "board_transforms.h"
#include "engine/cnst.h"
#include "fixture.h"
#include "oracle.h"
#include "puzzles.h"
#include "rating_table.h"
#include "support/thread_cpu_time.h"
#include "test_boards.h"

namespace {

using namespace CNST;

class SolutionCounterTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// Puzzles of every kind the oracle can count, in its 81-character form.
std::vector<std::string> OraclePuzzles() {
  std::vector<std::string> puzzles = {
      std::string(81, '.'),
      // Seventeen givens, unique.
      ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...",
      // Sixteen of those seventeen: several solutions.
      ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.....",
      "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
      "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
      "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
      // Conflicting givens: in a row, in a column, in a box.
      "5...5....12345678................................................................",
      "5........5" + std::string(71, '.'),
      "5.........5" + std::string(70, '.'),
      // No conflict among the givens, but a cell no digit fits.
      "12345678.........9" + std::string(63, '.'),
  };
  for (const std::string& grid : fixture::kSolvedGrids) {
    puzzles.push_back(grid);
    if (const std::string r = fixture::BlankedRectangle(grid); !r.empty()) puzzles.push_back(r);
  }
  std::mt19937 rng(2022);
  for (int blanks : {0, 10, 30, 40, 45, 50, 54, 58, 62, 66, 72, 81})
    for (int k = 0; k < 8; ++k) puzzles.push_back(fixture::BlankedPuzzle(rng, blanks));
  // Random givens: mostly conflicting, now and then without a conflict.
  for (int k = 0; k < 20; ++k) {
    std::string p(81, '.');
    for (int g = 0; g < 6 + k; ++g) p[rng() % 81] = static_cast<char>('1' + rng() % 9);
    puzzles.push_back(p);
  }
  // Relabelled and transposed grids with their rectangles blanked.
  for (const std::string& grid : fixture::kSolvedGrids)
    for (bool transpose : {false, true}) {
      const std::string relabelled = fixture::RelabelledGrid(grid, rng, transpose);
      if (const std::string r = fixture::BlankedRectangle(relabelled); !r.empty()) puzzles.push_back(r);
    }
  return puzzles;
}

TEST_F(SolutionCounterTest, CountsAsTheOracleUpToTwo) {
  int seen[3] = {0, 0, 0};
  for (const std::string& puzzle : OraclePuzzles()) {
    const int expected = std::min(oracle::CountSolutions(puzzle, 2), 2);
    ++seen[expected];
    // The non-given cells do not count, whatever they hold.
    fixture::LoadBoardNoCandidates(puzzle);
    EXPECT_EQ(CountSolutionsOfGivens(), expected) << puzzle;
    fixture::LoadBoardAllCandidates(puzzle);
    EXPECT_EQ(CountSolutionsOfGivens(), expected) << puzzle;
    EXPECT_EQ(CountSolutionsOfCells(), expected) << puzzle;
    // Transposed and relabelled, the count stays.
    std::mt19937 rng(static_cast<uint32_t>(puzzle.size() + seen[0] * 7 + seen[1] * 3 + seen[2]));
    fixture::RelabelBoard(fixture::RandomDigitPermutation(rng));
    fixture::TransposeBoard();
    EXPECT_EQ(CountSolutionsOfGivens(), expected) << puzzle << " transformed";
  }
  EXPECT_GT(seen[0], 3);
  EXPECT_GT(seen[1], 10);
  EXPECT_GT(seen[2], 10);
}

// A plain search over the candidates of the cells, for the count of what fits them: the
// oracle's search with each cell's digits limited to its candidates.
struct PlainSearch {
  uint16_t domain[81];
  int digit[81] = {};
  uint16_t rows[9] = {}, cols[9] = {}, boxes[9] = {};
  int found = 0;

  uint16_t Free(int i) const {
    return static_cast<uint16_t>(domain[i] & ~(rows[i / 9] | cols[i % 9] | boxes[i / 27 * 3 + i % 9 / 3]));
  }
  void Flip(int i, uint16_t bit) {
    rows[i / 9] ^= bit, cols[i % 9] ^= bit, boxes[i / 27 * 3 + i % 9 / 3] ^= bit;
  }
  void Run() {
    int best = -1, fewest = 10;
    for (int i = 0; i < 81; ++i)
      if (!digit[i] && __builtin_popcount(Free(i)) < fewest) best = i, fewest = __builtin_popcount(Free(i));
    if (best < 0) {
      ++found;
      return;
    }
    for (uint16_t free = Free(best); free && found < 2; free &= static_cast<uint16_t>(free - 1)) {
      const uint16_t bit = free & static_cast<uint16_t>(-free);
      digit[best] = 1;
      Flip(best, bit);
      Run();
      Flip(best, bit);
      digit[best] = 0;
    }
  }
};

int PlainCountOfCells() {
  PlainSearch s;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) s.domain[(r - 1) * 9 + c - 1] = static_cast<uint16_t>((Cells[c][r] & CandidateMask) >> 1);
  s.Run();
  return s.found;
}

TEST_F(SolutionCounterTest, CountsWhatFitsTheCandidatesOfTheCells) {
  int seen[3] = {0, 0, 0};
  std::mt19937 rng(707);
  for (int k = 0; k < 60; ++k) {
    // Boards that fit a known grid, thinned so that often only it fits, or widened so that
    // others fit too; then boards that need not fit any grid, with foreign bits mixed in.
    if (k < 30) {
      fixture::LoadConsistentBoard(fixture::kSolvedGrids[k % 3], rng, k % 5 * 10, 30);
      fixture::ThinCandidates(rng, k % 4 * 15);
    } else if (k < 45) {
      fixture::LoadConsistentBoard(fixture::kSolvedGrids[k % 3], rng, 25 + k % 3 * 10, 0);
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
          if (!(Cells[c][r] & GivenBit)) Cells[c][r] |= static_cast<int32_t>(rng() & 0x3FEu);
    } else {
      fixture::LoadRandomBoard(rng, 0, 0, 8 + k % 2, true);
    }
    const int expected = PlainCountOfCells();
    ++seen[expected];
    EXPECT_EQ(CountSolutionsOfCells(), expected) << fixture::GridText();
  }
  EXPECT_GT(seen[0], 3);
  EXPECT_GT(seen[1], 3);
  EXPECT_GT(seen[2], 3);
}

TEST_F(SolutionCounterTest, CountsBoardsWhoseContradictionNoSingleShows) {
  // No house repeats a digit and every digit has a place in every house, yet nothing fits:
  // digits that fit fewer cells than they count, or a contradiction over several houses. A
  // search with singles alone took up to seconds on such boards. Beside each, a twin with
  // solutions: one given less.
  struct Case {
    std::string board;
    int expected;
  } cases[] = {
      {fixture::kHiddenDeadEnds[0], 0},
      // With the 4 of row 8 gone, one of the four digits fits row 8.
      {"......................................................1234........123............", 2},
      {fixture::kHiddenDeadEnds[1], 0},
      // With the 5 of row 9 gone, one of the four digits fits row 9.
      {".......1...9..................1....4...3...2........5..579.6.....4.......967....2", 2},
      {fixture::kHiddenDeadEnds[2], 0},
      {"8.3.............9...9..2.3...8....2....9...6..65......4...........53.98..........", 0},
      {"..7.6...8......2.4.2.......9..........5.....2.....8.........9..3.....6..8.2.49...", 0},
  };
  std::mt19937 rng(41);
  for (const Case& c : cases) {
    fixture::LoadBoardNoCandidates(c.board);
    EXPECT_EQ(CountSolutionsOfGivens(), c.expected) << c.board;
    FillUnknownCells();
    EXPECT_EQ(CountSolutionsOfCells(), c.expected) << c.board;
    fixture::RelabelBoard(fixture::RandomDigitPermutation(rng));
    fixture::TransposeBoard();
    EXPECT_EQ(CountSolutionsOfGivens(), c.expected) << c.board << " transformed";
  }
}

// The thread's CPU time, so a busy machine stays far inside a bound.
double CpuMs() { return testsupport::ThreadCpuSeconds() * 1e3; }

// The houses' matching sees these contradictions at once; singles and intersections alone
// branch for seconds (7.6 s on the second board). CPU time, so a busy machine stays far inside.
TEST_F(SolutionCounterTest, BoardsWhoseContradictionNoSingleShowsCountInAMoment) {
  for (const std::string& board : fixture::kHiddenDeadEnds)
    for (const std::string& text : {board, fixture::TransposedText(board)}) {
      fixture::LoadBoardNoCandidates(text);
      const double start = CpuMs();
      EXPECT_EQ(CountSolutionsOfGivens(), 0) << text;
      EXPECT_LT(CpuMs() - start, 50.0) << text;
    }
}

// Boards that a solve and a rating met after a guess: a few decided cells that no solution
// fits. Guessing on the first cell of fewest candidates, the counter took 0.4 and 0.8 s to
// refute them, branching where the contradiction was not; it needs a few branches.
TEST_F(SolutionCounterTest, DeadGuessesOnSparseBoardsAreRefutedInAMoment) {
  const std::string boards[] = {
      "[2] - - - - - - - [5] [1] - - - [2] - - - [4] [5] - - - - - - [3] [2] [6] - - - - - [3] - - "
      "[3] - - - - - [4] - - - - [4] - - - - [9] - - - - - - - - [6] - - [3] - - [9] [1] [2] [4] - "
      "[4] - - - - - - [1] -",
      // Givens of two or three candidates, as a game file may hold them.
      "[1] - - - [2] - [19] - [57] [3] - - - - - [1] [38] [24] [2] [8] - - [1] - - - - [4] - - "
      "[148] - - - - - - - - [2] - - - - - - - - - [3] - - - - - [56] - [79] - - - - - - - - - [4] "
      "- [2] - - - - - - - - [3] [14] -",
  };
  for (const std::string& board : boards) {
    ASSERT_TRUE(fixture::LoadCells(board));
    const double start = CpuMs();
    EXPECT_FALSE(DecidedCellsHaveASolution()) << board;
    EXPECT_LT(CpuMs() - start, 50.0) << board;
  }
}

TEST_F(SolutionCounterTest, DecidedCellsBindAndOtherCellsAreOpen) {
  const std::string easy = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
  fixture::LoadBoardAllCandidates(easy);
  EXPECT_TRUE(DecidedCellsHaveASolution());
  // Open cells whose candidates miss their digit (C1 is 4, D1 is 6) or hold none stay open.
  fixture::Set("C1", "12");
  fixture::Set("D1", "-");
  EXPECT_EQ(CountSolutionsOfCells(), 0);
  EXPECT_TRUE(DecidedCellsHaveASolution());
  // A cell holding one digit binds like a given: a wrong one leaves nothing.
  fixture::Set("C1", "1");
  EXPECT_FALSE(DecidedCellsHaveASolution());
  // A given keeps its candidates: one of two that fits is enough.
  fixture::LoadBoardAllCandidates(easy);
  fixture::Set("A1", "[5]");
  fixture::Cell("A1") |= Bit[1];
  EXPECT_TRUE(DecidedCellsHaveASolution());
  fixture::Set("A1", "[1]");
  EXPECT_FALSE(DecidedCellsHaveASolution());
  // Two candidates, neither of them its digit, as the raw words of a game file may hold.
  fixture::Cell("A1") |= Bit[2];
  EXPECT_FALSE(DecidedCellsHaveASolution());
}

TEST_F(SolutionCounterTest, OddGivensCountByTheirCandidates) {
  const std::string easy = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
  fixture::LoadBoardNoCandidates(easy);
  Cells[1][1] &= ~CandidateMask;  // a given without candidates
  EXPECT_EQ(CountSolutionsOfGivens(), 0);
  fixture::LoadBoardNoCandidates(easy);
  Cells[1][1] |= Bit[1];  // a given of 5 or 1: only 5 fits
  EXPECT_EQ(CountSolutionsOfGivens(), 1);
  fixture::LoadBoardAllCandidates(easy);
  Cells[2][2] &= ~CandidateMask;  // an open cell without candidates
  EXPECT_EQ(CountSolutionsOfGivens(), 1);
  EXPECT_EQ(CountSolutionsOfCells(), 0);
}

TEST_F(SolutionCounterTest, ChangesNoEngineState) {
  std::mt19937 rng(5);
  for (const fixture::RatingCase& c : fixture::RatingTable()) {
    fixture::LoadRatingCase(c);
    FillUnknownCells();
    for (int slot = 0; slot < HistorySlots; ++slot)
      for (int col = 1; col <= 9; ++col)
        for (int row = 1; row <= 9; ++row) GridHistory[slot][col][row] = static_cast<int32_t>(rng());
    SolutionCount = 17;
    UsedTechniques = 0x1234;
    SearchRunning = true;
    PatternX[3] = 4;
    const fixture::Board board = fixture::Snapshot();
    static int32_t history[HistorySlots][10][10];
    std::memcpy(history, GridHistory, sizeof history);
    CountSolutionsOfGivens();
    CountSolutionsOfCells();
    EXPECT_EQ(fixture::Diff(board, fixture::Snapshot()), "") << c.name;
    EXPECT_EQ(std::memcmp(history, GridHistory, sizeof history), 0) << c.name;
    EXPECT_EQ(SolutionCount, 17);
    EXPECT_EQ(UsedTechniques, 0x1234);
    EXPECT_TRUE(SearchRunning);
    EXPECT_EQ(PatternX[3], 4);
  }
}

// The counter agrees with the uniqueness test it replaces, on every board of the rating
// table (the ladder counts the cells' candidates too).
TEST_F(SolutionCounterTest, AgreesWithTheSolverInModeThree) {
  for (const fixture::RatingCase& c : fixture::RatingTable()) {
    fixture::LoadRatingCase(c);
    FillUnknownCells();
    if (FindGivenConflicts(TechModeApply)) continue;
    const int32_t counted = CountSolutionsOfCells();
    SolveTechniques = SolveOutrightTechniques;
    SolveGame(SolveModeUnique);
    EXPECT_EQ(counted, SolutionCount) << c.name;
  }
}

}  // namespace
