// Remote pairs: chains of cells holding the same two candidates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_support.h"
#include "engine/cnst.h"
#include "fixture.h"

using namespace CNST;
using namespace fixture;

namespace {

class RemotePairsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// A chain A1-B2-B7-H7 of {1,2}: the pair A1-B2 takes 1 and 2 from C3 in their box; only the
// four-cell chain reaches H1, which sees A1 by its row and H7 by its column.
void LoadFourCellChain() {
  Place({{"A1", "12"}, {"B2", "12"}, {"B7", "12"}, {"H7", "12"}, {"C3", "125"}, {"H1", "13"}});
  Cell("J9") |= MarkBit3;  // a stale mark of another technique
}

struct LimitCase {
  int32_t limit;
  bool changed;
  const char* c3;
  const char* h1;
};

TEST_F(RemotePairsTest, LinkLimitBoundsTheChainsThatAreEvaluated) {
  const LimitCase cases[] = {
      {0, false, "125", "13"},
      {1, false, "125", "13"},
      {2, true, "5", "13"},
      {3, true, "5", "13"},
      {4, true, "5", "3"},
      {81, true, "5", "3"},
      {-1, true, "5", "3"},
      {200, true, "5", "3"},
  };
  for (const LimitCase& test : cases) {
    SCOPED_TRACE("MaxRPLinks " + std::to_string(test.limit));
    ResetEngineState();
    LoadFourCellChain();
    MaxRPLinks = test.limit;
    const Board before = Snapshot();
    bool changed = false;
    FindRemotePairs(TechModeApply, changed);
    EXPECT_EQ(changed, test.changed);
    EXPECT_EQ(Candidates("C3"), test.c3);
    EXPECT_EQ(Candidates("H1"), test.h1);
    if (test.limit == 0) {
      EXPECT_EQ(Diff(before, Snapshot()), "");  // not even the marks
    } else {
      EXPECT_EQ(CellsWith(MarkBit1), "A1 B2 B7 H1 H7");
      EXPECT_EQ(CellsWith(MarkBit2 | MarkBit3), "");
    }
  }
}

TEST_F(RemotePairsTest, LimitOneChangesOnlyTheMarks) {
  LoadFourCellChain();
  MaxRPLinks = 1;
  const Board before = Snapshot();
  for (int32_t mode : {TechModeApply, TechModeAlert}) {
    bool changed = false;
    FindRemotePairs(mode, changed);
    EXPECT_FALSE(changed);
  }
  EXPECT_EQ(Diff(before, Snapshot()),
            "(1,1) A1 mark1 set\n(2,2) B2 mark1 set\n(2,7) B7 mark1 set\n(8,1) H1 mark1 set\n"
            "(8,7) H7 mark1 set\n(9,9) J9 mark3 cleared\n");
}

TEST_F(RemotePairsTest, ChainsOfOddLengthAreNeverEvaluated) {
  // A1-A5-E5: the ends hold the same digit, so E1, which sees both, keeps its 1.
  Place({{"A1", "12"}, {"A5", "12"}, {"E5", "12"}, {"E1", "135"}});
  bool changed = false;
  FindRemotePairs(TechModeApply, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(Candidates("E1"), "135");
}

TEST_F(RemotePairsTest, ClosedFourCellChainEliminatesAndIsExplained) {
  // A1-D1-D2-C2 closes in box 1; it is the first chain of the search that reaches B3.
  Place({{"A1", "12"}, {"D1", "12"}, {"D2", "12"}, {"C2", "12"}, {"B3", "134"}});
  Cell("B3") |= SelectedBit;
  PatternX[0] = 99;
  MessageTitle = "old";
  bool changed = false;
  FindRemotePairs(TechModeExplain, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(MessageTitle, "Conflict with remote pair");
  EXPECT_EQ(Visible(MessageText),
            "Cell [B3] contains a 1 which conflicts with the following chain of remote pairs:<CR>"
            "  [A1]  [D1]  [D2]  [C2]");
  EXPECT_EQ(CellsWith(DomainBit), "A1 D2");
  EXPECT_EQ(CellsWith(PatternBit), "C2 D1");
  EXPECT_EQ(PatternText(), "4/0: A1 D1 D2 C2");
  // The report leaves the chain marked and the cells that see the start marked.
  EXPECT_EQ(CellsWith(MarkBit2), "A1 C2 D1 D2");
  EXPECT_EQ(CellsWith(MarkBit3),
            "A2 A3 A4 A5 A6 A7 A8 A9 B1 B2 B3 C1 C2 C3 D1 E1 F1 G1 H1 J1");

  ResetEngineState();
  Place({{"A1", "12"}, {"D1", "12"}, {"D2", "12"}, {"C2", "12"}, {"B3", "134"}});
  FindRemotePairs(TechModeApply, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("B3"), "34");
}

struct TextCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> cells;
  int32_t mode;
  const char* text;
};

TEST_F(RemotePairsTest, HintAndExplanationTexts) {
  // clang-format off
  const TextCase cases[] = {
      {"target in the end's column", {{"A1", "12"}, {"A5", "12"}, {"A9", "145"}}, TechModeHint,
       "There's a conflict with a Remote Pair."},
      {"target in the end's column", {{"A1", "12"}, {"A5", "12"}, {"A9", "145"}}, TechModeHintHouse,
       "There's a conflict with a Remote Pair.<CR>It involves the number 1"},
      {"target in the end's row", {{"A1", "12"}, {"E1", "12"}, {"J1", "234"}}, TechModeHintHouse,
       "There's a conflict with a Remote Pair.<CR>It involves the numbers 2"},
      {"target in the end's box", {{"A1", "12"}, {"B2", "12"}, {"C3", "134"}}, TechModeHintHouse,
       "There's a conflict with a Remote Pair.<CR>It involves the numbers 1"},
      {"target holding one pair digit", {{"A1", "12"}, {"E1", "12"}, {"J1", "234"}}, TechModeHintCell,
       "Cell [J1] contains a 2 which conflicts with the following chain of remote pairs:<CR>  [A1]  [E1]"},
      {"target holding both pair digits", {{"A1", "12"}, {"E1", "12"}, {"J1", "123"}}, TechModeHintCell,
       "Cell [J1] contains a 1 and a 2 which conflicts with the following chain of remote pairs:<CR>"
       "  [A1]  [E1]"},
  };
  // clang-format on
  for (const TextCase& test : cases) {
    SCOPED_TRACE(std::string(test.name) + ", mode " + std::to_string(test.mode));
    ResetEngineState();
    for (const auto& [name, token] : test.cells) Set(name, token);
    const Board before = Snapshot();
    bool changed = false;
    FindRemotePairs(test.mode, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Visible(MessageText), test.text);
    if (test.mode == TechModeHintCell) {
      EXPECT_EQ(CellsWith(SelectedBit), "J1");
      EXPECT_EQ(MessageTitle, "Conflict with remote pair");
      EXPECT_EQ(CellsWith(DomainBit), "A1");
      EXPECT_EQ(CellsWith(PatternBit), "E1");
      EXPECT_EQ(PatternText(), "2/0: A1 E1");
    } else {
      EXPECT_EQ(CellsWith(SelectedBit | DomainBit | PatternBit | AlertBit), "");
      EXPECT_EQ(MessageTitle, "");
    }
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) EXPECT_EQ(Cells[c][r] & CandidateMask, before[c][r] & CandidateMask);
  }
}

TEST_F(RemotePairsTest, ExplainWithoutSelectedTargetWritesNothingAndRunsToTheEnd) {
  Place({{"A1", "12"}, {"E1", "12"}, {"J1", "123"}});
  MessageTitle = "kept";
  PatternX[0] = 7;
  bool changed = false;
  FindRemotePairs(TechModeExplain, changed);
  EXPECT_EQ(MessageText, "");
  EXPECT_EQ(MessageTitle, "kept");
  EXPECT_EQ(PatternX[0], 7);
  EXPECT_EQ(CellsWith(DomainBit | PatternBit | AlertBit | SelectedBit), "");
  EXPECT_EQ(CellsWith(MarkBit2 | MarkBit3), "");
  EXPECT_EQ(CellsWith(MarkBit1), "A1 E1");
}

TEST_F(RemotePairsTest, AlertsEveryTargetOfEveryChain) {
  LoadFourCellChain();
  Place({{"A7", "24"}});
  bool changed = false;
  FindRemotePairs(TechModeAlert, changed);
  EXPECT_FALSE(changed);
  // A7 is reached by the pair B7-H7 and by the chain H7-B7-B2-A1; C3 by A1-B2; H1 by the
  // four-cell chain from either end.
  EXPECT_EQ(CellsWith(AlertBit), "A7 C3 H1");
  EXPECT_EQ(Candidates("C3"), "125");
}

TEST_F(RemotePairsTest, TargetsComeInTheEndsColumnThenRowThenRestOfBox) {
  // S = A1, E = B2; every cell of box 1 but the two holds 1.
  Place({{"A1", "12"}, {"B2", "12"}});
  const std::vector<std::string> targets = {"C3", "C1", "A3", "C2", "A2", "B3", "B1"};
  for (const std::string& name : targets) Set(name, "134");
  const auto order = ExplainedOrder(targets, [] {
    bool changed = false;
    FindRemotePairs(TechModeExplain, changed);
  });
  EXPECT_EQ(order, (std::vector<std::string>{"B1", "B3", "A2", "C2", "A3", "C1", "C3"}));
}

TEST_F(RemotePairsTest, ApplyRemovesAtOnceAndLaterStartsKeepWhatTheyHaveLeft) {
  // The pair A1-B2 takes 1 from C3 first; C3, bivalue when the call began, then starts with
  // the one digit 3 it has left and links to J3, which removes 3 from E3 in their row.
  Place({{"A1", "12"}, {"B2", "12"}, {"C3", "13"}, {"J3", "3"}, {"E3", "37"}});
  bool changed = false;
  FindRemotePairs(TechModeApply, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("C3"), "3");
  EXPECT_EQ(Candidates("E3"), "7");
  EXPECT_EQ(Candidates("J3"), "3");
}

TEST_F(RemotePairsTest, GivensAreNeitherChainCellsNorTargets) {
  // The givens in row 1 hold pair digits and see both ends of the pair A1-E1.
  Place({{"A1", "12"}, {"E1", "12"}, {"J1", "[1]"}, {"C1", "[2]"}});
  bool changed = false;
  FindRemotePairs(TechModeApply, changed);
  EXPECT_FALSE(changed);
  FindRemotePairs(TechModeAlert, changed);
  EXPECT_EQ(CellsWith(AlertBit), "");
  EXPECT_EQ(Cell("J1"), GivenBit | Bit[1]);
  EXPECT_EQ(Cell("C1"), GivenBit | Bit[2]);
}

}  // namespace
