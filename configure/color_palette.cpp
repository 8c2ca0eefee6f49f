#include "configure/color_palette.h"

#include "forms/surface.h"

namespace CNST {

namespace {

// a * num / den rounded to the nearest whole number (all non-negative).
int32_t Scale(int32_t a, int32_t num, int32_t den) { return (a * num + den / 2) / den; }

int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }

}  // namespace

int32_t PaletteColor(int x, int y) {
  if (x < 0 || y < 0 || x >= PaletteWidth || y >= PaletteHeight) return -1;
  const int32_t last = PaletteHeight - 1;
  if (x >= PaletteHueColumns) {
    const int32_t v = Scale(255, last - y, last);
    return Rgb(v, v, v);
  }
  // The full colour of the column: six sectors of 22 columns, a channel rising or falling.
  const int32_t sector = x / 22, step = x % 22;
  const int32_t up = Scale(255, step, 22), down = 255 - up;
  int32_t c[3] = {0, 0, 0};
  switch (sector) {
    case 0:
      c[0] = 255;
      c[1] = up;
      break;
    case 1:
      c[0] = down;
      c[1] = 255;
      break;
    case 2:
      c[1] = 255;
      c[2] = up;
      break;
    case 3:
      c[1] = down;
      c[2] = 255;
      break;
    case 4:
      c[0] = up;
      c[2] = 255;
      break;
    default:
      c[0] = 255;
      c[2] = down;
      break;
  }
  for (int32_t& ch : c) {
    if (y <= PaletteFullRow)  // white towards the full colour
      ch = Scale(ch, y, PaletteFullRow) + Scale(255, PaletteFullRow - y, PaletteFullRow);
    else  // the full colour towards black
      ch = Scale(ch, last - y, last - PaletteFullRow);
    if (ch > 255) ch = 255;
  }
  return Rgb(c[0], c[1], c[2]);
}

void PaintColorPalette(forms::ImageSurface& picture) {
  picture.resize(PaletteWidth, PaletteHeight);
  for (int y = 0; y < PaletteHeight; ++y)
    for (int x = 0; x < PaletteWidth; ++x) picture.pset(x, y, PaletteColor(x, y));
}

}  // namespace CNST
