// Intersections and fish on small boards with one pattern each, in every mode.
#include <gtest/gtest.h>

#include "engine/cnst.h"
#include "fixture.h"
#include "pattern_boards.h"
#include "technique_table.h"

using namespace CNST;
using namespace fixture;

namespace {

// Adapts FindIntersections to the TechniqueCall shape (mode, changed) that a case's run field
// takes, so intersection and fish cases run through the same checker.
void Intersections(int32_t mode, bool& changed) { FindIntersections(mode, changed); }
// Binds the fish size into the call, so a case can pick 2, 3 or 4 and still have the same
// two-argument shape as Intersections; the size is captured by value and outlives this call.
TechniqueCall FishByColumns(int32_t size) {
  return [size](int32_t mode, bool& changed) { FindFishByColumns(mode, changed, size); };
}
// The row-based twin of FishByColumns: the same size binding, but the base sets are rows and the
// cover sets are columns.
TechniqueCall FishByRows(int32_t size) {
  return [size](int32_t mode, bool& changed) { FindFishByRows(mode, changed, size); };
}

// "name=digits" for each cell, blank-separated.
std::string AllBecome(const std::string& cells, const std::string& digits) {
  // Builds the expected applied list from one list of names and one digit string. For example,
  // AllBecome("E2 F1", "12345689") gives "E2=12345689 F1=12345689", and an empty name list gives
  // an empty string.
  std::string out;
  size_t start = 0;
  while (start < cells.size()) {
    // On the last name, find returns npos, and taking the minimum with the size makes it end at
    // the string's end. For "E2 F1" the first pass ends at 2, and the second pass ends at 5.
    const size_t end = std::min(cells.find(' ', start), cells.size());
    if (!out.empty()) out += ' ';
    out += cells.substr(start, end - start) + "=" + digits;
    // Steps past the blank; after the last name, start becomes size + 1, which ends the loop.
    start = end + 1;
  }
  return out;
}

// Column D: 7 only in D1 and D3; in the upper-center box also E2 and F1 hold 7.
const BoardSketch TwoSevensOfColumnInBox = {
    {"col D, box E2", "12345689"}, {"D1", "78"}, {"D3", "79"}, {"E2", "*"}, {"F1", "*"}};

// Row 4: 7 only in B4.
const BoardSketch SevenOnceInRow4 = {{"row 4", "12345689"}, {"B4", "*"}};

// Center box: 7 only in E5.
const BoardSketch SevenOnceInCenterBox = {{"box E5", "12345689"}, {"E5", "*"}};

// Center box: 7 only in E4 and E6, or only in D5 and F5.
const BoardSketch SevensInColumnOfBox = {{"box E5", "12345689"}, {"E4", "*"}, {"E6", "*"}};
const BoardSketch SevensInRowOfBox = {{"box E5", "12345689"}, {"D5", "*"}, {"F5", "*"}};

// Row 2 less D2, plus the cells of the upper-center box outside column D. These are the cells that
// lose the 7 when D2 is the only 7 of column D.
const std::string kRow2AndBoxTwo = "A2 B2 C2 E1 E2 E3 F1 F2 F3 G2 H2 J2";
// Rows 3 and 8 less the base columns B and G: seven cells per row, fourteen in all.
const std::string kXWingFindings = "A3 A8 C3 C8 D3 D8 E3 E8 F3 F8 H3 H8 J3 J8";
// Rows 2, 5 and 8 less the base columns B, E and H: six cells per row, eighteen in all.
const std::string kSwordfishFindings = "A2 A5 A8 C2 C5 C8 D2 D5 D8 F2 F5 F8 G2 G5 G8 J2 J5 J8";
// Rows 1, 4, 6 and 9 less the base columns A, C, F and J: five cells per row, twenty in all.
const std::string kJellyfishFindings =
    "B1 B4 B6 B9 D1 D4 D6 D9 E1 E4 E6 E9 G1 G4 G6 G9 H1 H4 H6 H9";

// Each case gives a board, a runner and what every mode should leave. The last three cases set
// only board and run: a column with four 7s, an L of 7s in a box, and an emptied cell.
std::vector<TechniqueCase> IntersectionCases() {
  using namespace fixture::boards;
  // When the 7 is confined to two cells, the wording lists both cells and puts the blank before
  // the line break. The single-cell wording at onlySevenText instead starts its second line with
  // the blank.
  const std::string twoSevensText =
      "Cell [E2] contains a 7 which conflicts with cells [D1] [D3] \r"
      "where the 7 must appear due to column requirements.\r";
  const std::string onlySevenText =
      "Cell [A2] contains a 7 which conflicts with cell [D2]\r"
      " where the 7 must appear due to column requirements.\r";
  // E2 lies in both row 2 and the box, yet it is explained as a column/row conflict, so the row is
  // checked before the box. The box wording keeps the plural "cells [D2] " even for one cell.
  const std::vector<Explanation> onlySevenExplains = {
      {"E1", "Conflict with column/box intersection",
       "Cell [E1] contains a 7 which conflicts with cells [D2] \r"
       "where the 7 must appear due to column requirements.\r"},
      {"E2", "Conflict with column/row intersection",
       "Cell [E2] contains a 7 which conflicts with cell [D2]\r"
       " where the 7 must appear due to column requirements.\r"}};
  // The second and third cases differ only in D2 being a given 7. They expect the same findings,
  // text and explanations, so a given forces the same way a candidate does.
  return {
      {.name = "TwoSevensOfAColumnInOneBoxClearTheRestOfTheBox",
       .board = TwoSevensOfColumnInBox,
       .run = Intersections,
       .alerts = "E2 F1",
       .applied = "E2=12345689 F1=12345689",
       .selected = "E2",
       .title = "Conflict with column/box intersection",
       .text = twoSevensText,
       .pattern = "D1 D3",
       .domain = HouseCells("col D, box D1"),
       .list = "D1 D3",
       .hint = "There's a conflict with a column/box intersection.\rIt involves the number 7"},
      {.name = "OnlySevenOfAColumnClearsItsRowThenItsBox",
       .board = SevenOnceInColumnD,
       .run = Intersections,
       .alerts = kRow2AndBoxTwo,
       .applied = AllBecome(kRow2AndBoxTwo, "12345689"),
       .selected = "A2",
       .title = "Conflict with column/row intersection",
       .text = onlySevenText,
       .pattern = "D2",
       .domain = HouseCells("col D, row 2"),
       .list = "D2",
       .hint = "There's a conflict with a column/row intersection.\rIt involves the number 7",
       .explains = onlySevenExplains},
      {.name = "GivenThatIsTheOnlySevenOfAColumnForcesLikeAnyCell",
       .board = With(SevenOnceInColumnD, "D2", "[7]"),
       .run = Intersections,
       .alerts = kRow2AndBoxTwo,
       .applied = AllBecome(kRow2AndBoxTwo, "12345689"),
       .selected = "A2",
       .title = "Conflict with column/row intersection",
       .text = onlySevenText,
       .pattern = "D2",
       .domain = HouseCells("col D, row 2"),
       .list = "D2",
       .hint = "There's a conflict with a column/row intersection.\rIt involves the number 7",
       .explains = onlySevenExplains},
      {.name = "OnlySevenOfARowClearsItsColumnThenItsBox",
       .board = SevenOnceInRow4,
       .run = Intersections,
       .alerts = "A5 A6 B1 B2 B3 B5 B6 B7 B8 B9 C5 C6",
       .applied = AllBecome("A5 A6 B1 B2 B3 B5 B6 B7 B8 B9 C5 C6", "12345689"),
       .selected = "B1",
       .title = "Conflict with row/column intersection",
       .text = "Cell [B1] contains a 7 which conflicts with cell [B4]\r"
               " where the 7 must appear due to row requirements.\r",
       .pattern = "B4",
       .domain = HouseCells("row 4, col B"),
       .list = "B4",
       .hint = "There's a conflict with a row/column intersection.\rIt involves the number 7",
       .explains = {{"A5", "Conflict with row/box intersection",
                     "Cell [A5] contains a 7 which conflicts with cells [B4] \r"
                     "where the 7 must appear due to row requirements.\r"},
                    {"B5", "Conflict with row/column intersection",
                     "Cell [B5] contains a 7 which conflicts with cell [B4]\r"
                     " where the 7 must appear due to row requirements.\r"}}},
      {.name = "OnlySevenOfABoxClearsItsColumnAndItsRow",
       .board = SevenOnceInCenterBox,
       .run = Intersections,
       .alerts = "A5 B5 C5 E1 E2 E3 E7 E8 E9 G5 H5 J5",
       .applied = AllBecome("A5 B5 C5 E1 E2 E3 E7 E8 E9 G5 H5 J5", "12345689"),
       .selected = "E1",
       .title = "Conflict with box/column intersection",
       .text = "Cell [E1] contains a 7 which conflicts with cell [E5]\r"
               " where the 7 must appear due to box requirements.\r",
       .pattern = "E5",
       .domain = HouseCells("box E5, col E"),
       .list = "E5",
       .hint = "There's a conflict with a box/column intersection.\rIt involves the number 7",
       .explains = {{"A5", "Conflict with box/row intersection",
                     "Cell [A5] contains a 7 which conflicts with cell [E5]\r"
                     " where the 7 must appear due to box requirements.\r"}}},
      {.name = "SevensOfABoxInOneColumnClearTheColumnOutsideTheBox",
       .board = SevensInColumnOfBox,
       .run = Intersections,
       .alerts = "E1 E2 E3 E7 E8 E9",
       .applied = AllBecome("E1 E2 E3 E7 E8 E9", "12345689"),
       .selected = "E1",
       .title = "Conflict with box/column intersection",
       .text = "Cell [E1] contains a 7 which conflicts with cells [E4] [E6] \r"
               "where the 7 must appear due to box requirements.\r",
       .pattern = "E4 E6",
       .domain = HouseCells("box E5, col E"),
       .list = "E4 E6",
       .hint = "There's a conflict with a box/column intersection.\rIt involves the number 7"},
      {.name = "SevensOfABoxInOneRowClearTheRowOutsideTheBox",
       .board = SevensInRowOfBox,
       .run = Intersections,
       .alerts = "A5 B5 C5 G5 H5 J5",
       .applied = AllBecome("A5 B5 C5 G5 H5 J5", "12345689"),
       .selected = "A5",
       .title = "Conflict with box/row intersection",
       .text = "Cell [A5] contains a 7 which conflicts with cells [D5] [F5] \r"
               "where the 7 must appear due to box requirements.\r",
       .pattern = "D5 F5",
       .domain = HouseCells("box E5, row 5"),
       .list = "D5 F5",
       .hint = "There's a conflict with a box/row intersection.\rIt involves the number 7"},
      {.name = "FourSevensInAColumnForceNothing",
       .board = {{"col D, box E2", "12345689"},
                 {"D1", "*"},
                 {"D2", "*"},
                 {"D3", "*"},
                 {"D9", "*"},
                 {"E1", "*"}},
       .run = Intersections},
      {.name = "SevensInAnLShapeOfABoxForceNothing",
       .board = {{"box E5", "12345689"}, {"E4", "*"}, {"E5", "*"}, {"F5", "*"}},
       .run = Intersections},
      {.name = "EmptyCellVoidsItsHousesAsForcingHouses",
       .board = With(SevenOnceInColumnD, "D9", "-"),
       .run = Intersections},
  };
}

// Fish cases in columns and rows for sizes 2 to 4. The findings keep every digit but the fish's
// digit, and their list stays unset.
std::vector<TechniqueCase> FishCases() {
  using namespace fixture::boards;
  // Names the base columns and cover rows of the X-wing. Rows found by FishByRows use other
  // wording: an "exclusive intersection", with the rows named first.
  const std::string xWingText =
      "Cell [A3] contains a 5 which conflicts with a 2-column/2-row intersection \r"
      "Columns: BG    Rows: 38";
  // The negative cases show several rules. A column fish is no row fish, and a fish of one size is
  // not found at another size. A base set that misses the digit, or that spreads over more cover
  // sets than the size, gives no fish. Two columns out of three can still form a smaller X-wing.
  return {
      {.name = "XWingInColumnsClearsTheDigitFromTheRestOfItsRows",
       .board = XWingInColumns,
       .run = FishByColumns(2),
       .alerts = kXWingFindings,
       .applied = AllBecome(kXWingFindings, "12346789"),
       .selected = "A3",
       .title = "Conflict with X-wing",
       .text = xWingText,
       .pattern = "B3 B8 G3 G8",
       .domain = HouseCells("col B, col G", "B3 B8 G3 G8"),
       .list = std::nullopt,
       .hint = "There's a conflict with an X-wing.\rIt involves the number 5",
       .explains = {{"J8", "Conflict with X-wing",
                     "Cell [J8] contains a 5 which conflicts with a 2-column/2-row intersection \r"
                     "Columns: BG    Rows: 38"}}},
      {.name = "XWingCellsMayBeGivensButGivensAreNeverFindings",
       .board = With(With(XWingInColumns, "B3", "[5]"), "E8", "[5]"),
       .run = FishByColumns(2),
       .alerts = "A3 A8 C3 C8 D3 D8 E3 F3 F8 H3 H8 J3 J8",
       .applied = AllBecome("A3 A8 C3 C8 D3 D8 E3 F3 F8 H3 H8 J3 J8", "12346789"),
       .selected = "A3",
       .title = "Conflict with X-wing",
       .text = xWingText,
       .pattern = "B3 B8 G3 G8",
       .domain = HouseCells("col B, col G", "B3 B8 G3 G8"),
       .list = std::nullopt,
       .hint = "There's a conflict with an X-wing.\rIt involves the number 5"},
      {.name = "XWingInColumnsIsNoFishForRows",
       .board = XWingInColumns,
       .run = FishByRows(2),
       .list = std::nullopt},
      {.name = "XWingInRowsIsFoundByRowsWithItsOwnWording",
       .board = XWingInRows,
       .run = FishByRows(2),
       .alerts = "C1 C3 C4 C5 C6 C8 C9 H1 H3 H4 H5 H6 H8 H9",
       .applied = AllBecome("C1 C3 C4 C5 C6 C8 C9 H1 H3 H4 H5 H6 H8 H9", "12346789"),
       .selected = "C1",
       .title = "Conflict with X-wing",
       .text = "Cell [C1] contains a 5 which conflicts with a 2-column/2-row exclusive "
               "intersection. \rRows: 27    Columns: CH",
       .pattern = "C2 C7 H2 H7",
       .domain = HouseCells("row 2, row 7", "C2 C7 H2 H7"),
       .list = std::nullopt,
       .hint = "There's a conflict with an X-wing.\rIt involves the number 5"},
      {.name = "XWingInRowsIsNoFishForColumns",
       .board = XWingInRows,
       .run = FishByColumns(2),
       .list = std::nullopt},
      {.name = "RowHoldingTheDigitInOneBaseColumnOnlyVoidsTheXWing",
       .board = With(XWingInColumns, "G8", "12346789"),
       .run = FishByColumns(2),
       .list = std::nullopt},
      {.name = "BaseColumnWithoutTheDigitGivesNoFish",
       .board = With(With(XWingInColumns, "G8", "12346789"), "G3", "12346789"),
       .run = FishByColumns(2),
       .list = std::nullopt},
      {.name = "BaseColumnsOverMoreRowsThanTheSizeGiveNoFish",
       .board = With(With(XWingInColumns, "G8", "12346789"), "G5", "*"),
       .run = FishByColumns(2),
       .list = std::nullopt},
      {.name = "SwordfishInColumns",
       .board = SwordfishInColumns,
       .run = FishByColumns(3),
       .alerts = kSwordfishFindings,
       .applied = AllBecome(kSwordfishFindings, "12356789"),
       .selected = "A2",
       .title = "Conflict with Swordfish",
       .text = "Cell [A2] contains a 4 which conflicts with a 3-column/3-row intersection \r"
               "Columns: BEH    Rows: 258",
       .pattern = "B2 B5 E2 E8 H5 H8",
       .domain = HouseCells("col B, col E, col H", "B2 B5 E2 E8 H5 H8"),
       .list = std::nullopt,
       .hint = "There's a conflict with a Swordfish.\rIt involves the number 4"},
      {.name = "SwordfishIsNoXWing",
       .board = SwordfishInColumns,
       .run = FishByColumns(2),
       .list = std::nullopt},
      {.name = "CoverRowWithTheDigitInOneBaseColumnVoidsTheSwordfish",
       // clang-format off
       .board = {{"col B, col E, col H", "12356789"}, {"B2", "*"}, {"B5", "*"}, {"E2", "*"},
                 {"E5", "*"}, {"H2", "*"}, {"H8", "*"}},
       // clang-format on
       .run = FishByColumns(3),
       .list = std::nullopt},
      {.name = "TwoOfThreeColumnsStillFormAnXWing",
       // clang-format off
       .board = {{"col B, col E, col H", "12356789"}, {"B2", "*"}, {"B5", "*"}, {"E2", "*"},
                 {"E5", "*"}, {"H2", "*"}, {"H8", "*"}},
       // clang-format on
       .run = FishByColumns(2),
       .alerts = "A2 A5 C2 C5 D2 D5 F2 F5 G2 G5 H2 J2 J5",
       .applied = AllBecome("A2 A5 C2 C5 D2 D5 F2 F5 G2 G5 H2 J2 J5", "12356789"),
       .selected = "A2",
       .title = "Conflict with X-wing",
       .text = "Cell [A2] contains a 4 which conflicts with a 2-column/2-row intersection \r"
               "Columns: BE    Rows: 25",
       .pattern = "B2 B5 E2 E5",
       .domain = HouseCells("col B, col E", "B2 B5 E2 E5"),
       .list = std::nullopt,
       .hint = "There's a conflict with an X-wing.\rIt involves the number 4"},
      {.name = "ThreeColumnsWithinTwoRowsAreNoSwordfish",
       // clang-format off
       .board = {{"col B, col E, col H", "12356789"}, {"B2", "*"}, {"B5", "*"}, {"E2", "*"},
                 {"E5", "*"}, {"H2", "*"}, {"H5", "*"}},
       // clang-format on
       .run = FishByColumns(3),
       .list = std::nullopt},
      {.name = "BaseColumnWithoutTheDigitGivesNoSwordfish",
       // clang-format off
       .board = {{"col B, col E, col H", "12356789"}, {"B2", "*"}, {"B5", "*"}, {"B8", "*"},
                 {"E2", "*"}, {"E5", "*"}, {"E8", "*"}},
       // clang-format on
       .run = FishByColumns(3),
       .list = std::nullopt},
      {.name = "JellyfishInColumns",
       .board = JellyfishInColumns,
       .run = FishByColumns(4),
       .alerts = kJellyfishFindings,
       .applied = AllBecome(kJellyfishFindings, "12345678"),
       .selected = "B1",
       .title = "Conflict with Jellyfish",
       .text = "Cell [B1] contains a 9 which conflicts with a 4-column/4-row intersection \r"
               "Columns: ACFJ    Rows: 1469",
       .pattern = "A1 A4 C4 C6 F6 F9 J1 J9",
       .domain = HouseCells("col A, col C, col F, col J", "A1 A4 C4 C6 F6 F9 J1 J9"),
       .list = std::nullopt,
       .hint = "There's a conflict with a Jellyfish.\rIt involves the number 9"},
      {.name = "JellyfishIsNoSwordfish",
       .board = JellyfishInColumns,
       .run = FishByColumns(3),
       .list = std::nullopt},
  };
}

// The engine keeps its board and messages in globals, so each case starts from a reset state.
class IntersectionCase : public ::testing::TestWithParam<TechniqueCase> {
 protected:
  void SetUp() override { ResetEngineState(); }
};
TEST_P(IntersectionCase, GivesTheExpectedResultsInEveryMode) { CheckTechniqueCase(GetParam()); }
// The case name becomes the gtest name, so names must stay unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Boards, IntersectionCase, ::testing::ValuesIn(IntersectionCases()),
                         [](const auto& info) { return info.param.name; });

// The same per-case reset as IntersectionCase, kept as a separate suite so that fish failures are
// reported apart.
class FishCase : public ::testing::TestWithParam<TechniqueCase> {
 protected:
  void SetUp() override { ResetEngineState(); }
};
TEST_P(FishCase, GivesTheExpectedResultsInEveryMode) { CheckTechniqueCase(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Boards, FishCase, ::testing::ValuesIn(FishCases()),
                         [](const auto& info) { return info.param.name; });

// Fixture for the ordering and edge-case checks that call the searches directly rather than
// through a case table.
class IntersectionsFishTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// Only E5 can hold 7 in the center box, so twelve cells lose it. They are met in the order column
// index 1, row index 1, column index 2, and so on. With A5 and E2 selected, the order E1, A5, E2
// reaches A5 first, so A5 is the cell explained.
TEST_F(IntersectionsFishTest, BoxWithOneForcingCellMeetsColumnCellBeforeRowCellForEachIndex) {
  // Order: E1, A5, E2, B5, E3, C5, E7, G5, ...
  const std::pair<std::string, std::string> selections[] = {
      {"A5 E2", "A5"}, {"E1 A5", "E1"}, {"B5 E3", "B5"}, {"E7 J5", "E7"}, {"H5 E9", "H5"}};
  for (const auto& [selected, explained] : selections) {
    LoadSketch(SevenOnceInCenterBox);
    // Names are two characters long and separated by one blank, so every third character starts
    // the next name.
    for (size_t i = 0; i < selected.size(); i += 3) Cell(selected.substr(i, 2)) |= SelectedBit;
    // Cleared so that the checked prefix can only come from this search.
    MessageText.clear();
    bool changed = false;
    FindIntersections(TechModeExplain, changed);
    // "Cell [" (6 characters), the name (2) and "] " (2) make the 10 characters compared.
    EXPECT_EQ(MessageText.substr(0, 10), "Cell [" + explained + "] ") << selected;
  }
}

// Column D lacks 7 except in D2, and the box lacks 3 except in E5. The 3 is reported even though
// columns come before boxes, so the digit loop encloses the house loop.
TEST_F(IntersectionsFishTest, DigitIsOutermostForIntersections) {
  // A box with its only 3 in one cell comes before a column with its only 7, although
  // columns come before boxes.
  LoadSketch({{"col D", "12345689"}, {"D2", "*"}, {"box E5", "12456789"}, {"E5", "*"}});
  bool changed = false;
  // In hint-house mode, the message names only the kind of conflict and the digit, so it shows
  // which finding came first.
  FindIntersections(TechModeHintHouse, changed);
  EXPECT_EQ(Visible(MessageText),
            "There's a conflict with a box/column intersection.<CR>It involves the number 3");
}

// The 8s are confined to rows 1 and 2 of columns A and B, and the 2s to rows 5 and 6 of columns H
// and J. The 8 is reported even though 2 is the smaller digit, so the base column pairs enclose
// the digit loop.
TEST_F(IntersectionsFishTest, BaseSetsAreOutermostForFish) {
  // An X-wing on 8 in columns A and B comes before an X-wing on 2 in columns H and J.
  // clang-format off
  LoadSketch({{"col A, col B", "12345679"}, {"A1", "*"}, {"A2", "*"}, {"B1", "*"}, {"B2", "*"},
              {"col H, col J", "13456789"}, {"H5", "*"}, {"H6", "*"}, {"J5", "*"}, {"J6", "*"}});
  // clang-format on
  bool changed = false;
  FindFishByColumns(TechModeHintHouse, changed, 2);
  EXPECT_EQ(Visible(MessageText), "There's a conflict with an X-wing.<CR>It involves the number 8");
}

TEST_F(IntersectionsFishTest, FishLeaveThePatternListAlone) {
  LoadSketch(boards::XWingInColumns);
  // Fills all 82 entries, index 0 included, so that any write by a fish search in any mode shows
  // up.
  for (int k = 0; k <= 81; ++k) PatternX[k] = PatternY[k] = 42;
  // Walks every mode from TechModeApply to TechModeHintCell as consecutive integers, running both
  // directions in each mode.
  for (int32_t mode = TechModeApply; mode <= TechModeHintCell; ++mode) {
    bool changed = false;
    FindFishByColumns(mode, changed, 2);
    FindFishByRows(mode, changed, 2);
  }
  // Stops at the first changed entry and reports its index.
  for (int k = 0; k <= 81; ++k) {
    ASSERT_EQ(PatternX[k], 42) << k;
    ASSERT_EQ(PatternY[k], 42) << k;
  }
}

// The sizes include zero, negatives and both int32 extremes. None may touch the board, set changed
// or write a message in any mode.
TEST_F(IntersectionsFishTest, FishSizeOutsideTwoToFourDoesNothing) {
  LoadSketch(boards::XWingInColumns);
  // Taken before every call so that one Diff at the end covers all sizes and modes together.
  const Board before = Snapshot();
  for (int32_t size : {1, 0, 5, -2, INT32_MIN, INT32_MAX})
    for (int32_t mode = TechModeApply; mode <= TechModeHintCell; ++mode) {
      bool changed = false;
      FindFishByColumns(mode, changed, size);
      FindFishByRows(mode, changed, size);
      // Checked after each size and mode pair, so the failing pair can be seen from the loop
      // state.
      EXPECT_FALSE(changed);
    }
  EXPECT_EQ(Diff(before, Snapshot()), "");
  EXPECT_EQ(MessageText, "");
}

// Starts with changed set to true on an empty sketch, where nothing can be found. A search only
// ever sets the flag, so a caller can gather results from several searches into one flag.
TEST_F(IntersectionsFishTest, ChangedIsNeverClearedByASearchThatFindsNothing) {
  LoadSketch({});
  bool changed = true;
  FindIntersections(TechModeApply, changed);
  for (int32_t size = 2; size <= 4; ++size) {
    FindFishByColumns(TechModeApply, changed, size);
    FindFishByRows(TechModeApply, changed, size);
  }
  EXPECT_TRUE(changed);
}

}  // namespace
