/*
 * Provides small drawing and window helpers: bevelled borders, frames and 3D cell lines painted as
 * one-pixel fills, a darker shade of a colour, a text colour that contrasts with the margins,
 * window placement and size memory, ampersand doubling, and a key filter for numeric text boxes.
 * The border and frame functions differ only in the ring colours they hand to DrawRings. TextColor
 * is shared state that SetContrastTextColor sets and ResetPrimitives zeroes.
 */
#include "mainwindow/primitives.h"

#include <algorithm>
#include <cmath>

#include "forms/controls.h"
#include "forms/environment.h"
#include "forms/form.h"
#include "forms/surface.h"
#include "mainwindow/settings_store.h"

namespace CNST {

int32_t TextColor;

void ResetPrimitives() { TextColor = 0; }

namespace {

// One edge: an inclusive one-pixel run from (x1, y1) to (x2, y2), painted as a fill so that
// both end pixels are exact.
void Edge(forms::Surface& s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t color) {
  s.boxFill(double(x1), double(y1), double(x2), double(y2), color);
}

struct RingColors {
  int32_t bottom, right, top, left;
};

// Rings around the rectangle, innermost first; each ring bottom, right, top, left, so at a
// shared corner the later edge wins.
void DrawRings(forms::Surface& s, int32_t count, int32_t left, int32_t width, int32_t top,
               int32_t height, const RingColors& c) {
  // int64_t keeps left+width and the ring offsets from overflowing. Ring i sits i pixels outside
  // the rectangle's own pixels: e.g. left 10, width 5, top 20, height 4 puts ring 0 on x 9..15, y
  // 19..24 and ring 1 on x 8..16, y 18..25.
  const int64_t L = left, T = top, R = int64_t(left) + width, B = int64_t(top) + height;
  for (int64_t i = 0; i < count; ++i) {
    Edge(s, L - i, B + i, R + i, B + i, c.bottom);
    Edge(s, R + i, B + i, R + i, T - 1 - i, c.right);
    Edge(s, R + i, T - 1 - i, L - 1 - i, T - 1 - i, c.top);
    Edge(s, L - 1 - i, T - 1 - i, L - 1 - i, B + i, c.left);
  }
}

}  // namespace

int32_t DarkShade(int32_t color) {
  int32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Each of the three low 8-bit channels drops by 70, floored at 0; e.g. 0x50A0FF becomes
    // 0x0A5AB9. Bits above the third channel are dropped.
    const int channel = std::max(0, ((color >> shift) & 0xFF) - 70);
    out |= channel << shift;
  }
  return out;
}

void Draw3DBorder(forms::Surface& surface, int32_t style, int32_t thickness, int32_t left,
                  int32_t width, int32_t top, int32_t height) {
  RingColors c;
  // Style 0 lights the bottom and right and darkens the top and left. Every other style does the
  // reverse, and style 2 uses a dimmer top and left.
  if (style == 0)
    c = {Grey(255), Grey(218), Grey(64), Grey(90)};
  else if (style == 2)
    c = {Grey(64), Grey(90), Grey(190), Grey(170)};
  else
    c = {Grey(64), Grey(90), Grey(235), Grey(210)};
  DrawRings(surface, thickness, left, width, top, height, c);
}

void Draw3DBoxFrame(forms::Surface& surface, int32_t style, int32_t rings, int32_t left,
                    int32_t width, int32_t top, int32_t height) {
  const int32_t lit = Colors[ColorBoxLines], dark = DarkShade(Colors[ColorBoxLines]);
  const RingColors c = style == 0 ? RingColors{lit, lit, dark, dark} : RingColors{dark, dark, lit, lit};
  DrawRings(surface, rings, left, width, top, height, c);
}

void Draw3DCellLineH(forms::Surface& surface, int32_t style, int32_t halfThickness,
                     int32_t left, int32_t width, int32_t top, int32_t height) {
  (void)height;
  const int32_t first = style == 0 ? Colors[ColorCellLines] : DarkShade(Colors[ColorCellLines]);
  const int32_t second = style == 0 ? DarkShade(Colors[ColorCellLines]) : Colors[ColorCellLines];
  // The line covers 2*halfThickness rows from top, with the first colour on the upper half and the
  // second on the lower, and the rows widen toward the middle: e.g. halfThickness 2, left 10,
  // width 5, top 0 gives rows 0..3 spanning x 10..14, 9..15, 9..16 and 10..15.
  const int64_t X = left, W = width, Y = top, n = halfThickness;
  for (int64_t i = 0; i < n; ++i) {
    Edge(surface, X - i, Y + i, X + W + i - 1, Y + i, first);
    Edge(surface, X - i, Y + 2 * n - 1 - i, X + W + i, Y + 2 * n - 1 - i, second);
  }
}

void Draw3DCellLineV(forms::Surface& surface, int32_t style, int32_t halfThickness,
                     int32_t left, int32_t width, int32_t top, int32_t height) {
  (void)width;
  const int32_t first = style == 0 ? Colors[ColorCellLines] : DarkShade(Colors[ColorCellLines]);
  const int32_t second = style == 0 ? DarkShade(Colors[ColorCellLines]) : Colors[ColorCellLines];
  // This is the same pattern on its side: 2*halfThickness columns from left, with the first colour
  // on the left half.
  const int64_t X = left, Y = top, H = height, n = halfThickness;
  for (int64_t i = 0; i < n; ++i) {
    Edge(surface, X + i, Y - i, X + i, Y + H + i, first);
    Edge(surface, X + 2 * n - 1 - i, Y - i - 1, X + 2 * n - 1 - i, Y + H + i, second);
  }
}

void DrawForm3DFrame(forms::Surface& window, int32_t style, int32_t thickness, int32_t left,
                     int32_t width, int32_t top, int32_t height) {
  const RingColors c = style == 0 ? RingColors{Grey(255), Grey(218), Grey(64), Grey(90)}
                                  : RingColors{Grey(64), Grey(90), Grey(255), Grey(218)};
  DrawRings(window, thickness, left, width, top, height, c);
}

void SetContrastTextColor() {
  const int32_t c = Colors[ColorExteriorMargins];
  // Sums the three low channels (0..765). A sum of 350 or less counts as dark and gets white text,
  // and anything above gets black: e.g. 0x808080 sums to 384, so the text is black.
  const int sum = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
  TextColor = sum <= 350 ? 0xFFFFFF : 0;
}

void PlaceFormClamp(int16_t windowState, int32_t currentWidth, int32_t currentHeight,
                    int32_t screenWidth, int32_t screenHeight, int32_t& left, int32_t& top,
                    int32_t& width, int32_t& height) {
  // Only state 0, a normal window, is clamped.
  if (windowState != 0) return;
  auto fit = [](int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  // A top more than 200 above the screen goes to 0, and one within 900 of the bottom goes up to
  // screenHeight-900. Left is bounded so the right edge stays at least 1200 from the screen's left
  // and the left edge at least 500 before its right. The int64_t sums and fit keep these bounds
  // from overflowing.
  if (top < -200) top = 0;
  if (int64_t(top) > int64_t(screenHeight) - 900) top = fit(int64_t(screenHeight) - 900);
  if (int64_t(left) < 1200 - int64_t(currentWidth)) left = fit(1200 - int64_t(currentWidth));
  if (int64_t(left) > int64_t(screenWidth) - 500) left = fit(int64_t(screenWidth) - 500);
  if (width <= 0) width = currentWidth;
  if (height <= 0) height = currentHeight;
}

void PlaceForm(forms::Form& window, int32_t& left, int32_t& top, int32_t& width,
               int32_t& height) {
  const int16_t state = window.windowState();
  if (state != forms::vbNormal) return;
  PlaceFormClamp(state, int32_t(std::nearbyint(window.width())),
                 int32_t(std::nearbyint(window.height())), forms::Screen::width(),
                 forms::Screen::height(), left, top, width, height);
  window.move(float(left), float(top), float(width), float(height));
}

bool RememberFormRectangle(const forms::Form& window, int32_t& left, int32_t& top) {
  // A minimized window records nothing and returns false, leaving left and top as they were.
  if (window.windowState() == forms::vbMinimized) return false;
  left = int32_t(std::nearbyint(window.left()));
  top = int32_t(std::nearbyint(window.top()));
  return true;
}

bool RememberFormRectangle(const forms::Form& window, int32_t& left, int32_t& top,
                           int32_t& width, int32_t& height) {
  if (!RememberFormRectangle(window, left, top)) return false;
  return RememberFormSize(window, width, height);
}

bool RememberFormSize(const forms::Form& window, int32_t& width, int32_t& height) {
  if (window.windowState() == forms::vbMinimized) return false;
  width = int32_t(std::nearbyint(window.width()));
  height = int32_t(std::nearbyint(window.height()));
  return true;
}

std::string DoubleAmpersands(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Each & is doubled; e.g. "Trial & error" becomes "Trial && error".
  for (char ch : text) {
    out += ch;
    if (ch == '&') out += '&';
  }
  return out;
}

int16_t FilterNumericKeyCode(const std::string& text, int32_t selStart, int32_t selLength,
                             int32_t maxLength, int16_t keyCode, int32_t decimals,
                             bool allowNegative) {
  constexpr int16_t Refused = 0;
  if (keyCode == 8) return keyCode;
  const int64_t len = int64_t(text.size());
  const int64_t S = std::clamp<int64_t>(selStart, 0, len);
  // The selection is first clamped into the text, and rest is the text once the key replaces the
  // selection: e.g. text 12.5, selStart 1, selLength 1 gives rest 1.5 and S 1.
  const int64_t N = std::clamp<int64_t>(selLength, 0, len - S);
  const std::string rest = text.substr(0, size_t(S)) + text.substr(size_t(S + N));
  const int64_t restLen = int64_t(rest.size());
  const bool restHasMinus = rest.find('-') != std::string::npos;
  const size_t point = rest.find('.');

  if (maxLength > 0 && restLen == maxLength) return Refused;
  // A minus passes only at position 0, when negatives are allowed and none is there yet. Nothing
  // else may go before an existing minus.
  if (keyCode == '-' && !restHasMinus && S == 0 && allowNegative) return keyCode;
  if (S == 0 && restHasMinus) return Refused;
  // A point passes if none is there and at most decimals characters would follow it: e.g. rest
  // 1234, decimals 2, S 2 passes because 4-2 < 3.
  if (keyCode == '.' && decimals > 0 && point == std::string::npos && restLen - decimals < S + 1)
    return keyCode;
  // Once the places after the point are full, no key goes after it: e.g. rest 1.25 with decimals 2
  // gives p 2, which refuses any S of 2 or more.
  if (point != std::string::npos) {
    const int64_t p = int64_t(point) + 1;
    if (p == restLen - decimals && p < S + 1) return Refused;
  }
  if (keyCode < '0' || keyCode > '9') return Refused;

  std::string integerPart = restHasMinus ? rest.substr(1) : rest;
  const size_t cut = integerPart.find('.');
  if (cut != std::string::npos) integerPart.resize(cut);
  // An integer part of 14 or more digits takes no more digits, except at a position after the
  // text's own point.
  if (integerPart.size() >= 14) {
    const size_t textPoint = text.find('.');
    if (textPoint != std::string::npos && S >= int64_t(textPoint) + 1) return keyCode;
    return Refused;
  }
  return keyCode;
}

void FilterNumericKey(forms::TextBox& box, int16_t& keyCode, int32_t decimals,
                      bool allowNegative) {
  keyCode = FilterNumericKeyCode(box.text(), box.selStart(), box.selLength(), box.maxLength(),
                                 keyCode, decimals, allowNegative);
}

}  // namespace CNST
