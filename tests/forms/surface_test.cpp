// Drawing surfaces: pixel rules of lines, boxes, circles, text, copies and fills.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "forms/recording_surface.h"
#include "forms/runtime_error.h"
#include "forms/surface.h"
#include "forms/surface_internal.h"

namespace {

using forms::ImageSurface;

// Colours use the 0xBBGGRR layout, with red in the low byte; both values here read the same either
// way.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0x000000;

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel that is not the background colour.
PixelSet ink(ImageSurface& s, int32_t background = kWhite) {
  PixelSet out;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.point(x, y) != background) out.insert({x, y});
  return out;
}

// A Box starts inverted, with left above right, so empty() stays true until bounds() has seen at
// least one pixel.
struct Box {
  int left = std::numeric_limits<int>::max(), top = std::numeric_limits<int>::max();
  int right = std::numeric_limits<int>::min(), bottom = std::numeric_limits<int>::min();
  bool empty() const { return left > right; }
};

Box bounds(const PixelSet& pixels) {
  Box b;
  for (auto [x, y] : pixels) {
    b.left = std::min(b.left, x);
    b.right = std::max(b.right, x);
    b.top = std::min(b.top, y);
    b.bottom = std::max(b.bottom, y);
  }
  return b;
}

// Both corners are inclusive. For example, rect(2, 3, 7, 8) holds 6 x 6 = 36 pixels.
PixelSet rect(int l, int t, int r, int b) {
  PixelSet out;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) out.insert({x, y});
  return out;
}

// --- Lines ---

struct LineCase {
  const char* name;
  double x1, y1, x2, y2;
  PixelSet expected;
};

// Yields n pixels starting at the given point and stepping by (dx, dy). For example, run(2, 5, 1,
// 0, 6) covers x = 2..7, which stops one short of an end at x = 8.
PixelSet run(int x1, int y1, int dx, int dy, int n) {
  PixelSet out;
  for (int i = 0; i < n; ++i) out.insert({x1 + i * dx, y1 + i * dy});
  return out;
}

// The end pixel is never drawn, so a zero-length line draws nothing, yet the current point still
// moves to the end. In the halves case, 2.5 rounds to 2, 3.5 to 4 and 5.5 to 6, giving x = 2..5 on
// row 4.
TEST(SurfaceLine, DrawsEveryPixelButTheLast) {
  const LineCase cases[] = {
      {"horizontal", 2, 5, 8, 5, run(2, 5, 1, 0, 6)},
      {"horizontal reversed", 8, 5, 2, 5, run(8, 5, -1, 0, 6)},
      {"vertical", 4, 1, 4, 9, run(4, 1, 0, 1, 8)},
      {"vertical reversed", 4, 9, 4, 1, run(4, 9, 0, -1, 8)},
      {"45 degrees down", 1, 1, 6, 6, run(1, 1, 1, 1, 5)},
      {"45 degrees reversed", 6, 6, 1, 1, run(6, 6, -1, -1, 5)},
      {"45 degrees up", 1, 8, 5, 4, run(1, 8, 1, -1, 4)},
      {"zero length", 3, 3, 3, 3, {}},
      {"snapped halves to even", 2.5, 3.5, 5.5, 3.5, run(2, 4, 1, 0, 4)},
  };
  for (const LineCase& c : cases) {
    ImageSurface s(12, 12);
    s.line(c.x1, c.y1, c.x2, c.y2, kBlack);
    EXPECT_EQ(ink(s), c.expected) << c.name;
    EXPECT_EQ(s.currentX(), c.x2) << c.name;
    EXPECT_EQ(s.currentY(), c.y2) << c.name;
  }
}

// The line is 30 wide and 7 tall, so x dominates. It takes one pixel in each of columns 0..29, and
// the end (30, 7) is left out.
TEST(SurfaceLine, ShallowLineCoversEachColumnOnce) {
  ImageSurface s(40, 10);
  s.line(0, 0, 30, 7, kBlack);
  PixelSet p = ink(s);
  EXPECT_EQ(p.size(), 30u);
  std::set<int> columns;
  for (auto [x, y] : p) columns.insert(x);
  EXPECT_EQ(columns.size(), 30u);
  EXPECT_FALSE(p.count({30, 7}));
}

// pset moves the current point, and lineTo draws from there. The corner (6, 2) comes from the
// second line, because the first one stops short of it.
TEST(SurfaceLine, PsetThenLineToContinuesFromTheDot) {
  ImageSurface s(10, 10);
  s.setForeColor(kBlack);
  s.pset(2, 2);
  s.lineTo(6, 2);
  s.lineTo(6, 5);
  PixelSet expected = run(2, 2, 1, 0, 4);
  PixelSet down = run(6, 2, 0, 1, 3);
  expected.insert(down.begin(), down.end());
  EXPECT_EQ(ink(s), expected);
  EXPECT_EQ(s.currentX(), 6);
  EXPECT_EQ(s.currentY(), 5);
}

// At width 5 the line is five rows tall. Its round cap reaches left of x = 5, and unlike a
// one-pixel line it covers the end column.
TEST(SurfaceLine, WideLineHasRoundEndsAndNoAntialiasing) {
  ImageSurface s(30, 30);
  s.setDrawWidth(5);
  s.line(5, 15, 25, 15, 0x0000FF);
  for (auto [x, y] : ink(s)) EXPECT_EQ(s.point(x, y), 0x0000FF);  // only the pen colour
  Box b = bounds(ink(s));
  EXPECT_LE(b.left, 4);    // the cap reaches past the start
  EXPECT_GE(b.right, 25);  // and covers the end
  EXPECT_EQ(b.bottom - b.top + 1, 5);
}

// The bounds bracket a dotted result: more than 6 pixels, but fewer than the 24 a solid line would
// ink.
TEST(SurfaceLine, DottedLineLeavesGaps) {
  ImageSurface s(30, 3);
  s.setDrawStyle(forms::DrawDot);
  s.line(0, 1, 24, 1, kBlack);
  PixelSet p = ink(s);
  EXPECT_GT(p.size(), 6u);
  EXPECT_LT(p.size(), 24u);
}

// --- Boxes ---

TEST(SurfaceBox, IncludesBothCornersInEveryOrder) {
  // All four ways of giving the same two corners must fill x 2..7 and y 3..8. The current point
  // ends at whichever corner came second.
  const std::pair<double, double> corners[4][2] = {
      {{2, 3}, {7, 8}}, {{7, 8}, {2, 3}}, {{7, 3}, {2, 8}}, {{2, 8}, {7, 3}}};
  for (const auto& c : corners) {
    ImageSurface filled(12, 12);
    filled.boxFill(c[0].first, c[0].second, c[1].first, c[1].second, kBlack);
    EXPECT_EQ(ink(filled), rect(2, 3, 7, 8)) << c[0].first << "," << c[0].second;
    EXPECT_EQ(filled.currentX(), c[1].first);
    EXPECT_EQ(filled.currentY(), c[1].second);

    ImageSurface outline(12, 12);
    outline.box(c[0].first, c[0].second, c[1].first, c[1].second, kBlack);
    PixelSet expected = rect(2, 3, 7, 8);
    // The outline is the filled rectangle minus its interior, which is one pixel in from each
    // side.
    for (auto p : rect(3, 4, 6, 7)) expected.erase(p);
    EXPECT_EQ(ink(outline), expected);
  }
}

TEST(SurfaceBox, OnePixelBoxIsOnePixel) {
  ImageSurface s(5, 5);
  s.boxFill(2, 2, 2, 2, kBlack);
  EXPECT_EQ(ink(s), rect(2, 2, 2, 2));
}

// A box drawn with a solid fill style paints its border in the line colour and its inside in the
// fill colour. Pixels outside the box stay white.
TEST(SurfaceBox, OutlineFillsInsideBySolidFillStyle) {
  ImageSurface s(10, 10);
  s.setFillStyle(forms::FillSolid);
  s.setFillColor(0x00FF00);
  s.box(1, 1, 6, 6, kBlack);
  EXPECT_EQ(s.point(1, 1), kBlack);
  EXPECT_EQ(s.point(3, 3), 0x00FF00);
  EXPECT_EQ(s.point(7, 7), kWhite);
}

// Corners far off the image, even 1e12, are clipped to 0..5 and do not fail.
TEST(SurfaceBox, ClipsToTheImage) {
  ImageSurface s(6, 6);
  s.boxFill(-10, -10, 2, 2, kBlack);
  s.boxFill(4, 4, 1e12, 1e12, kBlack);
  PixelSet expected = rect(0, 0, 2, 2);
  PixelSet corner = rect(4, 4, 5, 5);
  expected.insert(corner.begin(), corner.end());
  EXPECT_EQ(ink(s), expected);
}

// --- Colours ---

TEST(SurfaceColour, RedIsTheLowByteAndHighBitsAreIgnored) {
  // 0xFF0000 is stored as blue in the QImage, and point() returns the original value. The high
  // byte 0x7F is dropped, and -1 keeps only its low 24 bits, which gives 0xFFFFFF.
  ImageSurface s(4, 1);
  s.pset(0, 0, 0xFF0000);
  s.pset(1, 0, 0x0000FF);
  s.pset(2, 0, int32_t(0x7F00FF00));
  EXPECT_EQ(qimage(s).pixelColor(0, 0), QColor(0, 0, 255));  // &HFF0000 is blue
  EXPECT_EQ(qimage(s).pixelColor(1, 0), QColor(255, 0, 0));
  EXPECT_EQ(s.point(0, 0), 0xFF0000);
  EXPECT_EQ(s.point(2, 0), 0x00FF00);
  s.setForeColor(-1);
  EXPECT_EQ(s.foreColor(), 0xFFFFFF);
}

// The image is fixed at 96 dpi, which is what the point-to-pixel arithmetic in the text tests
// assumes.
TEST(SurfaceImage, IsRgb32AtPixelRatioOneWithTheLogicalDpi) {
  ImageSurface s(3, 3);
  const QImage& img = qimage(s);
  EXPECT_EQ(img.format(), QImage::Format_RGB32);
  EXPECT_EQ(img.devicePixelRatio(), 1.0);
  EXPECT_EQ(img.logicalDpiX(), 96);
  EXPECT_EQ(img.logicalDpiY(), 96);
}

// --- Circles ---

struct CircleCase {
  // Each case gives an aspect, whether the circle is filled, and the horizontal and vertical radii
  // the ink should reach.
  double aspect;
  bool filled;
  int rx, ry;
};

// An aspect below 1 shrinks the vertical radius, for example 20 * 0.6 = 12. An aspect above 1
// shrinks the horizontal one, for example 20 / 1.6 = 12.5, which fits 12 within the tolerance of
// 1.
TEST(SurfaceCircle, EllipseWithAspectFitsItsBox) {
  // clang-format off
  const CircleCase cases[] = {{0.6, false, 20, 12}, {1.0, false, 20, 20}, {1.6, false, 12, 20},
                              {0.6, true, 20, 12},  {1.0, true, 20, 20},  {1.6, true, 12, 20}};
  // clang-format on
  for (const CircleCase& c : cases) {
    ImageSurface s(60, 60);
    if (c.filled) {
      s.setFillStyle(forms::FillSolid);
      s.setFillColor(0x00FF00);
    }
    s.circle(30, 30, 20, kBlack, c.aspect);
    Box b = bounds(ink(s));
    EXPECT_NEAR(b.left, 30 - c.rx, 1) << c.aspect;
    EXPECT_NEAR(b.right, 30 + c.rx, 1) << c.aspect;
    EXPECT_NEAR(b.top, 30 - c.ry, 1) << c.aspect;
    EXPECT_NEAR(b.bottom, 30 + c.ry, 1) << c.aspect;
    EXPECT_EQ(s.point(30, 30), c.filled ? 0x00FF00 : kWhite) << c.aspect;
    EXPECT_EQ(s.currentX(), 30);
    EXPECT_EQ(s.currentY(), 30);
    for (auto [x, y] : ink(s)) {  // not antialiased: only the two colours
      int32_t p = s.point(x, y);
      EXPECT_TRUE(p == kBlack || p == 0x00FF00) << x << "," << y;
    }
  }
}

// A width of 2 must give more than one and a half times the ink of the thin outline of the same
// radius.
TEST(SurfaceCircle, WideOutlineIsThicker) {
  ImageSurface thin(40, 40), wide(40, 40);
  thin.circle(20, 20, 12, kBlack);
  wide.setDrawWidth(2);
  wide.circle(20, 20, 12, kBlack);
  EXPECT_GT(ink(wide).size(), ink(thin).size() * 3 / 2);
}

// --- Text ---

TEST(SurfaceText, PrintAnchorsTheTopLeftAndAdvances) {
  // With false, print keeps the current line: the text's top-left sits at the current point, and X
  // advances by textWidth. Without it, print goes to column 0 one text height lower.
  ImageSurface s(200, 100);
  s.setFontName("Arial");
  s.setFontSize(12);
  s.setForeColor(kBlack);
  s.setCurrentX(10);
  s.setCurrentY(20);
  const double w = s.textWidth("Hg"), h = s.textHeight("Hg");
  s.print("Hg", false);
  Box b = bounds(ink(s));
  ASSERT_FALSE(b.empty());
  EXPECT_GE(b.top, 20);
  EXPECT_LT(b.bottom, 20 + h);
  EXPECT_GE(b.left, 10);
  EXPECT_LE(b.top, 23);  // the ink starts near the top, not above a baseline at 20
  EXPECT_EQ(s.currentX(), 10 + w);
  EXPECT_EQ(s.currentY(), 20);
  s.print("x");
  EXPECT_EQ(s.currentX(), 0);
  EXPECT_EQ(s.currentY(), 20 + h);
}

// 10 pt at 96 dpi is 13.33 px. It is rounded to a whole 13 px, which reads back as 13 * 72 / 96 =
// 9.75 pt. A carriage return starts a second line, which doubles the height.
TEST(SurfaceText, HeightIsAscentPlusDescentOfAWholePixelFont) {
  ImageSurface s(10, 10);
  s.setFontName("Arial");
  s.setFontSize(10);  // 13.33 px at 96 dpi
  EXPECT_DOUBLE_EQ(s.fontSize(), 9.75);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(13);
  QFontMetrics fm(f);
  EXPECT_EQ(s.textHeight("A"), fm.ascent() + fm.descent());
  EXPECT_EQ(s.textWidth("Wide text"), fm.horizontalAdvance(QStringLiteral("Wide text")));
  EXPECT_EQ(s.textHeight("a\rb"), 2 * (fm.ascent() + fm.descent()));
}

// Widths are remembered per font: a change of size, face or weight measures afresh.
TEST(SurfaceText, AWidthFollowsEveryFontChange) {
  ImageSurface s(10, 10);
  s.setFontName("Arial");
  s.setFontSize(10);
  const double small = s.textWidth("Wide text");
  EXPECT_EQ(s.textWidth("Wide text"), small);
  s.setFontSize(20);
  const double large = s.textWidth("Wide text");
  EXPECT_GT(large, 1.5 * small);
  s.setFontBold(true);
  EXPECT_GT(s.textWidth("Wide text"), large);
  s.setFontBold(false);
  s.setFontName("Courier New");
  EXPECT_NE(s.textWidth("Wide text"), large);
  s.setFontName("Arial");
  s.setFontSize(10);
  // Returning to the first font gives back exactly the first width, so a measurement cached under
  // another font is not reused here.
  EXPECT_EQ(s.textWidth("Wide text"), small);
  EXPECT_LT(s.textWidth("Wide"), small);
}

TEST(SurfaceText, FontSizesAreClampedToAtLeastOnePixel) {
  // Every input here ends at 0.75 pt, which is 1 px at 96 dpi. That includes NaN, zero, negative
  // values and 0.1.
  for (double bad : {0.0, -5.0, std::nan(""), 0.1}) {
    ImageSurface s(10, 10);
    s.setFontSize(bad);
    EXPECT_DOUBLE_EQ(s.fontSize(), 0.75) << bad;
    EXPECT_GT(s.textHeight("1"), 0);
    s.print("1");  // draws or not, but never fails
  }
}

// mapFontName rewrites only the classic face names and leaves Arial unchanged. The family checks
// read QFontInfo, which reports the face that was actually resolved.
TEST(SurfaceText, ClassicFaceNamesMapToLiberation) {
  EXPECT_EQ(forms::mapFontName("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(forms::mapFontName("MS Serif"), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(forms::mapFontName("Arial"), QStringLiteral("Arial"));
  forms::SurfaceState st;
  st.fontName = "Arial";
  EXPECT_EQ(QFontInfo(forms::makeFont(st, 96)).family(), QStringLiteral("Liberation Sans"));
  st.fontName = "MS Serif";
  EXPECT_EQ(QFontInfo(forms::makeFont(st, 96)).family(), QStringLiteral("Liberation Serif"));
}

// An opaque print paints its text box in the back colour starting at the current point (0, 0). A
// transparent one leaves the white box corner at (30, 0).
TEST(SurfaceText, OpaqueTextFillsItsBoxInBackColor) {
  ImageSurface s(60, 30, kWhite);
  s.setBackColor(0x00FFFF);
  s.setFontTransparent(false);
  s.print("i");
  EXPECT_EQ(s.point(0, 0), 0x00FFFF);
  s.setFontTransparent(true);
  s.setCurrentX(30);
  s.setCurrentY(0);
  s.print("i");
  EXPECT_EQ(s.point(30, 0), kWhite);
}

// --- Pixels, cls, fills ---

TEST(SurfacePixels, PointOutsideTheImageIsMinusOne) {
  // Coordinates round halves to even before the bounds check. So -0.6 becomes -1 and 4.6 becomes
  // 5, both outside. NaN and 1e300 are outside too.
  ImageSurface s(5, 5);
  for (auto [x, y] : std::initializer_list<std::pair<double, double>>{
           {-1, 0}, {0, -1}, {5, 0}, {0, 5}, {std::nan(""), 1}, {1e300, 1}, {-0.6, 0}, {4.6, 0}})
    EXPECT_EQ(s.point(x, y), -1) << x << "," << y;
  EXPECT_EQ(s.point(4.4, 4.4), kWhite);
  EXPECT_EQ(s.point(-0.5, 4.5), kWhite);  // halves go to the even pixel: (0, 4)
}

// cls repaints every pixel in the back colour and moves the current point back to (0, 0).
TEST(SurfacePixels, ClsFillsWithBackColorAndResetsThePoint) {
  ImageSurface s(4, 4);
  s.boxFill(0, 0, 3, 3, kBlack);
  s.setBackColor(0x123456);
  s.cls();
  EXPECT_TRUE(ink(s, 0x123456).empty());
  EXPECT_EQ(s.currentX(), 0);
  EXPECT_EQ(s.currentY(), 0);
}

TEST(SurfaceFill, DoesNotLeakThroughADiagonalGap) {
  ImageSurface s(20, 20);
  // A closed square of one-pixel diagonal walls: 4-connected fill stays inside.
  s.setForeColor(kBlack);
  // The diamond runs through (10, 2), (18, 10), (10, 18) and (2, 10). Each wall pixel touches the
  // next only at a corner.
  s.pset(10, 2);
  s.lineTo(18, 10);
  s.lineTo(10, 18);
  s.lineTo(2, 10);
  s.lineTo(10, 2);
  s.setFillColor(0x0000FF);
  s.floodFill(10, 10);
  EXPECT_EQ(s.point(10, 10), 0x0000FF);
  EXPECT_EQ(s.point(10, 3), 0x0000FF);
  EXPECT_EQ(s.point(0, 0), kWhite);
  EXPECT_EQ(s.point(19, 19), kWhite);
  EXPECT_EQ(s.point(14, 5), kWhite);  // just outside the wall
  EXPECT_EQ(s.point(10, 2), kBlack);
}

// Only pixels of the start point's grey are replaced. The white top half stops the fill at row 4.
TEST(SurfaceFill, FillsOnlyTheStartColour) {
  ImageSurface s(10, 10, 0x808080);
  s.boxFill(0, 0, 9, 4, kWhite);
  s.setFillColor(0x666666);
  s.floodFill(3, 7);
  EXPECT_EQ(s.point(0, 5), 0x666666);
  EXPECT_EQ(s.point(9, 9), 0x666666);
  EXPECT_EQ(s.point(5, 4), kWhite);
}

// Filling with the colour already at the start point changes nothing. So does a start point that
// is off the image or NaN.
TEST(SurfaceFill, OutsideOrOnTheFillColourDoesNothing) {
  ImageSurface s(6, 6);
  s.setFillColor(kWhite);
  s.floodFill(2, 2);
  s.setFillColor(kBlack);
  s.floodFill(-1, 2);
  s.floodFill(6, 2);
  s.floodFill(std::nan(""), 2);
  EXPECT_TRUE(ink(s).empty());
}

TEST(SurfaceFill, FillsALargeAreaWithoutRecursion) {
  ImageSurface s(640, 480);
  // The teeth stand at x = 0, 4, ..., 636 and run from row 0 to row 469, since the end pixel is
  // left out. The 3-px gaps join only through rows 470..479, so the fill winds through all 160
  // gaps.
  for (int x = 0; x < 640; x += 4) s.line(x, 0, x, 470, kBlack);  // a comb
  s.setFillColor(0x00FF00);
  s.floodFill(1, 1);
  EXPECT_EQ(s.point(637, 5), 0x00FF00);
  EXPECT_EQ(s.point(1, 475), 0x00FF00);
}

// --- Copies ---

TEST(SurfaceCopy, AndCopyIsPerChannel) {
  // SrcAnd works per channel. Red is 200 & 15 = 8, green is 100 & 240 = 96 and blue is 50 & 255 =
  // 50. Only the 2 x 2 block at (1, 1) changes.
  ImageSurface dst(4, 4, 0x3264C8);  // (200, 100, 50)
  ImageSurface src(4, 4, 0xFFF00F);  // (15, 240, 255)
  forms::bitBlt(dst, 1, 1, 2, 2, src, 0, 0, forms::SrcAnd);
  EXPECT_EQ(qimage(dst).pixelColor(1, 1), QColor(8, 96, 50));
  EXPECT_EQ(qimage(dst).pixelColor(0, 0), QColor(200, 100, 50));
  EXPECT_EQ(qimage(dst).pixelColor(3, 3), QColor(200, 100, 50));
}

TEST(SurfaceCopy, CopyClipsToBothImages) {
  ImageSurface strip(4, 8, kBlack);  // two tiles of 4 x 4
  strip.boxFill(0, 4, 3, 7, 0x0000FF);
  // A tile index past the strip reads nothing.
  ImageSurface dst(6, 6);
  // Source row 8 is the strip's height, so no source row exists and nothing is copied.
  forms::bitBlt(dst, 0, 0, 4, 4, strip, 0, 8, forms::SrcCopy);
  EXPECT_TRUE(ink(dst).empty());
  // Half of the second tile hangs below the strip: only its top half lands.
  forms::bitBlt(dst, 0, 0, 4, 4, strip, 0, 6, forms::SrcCopy);
  EXPECT_EQ(ink(dst), rect(0, 0, 3, 1));
  // Partly off the destination's left and bottom edges.
  ImageSurface dst2(6, 6);
  // Source columns 2 and 3 land on x = 0 and 1. Source rows 0 and 1 land on y = 4 and 5, the last
  // rows of the 6-high image.
  forms::bitBlt(dst2, -2, 4, 4, 4, strip, 0, 0, forms::SrcCopy);
  EXPECT_EQ(ink(dst2), rect(0, 4, 1, 5));
}

TEST(SurfaceCopy, CopyWithinOneImageUsesTheOldPixels) {
  ImageSurface s(6, 1);
  for (int x = 0; x < 6; ++x) s.pset(x, 0, x);
  // The copy shifts the row right by one inside the same image. Each x ending up as x - 1 shows
  // the source was read before it was overwritten.
  forms::bitBlt(s, 1, 0, 5, 1, s, 0, 0, forms::SrcCopy);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(s.point(x, 0), x - 1);
}

TEST(SurfaceCopy, UnknownOperationRaisesInvalidCall) {
  ImageSurface a(2, 2), b(2, 2);
  try {
    // An operation code the surface does not handle raises error 5.
    forms::bitBlt(a, 0, 0, 2, 2, b, 0, 0, 0x00EE0086);
    FAIL() << "no error";
  } catch (const forms::RuntimeError& e) {
    EXPECT_EQ(e.number, 5);
  }
}

TEST(SurfaceCopy, StretchIsNearestNeighbourWithSharpEdges) {
  ImageSurface src(2, 1);
  src.pset(0, 0, 0x0000FF);
  src.pset(1, 0, 0xFF0000);
  ImageSurface dst(12, 4);
  // Two source pixels stretch over 10 x 2 pixels, so each covers five columns: x 1..5 and x 6..10.
  // Everything outside rows 1..2 and columns 1..10 stays white.
  forms::stretchBlt(dst, 1, 1, 10, 2, src, 0, 0, 2, 1);
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(dst.point(x, 1), 0x0000FF) << x;
  for (int x = 6; x <= 10; ++x) EXPECT_EQ(dst.point(x, 2), 0xFF0000) << x;
  EXPECT_EQ(dst.point(0, 1), kWhite);
  EXPECT_EQ(dst.point(11, 1), kWhite);
  EXPECT_EQ(dst.point(5, 0), kWhite);
  EXPECT_EQ(dst.point(5, 3), kWhite);
}

TEST(SurfaceCopy, StretchShrinksAndClips) {
  ImageSurface src(8, 8, kBlack);
  src.boxFill(4, 0, 7, 7, 0x00FF00);
  ImageSurface dst(3, 3);
  // At 2:1, destination x = 0 is logical x = 1, which reads source column 2 (black). Destination x
  // = 1 reads source column 4 (green).
  forms::stretchBlt(dst, -1, 0, 4, 4, src, 0, 0, 8, 8);  // 2:1, one column off the left
  EXPECT_EQ(dst.point(0, 0), kBlack);
  EXPECT_EQ(dst.point(1, 0), 0x00FF00);
  EXPECT_EQ(dst.point(2, 2), 0x00FF00);
  // Source rows past the image read nothing.
  ImageSurface dst2(4, 4);
  // At 1:1 from source row 6, destination rows 0..1 read rows 6..7. Rows 2..3 fall past the source
  // and stay white.
  forms::stretchBlt(dst2, 0, 0, 4, 4, src, 0, 6, 4, 4);
  EXPECT_EQ(dst2.point(0, 0), kBlack);
  EXPECT_EQ(dst2.point(0, 3), kWhite);
}

// --- Sizes and bad input ---

TEST(SurfaceBadInput, EmptySurfaceDrawsNothing) {
  // Zero or negative sides give an empty surface. Every drawing call is then a no-op, and point()
  // returns -1.
  for (auto [w, h] : std::initializer_list<std::pair<int, int>>{{0, 5}, {5, 0}, {-3, -3}}) {
    ImageSurface s(w, h);
    EXPECT_TRUE(s.isEmpty());
    s.line(0, 0, 3, 3);
    s.boxFill(0, 0, 3, 3);
    s.circle(1, 1, 1);
    s.print("x");
    s.setFillColor(kBlack);
    s.floodFill(0, 0);
    s.cls();
    ImageSurface src(2, 2);
    forms::bitBlt(s, 0, 0, 2, 2, src, 0, 0, forms::SrcAnd);
    forms::stretchBlt(s, 0, 0, 2, 2, src, 0, 0, 2, 2);
    EXPECT_EQ(s.point(0, 0), -1);
  }
}

TEST(SurfaceBadInput, SidesAreClampedTo16384) {
  // Sides above 16384 are clamped, both when the surface is built and when it is resized.
  ImageSurface s(20000, 1);
  EXPECT_EQ(s.width(), 16384);
  s.resize(1, 30000);
  EXPECT_EQ(s.height(), 16384);
}

TEST(SurfaceBadInput, NanAndHugeCoordinatesAreDroppedOrClipped) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  ImageSurface s(10, 10);
  // A NaN coordinate drops the whole call. Infinite and huge values are clipped, so the visible
  // part is still drawn.
  s.line(nan, 0, 5, 5, kBlack);
  s.line(0, 0, inf, inf, kBlack);  // far end: clipped, the visible part is drawn
  s.line(-1e15, 5, 1e15, 5, kBlack);
  s.boxFill(nan, 0, 3, 3, kBlack);
  s.box(-1e300, -1e300, 1e300, 1e300, kBlack);
  s.circle(nan, 5, 3);
  s.circle(5, 5, inf);
  s.circle(5, 5, 1e30);
  s.pset(nan, nan);
  s.pset(1e300, 0);
  s.setCurrentX(nan);
  s.print("x");
  s.setCurrentX(1e300);
  s.print("x");
  forms::bitBlt(s, 1e300, nan, 1e300, 1e300, s, nan, 0, forms::SrcCopy);
  forms::stretchBlt(s, 0, 0, 1e300, 1e300, s, 0, 0, 1, 1);
  EXPECT_EQ(s.point(3, 3), kBlack);  // the diagonal towards infinity
  EXPECT_EQ(s.point(0, 5), kBlack);  // the long horizontal
}

// Resizing keeps the existing pixels from the top-left. New area takes the back colour, and rows
// past the new height read -1.
TEST(SurfaceResize, KeepsTheTopLeftAndFillsTheRestWithBackColor) {
  ImageSurface s(4, 4);
  s.boxFill(0, 0, 3, 3, kBlack);
  s.setBackColor(0x00FF00);
  s.resize(6, 2);
  EXPECT_EQ(s.point(3, 1), kBlack);
  EXPECT_EQ(s.point(4, 0), 0x00FF00);
  EXPECT_EQ(s.point(0, 2), -1);
}

TEST(SurfaceState, PersistsAndNotifiesAfterDrawing) {
  ImageSurface s(5, 5);
  int draws = 0;
  s.onDraw = [&] { ++draws; };
  // A width of 0 clamps to 1, and the fill colour keeps only the low 24 bits. onDraw fires once
  // per drawing call; setters do not fire it.
  s.setDrawWidth(0);
  EXPECT_EQ(s.drawWidth(), 1);
  s.setFillColor(0x1000000 | 0x123);
  EXPECT_EQ(s.fillColor(), 0x123);
  s.pset(1, 1);
  s.boxFill(0, 0, 1, 1);
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(s.fillColor(), 0x123);
}

// --- Recording ---

TEST(RecordingSurface, LogsCallsWithArgumentsAndState) {
  // Each drawing call is logged with its arguments and a copy of the state at that moment. That is
  // why the circle keeps width 2 although the width was later reset to 1. Setters are not logged.
  forms::RecordingSurface r(50, 50);
  r.setDrawWidth(2);
  r.circle(10, 10, 5, 0xFF, 0.5);
  r.setDrawWidth(1);
  r.print("7", false);
  r.boxFill(1, 2, 3, 4);
  ASSERT_EQ(r.calls().size(), 3u);
  EXPECT_EQ(r.calls()[0].name, "circle");
  EXPECT_EQ(r.calls()[0].args, (std::vector<double>{10, 10, 5, 0xFF, 0.5}));
  EXPECT_EQ(r.calls()[0].state.drawWidth, 2);
  EXPECT_EQ(r.calls()[1].text, "7");
  EXPECT_EQ(r.callsNamed("boxFill").size(), 1u);
  EXPECT_GT(r.currentX(), 0);  // measured even without an image
  EXPECT_EQ(r.point(1, 1), -1);
}

TEST(RecordingSurface, DrawsIntoItsImage) {
  // The fourth argument gives the recording surface a real image. It then reads back pixels and
  // can serve as a bitBlt source.
  forms::RecordingSurface r(10, 10, kWhite, true);
  r.boxFill(2, 2, 4, 4, kBlack);
  EXPECT_EQ(r.point(3, 3), kBlack);
  ImageSurface copy(10, 10);
  forms::bitBlt(copy, 0, 0, 10, 10, r, 0, 0, forms::SrcCopy);
  EXPECT_EQ(copy.point(2, 2), kBlack);
  EXPECT_EQ(r.calls().back().name, "boxFill");
}

}  // namespace
