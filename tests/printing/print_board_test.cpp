// The print renderer (geometry and pixels), the page layout and the number formats of the
// Print page.
#include <cmath>
#include <set>
#include <string>

#include "engine/cells.h"
#include "forms/numbers.h"
#include "forms/testing/driver.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/toolbar.h"
#include "print_fixture.h"
#include "printing/print_board.h"

namespace prtest {
namespace {

using namespace CNST;

TEST(PrintBoardGeometry, CellPictureAndEdgesFollowTheThicknesses) {
  struct Case {
    int32_t B, P, S, c, N, o1, o4, o9;
  };
  const Case cases[] = {
      {10, 8, 0, 49, 493, 18, 173, 426},
      {0, 0, 0, 55, 495, 0, 165, 440},
      {10, 8, 1, 49, 499, 18, 175, 432},
      {1, 3, 1, 53, 497, 4, 168, 440},
      {50, 50, 50, -12, 492, 100, 214, 404},
      {0, 50, 50, 0, 500, 50, 200, 450},
  };
  for (const Case& k : cases) {
    const PrintBoardGeometry g = ComputePrintBoardGeometry(k.B, k.P, k.S);
    SCOPED_TRACE(testing::Message() << "B " << k.B << " P " << k.P << " S " << k.S);
    EXPECT_EQ(g.c, k.c);
    EXPECT_EQ(g.N, k.N);
    EXPECT_EQ(g.o(1), k.o1);
    EXPECT_EQ(g.o(4), k.o4);
    EXPECT_EQ(g.o(9), k.o9);
    EXPECT_EQ(g.R, g.N - k.B - 1);
    EXPECT_GE(g.N, 492);
    EXPECT_LE(g.N, 500);
    EXPECT_DOUBLE_EQ(g.F1, g.c > 0 ? g.c / 1.5 : 0.1);
    EXPECT_DOUBLE_EQ(g.F5, g.c > 0 ? g.c / 5.0 : 0.1);
  }
}

TEST(PrintBoardGeometry, NStaysWithinItsRangeForEveryThickness) {
  for (int32_t B = 0; B <= 50; B += 7)
    for (int32_t P = 0; P <= 50; P += 5)
      for (int32_t S = 0; S <= 50; S += 3) {
        const PrintBoardGeometry g = ComputePrintBoardGeometry(B, P, S);
        ASSERT_GE(g.N, 492) << B << " " << P << " " << S;
        ASSERT_LE(g.N, 500) << B << " " << P << " " << S;
      }
}

TEST(PageSlotLayoutTest, SidesAndGapsOfEveryRow) {
  struct Case {
    double W, H;
    int32_t row, s, gx, gy, columns, rows;
  };
  const Case cases[] = {
      {2400, 3150, 0, 1680, 360, 735, 1, 1},
      {2400, 3150, 3, 960, 160, 410, 2, 2},
      {2400, 3150, 6, 693, 80, 76, 3, 4},
      {2400, 3150, SolutionPageRow, 472, 102, 45, 4, 6},
      {231, 297, 0, 162, 34, 68, 1, 1},
      {4800, 6300, 0, 3360, 720, 1470, 1, 1},
      {4800, 6300, 3, 1920, 320, 820, 2, 2},
      {4800, 6300, 6, 1386, 160, 151, 3, 4},
      {4800, 6300, SolutionPageRow, 945, 204, 90, 4, 6},
      {233, 297, 6, 65, 10, 7, 3, 4},
      // A row outside the list lays out 12 a page.
      {4800, 6300, -1, 1386, 160, 151, 3, 4},
      {4800, 6300, 9, 1386, 160, 151, 3, 4},
  };
  for (const Case& k : cases) {
    const PageSlots p = PageSlotLayout(k.W, k.H, k.row);
    SCOPED_TRACE(testing::Message() << k.W << " x " << k.H << " row " << k.row);
    EXPECT_EQ(p.s, k.s);
    EXPECT_EQ(p.gx, k.gx);
    EXPECT_EQ(p.gy, k.gy);
    EXPECT_EQ(p.columns, k.columns);
    EXPECT_EQ(p.rows, k.rows);
  }
}

TEST(PageSlotLayoutTest, SlotsRunRowByRowLeftToRight) {
  const PageSlots p = PageSlotLayout(2400, 3150, 3);
  EXPECT_EQ(p.count(), 4);
  const int32_t want[4][2] = {{160, 410}, {1280, 410}, {160, 1780}, {1280, 1780}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p.slotX(i), want[i][0]) << i;
    EXPECT_EQ(p.slotY(i), want[i][1]) << i;
  }
  EXPECT_EQ(GamesPerPage(5), 8);
  EXPECT_EQ(GamesPerPage(SolutionPageRow), 24);
  EXPECT_EQ(GamesPerPage(-1), 12);
}

TEST(PrintFormats, OneOrTwoDecimalsAndOneDecimal) {
  struct Case {
    double v;
    const char* two;
    const char* one;
  };
  const Case cases[] = {
      {4, "4.0", "4.0"},
      {3.6, "3.6", "3.6"},
      {1.65, "1.65", "1.6"},
      {0.125, "0.12", ".1"},
      {0.375, "0.38", ".4"},
      {0.5, "0.5", ".5"},
      {-0.25, "-0.25", "-.2"},
      {-0.001, "0.0", ".0"},
      {-0.04, "-0.04", ".0"},
      {0, "0.0", ".0"},
      {8, "8.0", "8.0"},
      {10.5, "10.5", "10.5"},
      {999999, "999999.0", "999999.0"},
      {0.05, "0.05", ".1"},
      {-0.0, "0.0", ".0"},
      {std::nan(""), "0.0", ".0"},
      {HUGE_VAL, "0.0", ".0"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(forms::formatOneOrTwoDecimals(k.v), k.two) << k.v;
    EXPECT_EQ(forms::formatOneDecimal(k.v), k.one) << k.v;
  }
}

// --- Pixels of the rendered board ---

class PrintBoardPixels : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    const int32_t colours[12] = {0x2080C0, 0x40A0E0, 0x305070, 0x000080, 0x008000, 0xC81E1E,
                                 0x1EC81E, 0x7F00FF, 0x708090, 0x8090A0, 0x0000FF, 0x000000};
    for (int i = 0; i < 12; ++i) Colors[i] = colours[i];
    PrimGrid3D = SecGrid3D = ExposedCells3D = UnknownCells3D = false;
    PencilmarkGrid = 0;
    PencilmarkGridLines = false;
    BoardTexture = ExposedTexture = UnexposedTexture = 0;
    PrimaryGridThickness = 8;
    SecondaryGridThickness = 2;
    Ext3DBorderThickness = 10;
    g = ComputePrintBoardGeometry(10, 8, 2);
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) Cells[c][r] = 0;
  }
  int32_t At(int x, int y) { return main_->picPrint.point(x, y); }
  int32_t Centre(int k, int m) { return At(g.o(k) + g.c / 2, g.o(m) + g.c / 2); }
  // The colours found inside a cell (its frame rings left out).
  std::set<int32_t> Inks(int k, int m) {
    std::set<int32_t> out;
    for (int y = g.o(m) + 2; y < g.o(m) + g.c - 2; ++y)
      for (int x = g.o(k) + 2; x < g.o(k) + g.c - 2; ++x) out.insert(At(x, y));
    return out;
  }
  // Whether anything but the cell's background lies within r pixels of a point of the cell.
  bool InkNear(int k, int m, int px, int py, int r = 2) {
    const int32_t back = Colors[(Cells[k][m] & GivenBit) ? 0 : 1];
    for (int y = py - r; y <= py + r; ++y)
      for (int x = px - r; x <= px + r; ++x)
        if (At(g.o(k) + x, g.o(m) + y) != back) return true;
    return false;
  }
  // Whether anything but the background lies in a rectangle of the cell.
  bool InkIn(int k, int m, int x0, int y0, int x1, int y1) {
    const int32_t back = Colors[(Cells[k][m] & GivenBit) ? 0 : 1];
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (At(g.o(k) + x, g.o(m) + y) != back) return true;
    return false;
  }
  // The centre of place d (1..9) of the 3 x 3 layout.
  int Place(int a) const { return ((2 * a + 1) * g.c) / 6; }
  PrintBoardGeometry g;
};

TEST_F(PrintBoardPixels, CellsLinesAndBorderInTheirColours) {
  Cells[1][1] = GivenBit | Bit[5];
  DrawPrintBoard(false);
  EXPECT_EQ(main_->picPrint.ImageSurface::width(), g.N);
  EXPECT_EQ(main_->picPrint.ImageSurface::height(), g.N);
  EXPECT_EQ(Centre(1, 1), Colors[0]);
  EXPECT_EQ(Centre(2, 1), Colors[1]);
  // The box line between boxes 1 and 2, and the cell line between columns 1 and 2.
  EXPECT_EQ(At(g.o(4) - 4, g.o(2) + 5), Colors[5]);
  EXPECT_EQ(At(g.o(2) - 1, g.o(2) + 5), Colors[6]);
  EXPECT_EQ(At(g.o(5) + 5, g.o(2) - 1), Colors[6]);
  // The outer border, raised: dark bottom and right, light top and left.
  EXPECT_EQ(At(g.N / 2, g.N - 1), Grey(64));
  EXPECT_EQ(At(g.N - 1, g.N / 2), Grey(90));
  EXPECT_EQ(At(g.N / 2, 0), Grey(190));
  EXPECT_EQ(At(0, g.N / 2), Grey(170));
  // No digit is drawn without numbers.
  EXPECT_EQ(Inks(1, 1), std::set<int32_t>{Colors[0]});
}

TEST_F(PrintBoardPixels, TexturesAreAndedPerChannel) {
  ExposedTexture = 3;
  Cells[1][1] = GivenBit | Bit[5];
  DrawPrintBoard(false);
  const int x = g.o(1) + 10, y = g.o(1) + 12;
  const int32_t tile = main_->picTexture.point(10, 3 * 56 + 12);
  EXPECT_EQ(At(x, y), Colors[0] & tile);
  // A tile number out of range draws as plain white.
  ExposedTexture = 40;
  DrawPrintBoard(false);
  EXPECT_EQ(At(x, y), Colors[0]);
}

TEST_F(PrintBoardPixels, NoStalePixelsFromTheLastBoard) {
  PrimGrid3D = true;
  PrimaryGridThickness = 9;  // an odd 3D line leaves one pixel row to the picture's old ink
  g = ComputePrintBoardGeometry(10, 9, 2);
  main_->picPrint.boxFill(0, 0, 600, 600, 0x123456);
  DrawPrintBoard(false);
  for (int y = 0; y < g.N; ++y)
    for (int x = 0; x < g.N; ++x) ASSERT_NE(At(x, y), 0x123456) << x << "," << y;
}

TEST_F(PrintBoardPixels, EachCandidateLayoutInksOnlyItsPlaces) {
  // Cells (k, 1) hold 1, 2, 3, 4, 5 and 9 candidates.
  const int32_t words[6] = {Bit[7], Bit[2] | Bit[8], Bit[1] | Bit[5] | Bit[9],
                            Bit[1] | Bit[2] | Bit[3] | Bit[4], Bit[1] | Bit[3] | Bit[5] | Bit[7] | Bit[9],
                            CandidateMask};
  for (int i = 0; i < 6; ++i) Cells[i + 1][1] = words[i];
  Cells[7][1] = GivenBit | Bit[6] | Bit[8];  // a given shows its lowest candidate
  Cells[8][1] = GivenBit;                    // a given with no candidate prints nothing
  Cells[9][1] = Bit[3] | 0x7FFFF800;         // foreign bits are not read
  DrawPrintBoard(true);
  SaveGrab("print_board_layouts", main_->picPrint);
  const int c = g.c, h = c / 2, q = c / 4, q3 = (3 * c) / 4;
  // One candidate: large, at the centre; the corners stay clear.
  EXPECT_TRUE(InkNear(1, 1, h, h));
  EXPECT_FALSE(InkIn(1, 1, 2, 2, 6, 6));
  EXPECT_FALSE(InkIn(1, 1, c - 7, c - 7, c - 3, c - 3));
  // Two: on the falling diagonal; the other corners stay clear.
  EXPECT_TRUE(InkNear(2, 1, (5 * c) / 16, (5 * c) / 16));
  EXPECT_TRUE(InkNear(2, 1, (11 * c) / 16, (11 * c) / 16));
  EXPECT_FALSE(InkIn(2, 1, c - 12, 2, c - 3, 10));
  EXPECT_FALSE(InkIn(2, 1, 2, c - 10, 11, c - 3));
  // Three: three quarters, the bottom-right one empty.
  EXPECT_TRUE(InkNear(3, 1, q, q));
  EXPECT_TRUE(InkNear(3, 1, q3, q));
  EXPECT_TRUE(InkNear(3, 1, q, q3));
  EXPECT_FALSE(InkIn(3, 1, h + 3, h + 3, c - 3, c - 3));
  // Four: every quarter.
  EXPECT_TRUE(InkNear(4, 1, q3, q3));
  // Five and nine: the fixed places of their digits only.
  for (int d = 1; d <= 9; ++d) {
    const int px = Place((d - 1) % 3), py = Place((d - 1) / 3);
    EXPECT_EQ(InkNear(5, 1, px, py, 1), d % 2 == 1) << d;
    EXPECT_TRUE(InkNear(6, 1, px, py, 1)) << d;
  }
  // A given in the given digit's colour, at the centre.
  EXPECT_TRUE(InkNear(7, 1, h, h));
  EXPECT_EQ(Inks(8, 1), std::set<int32_t>{Colors[0]});
  EXPECT_TRUE(InkNear(9, 1, h, h));
  EXPECT_FALSE(InkIn(9, 1, 2, 2, 6, 6));
  // No pencilmark grid lines while they are off.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(Inks(k, 1).count(Colors[7]), 0u) << k;
}

TEST_F(PrintBoardPixels, TheFixedGridPutsTwoCandidatesInTheirPlaces) {
  PencilmarkGrid = 1;
  Cells[1][1] = Bit[2] | Bit[8];
  Cells[2][1] = Bit[6];
  DrawPrintBoard(true);
  EXPECT_TRUE(InkNear(1, 1, Place(1), Place(0), 1));
  EXPECT_TRUE(InkNear(1, 1, Place(1), Place(2), 1));
  EXPECT_FALSE(InkNear(1, 1, Place(1), Place(1), 1));
  EXPECT_FALSE(InkNear(1, 1, Place(0), Place(0), 1));
  // One candidate stays large and centred.
  EXPECT_TRUE(InkNear(2, 1, g.c / 2, g.c / 2));
  EXPECT_FALSE(InkIn(2, 1, 2, 2, 6, 6));
}

TEST_F(PrintBoardPixels, PencilmarkGridLinesOnlyWithEveryDigitInView) {
  PencilmarkGridLines = true;
  Cells[1][1] = Bit[2] | Bit[8];
  Cells[2][1] = Bit[1] | Bit[2] | Bit[3];
  Cells[3][1] = CandidateMask;
  DigitFilter = CandidateMask;
  DrawPrintBoard(true);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Inks(k, 1).count(Colors[7]), 1u) << k;
  // The cross of three or four candidates, and the 3 x 3 grid's lines.
  EXPECT_EQ(At(g.o(2) + 3, g.o(1) + g.c / 2), Colors[7]);
  EXPECT_EQ(At(g.o(2) + g.c / 2, g.o(1) + 3), Colors[7]);
  EXPECT_EQ(At(g.o(3) + 3, g.o(1) + g.c / 3), Colors[7]);
  EXPECT_EQ(At(g.o(3) + (2 * g.c) / 3, g.o(1) + 3), Colors[7]);
  DigitFilter = CandidateMask & ~Bit[4];
  DrawPrintBoard(true);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Inks(k, 1).count(Colors[7]), 0u) << k;
  // Every candidate is still drawn.
  EXPECT_TRUE(InkNear(3, 1, Place(0), Place(1), 1));
}

TEST_F(PrintBoardPixels, AMarkerFillUnderThreeDimensionalOddLinesLeavesNoMarker) {
  PrimGrid3D = SecGrid3D = true;
  PrimaryGridThickness = 3;
  SecondaryGridThickness = 3;
  g = ComputePrintBoardGeometry(10, 3, 3);
  main_->picPrint.move(0, 0, float(g.N), float(g.N));
  main_->picPrint.boxFill(0, 0, g.N, g.N, 0x00FE01);
  DrawPrintBoard(true);
  for (int y = 0; y < g.N; ++y)
    for (int x = 0; x < g.N; ++x) ASSERT_NE(At(x, y), 0x00FE01) << x << "," << y;
}

TEST_F(PrintBoardPixels, DegenerateBoardsKeepTheirSizeAndDrawNoCells) {
  for (const int32_t t : {50, 49}) {
    PrimaryGridThickness = SecondaryGridThickness = Ext3DBorderThickness = t;
    PrimGrid3D = SecGrid3D = ExposedCells3D = UnknownCells3D = (t == 49);
    BoardTexture = 5;
    Cells[1][1] = GivenBit | Bit[3];
    Cells[2][2] = CandidateMask;
    DrawPrintBoard(true);
    const PrintBoardGeometry d = ComputePrintBoardGeometry(t, t, t);
    EXPECT_EQ(main_->picPrint.ImageSurface::width(), d.N);
    EXPECT_LT(d.c, 1);
  }
  PrimaryGridThickness = SecondaryGridThickness = 50;
  Ext3DBorderThickness = 0;
  DrawPrintBoard(true);
  EXPECT_EQ(main_->picPrint.ImageSurface::width(), 500);
}

}  // namespace
}  // namespace prtest
