// The brute-force counter that the solver tests trust must itself count right.
#include "oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "puzzles.h"
#include "test_boards.h"

namespace {

// The default cap is 26, and the empty grid has far more solutions than that, so the count stops
// at the cap; '0' is read as empty like '.'.
TEST(OracleTest, EmptyGridReachesTheCap) {
  EXPECT_EQ(oracle::CountSolutions(std::string(81, '.')), 26);
  EXPECT_EQ(oracle::CountSolutions(std::string(81, '0'), 5), 5);
}

TEST(OracleTest, SolvedGridHasOneSolutionItself) {
  for (const std::string& grid : fixture::kSolvedGrids) {
    std::vector<std::string> found;
    // A full, consistent grid has no empty cell, so Run records it on its first call.
    EXPECT_EQ(oracle::CountSolutions(grid, 26, &found), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], grid);
  }
}

TEST(OracleTest, BlankedUnavoidableRectangleHasTwoSolutions) {
  int checked = 0;
  for (const std::string& grid : fixture::kSolvedGrids) {
    const std::string puzzle = fixture::BlankedRectangle(grid);
    // A grid without a rectangle gives an empty string and is skipped; the check after the loop
    // demands at least one grid that has one.
    if (puzzle.empty()) continue;
    std::vector<std::string> found;
    EXPECT_EQ(oracle::CountSolutions(puzzle, 26, &found), 2) << puzzle;
    // Putting the solutions in a set shows that the two found solutions differ.
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()).size(), 2u);
    EXPECT_EQ(std::count(puzzle.begin(), puzzle.end(), '.'), 4);
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no known grid holds an unavoidable rectangle";
}

TEST(OracleTest, ConflictingGivensHaveNoSolution) {
  std::string twoFivesInARow(81, '.');
  twoFivesInARow[0] = '5';
  twoFivesInARow[8] = '5';
  EXPECT_EQ(oracle::CountSolutions(twoFivesInARow), 0);
  std::string twoFivesInABox(81, '.');
  twoFivesInABox[0] = '5';
  // Index 10 is row 1, column 1: it is in the same box as index 0 but in another row and column.
  twoFivesInABox[10] = '5';
  EXPECT_EQ(oracle::CountSolutions(twoFivesInABox), 0);
  // No conflict among the givens, but no digit is left for the first cell.
  EXPECT_EQ(oracle::CountSolutions(".23456789"
                                   "1........" +
                                   std::string(63, '.')),
            0);
}

}  // namespace
