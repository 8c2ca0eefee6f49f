// XY-chains and the XY-wing: chains of bivalue cells whose ends both keep one digit free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_support.h"
#include "engine/cnst.h"
#include "fixture.h"

using namespace CNST;
using namespace fixture;

namespace {

class XYChainsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// An XY-wing A1{12} - E1{23} - E5{31}, whose cross cell A5 loses 1 (E1, the other cross cell,
// is the wing's middle), and a two-cell chain G7{45} - G9{45}, which takes 4 and 5 from the
// rest of column G and of box 9 (G8 is in both).
void LoadWingAndPair() {
  // clang-format off
  Place({{"A1", "12"}, {"E1", "23"}, {"E5", "13"}, {"A5", "146"},
         {"G7", "45"}, {"G9", "45"}, {"G1", "467"}, {"G8", "478"}, {"H8", "567"}});
  // clang-format on
  Cell("J9") |= MarkBit1;  // a stale mark of another technique
}

struct LimitCase {
  int32_t minLength, maxLength;
  bool changed;
  const char *a5, *g1, *g8, *h8;
};

TEST_F(XYChainsTest, LengthLimitsBoundTheChains) {
  const LimitCase cases[] = {
      {0, 0, false, "146", "467", "478", "567"},
      {0, 1, false, "146", "467", "478", "567"},
      {0, 2, true, "146", "67", "78", "67"},
      {2, 2, true, "146", "67", "78", "67"},
      {0, 3, true, "46", "67", "78", "67"},
      {3, 3, true, "46", "467", "478", "567"},
      {4, 81, false, "146", "467", "478", "567"},
      {0, 81, true, "46", "67", "78", "67"},
  };
  for (const LimitCase& test : cases) {
    SCOPED_TRACE("lengths " + std::to_string(test.minLength) + ".." + std::to_string(test.maxLength));
    ResetEngineState();
    LoadWingAndPair();
    const Board before = Snapshot();
    bool changed = false;
    FindXYChains(TechModeApply, test.minLength, test.maxLength, changed);
    EXPECT_EQ(changed, test.changed);
    EXPECT_EQ(Candidates("A5"), test.a5);
    EXPECT_EQ(Candidates("G1"), test.g1);
    EXPECT_EQ(Candidates("G8"), test.g8);
    EXPECT_EQ(Candidates("H8"), test.h8);
    if (test.maxLength < 2) {
      EXPECT_EQ(Diff(before, Snapshot()), "");  // not even the marks
    } else {
      EXPECT_EQ(CellsWith(MarkBit2), "A1 E1 E5 G7 G9");
      EXPECT_EQ(CellsWith(MarkBit1 | MarkBit3), "");
    }
  }
}

TEST_F(XYChainsTest, ExplainsTheFirstChainOfTheSearchWithTheWingTitle) {
  LoadWingAndPair();
  Cell("A5") |= SelectedBit;
  bool changed = false;
  FindXYChains(TechModeExplain, 0, 81, changed);
  EXPECT_FALSE(changed);
  // Found from A1 before it is found from E5; three cells give the XY-wing title.
  EXPECT_EQ(MessageTitle, "Conflict with XY-wing (XY-chain)");
  EXPECT_EQ(Visible(MessageText),
            "Cell [A5] contains a 1 which conflicts with the ends of the following chained cells:<CR>"
            "  [A1]  [E1]  [E5]");
  EXPECT_EQ(CellsWith(DomainBit), "A1 E5");
  EXPECT_EQ(CellsWith(PatternBit), "E1");
  EXPECT_EQ(PatternText(), "3/-1: A1 E1 E5");
  EXPECT_EQ(CellsWith(MarkBit3), "A1 E1 E5");
}

// A1{12} - B2{23} - B6{34} - E6{41}: the ends differ in both bands, and both cross cells, A6
// and E1, are off the chain.
void LoadFourCellChain() {
  Place({{"A1", "12"}, {"B2", "23"}, {"B6", "34"}, {"E6", "14"}, {"A6", "157"}, {"E1", "178"}});
}

TEST_F(XYChainsTest, HintCellSelectsTheCrossCellInTheStartsColumnFirst) {
  LoadFourCellChain();
  bool changed = false;
  FindXYChains(TechModeHintCell, 0, 81, changed);
  EXPECT_EQ(CellsWith(SelectedBit), "A6");
  EXPECT_EQ(MessageTitle, "Conflict with XY-chain");
  EXPECT_EQ(Visible(MessageText),
            "Cell [A6] contains a 1 which conflicts with the ends of the following chained cells:<CR>"
            "  [A1]  [B2]  [B6]  [E6]");
  EXPECT_EQ(CellsWith(DomainBit), "A1 B6");
  EXPECT_EQ(CellsWith(PatternBit), "B2 E6");
  EXPECT_EQ(PatternText(), "4/-1: A1 B2 B6 E6");

  ResetEngineState();
  LoadFourCellChain();
  EXPECT_EQ(ExplainedOrder({"E1", "A6"}, [] {
              bool c = false;
              FindXYChains(TechModeExplain, 0, 81, c);
            }),
            (std::vector<std::string>{"A6", "E1"}));
}

TEST_F(XYChainsTest, HintTexts) {
  for (int32_t mode : {TechModeHint, TechModeHintHouse}) {
    ResetEngineState();
    LoadFourCellChain();
    const Board before = Snapshot();
    bool changed = false;
    FindXYChains(mode, 0, 81, changed);
    EXPECT_EQ(Visible(MessageText), mode == TechModeHint ? "There's a conflict with an XY-chain."
                                                         : "There's a conflict with an XY-chain.<CR>"
                                                           "It involves the number 1");
    EXPECT_EQ(MessageTitle, "");
    EXPECT_EQ(CellsWith(SelectedBit | AlertBit | DomainBit | PatternBit), "");
    EXPECT_EQ(Cell("A6") & CandidateMask, before[1][6] & CandidateMask);
  }
  // The XY-wing call uses the same sentence.
  ResetEngineState();
  LoadWingAndPair();
  bool changed = false;
  FindXYChains(TechModeHint, 3, 3, changed);
  EXPECT_EQ(MessageText, "There's a conflict with an XY-chain.");
}

TEST_F(XYChainsTest, AChainIsExtendedAfterItsEndsEliminate) {
  // A1{12} - A5{21} already has 1 free at both ends (A4 loses 1); extended by E5{13} - F4{31}
  // it reaches F1, which sees A1 and F4.
  Place({{"A1", "12"}, {"A5", "12"}, {"E5", "13"}, {"F4", "13"}, {"F1", "145"}, {"A4", "147"}});
  bool changed = false;
  FindXYChains(TechModeAlert, 0, 3, changed);
  EXPECT_EQ(CellsWith(AlertBit), "A4");
  ClearCellFlags(AlertBit);
  FindXYChains(TechModeAlert, 0, 81, changed);
  EXPECT_EQ(CellsWith(AlertBit), "A4 F1");
}

TEST_F(XYChainsTest, ChainCellsAreNeverTargets) {
  // A1{12} - C1{21} - C2{13} - G2{31}: every four-cell chain holds C2, which holds 1 and sees
  // both ends; B2 sees both ends of A1...G2 and loses 1.
  Place({{"A1", "12"}, {"C1", "12"}, {"C2", "13"}, {"G2", "13"}, {"B2", "145"}});
  bool changed = false;
  FindXYChains(TechModeApply, 4, 4, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("C2"), "13");
  EXPECT_EQ(Candidates("B2"), "45");
}

TEST_F(XYChainsTest, EndsInOneColumnAndBoxVisitTheColumnThenTheBox) {
  // G7-G9: G1 (column), G8 (column and box), H8 (box).
  LoadWingAndPair();
  EXPECT_EQ(ExplainedOrder({"H8", "G8", "G1"}, [] {
              bool c = false;
              FindXYChains(TechModeExplain, 2, 2, c);
            }),
            (std::vector<std::string>{"G1", "G8", "H8"}));
  ClearCellFlags(SelectedBit);
  bool changed = false;
  FindXYChains(TechModeAlert, 2, 2, changed);
  EXPECT_EQ(CellsWith(AlertBit), "G1 G8 H8");
}

TEST_F(XYChainsTest, BivalueMarksAreTakenOncePerCall) {
  // The wing takes 1 from A5{124}; A5{24} then links A1 to C6{14}, whose chain reaches C2, but
  // only in the next call.
  Place({{"A1", "12"}, {"E1", "23"}, {"E5", "13"}, {"A5", "124"}, {"C6", "14"}, {"C2", "159"}});
  bool changed = false;
  FindXYChains(TechModeApply, 0, 81, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("A5"), "24");
  EXPECT_EQ(Candidates("C2"), "159");
  EXPECT_EQ(CellsWith(MarkBit2), "A1 C6 E1 E5");
  changed = false;
  FindXYChains(TechModeApply, 0, 81, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("C2"), "59");
}

TEST_F(XYChainsTest, ABivalueTargetStopsBeingALink) {
  Place({{"A1", "12"}, {"E1", "23"}, {"E5", "13"}, {"A5", "15"}});
  bool changed = false;
  FindXYChains(TechModeApply, 0, 81, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("A5"), "5");
  EXPECT_EQ(CellsWith(MarkBit2), "A1 E1 E5");
  EXPECT_EQ(CellsWith(MarkBit3), "");
}

TEST_F(XYChainsTest, GivensAreNeitherLinksNorTargets) {
  // The wing's cross cell is a given 1; the given 3 in row 5 is no link.
  Place({{"A1", "12"}, {"E1", "23"}, {"E5", "13"}, {"A5", "[1]"}, {"C5", "[3]"}});
  const Board before = Snapshot();
  bool changed = false;
  FindXYChains(TechModeApply, 0, 81, changed);
  EXPECT_FALSE(changed);
  FindXYChains(TechModeAlert, 0, 81, changed);
  EXPECT_EQ(CellsWith(AlertBit), "");
  EXPECT_EQ(Cell("A5"), before[1][5]);
  EXPECT_EQ(CellsWith(MarkBit2), "A1 E1 E5");
}

TEST_F(XYChainsTest, ExplainWithoutSelectedTargetWritesNothing) {
  LoadFourCellChain();
  MessageTitle = "kept";
  PatternX[0] = 5;
  bool changed = false;
  FindXYChains(TechModeExplain, 0, 81, changed);
  EXPECT_EQ(MessageText, "");
  EXPECT_EQ(MessageTitle, "kept");
  EXPECT_EQ(PatternX[0], 5);
  EXPECT_EQ(CellsWith(MarkBit3 | DomainBit | PatternBit), "");
}

}  // namespace
