// Tests of the test fixture itself: a wrong fixture would hide real faults.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/cnst.h"
#include "fixture.h"

using namespace CNST;
using namespace fixture;

namespace {

// SetUp calls ResetEngineState before each test, so every test starts from the same engine state.
class FixtureTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

TEST_F(FixtureTest, BoardStringsLoadGivensAndUnknownCells) {
  const std::string board =
      "5........" + std::string(72, '.');
  LoadBoardAllCandidates(board);
  // The given 5 has no solution bits because no solution string was passed.
  EXPECT_EQ(Cells[1][1], GivenBit | Bit[5]);
  EXPECT_EQ(Cells[2][1], CandidateMask);
  // The index-0 border is never written by the loader.
  EXPECT_EQ(Cells[0][0], 0);
  LoadBoardNoCandidates("0" + board.substr(1));
  EXPECT_EQ(Cells[1][1], 0);
  // No candidates, so Cells[9][9] holds only the last solution digit, 9, in the solution field.
  LoadBoardNoCandidates(std::string(81, '.'), std::string(80, '1') + "9");
  EXPECT_EQ(Cells[9][9], Bit[9] << 10);
}

TEST_F(FixtureTest, GridTokensAndBoxDrawingLoad) {
  ASSERT_TRUE(LoadGrid(R"(
    [5] 5  127 | * - *  | * * *
    *   *  *   | * * *  | * * *
    *   *  *   | * * *  | * * *
    ------+-------+------
    *   *  *   | * * *  | * * *
    *   *  *   | * * *  | * * *
    *   *  *   | * * *  | * * *
    ------+-------+------
    *   *  *   | * * *  | * * *
    *   *  *   | * * *  | * * *
    *   *  *   | * * *  | * * 9
  )"));
  EXPECT_EQ(Cell("A1"), GivenBit | Bit[5]);
  EXPECT_EQ(Cell("B1"), Bit[5]);
  EXPECT_EQ(Candidates("C1"), "127");
  EXPECT_EQ(Cell("D1"), CandidateMask);
  EXPECT_EQ(Cell("E1"), 0);
  EXPECT_EQ(Candidates("J9"), "9");
  EXPECT_EQ(At("J9"), std::make_pair(9, 9));
}

TEST_F(FixtureTest, ParseErrorsNameTheirLineAndColumn) {
  // The "x" starts at character offset 4, reported as column 5. EXPECT_NONFATAL_FAILURE catches
  // the ADD_FAILURE and checks its text.
  EXPECT_NONFATAL_FAILURE(LoadGrid("* * x * * * * * *\n"), "grid line 1, column 5");
  EXPECT_NONFATAL_FAILURE(LoadGrid("* * *\n"), "3 cells instead of nine");
  // "I" is not a column letter.
  EXPECT_NONFATAL_FAILURE(At("I1"), "bad cell name");
}

TEST_F(FixtureTest, SetAndReadBackByName) {
  Set("D1", "127");
  Set("E2", "[3]");
  EXPECT_EQ(Candidates("D1"), "127");
  EXPECT_EQ(Cells[5][2], GivenBit | Bit[3]);
  Cell("D1") |= AlertBit;
  Cell("J9") |= AlertBit;
  // Column-major order lists D1 before J9.
  EXPECT_EQ(CellsWith(AlertBit), "D1 J9");
  EXPECT_EQ(Digits("127"), Bit[1] | Bit[2] | Bit[7]);
}

TEST_F(FixtureTest, DiffNamesCellsAndBits) {
  const Board before = Snapshot();
  Set("B3", "45");
  Cell("B3") |= AlertBit;
  const std::string diff = Diff(before, Snapshot());
  // Two blanks, because B3 had no candidates before.
  EXPECT_EQ(diff, "(2,3) B3 candidates  -> 45 alert set\n");
  EXPECT_EQ(Diff(before, before), "");
  EXPECT_NE(GridText().find("45"), std::string::npos);
}

}  // namespace
