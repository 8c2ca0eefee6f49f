/*
 * Builds the eight preset board looks from a table with one column per look, writes a chosen look
 * into the settings globals, and paints a small preview board for each look. LookTable transposes
 * kLookRows once, on the first call to Table(), so PresetLook hands out references that live for
 * the whole run. PreviewLayout turns a look's thicknesses into preview-sized line widths and a
 * cell side. PaintLookPreview then fills the margin, the board area, each box and each cell in
 * that order, ANDing texture tiles from the strip that PreviewTextures builds once. The puzzle,
 * pencilmarks and selected cell shown in every preview come from PreviewGiven, PreviewPencilmarks
 * and the selected-cell constants.
 */
#include "configure/board_looks.h"

#include <algorithm>

#include "forms/surface.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/texture_tiles.h"

namespace CNST {

namespace {

// The looks, one column each, in the order of the setting rows.
constexpr int32_t kLookRows[21][PresetLookCount] = {
    {0xFA7578, 0xFFFFFF, 0x506020, 0x2A262B, 0xBBB9B9, 0x77, 0xFF9411, 0xC0C0C0},      // given cells
    {0xFFFFFF, 0xFFFFFF, 0x6B7842, 0x2A262B, 0xBBB9B9, 0x66B3FF, 0xFFB355, 0xC0C0C0},  // unknown cells
    {0xC486FE, 0xCDCDCD, 0xFDA236, 0xFF8A03, 0xFFFF77, 0x4444FF, 0xFFFFFF, 0xFFFF77},  // selected cells
    {0xF7F4F6, 0, 0xFFFFFF, 0xFEFE, 0xD30002, 0x11FFFF, 0, 0},                         // given numbers
    {0, 0x6E6E6E, 0xFFFFFF, 0xF6F6F6, 0, 0, 0, 0xEE0000},                              // unknown numbers
    {0, 0, 0, 0x77FFFF, 0x5555FF, 0x3C77, 0, 0xC0C0C0},                                // primary grid lines
    {0x5D5D5D, 0, 0, 0x77FFFF, 0, 0x4D99, 0, 0xC0C0C0},                                // secondary grid lines
    {0xBB6700, 0x888888, 0xFFFFFF, 0x6E6E6E, 0x6E6E6E, 0, 0x6E6E6E, 0x6E6E6E},         // pencilmark grid
    {0x4FB03, 0xFE00, 0xCCCC, 0x7FFF, 0xFFFF, 0xFF4444, 0xFFFF, 0xFF77FF},             // hi-lites 1
    {0x46BB00, 0x87FC87, 0x8888, 0x465C7, 0xAAAA, 0xFFB355, 0xAAAA, 0xFF66BE},         // hi-lites 2
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFFFFFF, 0xFF, 0xFF},                              // alerts and links
    {0xFFC789, 0xFFC789, 0, 0, 0xCC6E03, 0xBBBBBB, 0x838383, 0x86004C},                // exterior margins
    {4, 0, 0, 0, 9, 7, 0, 0},                                                          // given-cell tile
    {0, 0, 0, 0, 9, 7, 0, 0},                                                          // unknown-cell tile
    {0, 0, 0, 0, 8, 7, 0, 1},                                                          // board tile
    {-1, 0, -1, 0, -1, 0, -1, -1},                                                     // 3D cells
    {8, 4, 8, 16, 16, 20, 14, 12},                                                     // box lines
    {0, 0, 0, -1, -1, -1, 0, 0},                                                       // 3D box lines
    {1, 1, 0, 6, 0, 6, 4, 4},                                                          // cell lines
    {0, 0, 0, -1, -1, -1, 0, 0},                                                       // 3D cell lines
    {10, 10, 10, 0, 0, 0, 8, 12},                                                      // 3D border
};

// Reading row i, column n of kLookRows gives field i of look n. Rows 0..11 are the twelve colour
// slots in order, and rows 12..20 fill the remaining fields in the order the constructor reads
// them.
struct LookTable {
  BoardLook looks[PresetLookCount];
  LookTable() {
    for (int n = 0; n < PresetLookCount; ++n) {
      BoardLook& l = looks[n];
      for (int i = 0; i < 12; ++i) l.colors[i] = kLookRows[i][n];
      l.exposedTexture = kLookRows[12][n];
      l.unexposedTexture = kLookRows[13][n];
      l.boardTexture = kLookRows[14][n];
      // The 3D rows hold -1 or 0; any non-zero value counts as on.
      l.cells3D = kLookRows[15][n] != 0;
      l.primaryGridThickness = kLookRows[16][n];
      l.primGrid3D = kLookRows[17][n] != 0;
      l.secondaryGridThickness = kLookRows[18][n];
      l.secGrid3D = kLookRows[19][n] != 0;
      l.ext3DBorderThickness = kLookRows[20][n];
    }
  }
};

// As a function-local static, the table is built on the first call and shared by every later call,
// and C++ makes that first construction thread-safe.
const LookTable& Table() {
  static const LookTable table;
  return table;
}

// The puzzle of the previews: 0 unknown.
constexpr int32_t kGivens[9][9] = {
    {5, 3, 0, 0, 7, 0, 0, 0, 0},
    {6, 0, 0, 1, 9, 5, 0, 0, 0},
    {0, 9, 8, 0, 0, 0, 0, 6, 0},
    {8, 0, 0, 0, 6, 0, 0, 0, 3},
    {4, 0, 0, 8, 0, 3, 0, 0, 1},
    {7, 0, 0, 0, 2, 0, 0, 0, 6},
    {0, 6, 0, 0, 0, 0, 2, 8, 0},
    {0, 0, 0, 4, 1, 9, 0, 0, 5},
    {0, 0, 0, 0, 8, 0, 0, 7, 9},
};

// Digits as 3 x 5 dot glyphs, one row of three bits per line, the top line first.
constexpr uint8_t kGlyphs[10][5] = {
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 3, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
};

// Moves each of the three low byte channels halfway toward 255, rounding down, and drops any bits
// above them. Example: a channel of 0x40 (64) becomes 64 + 191 / 2 = 64 + 95 = 159.
int32_t Lighter(int32_t color) {
  int32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t ch = (color >> shift) & 0xFF;
    out |= (ch + (255 - ch) / 2) << shift;
  }
  return out;
}

// ANDs tile `tile` over a rectangle, repeating it every 56 pixels from the rectangle's corner.
void AndTile(forms::ImageSurface& dst, int32_t x, int32_t y, int32_t w, int32_t h, int32_t tile) {
  // Copies that do not fit are cut to what is left of the rectangle. With w = TextureTileSize +
  // 14, the second copy along a row is 14 pixels wide.
  forms::ImageSurface& tex = PreviewTextures();
  for (int32_t ty = 0; ty < h; ty += TextureTileSize)
    for (int32_t tx = 0; tx < w; tx += TextureTileSize)
      forms::bitBlt(dst, x + tx, y + ty, std::min(TextureTileSize, w - tx),
                    std::min(TextureTileSize, h - ty), tex, 0, TileTop(tile), forms::SrcAnd);
}

// A line `thickness` thick, the second half darker when it is drawn in 3D.
void GridLine(forms::ImageSurface& dst, bool vertical, int32_t at, int32_t from, int32_t length,
              int32_t thickness, int32_t color, bool threeD) {
  // Draws `thickness` one-pixel strips. In 3D, strips from (thickness + 1) / 2 on are drawn in
  // DarkShade: thickness 5 keeps 3 strips in `color` and darkens 2, and thickness 1 keeps its only
  // strip plain. Thickness 0 draws nothing.
  for (int32_t i = 0; i < thickness; ++i) {
    const int32_t c = threeD && i >= (thickness + 1) / 2 ? DarkShade(color) : color;
    if (vertical)
      dst.boxFill(at + i, from, at + i, from + length - 1, c);
    else
      dst.boxFill(from, at + i, from + length - 1, at + i, c);
  }
}

}  // namespace

// An out-of-range index is clamped rather than rejected, so -1 gives look 0 and 12 gives look 7.
const BoardLook& PresetLook(int look) {
  return Table().looks[std::clamp(look, 0, PresetLookCount - 1)];
}

// A look holds a single cell 3D flag, so all three cell switches in the settings always come out
// equal after this call.
void WriteBoardLook(const BoardLook& look) {
  for (int i = 0; i < 12; ++i) Colors[i] = look.colors[i];
  ExposedTexture = look.exposedTexture;
  UnexposedTexture = look.unexposedTexture;
  BoardTexture = look.boardTexture;
  ExposedCells3D = UnknownCells3D = SelectedCells3D = look.cells3D;
  PrimaryGridThickness = look.primaryGridThickness;
  PrimGrid3D = look.primGrid3D;
  SecondaryGridThickness = look.secondaryGridThickness;
  SecGrid3D = look.secGrid3D;
  Ext3DBorderThickness = look.ext3DBorderThickness;
}

// Tiles are stacked vertically in one strip, so tile t starts at row t * TextureTileSize.
int32_t TileTop(int32_t tile) {
  if (tile < 0 || tile >= TextureTileCount) tile = 0;
  return tile * TextureTileSize;
}

// The strip is held through a static pointer that is never deleted, so the reference stays valid
// until the program ends.
forms::ImageSurface& PreviewTextures() {
  static forms::ImageSurface* strip = [] {
    auto* s = new forms::ImageSurface(TextureTileSize, TextureTileSize * TextureTileCount);
    PaintTextureStrip(*s);
    return s;
  }();
  return *strip;
}

// col and row are 1-based, and only 1..9 stay inside kGivens.
int32_t PreviewGiven(int col, int row) { return kGivens[row - 1][col - 1]; }

int32_t PreviewPencilmarks(int col, int row) {
  if (PreviewGiven(col, row) != 0) return 0;
  // A few candidates per cell, different from cell to cell; never digit 1, so each unknown
  // cell's top-left corner stays plain.
  int32_t marks = 0;
  // Because d * 5 and d leave the same remainder mod 4, a digit is marked when d ≡ -(7col + 3row)
  // (mod 4). That leaves exactly two of 2..9 per unknown cell. Example: col 3, row 1 gives 24, and
  // only d = 4 and d = 8 reach multiples of 4.
  for (int d = 2; d <= 9; ++d)
    if ((col * 7 + row * 3 + d * 5) % 4 == 0) marks |= 1 << d;
  return marks;
}

// Worked example, look 2 at size 130: rings = min(5, 24 / 5) = 4, boxLine = 10 / 4 = 2, cellLine =
// 0, inner = 130 - 18 = 112, cell = 104 / 9 = 11, used = 107, and gridLeft = gridTop = 11.
PreviewGeometry PreviewLayout(const BoardLook& look, int size) {
  PreviewGeometry g{};
  g.margin = 5;
  g.rings = std::min(5, (look.ext3DBorderThickness * 2 + 4) / 5);
  g.boxLine = std::max(1, (look.primaryGridThickness + 2) / 4);
  g.cellLine = look.secondaryGridThickness == 0 ? 0 : std::max(1, (look.secondaryGridThickness + 1) / 3);
  const int32_t inner = size - 2 * (g.margin + g.rings);
  g.cell = std::max(1, (inner - 4 * g.boxLine - 6 * g.cellLine) / 9);
  const int32_t used = 9 * g.cell + 4 * g.boxLine + 6 * g.cellLine;
  g.gridLeft = g.gridTop = (size - used) / 2;
  return g;
}

// Before column col lie one box line at the left edge plus one per finished box, and one cell line
// after every earlier cell that does not end a box. Example: col 4 with boxLine 2, cellLine 1 and
// cell 11 gives gridLeft + 2·2 + 2·1 + 3·11.
int32_t PreviewGeometry::CellLeft(int col) const {
  const int32_t boxes = (col - 1) / 3 + 1, lines = (col - 1) - (col - 1) / 3;
  return gridLeft + boxes * boxLine + lines * cellLine + (col - 1) * cell;
}
int32_t PreviewGeometry::CellTop(int row) const {
  const int32_t boxes = (row - 1) / 3 + 1, lines = (row - 1) - (row - 1) / 3;
  return gridTop + boxes * boxLine + lines * cellLine + (row - 1) * cell;
}

int PreviewSize(int look) { return look == 7 ? 129 : 130; }

void PaintLookPreview(forms::ImageSurface& picture, int look) {
  const BoardLook& l = PresetLook(look);
  const int size = PreviewSize(look);
  const PreviewGeometry g = PreviewLayout(l, size);
  const int32_t* c = l.colors;
  picture.resize(size, size);
  picture.boxFill(0, 0, size - 1, size - 1, c[11]);

  // The board area: box lines everywhere, cell lines inside the boxes, the board tile over it.
  const int32_t span = 9 * g.cell + 4 * g.boxLine + 6 * g.cellLine;
  // The whole board area starts in the primary grid colour. The box fills below cover all of it
  // except the strips left between boxes, and those strips become the box lines.
  picture.boxFill(g.gridLeft, g.gridTop, g.gridLeft + span - 1, g.gridTop + span - 1, c[5]);
  if (l.primGrid3D)
    for (int k = 0; k <= 3; ++k) {
      // For k = 0..2 this is the line just left of box column k's first cell, and k = 3 is the
      // line after cell 9. The lines are redrawn only in 3D, to darken their second half.
      const int32_t at = (k == 3 ? g.CellLeft(9) + g.cell : g.CellLeft(3 * k + 1) - g.boxLine);
      GridLine(picture, true, at, g.gridTop, span, g.boxLine, c[5], true);
      const int32_t atY = (k == 3 ? g.CellTop(9) + g.cell : g.CellTop(3 * k + 1) - g.boxLine);
      GridLine(picture, false, atY, g.gridLeft, span, g.boxLine, c[5], true);
    }
  for (int by = 0; by < 3; ++by)
    for (int bx = 0; bx < 3; ++bx) {
      const int32_t x = g.CellLeft(3 * bx + 1), y = g.CellTop(3 * by + 1);
      const int32_t w = 3 * g.cell + 2 * g.cellLine;
      // Each box is filled with the secondary grid colour. The cells drawn later cover it except
      // for the gaps between them, which become the cell lines.
      picture.boxFill(x, y, x + w - 1, y + w - 1, c[6]);
      if (l.secGrid3D && g.cellLine > 0)
        for (int k = 1; k <= 2; ++k) {
          GridLine(picture, true, x + k * g.cell + (k - 1) * g.cellLine, y, w, g.cellLine, c[6], true);
          GridLine(picture, false, y + k * g.cell + (k - 1) * g.cellLine, x, w, g.cellLine, c[6], true);
        }
    }
  // The board tile is ANDed over the whole area, lines included, before any cell is drawn.
  AndTile(picture, g.gridLeft, g.gridTop, span, span, l.boardTexture);
  Draw3DBorder(picture, 1, g.rings, g.gridLeft, span, g.gridTop, span);

  // The cells: colour, tile, 3D edge, then the digit or the pencilmarks.
  const int32_t scale = std::max(1, (g.cell - 1) / 5);
  for (int row = 1; row <= 9; ++row)
    for (int col = 1; col <= 9; ++col) {
      const int32_t x = g.CellLeft(col), y = g.CellTop(row), n = g.cell;
      const int32_t given = PreviewGiven(col, row);
      const bool selected = col == PreviewSelectedCol && row == PreviewSelectedRow;
      // The selected cell's colour takes priority; hi-lite 1 marks the unknown cell (8, 2) and
      // hi-lite 2 the unknown cell (2, 8).
      int32_t fill = given ? c[0] : c[1];
      if (selected) fill = c[2];
      else if (!given && col == 8 && row == 2) fill = c[8];
      else if (!given && col == 2 && row == 8) fill = c[9];
      picture.boxFill(x, y, x + n - 1, y + n - 1, fill);
      // The selected cell gets no tile and keeps its plain fill.
      if (!selected) AndTile(picture, x, y, n, n, given ? l.exposedTexture : l.unexposedTexture);
      // Cells smaller than 4 pixels skip the edges, which would otherwise cover most of the cell.
      if (l.cells3D && n >= 4) {
        picture.boxFill(x, y, x + n - 1, y, Lighter(fill));
        picture.boxFill(x, y, x, y + n - 1, Lighter(fill));
        picture.boxFill(x, y + n - 1, x + n - 1, y + n - 1, DarkShade(fill));
        picture.boxFill(x + n - 1, y, x + n - 1, y + n - 1, DarkShade(fill));
      }
      if (given) {
        // This centres the 3 × 5 glyph. Example: cell 11 with scale 2 gives gx = x + 3 and gy = y
        // + 1.
        const int32_t gx = x + (n - 3 * scale + 1) / 2, gy = y + (n - 5 * scale + 1) / 2;
        for (int r = 0; r < 5; ++r)
          for (int b = 0; b < 3; ++b)
            if (kGlyphs[given][r] & (4 >> b))
              picture.boxFill(gx + b * scale, gy + r * scale, gx + (b + 1) * scale - 1,
                              gy + (r + 1) * scale - 1, c[3]);
      } else {
        const int32_t marks = PreviewPencilmarks(col, row);
        int32_t lowest = 0;
        // Scanning downward leaves the smallest set digit. For cell (3, 4) the marks are 3 and 7,
        // so 3 alone takes the alerts colour.
        for (int d = 9; d >= 2; --d)
          if (marks & (1 << d)) lowest = d;
        for (int d = 2; d <= 9; ++d) {
          if (!(marks & (1 << d))) continue;
          // Digit d sits in the (d-1) % 3 column and (d-1) / 3 row of a 3 × 3 layout, moved (n -
          // 2) / 6 into its third. Example: n = 11 and d = 4 give px = x + 2 and py = y + 5.
          const int32_t px = x + 1 + ((d - 1) % 3) * (n - 2) / 3 + (n - 2) / 6;
          const int32_t py = y + 1 + ((d - 1) / 3) * (n - 2) / 3 + (n - 2) / 6;
          // One mark of the board is an alert, drawn in the alerts colour.
          const int32_t mc = col == 3 && row == 4 && d == lowest ? c[10] : c[4];
          // A mark is one pixel, or 2 × 2 once the cell is at least 12 pixels.
          picture.boxFill(px, py, px + (n >= 12 ? 1 : 0), py + (n >= 12 ? 1 : 0), mc);
        }
      }
    }
}

}  // namespace CNST
