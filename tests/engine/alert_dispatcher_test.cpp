// Cell names and the alert dispatcher.
#include <gtest/gtest.h>

#include "engine/cnst.h"
#include "fixture.h"
#include "recording_host.h"

using namespace CNST;
using namespace fixture;

namespace {

class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
  RecordingHost host;
};

TEST_F(DispatcherTest, CellNamesFollowTheNotationSettings) {
  struct Case {
    int32_t columns, rows, separator, brackets;
    bool rowFirst;
    int col, row;
    const char* name;
  };
  const Case cases[] = {
      {1, 0, 0, 3, false, 1, 1, "[A1]"},
      {1, 0, 0, 3, false, 9, 9, "[J9]"},
      {3, 4, 1, 1, true, 1, 1, "(r1,C1)"},
      {0, 0, 2, 2, false, 3, 7, "{3-7}"},
      {2, 1, 3, 4, false, 8, 9, "<h/J>"},
      {2, 2, 0, 0, true, 9, 8, "hj"},
      {4, 3, 0, 0, false, 5, 6, "c5R6"},
      {0, 0, 9, 9, false, 2, 3, "23"},
      {0, 0, -1, -1, false, 2, 3, "23"},
      {7, 0, 0, 0, false, 2, 3, "3"},
      {0, -1, 1, 0, true, 2, 3, ",2"},
  };
  for (const Case& k : cases) {
    ColumnNotation = k.columns;
    RowNotation = k.rows;
    CoordSeparator = k.separator;
    CoordBrackets = k.brackets;
    RowFirst = k.rowFirst;
    EXPECT_EQ(CellName(k.col, k.row), k.name)
        << k.columns << " " << k.rows << " " << k.separator << " " << k.brackets;
  }
}

TEST_F(DispatcherTest, LabelsSkipTheLetterI) {
  ColumnNotation = 1;
  EXPECT_EQ(ColumnLabel(8), "H");
  EXPECT_EQ(ColumnLabel(9), "J");
  RowNotation = 2;
  EXPECT_EQ(RowLabel(9), "j");
  RowNotation = 5;
  EXPECT_EQ(RowLabel(1), "");
}

TEST_F(DispatcherTest, BoxNamesByPosition) {
  const char* expected[9][9];
  const char* names[3][3] = {{"upper-left", "upper-center", "upper-right"},
                             {"center-left", "center", "center-right"},
                             {"lower-left", "lower-center", "lower-right"}};
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      expected[c - 1][r - 1] = names[(r - 1) / 3][(c - 1) / 3];
      EXPECT_EQ(BoxName(c, r), expected[c - 1][r - 1]) << c << "," << r;
    }
}

// Column A holds the givens 1..8 in rows 1..8; A9 is open.
const std::string kColumnOfEight =
    "1........2........3........4........5........6........7........8.................";

TEST_F(DispatcherTest, NoAlertTechniqueStillClearsAlertsAndMarks) {
  // Empty unknown cells: only the two givens conflict.
  LoadBoardNoCandidates(std::string("5...5....") + std::string(72, '.'));
  Cell("B2") |= AlertBit | MarkBit2 | Mask32(0x80000000u) | PatternBit;
  MessageText = "kept";
  RunAlertLogic(TechModeAlert);
  EXPECT_EQ(CellsWith(AlertBit | MarkBits), "");
  EXPECT_EQ(CellsWith(PatternBit), "B2");
  EXPECT_EQ(MessageText, "kept");  // given conflicts are not marked either
  EXPECT_EQ(host.calls.size(), 0u);

  Cell("E1") |= SelectedBit;
  const Board before = Snapshot();
  RunAlertLogic(TechModeExplain);
  EXPECT_EQ(Diff(before, Snapshot()), "");
  EXPECT_EQ(MessageText, "kept");
  EXPECT_EQ(host.calls.size(), 0u);
}

TEST_F(DispatcherTest, GivenConflictsComeBeforeEveryTechnique) {
  LoadBoardAllCandidates(std::string("5...5....") + "12345678." + std::string(63, '.'));
  RunAlertLogic(TechModeHint);
  EXPECT_EQ(MessageText, "There's a conflict with given cells.");
  RunAlertLogic(TechModeHintHouse);
  EXPECT_EQ(Visible(MessageText), "There's a conflict with given cells.<CR>It's in a row.");
}

TEST_F(DispatcherTest, AlertScanMarksConflictingGivensAndSingles) {
  AlertTechniques = Bit[TechNakedSingles];
  // Column 1 holds 1..8 as givens: its last cell is an unplaced last candidate. The other
  // cells hold no candidates, so no cell shares a digit with a given's naked single.
  LoadBoardNoCandidates(kColumnOfEight);
  RunAlertLogic(TechModeAlert);
  EXPECT_EQ(CellsWith(AlertBit), "A9");
  EXPECT_EQ(host.Names(), "SetBusyPointer SetBusyPointer PlayAlertSound");
  EXPECT_EQ(host.calls[0].argument, "true");
  EXPECT_EQ(host.calls[1].argument, "false");
}

TEST_F(DispatcherTest, AlertSoundPlaysOnceForNewAlertsOnly) {
  AlertTechniques = Bit[TechNakedSingles] | Bit[TechHiddenSingles];
  // Empty unknown cells: only the two givens conflict.
  LoadBoardNoCandidates(std::string("5...5....") + std::string(72, '.'));
  RunAlertLogic(TechModeAlert);  // two new alerts: one sound
  EXPECT_EQ(CellsWith(AlertBit), "A1 E1");
  EXPECT_EQ(host.Count("PlayAlertSound"), 1);
  RunAlertLogic(TechModeAlert);  // the same alerts: no sound
  EXPECT_EQ(host.Count("PlayAlertSound"), 1);
  Cell("E1") = 0;  // one alert gone, none new
  RunAlertLogic(TechModeAlert);
  EXPECT_EQ(host.Count("PlayAlertSound"), 1);
}

TEST_F(DispatcherTest, HintsUseEveryTechniqueWhateverTheAlertColumnSays) {
  AlertTechniques = Bit[TechHiddenSingles];
  LoadBoardAllCandidates(kColumnOfEight);
  RunAlertLogic(TechModeHint);
  EXPECT_EQ(MessageText, "There's an unplaced last candidate.");
  EXPECT_EQ(AlertTechniques, Bit[TechHiddenSingles]);
}

TEST_F(DispatcherTest, LevelOrderDecidesWhichTechniqueHints) {
  // A1..H1 hold 1..8: J1 is both the row's last candidate (technique 1) and the only cell of
  // row 1 that can hold 9 (technique 2).
  LoadBoardAllCandidates(
      "12345678."
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      ".........");
  RunAlertLogic(TechModeHint);
  EXPECT_EQ(MessageText, "There's an unplaced last candidate.");
  LevelTechniques[1] = Bit[TechHiddenSingles];
  LevelTechniques[2] |= Bit[TechNakedSingles];
  RunAlertLogic(TechModeHint);
  EXPECT_EQ(MessageText, "There's a hidden single.");
}

TEST_F(DispatcherTest, ScanStopsAtTheFirstText) {
  LoadBoardAllCandidates(
      "12345678."
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      ".........");
  RunAlertLogic(TechModeHintCell);
  EXPECT_EQ(MessageTitle, "Unplaced last candidate");
  EXPECT_EQ(CellsWith(SelectedBit), "J1");  // only the first finding is selected
  EXPECT_EQ(Visible(MessageText),
            "Cell [J1] is the last incomplete cell in row 1<CR>and must contain the last "
            "candidate which is a 9.");
}

TEST_F(DispatcherTest, PatternCountIsClearedBeforeEveryRun) {
  PatternX[0] = 5;
  RunAlertLogic(TechModeAlert);  // even the early return clears it
  EXPECT_EQ(PatternX[0], 0);
}

}  // namespace
