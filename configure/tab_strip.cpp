// The configuration window's tab strip: two rows of four tabs, the row of the selected tab
// in front, the frame round the page container and the dark ground round both; and the
// hit test of a press on the strip.
#include <cmath>
#include <string>

#include "configure/frm_configure.h"
#include "forms/surface.h"
#include "mainwindow/primitives.h"

namespace {

constexpr int32_t Black = 0;
constexpr int32_t White = 0xFFFFFF;
constexpr int32_t DarkGrey = 0x808080;
constexpr int32_t Ground = 0x666666;

// The letter of each caption that carries the underline (its access key), 0-based.
int UnderlinedLetter(int32_t tab) {
  if (tab == TabPresetGrids) return 2;
  if (tab == TabCoordinates) return 1;
  return 0;
}

// One inclusive horizontal or vertical segment.
void Incl(forms::Surface& s, double x1, double y1, double x2, double y2, int32_t c) {
  s.boxFill(x1, y1, x2, y2, c);
}

void Caption(forms::Surface& s, const std::string& text, int32_t tab, bool bold, double left,
             double width, double top, int32_t color) {
  const bool wasBold = s.fontBold(), wasUnderline = s.fontUnderline();
  const int32_t wasColor = s.foreColor();
  s.setFontBold(bold);
  s.setFontUnderline(false);
  s.setForeColor(color);
  const size_t u = size_t(UnderlinedLetter(tab));
  const std::string before = text.substr(0, std::min(u, text.size()));
  const std::string letter = u < text.size() ? text.substr(u, 1) : std::string();
  const std::string rest = u + 1 < text.size() ? text.substr(u + 1) : std::string();
  double x = left + width / 2 - s.textWidth(text) / 2;
  s.setCurrentY(top);
  s.setCurrentX(x);
  s.print(before, false);
  x += s.textWidth(before) + 1;
  s.setFontUnderline(true);
  s.setCurrentX(x);
  s.setCurrentY(top);
  s.print(letter, false);
  x += s.textWidth(letter) + 1;
  s.setFontUnderline(false);
  s.setCurrentX(x);
  s.setCurrentY(top);
  s.print(rest, false);
  s.setFontBold(wasBold);
  s.setFontUnderline(wasUnderline);
  s.setForeColor(wasColor);
}

}  // namespace

int32_t TabRowHeight(forms::Surface& surface) {
  return int32_t(std::nearbyint(surface.textHeight(" ") + 10));
}

void PaintTabStrip(forms::Surface& s, const TabStripLook& look) {
  s.cls();
  const int32_t H = TabRowHeight(s);
  const int32_t W = look.tabWidth;
  const int32_t tab = look.configTab;
  const int32_t frontGroup = tab <= 3 ? 0 : 4;
  const int32_t backGroup = 4 - frontGroup;

  for (int row = 0; row < 2; ++row) {
    const bool back = row == 0;
    const double T = back ? 10 : 10 + H;
    const double X0 = back ? 19 : 11;
    const int32_t group = back ? backGroup : frontGroup;
    for (int j = 0; j < 4; ++j) {
      const int32_t index = group + j;
      const double L = X0 + j * W, R = L + W, B = T + H;
      s.line(L, B, L, T + 5, Black);
      s.lineTo(L + 5, T, Black);
      s.lineTo(R - 5, T, Black);
      s.lineTo(R, T + 5, Black);
      s.lineTo(R, B, Black);
      s.line(L + 1, B, L + 1, T + 5, White);
      s.lineTo(L + 5, T + 1, White);
      s.lineTo(R - 5, T + 1, White);
      s.lineTo(R - 1, T + 5, DarkGrey);
      s.lineTo(R - 1, B + 1, DarkGrey);
      Caption(s, look.tabNames ? look.tabNames[index] : std::string(), index, index == tab, L,
              W, T + 5, look.textColor);
      if (index == tab) {
        s.line(L + 2, B + 1, L + 2, T + 5, White);
        s.lineTo(L + 5, T + 2, White);
        s.lineTo(R - 5, T + 2, White);
        s.lineTo(R - 2, T + 5, DarkGrey);
        s.lineTo(R - 2, B + 2, DarkGrey);
      }
    }
  }

  // The frame round the page container.
  const double S = 10 + 2 * H;
  const double Yb = std::nearbyint(look.containerTop + look.containerHeight + 10);
  const double Xr = 11 + 4 * W;
  s.line(11, S, 11, Yb, Black);
  Incl(s, 11, Yb, Xr, Yb, Black);
  s.line(Xr, Yb, Xr, S - 1, Black);
  s.line(12, S, 12, Yb - 1, White);
  Incl(s, 12, Yb - 1, Xr - 1, Yb - 1, DarkGrey);
  s.line(Xr - 1, Yb - 1, Xr - 1, S - 1, DarkGrey);
  s.line(13, S, 13, Yb - 2, White);
  Incl(s, 13, Yb - 2, Xr - 2, Yb - 2, DarkGrey);
  s.line(Xr - 2, Yb - 2, Xr - 2, S, DarkGrey);
  // The edge of the card behind the page, under the back row's right end.
  Incl(s, Xr + 1, Yb - 10, Xr + 8, Yb - 10, Black);
  s.line(Xr + 8, Yb - 10, Xr + 8, H + 9, Black);
  Incl(s, Xr + 1, Yb - 11, Xr + 7, Yb - 11, DarkGrey);
  s.line(Xr + 7, Yb - 11, Xr + 7, H + 9, DarkGrey);
  // The page's top edge, open under the selected column (8 and 9 open under 0 and 1).
  const int32_t k = tab % 4;
  Incl(s, 11, S, 12 + k * W, S, Black);
  Incl(s, 11 + (k + 1) * W, S, Xr, S, Black);
  s.line(12, S + 1, 14 + k * W, S + 1, White);
  s.line(12, S + 2, 14 + k * W, S + 2, White);
  if (tab != 3 && tab != 7) {
    s.line(11 + (k + 1) * W, S + 1, Xr - 1, S + 1, White);
    s.line(10 + (k + 1) * W, S + 2, Xr - 2, S + 2, White);
  }

  // The ground round the strip and the frame turns dark grey.
  (void)s.point(3, 3);
  const int32_t wasFill = s.fillColor();
  s.setFillColor(Ground);
  s.floodFill(3, 3);
  s.setFillColor(wasFill);
  CNST::DrawFormBevel(s);
}

int32_t TabAt(double x, double y, int32_t H, int32_t W, int32_t configTab) {
  if (!(y >= 10 && y <= 2.0 * H + 10)) return -1;
  const bool back = y < H + 10;
  const double xp = back ? x - 8 : x;
  if (!(xp >= 11 && xp <= 4.0 * W + 11)) return -1;
  int32_t column = -1;
  for (int32_t k = 0; k <= 3; ++k)
    if (double(k) * W + 10 < xp && xp < double(k + 1) * W + 11) {
      column = k;
      break;
    }
  if (column < 0) return -1;
  const int32_t frontGroup = configTab <= 3 ? 0 : 4;
  return (back ? 4 - frontGroup : frontGroup) + column;
}
