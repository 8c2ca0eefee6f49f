#include "mainwindow/form_bevel.h"

#include "forms/surface.h"

namespace CNST {

const int32_t Palette16[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                               0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                               0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

namespace {

// An inclusive one-pixel run from (x1, y1) to (x2, y2), painted as a fill so that both end
// pixels are exact.
void BevelEdge(forms::Surface& s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t color) {
  s.boxFill(double(x1), double(y1), double(x2), double(y2), color);
}

}  // namespace

void DrawFormBevel(forms::Surface& window) {
  const int64_t SW = int64_t(window.scaleWidth()), SH = int64_t(window.scaleHeight());
  if (SW <= 0 || SH <= 0) return;
  BevelEdge(window, 0, SH - 2, 0, 0, 0xFFFFFF);
  BevelEdge(window, 0, 0, SW - 1, 0, 0xFFFFFF);
  BevelEdge(window, SW - 1, 0, SW - 1, SH - 1, 0x808080);
  BevelEdge(window, SW - 1, SH - 1, 0, SH - 1, 0x808080);
}

}  // namespace CNST
