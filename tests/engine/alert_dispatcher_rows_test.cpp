// The alert dispatcher's rows for the subsets, intersections and fish: each technique runs
// its procedure with its size, in level order, and fish by rows only after fish by columns
// found nothing.
#include <gtest/gtest.h>

#include "board_transforms.h"
#include "engine/cnst.h"
#include "fixture.h"
#include "pattern_boards.h"
#include "technique_table.h"

using namespace CNST;
using namespace fixture;

namespace {

class AlertDispatcherRows : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }

  // Only technique t is rated, at level 1.
  static void RateOnly(int32_t t) {
    for (int32_t& level : LevelTechniques) level = 0;
    LevelTechniques[1] = Bit[t];
  }
  // The dispatcher's hint on one cell, as the hint command runs it.
  static void HintCell() {
    ClearCellFlags(Mask32(0xF0000400u));
    RunAlertLogic(TechModeHintCell);
  }
};

struct Row {
  int32_t technique;
  const BoardSketch* board;
  const char* title;
  const char* fragment;  // part of the explanation that names the procedure and size
};

TEST_F(AlertDispatcherRows, EachTechniqueRunsItsOwnProcedureWithItsSize) {
  using namespace fixture::boards;
  const Row rows[] = {
      {TechNakedSingles, &TwoSinglesInBox, "Conflict with naked single", " in the same 3x3 box."},
      {TechHiddenSingles, &HiddenSingleInBox, "Hidden single", " containing the number 5\r"},
      {TechNakedPairs, &NakedPairInColumn, "Conflict with naked pair", "a naked pair in the same"},
      {TechHiddenPairs, &HiddenPairInRow, "Hidden pair", " form a hidden pair\r"},
      {TechNakedTriples, &OverfullTripleInRow, "Conflict with naked triple", "a naked triple in"},
      {TechHiddenTriples, &HiddenTripleInBox, "Hidden triple", " form a hidden triple\r"},
      {TechNakedQuads, &NakedQuadInRow, "Conflict with naked quad", "a naked quad in the same"},
      {TechHiddenQuads, &HiddenQuadInColumn, "Hidden quad", " form a hidden quad\r"},
      {TechIntersections, &SevenOnceInColumnD, "Conflict with column/row intersection",
       " due to column requirements."},
      {TechXWing, &XWingInColumns, "Conflict with X-wing", "2-column/2-row intersection \r"},
      {TechXWing, &XWingInRows, "Conflict with X-wing", "2-column/2-row exclusive intersection. \r"},
      {TechSwordfish, &SwordfishInColumns, "Conflict with Swordfish", "3-column/3-row intersection"},
      {TechJellyfish, &JellyfishInColumns, "Conflict with Jellyfish", "4-column/4-row intersection"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("technique " + std::to_string(row.technique) + ": " + row.title);
    LoadSketch(*row.board);
    RateOnly(row.technique);
    HintCell();
    EXPECT_EQ(MessageTitle, row.title);
    EXPECT_NE(MessageText.find(row.fragment), std::string::npos) << Visible(MessageText);
    EXPECT_EQ(CellsWith(SelectedBit).size(), 2u);  // one cell name
  }
}

TEST_F(AlertDispatcherRows, AlertScanOfAFishTechniqueMarksColumnAndRowFish) {
  // A column X-wing on 5 and a row X-wing on 6 on one board.
  // clang-format off
  LoadSketch({{"col B, col G", "12346789"}, {"B3", "*"}, {"B8", "*"}, {"G3", "*"}, {"G8", "*"},
              {"row 2, row 7", "12345789"}, {"C2", "*"}, {"H2", "*"}, {"C7", "*"}, {"H7", "*"},
              {"B2, G2, B7, G7", "1234789"}});
  // clang-format on
  const Board board = Snapshot();
  bool changed = false;
  FindFishByColumns(TechModeAlert, changed, 2);
  const CellSet byColumns = CellSetWith(AlertBit);
  ClearCellFlags(AlertBit);
  FindFishByRows(TechModeAlert, changed, 2);
  CellSet both = CellSetWith(AlertBit);
  ASSERT_FALSE(byColumns.empty());
  ASSERT_FALSE(both.empty());
  both.insert(byColumns.begin(), byColumns.end());

  ClearCellFlags(AlertBit);
  AlertTechniques = Bit[TechXWing];
  RunAlertLogic(TechModeAlert);
  EXPECT_EQ(Names(CellSetWith(AlertBit)), Names(both));

  // A hint stops at the column fish.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] = board[c][r];
  RateOnly(TechXWing);
  HintCell();
  EXPECT_NE(MessageText.find("-row intersection \r"), std::string::npos) << Visible(MessageText);
}

// A hidden pair of 3 and 7 in row 1 (A1, E1) and an X-wing on 5 in columns B and G.
const BoardSketch HiddenPairAndXWing = {
    // clang-format off
    {"col B, col G", "12346789"}, {"B3", "*"},        {"B8", "*"}, {"G3", "*"}, {"G8", "*"},
    {"row 1", "1245689"},         {"B1, G1", "124689"}, {"A1", "378"}, {"E1", "137"}};
// clang-format on

TEST_F(AlertDispatcherRows, HintFollowsTheLevelOrderOfTheTechniques) {
  LoadSketch(HiddenPairAndXWing);
  for (int32_t& level : LevelTechniques) level = 0;
  LevelTechniques[3] = Bit[TechHiddenPairs] | Bit[TechXWing];
  RunAlertLogic(TechModeHint);
  EXPECT_EQ(MessageText, "There's a hidden pair.");

  LevelTechniques[2] = Bit[TechXWing];
  LevelTechniques[3] = Bit[TechHiddenPairs];
  RunAlertLogic(TechModeHint);
  EXPECT_EQ(MessageText, "There's a conflict with an X-wing.");
}

TEST_F(AlertDispatcherRows, ExplanationFollowsTheLevelOrderOfTheAlertTechniques) {
  LoadSketch(HiddenPairAndXWing);
  Cell("A1") |= SelectedBit;  // a hidden pair cell
  Cell("A3") |= SelectedBit;  // an X-wing finding
  AlertTechniques = Bit[TechHiddenPairs] | Bit[TechXWing];
  RunAlertLogic(TechModeExplain);
  EXPECT_EQ(MessageTitle, "Hidden pair");

  LevelTechniques[3] &= ~Bit[TechXWing];
  LevelTechniques[2] |= Bit[TechXWing];
  MessageTitle.clear();
  ClearCellFlags(PatternBit | DomainBit);
  RunAlertLogic(TechModeExplain);
  EXPECT_EQ(MessageTitle, "Conflict with X-wing");
}

TEST_F(AlertDispatcherRows, NakedSubsetOfSizeOneRunsAfterTheUnplacedSingles) {
  // Column A: eight givens 1..8 and a ninth cell {4,9}. The last-candidate rule speaks
  // first, although the given 4 also conflicts with the 4 of A9.
  // clang-format off
  LoadSketch({{"col A", "[1]"}, {"A2", "[2]"}, {"A3", "[3]"}, {"A4", "[4]"}, {"A5", "[5]"},
              {"A6", "[6]"}, {"A7", "[7]"}, {"A8", "[8]"}, {"A9", "49"}});
  // clang-format on
  RateOnly(TechNakedSingles);
  RunAlertLogic(TechModeHint);
  EXPECT_EQ(MessageText, "There's an unplaced last candidate.");
  // The third call explains a cell the first two have nothing to say about.
  Cell("B1") |= SelectedBit;
  AlertTechniques = Bit[TechNakedSingles];
  RunAlertLogic(TechModeExplain);
  EXPECT_EQ(Visible(MessageText),
            "Cell [B1] contains a 1 which conflicts with cell [A1] in the same row.<CR>");
}

TEST_F(AlertDispatcherRows, HiddenSubsetOfSizeOneRunsAfterTheHiddenSinglesOfPlacedDigits) {
  using namespace fixture::boards;
  LoadSketch(HiddenSingleInBox);
  Set("A1", "2");  // a placed 2 gives the placed-digit rule nothing to say about the 5
  RateOnly(TechHiddenSingles);
  HintCell();
  EXPECT_EQ(Visible(MessageText),
            "Cell [E5] is the only cell in the center box containing the number 5<CR>"
            "All other numbers should be removed from this cell.<CR>");
}

}  // namespace
