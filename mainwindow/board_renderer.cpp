/*
 * Computes the board's geometry and paints it. ComputeMainFormLayout turns the window's inner size
 * into cell size, picture rectangle, font sizes and toolbar button places. LayoutMainForm stores
 * these in the module globals and moves the controls. ColumnLeft, RowTop, CandidatePlace and every
 * painter read those globals, so a layout must come before a paint. PaintBoard lays down grid
 * lines, texture, outer border, cell fills, overlays and digits in that order, each over the last.
 * DrawBoard runs it on the hidden picBoardBuild, copies the result to picBoard, and refreshes the
 * print preview when the configure form is open.
 */
#include "mainwindow/board_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/cells.h"
#include "engine/technique.h"
#include "forms/form.h"
#include "forms/surface.h"
#include "mainwindow/board_overlays.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/texture_tiles.h"
#include "mainwindow/toolbar.h"
#include "printing/print_preview.h"

namespace CNST {

// Written only by LayoutMainForm and ResetBoardRenderer and read by every painting routine. The
// start value of 1 keeps cell arithmetic non-degenerate before the first layout.
int32_t CellWidth = 1, CellHeight = 1;
double ValueFontSize, CandFontSize3, CandFontSize4, CandFontSize5;

namespace {

// Band of a column or row index: 1 for 1..3, 2 for 4..6, 3 for 7..9.
int32_t Band(int32_t k) { return (k + 2) / 3; }
// The grid loops use this to skip a cell line where a box line already lies.
bool FirstOfBand(int32_t k) { return k == 1 || k == 4 || k == 7; }

// Truncating halving of a rounded difference.
int32_t HalfOf(double difference) { return int32_t(std::nearbyint(difference)) / 2; }

// The animation's generator: xorshift32 from a fixed state.
constexpr uint32_t AnimationStart = 0x2545F491u;
// Shared state of the xorshift generator. SetAnimationRandomSource(nullptr) puts it back to
// AnimationStart.
uint32_t animationState = AnimationStart;
// While set, NextAnimationRandom returns this source's values and leaves animationState untouched.
std::function<double()> animationSource;

}  // namespace

// Sums the border, the P-wide box lines crossed, the whole cells before k, and the S-wide cell
// lines before k (k minus its band). For example, with E=2, P=3, S=1 and CellWidth=40, column 4
// (band 2) gives 2 + 6 + 120 + 2 = 130. That is column 3's right edge at 127 plus a 3-pixel box
// line.
int32_t ColumnLeft(int32_t k) {
  const int32_t E = Ext3DBorderThickness, P = PrimaryGridThickness, S = SecondaryGridThickness;
  return E + P * Band(k) + CellWidth * (k - 1) + S * (k - Band(k));
}

int32_t RowTop(int32_t k) {
  const int32_t E = Ext3DBorderThickness, P = PrimaryGridThickness, S = SecondaryGridThickness;
  return E + P * Band(k) + CellHeight * (k - 1) + S * (k - Band(k));
}

// The board is 9 cells plus 4 box lines, 6 cell lines and a border on each side. Each cell side is
// the floor of the remaining space over 9, clamped to 1..1000000. For example, innerWidth 600 with
// P=3, S=1, M=E=2 gives G=18, a space of 574, cells of 63 and a picture of 589. That places
// pictureLeft at round(11)/2 = 5.
MainFormLayout ComputeMainFormLayout(double innerWidth, double innerHeight, double toolbarHeight) {
  MainFormLayout l;
  const int64_t P = PrimaryGridThickness, S = SecondaryGridThickness;
  const int64_t E = Ext3DBorderThickness, M = ExtMarginThickness;
  const double TB = ToolbarVisible ? std::nearbyint(toolbarHeight) : 0.0;
  const double G = double(4 * P + 6 * S);
  auto cell = [](double space) {
    const double c = std::floor(space / 9);
    return c < 1 ? 1 : c > 1e6 ? 1000000
                               : int32_t(c);
  };
  l.cellHeight = cell(innerHeight - G - 2.0 * double(M + E) - TB);
  l.cellWidth = cell(innerWidth - G - 2.0 * double(M + E));
  // No control is ever given a negative size: every width and height is floored at 0.
  l.pictureWidth = int32_t(std::max<int64_t>(0, 4 * P + 6 * S + 9 * int64_t(l.cellWidth) + 2 * E));
  l.pictureHeight = int32_t(std::max<int64_t>(0, 4 * P + 6 * S + 9 * int64_t(l.cellHeight) + 2 * E));
  l.pictureLeft = HalfOf(innerWidth - l.pictureWidth);
  // (TB + H - ph) / 2 equals TB + (H - TB - ph) / 2, so the picture is centred in the area below
  // the toolbar.
  l.pictureTop = HalfOf(TB + innerHeight - l.pictureHeight);
  // Font sizes follow the smaller cell side, so text fits cells that are not square.
  const double m = std::min(l.cellWidth, l.cellHeight);
  l.valueFontSize = m / 1.5;
  l.candFontSize3 = m / 3;
  l.candFontSize4 = m / 4;
  l.candFontSize5 = m / 5;

  l.toolbarWidth = std::max(0.0, innerWidth - 2);
  // Twelve equal buttons get a width of floor(width / 12), at least 40. Up to 6 pixels are then
  // moved one at a time from the width into the gap, never taking the width below 40. For example,
  // a toolbar of 598 gives w=49, then w=43 and g=6, and x0 = round((598 - 516 - 66) / 2) = 8.
  double w = std::floor(l.toolbarWidth / 12);
  if (w < 40) w = 40;
  int32_t g = 0;
  while (w > 40 && g < 6) {
    w -= 1;
    g += 1;
  }
  const int32_t bw = int32_t(w);
  const int32_t x0 = int32_t(std::nearbyint((l.toolbarWidth - 12 * w - 11.0 * g) / 2));
  for (int i = 0; i < 12; ++i) {
    l.buttonWidth[i] = bw;
    l.buttonLeft[i] = x0 + i * (bw + g);
  }
  // The three lower buttons each span four upper ones, gaps included, and start under buttons 0, 4
  // and 8.
  for (int i = 12; i < 15; ++i) {
    l.buttonWidth[i] = 4 * bw + 3 * g;
    l.buttonLeft[i] = l.buttonLeft[(i - 12) * 4];
  }
  return l;
}

// The 2 to 4 place layouts place a digit by its rank q among the cell's set candidates, so they
// close up around missing digits. The 3 x 3 layout places each digit at its own fixed place.
CellPoint CandidatePlace(int32_t x, int32_t y, int32_t word, int32_t digit, int32_t places) {
  const int32_t cw = CellWidth, ch = CellHeight;
  if (places == 1) return {x + cw / 2, y + ch / 2};
  // The order of the digit among the cell's candidates, 1 the lowest.
  int32_t q = 1;
  for (int32_t e = 1; e < digit && e <= 9; ++e)
    if (word & Bit[e]) ++q;
  // Two candidates sit on the diagonal, at 5/16 and 11/16 of the cell on both axes.
  if (places == 2) {
    const int32_t f = q == 1 ? 5 : 11;
    return {x + (cw * f) / 16, y + (ch * f) / 16};
  }
  // Ranks 1 to 4 fill the quarters left to right, then top to bottom. Rank 2 goes to (3cw/4, ch/4)
  // and rank 4 to (3cw/4, 3ch/4).
  if (places == 3 || places == 4) {
    if (q == 1 || q == 3) return {x + cw / 4, y + (ch * q) / 4};
    return {x + (cw * 3) / 4, y + ((q - 1) * ch) / 4};
  }
  // Digit 6 gives c=2 and r=1, so it is centred at (5cw/6, ch/2), the middle right place.
  const int32_t c = (digit - 1) % 3, r = (digit - 1) / 3;
  return {x + (cw * (2 * c + 1)) / 6, y + (ch * (2 * r + 1)) / 6};
}

// For r in [0, 1) the result is 1..15. For example, r=0.5 gives round(8) = 8, so palette entry 0
// never comes up.
int32_t RandomPaletteColor(double r) { return int32_t(std::nearbyint(r * 14 + 1)); }

// A standard xorshift32 step with shifts 13, 17 and 5. Dividing the 32-bit state by 2^32 keeps the
// result below 1.
double NextAnimationRandom() {
  if (animationSource) return animationSource();
  animationState ^= animationState << 13;
  animationState ^= animationState >> 17;
  animationState ^= animationState << 5;
  return animationState * (1.0 / 4294967296.0);
}

// Clearing the source also restarts the built-in sequence, so runs after a reset repeat the same
// colours.
void SetAnimationRandomSource(std::function<double()> source) {
  animationSource = std::move(source);
  if (!animationSource) animationState = AnimationStart;
}

void ResetBoardRenderer() {
  CellWidth = CellHeight = 1;
  ValueFontSize = CandFontSize3 = CandFontSize4 = CandFontSize5 = 0;
  SetAnimationRandomSource(nullptr);
}

// Tiles step by TextureTileSize from (x, y). A tile that would reach past the rectangle is cut to
// the remaining w and h, and zero-size leftovers from the inclusive loop bounds are skipped. Tile
// t is read at row t * n of the vertical strip. With SrcAnd a tile can only darken what lies under
// it. For example, a width of 100 with n=56 blits 56 and then 44 pixels.
void LayTexture(forms::Surface& pic, forms::ImageSurface& texture, int32_t tile, int64_t x,
                int64_t y, int64_t width, int64_t height) {
  if (tile < 0 || tile >= TextureTileCount) tile = 0;
  if (tile == 0) return;  // plain white leaves every colour as it is
  const int64_t n = TextureTileSize;
  for (int64_t ty = y; ty <= y + height; ty += n)
    for (int64_t tx = x; tx <= x + width; tx += n) {
      const int64_t w = std::min(n, x + width - tx), h = std::min(n, y + height - ty);
      if (w <= 0 || h <= 0) continue;
      forms::bitBlt(pic, double(tx), double(ty), double(w), double(h), texture, 0,
                    double(tile * n), forms::SrcAnd);
    }
}

namespace {

// The colour of a cell during the win animation, or -1 for no fill.
int32_t AnimationColor(int32_t k, int32_t j) {
  // WinAnimation[0] selects the pattern, and entries 1..9 hold the colours; indexes are clamped
  // into 1..9. Phases 1 and 3 make rings by Chebyshev distance from cell (5,5): the centre takes
  // entry 5 and the corners entry 1. Phase 2 colours by column, 4 by row and 5 as a checkerboard
  // of entries 1 and 2. Phase 6 takes the product of the two box bands, giving 1..9 per box. Phase
  // 0 draws a fresh random colour for each cell on each call.
  const int32_t phase = WinAnimation[0];
  auto entry = [](int32_t i) { return WinAnimation[std::clamp(i, 1, 9)]; };
  switch (phase) {
    case 0: return Palette16[std::clamp(RandomPaletteColor(NextAnimationRandom()), 0, 15)];
    case 1:
    case 3: return entry(5 - std::max(std::abs(k - 5), std::abs(j - 5)));
    case 2: return entry(k);
    case 4: return entry(j);
    case 5: return entry((k % 2) == (j % 2) ? 1 : 2);
    case 6: return entry(Band(j) * Band(k));
    default: return -1;
  }
}

}  // namespace

// Rounds text width and height, then halves them with integer division. The surface's current
// position is moved before print, so the next print starts from wherever this one leaves it.
void PrintCentred(forms::Surface& pic, const std::string& text, int32_t cx, int32_t cy) {
  const int32_t tw = int32_t(std::nearbyint(pic.textWidth(text)));
  const int32_t th = int32_t(std::nearbyint(pic.textHeight(text)));
  pic.setCurrentX(cx - tw / 2);
  pic.setCurrentY(cy - th / 2);
  pic.print(text, false);
}

namespace {

// Places come from the full candidate word, while DigitFilter only hides digits. Isolating a digit
// therefore never moves it within its cell.
void PaintDigits(forms::Surface& pic, int32_t k, int32_t j, bool animating) {
  const int32_t word = Cells[k][j];
  const int32_t x = ColumnLeft(k), y = RowTop(j);
  const int32_t cw = CellWidth, ch = CellHeight;
  auto digitText = [](int d) { return std::string(1, char('0' + d)); };
  auto inView = [](int d) { return (DigitFilter & Bit[d]) != 0; };

  // A given shows one digit in the value font. Its lowest set bit is taken as the value.
  if (word & GivenBit) {
    pic.setForeColor(animating ? 0 : Colors[ColorGivenNumbers]);
    pic.setFontSize(ValueFontSize);
    const int d = LowestDigit(word);
    if (d != 0 && inView(d)) PrintCentred(pic, digitText(d), x + cw / 2, y + ch / 2);
    return;
  }
  pic.setForeColor(animating ? 0 : Colors[ColorUnknownNumbers]);
  int n = CountCandidates(k, j);
  // PencilmarkGrid 1 forces the 3 x 3 layout for any cell with two or more candidates.
  if (PencilmarkGrid == 1 && n > 1) n = 9;
  // Guide lines are drawn only in the full view, when every digit is visible.
  const bool gridLines = PencilmarkGridLines && DigitFilter == CandidateMask;
  if (n == 0) return;
  if (n == 1) {
    pic.setFontSize(ValueFontSize);
    const int d = LowestDigit(word);
    const CellPoint p = CandidatePlace(x, y, word, d, 1);
    if (inView(d)) PrintCentred(pic, digitText(d), p.x, p.y);
    return;
  }
  if (n == 2 || n == 3 || n == 4) {
    pic.setFontSize(n == 2 ? CandFontSize3 : CandFontSize4);
    if (gridLines) {
      if (n == 2) {
        // Runs from the bottom-left corner to one pixel above the top-right corner, splitting the
        // two diagonal places.
        pic.line(x, y + ch, x + cw, y - 1, Colors[ColorPencilmarkGridLines]);
      } else {
        pic.line(x, y + ch / 2, x + cw, y + ch / 2, Colors[ColorPencilmarkGridLines]);
        pic.line(x + cw / 2, y, x + cw / 2, y + ch, Colors[ColorPencilmarkGridLines]);
      }
    }
    for (int d = 1; d <= 9; ++d) {
      if (!(word & Bit[d]) || !inView(d)) continue;
      const CellPoint p = CandidatePlace(x, y, word, d, n);
      PrintCentred(pic, digitText(d), p.x, p.y);
    }
    return;
  }
  pic.setFontSize(CandFontSize5);
  if (gridLines) {
    pic.line(x, y + ch / 3, x + cw, y + ch / 3, Colors[ColorPencilmarkGridLines]);
    pic.line(x, y + (2 * ch) / 3, x + cw, y + (2 * ch) / 3, Colors[ColorPencilmarkGridLines]);
    pic.line(x + cw / 3, y, x + cw / 3, y + ch, Colors[ColorPencilmarkGridLines]);
    pic.line(x + (2 * cw) / 3, y, x + (2 * cw) / 3, y + ch, Colors[ColorPencilmarkGridLines]);
  }
  for (int d = 1; d <= 9; ++d) {
    if (!(word & Bit[d]) || !inView(d)) continue;
    const CellPoint p = CandidatePlace(x, y, word, d, 9);
    PrintCentred(pic, digitText(d), p.x, p.y);
  }
}

}  // namespace

// Later steps paint over earlier ones: fills cover the texture, and digits go on top of fills and
// overlays. With winAnimation, cells take animation colours and overlays are skipped. With paused,
// no digits are drawn.
void PaintBoard(forms::Surface& pic, const BoardPaint& paint) {
  const int32_t P = PrimaryGridThickness, S = SecondaryGridThickness, E = Ext3DBorderThickness;
  const int32_t cw = CellWidth, ch = CellHeight;
  const int32_t picW = int32_t(pic.scaleWidth()), picH = int32_t(pic.scaleHeight());

  // Box lines.
  if (P > 0) {
    const int32_t bw = 3 * cw + 2 * S, bh = 3 * ch + 2 * S;
    // Walks the top-left cell of each box. Each box either gets its own 3D frame or has its top
    // and left box lines filled. The board's bottom and right lines then close the grid.
    for (int32_t k = 1; k <= 7; k += 3)
      for (int32_t j = 1; j <= 7; j += 3) {
        const int32_t x = ColumnLeft(k), y = RowTop(j);
        if (PrimGrid3D) {
          Draw3DBoxFrame(pic, 0, P / 2, x, bw, y, bh);
        } else {
          pic.boxFill(x - P, y - 1, x + bw + P - 1, y - P, Colors[ColorBoxLines]);
          pic.boxFill(x - 1, y - P, x - P, y + bh + P - 1, Colors[ColorBoxLines]);
        }
      }
    if (PrimGrid3D) {
      Draw3DBoxFrame(pic, 1, P / 2, E + P / 2, 3 * P + 9 * cw + 6 * S, E + P / 2,
                     3 * P + 9 * ch + 6 * S);
    } else {
      const int32_t xr = E + 4 * P + 6 * S + 9 * cw - 1, yb = E + 4 * P + 6 * S + 9 * ch - 1;
      pic.boxFill(E + P, yb, xr, yb - P + 1, Colors[ColorBoxLines]);
      pic.boxFill(xr, E + P, xr - P + 1, yb, Colors[ColorBoxLines]);
    }
  }

  // Cell lines.
  if (S > 0) {
    // Flat cell lines are drawn once per band, spanning the band's full width or height from its
    // first cell. 3D cell lines are drawn per cell, left of and above each cell that does not
    // start a band.
    for (int32_t k = 1; k <= 9; ++k)
      for (int32_t j = 1; j <= 9; ++j) {
        const int32_t x = ColumnLeft(k), y = RowTop(j);
        if (FirstOfBand(k)) {
          if (!SecGrid3D && !FirstOfBand(j))
            pic.boxFill(x, y - 1, x + 3 * cw + 2 * S - 1, y - S, Colors[ColorCellLines]);
        } else if (SecGrid3D) {
          Draw3DCellLineV(pic, 0, S / 2, x - S, 0, y, ch);
        }
        if (FirstOfBand(j)) {
          if (!SecGrid3D && !FirstOfBand(k))
            pic.boxFill(x - 1, y, x - S, y + 3 * ch + 2 * S - 1, Colors[ColorCellLines]);
        } else if (SecGrid3D) {
          Draw3DCellLineH(pic, 0, S / 2, x, cw, y - S, 0);
        }
      }
  }

  // Board texture, laid from the border's inner corner and cut at the picture's edge.
  if (paint.texture) {
    int32_t tile = BoardTexture;
    if (tile < 0 || tile >= TextureTileCount) tile = 0;
    if (tile != 0)
      for (int64_t y = 0; y <= picH; y += TextureTileSize)
        for (int64_t x = 0; x <= picW; x += TextureTileSize)
          forms::bitBlt(pic, double(x + E), double(y + E), TextureTileSize, TextureTileSize,
                        *paint.texture, 0, double(tile) * TextureTileSize, forms::SrcAnd);
  }

  // Outer border.
  Draw3DBorder(pic, 1, E, E, picW - 2 * E, E, picH - 2 * E);

  // Cells.
  for (int32_t k = 1; k <= 9; ++k)
    for (int32_t j = 1; j <= 9; ++j) {
      const int32_t word = Cells[k][j];
      const int32_t x = ColumnLeft(k), y = RowTop(j);
      const int32_t x2 = x + cw - 1, y2 = y + ch - 1;
      const bool given = (word & GivenBit) != 0;
      if (paint.winAnimation) {
        const int32_t c = AnimationColor(k, j);
        if (c >= 0) pic.boxFill(x, y, x2, y2, c);
      } else {
        const int32_t code = (word & ColorCodeMask) >> 24;
        if (word & SelectedBit) {
          pic.boxFill(x, y, x2, y2, Colors[ColorSelectedCells]);
        } else if (word & PatternBit) {
          pic.boxFill(x, y, x2, y2, Colors[ColorHighlights1]);
        } else if (word & DomainBit) {
          pic.boxFill(x, y, x2, y2, Colors[ColorHighlights2]);
        } else if (code == 0) {
          pic.boxFill(x, y, x2, y2, Colors[given ? 0 : 1]);
          if (paint.texture)
            LayTexture(pic, *paint.texture, given ? ExposedTexture : UnexposedTexture, x, y, cw, ch);
        } else if (code <= 9) {
          pic.boxFill(x, y, x2, y2, HighlightColors[code]);
        } else if (code == 10) {
          pic.boxFill(x, y, x2, y2, Colors[ColorHighlights1]);
        } else if (code == 11) {
          pic.boxFill(x, y, x2, y2, Colors[ColorHighlights2]);
        }
      }
      // Bevels sit 2 pixels inside the cell. A selected cell gets the style-0 bevel only when
      // SelectedCells3D is set.
      if (word & SelectedBit) {
        if (SelectedCells3D) Draw3DBorder(pic, 0, 2, x + 2, cw - 4, y + 2, ch - 4);
      } else if (given ? ExposedCells3D : UnknownCells3D) {
        Draw3DBorder(pic, 1, 2, x + 2, cw - 4, y + 2, ch - 4);
      }
      if (word & AlertBit) {
        // The circle's radius is half the larger side, and an aspect of ch/cw fits it to
        // non-square cells. The draw width is set back to 1 afterwards so later lines stay thin.
        const int32_t r = std::max(std::max(cw, ch) / 2, 1);
        pic.setDrawWidth(2);
        pic.setFillStyle(forms::FillTransparent);
        pic.circle(x + cw / 2, y + ch / 2, r - 1, Colors[ColorAlertsAndLinks], double(ch) / double(cw));
        pic.setDrawWidth(1);
      }
    }

  // Overlays.
  if (!paint.winAnimation) {
    // Strong links appear in mode 2, or in mode 1 only while some digit is filtered out of view.
    if ((StrongLinksMode == 2 || (StrongLinksMode == 1 && DigitFilter != CandidateMask)) &&
        paint.drawStrongLinks)
      paint.drawStrongLinks();
    if (PatternX[0] > 0 && paint.drawPatternChain) paint.drawPatternChain();
  }

  // Digits and pencilmarks.
  if (!paint.paused)
    for (int32_t k = 1; k <= 9; ++k)
      for (int32_t j = 1; j <= 9; ++j) PaintDigits(pic, k, j, paint.winAnimation);
}

// Cell size and fonts go into the module globals before any redraw reads them. picBoardBuild is
// resized only on a real size change, so an unchanged layout keeps its contents.
void LayoutMainForm() {
  frmMain& f = forms::form<frmMain>();
  const MainFormLayout l = ComputeMainFormLayout(f.scaleWidth(), f.scaleHeight(), f.picToolbar.height());
  CellWidth = l.cellWidth;
  CellHeight = l.cellHeight;
  // A picture of a new size starts black all over, whatever it held before.
  if (f.picBoardBuild.ImageSurface::width() != l.pictureWidth ||
      f.picBoardBuild.ImageSurface::height() != l.pictureHeight) {
    f.picBoardBuild.move(0, 0, float(l.pictureWidth), float(l.pictureHeight));
    f.picBoardBuild.cls();
  }
  f.picBoard.move(float(l.pictureLeft), float(l.pictureTop), float(l.pictureWidth),
                  float(l.pictureHeight));
  ValueFontSize = l.valueFontSize;
  CandFontSize3 = l.candFontSize3;
  CandFontSize4 = l.candFontSize4;
  CandFontSize5 = l.candFontSize5;
  f.picToolbar.setWidth(float(l.toolbarWidth));
  for (int i = 0; i < ToolbarButtonCount; ++i) {
    f.cmdTool(i).setWidth(float(l.buttonWidth[i]));
    f.cmdTool(i).setLeft(float(l.buttonLeft[i]));
  }
}

// Paints off screen first, then copies the whole picture at once, so picBoard never shows a
// half-drawn board.
void DrawBoard() {
  if (SearchRunning) return;
  frmMain& f = forms::form<frmMain>();
  BoardPaint paint;
  paint.texture = &f.picTexture;
  paint.winAnimation = f.tmrGameWon.enabled();
  paint.paused = SolveClockPaused();
  paint.drawStrongLinks = [] { DrawStrongLinks(); };
  paint.drawPatternChain = [] { DrawPatternChain(); };
  PaintBoard(f.picBoardBuild, paint);
  forms::bitBlt(f.picBoard, 0, 0, f.picBoardBuild.ImageSurface::width(),
                f.picBoardBuild.ImageSurface::height(), f.picBoardBuild, 0, 0, forms::SrcCopy);
  f.picBoard.refresh();
  // With the configure form open, the print preview is repainted when it shows the current game.
  // Its aspect handler runs again when that box is ticked.
  if (ConfigureFormOpen) {
    if (PrintPreview().CurrentGameChosen()) PrintPreview().picPrintPreview_Paint();
    if (PrintPreview().AspectTicked()) PrintPreview().chkAspect_Click();
  }
}

}  // namespace CNST
