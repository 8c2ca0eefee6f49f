// The board model: counts, the solved test and the undo history.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>

#include "engine/cnst.h"
#include "fixture.h"
#include "test_boards.h"

using namespace CNST;
using namespace fixture;

namespace {

class CellModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// Marks a board so that it can be told apart from others in the history.
void StampBoard(int32_t stamp) {
  // Clears the whole array, border included, so the stamp is the only nonzero word of the board.
  std::memset(Cells, 0, sizeof Cells);
  Cells[1][1] = stamp;
}

// Reads the stamp that StampBoard left in cell (1,1) of a history slot.
int32_t StampOfSlot(int slot) { return GridHistory[slot][1][1]; }

TEST_F(CellModelTest, CountCandidatesCountsCandidateBitsOnly) {
  Cells[1][1] = 0;
  Cells[2][1] = GivenBit | Bit[4];
  // Every other kind of bit is set as well, and only the nine candidate bits may be counted.
  Cells[3][1] = CandidateMask | SolutionMask | AlertBit | MarkBits;
  EXPECT_EQ(CountCandidates(1, 1), 0);
  EXPECT_EQ(CountCandidates(2, 1), 1);
  EXPECT_EQ(CountCandidates(3, 1), 9);
}

TEST_F(CellModelTest, FillUnknownCellsReopensFilledCellsAndKeepsGivens) {
  // Only A1 is given (5), and every other cell is loaded without candidates.
  LoadBoardNoCandidates("5" + std::string(80, '.'));
  Cells[2][1] = Bit[7] | SelectedBit;
  FillUnknownCells();
  EXPECT_EQ(Cells[1][1], GivenBit | Bit[5]);
  // A filled cell that is not given is reopened to all candidates but keeps flags such as
  // SelectedBit.
  EXPECT_EQ(Cells[2][1], CandidateMask | SelectedBit);
  EXPECT_EQ(Cells[9][9], CandidateMask);
  // The border cell (0,0) is not filled.
  EXPECT_EQ(Cells[0][0], 0);
}

TEST_F(CellModelTest, CountGivenCellsAndSaveStartingGrid) {
  // The digits 1, 2 and 4 at the start and the 9 in the last cell make four givens.
  LoadBoardAllCandidates("12.4" + std::string(76, '.') + "9");
  CountGivenCells();
  EXPECT_EQ(GivenCount, 4);
  SaveStartingGrid();
  EXPECT_EQ(std::memcmp(GridHistory[0], Cells, sizeof Cells), 0);
}

TEST_F(CellModelTest, ClearCellFlagsClearsOnlyTheMaskOnBoardCells) {
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) Cells[c][r] = -1;
  // Every word starts at -1, with all bits set, so clearing any bit outside the mask would show in
  // the comparison.
  ClearCellFlags(Mask32(0xF0100000u));
  EXPECT_EQ(Cells[5][5], ~Mask32(0xF0100000u));
  EXPECT_EQ(Cells[0][5], -1);  // row and column 0 lie outside the board
}

TEST_F(CellModelTest, SolvedGridIsSolvedWhetherGivenOrNot) {
  LoadBoardAllCandidates(kSolvedGrids[0]);
  EXPECT_TRUE(IsGridSolved());
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] &= ~GivenBit;
  EXPECT_TRUE(IsGridSolved());
}

TEST_F(CellModelTest, AnySingleChangeOfASolvedGridIsNotSolved) {
  for (const std::string& grid : kSolvedGrids) {
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        const int d = SolutionDigit(grid, c, r);
        for (int other = 1; other <= 9; ++other) {
          LoadBoardNoCandidates(std::string(81, '.'));
          LoadBoardAllCandidates(grid);
          if (other == d) {
            // When other is the solution digit, removing it leaves the cell empty.
            Cells[c][r] &= ~Bit[d];  // an empty cell
          } else {
            Cells[c][r] |= Bit[other];  // a second candidate
          }
          EXPECT_FALSE(IsGridSolved()) << "cell " << c << "," << r << " digit " << other;
          // The cell becomes the single digit other. When other equals d this restores the right
          // digit, so it is checked only for other != d.
          Cells[c][r] = (Cells[c][r] & ~CandidateMask) | Bit[other];  // a wrong single
          if (other != d) {
            EXPECT_FALSE(IsGridSolved()) << "cell " << c << "," << r << " digit " << other;
          }
        }
      }
    // Two digits swapped within a row.
    for (int r = 1; r <= 9; ++r)
      for (int c1 = 1; c1 <= 9; ++c1)
        for (int c2 = c1 + 1; c2 <= 9; ++c2) {
          LoadBoardAllCandidates(grid);
          // The swap keeps the row complete, but each of the two columns now repeats a digit found
          // elsewhere in it.
          std::swap(Cells[c1][r], Cells[c2][r]);
          EXPECT_FALSE(IsGridSolved()) << "row " << r << " columns " << c1 << "," << c2;
        }
  }
}

TEST_F(CellModelTest, LatinSquareWithBadBoxesIsNotSolved) {
  // Every row and column holds 1..9, but the boxes repeat digits.
  std::string grid;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) grid += static_cast<char>('1' + (r + c) % 9);
  LoadBoardAllCandidates(grid);
  EXPECT_FALSE(IsGridSolved());
}

TEST_F(CellModelTest, SolvedTestIgnoresStoredSolutionAndForeignBits) {
  // A different valid grid from the stored solution still counts as solved.
  LoadBoardAllCandidates(kSolvedGrids[1], kSolvedGrids[0]);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] |= Mask32(0x80800000u) | ColorCodeMask;
  EXPECT_TRUE(IsGridSolved());
}

TEST_F(CellModelTest, PushAtFullHistoryDropsTheOldestBoard) {
  // Slots 1..100 hold stamps 1001..1100, so the history starts full.
  for (int s = 1; s <= 100; ++s) GridHistory[s][1][1] = 1000 + s;
  HistoryCount = 100;
  UndoPosition = 1;
  StampBoard(7);
  // Each slot moves one older: old slot 1 (1001) lands in slot 2, old slot 99 (1099) in slot 100,
  // and old slot 100 (1100) is dropped.
  PushUndoStep();
  EXPECT_EQ(HistoryCount, 100);
  EXPECT_EQ(UndoPosition, 1);
  EXPECT_EQ(StampOfSlot(1), 7);
  EXPECT_EQ(StampOfSlot(2), 1001);
  EXPECT_EQ(StampOfSlot(100), 1099);
  EXPECT_TRUE(GameModified);
}

TEST_F(CellModelTest, PushAfterUndoDropsTheUndoneSteps) {
  for (int s = 1; s <= 10; ++s) GridHistory[s][1][1] = 1000 + s;
  HistoryCount = 10;
  UndoPosition = 3;
  StampBoard(7);
  // With UndoPosition 3, slots 1 and 2 hold undone steps and are discarded. Old slot 3 (1003)
  // follows the new board in slot 2, leaving 10 - 2 + 1 = 9 boards.
  PushUndoStep();
  EXPECT_EQ(HistoryCount, 9);
  EXPECT_EQ(UndoPosition, 1);
  EXPECT_EQ(StampOfSlot(1), 7);
  for (int s = 2; s <= 9; ++s) EXPECT_EQ(StampOfSlot(s), 1000 + s + 1) << "slot " << s;
}

TEST_F(CellModelTest, FirstPushAfterAResetLeavesOneStep) {
  StampBoard(7);
  // Starting from the reset history, a single push leaves one step at position 1.
  PushUndoStep();
  EXPECT_EQ(HistoryCount, 1);
  EXPECT_EQ(UndoPosition, 1);
  EXPECT_EQ(StampOfSlot(1), 7);
}

TEST_F(CellModelTest, PushClampsCountersFromAFile) {
  struct Case {
    int32_t count, position, expectCount;
  };
  // From the expected counts: count 10 with position 500 behaves like position 10 and drops nine
  // undone steps, leaving 10 - 9 + 1 = 2. Position -3 drops nothing, giving 11. A count of 500 or
  // INT32_MAX behaves like 100 and stays 100 after the push.
  const Case cases[] = {
      {-5, -5, 1},
      {500, 1, 100},
      {10, 500, 2},
      {10, -3, 11},
      {INT32_MIN, INT32_MAX, 1},
      {INT32_MAX, INT32_MIN, 100},
  };
  for (const Case& k : cases) {
    ResetEngineState();
    HistoryCount = k.count;
    UndoPosition = k.position;
    StampBoard(9);
    PushUndoStep();
    EXPECT_EQ(HistoryCount, k.expectCount) << k.count << "/" << k.position;
    EXPECT_EQ(UndoPosition, 1);
    EXPECT_EQ(StampOfSlot(1), 9);
    // Checks that the push wrote nothing into the slots beyond 102.
    for (int s = 103; s < HistorySlots; ++s) EXPECT_EQ(StampOfSlot(s), 0);
  }
}

// Random pushes, undos and redos against a plain list of boards.
TEST_F(CellModelTest, UndoHistoryFollowsAListModel) {
  std::mt19937 rng(12345);
  std::deque<int32_t> model;  // model[0] is slot 1, the newest board
  int position = 0;           // the model's UndoPosition
  int32_t nextStamp = 1;
  for (int step = 0; step < 5000; ++step) {
    const uint32_t action = rng() % 10;
    if (action < 6) {
      StampBoard(nextStamp);
      PushUndoStep();
      // A push made at position p discards the p - 1 newer boards. For example, p = 3 drops
      // model[0] and model[1].
      if (position >= 2) model.erase(model.begin(), model.begin() + (position - 1));
      model.push_front(nextStamp++);
      // The model keeps at most 100 boards, matching the full-history case above.
      if (model.size() > 100) model.pop_back();
      position = 1;
    } else if (action < 8) {
      // Undo is possible only while an older slot exists, and redo only while a newer one does.
      if (UndoPosition < HistoryCount) {  // undo: the next older slot
        ++UndoPosition;
        CopySlotToBoard(UndoPosition);
        ++position;
      }
    } else if (UndoPosition >= 2) {  // redo: the next newer slot
      --UndoPosition;
      CopySlotToBoard(UndoPosition);
      --position;
    }
    ASSERT_EQ(HistoryCount, static_cast<int32_t>(model.size())) << "step " << step;
    ASSERT_EQ(UndoPosition, position) << "step " << step;
    for (int s = 1; s <= HistoryCount; ++s) ASSERT_EQ(StampOfSlot(s), model[s - 1]) << "step " << step;
    // Position 0 occurs only before the first push, when no slot has been loaded into the board.
    if (position > 0) {
      ASSERT_EQ(Cells[1][1], model[position - 1]);
    }
  }
}

TEST_F(CellModelTest, CandidateWritesReportOnlyRealChangesAndSpareGivens) {
  Cells[1][1] = Bit[3] | Bit[4];
  Cells[2][1] = GivenBit | Bit[3];
  bool changed = false;
  // Removing a candidate the cell lacks is no change.
  RemoveCandidates(1, 1, Bit[5], changed);
  EXPECT_FALSE(changed);
  // Setting exactly the candidates the cell already holds is no change either.
  SetCandidates(1, 1, Bit[3] | Bit[4], changed);
  EXPECT_FALSE(changed);
  // Cell B1 is given, so neither the removal nor the setting touches it.
  RemoveCandidates(2, 1, Bit[3], changed);
  SetCandidates(2, 1, Bit[7], changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(Cells[2][1], GivenBit | Bit[3]);
  RemoveCandidates(1, 1, Bit[4] | SelectedBit, changed);
  // Removing 4 is a real change, so changed becomes true.
  EXPECT_TRUE(changed);
  EXPECT_EQ(Cells[1][1], Bit[3]);
  // Changed is never cleared.
  RemoveCandidates(1, 1, Bit[9], changed);
  EXPECT_TRUE(changed);
}

TEST_F(CellModelTest, ResetPutsEveryEngineSettingBack) {
  SolveTechniques = 5;
  AlertTechniques = -1;
  LevelTechniques[3] = 0;
  ColumnNotation = 4;
  CoordBrackets = 0;
  RowFirst = true;
  ResetEngineState();
  EXPECT_EQ(SolveTechniques, 0);
  EXPECT_EQ(AlertTechniques, 0);
  // Expected defaults of LevelTechniques[0..9], as the test states them; entries 6..9 are empty.
  const int32_t levels[10] = {0, 6, 552, 3280, 0xFF100, Mask32(0xFFF00000u), 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(LevelTechniques[i], levels[i]);
  EXPECT_EQ(ColumnNotation, 1);
  EXPECT_EQ(RowNotation, 0);
  EXPECT_EQ(CoordSeparator, 0);
  EXPECT_EQ(CoordBrackets, 3);
  EXPECT_FALSE(RowFirst);
  EXPECT_EQ(GameLevel, LevelMultipleSolutions);
}

}  // namespace
