// The Colors page's palette picture, drawn by our own code: 143 x 190 pixels. Columns 0..131
// run through the hues (red, yellow, green, cyan, blue, magenta, 22 columns each); each of
// them goes from white at the top (row 0) through its full colour (row 95) to black at the
// bottom (row 189). Columns 132..142 are a grey column from white down to black.
//
// Pixels with exact colours:
//   (0, 0) white &HFFFFFF      (0, 189) black 0
//   (0, 95) red &HFF           (44, 95) green &HFF00       (88, 95) blue &HFF0000
#pragma once

#include <cstdint>

namespace forms {
class ImageSurface;
}

namespace CNST {

inline constexpr int PaletteWidth = 143;
inline constexpr int PaletteHeight = 190;
inline constexpr int PaletteHueColumns = 132;
inline constexpr int PaletteFullRow = 95;

// The colour (&H00BBGGRR) of palette pixel (x, y), or -1 outside the picture.
int32_t PaletteColor(int x, int y);
// A 143 x 190 picture of the palette.
void PaintColorPalette(forms::ImageSurface& picture);

}  // namespace CNST
