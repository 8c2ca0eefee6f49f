// The alert dispatcher's calls of the chain and wing techniques.
#include <gtest/gtest.h>

#include <string>

#include "chain_support.h"
#include "engine/cnst.h"
#include "fixture.h"
#include "recording_host.h"

using namespace CNST;
using namespace fixture;

namespace {

class ChainsDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
  RecordingHost host;
};

// A four-cell XY-chain A1-B2-B6-E6 and, later in the search, an XY-wing C5-G5-G6; both reach A6.
void LoadChainAndWingOnOneTarget() {
  // clang-format off
  Place({{"A1", "12"}, {"B2", "23"}, {"B6", "34"}, {"E6", "14"}, {"A6", "157"}, {"E1", "178"},
         {"C5", "15"}, {"G5", "56"}, {"G6", "16"}});
  // clang-format on
}

TEST_F(ChainsDispatchTest, XYChainsExplainTheShortestChainFirst) {
  LoadChainAndWingOnOneTarget();
  Cell("A6") |= SelectedBit;
  bool changed = false;
  FindXYChains(TechModeExplain, 0, 81, changed);
  EXPECT_EQ(PatternText(), "4/-1: A1 B2 B6 E6");  // first in the search order

  ClearCellFlags(PatternBit | DomainBit);
  MessageText.clear();
  AlertTechniques = Bit[TechXYChains];
  RunAlertLogic(TechModeExplain);
  EXPECT_EQ(MessageTitle, "Conflict with XY-wing (XY-chain)");
  EXPECT_EQ(PatternText(), "3/-1: C5 G5 G6");
}

TEST_F(ChainsDispatchTest, XYWingStaysOnWhenXYChainsAreLimitedOff) {
  struct {
    int32_t techniques, maxXYLinks;
    const char* alerts;
  } cases[] = {
      {Bit[TechXYChains], 0, ""},
      {Bit[TechXYChains], 1, ""},
      {Bit[TechXYChains], 2, ""},
      {Bit[TechXYChains], 3, "A6"},
      {Bit[TechXYChains], 4, "A6 E1"},
      {Bit[TechXYChains], -7, "A6 E1"},  // out of range: 81
      {Bit[TechXYChains], 300, "A6 E1"},
      {Bit[TechXYWing], 0, "A6"},
      {Bit[TechXYWing] | Bit[TechXYChains], 1, "A6"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE("MaxXYLinks " + std::to_string(test.maxXYLinks));
    ResetEngineState();
    LoadChainAndWingOnOneTarget();
    AlertTechniques = test.techniques;
    MaxXYLinks = test.maxXYLinks;
    RunAlertLogic(TechModeAlert);
    EXPECT_EQ(CellsWith(AlertBit), test.alerts);
    // A hint names a chain exactly when an alert stands.
    RunAlertLogic(TechModeExplain);  // nothing selected: no text
    EXPECT_EQ(MessageText, "");
    for (const char* name : {"A6", "E1"}) Cell(name) |= SelectedBit;
    RunAlertLogic(TechModeExplain);
    EXPECT_EQ(MessageText.empty(), std::string(test.alerts).empty());
  }
}

TEST_F(ChainsDispatchTest, WiderWingsRunEverySizeForAlertsAndStopAtTheFirstText) {
  // A WXYZ-wing on column E (E2 loses 1) and a Size-5 hinge B8 on row 8 (H8 loses 5).
  // clang-format off
  Place({{"E5", "1234"}, {"E4", "12"}, {"E8", "13"}, {"E9", "14"}, {"E2", "15"},
         {"B8", "56789"}, {"D8", "56"}, {"F8", "57"}, {"J8", "58"}, {"A8", "59"}, {"H8", "45"}});
  // clang-format on
  AlertTechniques = Bit[TechWXYZWing];
  RunAlertLogic(TechModeAlert);
  EXPECT_EQ(CellsWith(AlertBit), "E2 H8");

  Cell("H8") |= SelectedBit;
  RunAlertLogic(TechModeExplain);
  EXPECT_EQ(MessageTitle, "Hinge-Wing");
  Cell("E2") |= SelectedBit;
  MessageText.clear();
  RunAlertLogic(TechModeExplain);
  EXPECT_EQ(MessageTitle, "WXYZ-Wing");
  EXPECT_EQ(Visible(MessageText).substr(0, 9), "Cell [E2]");

  AlertTechniques = Bit[TechXYZWing];
  RunAlertLogic(TechModeAlert);
  EXPECT_EQ(CellsWith(AlertBit), "");
}

TEST_F(ChainsDispatchTest, HintsFollowTheLevelOrderOfTheChainTechniques) {
  // An XY-wing (A5 loses 1), a remote pair A8-C9 (box 7) and a conjugate pair of 7 in column J.
  // clang-format off
  Place({{"A1", "12"}, {"E1", "23"}, {"E5", "13"}, {"A5", "146"},
         {"A8", "89"}, {"C9", "89"}, {"B7", "689"},
         {"J1", "7"}, {"J3", "7"}, {"H2", "47"}});
  // clang-format on
  const struct {
    int32_t level3, level4;
    const char* hint;
  } cases[] = {
      {Bit[TechXYWing], Bit[TechRemotePairs] | Bit[TechSinglesChains], "There's a conflict with an XY-chain."},
      {Bit[TechRemotePairs], Bit[TechXYWing] | Bit[TechSinglesChains], "There's a conflict with a Remote Pair."},
      {Bit[TechSinglesChains], Bit[TechXYWing] | Bit[TechXYChains], "There's a conflict with a singles chain."},
      {0, Bit[TechSinglesChains] | Bit[TechXYChains], "There's a conflict with an XY-chain."},
  };
  for (const auto& test : cases) {
    for (int level = 1; level <= 5; ++level) LevelTechniques[level] = 0;
    LevelTechniques[3] = test.level3;
    LevelTechniques[4] = test.level4;
    RunAlertLogic(TechModeHint);
    EXPECT_EQ(MessageText, test.hint);
  }
  // Alerts come from every selected technique.
  for (int level = 1; level <= 5; ++level) LevelTechniques[level] = DefaultLevelTechniques[level];
  AlertTechniques = Bit[TechXYWing] | Bit[TechRemotePairs] | Bit[TechSinglesChains];
  RunAlertLogic(TechModeAlert);
  EXPECT_EQ(CellsWith(AlertBit), "A5 B7 H2");
  EXPECT_EQ(host.Count("PlayAlertSound"), 1);
}

}  // namespace
