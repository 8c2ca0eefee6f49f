// The whole program in-process and offscreen: start-up, the first drawn board, the about
// box, shutdown and the settings file, with the program folder injected.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "configure/frm_configure.h"
#include "engine/cnst.h"
#include "fixture.h"
#include "program_fixture.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/pointer.h"
#include "forms/printer.h"
#include "forms/runtime_error.h"
#include "forms/sound.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "forms/testing/scripted_dialogs.h"
#include "gamefiles/frm_about.h"
#include "gamefiles/frm_file.h"
#include "gamefiles/frm_solutions.h"
#include "gamefiles/frm_statistics.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/main_window_host.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"
#include "mainwindow/program_state.h"
#include "printing/print_preview.h"
#include "state_table.h"

namespace fs = std::filesystem;

namespace {

using mwtest::Asked;
using mwtest::Main;
using mwtest::ReadFile;
using mwtest::WriteFile;
using ProgramTest = mwtest::ProgramTest;

// Reads field `field` (counted from 0) of record `record` (counted from 1) as a little-endian
// 32-bit value; each record is 40 bytes, ten fields of four. Record 5, field 3 starts at 4 * 40 +
// 3 * 4 = 172. Nothing checks bounds, so callers assert the 440-byte size (eleven records) before
// reading.
int32_t Field(const std::vector<uint8_t>& b, int record, int field) {
  const size_t at = size_t((record - 1) * 40 + field * 4);
  // The low byte comes first and the unsigned total is cast to int32_t, so four 0xFF bytes read as
  // -1. The open-window checks below expect that value for a set flag.
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                 uint32_t(b[at + 3]) << 24);
}

// Does the opposite of Field, writing v low byte first at the same offset. The tests use it to
// edit a settings file by hand before a restart, and the vector must already reach the field.
void SetField(std::vector<uint8_t>& b, int record, int field, int32_t v) {
  const size_t at = size_t((record - 1) * 40 + field * 4);
  // Shifting the unsigned copy keeps negative values well defined: -1 writes four 0xFF bytes, and
  // INT32_MIN writes 0x00, 0x00, 0x00, 0x80.
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}


// With no settings file the program keeps its defaults, centres the window across the screen at
// the top and writes a fresh eleven-record file at shutdown.
TEST_F(ProgramTest, FirstStartKeepsTheDefaultsAndCentresTheWindowAtTheTop) {
  // The sentinels (-1, 0 and "unset") show it if the about-box step never ran, because the checks
  // after Run would then fail on them.
  int32_t left = -1, top = -1, width = 0;
  std::string error = "unset";
  Run([&] {
    frmMain& f = Main();
    left = int32_t(std::lround(f.left()));
    top = int32_t(std::lround(f.top()));
    width = int32_t(std::lround(f.width()));
    // Copied inside the step and checked after Run. An empty string there means start-up recorded
    // no trapped error.
    error = CNST::LastErrorText;
    EXPECT_EQ(f.caption(), "Kestrovan");
    EXPECT_EQ(CNST::AppFolder, folder_.string() + "/");
    EXPECT_EQ(CNST::LastFolder, CNST::AppFolder);
    EXPECT_EQ(forms::App::helpFile(), CNST::AppFolder + "Kestrovan.chm");
    EXPECT_EQ(CNST::PrimaryGridThickness, 8);
    EXPECT_EQ(CNST::ExtMarginThickness, 30);
    // Colours are packed as red | green << 8 | blue << 16, so this is the default value of colour
    // slot 1.
    EXPECT_EQ(CNST::Colors[1], 66 | (120 << 8) | (107 << 16));
    EXPECT_EQ(CNST::Volumes[2], 32000);
    EXPECT_EQ(CNST::AlertSoundFiles, std::vector<std::string>{"0"});
    EXPECT_EQ(CNST::AlertSound, 0);
    EXPECT_FALSE(CNST::GameModified);
    EXPECT_EQ(CNST::HistoryCount, 1);
    EXPECT_EQ(CNST::GameLevel, CNST::LevelMultipleSolutions) << "the empty board is rated";
    // 0x3FE has bits 1 through 9 set and bit 0 clear.
    EXPECT_EQ(CNST::DigitFilter, 0x3FE);
    // The window background is colour slot 11, which the board test below also expects in the
    // margin beside the border.
    EXPECT_EQ(f.backColor(), CNST::Colors[11]);
    EXPECT_EQ(CNST::TextColor, 0xFFFFFF);
    // No printer: the PDF printer's letter page less its margins.
    EXPECT_DOUBLE_EQ(CNST::PrintableWidth, 8.0);
    EXPECT_DOUBLE_EQ(CNST::PrintableHeight, 10.5);
    EXPECT_EQ(forms::Printer().scaleMode(), forms::ScaleTwips);
  });
  // Checked outside the step, once the program has ended and the settings file is written.
  EXPECT_EQ(error, "");
  EXPECT_EQ(top, 0);
  // Horizontal centring is checked with a tolerance of 15 units for rounding; the top is exactly
  // 0.
  EXPECT_NEAR(left, (forms::Screen::width() - width) / 2, 15);
  // The file is written at shutdown: eleven 40-byte records. Record 1 field 1 holds the primary
  // grid thickness of 8, and record 5 begins with the window state and rectangle, here state 0 and
  // top 0.
  const std::vector<uint8_t> file = ReadFile(Config());
  ASSERT_EQ(file.size(), 440u);
  EXPECT_EQ(Field(file, 1, 0), 220);
  EXPECT_EQ(Field(file, 1, 1), 8);
  EXPECT_EQ(Field(file, 5, 0), 0);
  EXPECT_EQ(Field(file, 5, 2), 0);
  // Only config.sdu may remain in the program folder, so no temporary or side file is left from
  // saving.
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_TRUE(entry.path().filename() == "config.sdu") << entry.path() << " left behind";
}

// The about-box step runs over the drawn main window, so the board must already be painted when
// the box opens. Pixels are probed at known layout positions.
TEST_F(ProgramTest, TheFirstBoardIsOnScreenBeforeTheAboutBoxOpens) {
  Run([&] {
    frmMain& f = Main();
    // grab returns the form's client image; the assert below ties its width to scaleWidth, so the
    // probes use client pixels.
    const forms::testing::Image shot = forms::testing::grab(f);
    // Recomputes the layout from the same three inputs the program uses, giving expected positions
    // without reading them back from the controls.
    const CNST::MainFormLayout l =
        CNST::ComputeMainFormLayout(f.scaleWidth(), f.scaleHeight(), f.picToolbar.height());
    // px reads one pixel of the captured image as a packed colour, the same packing CNST::Colors
    // and CNST::Grey use.
    auto px = [&](int x, int y) { return shot.pixel(x, y); };
    // ASSERT, because every probe below indexes the shot by these coordinates.
    ASSERT_EQ(shot.width(), int(f.scaleWidth()));
    // Written out, with the menu bar, to be looked at.
    forms::testing::grabWindow(f).save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/main_window.png");
    // The board picture stands where the layout puts it.
    EXPECT_EQ(int(f.picBoard.left()), l.pictureLeft);
    EXPECT_EQ(int(f.picBoard.top()), l.pictureTop);
    EXPECT_EQ(forms::testing::controlRect(f.picBoard),
              (forms::testing::Rect{l.pictureLeft, l.pictureTop, l.pictureWidth, l.pictureHeight}));
    // Shorthands for the picture rectangle. ColumnLeft and RowTop are offsets inside the picture,
    // so each probe adds x0 or y0.
    const int x0 = l.pictureLeft, y0 = l.pictureTop, w = l.pictureWidth, h = l.pictureHeight;
    // The border probes at 2 and 3 pixels in lie within the bevel only while this thickness is 10,
    // which is checked below.
    const int E = CNST::Ext3DBorderThickness;
    // A cell centre, a box line and the raised outer border.
    EXPECT_EQ(px(x0 + CNST::ColumnLeft(5) + l.cellWidth / 2, y0 + CNST::RowTop(5) + l.cellHeight / 2),
              CNST::Colors[1]);
    // Two pixels left of column 4's left edge lies on a grid line, which is expected black (0).
    EXPECT_EQ(px(x0 + CNST::ColumnLeft(4) - 2, y0 + CNST::RowTop(2) + 5), 0);
    // The top and left edges are lighter (235, 210) and the bottom and right darker (64, 90),
    // which gives the raised look.
    EXPECT_EQ(px(x0 + w / 2, y0 + 2), CNST::Grey(235));
    EXPECT_EQ(px(x0 + 2, y0 + h / 2), CNST::Grey(210));
    EXPECT_EQ(px(x0 + w / 2, y0 + h - 3), CNST::Grey(64));
    EXPECT_EQ(px(x0 + w - 3, y0 + h / 2), CNST::Grey(90));
    EXPECT_EQ(E, 10);
    // The margin in the window background (beside the border, clear of the row labels), and
    // the bevel's corners.
    EXPECT_EQ(px(x0 - 5, y0 + 2), CNST::Colors[11]);
    // W and H cover the whole client image. These corners probe the window's own bevel, not the
    // board's.
    const int W = shot.width(), H = shot.height();
    EXPECT_EQ(px(0, 0), CNST::Grey(255));
    EXPECT_EQ(px(W - 1, 0), CNST::Grey(128));
    EXPECT_EQ(px(0, H - 1), CNST::Grey(128));
    EXPECT_EQ(px(W - 1, H - 1), CNST::Grey(128));
    // One pixel above the bottom the left edge is still white, so the white left line runs down to
    // the last row but one.
    EXPECT_EQ(px(0, H - 2), CNST::Grey(255));
    // The toolbar and its buttons at their layout places.
    EXPECT_EQ(forms::testing::controlRect(f.picToolbar),
              (forms::testing::Rect{1, 0, int(l.toolbarWidth), 54}));
    // All 15 tool buttons must match the layout's left and width. The first 12 sit in the upper
    // row (top 3, height 26) and the last three in a lower row (top 32, height 18).
    for (int i = 0; i < 15; ++i) {
      const forms::testing::Rect g = forms::testing::controlRect(f.cmdTool(i));
      EXPECT_EQ(g.left, l.buttonLeft[i]) << i;
      EXPECT_EQ(g.width, l.buttonWidth[i]) << i;
      EXPECT_EQ(g.top, i < 12 ? 3 : 32) << i;
      EXPECT_EQ(g.height, i < 12 ? 26 : 18) << i;
    }
    // The picture on screen is the off-screen board.
    for (int y = 0; y < h; y += 7)
      for (int x = 0; x < w; x += 7) ASSERT_EQ(f.picBoard.point(x, y), f.picBoardBuild.point(x, y));
  });
}

// Most menu captions show a shortcut after a tab, but walking the whole menu tree shows that only
// the Pause item binds a real key.
TEST_F(ProgramTest, StartupCaptionsAndTheOnlyAccelerator) {
  std::vector<std::string> captions;
  std::vector<std::string> shortcuts;
  Run([&] {
    frmMain& f = Main();
    // Gathered in the same order as the expected list below; the loops add the indexed arrays,
    // whose index 0 is the "All" item.
    std::vector<forms::Menu*> items = {&f.mnuRestartSameGame, &f.mnuOpen, &f.mnuSave, &f.mnuSaveAs,
                                       &f.mnuPrint, &f.mnuGameRandom, &f.mnuGameClipboard,
                                       &f.mnuGameTextString, &f.mnuGameBlankGrid, &f.mnuCopyGridFormat,
                                       &f.mnuCopySingleLineFormat, &f.mnuUndo, &f.mnuReDo,
                                       &f.mnuTakeSnapshot, &f.mnuUseSnapshot};
    for (int i = 0; i <= 9; ++i) items.push_back(&f.mnuInsertNumber(i));
    for (int i = 0; i <= 9; ++i) items.push_back(&f.mnuDeleteNumber(i));
    for (forms::Menu* m : {&f.mnuSelectColumn, &f.mnuSelectRow, &f.mnuSelectBox, &f.mnuSelectDomain,
                           &f.mnuSelectPeers, &f.mnuSelectIntersection, &f.mnuSelectWholeGrid,
                           &f.mnuRotateGrid90Left, &f.mnuRotateGrid90Right, &f.mnuMirrorGrid, &f.mnuFlipGrid})
      items.push_back(m);
    for (int i = 0; i <= 9; ++i) items.push_back(&f.mnuGridView(i));
    for (forms::Menu* m : {&f.mnuHint, &f.mnuShowAlertReason, &f.mnuShowLogicNeeded, &f.mnuApplyLogic,
                           &f.mnuSolveGame, &f.mnuHideSelectedCellsConditional,
                           &f.mnuHideSelectedCellsForce, &f.mnuExposeSelectedCells, &f.mnuMakeGiven})
      items.push_back(m);
    // The captions are copied inside the step so that they are compared after the program has
    // ended.
    for (forms::Menu* m : items) captions.push_back(m->caption());
    EXPECT_EQ(f.mnuConfigure.caption(), "&Configure ...");
    EXPECT_EQ(f.mnuShowSolution.caption(), "Show &solution(s)");
    EXPECT_EQ(f.mnuSetNumbers(4).caption(), "&4");
    // The clock was started with the first game: the item reads "Pause", without its mnemonic.
    EXPECT_EQ(f.mnuPauseTime.caption(), "Pause");
    // Every action of the menu tree: only Pause carries a key.
    std::function<void(const std::vector<forms::testing::MenuEntry>&)> walk =
        [&](const std::vector<forms::testing::MenuEntry>& entries) {
          for (const forms::testing::MenuEntry& e : entries) {
            // Each bound key is recorded as "text=shortcut", whatever the depth of its entry.
            if (!e.shortcut.empty()) shortcuts.push_back(e.text + "=" + e.shortcut);
            walk(e.items);
          }
        };
    walk(forms::testing::menuBar(f));
  });
  // Each caption is the visible text, then a tab, then the shortcut text shown in the menu.
  const std::vector<std::string> expected = {
      "&Restart\tCtrl+R", "&Open\tCtrl+O", "&Save\tCtrl+S", "Save &As\tCtrl+A", "&Print\tCtrl+P",
      "&Random\tCtrl+N", "From &clipboard\tCtrl+V", "From &text string\tCtrl+T", "&Blank grid\tCtrl+B",
      "&Grid format\tCtrl+C", "&Single-line format\tCtrl+ -", "&UnDo (Page Up)\tCtrl+Z",
      "R&eDo (Page Dn)\tCtrl+Y", "Take &snapshot\tS", "&Use snapshot\tU", "&All\tInsert",
      "&1\tCtrl+1", "&2\tCtrl+2", "&3\tCtrl+3", "&4\tCtrl+4", "&5\tCtrl+5", "&6\tCtrl+6",
      "&7\tCtrl+7", "&8\tCtrl+8", "&9\tCtrl+9", "&All\tDel", "&1\tShift+1", "&2\tShift+2",
      "&3\tShift+3", "&4\tShift+4", "&5\tShift+5", "&6\tShift+6", "&7\tShift+7", "&8\tShift+8",
      "&9\tShift+9", "Select &column\tC", "Select &row\tR", "Select &box\tB", "Select &domain\tD",
      "Select &peers\tP", "Select &intersection\tI", "Select &whole grid\tW",
      "Rotate 90` &left\tShift+L", "Rotate 90` &right\tShift+R", "&Mirror (horizontal)\tShift+M",
      "&Flip (vertical)\tShift+F", "&All\tCtrl+Shift+0", "&1\tCtrl+Shift+1", "&2\tCtrl+Shift+2",
      "&3\tCtrl+Shift+3", "&4\tCtrl+Shift+4", "&5\tCtrl+Shift+5", "&6\tCtrl+Shift+6",
      "&7\tCtrl+Shift+7", "&8\tCtrl+Shift+8", "&9\tCtrl+Shift+9", "&Hint\tH",
      "Show reason for &alert in selected cell\tA", "Show &logic needed to solve\tL",
      "Apply selected solve l&ogic\tCtrl+L", "Solve this ga&me\tShift+Z",
      "Hide selected cells (co&nditional)\tCtrl+H", "Hide selected cells (a&bsolute)\tShift+H",
      "E&xpose selected cells\tCtrl+X", "Make selected cells &given\tCtrl+G"};
  // Guards the expected list itself: 15 + 10 + 10 + 11 + 10 + 9 = 65 items are pushed above.
  ASSERT_EQ(expected.size(), 65u);
  EXPECT_EQ(captions, expected);
  // Pause=F12 is the only real shortcut anywhere in the tree.
  EXPECT_EQ(shortcuts, std::vector<std::string>{"Pause=F12"});
}

// Built directly, outside Run, so no Load handler has run; the values seen are the design-time
// ones.
TEST_F(ProgramTest, TheDesignBeforeStartUp) {
  // The window as designed, without its Load handler.
  auto f = std::make_unique<frmMain>();
  EXPECT_EQ(f->caption(), "Kestrovan");
  EXPECT_EQ(f->backColor(), 0xC0C0C0);
  EXPECT_FALSE(f->mnuUseSnapshot.enabled());
  EXPECT_TRUE(f->mnuViewToolBar.checked());
  EXPECT_TRUE(f->mnuViewToolTips.checked());
  EXPECT_TRUE(f->mnuViewCoordinates.checked());
  EXPECT_EQ(f->mnuGridView(3).caption(), "&3's");
  EXPECT_EQ(f->mnuGridView(0).caption(), "&All");
  EXPECT_EQ(f->mnuStrongLinks(1).caption(), "&Only in isolated views");
  const char* captions[15] = {"Esc", "1", "2", "3", "4", "5", "6", "7",
                              "8", "9", "All", "+/-", "Select singles", "Edit", "View"};
  // Packed as red | green << 8 | blue << 16, like the program's colour table.
  const int32_t blue = 50 | (163 << 8) | (255 << 16), grey = 0xC0C0C0;
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(f->cmdTool(i).caption(), captions[i]);
    // Buttons 1 to 10 and 13 are blue; 0, 11, 12 and 14 are grey.
    EXPECT_EQ(f->cmdTool(i).backColor(), (i >= 1 && i <= 10) || i == 13 ? blue : grey) << i;
    EXPECT_EQ(f->cmdTool(i).style(), 1);
  }
  // The last three buttons carry their tags as strings, which the check compares as written.
  EXPECT_EQ(f->cmdTool(12).tag(), "10");
  EXPECT_EQ(f->cmdTool(13).tag(), "0");
  EXPECT_EQ(f->cmdTool(14).tag(), "20");
  EXPECT_DOUBLE_EQ(f->cmdTool(12).fontSize(), f->cmdTool(14).fontSize());
  EXPECT_EQ(f->cmdTool(13).fontName(), "Arial");
  // The qualified call gives the image surface's own size in pixels rather than the control's
  // width.
  EXPECT_EQ(f->picTexture.ImageSurface::width(), 56);
  EXPECT_EQ(f->picTexture.ImageSurface::height(), 728);
  EXPECT_EQ(f->picPrint.ImageSurface::width(), 500);
  EXPECT_EQ(f->picPrint.point(250, 250), 0xFFFFFF);
  EXPECT_EQ(f->tmrSolveTime.interval(), 1000);
  EXPECT_TRUE(f->tmrSolveTime.enabled());
  EXPECT_EQ(f->tmrGameWon.interval(), 40);
  EXPECT_FALSE(f->tmrGameWon.enabled());
  // The top-level menus in their order, the Time menu sixth.
  std::vector<std::string> bar;
  // Hidden entries and separators of the top bar are left out, so only the six menus the user sees
  // are compared.
  for (const forms::testing::MenuEntry& e : forms::testing::menuBar(*f))
    if (e.visible && !e.separator) bar.push_back(e.text);
  EXPECT_EQ(bar, (std::vector<std::string>{"&Game", "&Action", "&View", "&Statistics", "&Help", "&Time"}));
}

// Statistics is a top-level menu with no items. Choosing it must run its click handler at once,
// exactly once.
TEST_F(ProgramTest, StatisticsRunsAtOnceWhenChosen) {
  int clicks = 0;
  Run([&] {
    frmMain& f = Main();
    // ASSERT that the program wired a handler before it is replaced, so the count shows the menu's
    // own dispatch rather than the statistics work.
    ASSERT_TRUE(bool(f.mnuStatistics.onClick));
    f.mnuStatistics.onClick = [&] { ++clicks; };
    // opensMenu is false: the entry has no dropdown to open first.
    EXPECT_FALSE(forms::testing::opensMenu(f.mnuStatistics)) << "no items to open";
    forms::testing::chooseMenu(f.mnuStatistics);
  });
  EXPECT_EQ(clicks, 1);
}

// The settings are saved at close, edited by hand in the file, and then read back on a restart.
TEST_F(ProgramTest, RestartRestoresSettingsAndRectangle) {
  Run(nullptr, [&] {
    frmMain& f = Main();
    // move takes left, top, width and height in the form's units; DoEvents lets the program's move
    // and resize handlers store the new rectangle before the close.
    f.move(1500, 600, 9000, 9495);
    forms::DoEvents();
    CNST::BoardTexture = 3;
    CNST::ShowCoordinates = false;
    CNST::Volumes[1] = 4096;
    CloseMain();
  });
  // Record 5 fields 1 to 4 hold the normal rectangle as left, top, width and height.
  std::vector<uint8_t> file = ReadFile(Config());
  ASSERT_EQ(file.size(), 440u);
  EXPECT_EQ(Field(file, 5, 1), 1500);
  EXPECT_EQ(Field(file, 5, 2), 600);
  EXPECT_EQ(Field(file, 5, 3), 9000);
  EXPECT_EQ(Field(file, 5, 4), 9495);
  // Edited by hand: a box line of 16, a texture and 3D grid lines.
  SetField(file, 1, 1, 16);
  SetField(file, 2, 5, -1);
  SetField(file, 2, 6, -1);
  SetField(file, 2, 8, 7);
  WriteFile(Config(), file);
  // Restart gives fresh program state, so everything checked next can only come from the edited
  // file.
  Restart();
  Run([&] {
    frmMain& f = Main();
    EXPECT_EQ(std::lround(f.left()), 1500);
    EXPECT_EQ(std::lround(f.top()), 600);
    EXPECT_EQ(std::lround(f.width()), 9000);
    EXPECT_EQ(std::lround(f.height()), 9495);
    EXPECT_EQ(CNST::PrimaryGridThickness, 16);
    EXPECT_TRUE(CNST::PrimGrid3D);
    EXPECT_TRUE(CNST::SecGrid3D);
    EXPECT_EQ(CNST::UnexposedTexture, 7);
    EXPECT_EQ(CNST::BoardTexture, 3);
    EXPECT_FALSE(CNST::ShowCoordinates);
    EXPECT_FALSE(f.mnuViewCoordinates.checked());
    EXPECT_EQ(CNST::Volumes[1], 4096);
  });
  // The second shutdown writes the hand-edited 16 back unchanged.
  EXPECT_EQ(Field(ReadFile(Config()), 1, 1), 16);
}

// Closing maximised stores state 2 in record 5 field 0 but keeps the normal rectangle given
// before, not the maximised one.
TEST_F(ProgramTest, ClosingMaximisedKeepsTheNormalRectangle) {
  Run(nullptr, [&] {
    frmMain& f = Main();
    f.move(1200, 300, 9000, 9000);
    forms::DoEvents();
    // Maximised after the move, so the program has already stored 1200, 300, 9000 and 9000 as the
    // normal rectangle.
    f.setWindowState(forms::vbMaximized);
    forms::DoEvents();
    CloseMain();
  });
  std::vector<uint8_t> file = ReadFile(Config());
  ASSERT_EQ(file.size(), 440u);
  EXPECT_EQ(Field(file, 5, 0), 2);
  EXPECT_EQ(Field(file, 5, 1), 1200);
  EXPECT_EQ(Field(file, 5, 2), 300);
  EXPECT_EQ(Field(file, 5, 3), 9000);
  EXPECT_EQ(Field(file, 5, 4), 9000);
  Restart();
  Run(nullptr, [&] {
    frmMain& f = Main();
    EXPECT_EQ(f.windowState(), forms::vbMaximized);
    // Started maximised, the program still holds the normal rectangle in its state.
    EXPECT_EQ(CNST::MainFormLeft, 1200);
    EXPECT_EQ(CNST::MainFormWidth, 9000);
    CloseMain();
  });
  // Started and closed maximised: the normal rectangle is kept again.
  file = ReadFile(Config());
  EXPECT_EQ(Field(file, 5, 0), 2);
  EXPECT_EQ(Field(file, 5, 1), 1200);
  EXPECT_EQ(Field(file, 5, 3), 9000);
}

// Three answers are queued and used in order by three closes: Cancel keeps the program, Yes opens
// Save As (closed with Close, so the program stays), and No ends it.
TEST_F(ProgramTest, CancelOnAModifiedGameKeepsTheProgramRunning) {
  bool stillRunning = false;
  Run(nullptr, [&] {
    CNST::GameModified = true;
    // answer returns the dialogs object, so the answers chain.
    boxes_.answer(forms::vbCancel).answer(forms::vbYes).answer(forms::vbNo);
    CloseMain();
    // Checked right after the Cancel close, while the next closes are still ahead.
    stillRunning = forms::loaded<frmMain>() && Main().visible();
    // Queued for the Save As dialog that the Yes answer opens.
    OnFileDialog(CloseFileDialog);
    CloseMain();  // Yes, then Close in the Save As dialog: the game stays too
    stillRunning = stillRunning && forms::loaded<frmMain>();
    CloseMain();  // No: the program ends
  });
  EXPECT_TRUE(stillRunning);
  ASSERT_EQ(Asked(boxes_).size(), 3u);
  EXPECT_EQ(Asked(boxes_)[0], "Would you like to save this game first? [35] (default)");
  // The config file exists because the final No ended the program through its own close and
  // shutdown.
  EXPECT_TRUE(fs::exists(Config()));
}

// A close from outside (a taskbar's or a pager's, as the window manager sends it) with another
// window active, so that the save question stands over that window; two more while it stands,
// and two while the Save As dialog of Yes is up. The later closes are refused: the main window
// stays on screen and the question goes on to its answer. Cancel keeps the program running,
// on the game, until a close of its own; Yes saves the game under the name given; No ends.
TEST_F(ProgramTest, ClosesFromOutsideWhileTheSaveQuestionStandsAreRefused) {
  // A window to open over the main one: a name for the failure messages, and how to open it from
  // the main window's menus and return it.
  struct Window {
    const char* name;
    std::function<forms::Form&(frmMain&)> open;
  };
  const Window windows[] = {
      {"Solutions",
       [](frmMain& f) -> forms::Form& {
         forms::testing::chooseMenu(f.mnuShowSolution);
         return forms::form<frmSolutions>();
       }},
      {"Statistics",
       [](frmMain& f) -> forms::Form& {
         forms::testing::chooseMenu(f.mnuStatistics);
         return forms::form<frmStatistics>();
       }},
      {"Configure",
       [](frmMain& f) -> forms::Form& {
         forms::testing::chooseMenu(f.mnuConfigure);
         return forms::form<frmConfigure>();
       }},
  };
  // Each of the three windows is tried with each answer, nine runs in all, each from fresh state.
  const int answers[] = {forms::vbCancel, forms::vbYes, forms::vbNo};
  for (const Window& window : windows) {
    for (const int answer : answers) {
      const std::string what = std::string(window.name) + ", answer " + std::to_string(answer);
      Restart();
      fs::remove(Config());
      // The dialogs keep the questions of earlier runs across Restart, so the count taken here
      // slices off this run's questions below.
      const size_t askedBefore = boxes_.calls().size();
      // The Save As target for the Yes runs; it is removed at the end of each run so the next
      // run's check starts clean.
      const fs::path saved = folder_ / "kept.sdk";
      // Whether the main window was on screen after the closes that came while the question,
      // and the Save As dialog, stood; and whether it was after Cancel.
      std::vector<bool> onScreen;
      // Runs while the question stands (as the answer's action) and, for Yes, while the Save As
      // dialog is up. Each run adds one entry to onScreen.
      const auto twoMoreCloses = [&] {
        forms::testing::closeByWindowManager(Main());
        forms::testing::closeByWindowManager(Main());
        // processEvents delivers both closes before the main window is checked.
        forms::testing::processEvents();
        onScreen.push_back(forms::loaded<frmMain>() && Main().visible());
        // A window gone behind the question loses the game, and no close can come any more.
        if (!onScreen.back()) forms::End();
      };
      const int rc = Run(nullptr, [&] {
        frmMain& f = Main();
        // The other window is opened through the menu, so it is the program's own window, loaded
        // as the program loads it.
        forms::Form& other = window.open(f);
        // Focus goes to the other window, so the save question stands over it and not over the
        // main window.
        other.setFocus();
        // This ASSERT leaves only the step; the failure then ends the program as the fixture
        // handles step failures.
        ASSERT_TRUE(forms::testing::waitShown(other)) << what;
        CNST::GameModified = true;
        // twoMoreCloses is passed as the action to run while the box with this answer is up.
        boxes_.answer(answer, twoMoreCloses);
        if (answer == forms::vbYes)
          OnFileDialog([&](frmFile& d) {
            twoMoreCloses();
            ChooseFile(d, saved.string());
          });
        // This first close from outside raises the save question. With Yes or No the program ends
        // inside it, so only Cancel goes on.
        forms::testing::closeByWindowManager(f);
        if (answer != forms::vbCancel) return;
        // After Cancel: the main window must still be up and the game still modified. A queued No
        // and a close of its own then end the program.
        onScreen.push_back(forms::loaded<frmMain>() && Main().visible());
        EXPECT_TRUE(CNST::GameModified) << what;
        boxes_.answer(forms::vbNo);
        CloseMain();
      });
      EXPECT_EQ(rc, 0) << what;
      // No records once (during the question); Cancel twice (question, then after Cancel); Yes
      // twice (question and the Save As dialog). Every entry must be true.
      EXPECT_EQ(onScreen, std::vector<bool>(answer == forms::vbNo ? 1 : 2, true)) << what;
      // Cancel is asked twice because its later close asks again; Yes and No are asked once.
      const std::vector<std::string> asked(answer == forms::vbCancel ? 2 : 1,
                                           "Would you like to save this game first? [35] (default)");
      const std::vector<std::string> all = Asked(boxes_);
      EXPECT_EQ(std::vector<std::string>(all.begin() + std::ptrdiff_t(askedBefore), all.end()), asked) << what;
      // The chosen file exists only in the Yes runs.
      EXPECT_EQ(fs::exists(saved), answer == forms::vbYes) << what;
      EXPECT_TRUE(fs::exists(Config())) << what << ": the program ended through its own close";
      fs::remove(saved);
    }
  }
}

// A settings file that marks the configuration, statistics and solutions windows open, with their
// places, is written first; start-up must reopen them, and the next save must keep the same
// values.
TEST_F(ProgramTest, OpenWindowFlagsSurviveTheRoundTrip) {
  // The defaults come first so that the fields not set here hold start-up values, then
  // EncodeSettings writes the whole 440-byte file.
  mwtest::ApplyStartupDefaults();
  CNST::ConfigureFormOpen = true;
  CNST::StatisticsFormOpen = true;
  CNST::SolutionsFormOpen = true;
  CNST::ConfigureFormLeft = 600;
  CNST::ConfigureFormTop = 450;
  CNST::ConfigureFormWidth = 9000;
  CNST::ConfigureFormHeight = 7500;
  CNST::ConfigTab = 5;
  CNST::SolutionsFormLeft = 3000;
  CNST::SolutionsFormTop = 1500;
  CNST::StatisticsFormLeft = 2400;
  CNST::StatisticsFormTop = 900;
  CNST::MainFormLeft = 150;
  CNST::MainFormWidth = 9000;
  CNST::MainFormHeight = 9000;
  const auto bytes = CNST::EncodeSettings(0);
  WriteFile(Config(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  Restart();
  bool configureShown = false, statisticsShown = false, solutionsShown = false, onGrid = false;
  bool solutionsFlag = false;
  float configureLeft = 0, configureTop = 0, configureWidth = 0, configureHeight = 0;
  // The about-box step looks while start-up's windows are up, before any later step could close
  // them.
  Run([&] {
    configureShown = forms::loaded<frmConfigure>() && forms::form<frmConfigure>().visible();
    if (configureShown) {
      frmConfigure& c = forms::form<frmConfigure>();
      onGrid = c.picTabGrid.visible();
      configureLeft = c.left();
      configureTop = c.top();
      configureWidth = c.width();
      configureHeight = c.height();
    }
    statisticsShown = forms::loaded<frmStatistics>() && forms::form<frmStatistics>().visible();
    solutionsShown = forms::loaded<frmSolutions>() && forms::form<frmSolutions>().visible();
    solutionsFlag = CNST::SolutionsFormOpen;
  });
  EXPECT_TRUE(configureShown);
  EXPECT_TRUE(onGrid) << "the window reopens on its tab";
  EXPECT_EQ(configureLeft, 600);
  EXPECT_EQ(configureTop, 450);
  EXPECT_EQ(configureWidth, 9000);
  EXPECT_EQ(configureHeight, 7500);
  EXPECT_TRUE(statisticsShown);
  EXPECT_TRUE(solutionsShown) << "the first game shows the solutions window again";
  EXPECT_TRUE(solutionsFlag);
  // Record 6 holds the configuration window in fields 0 to 4 (open flag, left, top, width, height)
  // and the solutions window in fields 5 to 7. Record 7 holds the statistics window in fields 5 to
  // 7, and record 2 field 4 holds the tab.
  const std::vector<uint8_t> file = ReadFile(Config());
  ASSERT_EQ(file.size(), 440u);
  EXPECT_EQ(Field(file, 6, 0), -1);
  EXPECT_EQ(Field(file, 6, 5), -1);
  EXPECT_EQ(Field(file, 7, 5), -1);
  EXPECT_EQ(Field(file, 6, 1), 600);
  EXPECT_EQ(Field(file, 6, 2), 450);
  EXPECT_EQ(Field(file, 6, 6), 3000) << "the solutions window keeps its place";
  EXPECT_EQ(Field(file, 6, 7), 1500);
  EXPECT_EQ(Field(file, 7, 6), 2400);
  EXPECT_EQ(Field(file, 7, 7), 900);
  EXPECT_EQ(Field(file, 6, 3), 9000);
  EXPECT_EQ(Field(file, 6, 4), 7500);
  EXPECT_EQ(Field(file, 2, 4), 5);

  // Moved while open, the window is saved open at the place CloseForm stores; closed first,
  // it is saved closed.
  for (bool closeFirst : {false, true}) {
    Restart();
    Run([&] {
      frmConfigure& c = forms::form<frmConfigure>();
      // The two-argument move changes the place only, keeping the size.
      c.move(1500, 1200);
      forms::testing::processEvents();
      // Unloaded before shutdown, so the flag is saved as closed, while the place stored as the
      // window closed is still 1500 and 1200.
      if (closeFirst) forms::unload<frmConfigure>();
    });
    const std::vector<uint8_t> saved = ReadFile(Config());
    ASSERT_EQ(saved.size(), 440u);
    EXPECT_EQ(Field(saved, 6, 0), closeFirst ? 0 : -1);
    EXPECT_EQ(Field(saved, 6, 1), 1500) << closeFirst;
    EXPECT_EQ(Field(saved, 6, 2), 1200) << closeFirst;
  }
}

// The configuration window reopened at start-up fills its print boxes before the board is
// first drawn; the kept print size must come back unchanged, restart after restart.
TEST_F(ProgramTest, ThePrintSizeKeptWithTheWindowOpenSurvivesRestarts) {
  // The file reopens the configuration window on ConfigTab 2, the Print page (the Print menu opens
  // that page below), with a print size of 5.6 by 5.0.
  mwtest::ApplyStartupDefaults();
  CNST::ConfigureFormOpen = true;
  CNST::ConfigTab = 2;
  CNST::PrintAspect = true;
  CNST::PrintCenter = true;
  CNST::PrintFullPage = false;
  CNST::PrintWidth = 5.6;
  CNST::PrintHeight = 5.0;
  const auto bytes = CNST::EncodeSettings(0);
  WriteFile(Config(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  std::vector<std::string> widths, heights;
  std::vector<int32_t> savedWidths, savedHeights;
  // Three runs in a row, each starting from the file the previous run saved, so any drift would
  // build up over them.
  for (int run = 0; run < 3; ++run) {
    Restart();
    Run([&] {
      frmConfigure& c = forms::form<frmConfigure>();
      widths.push_back(c.txtPrintWidth.text());
      heights.push_back(c.txtPrintHeight.text());
    });
    const std::vector<uint8_t> saved = ReadFile(Config());
    ASSERT_EQ(saved.size(), 440u);
    // Record 8 fields 5 and 6 hold the print width and height in hundredths: 5.6 is saved as 560.
    savedWidths.push_back(Field(saved, 8, 5));
    savedHeights.push_back(Field(saved, 8, 6));
  }
  EXPECT_EQ(widths, std::vector<std::string>(3, "5.6"));
  EXPECT_EQ(savedWidths, std::vector<int32_t>(3, 560));
  // Only the height's stability is required, not its value: each run must show and save what the
  // first run did.
  EXPECT_EQ(heights[1], heights[0]);
  EXPECT_EQ(heights[2], heights[0]);
  EXPECT_EQ(savedHeights[1], savedHeights[0]);
  EXPECT_EQ(savedHeights[2], savedHeights[0]);
}

// A folder with a file inside takes the settings file's name, so saving at unload cannot replace
// it.
TEST_F(ProgramTest, AnUnwritableSettingsFileEndsTheProgramQuietly) {
  fs::create_directory(Config());
  WriteFile(Config() / "keep.txt", {'k'});
  std::string error;
  // The second step closes the main window through the program's own close path.
  const int rc = Run(nullptr, [&] { CloseMain(); });
  error = CNST::LastErrorText;
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(fs::is_directory(Config()));
  EXPECT_EQ(ReadFile(Config() / "keep.txt"), std::vector<uint8_t>{'k'});
  // The failed save is trapped at Form_Unload and recorded in LastErrorText; no message box is
  // shown and the run still returns 0.
  EXPECT_NE(error.find("occurred, at: Form Main Form_Unload"), std::string::npos) << error;
  EXPECT_TRUE(Asked(boxes_).empty());
  std::vector<std::string> names;
  // The folder config.sdu is the only entry, so the failed save left no other file behind.
  for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"config.sdu"});
}

// The save writes its eleven records over the old file's: what lies past them (a later
// version's records) stays byte for byte; a shorter file becomes the eleven records.
TEST_F(ProgramTest, SavingKeepsTheBytesPastTheElevenRecords) {
  // With the default whenClosed the main window is closed, producing a 440-byte file to base the
  // old files on.
  Run(nullptr);
  const std::vector<uint8_t> saved = ReadFile(Config());
  ASSERT_EQ(saved.size(), 440u);
  // Old files shorter than, equal to, 17 bytes longer than and twice the eleven records.
  for (const size_t size : {size_t(100), size_t(440), size_t(457), size_t(880)}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> old(size);
    // The first 440 bytes are a valid saved file; bytes past it follow i * 7 + 3 truncated to a
    // byte, so any shift or loss shows.
    for (size_t i = 0; i < size; ++i) old[i] = i < 440 ? saved[i] : uint8_t(i * 7 + 3);
    WriteFile(Config(), old);
    Restart();
    Run(nullptr, [&] {
      CNST::BoardTexture = 5;
      CNST::Volumes[3] = 1234;
      CloseMain();
    });
    // Encoded after the run from the state the program ended with, so it includes the texture 5
    // and volume 1234 set in the step.
    const auto records = CNST::EncodeSettings(0);
    const std::vector<uint8_t> file = ReadFile(Config());
    // The file is never shorter than the old one nor shorter than 440 bytes.
    ASSERT_EQ(file.size(), std::max<size_t>(size, 440));
    EXPECT_TRUE(std::equal(records.begin(), records.end(), file.begin())) << "records 1 to 11";
    EXPECT_EQ(Field(file, 2, 9), 5);
    EXPECT_EQ(Field(file, 11, 7), 1234);
    // For a short old file kept equals size, so both ranges compared are empty; for a longer one
    // the bytes from 440 on must match the old file's bytes from 440.
    const size_t kept = std::min<size_t>(size, 440);
    EXPECT_TRUE(std::equal(file.begin() + 440, file.end(), old.begin() + ptrdiff_t(kept)))
        << "the bytes past record 11";
  }
}

// An empty file, one of 439 bytes, and 440 zero bytes are each rejected, so every record but the
// window rectangle matches the defaults.
TEST_F(ProgramTest, ARejectedFileLeavesTheDefaultsAndTheCentredWindow) {
  for (const std::vector<uint8_t>& bad :
       {std::vector<uint8_t>{}, std::vector<uint8_t>(439, 1), std::vector<uint8_t>(440, 0)}) {
    WriteFile(Config(), bad);
    Restart();
    std::array<uint8_t, 440> seen{};
    int32_t top = -1;
    Run([&] {
      // The state as it stands at the about box, encoded the same way as the defaults below.
      seen = CNST::EncodeSettings(0);
      top = int32_t(std::lround(Main().top()));
    });
    // The reference is built from a reset and the start-up defaults, the same base the rejecting
    // run should have kept.
    CNST::ResetProgramState();
    mwtest::ApplyStartupDefaults();
    const auto defaults = CNST::EncodeSettings(0);
    for (int r = 1; r <= 11; ++r) {
      if (r == 5) continue;  // the window's own rectangle
      for (int i = 0; i < 40; ++i)
        EXPECT_EQ(seen[size_t((r - 1) * 40 + i)], defaults[size_t((r - 1) * 40 + i)]) << bad.size() << " record " << r;
    }
    // Top 0 shows that the window was placed as on a first start.
    EXPECT_EQ(top, 0);
  }
}

// Loads 63 files of extreme and random values into the running program, one after another, and
// checks each layout and redraw against size bounds.
TEST_F(ProgramTest, GarbageFilesNeverBreakLayoutOrRedraw) {
  std::vector<std::vector<uint8_t>> files;
  // Every field of all eleven records gets the same extreme value, except record 1 field 0, which
  // keeps the 220 of a saved file.
  for (int32_t fill : {INT32_MIN, -1, INT32_MAX}) {
    std::vector<uint8_t> b(440);
    for (int r = 1; r <= 11; ++r)
      for (int i = 0; i < 10; ++i) SetField(b, r, i, fill);
    SetField(b, 1, 0, 220);
    files.push_back(b);
  }
  // A fixed seed of 77, so the same 60 random files are made on every run.
  std::mt19937 random(77);
  for (int n = 0; n < 60; ++n) {
    std::vector<uint8_t> b(440);
    // Each 32-bit output is truncated to its low byte.
    for (uint8_t& v : b) v = uint8_t(random());
    SetField(b, 1, 0, 220);
    files.push_back(b);
  }
  Run([&] {
    frmMain& f = Main();
    for (size_t n = 0; n < files.size(); ++n) {
      WriteFile(Config(), files[n]);
      // LoadSettings reads Config() again in the running program, and the layout and board are
      // redone from whatever it took in.
      CNST::LoadSettings();
      forms::unload<frmConfigure>();
      forms::unload<frmStatistics>();
      CNST::LayoutMainForm();
      CNST::DrawBoard();
      // Surfaces are bounded at 2000 pixels a side, cells at least 1 wide, the outer margin at
      // most 100 and the window width at 12000.5 units.
      EXPECT_LE(f.picBoardBuild.ImageSurface::width(), 2000) << n;
      EXPECT_LE(f.picBoardBuild.ImageSurface::height(), 2000) << n;
      EXPECT_LE(f.picBoard.ImageSurface::width(), 2000) << n;
      EXPECT_GE(CNST::CellWidth, 1);
      EXPECT_LE(CNST::ExtMarginThickness, 100);
      EXPECT_LE(std::abs(f.width()), 12000.5f) << n;
      // The window is returned to normal each round, so a maximised state loaded from one file
      // does not carry into the next.
      f.setWindowState(forms::vbNormal);
    }
  });
}

// Shrinking the window to 6000 by 6000 must redo the layout: smaller cells, with each size
// matching an independent layout computation.
TEST_F(ProgramTest, ResizingLaysTheBoardOutAgain) {
  Run(nullptr, [&] {
    frmMain& f = Main();
    const int32_t before = CNST::CellWidth;
    f.move(300, 0, 6000, 6000);
    forms::DoEvents();
    const CNST::MainFormLayout l =
        CNST::ComputeMainFormLayout(f.scaleWidth(), f.scaleHeight(), f.picToolbar.height());
    EXPECT_LT(CNST::CellWidth, before);
    EXPECT_EQ(CNST::CellWidth, l.cellWidth);
    EXPECT_EQ(CNST::CellHeight, l.cellHeight);
    EXPECT_EQ(int(f.picBoard.width()), l.pictureWidth);
    EXPECT_EQ(int(f.cmdTool(13).left()), l.buttonLeft[13]);
    EXPECT_EQ(CNST::MainFormWidth, 6000);
    // The value font is the smaller cell side divided by 1.5; cells of 30 by 27 would give 18.
    EXPECT_DOUBLE_EQ(CNST::ValueFontSize, std::min(l.cellWidth, l.cellHeight) / 1.5);
    f.setWindowState(forms::vbMaximized);
    forms::DoEvents();
    // Maximised, the cells grow while the stored width stays at the normal 6000.
    EXPECT_GT(CNST::CellWidth, l.cellWidth);
    EXPECT_EQ(CNST::MainFormWidth, 6000) << "a maximised window keeps its normal rectangle";
    CloseMain();
  });
}

// A window made very small by the user keeps the program running: no control gets a
// negative size and nothing escapes the Resize handler.
TEST_F(ProgramTest, ATinyWindowKeepsTheProgramRunning) {
  bool shown = false;
  std::string error = "unset";
  Run(nullptr, [&] {
    frmMain& f = Main();
    const forms::testing::Rect normal = forms::testing::insideRect(f);
    // Zero, a one-wide strip, a short strip, zero height, then the normal client size again, so
    // that the final checks see the usual layout.
    const std::pair<int, int> sizes[] = {{0, 0}, {1, 300}, {655, 19}, {655, 0}, {normal.width, normal.height}};
    for (const auto& [w, h] : sizes) {
      // resizeInside sets the client area directly, below any limit a user drag might reach.
      forms::testing::resizeInside(f, w, h);
      forms::DoEvents();
      const forms::testing::Rect inside = forms::testing::insideRect(f);
      EXPECT_GE(f.picToolbar.width(), 0) << w << " x " << h;
      EXPECT_GE(f.picBoard.width(), 0) << w << " x " << h;
      // scaleWidth follows the client area exactly, even at zero width.
      EXPECT_EQ(f.scaleWidth(), double(inside.width)) << "the client area is as wide as the window";
    }
    shown = f.visible();
    error = CNST::LastErrorText;
    // Back at normal size the toolbar is two units narrower than the client area; the first board
    // test puts its left at 1.
    EXPECT_EQ(f.picToolbar.width(), float(normal.width - 2));
    CloseMain();
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(error, "");
  EXPECT_EQ(ReadFile(Config()).size(), 440u);
}

// A stored size too small to use is raised to the smallest usable size on loading; the window
// shows and closes normally, and the next start is the same.
TEST_F(ProgramTest, ATinyStoredWindowSizeIsRaisedOnLoading) {
  mwtest::ApplyStartupDefaults();
  const auto defaults = CNST::EncodeSettings(0);
  struct Case {
    int32_t width, height;
  } cases[] = {{9000, 600}, {9000, 1}, {30, 8000}, {1, 8000}, {150, 150}, {15, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    std::vector<uint8_t> file(defaults.begin(), defaults.end());
    SetField(file, 5, 1, 1500);
    SetField(file, 5, 2, 600);
    SetField(file, 5, 3, c.width);
    SetField(file, 5, 4, c.height);
    WriteFile(Config(), file);
    // Two starts per case: the first raises the size and saves it, and the second must read back a
    // usable size and behave the same.
    for (int start = 0; start < 2; ++start) {
      Restart();
      bool shown = false;
      float width = 0, height = 0;
      std::string error = "unset";
      Run([&] {
        frmMain& f = Main();
        shown = f.visible();
        width = f.width();
        height = f.height();
        error = CNST::LastErrorText;
      });
      EXPECT_TRUE(shown);
      EXPECT_EQ(error, "");
      // Each side is the larger of the stored value and the minimum, within 15 units for rounding.
      EXPECT_NEAR(width, float(std::max(c.width, CNST::MainFormMinWidth)), 15.f);
      EXPECT_NEAR(height, float(std::max(c.height, CNST::MainFormMinHeight)), 15.f);
      const std::vector<uint8_t> saved = ReadFile(Config());
      ASSERT_EQ(saved.size(), 440u);
      // The saved size may sit up to 15 units under the minimum, the same rounding slack.
      EXPECT_GE(Field(saved, 5, 3), CNST::MainFormMinWidth - 15);
      EXPECT_GE(Field(saved, 5, 4), CNST::MainFormMinHeight - 15);
    }
  }
}

// Files are picked by extension with any case. A hidden file, a folder, and a longer extension are
// left out. Names are sorted without regard to case, and each list begins with its count as text.
TEST_F(ProgramTest, SoundListsComeFromTheProgramFolder) {
  for (const char* name : {"b.ALR", "Ring 2.ALR", "a.alr", "x.alrx", "tada.WIN", "hello.ano", ".hidden.alr"})
    WriteFile(folder_ / name, {'R', 'I', 'F', 'F'});
  fs::create_directory(folder_ / "folder.alr");
  Run([&] {
    EXPECT_EQ(CNST::AlertSoundFiles, (std::vector<std::string>{"3", "a.alr", "b.ALR", "Ring 2.ALR"}));
    // With three alert files the choice is 3, the "Ring 2" file; the second start shows that
    // without it the choice falls to 1, the first file.
    EXPECT_EQ(CNST::AlertSound, 3);
    EXPECT_EQ(CNST::WinSoundFiles, (std::vector<std::string>{"1", "tada.WIN"}));
    EXPECT_EQ(CNST::WinSound, 1);
    EXPECT_EQ(CNST::AnnouncerSoundFiles, (std::vector<std::string>{"1", "hello.ano"}));
    EXPECT_EQ(CNST::AnnouncerSound, 1);
  });
  fs::remove(folder_ / "Ring 2.ALR");
  Restart();
  Run([&] {
    EXPECT_EQ(CNST::AlertSoundFiles, (std::vector<std::string>{"2", "a.alr", "b.ALR"}));
    EXPECT_EQ(CNST::AlertSound, 1) << "no ring 2: the first file";
  });
}

TEST_F(ProgramTest, TheEngineReachesTheWindowThroughItsHost) {
  // OK is queued for the message box that ShowMessage raises below.
  boxes_.answer(forms::vbOK);
  Run([&] {
    // The busy pointer flag switches the screen pointer to the hourglass and back to the default.
    CNST::Host().SetBusyPointer(true);
    EXPECT_EQ(forms::Screen::mousePointer(), forms::Screen::vbHourglass);
    CNST::Host().SetBusyPointer(false);
    EXPECT_EQ(forms::Screen::mousePointer(), forms::Screen::vbDefault);
    CNST::Host().ShowMessage("Hello");
    // Setting the count caption loads the solutions window without showing it and marks it open in
    // the program state.
    CNST::Host().SetSolutionCountCaption("3 solutions");
    ASSERT_TRUE(forms::loaded<frmSolutions>()) << "the count caption loads the window";
    EXPECT_FALSE(forms::form<frmSolutions>().visible()) << "unshown";
    EXPECT_EQ(forms::form<frmSolutions>().lblNumSolutions.caption(), "3 solutions");
    EXPECT_TRUE(CNST::SolutionsFormOpen);
  });
  ASSERT_EQ(Asked(boxes_).size(), 1u);
  EXPECT_EQ(Asked(boxes_)[0], "Hello [0] (default)");
}

// The pump clock is replaced by a fake one that moves only when the test adds to now, so each
// interval is exact.
TEST_F(ProgramTest, TheHostPassesEventsAtTheFirstPumpOfACallAndThenEveryFiveMilliseconds) {
  Run([&] {
    using namespace std::chrono;
    CNST::MainWindowHost& host = CNST::TheMainWindowHost();
    microseconds now{1000000};
    // Replaced for this step only and cleared at the end, so later steps use the real clock.
    host.SetPumpClock([&] { return CNST::MainWindowHost::PumpClock::time_point(now); });
    int ran = 0;
    // One event waits; a pump that passes events runs it.
    auto pump = [&](microseconds engineWork) {
      forms::testing::later([&] { ++ran; });
      now += engineWork;
      const int before = ran;
      CNST::Host().DoEvents();
      const bool passed = ran > before;
      forms::testing::processEvents();  // the next pump starts with one event waiting again
      return passed;
    };
    {
      // An EngineCall scope marks one engine call; its first pump passes events whatever the clock
      // says.
      const CNST::EngineCall call;
      EXPECT_TRUE(pump(0us)) << "the first pump of a call";
      EXPECT_FALSE(pump(4999us));
      // 4999 + 1 = 5000 microseconds since the last passing pump: events pass again.
      EXPECT_TRUE(pump(1us)) << "5 ms of engine work";
      // The interval restarts at each passing pump, so 1 ms later nothing passes.
      EXPECT_FALSE(pump(1ms));
      // The time the events take is not engine work: a stop question open for a second.
      forms::testing::later([&] { now += 1s; });
      // 1 + 4 = 5 ms since the last pass, so this pump passes and runs the event that adds a
      // second.
      now += 4ms;
      CNST::Host().DoEvents();
      // Measured from the end of that pass, after the added second: 4 ms is not enough, and 1 ms
      // more makes 5.
      EXPECT_FALSE(pump(4ms));
      EXPECT_TRUE(pump(1ms));
    }
    {
      const CNST::EngineCall call;
      // A new call resets the rule, so its first pump passes at once.
      EXPECT_TRUE(pump(0us)) << "the first pump of the next call";
      // Made inside a running call, it starts nothing new, so a pump with no time gone passes
      // nothing.
      const CNST::EngineCall nested;  // refused: still the same call
      EXPECT_FALSE(pump(0us));
    }
    host.SetPumpClock(nullptr);
  });
}

TEST_F(ProgramTest, TheSearchBannerIsDrawnAtTheFirstCallOfASearchAndThenEveryFiftyMilliseconds) {
  Run([&] {
    using namespace std::chrono;
    CNST::MainWindowHost& host = CNST::TheMainWindowHost();
    frmMain& f = forms::form<frmMain>();
    microseconds now{1000000};
    host.SetPumpClock([&] { return CNST::MainWindowHost::PumpClock::time_point(now); });
    // True when the call drew the banner over a clean board; MessageText always has the count.
    auto banner = [&](microseconds later) {
      CNST::DrawBoard();
      now += later;
      ++CNST::GamesScreened;
      CNST::Host().ShowSearchProgress();
      EXPECT_EQ(CNST::MessageText, " # of games screened: " + std::to_string(CNST::GamesScreened) + " ");
      return !(forms::testing::imageOf(f.picBoard) == forms::testing::imageOf(f.picBoardBuild));
    };
    // The count starts at 0 so the expected message text is known exactly on each call.
    CNST::GamesScreened = 0;
    {
      const CNST::EngineCall call;
      EXPECT_TRUE(banner(0us)) << "the first banner of a search";
      EXPECT_FALSE(banner(49999us));
      // 49999 + 1 = 50000 microseconds: the banner is drawn again, and the 50 ms interval restarts
      // from here.
      EXPECT_TRUE(banner(1us)) << "50 ms later";
      EXPECT_FALSE(banner(1ms));
    }
    {
      const CNST::EngineCall call;
      // A new call draws the banner at its first request, whatever the time since the last one.
      EXPECT_TRUE(banner(0us)) << "the first banner of the next search";
    }
    host.SetPumpClock(nullptr);
    // Redrawn with the real clock back, so the banner from the last call does not stay on the
    // board.
    CNST::DrawBoard();
  });
}

TEST_F(ProgramTest, AStopReachesALongGenerationThroughTheHostsPumps) {
  Run([&] {
    // No wanted level: the generator searches until it is stopped. The stop comes from the
    // event loop, through the pumps, a few ticks after the search started.
    const int32_t wanted = CNST::WantedLevels;
    // Only bit 0 is wanted, so no game ends the search; only the ticker's stop does.
    CNST::WantedLevels = CNST::Bit[0];
    int ticks = 0;
    // The ticker's third tick clears SearchRunning; the generator can see that only if its pumps
    // pass events.
    forms::testing::Ticker ticker(10, [&] {
      if (++ticks == 3) CNST::SearchRunning = false;
    });
    // The stopped generation returns 0 after at least three ticks, having screened games
    // meanwhile.
    EXPECT_EQ(CNST::GenerateNewGame(), 0);
    EXPECT_GE(ticks, 3);
    EXPECT_GT(CNST::GamesScreened, 0);
    // Restored, so the rest of the run sees the level the program had.
    CNST::WantedLevels = wanted;
  });
}

TEST_F(ProgramTest, AlertSoundPlaysAtItsOwnVolume) {
  Run([&] {
    // The list starts with its count, so indexes 1 and 2 name files; index 0 and index 3 play
    // nothing.
    CNST::AlertSoundFiles = {"2", "a.alr", "ring 2.alr"};
    struct Case {
      int32_t sound, volume;
      bool off, plays;
      uint32_t word;
    };
    // The device word holds the volume in both 16-bit halves: 32000 is 0x7D00, and 65280 is
    // 0xFF00.
    const Case cases[] = {
        {2, 32000, false, true, 0x7D007D00u},
        {1, 65280, false, true, 0xFF00FF00u},
        {2, 32000, true, false, 0},
        {0, 32000, false, false, 0},
        {3, 32000, false, false, 0},  // beyond the list: nothing to play
    };
    for (const Case& c : cases) {
      sound_.played.clear();
      CNST::AlertSound = c.sound;
      CNST::Volumes[2] = c.volume;
      CNST::SoundOff = c.off;
      CNST::Host().PlayAlertSound();
      ASSERT_EQ(sound_.played.size(), c.plays ? 1u : 0u) << c.sound << " " << c.off;
      if (!c.plays) continue;
      EXPECT_EQ(forms::Sound::volume(), c.word);
      // The path played is the program folder followed by the chosen list entry, and SoundPath
      // records the same.
      EXPECT_EQ(sound_.played[0].path, CNST::AppFolder + CNST::AlertSoundFiles[size_t(c.sound)]);
      EXPECT_EQ(CNST::SoundPath, sound_.played[0].path);
      EXPECT_FALSE(sound_.played[0].loop);
      // The player's volume is the setting divided by 65535, so 32000 gives about 0.488.
      EXPECT_DOUBLE_EQ(sound_.played[0].volume, c.volume / 65535.0);
    }
  });
}

TEST_F(ProgramTest, StartupErrorsAreTrappedAndTheStepsGoOn) {
  // The default printer query raises error 482 during start-up; the error is trapped, the window
  // still shows, and the menus are still captioned.
  forms::testing::setDefaultPrinterQuery([]() -> std::string { throw forms::RuntimeError::of(482); });
  std::string atAbout;
  bool shown = false;
  Run([&] {
    atAbout = CNST::LastErrorText;
    shown = Main().visible();
    EXPECT_EQ(Main().mnuOpen.caption(), "&Open\tCtrl+O");
    // With no printer answer the printable area stays 0 by 0, not the PDF page of the first test.
    EXPECT_EQ(CNST::PrintableWidth, 0);
    EXPECT_EQ(CNST::PrintableHeight, 0);
  });
  // Trapped errors read as the error text and number, then "\r occurred, at:" and the handler.
  EXPECT_EQ(atAbout, "Printer error, Error #482\r occurred, at: Form Main Form_load");
  EXPECT_TRUE(shown);

  // A later failure overwrites the first: a program folder that cannot be listed.
  Restart();
  // A program folder that does not exist raises error 76 while the sound files are listed; it
  // replaces the earlier text.
  forms::testing::setAppPath((root_ / "Missing Folder").string());
  Run([&] { atAbout = CNST::LastErrorText; });
  EXPECT_EQ(atAbout, "Path not found, Error #76\r occurred, at: Form Main Form_load");
}

TEST_F(ProgramTest, SeedComesFromTheClockAndFallsBackOnOverflow) {
  struct Case {
    forms::testing::LocalTime now;
    int32_t seed;
    std::string error;
  };
  // Each case pairs a clock reading with the seed expected and the error text, if any, that
  // start-up records.
  const Case cases[] = {
      {{{2023, 8, 20}, 3600.25}, 598003600, ""},
      {{{2673, 11, 21}, 21600.0}, 236223, "Overflow, Error #6\r occurred, at: Form Main Form_load"},
      {{{0, 0, 0}, 1.5}, 2, ""},
  };
  for (const Case& c : cases) {
    Restart();
    // The case's time is captured by value, so the clock keeps answering it after this loop
    // iteration.
    forms::testing::setClock([now = c.now] { return now; });
    uint32_t first = 0;
    std::string error;
    Run([&] {
      first = CNST::Host().NextRandom();
      error = CNST::LastErrorText;
    });
    // A mt19937 seeded with the expected seed must give the same first value as the host's
    // NextRandom.
    std::mt19937 expected(uint32_t(c.seed));
    EXPECT_EQ(first, uint32_t(expected())) << c.seed;
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(ProgramTest, PreviewHooksRunOnlyWhileTheConfigurationWindowIsOpen) {
  // The fake hooks answer from two flags and log "P" for a preview paint and "A" for an aspect
  // click, in call order.
  struct Recorder : CNST::PrintPreviewHooks {
    bool current = false, aspect = false;
    std::string log;
    bool CurrentGameChosen() override { return current; }
    bool AspectTicked() override { return aspect; }
    void picPrintPreview_Paint() override { log += "P"; }
    void chkAspect_Click() override { log += "A"; }
  } recorder;
  Run([&] {
    CNST::SetPrintPreviewHooks(&recorder);
    struct Case {
      bool open, current, aspect, searching;
      std::string log;
    };
    // clang-format off
    const Case cases[] = {{false, true, true, false, ""}, {true, false, false, false, ""},
                          {true, true, false, false, "P"}, {true, false, true, false, "A"},
                          {true, true, true, false, "PA"}, {true, true, true, true, ""}};
    // clang-format on
    for (const Case& c : cases) {
      recorder.log.clear();
      recorder.current = c.current;
      recorder.aspect = c.aspect;
      CNST::ConfigureFormOpen = c.open;
      CNST::SearchRunning = c.searching;
      CNST::DrawBoard();
      EXPECT_EQ(recorder.log, c.log) << c.open << c.current << c.aspect << c.searching;
    }
    // Both flags go back to false and the fake hooks are removed before the real hooks are
    // checked.
    CNST::SearchRunning = false;
    CNST::ConfigureFormOpen = false;
    CNST::SetPrintPreviewHooks(nullptr);

    // The real hooks read the Print page of a loaded window, and a redraw never loads it.
    CNST::ConfigureFormOpen = true;
    CNST::DrawBoard();
    EXPECT_FALSE(forms::loaded<frmConfigure>());
    EXPECT_FALSE(CNST::PrintPreview().CurrentGameChosen());
    // ConfigTab 2 is set before loading, so the window opens on its Print page, where the real
    // hooks read its controls.
    CNST::ConfigTab = 2;
    frmConfigure& c = forms::form<frmConfigure>();
    c.show(0);
    c.chkAspect.setValue(0);
    EXPECT_TRUE(CNST::PrintPreview().CurrentGameChosen());
    EXPECT_FALSE(CNST::PrintPreview().AspectTicked());
    c.chkAspect.setValue(1);
    EXPECT_TRUE(CNST::PrintPreview().AspectTicked());
    // Choosing option 1 of the print-game group turns CurrentGameChosen off.
    c.optPrintGame(1).setValue(true);
    EXPECT_FALSE(CNST::PrintPreview().CurrentGameChosen());
    forms::unload<frmConfigure>();
  });
}

TEST_F(ProgramTest, TheMenusOpenTheConfigurationWindowOnTheirPageUnlessASearchRuns) {
  Run([&] {
    frmMain& f = Main();
    // While a search runs, the Configure, Alerts and Print handlers each do nothing, so no window
    // loads.
    CNST::SearchRunning = true;
    f.mnuConfigure_Click();
    f.mnuAlerts_Click();
    f.mnuPrint_Click();
    EXPECT_FALSE(forms::loaded<frmConfigure>());
    CNST::SearchRunning = false;
    f.mnuAlerts_Click();
    ASSERT_TRUE(forms::loaded<frmConfigure>());
    // Alerts opens page 3, showing the logic tab, and Print opens page 2, the Print tab.
    EXPECT_EQ(CNST::ConfigTab, 3);
    EXPECT_TRUE(forms::form<frmConfigure>().visible());
    EXPECT_TRUE(forms::form<frmConfigure>().picTabLogic.visible());
    f.mnuPrint_Click();
    EXPECT_EQ(CNST::ConfigTab, 2);
    EXPECT_TRUE(forms::form<frmConfigure>().picTabPrint.visible());
    forms::unload<frmConfigure>();
    // Events are processed after the unload so it is complete before the window is opened again.
    forms::testing::processEvents();
    f.mnuConfigure_Click();
    ASSERT_TRUE(forms::loaded<frmConfigure>());
    // Opened from Configure, the window returns to the page kept in ConfigTab, here the Print
    // page.
    EXPECT_TRUE(forms::form<frmConfigure>().picTabPrint.visible()) << "on the page it last showed";
    forms::unload<frmConfigure>();
  });
}

TEST_F(ProgramTest, NothingChangesWhileASearchRuns) {
  Run([&] {
    frmMain& f = Main();
    const forms::testing::Image before = forms::testing::imageOf(f.picBoard);
    const forms::testing::Image buildBefore = forms::testing::imageOf(f.picBoardBuild);
    CNST::SearchRunning = true;
    // Marking cell 5,5 selected changes the board's image once drawing is allowed.
    CNST::Cells[5][5] = CNST::SelectedBit;
    CNST::DrawBoard();
    EXPECT_TRUE(forms::testing::imageOf(f.picBoard) == before);
    EXPECT_TRUE(forms::testing::imageOf(f.picBoardBuild) == buildBefore);
    CNST::SearchRunning = false;
    CNST::DrawBoard();
    EXPECT_FALSE(forms::testing::imageOf(f.picBoard) == before);
    // After a redraw with the search stopped, the shown picture equals the off-screen build again.
    EXPECT_TRUE(forms::testing::imageOf(f.picBoard) == forms::testing::imageOf(f.picBoardBuild));
    // The cell is cleared, so the rest of the run sees the board as it was.
    CNST::Cells[5][5] = 0;
  });
}

TEST_F(ProgramTest, PlaceFormMovesAWindowOntoTheScreen) {
  Run([&] {
    frmStatistics& s = forms::form<frmStatistics>();
    s.show(0);
    forms::DoEvents();
    // The rectangle is passed in and out: a place far off screen goes in, and the corrected place
    // and size come back.
    int32_t left = -20000, top = -300, width = 0, height = 0;
    const int32_t currentWidth = int32_t(std::lround(s.width()));
    CNST::PlaceForm(s, left, top, width, height);
    // The window's left comes back as 1200 less its width, its top as 0, and the width as the
    // window's current width.
    EXPECT_EQ(left, 1200 - currentWidth);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(width, currentWidth);
    EXPECT_EQ(std::lround(s.left()), left);
    EXPECT_EQ(std::lround(s.top()), 0);
    // For a maximised window PlaceForm changes neither the window nor its arguments.
    s.setWindowState(forms::vbMaximized);
    int32_t l2 = 99999, t2 = 99999, w2 = 5, h2 = 5;
    CNST::PlaceForm(s, l2, t2, w2, h2);
    EXPECT_EQ(l2, 99999);
    EXPECT_EQ(w2, 5);
    forms::unload<frmStatistics>();
    // Unloading the window clears its open flag.
    EXPECT_FALSE(CNST::StatisticsFormOpen);
  });
}

TEST_F(ProgramTest, FilterNumericKeyWorksOnATextBox) {
  Run([&] {
    frmConfigure& c = forms::form<frmConfigure>();
    forms::TextBox box(&c);
    box.setText("12.345");
    box.setSelStart(6);
    int16_t key = '6';
    // With 3 as the third argument, a fourth digit after the point is refused by setting the key
    // to 0; a minus at the start is let through.
    CNST::FilterNumericKey(box, key, 3, true);
    EXPECT_EQ(key, 0);
    box.setSelStart(0);
    key = '-';
    CNST::FilterNumericKey(box, key, 3, true);
    EXPECT_EQ(key, '-');
    box.setText("12345");
    box.setMaxLength(5);
    box.setSelStart(5);
    // Backspace (8) passes even when the box is full, while a digit past the MaxLength of 5 is
    // refused.
    key = 8;
    CNST::FilterNumericKey(box, key, 0, false);
    EXPECT_EQ(key, 8);
    key = '1';
    CNST::FilterNumericKey(box, key, 0, false);
    EXPECT_EQ(key, 0);
  });
}

TEST_F(ProgramTest, AboutBoxShowsTheLastErrorOnCtrlAltE) {
  boxes_.answer(forms::vbOK);
  Run([&] {
    CNST::LastErrorText = "Overflow, Error #6\r occurred, at: Form Main Form_load";
    frmAbout& a = forms::form<frmAbout>();
    int16_t key = 'E';
    // Shift state 6 is Ctrl with Alt. Only this combination shows the last error, and only when
    // there is one.
    a.Form_KeyDown(key, 6);
    key = 'E';
    a.Form_KeyDown(key, 2);  // Ctrl alone shows nothing
    CNST::LastErrorText.clear();
    key = 'E';
    a.Form_KeyDown(key, 6);  // nothing to show
  });
  ASSERT_EQ(Asked(boxes_).size(), 1u);
  // The message is asked with flags 64 and the title "Last Error".
  EXPECT_EQ(Asked(boxes_)[0], "Overflow, Error #6\r occurred, at: Form Main Form_load [64] Last Error");
}

TEST_F(ProgramTest, ResetProgramStateGivesTheStateFromBeforeTheFirstTest) {
  // A loaded configuration that differs from the defaults.
  mwtest::ApplyStartupDefaults();
  // Differs from the defaults in four places, so loading the file must visibly change the state.
  CNST::BoardTexture = 5;
  CNST::RevealPattern = 2;
  CNST::ConfigTab = 3;
  CNST::SoundOff = true;
  const auto bytes = CNST::EncodeSettings(0);
  WriteFile(Config(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  // Resetting before Run means the run starts from fresh state and the settings come only from the
  // file.
  CNST::ResetProgramState();
  Run(nullptr, [&] {
    frmMain& f = Main();
    EXPECT_EQ(CNST::BoardTexture, 5);
    // A drag and a cursor move on the board, a toolbar page change.
    forms::testing::drag(f.picBoard, 40, 40, 200, 120);
    forms::testing::keyPress(f.picBoard, 39);
    forms::testing::click(f.cmdTool(14), 5, 5);
    // What the stand-ins do not reach yet, set as those handlers will set it.
    CNST::CursorCol = CNST::DragCol = 4;
    CNST::CursorRow = CNST::DragRow = 7;
    CNST::ToolbarMode = CNST::ToolbarView;
    CNST::ToolbarAction = CNST::ActionAdd;
    CNST::TextColor = 0x123456;
    CNST::SelectedFileName = "game.sdk";
    CNST::NoStatistics = true;
    CloseMain();
  });
  // After the run the state differs from the snapshot taken before the first test, so the reset
  // below has work to do.
  EXPECT_FALSE(mwtest::DifferencesFrom(mwtest::StartSnapshot()).empty());
  CNST::ResetProgramState();
  // After the reset no variable differs from that snapshot.
  EXPECT_EQ(mwtest::DifferencesFrom(mwtest::StartSnapshot()), std::vector<std::string>{});
}

TEST_F(ProgramTest, EveryVariableOfTheStateTableIsReset) {
  std::vector<std::string> names;
  for (const mwtest::StateVariable& v : mwtest::StateTable()) {
    // Every table entry is scribbled, and the differences must name each one, in table order,
    // before the reset clears them all.
    v.scribble();
    names.push_back(v.name);
  }
  EXPECT_EQ(mwtest::DifferencesFrom(mwtest::StartSnapshot()), names);
  CNST::ResetProgramState();
  EXPECT_EQ(mwtest::DifferencesFrom(mwtest::StartSnapshot()), std::vector<std::string>{});
}

}  // namespace
