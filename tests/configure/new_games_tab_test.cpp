// The New Games page: the level boxes rebuild the wanted levels, the givens boxes take typed
// digits only and store the number their text begins with, the reveal buttons store their
// index, and the load leaves every setting as it was.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/cells.h"
#include "engine/settings.h"
#include "tabs_fixture.h"

namespace cfgtest {
namespace {

using namespace CNST;
namespace ft = forms::testing;

class NewGamesTab : public TabTest {
 protected:
  frmConfigure& OpenNewGames() { return OpenPage(TabNewGames); }
};

// Each case lists the ticked levels and the mask they give, Bit[L] per ticked level: {1, 5} gives
// 0x2 | 0x20 = 0x22.
TEST_F(NewGamesTab, TheLevelBoxesRebuildTheWantedLevels) {
  struct Case {
    std::vector<int> ticked;
    int32_t wanted;
  } cases[] = {{{}, 0}, {{1}, 0x2}, {{1, 5}, 0x22}, {{1, 2, 3, 4, 5}, 0x3E}};
  // Medium starts wanted, so the load ticks its box. The first, empty case must untick it.
  WantedLevels = Bit[LevelMedium];
  frmConfigure& f = OpenNewGames();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.ticked));
    for (int L = 1; L <= 5; ++L) {
      const bool want = std::count(c.ticked.begin(), c.ticked.end(), L) > 0;
      // Only boxes whose state differs are clicked, so each case builds on the one before.
      if ((f.chkDifficulty(L).value() != 0) != want) ClickBox(f.chkDifficulty(L));
    }
    if (c.ticked.empty()) {
      EXPECT_EQ(f.chkDifficulty(LevelMedium).value(), 0);
    }
    EXPECT_EQ(WantedLevels, c.wanted);
  }
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(NewGamesTab, StrayLevelBitsStayUntilALevelBoxIsClicked) {
  // Bits 0 and 6 have no box. The load keeps them as they are.
  WantedLevels = Bit[LevelEasy] | Bit[6] | Bit[0];
  frmConfigure& f = OpenNewGames();
  EXPECT_EQ(WantedLevels, Bit[LevelEasy] | Bit[6] | Bit[0]);
  // While SuppressEvents is set, the click ticks Hard but its handler stores nothing.
  f.SuppressEvents = true;
  ClickBox(f.chkDifficulty(LevelHard));
  f.SuppressEvents = false;
  EXPECT_EQ(WantedLevels, Bit[LevelEasy] | Bit[6] | Bit[0]) << "quiet while suppressed";
  // This click unticks Hard. The handler rebuilds the mask from the five boxes alone, so only Easy
  // remains and the stray bits are gone.
  ClickBox(f.chkDifficulty(LevelHard));
  EXPECT_EQ(WantedLevels, Bit[LevelEasy]) << "Hard went off again; only the boxes count";
}

// The six New Games settings, compared as a whole through the defaulted ==.
struct Six {
  int32_t wanted, reveal, minGivens, maxGivens;
  bool fill, apply;
  bool operator==(const Six&) const = default;
};
Six Now() { return {WantedLevels, RevealPattern, MinGivens, MaxGivens, FillPMs, ApplySolveLogic}; }
void Set(const Six& s) {
  WantedLevels = s.wanted;
  RevealPattern = s.reveal;
  MinGivens = s.minGivens;
  MaxGivens = s.maxGivens;
  FillPMs = s.fill;
  ApplySolveLogic = s.apply;
}

TEST_F(NewGamesTab, TheLoadLeavesTheSixSettingsAsTheyWere) {
  // The fixtures include values outside any normal range, such as -9 and 99, to show that the load
  // writes nothing back even then.
  const Six fixtures[] = {Now(),
                          {0x22, 9, 20, 33, true, true},
                          {0, 0, -9, 99, false, true},
                          {0x3E, 8, 0, 0, true, false}};
  for (const Six& s : fixtures) {
    SCOPED_TRACE(std::to_string(s.wanted) + " " + std::to_string(s.reveal) + " " +
                 std::to_string(s.minGivens));
    Set(s);
    frmConfigure& f = Open(TabNewGames);
    EXPECT_TRUE(Now() == s);
    EXPECT_TRUE(f.optRevealPattern(s.reveal).value());
    EXPECT_EQ(f.txtMinNumGivens.text(), std::to_string(s.minGivens));
    // Drops the form so the next fixture is loaded afresh.
    forms::testing::resetForms();
  }
}

TEST_F(NewGamesTab, TypedKeysGoThroughTheNumericFilter) {
  MinGivens = 17;
  frmConfigure& f = OpenNewGames();
  forms::TextBox& box = f.txtMinNumGivens;
  ClickInto(box);
  // The load shows "17", and focus selects both characters.
  EXPECT_EQ(box.selLength(), 2) << "the focus selects the whole text";
  ft::typeText(box, "5");
  EXPECT_EQ(MinGivens, 5);
  ft::typeText(box, "0");
  EXPECT_EQ(box.text(), "50");
  EXPECT_EQ(MinGivens, 50);
  // The box already holds two characters and no selection, so the third digit is refused.
  ft::typeText(box, "1");
  EXPECT_EQ(box.text(), "50") << "a third digit is refused";
  box.setSelStart(0);
  box.setSelLength(2);
  ft::typeText(box, "7");
  EXPECT_EQ(MinGivens, 7);
  for (const char* key : {"a", "-", ".", " "}) {
    ft::typeText(box, key);
    EXPECT_EQ(box.text(), "7") << key;
  }
  // Backspace empties the box, and empty text stores 0.
  ft::keyPress(box, 8);
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(MinGivens, 0) << "cleared";
  // The maximum box behaves the same.
  ClickInto(f.txtMaxNumGivens);
  ft::typeText(f.txtMaxNumGivens, "33");
  EXPECT_EQ(MaxGivens, 33);
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(NewGamesTab, PastedTextStoresTheNumberItBeginsWith) {
  frmConfigure& f = OpenNewGames();
  struct Case {
    const char* text;
    const char* shown;
    int32_t stored;
    // clang-format off
  } cases[] = {{" 7", " 7", 7}, {"9x", "9x", 9}, {"x", "x", 0}, {"", "", 0},
               {"-5", "-5", -5}, {"123", "12", 12}, {"4.5", "4.", 4}};
  // clang-format on
  for (forms::TextBox* box : {&f.txtMinNumGivens, &f.txtMaxNumGivens}) {
    // Binds the setting that belongs to the box under test.
    int32_t& setting = box == &f.txtMinNumGivens ? MinGivens : MaxGivens;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      // Each case starts from "33" with all of it selected, so the pasted text replaces the whole
      // of it.
      box->setText("33");
      box->setSelStart(0);
      box->setSelLength(2);
      box->setSelText(c.text);  // what a paste does: it bypasses KeyPress
      EXPECT_EQ(box->text(), c.shown);
      EXPECT_EQ(setting, c.stored);
    }
  }
}

TEST_F(NewGamesTab, TheRevealButtonsStoreTheirIndexNotTheirPlace) {
  RevealPattern = 0;
  frmConfigure& f = OpenNewGames();
  // Pairs of top and index, sorted by top, so positions run in screen order.
  std::vector<std::pair<float, int>> byTop;
  for (int i = 0; i <= 9; ++i) byTop.push_back({f.optRevealPattern(i).top(), i});
  std::sort(byTop.begin(), byTop.end());
  // Index 9 sits third from the top, which is how screen place and index are told apart.
  ASSERT_EQ(byTop[2].second, 9);
  // The caption has a leading space.
  EXPECT_EQ(f.optRevealPattern(9).caption(), " Full rotation");
  ClickBox(f.optRevealPattern(9));
  EXPECT_EQ(RevealPattern, 9);
  for (int pos = 0; pos <= 9; ++pos) {
    // Each button is clicked in screen order, and the value stored is always its index, never its
    // position.
    ClickBox(f.optRevealPattern(byTop[size_t(pos)].second));
    EXPECT_EQ(RevealPattern, byTop[size_t(pos)].second) << "position " << pos + 1;
  }
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(NewGamesTab, TheFinishingBoxesStoreTrueWhenTicked) {
  FillPMs = ApplySolveLogic = false;
  frmConfigure& f = OpenNewGames();
  ClickBox(f.chkFillPMs);
  ClickBox(f.chkApplySolveLogic);
  EXPECT_TRUE(FillPMs);
  EXPECT_TRUE(ApplySolveLogic);
  ClickBox(f.chkFillPMs);
  EXPECT_FALSE(FillPMs);
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(NewGamesTab, AStoredValueWiderThanItsBoxIsCutAndTheShownOneStored) {
  // 123 is wider than the two-character box. The load shows "12" and writes 12 back, while the
  // value 40, which fits, stays as it is.
  MinGivens = 123;
  MaxGivens = 40;
  frmConfigure& f = Open(TabNewGames);
  EXPECT_EQ(f.txtMinNumGivens.text(), "12");
  EXPECT_EQ(MinGivens, 12);
  EXPECT_EQ(MaxGivens, 40);
}

}  // namespace
}  // namespace cfgtest
