// The load: every control receives its setting, in order, under the load's error trap;
// CloseForm, Unload and a fresh load; the window's key handler.
#include "configure_fixture.h"
#include "engine/cells.h"
#include "engine/settings.h"
#include <cmath>
#include "forms/environment.h"

namespace cfgtest {
namespace {

using namespace CNST;

// Adds a fixture where every setting differs from the form's design values, so a control can only
// show them if the load wrote them.
class Load : public ConfigureTest {
 protected:
  // A settings fixture that differs from every design value.
  void SetUp() override {
    ConfigureTest::SetUp();
    // Every volume is 32000, which the bars are expected to show as 125.
    for (int32_t& v : Volumes) v = 32000;
    SoundOff = true;
    // The first entry of each file list is the count of names that follow it.
    AnnouncerSoundFiles = {"2", "x.y.ano", "zz.ano"};
    AlertSoundFiles = {"3", "a.b.alr", "ring 2.alr", "z.alr"};
    WinSoundFiles = {"1", "tada.win"};
    AnnouncerSound = 2;
    AlertSound = 2;
    WinSound = 1;
    // Bit[30] lies outside boxes 1 to 19 checked below, so only bits 1, 2 and 19 show.
    AlertTechniques = Bit[1] | Bit[19];
    SolveTechniques = Bit[2] | Bit[19] | Bit[30];
    MaxSinglesLinks = 10;
    MaxRPLinks = 0;
    MaxXYLinks = 81;
    IncludeSingles = true;
    // Level 6 repeats Bit[3], level 3's technique. The test expects level 3's label starred and
    // the requirement message shown.
    LevelTechniques[1] = Bit[1];
    LevelTechniques[2] = Bit[2];
    LevelTechniques[3] = Bit[3];
    LevelTechniques[4] = Bit[4];
    LevelTechniques[5] = 0;
    LevelTechniques[6] = Bit[3];
    PrimaryGridThickness = 12;
    PrimGrid3D = true;
    SecondaryGridThickness = 3;
    SecGrid3D = true;
    Ext3DBorderThickness = 7;
    ExtMarginThickness = 44;
    ExposedCells3D = false;
    UnknownCells3D = true;
    SelectedCells3D = false;
    PrintWidth = 5;
    PrintHeight = 3.5;
    PrintLeft = -0.25;
    PrintTop = 0.01;
    PrintAspect = true;
    PrintCenter = true;
    PrintFullPage = true;
    PrintableWidth = 8.0;
    PrintableHeight = 10.5;
    PrintGreyScale = true;
    PrintSolutions = false;
    PencilmarkGrid = 1;
    PencilmarkGridLines = true;
    RevealPattern = 9;
    FillPMs = true;
    ApplySolveLogic = true;
    WantedLevels = Bit[1] | Bit[5];
    MinGivens = 20;
    MaxGivens = 33;
    ColumnNotation = 1;
    RowNotation = 4;
    CoordSeparator = 2;
    CoordBrackets = 3;
  }
};

// Reads every entry of a combo box in list order.
std::vector<std::string> Items(const forms::ComboBox& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.listCount(); ++i) out.push_back(c.list(i));
  return out;
}

TEST_F(Load, EveryControlShowsItsSetting) {
  frmConfigure& f = Open(0);
  for (int i = 0; i <= 3; ++i) {
    // Each of the four volume bars shows 125 for a stored 32000 and is enabled while sound is
    // available.
    EXPECT_EQ(f.hsbVolume(i).value(), 125) << i;
    EXPECT_TRUE(f.hsbVolume(i).enabled()) << i;
  }
  EXPECT_EQ(f.chkDisableAllSound.value(), 1);
  // Announcer names keep their full text. Alert and win names lose everything from the first dot,
  // so "a.b.alr" shows as "a".
  EXPECT_EQ(Items(f.cmbSoundAnnouncer), (std::vector<std::string>{"none", "x.y.ano", "zz.ano"}));
  // Index 2 is the second name, since "none" holds index 0.
  EXPECT_EQ(f.cmbSoundAnnouncer.listIndex(), 2);
  EXPECT_EQ(Items(f.cmbSoundAlert), (std::vector<std::string>{"none", "a", "ring 2", "z"}));
  EXPECT_EQ(f.cmbSoundAlert.listIndex(), 2);
  EXPECT_EQ(Items(f.cmbSoundWin), (std::vector<std::string>{"none", "tada"}));
  EXPECT_EQ(f.cmbSoundWin.listIndex(), 1);
  EXPECT_EQ(Items(f.cmbGamesPerPage),
            (std::vector<std::string>{"1 game/page", "2 games/page", "3 games/page", "4 games/page",
                                      "6 games/page", "8 games/page", "12 games/page"}));
  EXPECT_EQ(f.cmbGamesPerPage.listIndex(), 0);
  // Boxes 1 to 19 follow bits 1 to 19 of AlertTechniques and SolveTechniques.
  for (int i = 1; i <= 19; ++i) {
    EXPECT_EQ(f.chkShowConflicts(i).value(), i == 1 || i == 19 ? 1 : 0) << i;
    EXPECT_EQ(f.chkUseLogic(i).value(), i == 2 || i == 19 ? 1 : 0) << i;
  }
  EXPECT_EQ(f.txtMaxSinglesLinks.text(), "10");
  EXPECT_EQ(f.txtMaxRPLinks.text(), "0");
  EXPECT_EQ(f.txtMaxXYLinks.text(), "81");
  EXPECT_EQ(f.chkIncludeSingles.value(), 1);
  EXPECT_EQ(f.lblDifficulty(1).caption(), "Easy");
  EXPECT_EQ(f.lblDifficulty(2).caption(), "Medium");
  // Only level 3 is starred: the level whose technique also sits in LevelTechniques[6].
  EXPECT_EQ(f.lblDifficulty(3).caption(), "*  Hard");
  EXPECT_EQ(f.lblDifficulty(4).caption(), "Very hard");
  EXPECT_EQ(f.lblDifficulty(5).caption(), "Extreme") << "a technique in no level";
  EXPECT_TRUE(f.lblRequireMsg.visible());
  EXPECT_EQ(f.hsbPrimGridThick.value(), 12);
  EXPECT_EQ(f.lblPrimGridThick.caption(), "12");
  EXPECT_EQ(f.chk3DPrimGrid.value(), 1);
  EXPECT_EQ(f.hsbSecGridThick.value(), 3);
  EXPECT_EQ(f.lblSecGridThick.caption(), "3");
  EXPECT_EQ(f.chk3DSecGrid.value(), 1);
  EXPECT_EQ(f.hsbThicknessExt3dBorder.value(), 7);
  EXPECT_EQ(f.lblThicknessExt3DBorder.caption(), "7");
  EXPECT_EQ(f.hsbExtMarginThickness.value(), 44);
  EXPECT_EQ(f.lblExtMarginThickness.caption(), "44");
  EXPECT_EQ(f.chk3DExposedCells.value(), 0);
  EXPECT_EQ(f.chk3DUnknownCells.value(), 1);
  EXPECT_EQ(f.chk3DSelectedCells.value(), 0);
  // With " Maintain aspect" ticked, fitting to the full page needs the board's shape; no board
  // has been drawn yet, so the kept sizes stay (the first drawing fits them); off the Print
  // page nothing centres the offsets.
  EXPECT_EQ(f.txtPrintWidth.text(), "5");
  EXPECT_EQ(f.txtPrintHeight.text(), "3.5");
  EXPECT_EQ(f.txtPrintLeft.text(), "-0.25");
  EXPECT_EQ(f.txtPrintTop.text(), "0.01");
  EXPECT_EQ(f.chkAspect.value(), 1);
  EXPECT_EQ(f.chkPrintCenter.value(), 1);
  EXPECT_EQ(f.chkFullPage.value(), 1);
  EXPECT_EQ(f.chkGreyScale.value(), 1);
  EXPECT_EQ(f.chkIncludeSolutions.value(), 0);
  EXPECT_TRUE(f.optPencilmarkGrid(1).value());
  EXPECT_EQ(f.chkPencilmarkGridLines.value(), 1);
  EXPECT_TRUE(f.optRevealPattern(9).value());
  EXPECT_EQ(f.chkFillPMs.value(), 1);
  EXPECT_EQ(f.chkApplySolveLogic.value(), 1);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(f.chkDifficulty(i).value(), i == 1 || i == 5 ? 1 : 0) << i;
  EXPECT_EQ(f.txtMinNumGivens.text(), "20");
  EXPECT_EQ(f.txtMaxNumGivens.text(), "33");
  EXPECT_TRUE(f.optColumnFormat(1).value());
  EXPECT_TRUE(f.optRowFormat(4).value());
  EXPECT_TRUE(f.optCoordSeparator(2).value());
  EXPECT_TRUE(f.optCoordBrackets(3).value());
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(f.hsbColor(i).width(), 147) << i;
  // What the load leaves at its design value.
  EXPECT_TRUE(f.optTableColors(0).value());
  // The colour option and slot stay at 0 because the load does not set them.
  EXPECT_EQ(f.ColorSlot, 0);
  EXPECT_TRUE(f.optPrintGame(0).value());
  EXPECT_EQ(f.txtNumPages.text(), "1");
  EXPECT_EQ(f.txtMaxInferenceLinks.text(), "81");
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(f.hsbColor(i).value(), 0) << i;
  EXPECT_EQ(f.cmbDiceSound.listCount(), 0);
  EXPECT_FALSE(f.lblDifficulty(19).visible());
  EXPECT_FALSE(f.chkIncludeSingles.visible());
  EXPECT_FALSE(f.chkGreyScale.visible());
  EXPECT_FALSE(f.framePages.visible());
  // Loading writes no setting back.
  EXPECT_EQ(AlertSound, 2);
  EXPECT_EQ(ExtMarginThickness, 44);
  EXPECT_TRUE(LastErrorText.empty()) << LastErrorText;
}

TEST_F(Load, PlainNamesListsAndChoicesOutOfRange) {
  // AlertSound 7 lies past the four entries, so the list shows index 0, "none".
  AlertSound = 7;
  AlertSoundFiles = {"3", "ring 2.alr", "a.b.alr", "c.alr"};
  AnnouncerSoundFiles = {"9", "one.ano", "two.ano", "three.ano"};
  WinSoundFiles = {"lots", "w.win"};
  LevelTechniques[6] = 0;
  frmConfigure& f = Open(0);
  EXPECT_EQ(Items(f.cmbSoundAlert), (std::vector<std::string>{"none", "ring 2", "a", "c"}));
  EXPECT_EQ(f.cmbSoundAlert.listIndex(), 0);
  // The count 9 exceeds the three names given, so only those three are added after "none".
  EXPECT_EQ(f.cmbSoundAnnouncer.listCount(), 4) << "never past the list's end";
  // A count that is not a number adds no names.
  EXPECT_EQ(Items(f.cmbSoundWin), (std::vector<std::string>{"none"}));
  // With LevelTechniques[6] cleared, no label is starred and the requirement message hides.
  EXPECT_FALSE(f.lblRequireMsg.visible());
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(f.lblDifficulty(i).caption().rfind("*", 0), std::string::npos);
}

TEST_F(Load, ANoVolumeDeviceDisablesTheVolumeBarsAtZero) {
  // The fixture's sound device reports no volume control.
  sound.available = false;
  frmConfigure& f = Open(0);
  for (int i = 0; i <= 3; ++i) {
    EXPECT_FALSE(f.hsbVolume(i).enabled()) << i;
    EXPECT_EQ(f.hsbVolume(i).value(), 0) << i;
  }
  // The stored volume is untouched even though the bars show 0.
  EXPECT_EQ(Volumes[0], 32000);
}

TEST_F(Load, TheLoadRunsInOrderWithItsFlagsAndWritesNothingBack) {
  frmConfigure& f = Open(0);
  ASSERT_FALSE(hooks.calls.empty());
  // The first hook call places the form with open=1, and no layout runs during the load.
  EXPECT_EQ(hooks.calls[0], "PlaceForm open=1");
  EXPECT_EQ(hooks.count("LayoutMainForm"), 0);
  EXPECT_EQ(f.lblExtMarginThickness.caption(), "44");
  EXPECT_FALSE(f.SuppressEvents);
  // Both flags are clear once the load ends, and the open flag is set.
  EXPECT_FALSE(f.Busy);
  EXPECT_TRUE(ConfigureFormOpen);
}

TEST_F(Load, BadValuesAreRecordedAndEveryLaterRowIsStillFilled) {
  // Option 12 does not exist, so the load raises error 340.
  RevealPattern = 12;
  frmConfigure& f = Open(0);
  // The text joins the error's description and number with the place "Form Configure Form_load".
  EXPECT_EQ(LastErrorText,
            "Control array element doesn't exist, Error #340\r occurred, at: Form Configure Form_load");
  // No reveal option is set, yet the load goes on: the later controls still get their values.
  for (int i = 0; i <= 9; ++i) EXPECT_FALSE(f.optRevealPattern(i).value()) << i;
  EXPECT_EQ(f.chkFillPMs.value(), 1);
  EXPECT_EQ(f.txtMaxNumGivens.text(), "33");
  EXPECT_TRUE(f.optCoordBrackets(3).value());
  EXPECT_EQ(f.hsbColor(2).width(), 147);
}

TEST_F(Load, AVolumeBeyondTheBarLeavesThatBarOnly) {
  // A volume too large for bar 1 leaves only that bar at 0. PencilmarkGrid -1 raises error 340
  // later in the load.
  Volumes[1] = 70000;
  PencilmarkGrid = -1;
  frmConfigure& f = Open(0);
  EXPECT_EQ(f.hsbVolume(0).value(), 125);
  EXPECT_EQ(f.hsbVolume(1).value(), 0);
  EXPECT_EQ(f.hsbVolume(2).value(), 125);
  EXPECT_EQ(f.hsbVolume(3).value(), 125);
  // The later error overwrites the earlier one.
  EXPECT_NE(LastErrorText.find("Error #340"), std::string::npos) << LastErrorText;
  // Neither grid option is chosen for -1.
  EXPECT_FALSE(f.optPencilmarkGrid(0).value());
  EXPECT_FALSE(f.optPencilmarkGrid(1).value());
}

TEST_F(Load, ANoPageTabFillsEveryControlAndLeavesTheBarAlone) {
  // Tabs 8 and 9 open no page: pages 0 to 7 stay hidden, the bar stays hidden with Max 500, and
  // every control is still filled.
  for (int tab : {8, 9}) {
    frmConfigure& f = Open(tab);
    for (int k = 0; k <= 7; ++k) EXPECT_FALSE(f.Page(k)->visible()) << k;
    EXPECT_FALSE(f.vsbTabContainer.visible());
    EXPECT_EQ(f.vsbTabContainer.max(), 500);
    EXPECT_EQ(f.txtMinNumGivens.text(), "20");
    EXPECT_TRUE(f.optCoordBrackets(3).value());
    // Resets the forms so the next Open loads a new window.
    forms::testing::resetForms();
  }
}

TEST_F(Load, CloseFormReadsTheLeadingNumbersOfThePrintBoxes) {
  // Not fitted, not centred: the preview would write the boxes itself.
  PrintFullPage = PrintAspect = PrintCenter = false;
  frmConfigure& f = Open(2);
  const struct {
    const char* text;
    double value;
  } cases[] = {{"2.5", 2.5}, {"", 0}, {"-", 0}, {".", 0}, {"12abc", 12}, {"1e3", 1}, {" 2.5x", 2.5}};
  // CloseForm reads only each box's leading number: "12abc" gives 12, "1e3" gives 1, " 2.5x" gives
  // 2.5 past the space, and "", "-" and "." give 0.
  for (const auto& c : cases) {
    f.txtPrintWidth.setText(c.text);
    f.txtPrintHeight.setText(c.text);
    f.txtPrintLeft.setText(c.text);
    f.txtPrintTop.setText(c.text);
    f.CloseForm();
    EXPECT_DOUBLE_EQ(PrintWidth, c.value) << c.text;
    EXPECT_DOUBLE_EQ(PrintHeight, c.value) << c.text;
    EXPECT_DOUBLE_EQ(PrintLeft, c.value) << c.text;
    EXPECT_DOUBLE_EQ(PrintTop, c.value) << c.text;
  }
  // CloseForm also stores the window's left and top, rounded.
  EXPECT_EQ(ConfigureFormLeft, int32_t(std::nearbyint(f.left())));
  EXPECT_EQ(ConfigureFormTop, int32_t(std::nearbyint(f.top())));
}

TEST_F(Load, AMinimisedWindowStoresItsPrintSizesButNotItsPlace) {
  frmConfigure& f = Open(2);
  f.setWindowState(forms::vbMinimized);
  forms::testing::processEvents();
  // -7 marks the stored place so the test can see that CloseForm leaves it.
  ConfigureFormLeft = ConfigureFormTop = -7;
  f.txtPrintWidth.setText("6.25");
  f.CloseForm();
  // The print width is stored even while minimised.
  EXPECT_DOUBLE_EQ(PrintWidth, 6.25);
  EXPECT_EQ(ConfigureFormLeft, -7);
  EXPECT_EQ(ConfigureFormTop, -7);
}

TEST_F(Load, TheSizesRoundTripThroughTheBoxes) {
  // Without fitting, keeping the aspect or centring, the boxes hold the loaded values unchanged.
  PrintFullPage = PrintAspect = PrintCenter = false;
  for (double v : {5.0, 3.5, 0.01, -0.25}) {
    PrintWidth = PrintHeight = PrintLeft = PrintTop = v;
    frmConfigure& f = Open(2);
    f.CloseForm();
    // EXPECT_EQ rather than a near comparison: each value must come back exactly.
    EXPECT_EQ(PrintWidth, v);
    EXPECT_EQ(PrintHeight, v);
    EXPECT_EQ(PrintLeft, v);
    EXPECT_EQ(PrintTop, v);
    forms::testing::resetForms();
  }
}

TEST_F(Load, UnloadStoresClearsTheFlagAndTheNextOpeningStartsFresh) {
  PrintFullPage = PrintAspect = false;
  frmConfigure& f = Open(7);
  SetClient(f, 700, 600);
  // ColorSlot 5 and the scrolled Coordinates page let the next opening show that neither carries
  // over.
  f.ColorSlot = 5;
  f.txtPrintWidth.setText("7.5");
  ASSERT_TRUE(f.vsbTabContainer.visible());
  // Unloading stores the boxes and clears ConfigureFormOpen; processEvents lets the unload
  // complete.
  forms::unload<frmConfigure>();
  forms::testing::processEvents();
  EXPECT_FALSE(ConfigureFormOpen);
  EXPECT_DOUBLE_EQ(PrintWidth, 7.5);
  EXPECT_FALSE(forms::loaded<frmConfigure>());
  ConfigTab = 8;
  // With ConfigTab 8, forms::form loads a new window: ColorSlot is back to 0, the bar is hidden,
  // Coordinates sits at top 0, and the width box reads the stored 7.5.
  frmConfigure& g = forms::form<frmConfigure>();
  EXPECT_EQ(g.ColorSlot, 0);
  EXPECT_FALSE(g.vsbTabContainer.visible());
  EXPECT_EQ(g.picTabCoordinates.top(), 0);
  EXPECT_EQ(g.txtPrintWidth.text(), "7.5");
  EXPECT_TRUE(ConfigureFormOpen);
}

TEST_F(Load, CtrlCAndCtrlVWorkOnTheActiveTextBoxOnly) {
  PrintFullPage = false;  // the width box takes the focus
  frmConfigure& f = Open(2);
  f.txtPrintWidth.setText("123");
  f.txtPrintWidth.setFocus();
  forms::testing::processEvents();
  ASSERT_EQ(f.activeControl(), &f.txtPrintWidth);
  f.txtPrintWidth.setSelStart(0);
  f.txtPrintWidth.setSelLength(2);
  forms::Clipboard::setText("old");
  // 67 is the key code of C and 86 that of V. key is held in a variable and set again before each
  // different key.
  int16_t key = 67;
  // With Shift also held, Ctrl+C copies nothing.
  f.Form_KeyDown(key, forms::vbCtrlMask | forms::vbShiftMask);
  EXPECT_EQ(forms::Clipboard::getText(), "old");
  f.Form_KeyDown(key, forms::vbCtrlMask);
  // Ctrl+C copies the selected first two characters of "123".
  EXPECT_EQ(forms::Clipboard::getText(), "12");
  forms::Clipboard::setText("9");
  key = 86;
  f.Form_KeyDown(key, forms::vbCtrlMask);
  // Ctrl+V replaces the selection "12" with "9", leaving "93".
  EXPECT_EQ(f.txtPrintWidth.text(), "93");
  f.chkAspect.setFocus();
  forms::testing::processEvents();
  forms::Clipboard::setText("x");
  key = 67;
  // With the check box active, Ctrl+C leaves the clipboard as it was.
  f.Form_KeyDown(key, forms::vbCtrlMask);
  EXPECT_EQ(forms::Clipboard::getText(), "x");
}

TEST_F(Load, TheMarginBarStoresAndRelaysOutUnlessTheWindowWritesItsControls) {
  frmConfigure& f = Open(5);
  hooks.calls.clear();
  f.hsbExtMarginThickness.setValue(28);
  EXPECT_EQ(ExtMarginThickness, 28);
  EXPECT_EQ(f.lblExtMarginThickness.caption(), "28");
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"LayoutMainForm", "DrawBoard", "RefreshMainForm"}));
  hooks.calls.clear();
  // Under each flag the bar steps by 1, from 28 to 29 to 30. The label follows, but the setting
  // stays 28 and no hook runs.
  for (bool* flag : {&f.Busy, &f.SuppressEvents}) {
    *flag = true;
    f.hsbExtMarginThickness.setValue(f.hsbExtMarginThickness.value() + 1);
    *flag = false;
  }
  EXPECT_EQ(ExtMarginThickness, 28);
  EXPECT_EQ(f.lblExtMarginThickness.caption(), "30");
  EXPECT_TRUE(hooks.calls.empty());
}

}  // namespace
}  // namespace cfgtest
