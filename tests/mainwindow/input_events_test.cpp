// Board input from real key and mouse events in the offscreen program, through the window-test
// driver: the key codes that reach the table, the menu bar's Alt+letter and F12, the toolbar's
// keys, and a screenshot of a drag, a digit and Ctrl held.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/cnst.h"
#include "forms/testing/driver.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/toolbar.h"
#include "program_fixture.h"

namespace {

using namespace CNST;
namespace drv = forms::testing;

int32_t Word(const char* digits) {
  int32_t w = 0;
  for (const char* p = digits; *p; ++p) w |= Bit[*p - '0'];
  return w;
}

class InputEvents : public mwtest::ProgramTest {
 protected:
  // Every key code and shift sum that reaches the board's KeyDown, in order, but the modifier
  // keys themselves (a typed chord presses them first).
  std::vector<std::pair<int, int>> reached_;
  void RecordBoardKeys(frmMain& f) {
    f.picBoard.onKeyDown = [this, &f](int16_t& k, int s) {
      if (k < 16 || k > 18) reached_.emplace_back(k, s);
      f.picBoard_KeyDown(k, s);
    };
  }
  void Keys(frmMain& f);
  void Screenshot(frmMain& f);
};

TEST_F(InputEvents, KeysFromTheKeyboardReachTheTableAsTheirOwnCodes) {
  boxes_.answer(forms::vbOK);  // the alert reason of Shift+Alt+A: the cell has no alert
  boxes_.answer(forms::vbNo);  // the save question at the end
  Run(nullptr, [&] {
    Keys(mwtest::Main());
    CloseMain();
  });
}

void InputEvents::Keys(frmMain& f) {
  RecordBoardKeys(f);
  f.picBoard.setFocus();
  drv::processEvents();
  Cells[1][1] = Word("125") | SelectedBit;
  CursorCol = CursorRow = DragCol = DragRow = 1;
  const int32_t history = HistoryCount;

  // Shift+"!" and Shift+"%" are Shift+1 and Shift+5, never Page Up or the left arrow.
  drv::strokeSymbol(f.picBoard, '!', 1);
  drv::strokeSymbol(f.picBoard, '%', 1);
  EXPECT_EQ(Cells[1][1] & CandidateMask, Word("2"));
  EXPECT_EQ(HistoryCount, history + 2);
  EXPECT_EQ(CursorCol, 1);
  EXPECT_EQ(reached_, (std::vector<std::pair<int, int>>{{49, 1}, {53, 1}}));

  // "-", "." and "`" are keys of their own, outside the table.
  reached_.clear();
  drv::strokeSymbol(f.picBoard, '-');
  drv::strokeSymbol(f.picBoard, '.');
  drv::strokeSymbol(f.picBoard, '`');
  EXPECT_EQ(reached_, (std::vector<std::pair<int, int>>{{189, 0}, {190, 0}, {192, 0}}));
  EXPECT_EQ(Cells[1][1] & CandidateMask, Word("2"));
  EXPECT_EQ(HistoryCount, history + 2);

  // Ctrl+"-" and Ctrl+keypad minus reach the single-line copy.
  reached_.clear();
  drv::strokeSymbol(f.picBoard, '-', 2);
  drv::strokeSymbol(f.picBoard, '-', 2, true);
  EXPECT_EQ(reached_, (std::vector<std::pair<int, int>>{{189, 2}, {109, 2}}));
  for (auto [k, s] : reached_) {
    int16_t code = int16_t(k);
    const KeyCommand c = LookUpBoardKey(code, s);
    EXPECT_EQ(c.kind, BoardKey::Menu);
    EXPECT_TRUE(c.menu == &frmMain::mnuCopySingleLineFormat_Click) << k << "/" << s;
  }

  // Ctrl+Shift+"#" shows only 3; Ctrl+Shift+")" all again.
  drv::strokeSymbol(f.picBoard, '#', 3);
  EXPECT_EQ(DigitFilter, Bit[3]);
  drv::strokeSymbol(f.picBoard, ')', 3);
  EXPECT_EQ(DigitFilter, CandidateMask);

  // A key on the focused board fires once: the cursor moves one cell.
  drv::strokeKey(f.picBoard, 39);
  EXPECT_EQ(CursorCol, 2);

  // Alt+A opens the Action menu; the board sees the Alt key only.
  int actionOpened = 0, statistics = 0, pause = 0;
  f.mnuAction.onClick = [&] { ++actionOpened; };
  f.mnuStatistics.onClick = [&] { ++statistics; };
  f.mnuPauseTime.onClick = [&] { ++pause; };
  reached_.clear();
  drv::strokeKey(f.picBoard, 'A', 4);
  drv::processEvents();
  EXPECT_EQ(actionOpened, 1);
  drv::closePopups();
  f.picBoard.setFocus();
  drv::processEvents();
  EXPECT_TRUE(reached_.empty()) << "Alt+A reached the table";
  // Shift+Alt+A is not the mnemonic: it reaches the table's alert reason.
  drv::strokeKey(f.picBoard, 'A', 5);
  EXPECT_EQ(reached_, (std::vector<std::pair<int, int>>{{65, 5}}));
  EXPECT_EQ(actionOpened, 1);
  // Alt+S runs Statistics and takes no snapshot; F12 runs Pause only.
  reached_.clear();
  drv::strokeKey(f.picBoard, 'S', 4);
  drv::processEvents();
  EXPECT_EQ(statistics, 1);
  drv::closePopups();
  f.picBoard.setFocus();
  drv::strokeKey(f.picBoard, 123);
  EXPECT_EQ(pause, 1);
  EXPECT_TRUE(reached_.empty()) << "Alt+S or F12 reached the table";

  // Space on a focused toolbar button presses it once.
  f.cmdTool(12).setFocus();
  drv::processEvents();
  drv::strokeKey(f.cmdTool(12), 32);
  drv::processEvents();
  EXPECT_EQ(ToolbarMode, ToolbarSelectSingles);
  EXPECT_TRUE(reached_.empty());
}

// The board holds the keyboard focus from the first show on, so a chord typed before any click
// (Ctrl+N for a new game) reaches the key table.
TEST_F(InputEvents, TheBoardHasTheKeyboardFocusWhenTheWindowFirstShows) {
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    drv::processEvents();
    EXPECT_EQ(f.activeControl(), &f.picBoard);
    RevealPattern = 5;
    WantedLevels = Bit[1];
    MinGivens = 17;
    MaxGivens = 40;
    GameModified = false;
    drv::keyDownFocused(17, 2);
    drv::keyPressFocused('N', 2);
    drv::keyUpFocused(17, 0);
    drv::processEvents();
    EXPECT_GE(GivenCount, 17) << "Ctrl+N started a game";
    EXPECT_EQ(f.cmdTool(1).caption(), "1") << "the toolbar is back after Ctrl";
    GameModified = false;
    CloseMain();
  });
}

TEST_F(InputEvents, ADragADigitAndCtrlHeldAsThePlayerSeesThem) {
  boxes_.answer(forms::vbNo);
  Run(nullptr, [&] {
    Screenshot(mwtest::Main());
    CloseMain();
  });
}

void InputEvents::Screenshot(frmMain& f) {
  f.picBoard.setFocus();
  drv::processEvents();
  auto cx = [](int c) { return ColumnLeft(c) + CellWidth / 2; };
  auto cy = [](int r) { return RowTop(r) + CellHeight / 2; };
  drv::drag(f.picBoard, cx(2), cy(2), cx(4), cy(3));
  drv::strokeSymbol(f.picBoard, '5');
  drv::holdModifier(f.picBoard, 17);
  drv::processEvents();
  EXPECT_EQ(f.cmdTool(1).caption(), "+ 1");

  const drv::Image shot = drv::grab(f);
  shot.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/board_input.png");
  const int x0 = int(f.picBoard.left()), y0 = int(f.picBoard.top());
  auto px = [&](int x, int y) { return shot.pixel(x0 + x, y0 + y); };
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      const bool in = c >= 2 && c <= 4 && r >= 2 && r <= 3;
      const int x = ColumnLeft(c), y = RowTop(r);
      EXPECT_EQ(px(x + 4, y + 4), in ? Colors[2] : Colors[1]) << c << "," << r;
      if (!in) continue;
      int ink = 0;
      for (int yy = y + CellHeight / 3; yy < y + 2 * CellHeight / 3; ++yy)
        for (int xx = x + CellWidth / 3; xx < x + 2 * CellWidth / 3; ++xx) ink += px(xx, yy) == 0xFFFFFF;
      EXPECT_GT(ink, 5) << "the 5 of " << c << "," << r;
    }

  drv::click(f.cmdTool(13), 5, 5);
  drv::releaseModifier(f.picBoard, 17);
  drv::processEvents();
  drv::grab(f).save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/board_input_highlight.png");
  auto colour = [](forms::Control& b) {
    const drv::Image image = drv::grab(b);
    return image.pixel(6, image.height() / 2);
  };
  EXPECT_EQ(colour(f.cmdTool(1)), HighlightColors[1]);
  EXPECT_EQ(colour(f.cmdTool(13)), 0xFFFF00) << "cyan";
  EXPECT_EQ(ToolbarMode, ToolbarHighlight);
}

}  // namespace
