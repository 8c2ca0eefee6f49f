// The board's keys and mouse through their handlers: arrows, Insert and Delete, the hit test,
// the digit a right or double click points at, presses, drags and double clicks.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/cnst.h"
#include "input_fixture.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/toolbar.h"

namespace {

using namespace CNST;
using mwtest::Digits;
using mwtest::DigitsOf;

class BoardInput : public mwtest::InputTest {
 protected:
  void Press(int button, int shift, float x, float y) { f().picBoard_MouseDown(button, shift, x, y); }
  void PressCell(int button, int shift, int c, int r) { Press(button, shift, CentreX(c), CentreY(r)); }
  void MoveTo(int button, int shift, int c, int r) {
    f().picBoard_MouseMove(button, shift, CentreX(c), CentreY(r));
  }
};

// --- Arrows ---

struct ArrowCase {
  int col, row;          // cursor before
  const char* selected;  // selection before
  int key, shift;
  int toCol, toRow;
  const char* after;  // selection after
};

TEST_F(BoardInput, ArrowKeysMoveWrapAndSelect) {
  const ArrowCase cases[] = {
      {0, 0, "", 39, 0, 1, 1, "1,1"},
      {0, 0, "", 40, 0, 1, 1, "1,1"},
      {0, 0, "", 37, 0, 9, 1, "9,1"},
      {0, 0, "", 38, 0, 1, 9, "1,9"},
      {1, 5, "1,5", 37, 0, 9, 5, "9,5"},
      {9, 3, "9,3", 39, 0, 1, 3, "1,3"},
      {5, 9, "5,9", 40, 0, 5, 1, "5,1"},
      {5, 1, "5,1", 38, 0, 5, 9, "5,9"},
      {5, 5, "2,2 5,5", 39, 0, 6, 5, "6,5"},
      {5, 5, "4,4 4,5 5,5", 37, 1, 4, 5, "4,4 5,5"},
      {5, 5, "5,5", 39, 2, 6, 5, "5,5 6,5"},
      {5, 5, "5,5", 40, 4, 5, 6, "5,5 5,6"},
      {5, 5, "5,5", 40, 6, 5, 6, "5,5 5,6"},
      {1, 1, "", 37, 1, 9, 1, ""},
  };
  for (const ArrowCase& c : cases) {
    Select(c.selected);
    CursorCol = DragCol = c.col;
    CursorRow = DragRow = c.row;
    Cells[8][8] |= PatternBit | DomainBit;
    PatternX[0] = 3;
    const int32_t history = HistoryCount;
    (void)Draws();
    Key(c.key, c.shift);
    const std::string what = std::string("from ") + std::to_string(c.col) + "," + std::to_string(c.row) +
                             " key " + std::to_string(c.key) + "/" + std::to_string(c.shift);
    EXPECT_EQ(CursorCol, c.toCol) << what;
    EXPECT_EQ(CursorRow, c.toRow) << what;
    EXPECT_EQ(DragCol, c.toCol) << what;
    EXPECT_EQ(DragRow, c.toRow) << what;
    EXPECT_EQ(Selection(), c.after) << what;
    // Only a plain arrow clears the highlights; the drawn chain stays.
    EXPECT_EQ((Cells[8][8] & (PatternBit | DomainBit)) == 0, c.shift == 0) << what;
    EXPECT_EQ(PatternX[0], 3) << what;
    EXPECT_EQ(HistoryCount, history) << what;
    EXPECT_EQ(Draws(), 1) << what;
    ClearCellFlags(PatternBit | DomainBit);
  }
}

// --- Insert and Delete ---

struct InsertDeleteCase {
  int key, shift;
  const char* view;  // digits in view
  const char* before;
  const char* after;
};

TEST_F(BoardInput, InsertAndDeleteFollowTheViewUnlessTheModifierSaysAll) {
  const InsertDeleteCase cases[] = {
      {45, 0, "123456789", "12", "123456789"},
      {45, 0, "5", "12", "125"},
      {45, 2, "5", "12", "123456789"},
      {45, 1, "5", "12", "125"},
      {45, 4, "5", "12", "125"},
      {45, 0, "123456789", "123456789", "123456789"},
      {46, 0, "123456789", "12", ""},
      {46, 0, "17", "12", "2"},
      {46, 1, "17", "12", ""},
      {46, 2, "17", "12", "2"},
      {46, 0, "37", "", ""},
      {45, 0, "", "4", "4"},
  };
  for (const InsertDeleteCase& c : cases) {
    Cells[1][1] = Digits(c.before) | SelectedBit;
    Cells[2][2] = Digits("5") | GivenBit | SelectedBit;
    Cells[3][3] = Digits("9");
    DigitFilter = Digits(c.view);
    const int32_t history = HistoryCount;
    (void)Draws();
    Key(c.key, c.shift);
    const std::string what = std::to_string(c.key) + "/" + std::to_string(c.shift) + " view " + c.view +
                             " on " + c.before;
    EXPECT_EQ(DigitsOf(Cells[1][1]), c.after) << what;
    EXPECT_EQ(Cells[2][2], Digits("5") | GivenBit | SelectedBit) << what;
    EXPECT_EQ(Cells[3][3], Digits("9")) << what;
    // Every treated cell is a change, also when its bits stayed.
    EXPECT_EQ(HistoryCount, history + 1) << what;
    EXPECT_EQ(Draws(), 1) << what;
  }
}

TEST_F(BoardInput, InsertOrDeleteWithNoSelectedUnknownCellDoesNothing) {
  Cells[2][2] = Digits("5") | GivenBit | SelectedBit;
  Cells[3][3] = Digits("9");
  for (int key : {45, 46})
    for (int shift : {0, 1, 2}) {
      const int32_t history = HistoryCount;
      Key(key, shift);
      EXPECT_EQ(HistoryCount, history);
      EXPECT_EQ(Draws(), 0);
      EXPECT_EQ(Cells[3][3], Digits("9"));
    }
  EXPECT_FALSE(GameModified);
}

// --- Hit test ---

// The left edge of column k as the sum of the lines before it: E + (k - 1) * CW + L(1..k).
int32_t LeftBySum(int32_t k, int32_t P, int32_t S, int32_t E, int32_t size) {
  int32_t lines = 0;
  for (int32_t i = 1; i <= k; ++i) lines += (i == 1 || i == 4 || i == 7) ? P : S;
  return E + (k - 1) * size + lines;
}

int32_t HitBySum(double v, int32_t P, int32_t S, int32_t E, int32_t size) {
  for (int32_t k = 1; k <= 9; ++k) {
    const double left = LeftBySum(k, P, S, E, size);
    if (left <= v && v < left + size) return k;
  }
  return 0;
}

struct Geometry {
  int32_t P, S, E, CW, CH;
};

TEST_F(BoardInput, HitTestMatchesTheSumOfLinesForSeveralThicknesses) {
  // clang-format off
  const Geometry geometries[] = {{8, 2, 10, 41, 37}, {0, 0, 0, 1, 1}, {3, 0, 5, 20, 30},
                                 {0, 4, 0, 9, 9},    {50, 50, 50, 7, 60}, {1, 1, 1, 2, 3}};
  // clang-format on
  for (const Geometry& g : geometries) {
    PrimaryGridThickness = g.P;
    SecondaryGridThickness = g.S;
    Ext3DBorderThickness = g.E;
    CellWidth = g.CW;
    CellHeight = g.CH;
    for (int32_t k = 1; k <= 9; ++k) {
      ASSERT_EQ(ColumnLeft(k), LeftBySum(k, g.P, g.S, g.E, g.CW)) << k;
      ASSERT_EQ(RowTop(k), LeftBySum(k, g.P, g.S, g.E, g.CH)) << k;
    }
    // First and last pixel of each cell, the first past it, lines and border, and fractions.
    std::vector<double> xs = {-1, -0.5, 0, double(g.E) - 0.25};
    for (int32_t k = 1; k <= 9; ++k) {
      const double left = ColumnLeft(k);
      for (double d : {-1.0, -0.001, 0.0, 0.5, double(g.CW) - 1, double(g.CW) - 0.001, double(g.CW),
                       double(g.CW) + 0.5})
        xs.push_back(left + d);
    }
    const double board = 4.0 * g.P + 6.0 * g.S + 9.0 * g.CW + 2.0 * g.E;
    xs.push_back(board - 1);
    xs.push_back(board);
    for (double x : xs) {
      const float fx = float(x);
      const float fy = float(RowTop(5) + g.CH / 2);
      int32_t c = -7, r = -7;
      const int32_t want = HitBySum(fx, g.P, g.S, g.E, g.CW);
      EXPECT_EQ(HitCell(fx, fy, c, r), want != 0) << "x " << x << " P" << g.P << " S" << g.S;
      if (want != 0) {
        EXPECT_EQ(c, want) << "x " << x;
        EXPECT_EQ(r, 5);
      } else {
        EXPECT_EQ(c, -7) << "a miss leaves the arguments";
      }
    }
  }
}

TEST_F(BoardInput, ValuesThatAreNotPositionsHitNoCell) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), 3e38f, -3e38f, -1};
  const float good = CentreX(4);
  for (float v : bad) {
    int32_t c = 0, r = 0;
    EXPECT_FALSE(HitCell(v, good, c, r)) << v;
    EXPECT_FALSE(HitCell(good, v, c, r)) << v;
    // A press there deselects, and a drag or double click there does nothing.
    Select("4,4");
    Press(1, 0, v, good);
    EXPECT_EQ(Selection(), "");
    Select("4,4");
    f().picBoard_MouseMove(1, 0, v, v);
    f().picBoard_DblClick();
    EXPECT_EQ(Selection(), "4,4");
  }
}

// --- Digit choice ---

class DigitChoice : public BoardInput {
 protected:
  void SetUp() override {
    BoardInput::SetUp();
    CellWidth = 30;
    CellHeight = 45;
  }
  // Right and double click digits at (dx, dy) inside cell (5, 5).
  int32_t Right(float dx, float dy) {
    return RightClickDigit(5, 5, float(ColumnLeft(5)) + dx, float(RowTop(5)) + dy);
  }
  int32_t Double(float dx, float dy) {
    return DoubleClickDigit(5, 5, float(ColumnLeft(5)) + dx, float(RowTop(5)) + dy);
  }
};

struct ChoiceCase {
  const char* cell;
  const char* view;
  int32_t layout;
  int32_t lowerLeftRight, lowerLeftDouble;  // at (5, 40)
  int32_t upperLeftRight, upperLeftDouble;  // at (5, 5)
};

TEST_F(DigitChoice, CandidateCountViewAndLayoutChooseTheRule) {
  const ChoiceCase cases[] = {
      {"", "5", 0, 0, 0, 0, 0},
      {"", "5", 1, 0, 0, 0, 0},
      {"", "123456789", 0, 0, 0, 0, 0},
      {"", "123456789", 1, 0, 7, 0, 1},
      {"6", "5", 0, 0, 0, 0, 0},
      {"6", "123456789", 0, 6, 6, 6, 6},
      {"6", "123456789", 1, 6, 7, 6, 1},
      {"28", "5", 0, 0, 0, 0, 0},
      {"28", "123456789", 0, 8, 8, 2, 2},
      {"28", "123456789", 1, 7, 7, 1, 1},
      {"159", "5", 0, 5, 5, 5, 5},
      {"159", "123456789", 0, 9, 9, 1, 1},
      {"159", "123456789", 1, 7, 7, 1, 1},
      {"1359", "5", 0, 5, 5, 5, 5},
      {"1359", "123456789", 0, 5, 5, 1, 1},
      {"1359", "123456789", 1, 7, 7, 1, 1},
      {"12345", "5", 0, 5, 5, 5, 5},
      {"12345", "123456789", 0, 7, 7, 1, 1},
      {"12345", "123456789", 1, 7, 7, 1, 1},
      {"123456789", "5", 1, 5, 5, 5, 5},
      {"123456789", "123456789", 0, 7, 7, 1, 1},
      {"123456789", "123456789", 1, 7, 7, 1, 1},
  };
  for (const ChoiceCase& c : cases) {
    Cells[5][5] = Digits(c.cell);
    DigitFilter = Digits(c.view);
    PencilmarkGrid = c.layout;
    const std::string what = std::string("{") + c.cell + "} view " + c.view + " layout " + std::to_string(c.layout);
    EXPECT_EQ(Right(5, 40), c.lowerLeftRight) << what;
    EXPECT_EQ(Double(5, 40), c.lowerLeftDouble) << what;
    EXPECT_EQ(Right(5, 5), c.upperLeftRight) << what;
    EXPECT_EQ(Double(5, 5), c.upperLeftDouble) << what;
  }
}

struct PointCase {
  float dx, dy;
  int32_t digit;
};

TEST_F(DigitChoice, ThirdsHalvesAndTheDiagonalOnTheirBoundaries) {
  // W = 30, H = 45: thirds at 10 and 20 across, 15 and 30 down; halves at 15 and 22.
  DigitFilter = CandidateMask;
  PencilmarkGrid = 1;
  Cells[5][5] = CandidateMask;
  // clang-format off
  const PointCase positions[] = {{0, 0, 1},       {9.99f, 0, 1},  {10, 0, 2},     {19.99f, 14.99f, 2},
                                 {20, 0, 3},      {29.99f, 0, 3}, {0, 15, 4},     {10, 15, 5},
                                 {20, 29.99f, 6}, {0, 30, 7},     {15, 44.99f, 8}, {29, 44, 9}};
  // clang-format on
  for (const PointCase& p : positions) EXPECT_EQ(Right(p.dx, p.dy), p.digit) << p.dx << "," << p.dy;
  PencilmarkGrid = 0;
  Cells[5][5] = Digits("1359");
  // clang-format off
  const PointCase quadrants[] = {{14.99f, 0, 1}, {15, 0, 3},      {0, 22, 1},  {15, 22, 3},
                                 {0, 22.01f, 5}, {14.99f, 44, 5}, {15, 23, 9}, {29, 44, 9}};
  // clang-format on
  for (const PointCase& p : quadrants) EXPECT_EQ(Right(p.dx, p.dy), p.digit) << p.dx << "," << p.dy;
  // Three candidates: the lower-right quadrant has no candidate.
  Cells[5][5] = Digits("159");
  EXPECT_EQ(Right(20, 40), 0);
  EXPECT_EQ(Double(20, 40), 0);
  // G = (Y - top) * 30 / 45 rounded half to even: 3.75 gives 2.5 -> 2, 5.25 gives 3.5 -> 4.
  Cells[5][5] = Digits("28");
  // clang-format off
  const PointCase diagonal[] = {{29.9f, 0.75f, 2}, {29.9f, 0.76f, 8}, {27.5f, 3.75f, 2}, {28, 3.75f, 8},
                                {25.9f, 5.25f, 2}, {26, 5.25f, 8},    {0, 43, 2},        {1, 43, 8},
                                {14.9f, 22.5f, 2}, {15, 22.5f, 8}};
  // clang-format on
  for (const PointCase& p : diagonal) {
    EXPECT_EQ(Right(p.dx, p.dy), p.digit) << p.dx << "," << p.dy;
    EXPECT_EQ(Double(p.dx, p.dy), p.digit) << p.dx << "," << p.dy;
  }
}

// --- Presses, right clicks, drags, double clicks ---

TEST_F(BoardInput, PressesSelectAddRemoveAndDeselectBesideTheBoard) {
  Select("1,1 2,2");
  PatternX[0] = 4;
  PressCell(1, 0, 3, 3);
  EXPECT_EQ(Selection(), "3,3");
  EXPECT_EQ(PatternX[0], 0);
  EXPECT_EQ(CursorCol, 3);
  EXPECT_EQ(DragRow, 3);
  PressCell(1, 2, 4, 4);
  EXPECT_EQ(Selection(), "3,3 4,4");
  PressCell(4, 2, 5, 4);
  EXPECT_EQ(Selection(), "3,3 4,4 5,4");
  PressCell(1, 1, 3, 3);
  EXPECT_EQ(Selection(), "4,4 5,4");
  EXPECT_EQ(Draws(), 4);
  // Beside the board: every modifier keeps the selection; none deselects all.
  Press(1, 1, -1, -1);
  EXPECT_EQ(Selection(), "4,4 5,4");
  EXPECT_EQ(CursorCol, 0);
  f().Form_MouseDown(1, 0, 300, 300);
  EXPECT_EQ(Selection(), "");
  EXPECT_EQ(Draws(), 2);
  Select("6,6");
  f().picToolbar_MouseDown(2, 0, 30, 5);
  EXPECT_EQ(Selection(), "");
  EXPECT_EQ(f().MouseDownX, -1);
}

TEST_F(BoardInput, RightClicksRemoveTheCandidateFromSelectedCellsOnly) {
  DigitFilter = CandidateMask;
  PencilmarkGrid = 0;
  // The only candidate 6: removed where another candidate stays, never the last one.
  Cells[1][1] = Digits("6") | SelectedBit;
  Cells[2][1] = Digits("16") | SelectedBit;
  Cells[3][1] = Digits("6") | SelectedBit;
  Cells[4][1] = Digits("6") | GivenBit | SelectedBit;
  Cells[5][1] = Digits("26");
  const int32_t history = HistoryCount;
  PressCell(2, 0, 1, 1);
  EXPECT_EQ(DigitsOf(Cells[2][1]), "1");
  EXPECT_EQ(DigitsOf(Cells[1][1]), "6");
  EXPECT_EQ(DigitsOf(Cells[3][1]), "6");
  EXPECT_EQ(DigitsOf(Cells[4][1]), "6");
  EXPECT_EQ(DigitsOf(Cells[5][1]), "26");
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(Draws(), 2) << "drawn after the change and again";
  EXPECT_EQ(CursorCol, 0);
  EXPECT_EQ(Selection(), "1,1 2,1 3,1 4,1") << "a right click neither selects nor deselects";
  // On a cell that is not selected nothing is removed from it; nothing changed, drawn once.
  Cells[6][6] = Digits("28");
  Press(2, 0, float(ColumnLeft(6) + CellWidth - 2), float(RowTop(6) + CellHeight - 2));
  EXPECT_EQ(DigitsOf(Cells[6][6]), "28");
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(Draws(), 1);
  // Selected {2, 8}: the lower-right triangle removes 8, the upper-left one 2.
  Cells[6][6] |= SelectedBit;
  Cells[7][7] = Digits("289") | SelectedBit;
  Press(2, 0, float(ColumnLeft(6) + CellWidth - 2), float(RowTop(6) + CellHeight - 2));
  EXPECT_EQ(DigitsOf(Cells[6][6]), "2");
  EXPECT_EQ(DigitsOf(Cells[7][7]), "29");
  Cells[6][6] = Digits("28") | SelectedBit;
  Press(2, 0, float(ColumnLeft(6) + 1), float(RowTop(6) + 1));
  EXPECT_EQ(DigitsOf(Cells[6][6]), "8");
  EXPECT_EQ(DigitsOf(Cells[7][7]), "9");
  // No candidates: nothing at all, not even a redraw.
  (void)Draws();
  Cells[8][8] = SelectedBit;
  PressCell(2, 0, 8, 8);
  EXPECT_EQ(Draws(), 0);
}

TEST_F(BoardInput, DragsSelectTheRectangleAndAShrinkingOneKeepsItsCells) {
  // A drag that starts beside the board selects from the first cell entered.
  Press(1, 0, -1, -1);
  (void)Draws();
  f().picBoard_MouseMove(1, 0, -1, -1);
  EXPECT_EQ(Draws(), 0) << "no anchor, nothing moved";
  MoveTo(1, 0, 3, 3);
  EXPECT_EQ(Selection(), "3,3");
  MoveTo(1, 0, 5, 4);
  EXPECT_EQ(Selection(), "3,3 3,4 4,3 4,4 5,3 5,4");
  MoveTo(1, 0, 4, 3);
  EXPECT_EQ(Selection(), "3,3 3,4 4,3 4,4 5,3 5,4");
  EXPECT_EQ(CursorCol, 3);
  EXPECT_EQ(DragCol, 4);
  EXPECT_EQ(Draws(), 3);
  // The same cell again changes nothing and is not drawn again.
  MoveTo(1, 0, 4, 3);
  EXPECT_EQ(Draws(), 0);
  // Over a grid line the rectangle stays as it is.
  f().picBoard_MouseMove(1, 0, float(ColumnLeft(4) - 1), CentreY(3));
  EXPECT_EQ(Draws(), 0);
  // Shift deselects the rectangle.
  MoveTo(1, 1, 5, 4);
  EXPECT_EQ(Selection(), "");
  // Other buttons are no drag.
  for (int button : {0, 2, 3, 4, 5}) {
    MoveTo(button, 0, 9, 9);
    EXPECT_EQ(Selection(), "") << button;
  }
  // A press on a cell anchors the drag there.
  PressCell(1, 0, 7, 7);
  MoveTo(1, 0, 8, 8);
  EXPECT_EQ(Selection(), "7,7 7,8 8,7 8,8");
}

TEST_F(BoardInput, DoubleClicksKeepThePointedDigitInEverySelectedCellThatHoldsIt) {
  DigitFilter = CandidateMask;
  PencilmarkGrid = 0;
  // Ctrl+double click on a cell whose only candidate is 4.
  Cells[1][1] = Digits("4");
  Cells[2][2] = Digits("1234") | SelectedBit;
  Cells[3][3] = Digits("4") | SelectedBit;
  Cells[4][4] = Digits("4") | GivenBit | SelectedBit;
  Cells[5][5] = Digits("12") | SelectedBit;
  PressCell(1, 2, 1, 1);
  const int32_t history = HistoryCount;
  (void)Draws();
  f().picBoard_DblClick();
  EXPECT_EQ(DigitsOf(Cells[1][1]), "4");
  EXPECT_EQ(DigitsOf(Cells[2][2]), "4");
  EXPECT_EQ(Cells[2][2] & SelectedBit, SelectedBit) << "other bits stay";
  EXPECT_EQ(DigitsOf(Cells[5][5]), "12");
  EXPECT_EQ(Cells[4][4], Digits("4") | GivenBit | SelectedBit);
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(Draws(), 1);
  // A cell that holds 4 alone already still counts as a change.
  f().picBoard_DblClick();
  EXPECT_EQ(HistoryCount, history + 2);
  // Fixed layout: the 7 of a selected cell; without 7 nothing changes, but it is drawn.
  PencilmarkGrid = 1;
  Cells[6][6] = CandidateMask;
  const float x7 = float(ColumnLeft(6) + 1), y7 = float(RowTop(6) + CellHeight - 2);
  Press(1, 0, x7, y7);
  f().picBoard_DblClick();
  EXPECT_EQ(DigitsOf(Cells[6][6]), "7");
  Cells[6][6] = Digits("12") | SelectedBit;
  const int32_t before = HistoryCount;
  (void)Draws();
  f().picBoard_DblClick();
  EXPECT_EQ(DigitsOf(Cells[6][6]), "12");
  EXPECT_EQ(HistoryCount, before);
  EXPECT_EQ(Draws(), 1);
  // Variable layout, an empty cell: nothing, no redraw.
  PencilmarkGrid = 0;
  Cells[7][7] = 0;
  PressCell(1, 0, 7, 7);
  (void)Draws();
  f().picBoard_DblClick();
  EXPECT_EQ(Draws(), 0);
  EXPECT_EQ(HistoryCount, before);
}

TEST_F(BoardInput, ForwardedMenuItemsRunTheKeyTable) {
  DigitFilter = CandidateMask;
  Cells[1][1] = Digits("12") | SelectedBit;
  f().mnuSetNumbers_Click(3);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "3");
  f().mnuInsertNumber_Click(5);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "35");
  f().mnuDeleteNumber_Click(3);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "5");
  f().mnuInsertNumber_Click(0);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "123456789");
  f().mnuDeleteNumber_Click(0);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "");
  // The grid edits: with one selected cell of two candidates and no given, none changes it.
  Cells[1][1] = Digits("12") | SelectedBit;
  UndoPosition = HistoryCount;
  const int32_t history = HistoryCount;
  boxes_.answer(forms::vbOK);
  f().mnuUndo_Click();
  f().mnuMakeGiven_Click();
  f().mnuHideSelectedCellsConditional_Click();
  f().mnuHideSelectedCellsForce_Click();
  ASSERT_EQ(boxes_.calls().size(), 1u);
  EXPECT_EQ(boxes_.calls()[0].prompt,
            "The selected cell can't be made into a given because it doesn't contain a single number.");
  EXPECT_EQ(Cells[1][1], Digits("12") | SelectedBit);
  EXPECT_EQ(HistoryCount, history);
}

TEST_F(BoardInput, DigitKeysUseTheirOwnPageAndLeaveTheToolbarAlone) {
  ToolbarMode = ToolbarHighlight;
  Cells[1][1] = Digits("12") | SelectedBit;
  Key(100);  // keypad 4
  EXPECT_EQ(DigitsOf(Cells[1][1]), "4");
  Key(52, 4);  // Alt+4
  EXPECT_EQ(DigitsOf(Cells[1][1]), "4");
  Key(53, 2);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "45");
  Key(52, 1);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "5");
  Key(51, 5);  // Shift+Alt+3 takes 3 out of view
  EXPECT_EQ(DigitFilter, CandidateMask & ~Bit[3]);
  Key(48, 3);  // Ctrl+Shift+0 shows all
  EXPECT_EQ(DigitFilter, CandidateMask);
  Key(55, 3);
  EXPECT_EQ(DigitFilter, Bit[7]);
  Key(53, 0);  // 5 is not in view: the cell stays
  EXPECT_EQ(DigitsOf(Cells[1][1]), "5");
  Key(54, 6);
  EXPECT_EQ(DigitFilter, Bit[6] | Bit[7]);
  EXPECT_EQ(ToolbarMode, ToolbarHighlight);
  EXPECT_EQ(ToolbarAction, ActionSet);
}

}  // namespace
