// Bevels, frames, 3D grid lines, the margin text colour, placement, "&" doubling and the
// numeric key filter.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixture.h"
#include "forms/surface.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/program_state.h"

namespace {

using CNST::Grey;
// A colour that every surface starts with, so any pixel still holding it was never painted by the
// call under test.
constexpr int32_t Untouched = 0x123456;

// Each test starts from reset program state and the start-up defaults, so Colors entries written
// by one test do not carry into the next.
class PrimitivesTest : public testing::Test {
 protected:
  void SetUp() override {
    CNST::ResetProgramState();
    mwtest::ApplyStartupDefaults();
  }
};

// One drawing call and the colour each side of its one-pixel ring must have; the call receives the
// surface and the thickness.
struct RingCase {
  const char* name;
  std::function<void(forms::Surface&, int32_t thickness)> draw;
  int32_t bottom, right, top, left;
};

// Colors[5] is the frame's lit colour; dark is it with 70 taken from each channel and clamped at
// zero (100→30, 50→0, 200→130), the same rule the DarkShade test checks.
TEST_F(PrimitivesTest, OneRingHasItsEdgeColoursAndCornerOwners) {
  CNST::Colors[5] = 100 | (50 << 8) | (200 << 16);
  const int32_t lit = CNST::Colors[5], dark = 30 | (0 << 8) | (130 << 16);
  // Each factory binds a style and fixes the rectangle arguments 7,5,7,5, which put the rectangle
  // at x 7..11 and y 7..11, so only the ring around it may change.
  auto border = [](int style) {
    return [style](forms::Surface& s, int32_t t) { CNST::Draw3DBorder(s, style, t, 7, 5, 7, 5); };
  };
  auto boxFrame = [](int style) {
    return [style](forms::Surface& s, int32_t t) { CNST::Draw3DBoxFrame(s, style, t, 7, 5, 7, 5); };
  };
  auto formFrame = [](int style) {
    return [style](forms::Surface& s, int32_t t) { CNST::DrawForm3DFrame(s, style, t, 7, 5, 7, 5); };
  };
  // Border styles 0, 1 and 2 pick their own greys, and out-of-range styles such as 5 and -1 paint
  // as raised. Box frames treat any non-zero style, 7 included, as raised. The form frame's raised
  // style 3 lights its top and left with 255 and 218.
  const RingCase cases[] = {
      {"border sunken", border(0), Grey(255), Grey(218), Grey(64), Grey(90)},
      {"border raised", border(1), Grey(64), Grey(90), Grey(235), Grey(210)},
      {"border raised softer", border(2), Grey(64), Grey(90), Grey(190), Grey(170)},
      {"border style 5 draws as raised", border(5), Grey(64), Grey(90), Grey(235), Grey(210)},
      {"border style -1 draws as raised", border(-1), Grey(64), Grey(90), Grey(235), Grey(210)},
      {"box frame sunken", boxFrame(0), lit, lit, dark, dark},
      {"box frame raised", boxFrame(1), dark, dark, lit, lit},
      {"box frame style 7 raised", boxFrame(7), dark, dark, lit, lit},
      {"form frame sunken", formFrame(0), Grey(255), Grey(218), Grey(64), Grey(90)},
      {"form frame raised", formFrame(3), Grey(64), Grey(90), Grey(255), Grey(218)},
  };
  for (const RingCase& c : cases) {
    forms::ImageSurface s(20, 20, Untouched);
    // Thickness 1 gives exactly one ring, one pixel outside the rectangle.
    c.draw(s, 1);
    // The rectangle is x 7..11, y 7..11; the ring lies on x 6 and 12, y 6 and 12.
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        // True only on the square outline from 6 to 12; every pixel elsewhere, the rectangle's
        // inside included, must stay untouched.
        const bool onRing = (x == 6 || x == 12 || y == 6 || y == 12) && x >= 6 && x <= 12 &&
                            y >= 6 && y <= 12;
        if (!onRing) {
          EXPECT_EQ(s.point(x, y), Untouched) << c.name << " at " << x << "," << y;
        }
      }
    }
    // These loops skip the corners, whose owners are checked below.
    for (int x = 7; x <= 11; ++x) {
      EXPECT_EQ(s.point(x, 12), c.bottom) << c.name << " bottom " << x;
      EXPECT_EQ(s.point(x, 6), c.top) << c.name << " top " << x;
    }
    for (int y = 7; y <= 11; ++y) {
      EXPECT_EQ(s.point(12, y), c.right) << c.name << " right " << y;
      EXPECT_EQ(s.point(6, y), c.left) << c.name << " left " << y;
    }
    // Each corner shows the side painted last over it: the right edge wins the bottom-right, the
    // top wins the top-right, and the left wins both left corners. Changing the order in which the
    // sides are painted changes these results.
    EXPECT_EQ(s.point(12, 12), c.right) << c.name << " bottom-right";
    EXPECT_EQ(s.point(12, 6), c.top) << c.name << " top-right";
    EXPECT_EQ(s.point(6, 6), c.left) << c.name << " top-left";
    EXPECT_EQ(s.point(6, 12), c.left) << c.name << " bottom-left";
  }
}

// The rectangle is x 10..14, y 10..14. With thickness 3, ring i lies i+1 pixels out: bottom rows
// 15..17, top rows 9..7, and columns likewise. Row 18 and column 6 lie past the third ring, and
// the centre shows that rings never fill the inside.
TEST_F(PrimitivesTest, FurtherRingsLieOnePixelFurtherOut) {
  forms::ImageSurface s(30, 30, Untouched);
  CNST::Draw3DBorder(s, 1, 3, 10, 5, 10, 5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.point(12, 15 + i), Grey(64)) << i;
    EXPECT_EQ(s.point(15 + i, 12), Grey(90)) << i;
    EXPECT_EQ(s.point(12, 9 - i), Grey(235)) << i;
    EXPECT_EQ(s.point(9 - i, 12), Grey(210)) << i;
  }
  EXPECT_EQ(s.point(12, 18), Untouched);
  EXPECT_EQ(s.point(6, 12), Untouched);
  EXPECT_EQ(s.point(12, 12), Untouched);
}

// A zero or negative thickness makes each of the five primitives paint nothing.
TEST_F(PrimitivesTest, NoThicknessDrawsNothing) {
  for (int32_t t : {0, -1, -50}) {
    forms::ImageSurface s(20, 20, Untouched);
    CNST::Draw3DBorder(s, 1, t, 7, 5, 7, 5);
    CNST::Draw3DBoxFrame(s, 0, t, 7, 5, 7, 5);
    CNST::DrawForm3DFrame(s, 0, t, 7, 5, 7, 5);
    CNST::Draw3DCellLineH(s, 0, t, 7, 5, 7, 5);
    CNST::Draw3DCellLineV(s, 0, t, 7, 5, 7, 5);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(s.point(x, y), Untouched) << t;
  }
}

// 70 is taken from each channel and clamped at zero: 255→185, and 70,69,71 become 0,0,1.
TEST_F(PrimitivesTest, DarkShadeStopsAtZero) {
  EXPECT_EQ(CNST::DarkShade(0), 0);
  EXPECT_EQ(CNST::DarkShade(0xFFFFFF), Grey(185));
  EXPECT_EQ(CNST::DarkShade(70 | (69 << 8) | (71 << 16)), 0 | (0 << 8) | (1 << 16));
}

// The painted extent [first, last] of each row (or column) in a colour.
std::string Runs(forms::Surface& s, bool rows, int size, int32_t color) {
  std::string out;
  // Row a (or column a when rows is false) is reported as "a:first..last " using the first and
  // last pixel of the colour. Gaps inside that span are not reported, and rows with no match are
  // left out, so an empty result means the colour is absent.
  for (int a = 0; a < size; ++a) {
    int first = -1, last = -1;
    for (int b = 0; b < size; ++b) {
      const int32_t p = rows ? s.point(b, a) : s.point(a, b);
      if (p == color) {
        if (first < 0) first = b;
        last = b;
      }
    }
    if (first >= 0) out += std::to_string(a) + ":" + std::to_string(first) + ".." + std::to_string(last) + " ";
  }
  return out;
}

TEST_F(PrimitivesTest, CellLinesHaveBevelledEnds) {
  // Colors[6] is the light colour of cell lines, and dark is DarkShade of it.
  CNST::Colors[6] = 0xA0A0A0;
  const int32_t light = 0xA0A0A0, dark = CNST::DarkShade(0xA0A0A0);
  {
    forms::ImageSurface s(20, 20, Untouched);
    // Left 5, width 6 spans x 5..10, starting at row 4. Thickness 2 gives two light rows, then two
    // dark rows, each row one pixel wider or narrower at its ends to form the bevel. The height of
    // 999 shows nowhere in the runs.
    CNST::Draw3DCellLineH(s, 0, 2, 5, 6, 4, 999);
    EXPECT_EQ(Runs(s, true, 20, light), "4:5..10 5:4..11 ");
    EXPECT_EQ(Runs(s, true, 20, dark), "6:4..12 7:5..11 ");
  }
  {
    forms::ImageSurface s(20, 20, Untouched);
    // Style 1 swaps light and dark but keeps the same shapes.
    CNST::Draw3DCellLineH(s, 1, 2, 5, 6, 4, 999);
    EXPECT_EQ(Runs(s, true, 20, dark), "4:5..10 5:4..11 ");
    EXPECT_EQ(Runs(s, true, 20, light), "6:4..12 7:5..11 ");
  }
  {
    forms::ImageSurface s(20, 20, Untouched);
    // The vertical form uses left 4 and top 5, height 6: columns 4 and 5 are light and columns 6
    // and 7 are dark.
    CNST::Draw3DCellLineV(s, 0, 2, 4, 999, 5, 6);
    EXPECT_EQ(Runs(s, false, 20, light), "4:5..11 5:4..12 ");
    EXPECT_EQ(Runs(s, false, 20, dark), "6:3..12 7:4..11 ");
  }
}

TEST_F(PrimitivesTest, FormBevelLightsTopAndLeft) {
  forms::ImageSurface s(10, 8, Untouched);
  // On a 10x8 surface the top row and left column get 255, and the right column and bottom row get
  // 128. The bottom edge wins (0,7), and the inner pixels stay untouched.
  CNST::DrawFormBevel(s);
  EXPECT_EQ(s.point(0, 0), Grey(255));
  EXPECT_EQ(s.point(5, 0), Grey(255));
  EXPECT_EQ(s.point(0, 6), Grey(255));
  EXPECT_EQ(s.point(9, 0), Grey(128));  // the right edge comes after the top edge
  EXPECT_EQ(s.point(9, 7), Grey(128));
  EXPECT_EQ(s.point(0, 7), Grey(128));
  EXPECT_EQ(s.point(5, 7), Grey(128));
  EXPECT_EQ(s.point(9, 4), Grey(128));
  EXPECT_EQ(s.point(1, 1), Untouched);
  EXPECT_EQ(s.point(8, 6), Untouched);
}

// SetContrastTextColor reads Colors[11]: a channel sum of 100+100+150=350 still gives white text,
// while 351 gives black.
TEST_F(PrimitivesTest, MarginTextIsWhiteUpToAChannelSumOf350) {
  struct Case {
    int r, g, b;
    int32_t text;
  };
  const Case cases[] = {{100, 100, 150, 0xFFFFFF}, {100, 100, 151, 0}, {0, 0, 0, 0xFFFFFF}, {255, 255, 255, 0}};
  for (const Case& c : cases) {
    CNST::Colors[11] = c.r | (c.g << 8) | (c.b << 16);
    CNST::SetContrastTextColor();
    EXPECT_EQ(CNST::TextColor, c.text) << c.r << "," << c.g << "," << c.b;
  }
}

// States 1 and 2 leave every value as it was. Otherwise, with a 3000-wide window on a 12000x9000
// screen, top is kept from -200 upwards and anything lower becomes 0. Top is capped at 8100, left
// is bounded to -1800..11500, and a width or height of zero or less takes the current size.
// Extreme inputs land on the same bounds, and a large height is kept.
TEST_F(PrimitivesTest, PlaceFormKeepsWindowsReachable) {
  struct Case {
    const char* name;
    int16_t state;
    int32_t left, top, width, height;
    int32_t eLeft, eTop, eWidth, eHeight;
  };
  // Screen 12000 x 9000 twips; the window is currently 3000 x 2000.
  const Case cases[] = {
      {"maximised: nothing changes", 2, -99999, -99999, 0, 0, -99999, -99999, 0, 0},
      {"minimised: nothing changes", 1, -99999, -99999, 0, 0, -99999, -99999, 0, 0},
      {"top -150 stays", 0, 500, -150, 4000, 3000, 500, -150, 4000, 3000},
      {"top -200 stays", 0, 500, -200, 4000, 3000, 500, -200, 4000, 3000},
      {"top -201 becomes 0", 0, 500, -201, 4000, 3000, 500, 0, 4000, 3000},
      {"top below the screen", 0, 500, 8101, 4000, 3000, 500, 8100, 4000, 3000},
      {"left -2000 of a 3000 wide window", 0, -2000, 10, 4000, 3000, -1800, 10, 4000, 3000},
      {"left -1800 stays", 0, -1800, 10, 4000, 3000, -1800, 10, 4000, 3000},
      {"left beyond the right edge", 0, 11501, 10, 4000, 3000, 11500, 10, 4000, 3000},
      {"no width or height: the current ones", 0, 10, 10, 0, -5, 10, 10, 3000, 2000},
      {"extremes", 0, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, -1800, 8100, 3000, INT32_MAX},
  };
  for (const Case& c : cases) {
    int32_t l = c.left, t = c.top, w = c.width, h = c.height;
    CNST::PlaceFormClamp(c.state, 3000, 2000, 12000, 9000, l, t, w, h);
    EXPECT_EQ(l, c.eLeft) << c.name;
    EXPECT_EQ(t, c.eTop) << c.name;
    EXPECT_EQ(w, c.eWidth) << c.name;
    EXPECT_EQ(h, c.eHeight) << c.name;
  }
}

TEST_F(PrimitivesTest, DoubleAmpersandsDoublesEachOne) {
  // Each "&" becomes "&&", so an existing "&&" becomes "&&&&".
  EXPECT_EQ(CNST::DoubleAmpersands("Tom & Jerry && co"), "Tom && Jerry &&&& co");
  EXPECT_EQ(CNST::DoubleAmpersands(""), "");
  EXPECT_EQ(CNST::DoubleAmpersands("&"), "&&");
  EXPECT_EQ(CNST::DoubleAmpersands("no ampersand"), "no ampersand");
}

TEST_F(PrimitivesTest, NumericKeyFilter) {
  struct Case {
    const char* name;
    std::string text;
    int32_t selStart, selLength, maxLength;
    char key;
    int32_t decimals;
    bool negative;
    bool accepted;
  };
  // Fourteen digits is the integer-digit limit; a leading minus is not counted toward it.
  const std::string fourteen = "12345678901234";
  // Accepted keys come back unchanged and refused ones as 0. A minus is accepted only at position
  // 0, when negatives are allowed and no minus is there yet. A point is accepted only with
  // decimals above zero, no other point outside the selection, and at most that many digits behind
  // the caret. A selection counts as removed, a non-zero maximum length refuses every key but
  // backspace (8), and a selection start past the end is still accepted.
  const Case cases[] = {
      {"all decimals used, caret at the end", "12.345", 6, 0, 0, '6', 3, true, false},
      {"a digit before the point while decimals are full", "12.345", 1, 0, 0, '6', 3, true, true},
      {"minus at the start", "12.345", 0, 0, 0, '-', 3, true, true},
      {"minus when negatives are not allowed", "12", 0, 0, 0, '-', 3, false, false},
      {"minus not at the start", "12", 1, 0, 0, '-', 3, true, false},
      {"a second minus", "-12", 0, 0, 0, '-', 3, true, false},
      {"nothing before the sign", "-12", 0, 0, 0, '5', 3, true, false},
      {"point with three behind the caret", "1234", 1, 0, 0, '.', 3, true, true},
      {"point with four behind the caret", "1234", 0, 0, 0, '.', 3, true, false},
      {"a second point", "1.5", 3, 0, 0, '.', 3, true, false},
      {"point in an integer box", "12", 2, 0, 0, '.', 0, false, false},
      {"a letter", "12", 2, 0, 0, 'a', 3, true, false},
      {"fifteenth integer digit", fourteen, 14, 0, 0, '5', 0, false, false},
      {"fourteenth integer digit", "1234567890123", 13, 0, 0, '5', 0, false, true},
      {"fifteenth digit behind the sign is counted without it", "-" + fourteen, 15, 0, 0, '5', 3, true, false},
      {"decimal digit behind fourteen integer digits", fourteen + ".1", 16, 0, 0, '5', 3, true, true},
      {"at the point, behind fourteen integer digits", fourteen + ".1", 15, 0, 0, '5', 3, true, true},
      {"in front of the point, fourteen integer digits", fourteen + ".1", 14, 0, 0, '5', 3, true, false},
      {"a replaced selection makes room", fourteen, 3, 2, 0, '5', 0, false, true},
      {"a replaced point counts as gone", "1.234", 1, 1, 0, '.', 3, true, true},
      {"maximum length reached", "12345", 5, 0, 5, '6', 0, false, false},
      {"maximum length reached, minus refused too", "12345", 0, 0, 5, '-', 0, true, false},
      {"below the maximum length", "1234", 4, 0, 5, '6', 0, false, true},
      {"a selection frees the maximum length", "12345", 0, 5, 5, '6', 0, false, true},
      {"backspace at the maximum length", "12345", 5, 0, 5, 8, 0, false, true},
      {"backspace anywhere", "-1.234", 0, 0, 0, 8, 3, true, true},
      {"an empty integer box takes a digit", "", 0, 0, 0, '7', 0, false, true},
      {"selection start past the end", "12", 99, 0, 0, '3', 0, false, true},
  };
  for (const Case& c : cases) {
    // The char key is widened to int16_t, so the value 8 reaches the filter as the backspace code.
    const int16_t out = CNST::FilterNumericKeyCode(c.text, c.selStart, c.selLength, c.maxLength,
                                                   int16_t(c.key), c.decimals, c.negative);
    EXPECT_EQ(out, c.accepted ? int16_t(c.key) : int16_t(0)) << c.name;
  }
}

}  // namespace
