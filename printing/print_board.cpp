/*
 * Draws the board for printing into a square picture. ComputePrintBoardGeometry fits the border,
 * box-line and cell-line thicknesses from the settings, plus nine equal cells, into at most 500
 * pixels, and o() turns a column or row 1..9 into its pixel offset. DrawPrintBoard sizes and
 * whitens picPrint, then PaintPrintBoard draws box lines, cell lines, the ANDed texture, the outer
 * 3D border, the cells and, if asked, givens and candidates, each step painting over the earlier
 * ones. GamesPerPage and PageSlotLayout give how many boards a page row holds and where they go.
 */
#include "printing/print_board.h"

#include <cmath>
#include <string>

#include "engine/cells.h"
#include "forms/form.h"
#include "forms/surface.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/texture_tiles.h"
#include "mainwindow/toolbar.h"

namespace CNST {

namespace {

// The side in pixels that the whole board, border included, must fit.
constexpr int32_t PrintSize = 500;

bool FirstOfBox(int32_t k) { return k == 1 || k == 4 || k == 7; }

// Keeps font sizes positive when the cell size is 0 or less.
double FontOrLeast(double points) { return points > 0 ? points : 0.1; }

std::string Digit(int d) { return std::string(1, char('0' + d)); }

// The texture tile of the whole board, ANDed from the border's inner corner in 56-pixel
// steps that run past the picture's right and bottom edges (the copies are clipped there).
void LayBoardTexture(forms::Surface& pic, forms::ImageSurface& texture, int32_t B) {
  int32_t tile = BoardTexture;
  // An out-of-range tile counts as 0, which lays no texture.
  if (tile < 0 || tile >= TextureTileCount) tile = 0;
  if (tile == 0) return;
  const double w = std::nearbyint(pic.scaleWidth()), h = std::nearbyint(pic.scaleHeight());
  for (int64_t ty = 0; double(ty) <= h; ty += TextureTileSize)
    for (int64_t tx = 0; double(tx) <= w; tx += TextureTileSize)
      forms::bitBlt(pic, double(tx + B), double(ty + B), TextureTileSize, TextureTileSize,
                    texture, 0, double(tile) * TextureTileSize, forms::SrcAnd);
}

void PaintBoxLines(forms::Surface& pic, const PrintBoardGeometry& g) {
  const int32_t B = g.B, P = g.P, S = g.S, c = g.c, R = g.R;
  if (P <= 0) return;
  // A box spans three cells and the two cell lines between them.
  const int32_t E = 3 * c + 2 * S;
  for (int32_t bx = 1; bx <= 7; bx += 3)
    for (int32_t by = 1; by <= 7; by += 3) {
      const int32_t x = g.o(bx), y = g.o(by);
      if (PrimGrid3D) {
        Draw3DBoxFrame(pic, 0, P / 2, x, E, y, E);
      } else {
        // Flat lines: each box gets a strip P thick along its top and one along its left, and the
        // two calls after the loop close the board's bottom and right sides up to R.
        pic.boxFill(x - P, y - P, x + E + P - 1, y - 1, Colors[ColorBoxLines]);
        pic.boxFill(x - P, y - P, x - 1, y + E + P - 1, Colors[ColorBoxLines]);
      }
    }
  if (PrimGrid3D) {
    const int32_t side = 6 * S + 9 * c + 3 * P;
    Draw3DBoxFrame(pic, 1, P / 2, B + P / 2, side, B + P / 2, side);
  } else {
    pic.boxFill(B + P, R - P + 1, R, R, Colors[ColorBoxLines]);
    pic.boxFill(R - P + 1, B + P, R, R, Colors[ColorBoxLines]);
  }
}

void PaintCellLines(forms::Surface& pic, const PrintBoardGeometry& g) {
  const int32_t S = g.S, c = g.c;
  if (S <= 0) return;
  const int32_t E = 3 * c + 2 * S;
  for (int32_t k = 1; k <= 9; ++k)
    for (int32_t m = 1; m <= 9; ++m) {
      const int32_t x = g.o(k), y = g.o(m);
      // Flat cell lines are strips across a whole box, drawn once from its first column
      // (horizontal lines) or first row (vertical lines); 3D lines are drawn per cell, one cell
      // long, left of and above each cell that does not start a box.
      if (FirstOfBox(k)) {
        if (!FirstOfBox(m) && !SecGrid3D)
          pic.boxFill(x, y - S, x + E - 1, y - 1, Colors[ColorCellLines]);
      } else if (SecGrid3D) {
        Draw3DCellLineV(pic, 0, S / 2, x - S, 0, y, c);
      }
      if (FirstOfBox(m)) {
        if (!FirstOfBox(k) && !SecGrid3D)
          pic.boxFill(x - S, y, x - 1, y + E - 1, Colors[ColorCellLines]);
      } else if (SecGrid3D) {
        Draw3DCellLineH(pic, 0, S / 2, x, c, y - S, 0);
      }
    }
}

void PaintCells(forms::Surface& pic, forms::ImageSurface& texture, const PrintBoardGeometry& g) {
  const int32_t c = g.c;
  for (int32_t k = 1; k <= 9; ++k)
    for (int32_t m = 1; m <= 9; ++m) {
      const int32_t x = g.o(k), y = g.o(m);
      const bool given = (Cells[k][m] & GivenBit) != 0;
      pic.boxFill(x, y, x + c - 1, y + c - 1, Colors[given ? ColorGivenCells : ColorUnknownCells]);
      LayTexture(pic, texture, given ? ExposedTexture : UnexposedTexture, x, y, c, c);
      // 3D cells get a border inset 2 pixels on each side.
      if (given ? ExposedCells3D : UnknownCells3D) Draw3DBorder(pic, 1, 2, x + 2, c - 4, y + 2, c - 4);
    }
}

void PaintNumbers(forms::Surface& pic, const PrintBoardGeometry& g) {
  const int32_t c = g.c;
  // Pencilmark grid lines are drawn only while all nine digits are in view.
  const bool gridLines = PencilmarkGridLines && DigitFilter == CandidateMask;
  const int32_t lineColor = Colors[ColorPencilmarkGridLines];
  for (int32_t k = 1; k <= 9; ++k)
    for (int32_t m = 1; m <= 9; ++m) {
      const int32_t x = g.o(k), y = g.o(m);
      const int32_t word = Cells[k][m] & (GivenBit | CandidateMask);
      if (word & GivenBit) {
        const int d = LowestDigit(word);
        if (d == 0) continue;
        pic.setForeColor(Colors[ColorGivenNumbers]);
        pic.setFontSize(g.F1);
        PrintCentred(pic, Digit(d), x + c / 2, y + c / 2);
        continue;
      }
      pic.setForeColor(Colors[ColorUnknownNumbers]);
      int32_t n = CandidateCount(word);
      // PencilmarkGrid 1 puts every cell with two or more candidates in the 3 by 3 layout.
      if (PencilmarkGrid == 1 && n > 1) n = 9;
      if (n == 0) continue;
      if (n == 1) {
        pic.setFontSize(g.F1);
        PrintCentred(pic, Digit(LowestDigit(word)), x + c / 2, y + c / 2);
      } else if (n == 2) {
        pic.setFontSize(g.F3);
        if (gridLines) pic.line(x, y + c, x + c, y - 1, lineColor);
        int32_t i = 0;
        for (int d = 1; d <= 9; ++d) {
          if (!(word & Bit[d])) continue;
          // Two candidates sit on the cell's diagonal at 5/16 and 11/16 of c: with c = 48, at 15
          // and 33.
          const int32_t at = (i++ == 0 ? 5 * c : 11 * c) / 16;
          PrintCentred(pic, Digit(d), x + at, y + at);
        }
      } else if (n == 3 || n == 4) {
        pic.setFontSize(g.F4);
        if (gridLines) {
          pic.line(x, y + c / 2, x + c, y + c / 2, lineColor);
          pic.line(x + c / 2, y, x + c / 2, y + c, lineColor);
        }
        // Three or four candidates fill the quarters in reading order, centred at c/4 and 3c/4.
        const int32_t qx[4] = {c / 4, (3 * c) / 4, c / 4, (3 * c) / 4};
        const int32_t qy[4] = {c / 4, c / 4, (3 * c) / 4, (3 * c) / 4};
        int32_t i = 0;
        for (int d = 1; d <= 9 && i < 4; ++d) {
          if (!(word & Bit[d])) continue;
          PrintCentred(pic, Digit(d), x + qx[i], y + qy[i]);
          ++i;
        }
      } else {
        pic.setFontSize(g.F5);
        if (gridLines) {
          pic.line(x, y + c / 3, x + c, y + c / 3, lineColor);
          pic.line(x, y + (2 * c) / 3, x + c, y + (2 * c) / 3, lineColor);
          pic.line(x + c / 3, y, x + c / 3, y + c, lineColor);
          pic.line(x + (2 * c) / 3, y, x + (2 * c) / 3, y + c, lineColor);
        }
        for (int d = 1; d <= 9; ++d) {
          if (!(word & Bit[d])) continue;
          // Digit d keeps a fixed place in a 3 by 3 grid: d = 6 has column 2, row 1, centre (5c/6,
          // c/2).
          const int32_t a = (d - 1) % 3, b = (d - 1) / 3;
          PrintCentred(pic, Digit(d), x + ((2 * a + 1) * c) / 6, y + ((2 * b + 1) * c) / 6);
        }
      }
    }
}

}  // namespace

int32_t PrintBoardGeometry::o(int32_t k) const {
  // band is 1..3; the offset adds the border, band box lines, k - 1 cells and the k - band cell
  // lines before cell k. With B = 4, P = 3, S = 1, c = 52, k = 4 gives 6 + 4 + 156 + 2 = 168.
  const int32_t band = (k + 2) / 3;
  return band * P + B + (k - 1) * c + (k - band) * S;
}

PrintBoardGeometry ComputePrintBoardGeometry(int32_t B, int32_t P, int32_t S) {
  PrintBoardGeometry g;
  g.B = B;
  g.P = P;
  g.S = S;
  // L is the thickness of all lines: four box lines and six cell lines.
  g.L = 4 * P + 6 * S;
  // With B = 4, P = 3, S = 1: L = 18, c = floor(474 / 9) = 52, N = 18 + 468 + 8 = 494, R = 489 and
  // F1 about 34.7 points.
  g.c = int32_t(std::floor(double(PrintSize - 2 * B - g.L) / 9.0));
  g.N = g.L + 9 * g.c + 2 * B;
  g.R = g.N - B - 1;
  g.F1 = FontOrLeast(g.c / 1.5);
  g.F3 = FontOrLeast(g.c / 3.0);
  g.F4 = FontOrLeast(g.c / 4.0);
  g.F5 = FontOrLeast(g.c / 5.0);
  return g;
}

void PaintPrintBoard(forms::Surface& pic, forms::ImageSurface& texture, bool ShowNumbers) {
  const PrintBoardGeometry g =
      ComputePrintBoardGeometry(Ext3DBorderThickness, PrimaryGridThickness, SecondaryGridThickness);
  PaintBoxLines(pic, g);
  PaintCellLines(pic, g);
  LayBoardTexture(pic, texture, g.B);
  Draw3DBorder(pic, 2, g.B, g.B, g.N - 2 * g.B, g.B, g.N - 2 * g.B);
  // A cell less than a pixel wide has nothing to show.
  if (g.c < 1) return;
  PaintCells(pic, texture, g);
  if (ShowNumbers) PaintNumbers(pic, g);
}

void DrawPrintBoard(bool ShowNumbers) {
  frmMain& f = forms::form<frmMain>();
  const PrintBoardGeometry g =
      ComputePrintBoardGeometry(Ext3DBorderThickness, PrimaryGridThickness, SecondaryGridThickness);
  // picPrint is resized only when its size differs from N.
  if (f.picPrint.ImageSurface::width() != g.N || f.picPrint.ImageSurface::height() != g.N)
    f.picPrint.move(f.picPrint.left(), f.picPrint.top(), float(g.N), float(g.N));
  // Every pixel starts white: odd 3D lines leave a row unpainted, and nothing of the last
  // board may show through.
  f.picPrint.setBackColor(0xFFFFFF);
  f.picPrint.cls();
  PaintPrintBoard(f.picPrint, f.picTexture, ShowNumbers);
}

int32_t GamesPerPage(int32_t row) {
  static const int32_t perPage[7] = {1, 2, 3, 4, 6, 8, 12};
  // The solution page holds 24 boards; rows outside 0..6 hold 12, like row 6.
  if (row == SolutionPageRow) return 24;
  return row >= 0 && row <= 6 ? perPage[row] : 12;
}

PageSlots PageSlotLayout(double W, double H, int32_t row) {
  struct Row {
    double fraction;
    bool ofWidth;
    int32_t columns, rows;
  };
  // clang-format off
  static const Row rows[7] = {{0.7, true, 1, 1},   {0.4, false, 1, 2}, {0.28, false, 1, 3},
                              {0.4, true, 2, 2},   {0.35, true, 2, 3}, {0.22, false, 2, 4},
                              {0.22, false, 3, 4}};
  // clang-format on
  const Row solutions{0.15, false, 4, 6};
  // Rows outside the table use row 6's layout.
  const Row& r = row == SolutionPageRow ? solutions : rows[row >= 0 && row <= 6 ? row : 6];
  // Rounds to the nearest whole number clamped to the int32 range; NaN falls to INT32_MIN.
  auto whole = [](double v) {
    const double n = std::nearbyint(v);
    if (!(n > -2147483648.0)) return INT32_MIN;
    if (!(n < 2147483647.0)) return INT32_MAX;
    return int32_t(n);
  };
  PageSlots p;
  p.columns = r.columns;
  p.rows = r.rows;
  // s is the slot side, a fraction of the page width or height, and the gaps share the rest evenly
  // among columns + 1 or rows + 1 spaces. Row 3 on an 800 by 1000 page gives s = 320, gx = (800 -
  // 640) / 3, rounded to 53, and gy = (1000 - 640) / 3 = 120.
  p.s = whole(r.fraction * (r.ofWidth ? W : H));
  p.gx = whole((W - double(r.columns) * p.s) / (r.columns + 1));
  p.gy = whole((H - double(r.rows) * p.s) / (r.rows + 1));
  return p;
}

}  // namespace CNST
