// Board input from real key and mouse events in the offscreen program: the key codes that
// reach the table, the menu bar's Alt+letter and F12, the toolbar's keys, and a screenshot of
// a drag, a digit and Ctrl held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "engine/cnst.h"
#include "forms/forms_p.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/toolbar.h"
#include "program_fixture.h"

namespace {

using namespace CNST;

QWidget* WidgetOf(forms::Control& c) { return c.impl().widget; }

int32_t Word(const char* digits) {
  int32_t w = 0;
  for (const char* p = digits; *p; ++p) w |= Bit[*p - '0'];
  return w;
}

class InputEvents : public mwtest::ProgramTest {
 protected:
  // Every key code and shift sum that reaches the board's KeyDown, in order.
  std::vector<std::pair<int, int>> reached_;
  void RecordBoardKeys(frmMain& f) {
    f.picBoard.onKeyDown = [this, &f](int16_t& k, int s) {
      // The modifier keys that the synthetic events press first are not recorded.
      if (k < 16 || k > 18) reached_.emplace_back(k, s);
      f.picBoard_KeyDown(k, s);
    };
  }
  void Keys(frmMain& f);
  void Screenshot(frmMain& f);
  static void CloseAnyMenu() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QCoreApplication::processEvents();
  }
};

TEST_F(InputEvents, KeysFromTheKeyboardReachTheTableAsTheirOwnCodes) {
  boxes_.answer(forms::vbNo);  // the save question at the end
  Run(nullptr, [&] {
    Keys(mwtest::Main());
    CloseMain();
  });
}

void InputEvents::Keys(frmMain& f) {
  {
    RecordBoardKeys(f);
    QWidget* board = WidgetOf(f.picBoard);
    f.picBoard.setFocus();
    QCoreApplication::processEvents();
    Cells[1][1] = Word("125") | SelectedBit;
    CursorCol = CursorRow = DragCol = DragRow = 1;
    const int32_t history = HistoryCount;

    // Shift+"!" and Shift+"%" are Shift+1 and Shift+5, never Page Up or the left arrow.
    QTest::keyClick(board, Qt::Key_Exclam, Qt::ShiftModifier);
    QTest::keyClick(board, Qt::Key_Percent, Qt::ShiftModifier);
    EXPECT_EQ(Cells[1][1] & CandidateMask, Word("2"));
    EXPECT_EQ(HistoryCount, history + 2);
    EXPECT_EQ(CursorCol, 1);
    EXPECT_EQ(reached_, (std::vector<std::pair<int, int>>{{49, 1}, {53, 1}}));

    // "-", "." and "`" are keys of their own, outside the table.
    reached_.clear();
    QTest::keyClick(board, Qt::Key_Minus);
    QTest::keyClick(board, Qt::Key_Period);
    QTest::keyClick(board, Qt::Key_QuoteLeft);
    EXPECT_EQ(reached_, (std::vector<std::pair<int, int>>{{189, 0}, {190, 0}, {192, 0}}));
    EXPECT_EQ(Cells[1][1] & CandidateMask, Word("2"));
    EXPECT_EQ(HistoryCount, history + 2);

    // Ctrl+"-" and Ctrl+keypad minus reach the single-line copy.
    reached_.clear();
    QTest::keyClick(board, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(board, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(reached_.size(), 2u);
    for (auto [k, s] : reached_) {
      int16_t code = int16_t(k);
      const KeyCommand c = LookUpBoardKey(code, s);
      EXPECT_EQ(c.kind, BoardKey::Menu);
      EXPECT_TRUE(c.menu == &frmMain::mnuCopySingleLineFormat_Click) << k << "/" << s;
    }

    // Ctrl+Shift+"#" shows only 3.
    QTest::keyClick(board, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(DigitFilter, Bit[3]);
    QTest::keyClick(board, Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(DigitFilter, CandidateMask);

    // A key on the focused board fires once: the cursor moves one cell.
    QTest::keyClick(board, Qt::Key_Right);
    EXPECT_EQ(CursorCol, 2);

    // Alt+A opens the Action menu; the board sees the Alt key only.
    int actionOpened = 0, statistics = 0, pause = 0;
    f.mnuAction.onClick = [&] { ++actionOpened; };
    f.mnuStatistics.onClick = [&] { ++statistics; };
    f.mnuPauseTime.onClick = [&] { ++pause; };
    reached_.clear();
    QTest::keyClick(board, Qt::Key_A, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(actionOpened, 1);
    CloseAnyMenu();
    f.picBoard.setFocus();
    QCoreApplication::processEvents();
    for (auto [k, s] : reached_) EXPECT_NE(k, 65) << "Alt+A reached the table";
    // Shift+Alt+A is not the mnemonic: it reaches the table's alert reason.
    reached_.clear();
    QTest::keyClick(board, Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(reached_, (std::vector<std::pair<int, int>>{{65, 5}}));
    EXPECT_EQ(actionOpened, 1);
    // Alt+S runs Statistics and takes no snapshot; F12 runs Pause only.
    reached_.clear();
    QTest::keyClick(board, Qt::Key_S, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(statistics, 1);
    CloseAnyMenu();
    f.picBoard.setFocus();
    QTest::keyClick(board, Qt::Key_F12);
    EXPECT_EQ(pause, 1);
    for (auto [k, s] : reached_) {
      EXPECT_NE(k, 83) << "Alt+S reached the table";
      EXPECT_NE(k, 123) << "F12 reached the table";
    }

    // Space on a focused toolbar button presses it once.
    f.cmdTool(12).setFocus();
    QCoreApplication::processEvents();
    reached_.clear();
    QTest::keyClick(WidgetOf(f.cmdTool(12)), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(ToolbarMode, ToolbarSelectSingles);
    EXPECT_TRUE(reached_.empty());
  }
}

TEST_F(InputEvents, ADragADigitAndCtrlHeldAsThePlayerSeesThem) {
  boxes_.answer(forms::vbNo);
  Run(nullptr, [&] {
    Screenshot(mwtest::Main());
    CloseMain();
  });
}

void InputEvents::Screenshot(frmMain& f) {
  {
    QWidget* board = WidgetOf(f.picBoard);
    QWidget* client = f.impl().client;
    f.picBoard.setFocus();
    auto centre = [](int c, int r) {
      return QPoint(ColumnLeft(c) + CellWidth / 2, RowTop(r) + CellHeight / 2);
    };
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, centre(2, 2));
    QTest::mouseMove(board, centre(3, 3));
    QTest::mouseMove(board, centre(4, 3));
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, centre(4, 3));
    QTest::keyClick(board, Qt::Key_5);
    QTest::keyPress(board, Qt::Key_Control, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.cmdTool(1).caption(), "+ 1");

    const QImage shot = client->grab().toImage();
    shot.save(QString(KESTROVAN_TEST_OUTPUT_DIR) + "/board_input.png");
    const int x0 = int(f.picBoard.left()), y0 = int(f.picBoard.top());
    auto px = [&](int x, int y) {
      const QRgb p = shot.pixel(x0 + x, y0 + y);
      return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
    };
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

    QTest::mouseClick(WidgetOf(f.cmdTool(13)), Qt::LeftButton);
    QTest::keyRelease(board, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::processEvents();
    const QImage bar = client->grab().toImage();
    bar.save(QString(KESTROVAN_TEST_OUTPUT_DIR) + "/board_input_highlight.png");
    auto at = [&](forms::Control& b) {
      const QRect g = WidgetOf(b)->geometry();
      const QPoint p = WidgetOf(b)->parentWidget()->mapTo(client, g.topLeft());
      const QRgb v = bar.pixel(p.x() + 6, p.y() + g.height() / 2);
      return qRed(v) | (qGreen(v) << 8) | (qBlue(v) << 16);
    };
    EXPECT_EQ(at(f.cmdTool(1)), HighlightColors[1]);
    EXPECT_EQ(at(f.cmdTool(13)), 0xFFFF00) << "cyan";
    EXPECT_EQ(ToolbarMode, ToolbarHighlight);
  }
}

}  // namespace
