// The print rendering of a board: the current board as a square picture of about 500 pixels
// in the screen board's look, and the placement of boards on a page.
#pragma once

#include <cstdint>

namespace forms {
class Surface;
class ImageSurface;
}  // namespace forms

namespace CNST {

// The sizes of the printed board, from the three thicknesses (pixels).
struct PrintBoardGeometry {
  int32_t B = 0, P = 0, S = 0;
  int32_t L = 0;  // the grid lines across the board: 4 P + 6 S
  int32_t c = 0;  // one cell's side, floored (0 or less on a degenerate board)
  int32_t N = 0;  // the picture's side, 492..500
  int32_t R = 0;  // the last pixel column (and row) of the grid
  // Font sizes in points: givens and single candidates, two, three or four, five or more.
  double F1 = 0.1, F3 = 0.1, F4 = 0.1, F5 = 0.1;
  // The left edge of column k, and the top edge of row k (1..9).
  int32_t o(int32_t k) const;
};
PrintBoardGeometry ComputePrintBoardGeometry(int32_t B, int32_t P, int32_t S);

// Paints the current board onto a surface already N x N, in the steps of the print look,
// without clearing it first. With ShowNumbers the givens and candidates are drawn too.
void PaintPrintBoard(forms::Surface& picture, forms::ImageSurface& texture, bool ShowNumbers);
// Sizes frmMain.picPrint to N x N, clears it to white and paints the current board into it.
void DrawPrintBoard(bool ShowNumbers);

// The row of the page layout used for the print run's solution pages (24 boards).
inline constexpr int32_t SolutionPageRow = -24;

// Boards on a page of W x H (any unit): side s, columns x rows, gaps gx and gy.
struct PageSlots {
  int32_t s = 0, columns = 1, rows = 1, gx = 0, gy = 0;
  int32_t count() const { return columns * rows; }
  // The top-left corner of slot i (0..count-1), the slots running row by row, left to right.
  int32_t slotX(int32_t i) const { return gx + (i % columns) * (s + gx); }
  int32_t slotY(int32_t i) const { return gy + (i / columns) * (s + gy); }
};
// The layout for a row 0..6 of the games-per-page list (1, 2, 3, 4, 6, 8, 12 a page), or
// SolutionPageRow; any other row lays out 12 a page.
PageSlots PageSlotLayout(double W, double H, int32_t row);
// The number of boards a page of the row holds.
int32_t GamesPerPage(int32_t row);

}  // namespace CNST
