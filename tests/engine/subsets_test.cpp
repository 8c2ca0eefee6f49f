// Naked and hidden subsets on small boards with one pattern each, in every mode.
#include <gtest/gtest.h>

#include "engine/cnst.h"
#include "fixture.h"
#include "pattern_boards.h"
#include "technique_table.h"

using namespace CNST;
using namespace fixture;

namespace {

// Fixes the subset size so that a TechniqueCase can run the search in any mode. The size is
// captured by value, so the returned call stays valid after Naked returns.
TechniqueCall Naked(int32_t size) {
  return [size](int32_t mode, bool& changed) { FindNakedSubsets(mode, changed, size); };
}
// Same wrapper for FindHiddenSubsets. The table uses Hidden(1) for hidden singles and sizes 2 to 4
// for pairs, triples and quads.
TechniqueCall Hidden(int32_t size) {
  return [size](int32_t mode, bool& changed) { FindHiddenSubsets(mode, changed, size); };
}

// Row 1, column A and the upper-left box: no 4 but a given 4 in A1 and E1 {4,6,9}.
const BoardSketch GivenFourAndPairCellInRow = {
    {"row 1, col A, box A1", "12356789"}, {"A1", "[4]"}, {"E1", "469"}};

// Column A: a given 5 in A1, A4 {5,8}; A5 {1,2,5} and A7 {7,8,9} also hold 5 or 8.
const BoardSketch GivenFiveAndPairCellInColumn = {
    {"col A", "1234679"}, {"A1", "[5]"}, {"A4", "58"}, {"A5", "125"}, {"A7", "789"}};

// Column D: D7 {8} decided, D2 {2,8}; no other 8 in the column.
const BoardSketch SingleEightInColumn = {{"col D", "12345679"}, {"D7", "8"}, {"D2", "28"}};

// Center box: D4 {6,9}, F6 {6,9}, E5 {6,8,9}; no other 6 or 9 in the box.
const BoardSketch NakedPairInBox = {
    {"box E5", "1234578"}, {"D4", "69"}, {"F6", "69"}, {"E5", "689"}};

const std::string kRow7AndBox8 = "A7 B7 C7 E7 E8 E9 F7 F8 F9 G7 H7 J7";

// A case that sets only name, board and run expects no finding in any mode: no alert, no candidate
// change, no hint, no selection, an untouched pattern list, and no change to texts or bits other
// than MarkBit3.
std::vector<TechniqueCase> SubsetCases() {
  using namespace fixture::boards;
  // In .applied, each cell whose candidates changed is written as name=digits, with "-" for an
  // emptied cell. For example, in the first case the pair A1 A5 holds {1,2}, so A9 loses its 1 and
  // 2 and keeps 7. In the overfull triple, four cells of row 1 share only 1, 2 and 3. A1, B1 and
  // D1 are emptied, but G1 keeps 123, because by the time G1 is tested the others no longer share
  // a digit with it.
  return {
      {.name = "NakedPairInColumnClearsItsDigitsFromTheThirdCell",
       .board = NakedPairInColumn,
       .run = Naked(2),
       .alerts = "A9",
       .applied = "A9=7",
       .selected = "A9",
       .title = "Conflict with naked pair",
       .text = "Cell [A9] contains a 1 and 2 which conflicts with cells  [A1] [A5] \r"
               "a naked pair in the same column containing the numbers 1 and 2",
       .pattern = "A1 A5",
       .domain = HouseCells("col A"),
       .list = "A1 A5",
       .hint = "There's a conflict with a naked pair.\rIt's in a column."},
      {.name = "NakedPairInBoxNamesTheThreeByThreeBox",
       .board = NakedPairInBox,
       .run = Naked(2),
       .alerts = "E5",
       .applied = "E5=8",
       .selected = "E5",
       .title = "Conflict with naked pair",
       .text = "Cell [E5] contains a 6 and 9 which conflicts with cells  [D4] [F6] \r"
               "a naked pair in the same 3x3 box containing the numbers 6 and 9",
       .pattern = "D4 F6",
       .domain = HouseCells("box E5"),
       .list = "D4 F6",
       .hint = "There's a conflict with a naked pair.\rIt's in a 3x3 box."},
      {.name = "OverfullTripleAlertsAllFourAndEmptiesTheFirstThree",
       .board = OverfullTripleInRow,
       .run = Naked(3),
       .alerts = "A1 B1 D1 G1",
       .applied = "A1=- B1=- D1=-",
       .selected = "A1",
       .title = "Conflict with naked triple",
       .text = "Cell [A1] contains a 1 and 2 which conflicts with cells  [B1] [D1] [G1] \r"
               "a naked triple in the same row containing the numbers 1,2 and 3",
       .pattern = "B1 D1 G1",
       .domain = HouseCells("row 1"),
       .list = "A1 B1 D1 G1",
       .hint = "There's a conflict with a naked triple.\rIt's in a row.",
       .explains = {{"D1", "Conflict with naked triple",
                     "Cell [D1] contains a 1 and 3 which conflicts with cells  [A1] [B1] [G1] \r"
                     "a naked triple in the same row containing the numbers 1,2 and 3"},
                    {"G1", "Conflict with naked triple",
                     "Cell [G1] contains a 1,2 and 3 which conflicts with cells  [A1] [B1] [D1] \r"
                     "a naked triple in the same row containing the numbers 1,2 and 3"}}},
      {.name = "NakedQuadInRow",
       .board = NakedQuadInRow,
       .run = Naked(4),
       .alerts = "H9",
       .applied = "H9=56",
       .selected = "H9",
       .title = "Conflict with naked quad",
       .text = "Cell [H9] contains a 1 which conflicts with cells  [A9] [C9] [E9] [G9] \r"
               "a naked quad in the same row containing the numbers 1,2,3 and 4",
       .pattern = "A9 C9 E9 G9",
       .domain = HouseCells("row 9"),
       .list = "A9 C9 E9 G9",
       .hint = "There's a conflict with a naked quad.\rIt's in a row."},
      {.name = "TwoSinglesInBoxAreReportedWithTheThirdCell",
       .board = TwoSinglesInBox,
       .run = Naked(1),
       .alerts = "A1 B2 C3",
       // The second single loses nothing: the first is already empty when it is tested. C3
       // is left with 6, a single that the same call then clears from its column, row and box.
       .applied = "A1=- A2=1235789 A3=1235789 B1=1235789 B3=1235789 C1=1235789 C2=1235789 C3=6 "
                  "C4=1235789 C5=1235789 C6=1235789 C7=1235789 C8=1235789 C9=1235789 D3=1235789 "
                  "E3=1235789 F3=1235789 G3=1235789 H3=1235789 J3=1235789",
       .selected = "A1",
       .title = "Conflict with naked single",
       .text = "Cell [A1] conflicts with cell [B2] in the same 3x3 box.\r",
       .pattern = "B2",
       .domain = HouseCells("box A1"),
       .list = "A1 B2",
       .hint = "There's a conflict with a naked single.\rIt's in a 3x3 box.",
       .explains = {{"B2", "Conflict with naked single",
                     "Cell [B2] conflicts with cell [A1] in the same 3x3 box.\r"},
                    {"C3", "Conflict with naked single",
                     "Cell [C3] contains a 4 which conflicts with cell [A1] in the same 3x3 box.\r"}}},
      {.name = "GivenInAnOverfullGroupIsASetCellButNeverAFinding",
       .board = With(With(TwoSinglesInBox, "B2", "[4]"), "C3", "469"),
       .run = Naked(1),
       .alerts = "A1 C3",
       .applied = "A1=- C3=69",
       .selected = "A1",
       .title = "Conflict with naked single",
       .text = "Cell [A1] conflicts with cell [B2] in the same 3x3 box.\r",
       .pattern = "B2",
       .domain = HouseCells("box A1"),
       .list = "A1 B2",
       .hint = "There's a conflict with a naked single.\rIt's in a 3x3 box.",
       .explains = {{"C3", "Conflict with naked single",
                     "Cell [C3] contains a 4 which conflicts with cell [A1] in the same 3x3 box.\r"}}},
      {.name = "GivenSingleIsTheSetCellAndNeverAFinding",
       .board = GivenFourAndPairCellInRow,
       .run = Naked(1),
       .alerts = "E1",
       .applied = "E1=69",
       .selected = "E1",
       .title = "Conflict with naked single",
       .text = "Cell [E1] contains a 4 which conflicts with cell [A1] in the same row.\r",
       .pattern = "A1",
       .domain = HouseCells("row 1"),
       .list = "A1",
       .hint = "There's a conflict with a naked single.\rIt's in a row."},
      {.name = "DecidedCellConflictsInColumnAndKeepsAEightAsWritten",
       .board = SingleEightInColumn,
       .run = Naked(1),
       .alerts = "A7 B7 C7 D2 E7 E8 E9 F7 F8 F9 G7 H7 J7",
       .applied = "A7=12345679 B7=12345679 C7=12345679 D2=2 E7=12345679 E8=12345679 "
                  "E9=12345679 F7=12345679 F8=12345679 F9=12345679 G7=12345679 H7=12345679 "
                  "J7=12345679",
       .selected = "D2",
       .title = "Conflict with naked single",
       .text = "Cell [D2] contains a 8 which conflicts with cell [D7] in the same column.\r",
       .pattern = "D7",
       .domain = HouseCells("col D"),
       .list = "D7",
       .hint = "There's a conflict with a naked single.\rIt's in a column."},
      {.name = "GivenDoesNotJoinANakedPairWithoutIncludeSingles",
       .board = GivenFiveAndPairCellInColumn,
       .run = Naked(2)},
      {.name = "GivenJoinsANakedPairWithIncludeSingles",
       .board = GivenFiveAndPairCellInColumn,
       .run = Naked(2),
       .includeSingles = true,
       .alerts = "A5 A7",
       .applied = "A5=12 A7=79",
       .selected = "A5",
       .title = "Conflict with naked pair",
       .text = "Cell [A5] contains a 5 which conflicts with cells  [A1] [A4] \r"
               "a naked pair in the same column containing the numbers 5 and 8",
       .pattern = "A1 A4",
       .domain = HouseCells("col A"),
       .list = "A1 A4",
       .hint = "There's a conflict with a naked pair.\rIt's in a column.",
       .explains = {{"A7", "Conflict with naked pair",
                     "Cell [A7] contains a 8 which conflicts with cells  [A1] [A4] \r"
                     "a naked pair in the same column containing the numbers 5 and 8"}}},
      {.name = "DecidedCellDoesNotJoinANakedPairWithoutIncludeSingles",
       .board = With(NakedPairInColumn, "A1", "1"),
       .run = Naked(2)},
      {.name = "TwoEqualSinglesAreNoNakedPair",
       .board = {{"col A", "3456789"}, {"A1", "1"}, {"A5", "1"}, {"A9", "127"}},
       .run = Naked(2),
       .includeSingles = true},
      {.name = "NakedPairIgnoresAHouseWhoseCellsLeaveADigitOut",
       .board = With(NakedPairInColumn, "A5", "1"),
       .run = Naked(2)},

      {.name = "HiddenPairInRowKeepsOnlyThePair",
       .board = HiddenPairInRow,
       .run = Hidden(2),
       .alerts = "A1 E1",
       .applied = "A1=37 E1=37",
       .selected = "A1",
       .title = "Hidden pair",
       .text = "Cells  [A1] [E1]  form a hidden pair\r in row 1 containing the numbers 3 and 7\r\r"
               "All other numbers should be removed from these cells.\r",
       .pattern = "A1 E1",
       .domain = HouseCells("row 1"),
       .list = "A1 E1",
       .hint = "There's a hidden pair.\rIt's in a row.",
       .explains = {{"E1", "Hidden pair",
                     "Cells  [A1] [E1]  form a hidden pair\r in row 1 containing the numbers 3 and 7"
                     "\r\rAll other numbers should be removed from these cells.\r"}}},
      {.name = "HiddenPairCellHoldingOneDigitVoidsTheRowWithoutIncludeSingles",
       .board = With(HiddenPairInRow, "E1", "13"),
       .run = Hidden(2)},
      {.name = "HiddenPairCellHoldingOneDigitCountsWithIncludeSingles",
       .board = With(HiddenPairInRow, "E1", "13"),
       .run = Hidden(2),
       .includeSingles = true,
       .alerts = "A1 E1",
       .applied = "A1=37 E1=3",
       .selected = "A1",
       .title = "Hidden pair",
       .text = "Cells  [A1] [E1]  form a hidden pair\r in row 1 containing the numbers 3 and 7\r\r"
               "All other numbers should be removed from these cells.\r",
       .pattern = "A1 E1",
       .domain = HouseCells("row 1"),
       .list = "A1 E1",
       .hint = "There's a hidden pair.\rIt's in a row."},
      {.name = "EmptyCellVoidsTheHouseForHiddenSubsets",
       .board = With(HiddenPairInRow, "J1", "-"),
       .run = Hidden(2)},
      {.name = "GivenHoldingADigitOfTheSetVoidsTheHouse",
       .board = With(HiddenPairInRow, "J1", "[3]"),
       .run = Hidden(2)},
      // Counted as a set cell, the given would complete a pair with A1.
      {.name = "GivenHoldingADigitOfTheSetVoidsTheHouseWithIncludeSingles",
       .board = {{"row 1", "1245689"}, {"A1", "378"}, {"J1", "[3]"}},
       .run = Hidden(2),
       .includeSingles = true},
      {.name = "HiddenPairNeedsEveryDigitOfTheSetInTheHouse",
       .board = {{"row 1", "1245689"}, {"A1", "38"}, {"E1", "13"}},
       .run = Hidden(2),
       .includeSingles = true},
      {.name = "HiddenTripleInBox",
       .board = HiddenTripleInBox,
       .run = Hidden(3),
       .alerts = "G7 H8 J9",
       .applied = "G7=12 H8=23 J9=13",
       .selected = "G7",
       .title = "Hidden triple",
       .text = "Cells  [G7] [H8] [J9]  form a hidden triple\r in the lower-right box containing the "
               "numbers 1,2 and 3\r\rAll other numbers should be removed from these cells.\r",
       .pattern = "G7 H8 J9",
       .domain = HouseCells("box J9"),
       .list = "G7 H8 J9",
       .hint = "There's a hidden triple.\rIt's in a box."},
      {.name = "HiddenQuadInColumnLeavesTheCellWithoutOtherDigitsAlone",
       .board = HiddenQuadInColumn,
       .run = Hidden(4),
       .alerts = "J1 J3 J7",
       .applied = "J1=12 J3=34 J7=24",
       .selected = "J1",
       .title = "Hidden quad",
       .text = "Cells  [J1] [J3] [J5] [J7]  form a hidden quad\r in column J containing the numbers "
               "1,2,3 and 4\r\rAll other numbers should be removed from these cells.\r",
       .pattern = "J1 J3 J5 J7",
       .domain = HouseCells("col J"),
       .list = "J1 J3 J5 J7",
       .hint = "There's a hidden quad.\rIt's in a column."},
      {.name = "HiddenSingleInBox",
       .board = HiddenSingleInBox,
       .run = Hidden(1),
       .alerts = "E5",
       .applied = "E5=5",
       .selected = "E5",
       .title = "Hidden single",
       .text = "Cell [E5] is the only cell in the center box containing the number 5\r"
               "All other numbers should be removed from this cell.\r",
       .pattern = "E5",
       .domain = HouseCells("box E5"),
       .list = "E5",
       .hint = "There's a hidden single.\rIt's in a box."},
      {.name = "HiddenSingleInColumn",
       .board = {{"col C", "12456789"}, {"C7", "13"}},
       .run = Hidden(1),
       .alerts = "C7",
       .applied = "C7=3",
       .selected = "C7",
       .title = "Hidden single",
       .text = "Cell [C7] is the only cell in column C containing the number 3\r"
               "All other numbers should be removed from this cell.\r",
       .pattern = "C7",
       .domain = HouseCells("col C"),
       .list = "C7",
       .hint = "There's a hidden single.\rIt's in a column."},
      {.name = "DecidedHiddenSingleIsNoFinding",
       .board = {{"col C", "12456789"}, {"C7", "3"}},
       .run = Hidden(1)},
      {.name = "GivenHiddenSingleIsNoFinding",
       .board = {{"col C", "12456789"}, {"C7", "[3]"}},
       .run = Hidden(1)},
  };
}

// Each parameter runs after ResetEngineState. Prepare inside CheckTechniqueCase then loads the
// case's board and its IncludeSingles before every mode.
class SubsetCase : public ::testing::TestWithParam<TechniqueCase> {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// CheckTechniqueCase scopes each failure by case name and mode, so a single test covers all six
// mode checks for one board.
TEST_P(SubsetCase, GivesTheExpectedResultsInEveryMode) { CheckTechniqueCase(GetParam()); }

// The case name becomes the test-name suffix. Names must therefore be unique and made only of
// letters, digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Boards, SubsetCase, ::testing::ValuesIn(SubsetCases()),
                         [](const auto& info) { return info.param.name; });

class SubsetsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// Mode 1 alerts only the third cell that loses digits, not the two pair cells that cause the
// conflict.
TEST_F(SubsetsTest, NakedPairMarksOnlyTheThirdCellOfItsColumn) {
  LoadSketch(boards::NakedPairInColumn);
  bool changed = false;
  FindNakedSubsets(TechModeAlert, changed, 2);
  EXPECT_EQ(CellsWith(AlertBit), "A9");
}

// MarkBit3 works as the eligibility scratch mark. These checks expect each search to set or clear
// it on every cell, rather than only adding it.
TEST_F(SubsetsTest, EligibilityMarkIsRecomputedOnEveryCellAndLeftSet) {
  LoadSketch(GivenFiveAndPairCellInColumn);
  Set("B1", "-");
  // B1 is emptied and B2 left as a single 3, so both differ from the many cells that keep all
  // their candidates.
  Set("B2", "3");
  // Starting with the mark on every cell shows whether the search clears it from the ineligible
  // cells, not only sets it on the eligible ones.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] |= MarkBit3;
  bool changed = false;
  FindNakedSubsets(TechModeAlert, changed, 2);
  // Without IncludeSingles: every cell with two or more candidates, not the given, not the
  // single B2, not the empty B1.
  const std::string twoOrMore = HouseCells("col A, col B, col C, col D, col E, col F, col G, "
                                           "col H, col J",
                                           "A1 B1 B2");
  EXPECT_EQ(CellsWith(MarkBit3), twoOrMore);
  // With IncludeSingles set, the given 5 in A1 and the single B2 become eligible, so only the
  // empty B1 stays unmarked.
  IncludeSingles = true;
  FindNakedSubsets(TechModeAlert, changed, 3);
  EXPECT_EQ(CellsWith(MarkBit3), HouseCells("col A, col B, col C, col D, col E, col F, col G, "
                                            "col H, col J",
                                            "B1"));
  IncludeSingles = false;
  // A size-1 search marks the same cells even with IncludeSingles off, because a naked single is
  // itself a cell with one candidate.
  FindNakedSubsets(TechModeApply, changed, 1);
  EXPECT_EQ(CellsWith(MarkBit3), HouseCells("col A, col B, col C, col D, col E, col F, col G, "
                                            "col H, col J",
                                            "B1"));
}

// Bits from earlier runs on C5 must survive a mode-5 hidden search and a mode-1 naked search. Only
// MarkBit3 may differ, which is why it is masked out before the comparison.
TEST_F(SubsetsTest, SubsetsClearNoMarksOfEarlierRuns) {
  LoadSketch(boards::HiddenPairInRow);
  Cell("C5") |= AlertBit | PatternBit | DomainBit | SelectedBit | MarkBit1 | MarkBit2;
  const int32_t marks = Cell("C5");
  bool changed = false;
  FindHiddenSubsets(TechModeHintCell, changed, 2);
  FindNakedSubsets(TechModeAlert, changed, 2);
  EXPECT_EQ(Cell("C5") & ~MarkBit3, marks);
}

// With an empty sketch, every cell holds all nine digits, so no subset of any size exists. Changed
// starts true and must stay true, because the searches only ever set it.
TEST_F(SubsetsTest, ChangedIsNeverClearedByASearchThatFindsNothing) {
  LoadSketch({});
  for (int32_t size = 1; size <= 4; ++size) {
    bool changed = true;
    FindNakedSubsets(TechModeApply, changed, size);
    FindHiddenSubsets(TechModeApply, changed, size);
    EXPECT_TRUE(changed);
  }
}

TEST_F(SubsetsTest, SizeOutsideOneToFourDoesNothing) {
  LoadSketch(boards::NakedPairInColumn);
  // The preset mark on A1, and its absence elsewhere, make any recomputation of the eligibility
  // mark show up in the Diff below.
  Cell("A1") |= MarkBit3;
  // Sentinels at indexes 0 to 81 of both pattern lists show any write to the lists.
  for (int k = 0; k <= 81; ++k) PatternX[k] = PatternY[k] = -3;
  const Board before = Snapshot();
  for (int32_t size : {0, 5, -1, 9, 1000, INT32_MIN, INT32_MAX})
    for (int32_t mode = TechModeApply; mode <= TechModeHintCell; ++mode) {
      bool changed = false;
      FindNakedSubsets(mode, changed, size);
      FindHiddenSubsets(mode, changed, size);
      EXPECT_FALSE(changed);
    }
  EXPECT_EQ(Diff(before, Snapshot()), "");
  // Nothing is written for an unusable size, not even an empty hint.
  EXPECT_EQ(MessageText, "");
  for (int k = 0; k <= 81; ++k) ASSERT_EQ(PatternX[k], -3);
}

TEST_F(SubsetsTest, ModeTwoExplainsTheFirstSelectedFindingInScanOrder) {
  // Digit sets come first, then houses: the {1,2} pair of column A is met before the
  // {6,9} pair of the center box, even though column A comes first either way; the box
  // pair's cell is explained only when the column's finding is not selected.
  // clang-format off
  LoadSketch({{"col A", "3456789"}, {"A1", "12"}, {"A5", "12"}, {"A9", "127"},
              {"box E5", "1234578"}, {"D4", "69"}, {"F6", "69"}, {"E5", "689"}});
  // clang-format on
  Cell("E5") |= SelectedBit;
  // Both E5 and A9 are selected. Mode 2 explains only the first selected finding in scan order, so
  // A9 from the column pair wins.
  Cell("A9") |= SelectedBit;
  bool changed = false;
  FindNakedSubsets(TechModeExplain, changed, 2);
  // Only the opening "Cell [A9] " is compared. That is enough to tell which cell the text
  // explains.
  EXPECT_EQ(Visible(MessageText).substr(0, 10), "Cell [A9] ");
  // Clearing A9's selection and the text leaves E5 as the only selected cell, so the same call
  // must now explain the box pair.
  Cell("A9") &= ~SelectedBit;
  MessageText.clear();
  FindNakedSubsets(TechModeExplain, changed, 2);
  EXPECT_EQ(Visible(MessageText).substr(0, 10), "Cell [E5] ");
}

TEST_F(SubsetsTest, DigitSetsAreOutermostSoALaterSetInAnEarlierHouseComesSecond) {
  // Column A holds a {5,8} pair, the last row a {1,2} pair: {1,2} is the earlier digit set,
  // so its row finding comes first although columns precede rows.
  // clang-format off
  LoadSketch({{"col A", "1234679"}, {"A2", "58"}, {"A5", "58"}, {"A7", "589"},
              {"row 9", "3456789"}, {"B9", "12"}, {"E9", "12"}, {"H9", "123"}});
  // clang-format on
  bool changed = false;
  // Mode 5 selects the first finding met. H9, from the {1,2} pair of row 9, is chosen over A7 of
  // column A's {5,8} pair.
  FindNakedSubsets(TechModeHintCell, changed, 2);
  EXPECT_EQ(CellsWith(SelectedBit), "H9");
}

TEST_F(SubsetsTest, OverfullGroupTestsEachCellAgainstTheCurrentWords) {
  // Mode 0 empties the first three cells; the fourth then shares no digit with the
  // others and keeps its candidates.
  LoadSketch(boards::OverfullTripleInRow);
  bool changed = false;
  FindNakedSubsets(TechModeApply, changed, 3);
  // Changed is set because A1, B1 and D1 lost their candidates, even though G1 is unchanged.
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("G1"), "123");
  EXPECT_EQ(Candidates("A1") + Candidates("B1") + Candidates("D1"), "");
}

}  // namespace
