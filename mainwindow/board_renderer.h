// The board's geometry and its renderer: LayoutMainForm derives cell size, picture rectangle,
// fonts and toolbar positions from the window's inner size; DrawBoard paints the board off
// screen and copies it to the visible picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "mainwindow/form_bevel.h"

namespace forms {
class Surface;
class ImageSurface;
}  // namespace forms

namespace CNST {

// Size of one cell, at least 1 x 1 pixels.
extern int32_t CellWidth, CellHeight;
// Font sizes in points: givens and single candidates, and cells of 2, 3..4 and 5+ candidates.
extern double ValueFontSize, CandFontSize3, CandFontSize4, CandFontSize5;

// Left edge of column k and top edge of row k (1..9) inside the board picture.
int32_t ColumnLeft(int32_t k);
int32_t RowTop(int32_t k);

// Where candidate digit d of a cell is centred, from the cell's top-left corner (x, y), its
// word and the number of places laid out: 1 the cell centre, 2 the diagonal, 3 or 4 the
// quarters, any other number the 3 x 3 places.
struct CellPoint {
  int32_t x = 0, y = 0;
};
CellPoint CandidatePlace(int32_t x, int32_t y, int32_t word, int32_t digit, int32_t places);

inline constexpr int ToolbarButtonCount = 15;

// Everything LayoutMainForm sets, from the window's inner size in pixels.
struct MainFormLayout {
  int32_t cellWidth = 1, cellHeight = 1;
  int32_t pictureWidth = 0, pictureHeight = 0;
  int32_t pictureLeft = 0, pictureTop = 0;
  double valueFontSize = 0, candFontSize3 = 0, candFontSize4 = 0, candFontSize5 = 0;
  double toolbarWidth = 0;
  int32_t buttonWidth[ToolbarButtonCount] = {};
  int32_t buttonLeft[ToolbarButtonCount] = {};
};
// The layout for an inner size and toolbar height (used only while ToolbarVisible), with the
// current grid thicknesses.
MainFormLayout ComputeMainFormLayout(double innerWidth, double innerHeight, double toolbarHeight);

// Lays out the main window's board pictures and toolbar for its current inner size. Does not
// redraw.
void LayoutMainForm();

// Which palette entry the win animation's phase 0 gives, from a number in [0, 1).
int32_t RandomPaletteColor(double r);
// The animation's own generator: a number in [0, 1). It starts from a fixed state; tests may
// replace it (nullptr puts the generator back at its start).
double NextAnimationRandom();
void SetAnimationRandomSource(std::function<double()> source);
// The cell size, the font sizes and the animation's random numbers back to their start values.
void ResetBoardRenderer();

// What painting the board needs beyond the module state.
struct BoardPaint {
  forms::ImageSurface* texture = nullptr;  // the 56 x 728 texture strip
  bool winAnimation = false;               // the win animation's timer runs
  bool paused = false;                     // the clock is paused: no digits
  std::function<void()> drawStrongLinks;
  std::function<void()> drawPatternChain;
};
// Paints the whole board onto the picture (every step of a redraw but the copy).
void PaintBoard(forms::Surface& picture, const BoardPaint& paint);

// A texture tile (0..12; any other number is plain tile 0) ANDed onto a rectangle, in tiles
// laid from its top-left corner and cut at its right and bottom edges.
void LayTexture(forms::Surface& pic, forms::ImageSurface& texture, int32_t tile, int64_t x,
                int64_t y, int64_t width, int64_t height);
// Prints a text centred on (cx, cy) in the surface's font: its top-left corner goes to
// (cx - round(width) \ 2, cy - round(height) \ 2).
void PrintCentred(forms::Surface& pic, const std::string& text, int32_t cx, int32_t cy);

// Redraws the board and shows it; does nothing while a search runs.
void DrawBoard();

}  // namespace CNST
