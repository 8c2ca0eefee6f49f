// XYZ-, WXYZ- and hinge wings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_support.h"
#include "engine/cnst.h"
#include "fixture.h"

using namespace CNST;
using namespace fixture;

namespace {

class WingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

struct RegionCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> cells;
  const char* alerts;
};

TEST_F(WingsTest, TargetRegionFollowsWhereTheWingsLie) {
  // Hinge E5{123}, Z = 1; every other cell listed holds 1 and could be a target.
  const RegionCase cases[] = {
      {"both wings on the column inside the box: rest of the column and of the box",
       {{"E4", "12"}, {"E6", "13"}, {"E1", "14"}, {"E9", "17"}, {"D4", "15"}, {"D5", "19"}, {"F6", "18"}, {"A5", "16"}},
       "D4 D5 E1 E9 F6"},
      {"column wings, one outside the box: the column only",
       {{"E4", "12"}, {"E8", "13"}, {"E1", "14"}, {"E9", "17"}, {"D4", "15"}, {"F6", "18"}},
       "E1 E9"},
      {"a column wing outside the box and a box wing: the column inside the box",
       {{"E8", "12"}, {"D4", "13"}, {"E4", "14"}, {"E6", "15"}, {"E1", "16"}, {"D6", "17"}},
       "E4 E6"},
      {"box wings only: the box",
       {{"D4", "12"}, {"F6", "13"}, {"D6", "14"}, {"F4", "15"}, {"E1", "16"}, {"A5", "17"}},
       "D6 F4"},
      {"a digit without a wing gives nothing",
       {{"E4", "12"}, {"E1", "14"}, {"D4", "15"}},
       ""},
      {"a cell with a third digit is no wing",
       {{"E4", "12"}, {"E6", "134"}, {"E1", "14"}, {"D4", "15"}},
       ""},
      {"givens are no targets",
       {{"E4", "12"}, {"E6", "13"}, {"E1", "[1]"}, {"D4", "15"}},
       "D4"},
  };
  for (const RegionCase& test : cases) {
    SCOPED_TRACE(test.name);
    ResetEngineState();
    Set("E5", "123");
    for (const auto& [name, token] : test.cells) Set(name, token);
    bool changed = false;
    FindWings(TechModeAlert, changed, 3);
    EXPECT_EQ(CellsWith(AlertBit), test.alerts);
    EXPECT_EQ(CellsWith(MarkBit3), "");

    // Mode 0 takes 1 from exactly the alerted cells.
    const Board before = Snapshot();
    FindWings(TechModeApply, changed, 3);
    EXPECT_EQ(changed, std::string(test.alerts) != "");
    std::string lost;
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r)
        if ((before[c][r] ^ Cells[c][r]) & CandidateMask) {
          EXPECT_EQ(before[c][r] ^ Cells[c][r], Bit[1]);
          lost += (lost.empty() ? "" : " ") + std::string(1, c == 9 ? 'J' : static_cast<char>('A' + c - 1)) +
                  static_cast<char>('0' + r);
        }
    EXPECT_EQ(lost, test.alerts);
  }
}

TEST_F(WingsTest, AGivenIsNeverAHinge) {
  // A corrupt given that holds three candidates, with the wings of a hinge.
  Set("E5", "[1]");
  Cell("E5") |= Bit[2] | Bit[3];
  Place({{"E4", "12"}, {"E6", "13"}, {"E1", "14"}});
  bool changed = false;
  FindWings(TechModeAlert, changed, 3);
  EXPECT_EQ(CellsWith(AlertBit), "");
}

TEST_F(WingsTest, RowPassWithAWingOutsideTheBoxHasItsOwnSentence) {
  // Row 5: wings D5{12} (inside the box) and H5{13} (outside); B5 loses 1.
  Place({{"E5", "123"}, {"D5", "12"}, {"H5", "13"}, {"B5", "14"}});
  bool changed = false;
  FindWings(TechModeHint, changed, 3);
  EXPECT_EQ(MessageText, "There's an XYZ-Wing.");
  FindWings(TechModeHintHouse, changed, 3);
  EXPECT_EQ(Visible(MessageText), "There's an XYZ-Wing.<CR><CR>The hinge cell is [E5]");
  EXPECT_EQ(CellsWith(MarkBit3), "D5 E5 H5");  // the report leaves the pass's marks

  // The same wings on the column read as a conflict.
  ResetEngineState();
  Place({{"E5", "123"}, {"E4", "12"}, {"E8", "13"}, {"E2", "14"}});
  FindWings(TechModeHint, changed, 3);
  EXPECT_EQ(MessageText, "There's a conflict with an XYZ-Wing.");
  FindWings(TechModeHintHouse, changed, 3);
  EXPECT_EQ(Visible(MessageText), "There's a conflict with an XYZ-Wing.<CR><CR>The hinge cell is [E5]");
  EXPECT_EQ(MessageTitle, "");
  EXPECT_EQ(CellsWith(SelectedBit | AlertBit | PatternBit | DomainBit), "");
}

struct SizeCase {
  int32_t size;
  std::vector<std::pair<const char*, const char*>> cells;
  const char* title;
  const char* hint;
  const char* text;
  const char* wings;
};

TEST_F(WingsTest, TitlesTextsAndHighlightsBySize) {
  const SizeCase cases[] = {
      {3,
       {{"E5", "123"}, {"E4", "12"}, {"E8", "13"}, {"E2", "14"}},
       "XYZ-Wing",
       "There's a conflict with an XYZ-Wing.",
       "Cell [E2] contains a 1 which conflicts with:<CR>     hinge cell [E5] and <CR>     wing cells [E4] [E8] ",
       "E4 E8"},
      {4,
       {{"E5", "1234"}, {"E4", "12"}, {"E8", "13"}, {"E9", "14"}, {"E2", "15"}},
       "WXYZ-Wing",
       "There's a conflict with a WXYZ-Wing.",
       "Cell [E2] contains a 1 which conflicts with:<CR>     hinge cell [E5] and <CR>     wing cells [E4] [E8] [E9] ",
       "E4 E8 E9"},
      {5,
       {{"B5", "12345"}, {"D5", "12"}, {"F5", "13"}, {"J5", "14"}, {"A5", "15"}, {"H5", "16"}},
       "Hinge-Wing",
       "There's a Hinge-Wing.",
       "Cell [H5] contains a 1 which conflicts with:<CR>     hinge cell [B5] and <CR>     wing cells [D5] [F5] [J5] [A5] ",
       "A5 D5 F5 J5"},
  };
  for (const SizeCase& test : cases) {
    SCOPED_TRACE("Size " + std::to_string(test.size));
    ResetEngineState();
    for (const auto& [name, token] : test.cells) Set(name, token);
    bool changed = false;
    FindWings(TechModeHint, changed, test.size);
    EXPECT_EQ(MessageText, test.hint);
    ClearCellFlags(MarkBits);
    PatternX[0] = 42;
    PatternY[0] = 43;
    MessageText = "stale";
    FindWings(TechModeHintCell, changed, test.size);
    EXPECT_FALSE(changed);
    EXPECT_EQ(MessageTitle, test.title);
    EXPECT_EQ(Visible(MessageText), test.text);
    EXPECT_EQ(CellsWith(DomainBit), test.wings);
    EXPECT_EQ(CellsWith(PatternBit), test.size == 5 ? "B5" : "E5");
    EXPECT_EQ(PatternX[0], 42);  // no chain to draw
    EXPECT_EQ(PatternY[0], 43);
    // A smaller or larger Size finds no hinge on this board.
    ResetEngineState();
    for (const auto& [name, token] : test.cells) Set(name, token);
    FindWings(TechModeAlert, changed, test.size + 1);
    FindWings(TechModeAlert, changed, test.size == 3 ? 9 : test.size - 1);
    EXPECT_EQ(CellsWith(AlertBit), "");
  }
}

TEST_F(WingsTest, ExplainsTheFirstSelectedTargetInHingeAndRegionOrder) {
  // Hinge E5, wings E4 and E6 on the column inside the box: the column, then the box (whose
  // column cells come again).
  Place({{"E5", "123"}, {"E4", "12"}, {"E6", "13"}, {"E1", "14"}, {"E9", "17"}, {"D4", "15"}, {"F6", "18"}});
  EXPECT_EQ(ExplainedOrder({"F6", "E9", "D4", "E1"}, [] {
              bool c = false;
              FindWings(TechModeExplain, c, 3);
            }),
            (std::vector<std::string>{"E1", "E9", "D4", "F6"}));
  // Nothing selected: nothing written and no marks left.
  MessageTitle = "kept";
  bool changed = false;
  FindWings(TechModeExplain, changed, 3);
  EXPECT_EQ(MessageText, "");
  EXPECT_EQ(MessageTitle, "kept");
  EXPECT_EQ(CellsWith(MarkBit3), "");
}

TEST_F(WingsTest, ApplyLetsLaterHingesSeeTheReducedCandidates) {
  // The first hinge E5's wings take 1 from E1{1234}; E1, which had four candidates, then is
  // a Size-3 hinge of its own only in a later call.
  Place({{"E5", "123"}, {"E4", "12"}, {"E6", "13"}, {"E1", "1234"}, {"E2", "24"}, {"E3", "34"}, {"E9", "49"}});
  bool changed = false;
  FindWings(TechModeApply, changed, 3);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("E1"), "234");
  EXPECT_EQ(Candidates("E9"), "49");
  changed = false;
  FindWings(TechModeApply, changed, 3);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("E9"), "9");
}

}  // namespace
