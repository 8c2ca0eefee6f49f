// Singles chains: wraps and traps along conjugate links of one digit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_support.h"
#include "engine/cnst.h"
#include "fixture.h"

using namespace CNST;
using namespace fixture;

namespace {

class SinglesChainsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// Two conjugate pairs of 5: A1-A2 in column A (box 1 also holds B3) and D5-E5 in row 5 (box 5
// also holds F6). A1 and B3 also share 9 in box 1, with no other 9 to take.
void LoadConjugatePairs() {
  Place({{"A1", "59"}, {"A2", "56"}, {"B3", "59"}, {"D5", "58"}, {"E5", "57"}, {"F6", "56"}});
  Cell("J9") |= MarkBit1;  // stale marks of other techniques
  Cell("J8") |= MarkBit2;
}

struct LimitCase {
  int32_t limit;
  bool changed;
  const char *b3, *f6;
};

TEST_F(SinglesChainsTest, LinkLimitBoundsTheChains) {
  // clang-format off
  const LimitCase cases[] = {{0, false, "59", "56"},  {1, false, "59", "56"}, {2, true, "9", "6"},
                             {81, true, "9", "6"},    {-3, true, "9", "6"},   {500, true, "9", "6"}};
  // clang-format on
  for (const LimitCase& test : cases) {
    SCOPED_TRACE("MaxSinglesLinks " + std::to_string(test.limit));
    ResetEngineState();
    LoadConjugatePairs();
    MaxSinglesLinks = test.limit;
    const Board before = Snapshot();
    bool changed = false;
    FindSinglesChains(TechModeApply, changed);
    EXPECT_EQ(changed, test.changed);
    EXPECT_EQ(Candidates("B3"), test.b3);
    EXPECT_EQ(Candidates("F6"), test.f6);
    if (test.limit == 0) {
      EXPECT_EQ(Diff(before, Snapshot()), "");
    } else {
      EXPECT_EQ(CellsWith(MarkBit1), "");  // cleared after every start
      EXPECT_EQ(CellsWith(MarkBit2), "J8");
    }
  }
  ResetEngineState();
  LoadConjugatePairs();
  MaxSinglesLinks = 1;
  const Board before = Snapshot();
  bool changed = false;
  FindSinglesChains(TechModeAlert, changed);
  EXPECT_EQ(Diff(before, Snapshot()), "(9,9) J9 mark1 cleared\n");
}

TEST_F(SinglesChainsTest, TrapTextsAndHighlights) {
  LoadConjugatePairs();
  bool changed = false;
  FindSinglesChains(TechModeHint, changed);
  EXPECT_EQ(MessageText, "There's a conflict with a singles chain.");
  FindSinglesChains(TechModeHintHouse, changed);
  EXPECT_EQ(Visible(MessageText), "There's a conflict with a singles chain.<CR>It involves the number 5");
  EXPECT_EQ(MessageTitle, "");
  EXPECT_EQ(CellsWith(SelectedBit | AlertBit | PatternBit | DomainBit), "");

  MessageText.clear();
  FindSinglesChains(TechModeHintCell, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(CellsWith(SelectedBit), "B3");
  EXPECT_EQ(MessageTitle, "Conflict with singles chain");
  EXPECT_EQ(Visible(MessageText),
            "Cell [B3] contains a 5 which conflicts with the ends of the following chained cells:<CR>"
            "  [A1]  [A2]");
  // The start's colour gets PatternBit here, the other colour DomainBit.
  EXPECT_EQ(CellsWith(PatternBit), "A1");
  EXPECT_EQ(CellsWith(DomainBit), "A2");
  EXPECT_EQ(PatternText(), "2/5: A1 A2");
  EXPECT_EQ(CellsWith(MarkBit1), "A1 A2");  // the chain stands as it was reported
  EXPECT_EQ(Candidates("B3"), "59");
}

TEST_F(SinglesChainsTest, ExplainReportsOnlySelectedFindings) {
  LoadConjugatePairs();
  MessageTitle = "kept";
  bool changed = false;
  FindSinglesChains(TechModeExplain, changed);
  EXPECT_EQ(MessageText, "");
  EXPECT_EQ(MessageTitle, "kept");
  EXPECT_EQ(CellsWith(MarkBit1 | PatternBit | DomainBit), "");

  Cell("F6") |= SelectedBit;
  FindSinglesChains(TechModeExplain, changed);
  EXPECT_EQ(Visible(MessageText),
            "Cell [F6] contains a 5 which conflicts with the ends of the following chained cells:<CR>"
            "  [D5]  [E5]");
}

// Digit 7 only in A1, B1 and B3: A1-B1 (row 1) and B1-B3 (column B) make a three-cell chain
// whose ends share box 1.
void LoadThreeCellWrap() { Place({{"A1", "7"}, {"B1", "7"}, {"B3", "7"}}); }

TEST_F(SinglesChainsTest, ThreeCellWrapMarksItsFirstAndThirdCells) {
  LoadThreeCellWrap();
  bool changed = false;
  FindSinglesChains(TechModeAlert, changed);
  EXPECT_EQ(CellsWith(AlertBit), "A1 B3");

  // No trap reaches the start A1; the wrap explains it.
  ClearCellFlags(AlertBit);
  Cell("A1") |= SelectedBit;
  FindSinglesChains(TechModeExplain, changed);
  EXPECT_EQ(MessageTitle, "Conflict in singles chain");
  EXPECT_EQ(Visible(MessageText),
            "Cell [A1] is a link in the following chain of 7's which conflict with each other:<CR>"
            "  [A1]  [B1]  [B3]<CR><CR>The 7's in these links can be removed:<CR>  [A1]  [B3]");
  EXPECT_EQ(CellsWith(PatternBit), "A1 B3");
  EXPECT_EQ(CellsWith(DomainBit), "B1");
  EXPECT_EQ(PatternText(), "3/7: A1 B1 B3");
}

TEST_F(SinglesChainsTest, TheTrapBeforeAWrapAlreadyTakesTheDigitFromItsEnd) {
  // The wrap's end sees the start and the cell before it, so the shorter chain's trap comes
  // first: the first hint is a trap, and mode 0 takes 7 from B3 before the wrap can form.
  LoadThreeCellWrap();
  bool changed = false;
  FindSinglesChains(TechModeHint, changed);
  EXPECT_EQ(MessageText, "There's a conflict with a singles chain.");
  FindSinglesChains(TechModeApply, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("A1"), "7");
  EXPECT_EQ(Candidates("B1"), "7");
  EXPECT_EQ(Candidates("B3"), "");
}

TEST_F(SinglesChainsTest, AGivenOfTheDigitBlocksTheLink) {
  // Row 1 holds 5 in A1 and in the given J1; with a link there the chain A1-J1-J5-A5 would
  // take 5 from A7. Column J holds the given too.
  Place({{"A1", "58"}, {"J1", "[5]"}, {"J5", "58"}, {"A5", "58"}, {"A7", "57"}});
  bool changed = false;
  FindSinglesChains(TechModeAlert, changed);
  EXPECT_EQ(CellsWith(AlertBit), "");
  FindSinglesChains(TechModeApply, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(Candidates("A7"), "57");
}

TEST_F(SinglesChainsTest, AGivenIsNeverATarget) {
  // A1 -row 1- D1 -box 2- E2 -column E- E5: the cross cells are A5, a given 5, and E1.
  Place({{"A1", "56"}, {"D1", "56"}, {"E2", "56"}, {"E5", "56"}, {"A5", "[5]"}});
  bool changed = false;
  FindSinglesChains(TechModeAlert, changed);
  EXPECT_EQ(CellsWith(AlertBit), "");
  EXPECT_EQ(Cell("A5"), GivenBit | Bit[5]);
}

TEST_F(SinglesChainsTest, EndsInOneRowBandVisitTheStartsRowInsideTheEndsBox) {
  // A1 -column A- A8 -box 7- B9 -row 9- H9 -column H- H2 -row 2- E2: the ends share the row
  // band only; D1, E1 and F1 are the start's row inside the end's box, E1 in the end's column.
  // clang-format off
  Place({{"A1", "3"}, {"A8", "3"}, {"B9", "3"}, {"H9", "3"}, {"H2", "3"}, {"E2", "3"},
         {"F1", "37"}, {"E1", "37"}, {"D1", "37"}});
  // clang-format on
  EXPECT_EQ(ExplainedOrder({"F1", "E1", "D1"}, [] {
              bool c = false;
              FindSinglesChains(TechModeExplain, c);
            }),
            (std::vector<std::string>{"D1", "E1", "F1"}));
  bool changed = false;
  FindSinglesChains(TechModeApply, changed);
  EXPECT_EQ(Candidates("D1"), "7");
  EXPECT_EQ(Candidates("E1"), "7");
  EXPECT_EQ(Candidates("F1"), "7");
}

TEST_F(SinglesChainsTest, ApplyRemovesAtOnceSoLaterLinksSeeTheReducedCandidates) {
  // Column A holds 4 in A1 and A2, box 1 also in C3; the trap A1-A2 takes 4 from C3 at once,
  // so the chain C3-C8-J8-J3, which would take 4 from E3 in row 3, never forms.
  Place({{"A1", "46"}, {"A2", "46"}, {"C3", "49"}, {"C8", "49"}, {"J8", "49"}, {"J3", "49"}, {"E3", "45"}});
  bool changed = false;
  FindSinglesChains(TechModeAlert, changed);
  EXPECT_EQ(CellsWith(AlertBit), "C3 E3");
  ClearCellFlags(AlertBit);
  FindSinglesChains(TechModeApply, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("C3"), "9");
  EXPECT_EQ(Candidates("E3"), "45");
  EXPECT_EQ(Candidates("C8"), "49");
  EXPECT_EQ(Candidates("J8"), "49");
  EXPECT_EQ(Candidates("J3"), "49");
}

}  // namespace
