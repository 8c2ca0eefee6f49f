// The Logic page: the solve column only stores, the alert column and the chain limits
// rescan and redraw, the select buttons, the level menu under a right-clicked label, and
// the refusals while a search runs.
#include <functional>
#include <string>
#include <vector>

#include "engine/cells.h"
#include "engine/host.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "tabs_fixture.h"

namespace cfgtest {
namespace {

using namespace CNST;
namespace ft = forms::testing;

// Bits 1 to 19 set, bit 0 and everything above 19 clear: 0xFFFFF would be bits 0..19, and 0xFFFFE
// drops bit 0. Comparing against Bit[30] | AllTechniques therefore shows that a bit outside the
// technique rows is kept.
constexpr int32_t AllTechniques = 0xFFFFE;  // bits 1..19

// The recorder, with ClearCellFlags passed on to the engine.
class ClearingHooks : public RecordingHooks {
 public:
  // The call is logged first and then forwarded, so a test sees both the call in the log and the
  // flags actually gone from Cells. The plain recorder only logs.
  void ClearCellFlags(int32_t mask) override {
    RecordingHooks::ClearCellFlags(mask);
    CNST::ClearCellFlags(mask);
  }
};

class LogicTab : public TabTest {
 protected:
  // Opens the configuration window on the Logic page through the TabTest helper.
  frmConfigure& OpenLogic() { return OpenPage(TabLogic); }

  // Right-clicks a level label; while the menu is open whileOpen runs, then item is chosen
  // (nullptr: the menu is dismissed).
  static void RightClickLevel(frmConfigure& f, int k, std::function<void()> whileOpen,
                              forms::Menu* item) {
    // The watch is built before the mouse events so it is already waiting when the popup opens. It
    // runs whileOpen while the menu is up, then chooses item, or dismisses the menu when item is
    // nullptr.
    ft::PopupWatch watch(std::move(whileOpen), item);
    // Both press and release are sent with button 2 at (4, 4) inside the label, because the left
    // click below, with button 1, must open nothing.
    ft::mouseDown(f.lblDifficulty(k), 4, 4, 2);
    ft::mouseUp(f.lblDifficulty(k), 4, 4, 2);
    EXPECT_TRUE(watch.opened()) << "the level menu opened";
  }
};

// Bits 30 and 2 are set beforehand, so the check shows that a solve box writes only its own bit.
// The empty hook log shows the solve column stores without a scan or a redraw.
TEST_F(LogicTab, ASolveBoxChangesOnlyItsBitAndCallsNothing) {
  SolveTechniques = Bit[30] | Bit[2];
  frmConfigure& f = OpenLogic();
  ClickBox(f.chkUseLogic(4));
  EXPECT_EQ(SolveTechniques, Bit[30] | Bit[2] | Bit[4]);
  ClickBox(f.chkUseLogic(4));
  EXPECT_EQ(SolveTechniques, Bit[30] | Bit[2]);
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(LogicTab, TheSolveButtonsSetEveryRowBoxByBoxAndKeepOtherBits) {
  SolveTechniques = Bit[30] | Bit[3];
  frmConfigure& f = OpenLogic();
  // Sized 20 so that rows 1..19 index it directly; slot 0 stays unused.
  int clicks[20] = {};
  for (int k = 1; k <= 19; ++k) {
    // The existing handler is copied before it is replaced, so the counting wrapper can still run
    // it and the setting still changes.
    auto inner = f.chkUseLogic(k).onClick;
    f.chkUseLogic(k).onClick = [&clicks, k, inner] {
      ++clicks[k];
      inner();
    };
  }
  // Row 3 is already ticked, so Select All must click only the unticked boxes. Each change goes
  // through the box's own handler, which the counters record.
  f.cmdSelectAllSolves.click();
  // Bit 30 survives, so the button changes only the technique bits 1..19.
  EXPECT_EQ(SolveTechniques, Bit[30] | AllTechniques);
  EXPECT_EQ(f.chkUseLogic(19).value(), 1) << "the hidden row too";
  for (int k = 1; k <= 19; ++k) EXPECT_EQ(clicks[k], k == 3 ? 0 : 1) << k;
  f.cmdDeselectAllSolves.click();
  EXPECT_EQ(SolveTechniques, Bit[30]);
  // Row 3: none from Select All and one from Deselect All. Every other row: one from each button,
  // for 2.
  for (int k = 1; k <= 19; ++k) EXPECT_EQ(clicks[k], k == 3 ? 1 : 2) << k;
  EXPECT_TRUE(hooks.calls.empty());
}

// The hooks must come in this order, store first, then RunAlertLogic 1, then DrawBoard, both when
// ticking and when unticking.
TEST_F(LogicTab, AnAlertBoxStoresThenScansAndRedraws) {
  AlertTechniques = 0;
  frmConfigure& f = OpenLogic();
  ClickBox(f.chkShowConflicts(10));
  EXPECT_EQ(AlertTechniques, Bit[10]);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"RunAlertLogic 1", "DrawBoard"}));
  hooks.calls.clear();
  ClickBox(f.chkShowConflicts(10));
  EXPECT_EQ(AlertTechniques, 0);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"RunAlertLogic 1", "DrawBoard"}));
}

TEST_F(LogicTab, TheAlertButtonsScanOnceOrClearTheMarksWithoutAScan) {
  // The clearing recorder replaces the fixture's hooks so that Deselect All really removes the
  // alert flags from Cells.
  ClearingHooks clearing;
  SetConfigureHooks(&clearing);
  AlertTechniques = Bit[2] | Bit[5];
  frmConfigure& f = OpenLogic();
  // Drops whatever opening the page logged, so only the button's calls are compared.
  clearing.calls.clear();
  f.cmdSelectAllAlerts.click();
  EXPECT_EQ(AlertTechniques, AllTechniques);
  for (int k = 1; k <= 19; ++k) EXPECT_EQ(f.chkShowConflicts(k).value(), 1) << k;
  // A single scan and a single redraw, not one pair per box, even though 17 boxes change (rows 2
  // and 5 were already ticked).
  EXPECT_EQ(clearing.calls, (std::vector<std::string>{"RunAlertLogic 1", "DrawBoard"}));
  // The bulk update must leave SuppressEvents false again, or later clicks would be ignored.
  EXPECT_FALSE(f.SuppressEvents);
  clearing.calls.clear();
  // Alert marks are planted by hand. The cell at (9, 4) also carries Bit[3], to show that only the
  // alert bit is removed.
  Cells[1][1] |= AlertBit;
  Cells[9][4] |= AlertBit | Bit[3];
  f.cmdDeselectAllAlerts.click();
  EXPECT_EQ(AlertTechniques, 0);
  // Deselect All clears the cell flags and redraws instead of running RunAlertLogic.
  EXPECT_EQ(clearing.calls, (std::vector<std::string>{"ClearCellFlags 1048576", "DrawBoard"}));
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(Cells[c][r] & AlertBit, 0) << c << "," << r;
  EXPECT_EQ(Cells[9][4], Bit[3]);
  EXPECT_FALSE(f.SuppressEvents);
}

TEST_F(LogicTab, ARightClickTurnsTheLabelRedWhileTheMenuIsOpen) {
  frmConfigure& f = OpenLogic();
  // Two passes, one with the menu dismissed and one with Require chosen. In both, the label is red
  // only while the menu is open, and MenuTechnique still records row 7.
  for (forms::Menu* item : {static_cast<forms::Menu*>(nullptr), &f.mnuRequire}) {
    // -1 can never be a colour, so it also shows that the whileOpen callback ran.
    int32_t redWhileOpen = -1;
    RightClickLevel(
        f, 7, [&] { redWhileOpen = f.lblDifficulty(7).foreColor(); }, item);
    // 0xFF is pure red in the layout where red sits in the low byte. The Sound screenshot test
    // counts red pixels in that same layout.
    EXPECT_EQ(redWhileOpen, 0xFF);
    EXPECT_EQ(f.lblDifficulty(7).foreColor(), 0);
    EXPECT_EQ(f.MenuTechnique, 7);
  }
  // A left click opens nothing and changes nothing.
  f.MenuTechnique = 3;
  // A watch with no callback and no item only records whether a popup opened.
  ft::PopupWatch watch;
  ft::click(f.lblDifficulty(5), 4, 4, 1);
  EXPECT_FALSE(watch.opened());
  EXPECT_EQ(f.MenuTechnique, 3);
  EXPECT_EQ(f.lblDifficulty(5).foreColor(), 0);
}

TEST_F(LogicTab, TheMenuPopsUpAtXHundredUnderTheLabelScrolledOrNot) {
  frmConfigure& f = OpenLogic();
  // At height 600 the Logic page fits. At height 300 the scroll bar must appear, which the ASSERT
  // checks before scrolling.
  for (int height : {600, 300}) {
    SCOPED_TRACE(height);
    SetClient(f, 700, height);
    if (height == 300) {
      ASSERT_TRUE(f.vsbTabContainer.visible());
      f.vsbTabContainer.setValue(100);
      // A scroll value of 100 moves the page up by 100, so its top becomes -100.
      ASSERT_EQ(f.picTabLogic.top(), -100);
    }
    forms::Label& label = f.lblDifficulty(10);
    // The expected y is the label's top in client coordinates plus 16, summed through the
    // container and the page. When scrolled, picTabLogic.top() is -100, so the menu moves up by
    // 100 with the label. x stays at 100 in both passes.
    const int y = int(f.picTabContainer.top() + f.picTabLogic.top() + label.top() + 16);
    ft::Rect at;
    RightClickLevel(
        f, 10, [&] { at = ft::openPopupRect(f); }, nullptr);
    EXPECT_EQ(at.left, 100);
    EXPECT_EQ(at.top, y);
  }
}

TEST_F(LogicTab, ALevelItemMovesTheTechniqueDropsItsStarAndRates) {
  // An entry in LevelTechniques[6] is what puts the "*  " prefix on the caption and shows
  // lblRequireMsg, as the checks that follow assert.
  LevelTechniques[6] = Bit[10];
  // The startup tables place technique 10 at level 3. Choosing Hard must then end with bit 10 at
  // level 3 only.
  ASSERT_NE(LevelTechniques[3] & Bit[10], 0);
  frmConfigure& f = OpenLogic();
  EXPECT_EQ(f.lblDifficulty(10).caption(), "*  Hard");
  EXPECT_TRUE(f.lblRequireMsg.visible());
  RightClickLevel(f, 10, nullptr, &f.mnuHard);
  EXPECT_EQ(f.lblDifficulty(10).caption(), "Hard");
  // Across levels 1..6, bit 10 remains only at level 3. Choosing a level also cleared the Require
  // entry at level 6.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ((LevelTechniques[i] & Bit[10]) != 0, i == 3) << i;
  EXPECT_FALSE(f.lblRequireMsg.visible());
  // A level change rates the game and refreshes the main window, in that order.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"RateGame", "RefreshMainForm"}));
  hooks.calls.clear();

  // Require toggles. The first choice adds bit 10 to level 6 and leaves level 3 alone. The second
  // removes it again.
  RightClickLevel(f, 10, nullptr, &f.mnuRequire);
  EXPECT_EQ(f.lblDifficulty(10).caption(), "*  Hard");
  EXPECT_EQ(LevelTechniques[6], Bit[10]);
  EXPECT_NE(LevelTechniques[3] & Bit[10], 0);
  EXPECT_TRUE(f.lblRequireMsg.visible());
  RightClickLevel(f, 10, nullptr, &f.mnuRequire);
  EXPECT_EQ(f.lblDifficulty(10).caption(), "Hard");
  EXPECT_EQ(LevelTechniques[6], 0);
  EXPECT_FALSE(f.lblRequireMsg.visible());
  // The hook log was cleared after the Hard choice, so an empty log means both Require choices
  // called nothing.
  EXPECT_TRUE(hooks.calls.empty()) << "Require neither rates nor repaints";

  // Each item moves technique 2 to its level.
  const struct {
    // A pointer to a member, so one table can drive each menu item of the same form.
    forms::Menu frmConfigure::*item;
    int level;
    const char* word;
    // clang-format off
  } items[] = {{&frmConfigure::mnuExtreme, 5, "Extreme"}, {&frmConfigure::mnuVeryhard, 4, "Very hard"},
               {&frmConfigure::mnuMedium, 2, "Medium"},   {&frmConfigure::mnuEasy, 1, "Easy"}};
  // clang-format on
  for (const auto& it : items) {
    RightClickLevel(f, 2, nullptr, &(f.*it.item));
    EXPECT_EQ(f.lblDifficulty(2).caption(), it.word);
    // Each choice leaves technique 2 at exactly one level, the item's own, so the previous level
    // has lost it.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ((LevelTechniques[i] & Bit[2]) != 0, i == it.level);
  }
  // Four items and one RateGame each. Require calls were already shown to log nothing.
  EXPECT_EQ(hooks.count("RateGame"), 4);
}

TEST_F(LogicTab, TheItemsDoNothingForARowOutsideTheTable) {
  frmConfigure& f = OpenLogic();
  // A snapshot of the level table, compared whole at the end.
  int32_t levels[10];
  std::copy(std::begin(LevelTechniques), std::end(LevelTechniques), levels);
  // 0 and -1 lie below row 1 and 20 lies above row 19. The handlers are called directly, with no
  // menu, so only their own range check can stop them.
  for (int32_t t : {0, 20, -1}) {
    f.MenuTechnique = t;
    f.mnuEasy_Click();
    f.mnuExtreme_Click();
    f.mnuRequire_Click();
  }
  EXPECT_TRUE(std::equal(std::begin(LevelTechniques), std::end(LevelTechniques), levels));
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(LogicTab, ChainLimitsStoreAsTypedAndRescan) {
  frmConfigure& f = OpenLogic();
  const std::vector<std::string> scan = {"RunAlertLogic 1", "DrawBoard"};
  const struct {
    forms::TextBox frmConfigure::*box;
    int32_t* setting;
  } limits[] = {{&frmConfigure::txtMaxRPLinks, &MaxRPLinks},
                {&frmConfigure::txtMaxXYLinks, &MaxXYLinks},
                {&frmConfigure::txtMaxSinglesLinks, &MaxSinglesLinks}};
  // The same sequence runs for each of the three visible limit boxes, through pointers to the
  // TextBox members and to the settings they write.
  for (const auto& l : limits) {
    forms::TextBox& box = f.*l.box;
    ClickInto(box);
    // Focusing the box selects its whole text, so the next key replaces it.
    EXPECT_EQ(box.selLength(), int32_t(box.text().size()));
    // Key 8 is Backspace. It empties the box, which stores 0 and scans once.
    ft::keyPress(box, 8);
    EXPECT_EQ(*l.setting, 0);
    EXPECT_EQ(hooks.calls, scan);
    // The key filter keeps only the digits, so the box reads "10". The setting goes 1, then 10,
    // and each accepted digit scans.
    ft::typeText(box, "1x-0");
    EXPECT_EQ(box.text(), "10");
    EXPECT_EQ(*l.setting, 10);
    // Three scans: one for the Backspace and one each for '1' and '0'. The refused 'x' and '-'
    // scan nothing.
    EXPECT_EQ(hooks.count("RunAlertLogic 1"), 3);
    box.setSelStart(0);
    box.setSelLength(2);
    // setSelText skips the key filter. The minus sign is kept and -5 is stored as typed.
    box.setSelText("-5");  // a paste passes the filter
    EXPECT_EQ(*l.setting, -5);
    box.setText("99");
    EXPECT_EQ(*l.setting, 99);
    // The log is cleared so that the next box's first check again expects exactly one scan.
    hooks.calls.clear();
  }
  // The hidden row's box stores and scans nothing.
  const int32_t before[3] = {MaxRPLinks, MaxXYLinks, MaxSinglesLinks};
  // The hidden row's box takes text, but its change handler writes none of the three limits and
  // calls no hook.
  f.txtMaxInferenceLinks.setText("5");
  f.txtMaxInferenceLinks.setText("");
  EXPECT_EQ(MaxRPLinks, before[0]);
  EXPECT_EQ(MaxXYLinks, before[1]);
  EXPECT_EQ(MaxSinglesLinks, before[2]);
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(LogicTab, TheLoadScansOnlyForALimitOtherThanEightyOne) {
  // The startup value must be 81, or the first open would already scan.
  ASSERT_EQ(MaxXYLinks, 81);
  Open(TabLogic);
  // Loading with MaxXYLinks at 81 runs no scan.
  EXPECT_EQ(hooks.count("RunAlertLogic 1"), 0);
  // Discards the form, so the next Open runs the load again with the new value.
  forms::testing::resetForms();
  hooks.calls.clear();
  MaxXYLinks = 10;
  frmConfigure& f = Open(TabLogic);
  EXPECT_EQ(hooks.count("RunAlertLogic 1"), 1);
  EXPECT_EQ(hooks.count("DrawBoard"), 1);
  // The load scans with the non-default limit but does not change it, and the box shows it.
  EXPECT_EQ(MaxXYLinks, 10);
  EXPECT_EQ(f.txtMaxXYLinks.text(), "10");
}

TEST_F(LogicTab, TheHiddenSinglesBoxStoresAndRescans) {
  IncludeSingles = false;
  frmConfigure& f = OpenLogic();
  EXPECT_FALSE(f.chkIncludeSingles.visible());
  // The box is hidden but can still be set from code. Its handler stores true and then scans and
  // redraws, like an alert box.
  f.chkIncludeSingles.setValue(1);
  EXPECT_TRUE(IncludeSingles);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"RunAlertLogic 1", "DrawBoard"}));
}

// --- While a search runs ---

class DuringASearch : public LogicTab {
 protected:
  // The values the search works on, which differ from the ones the page loaded, so a refused
  // control can be told apart from one that re-reads the globals.
  static constexpr int32_t SearchCopy = AllTechniques;

  // Runs body once with SearchRunning set and once inside a live engine call.
  void UnderEachLock(const std::function<void(frmConfigure&)>& body) {
    // Two passes. Pass 0 only sets the SearchRunning flag. Pass 1 holds an EngineCall, and the
    // ASSERT checks that EngineBusy reports it. Each pass starts from a fresh program state and a
    // fresh form.
    for (int lock = 0; lock <= 1; ++lock) {
      SCOPED_TRACE(lock == 0 ? "SearchRunning" : "engine call");
      // The order matters: the state is reset, then the startup defaults are applied, then the
      // recorder is reinstalled, because the fixture's hooks must be in place before the page
      // opens.
      ResetProgramState();
      mwtest::ApplyStartupDefaults();
      SetConfigureHooks(&hooks);
      AlertTechniques = Bit[2];
      SolveTechniques = Bit[1] | Bit[30];
      // Distinct limits of 12, 10 and 14, so each box's refused text can be matched to its own
      // value.
      MaxRPLinks = 12;
      MaxXYLinks = 10;
      MaxSinglesLinks = 14;
      frmConfigure& f = OpenLogic();
      // The search runs on its own copy of the solve settings, as the generator's rating does.
      SolveTechniques = SearchCopy;
      MaxRPLinks = MaxXYLinks = MaxSinglesLinks = 81;
      if (lock == 0) {
        SearchRunning = true;
        body(f);
        SearchRunning = false;
      } else {
        // The engine counts as busy only while this object lives, which is for the whole of the
        // body call.
        EngineCall running;
        ASSERT_TRUE(EngineBusy());
        body(f);
      }
      // Drops the form so the next pass opens it again under fresh settings.
      forms::testing::resetForms();
      hooks.calls.clear();
    }
  }
};

TEST_F(DuringASearch, EveryEngineControlOfTheLogicPageIsRefused) {
  UnderEachLock([&](frmConfigure& f) {
    int32_t levels[10];
    std::copy(std::begin(LevelTechniques), std::end(LevelTechniques), levels);
    // Ticking the unticked alert box 10 and unticking the ticked box 2 are both refused, and each
    // box snaps back. The same holds for solve boxes 4 and 1.
    ClickBox(f.chkShowConflicts(10));
    EXPECT_EQ(f.chkShowConflicts(10).value(), 0);
    ClickBox(f.chkShowConflicts(2));
    EXPECT_EQ(f.chkShowConflicts(2).value(), 1);
    ClickBox(f.chkUseLogic(4));
    EXPECT_EQ(f.chkUseLogic(4).value(), 0);
    ClickBox(f.chkUseLogic(1));
    EXPECT_EQ(f.chkUseLogic(1).value(), 1);
    // The four buttons are pressed with no direct check here. The later checks of the settings and
    // of the empty hook log show they changed nothing.
    for (forms::CommandButton* b : {&f.cmdSelectAllSolves, &f.cmdDeselectAllSolves,
                                    &f.cmdSelectAllAlerts, &f.cmdDeselectAllAlerts})
      ClickInto(*b);
    f.chkIncludeSingles.setValue(1);
    EXPECT_EQ(f.chkIncludeSingles.value(), 0);
    // A refused box shows what it showed before, not the search's copy.
    const struct {
      forms::TextBox* box;
      const char* shown;
    } limits[] = {{&f.txtMaxRPLinks, "12"}, {&f.txtMaxXYLinks, "10"}, {&f.txtMaxSinglesLinks, "14"}};
    for (const auto& l : limits) {
      ClickInto(*l.box);
      ft::typeText(*l.box, "5");
      // A refused key restores the text the box showed at load, not the search's 81.
      EXPECT_EQ(l.box->text(), l.shown);
      ft::keyPress(*l.box, 8);
      EXPECT_EQ(l.box->text(), l.shown);
      l.box->setSelStart(0);
      l.box->setSelLength(2);
      l.box->setSelText("7");
      EXPECT_EQ(l.box->text(), l.shown) << "a paste is put back too";
    }
    // The search copy must stay untouched by the refused boxes.
    EXPECT_EQ(MaxRPLinks, 81);
    EXPECT_EQ(MaxXYLinks, 81);
    EXPECT_EQ(MaxSinglesLinks, 81);
    // The menu opens, and its label reddens, but a level is not taken.
    int32_t red = -1;
    RightClickLevel(
        f, 10, [&] { red = f.lblDifficulty(10).foreColor(); }, &f.mnuEasy);
    EXPECT_EQ(red, 0xFF);
    // With the startup tables, technique 10 shows as Hard with no star, and it stays that way
    // after the refused Easy.
    EXPECT_EQ(f.lblDifficulty(10).caption(), "Hard");
    EXPECT_TRUE(std::equal(std::begin(LevelTechniques), std::end(LevelTechniques), levels));
    EXPECT_EQ(AlertTechniques, Bit[2]);
    // Still the search's copy, so neither Select button wrote the solve setting.
    EXPECT_EQ(SolveTechniques, SearchCopy);
    EXPECT_FALSE(IncludeSingles);
    EXPECT_FALSE(f.SuppressEvents);
    EXPECT_TRUE(hooks.calls.empty()) << testing::PrintToString(hooks.calls);
    // Require only marks: it works.
    RightClickLevel(f, 10, nullptr, &f.mnuRequire);
    EXPECT_EQ(f.lblDifficulty(10).caption(), "*  Hard");
    EXPECT_EQ(LevelTechniques[6], Bit[10]);
    EXPECT_TRUE(f.lblRequireMsg.visible());
    EXPECT_TRUE(hooks.calls.empty());
  });
}

TEST_F(DuringASearch, TheOtherPagesKeepWorking) {
  UnderEachLock([&](frmConfigure& f) {
    // The New Games, Grid and Coordinates pages are exercised under the same two locks to show
    // that the refusal is limited to the Logic page's engine controls.
    Select(f, TabNewGames);
    ClickBox(f.chkDifficulty(LevelHard));
    EXPECT_EQ(WantedLevels, Bit[LevelEasy] | Bit[LevelHard]);
    ClickInto(f.txtMaxNumGivens);
    ft::typeText(f.txtMaxNumGivens, "30");
    EXPECT_EQ(MaxGivens, 30);
    ClickBox(f.optRevealPattern(7));
    EXPECT_EQ(RevealPattern, 7);
    EXPECT_TRUE(hooks.calls.empty());
    Select(f, TabGrid);
    // Switching pages can log calls of its own. Clearing afterwards keeps only the control's own
    // calls in the comparison.
    hooks.calls.clear();
    // Moving the thickness scroll bar by 2 stores the new value and calls layout, draw and
    // refresh, in that order, even under either lock.
    f.hsbPrimGridThick.setValue(int(f.hsbPrimGridThick.value()) + 2);
    EXPECT_EQ(PrimaryGridThickness, f.hsbPrimGridThick.value());
    EXPECT_EQ(hooks.calls,
              (std::vector<std::string>{"LayoutMainForm", "DrawBoard", "RefreshMainForm"}));
    hooks.calls.clear();
    ClickBox(f.chk3DSecGrid);
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"DrawBoard"});
    Select(f, TabCoordinates);
    hooks.calls.clear();
    ClickBox(f.optColumnFormat(3));
    EXPECT_EQ(ColumnNotation, 3);
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"RefreshMainForm"});
  });
}

}  // namespace
}  // namespace cfgtest
