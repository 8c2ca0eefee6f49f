// The board renderer, probed on the pixels of an image and on the text calls it makes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/cnst.h"
#include "fixture.h"
#include "forms/surface.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/texture_tiles.h"
#include "mainwindow/toolbar.h"
#include "mainwindow/program_state.h"

namespace {

// The fill colour every test board starts with. A pixel that still holds it was not painted.
constexpr int32_t Sentinel = 0x7F3F1F;

// An image that logs the drawing calls made on it (pixels are drawn too).
class LoggedImage : public forms::ImageSurface {
 public:
  LoggedImage(int w, int h, int32_t back) : forms::ImageSurface(w, h, back) {
    // Turns on logging so the base surface hands each call to logCall.
    logging_ = true;
    setFontName("Arial");
  }
  std::vector<forms::SurfaceCall> calls;
  // Keeps only the "print" calls, in order. Each carries the surface state it was made with.
  std::vector<forms::SurfaceCall> prints() const {
    std::vector<forms::SurfaceCall> out;
    for (const auto& c : calls)
      if (c.name == "print") out.push_back(c);
    return out;
  }

 protected:
  // Moves each logged call into calls, in the order it was made.
  void logCall(forms::SurfaceCall&& call) override { calls.push_back(std::move(call)); }
};

class BoardRendererTest : public testing::Test {
 protected:
  // Each test starts from reset state and startup defaults. The texture strip is painted once per
  // test, and every colour slot gets a distinct value so a probed pixel shows which slot painted
  // it.
  void SetUp() override {
    CNST::ResetProgramState();
    mwtest::ApplyStartupDefaults();
    CNST::PaintTextureStrip(texture);
    // Colours that tell the slots apart.
    const int32_t colours[12] = {0x102030, 0x203040, 0x304050, 0x405060, 0x506070, 0x0000C8,
                                 0x00C800, 0xC0C0C0, 0x708090, 0x8090A0, 0x0000FF, 0x000000};
    for (int i = 0; i < 12; ++i) CNST::Colors[i] = colours[i];
    // Each highlight is a grey of i * 20 in every channel, e.g. HighlightColors[3] = 0x3C3C3C.
    for (int i = 1; i <= 10; ++i) CNST::HighlightColors[i] = 0x010101 * (i * 20);
  }

  // A picture of the board's size for the given cells, filled with the sentinel.
  std::unique_ptr<LoggedImage> Board(int32_t cw, int32_t ch, int extra = 0) {
    CNST::CellWidth = cw;
    CNST::CellHeight = ch;
    const int32_t P = CNST::PrimaryGridThickness, S = CNST::SecondaryGridThickness,
                  E = CNST::Ext3DBorderThickness;
    return std::make_unique<LoggedImage>(4 * P + 6 * S + 9 * cw + 2 * E + extra,
                                         4 * P + 6 * S + 9 * ch + 2 * E + extra, Sentinel);
  }
  CNST::BoardPaint Paint() {
    CNST::BoardPaint p;
    // The texture is passed by pointer, so the fixture's strip must outlive the paint call.
    p.texture = &texture;
    return p;
  }
  int32_t CentreOf(forms::Surface& s, int k, int j) {
    // Reads the pixel at the cell's centre, using integer halves of the cell size.
    return s.point(CNST::ColumnLeft(k) + CNST::CellWidth / 2, CNST::RowTop(j) + CNST::CellHeight / 2);
  }
  // The grey of texture tile t at (x, y) of the tile.
  int TileGrey(int t, int x, int y) { return texture.point(x, t * 56 + y) & 0xFF; }
  // ANDs each channel of the colour with the grey, e.g. And(0x0000FF, 0x80) = 0x000080. A textured
  // pixel is expected to equal this.
  static int32_t And(int32_t colour, int grey) { return colour & (grey | (grey << 8) | (grey << 16)); }

  forms::ImageSurface texture;
};

TEST_F(BoardRendererTest, FlatBoxLinesLieJustOutsideEachBox) {
  auto pic = Board(20, 20);
  // The loops visit the top-left cell of each box (columns and rows 1, 4, 7). A box of three
  // 20-pixel cells spans 60 pixels, and 8 pixels of line colour are expected just outside each
  // edge.
  CNST::PaintBoard(*pic, Paint());
  const int32_t P = 8, line = CNST::Colors[5];
  for (int k = 1; k <= 7; k += 3)
    for (int j = 1; j <= 7; j += 3) {
      const int x = CNST::ColumnLeft(k), y = CNST::RowTop(j), bw = 60, bh = 60;
      for (int d = 1; d <= P; ++d) {
        EXPECT_EQ(pic->point(x - d, y + 30), line) << k << "," << j << " left " << d;
        EXPECT_EQ(pic->point(x + 30, y - d), line) << k << "," << j << " top " << d;
        EXPECT_EQ(pic->point(x + bw - 1 + d, y + 30), line) << k << "," << j << " right " << d;
        EXPECT_EQ(pic->point(x + 30, y + bh - 1 + d), line) << k << "," << j << " bottom " << d;
      }
      EXPECT_EQ(pic->point(x - 1, y - 1), line) << "corner";
    }
  // Beyond the outer line lies the border.
  EXPECT_EQ(pic->point(CNST::ColumnLeft(1) - P - 1, 100), CNST::Grey(210));
}

TEST_F(BoardRendererTest, ThreeDimensionalBoxLinesAreShaded) {
  CNST::PrimGrid3D = true;
  CNST::Colors[5] = 100 | (150 << 8) | (200 << 16);
  // The dark shade is derived from the lit colour, so the probes follow whatever DarkShade
  // returns.
  const int32_t lit = CNST::Colors[5], dark = CNST::DarkShade(lit);
  auto pic = Board(20, 20);
  CNST::PaintBoard(*pic, Paint());
  const int x = CNST::ColumnLeft(1), y = CNST::RowTop(1);
  for (int d = 1; d <= 4; ++d) {
    // The inner half of the lines round a box is sunken: dark above and left, lit below.
    EXPECT_EQ(pic->point(x + 30, y - d), dark) << d;
    EXPECT_EQ(pic->point(x - d, y + 30), dark) << d;
    EXPECT_EQ(pic->point(x + 30, y + 59 + d), lit) << d;
    EXPECT_EQ(pic->point(x + 59 + d, y + 30), lit) << d;
    // The outer half of the outer lines is raised: lit above and left.
    EXPECT_EQ(pic->point(x + 30, y - 4 - d), lit) << d;
    EXPECT_EQ(pic->point(x - 4 - d, y + 30), lit) << d;
    const int xr = CNST::ColumnLeft(9) + 19, yb = CNST::RowTop(9) + 19;
    EXPECT_EQ(pic->point(xr + 4 + d, y + 30), dark) << d;
    EXPECT_EQ(pic->point(x + 30, yb + 4 + d), dark) << d;
  }
  // Between two boxes: four pixels of the upper box's frame, four of the lower one's.
  const int below = CNST::RowTop(1) + 60;
  for (int d = 0; d < 4; ++d) EXPECT_EQ(pic->point(x + 30, below + d), lit) << d;
  for (int d = 4; d < 8; ++d) EXPECT_EQ(pic->point(x + 30, below + d), dark) << d;
}

TEST_F(BoardRendererTest, AnOddThreeDimensionalBoxLineKeepsItsMiddleUnderTheTexture) {
  CNST::PrimGrid3D = true;
  CNST::PrimaryGridThickness = 7;
  CNST::BoardTexture = 2;
  auto pic = Board(20, 20);
  // The picture's previous image is white, so the middle line shows the board texture alone.
  auto white = std::make_unique<LoggedImage>(pic->width(), pic->height(), 0xFFFFFF);
  CNST::PaintBoard(*white, Paint());
  const int E = CNST::Ext3DBorderThickness;
  // With 7 pixels the line splits into 3 + 1 + 3. The middle row gets no shading and shows tile 2
  // ANDed with the white image, which is the tile's grey.
  const int mid = CNST::RowTop(1) + 60 + 3;  // 3 + 1 + 3 pixels between the boxes
  for (int x = CNST::ColumnLeft(1); x < CNST::ColumnLeft(1) + 60; ++x) {
    // The tile is laid from the inner corner of the border, so the coordinates are shifted by E
    // before wrapping at 56.
    const int g = TileGrey(2, (x - E) % 56, (mid - E) % 56);
    EXPECT_EQ(white->point(x, mid), g | (g << 8) | (g << 16)) << x;
  }
  EXPECT_NE(white->point(CNST::ColumnLeft(1) + 5, mid - 1), white->point(CNST::ColumnLeft(1) + 5, mid))
      << "the frame above the middle line is drawn";
}

TEST_F(BoardRendererTest, ZeroThicknessesDrawNoLinesAndNoBorder) {
  CNST::PrimaryGridThickness = 0;
  CNST::SecondaryGridThickness = 0;
  CNST::Ext3DBorderThickness = 0;
  CNST::UnknownCells3D = false;
  auto pic = Board(10, 12);
  CNST::PaintBoard(*pic, Paint());
  // With no lines and no border, the first cell starts at the picture's origin, and the whole
  // picture is expected in the unknown-cell colour Colors[1].
  EXPECT_EQ(CNST::ColumnLeft(1), 0);
  EXPECT_EQ(CNST::RowTop(1), 0);
  for (int y = 0; y < pic->height(); ++y)
    for (int x = 0; x < pic->width(); ++x) ASSERT_EQ(pic->point(x, y), CNST::Colors[1]) << x << "," << y;
}

TEST_F(BoardRendererTest, BoardTextureStartsInsideTheBorder) {
  for (int E : {0, 10}) {
    // SetUp is called again so each border size starts from reset state.
    SetUp();
    CNST::Ext3DBorderThickness = E;
    CNST::PrimaryGridThickness = 4;
    CNST::Colors[5] = 0xFFFFFF;
    CNST::BoardTexture = 6;
    auto pic = Board(20, 20);
    CNST::PaintBoard(*pic, Paint());
    // The box line's pixels are white ANDed with the tile laid from (E, E).
    for (int d = 0; d < 4; ++d) {
      const int g = TileGrey(6, d, 30);
      EXPECT_EQ(pic->point(E + d, E + 30), g | (g << 8) | (g << 16)) << E << " " << d;
    }
  }
}

TEST_F(BoardRendererTest, CellLinesFlatAndThreeDimensional) {
  CNST::SecondaryGridThickness = 4;
  auto pic = Board(20, 20);
  CNST::PaintBoard(*pic, Paint());
  const int line = CNST::Colors[6];
  // Between columns 1 and 2, and between rows 1 and 2.
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(pic->point(CNST::ColumnLeft(2) - d, CNST::RowTop(2) + 5), line) << d;
    EXPECT_EQ(pic->point(CNST::ColumnLeft(2) + 5, CNST::RowTop(2) - d), line) << d;
  }
  // Rerunning SetUp resets the globals that the flat half changed before the 3D half starts.
  SetUp();
  CNST::SecondaryGridThickness = 4;
  CNST::SecGrid3D = true;
  CNST::Colors[6] = 0xA0A0A0;
  auto pic3d = Board(20, 20);
  CNST::PaintBoard(*pic3d, Paint());
  const int32_t dark = CNST::DarkShade(0xA0A0A0);
  const int x = CNST::ColumnLeft(2), y = CNST::RowTop(2);
  // A 3D cell line has its lit half away from the cell and its dark half right next to the cell
  // that follows.
  EXPECT_EQ(pic3d->point(x - 4, y + 10), 0xA0A0A0);  // lit half on the left
  EXPECT_EQ(pic3d->point(x - 1, y + 10), dark);
  EXPECT_EQ(pic3d->point(x + 10, y - 4), 0xA0A0A0);  // lit half above
  EXPECT_EQ(pic3d->point(x + 10, y - 1), dark);
}

TEST_F(BoardRendererTest, BackgroundPrecedence) {
  CNST::ExposedTexture = 2;
  CNST::UnexposedTexture = 0;
  struct Case {
    const char* name;
    int32_t word;
    int32_t expected;  // -1: the picture's previous pixel stays
  };
  // The colour code sits from bit 24 up, so 3 * code means code 3.
  const int32_t code = 1 << 24;
  // Expected order: selected beats pattern, pattern beats domain, domain beats the colour code.
  // Codes 1 to 9 pick HighlightColors, 10 and 11 pick Colors[8] and Colors[9], and 12 and above
  // leave the old pixel.
  const Case cases[] = {
      {"selected over pattern", CNST::SelectedBit | CNST::PatternBit | CNST::DomainBit, CNST::Colors[2]},
      {"pattern over domain", CNST::PatternBit | CNST::DomainBit | 3 * code, CNST::Colors[8]},
      {"domain over colour code", CNST::DomainBit | 3 * code, CNST::Colors[9]},
      {"unknown cell", 0x3FE, CNST::Colors[1]},
      {"highlighted given has no texture", CNST::GivenBit | 0x20 | 3 * code, CNST::HighlightColors[3]},
      {"colour code 9", 9 * code, CNST::HighlightColors[9]},
      {"colour code 10", 10 * code, CNST::Colors[8]},
      {"colour code 11", 11 * code, CNST::Colors[9]},
      {"colour code 12", 12 * code, -1},
      {"colour code 15", 15 * code, -1},
  };
  for (const Case& c : cases) {
    auto pic = Board(30, 30);
    CNST::Cells[5][5] = c.word;
    CNST::PaintBoard(*pic, Paint());
    // The probe sits 8 and 9 pixels inside the cell, clear of any frame drawn at its edge.
    const int x = CNST::ColumnLeft(5) + 8, y = CNST::RowTop(5) + 9;
    EXPECT_EQ(pic->point(x, y), c.expected < 0 ? Sentinel : c.expected) << c.name;
  }
  // A given without a colour code takes the given colour with its texture.
  auto pic = Board(30, 30);
  CNST::Cells[5][5] = CNST::GivenBit | 0x20;
  CNST::PaintBoard(*pic, Paint());
  // ExposedTexture is 2, so the given's colour is ANDed with tile 2 at the same 8, 9 offset.
  EXPECT_EQ(pic->point(CNST::ColumnLeft(5) + 8, CNST::RowTop(5) + 9), And(CNST::Colors[0], TileGrey(2, 8, 9)));
}

TEST_F(BoardRendererTest, CellTextureIsAndedPerChannel) {
  CNST::UnknownCells3D = false;
  CNST::UnexposedTexture = 3;
  CNST::Colors[1] = 200 | (150 << 8) | (100 << 16);
  // A 57-pixel cell is one pixel wider than a tile, so its last column and row wrap back to tile
  // offset 0.
  auto pic = Board(57, 57);
  CNST::PaintBoard(*pic, Paint());
  const int x0 = CNST::ColumnLeft(2), y0 = CNST::RowTop(3);
  for (int dy = 0; dy < 57; ++dy)
    for (int dx = 0; dx < 57; ++dx)
      ASSERT_EQ(pic->point(x0 + dx, y0 + dy), And(CNST::Colors[1], TileGrey(3, dx % 56, dy % 56))) << dx << "," << dy;
}

TEST_F(BoardRendererTest, ATileIndexOutOfRangeDrawsAsPlainWhite) {
  CNST::UnknownCells3D = false;
  // Tile 13 and tile -4 are out of range and expected to act as plain white, which ANDs to the
  // unchanged Colors[1].
  CNST::UnexposedTexture = 13;
  CNST::BoardTexture = -4;
  auto pic = Board(20, 20);
  CNST::PaintBoard(*pic, Paint());
  EXPECT_EQ(CentreOf(*pic, 1, 1), CNST::Colors[1]);
}

TEST_F(BoardRendererTest, TexturesStayInsideTheirCell) {
  // Sizes cover exactly one tile, one pixel more than a tile, and two whole tiles.
  for (int size : {56, 57, 112}) {
    SetUp();
    CNST::UnexposedTexture = 6;
    CNST::SecondaryGridThickness = 2;
    auto without = Board(size, size);
    auto with = Board(size, size);
    for (int k = 1; k <= 9; ++k)
      for (int j = 1; j <= 9; ++j) CNST::Cells[k][j] = 12 << 24;  // backgrounds left alone
    CNST::PaintBoard(*without, Paint());
    CNST::Cells[5][5] = 0;
    CNST::Cells[9][9] = 0;
    CNST::PaintBoard(*with, Paint());
    // Every pixel that differs between the two paints must fall inside cell (5, 5) or cell (9, 9).
    // Both lie on the diagonal, so ColumnLeft and RowTop take the same index.
    for (int y = 0; y < with->height(); ++y)
      for (int x = 0; x < with->width(); ++x) {
        if (with->point(x, y) == without->point(x, y)) continue;
        bool inside = false;
        for (int k : {5, 9}) {
          const int cx = CNST::ColumnLeft(k), cy = CNST::RowTop(k);
          inside = inside || (x >= cx && x < cx + size && y >= cy && y < cy + size);
        }
        ASSERT_TRUE(inside) << "size " << size << " changed " << x << "," << y;
      }
  }
}

TEST_F(BoardRendererTest, CellFramesAndAlertCircle) {
  CNST::ExposedCells3D = false;
  auto pic = Board(40, 40);
  CNST::Cells[2][2] = CNST::SelectedBit;
  CNST::Cells[3][3] = CNST::GivenBit | 0x2;
  CNST::Cells[4][4] = CNST::AlertBit;
  CNST::PaintBoard(*pic, Paint());
  const int x2 = CNST::ColumnLeft(2), y2 = CNST::RowTop(2);
  // A selected cell is sunken, dark along the top and white along the bottom. An unknown cell is
  // raised, with Grey(235) on top, Grey(210) on the left and Grey(90) on the right.
  EXPECT_EQ(pic->point(x2 + 20, y2), CNST::Grey(64)) << "selected: sunken, dark top";
  EXPECT_EQ(pic->point(x2 + 20, y2 + 39), CNST::Grey(255));
  const int x1 = CNST::ColumnLeft(1), y1 = CNST::RowTop(1);
  EXPECT_EQ(pic->point(x1 + 20, y1), CNST::Grey(235)) << "unknown: raised";
  EXPECT_EQ(pic->point(x1, y1 + 20), CNST::Grey(210));
  EXPECT_EQ(pic->point(x1 + 39, y1 + 20), CNST::Grey(90));
  EXPECT_EQ(pic->point(CNST::ColumnLeft(3) + 20, CNST::RowTop(3)), CNST::Colors[0]) << "given: no frame";
  const int x4 = CNST::ColumnLeft(4), y4 = CNST::RowTop(4);
  // An alert cell gets an outline circle in Colors[10] that reaches near the cell's top and leaves
  // its centre in the background colour.
  EXPECT_EQ(pic->point(x4 + 20, y4 + 1), CNST::Colors[10]) << "alert circle near the top";
  EXPECT_EQ(pic->point(x4 + 20, y4 + 20), CNST::Colors[1]) << "the circle is not filled";
  EXPECT_EQ(pic->drawWidth(), 1);
}

// The centre each printed digit was placed at, as "digit@x,y" in print order.
std::string Centres(LoggedImage& pic) {
  std::string out;
  for (const auto& p : pic.prints()) {
    // Restores the state recorded with each print so textWidth and textHeight measure with that
    // print's font. The centre is the print point plus half the rounded size, using integer
    // division.
    pic.setState(p.state);
    const int tw = int(std::nearbyint(pic.textWidth(p.text)));
    const int th = int(std::nearbyint(pic.textHeight(p.text)));
    out += p.text + "@" + std::to_string(int(p.state.currentX) + tw / 2) + "," +
           std::to_string(int(p.state.currentY) + th / 2) + " ";
  }
  return out;
}

TEST_F(BoardRendererTest, DigitsSitAtTheirLayoutPoints) {
  struct Case {
    const char* name;
    int32_t word;
    int32_t pencilmarkGrid;
    int32_t filter;
    std::string expected;  // offsets from the cell's top-left
    double size;
  };
  // Cell 48 x 32: \2 = 24,16; 5/16 = 15,10; 11/16 = 33,22; quarters 12,8 and 36,24;
  // sixths 8,5 / 24,16 / 40,26.
  const double m = 32;
  const Case cases[] = {
      {"given", CNST::GivenBit | (1 << 5), 0, 0x3FE, "5@24,16 ", m / 1.5},
      {"given with no candidate", CNST::GivenBit, 0, 0x3FE, "", 0},
      {"given out of view", CNST::GivenBit | (1 << 5), 0, 0x3FE & ~(1 << 5), "", 0},
      {"single candidate", 1 << 8, 0, 0x3FE, "8@24,16 ", m / 1.5},
      {"two candidates", (1 << 3) | (1 << 7), 0, 0x3FE, "3@15,10 7@33,22 ", m / 3},
      {"two, first out of view keeps the slots", (1 << 3) | (1 << 7), 0, 1 << 7, "7@33,22 ", m / 3},
      {"three candidates", (1 << 2) | (1 << 4) | (1 << 9), 0, 0x3FE, "2@12,8 4@36,8 9@12,24 ", m / 4},
      {"four candidates", (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4), 0, 0x3FE, "1@12,8 2@36,8 3@12,24 4@36,24 ", m / 4},
      {"four, second out of view", (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4), 0, 0x3FE & ~(1 << 2),
       "1@12,8 3@12,24 4@36,24 ", m / 4},
      {"five candidates in the grid", 0x3E, 0, 0x3FE, "1@8,5 2@24,5 3@40,5 4@8,16 5@24,16 ", m / 5},
      {"nine candidates", 0x3FE, 0, 0x3FE, "1@8,5 2@24,5 3@40,5 4@8,16 5@24,16 6@40,16 7@8,26 8@24,26 9@40,26 ", m / 5},
      {"two in the fixed layout", (1 << 3) | (1 << 7), 1, 0x3FE, "3@40,5 7@8,26 ", m / 5},
      {"one in the fixed layout", 1 << 6, 1, 0x3FE, "6@24,16 ", m / 1.5},
      {"none", 0, 0, 0x3FE, "", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    auto pic = Board(48, 32);
    // Its result is discarded. The font sizes are set after it, so each case paints with its own
    // sizes.
    const CNST::MainFormLayout l = CNST::ComputeMainFormLayout(1e4, 1e4, 0);
    (void)l;
    CNST::ValueFontSize = m / 1.5;
    CNST::CandFontSize3 = m / 3;
    CNST::CandFontSize4 = m / 4;
    CNST::CandFontSize5 = m / 5;
    CNST::PencilmarkGrid = c.pencilmarkGrid;
    CNST::DigitFilter = c.filter;
    CNST::Cells[6][2] = c.word;
    CNST::PaintBoard(*pic, Paint());
    std::string expected;
    const int x = CNST::ColumnLeft(6), y = CNST::RowTop(2);
    // Shift the expected offsets to the cell's place.
    size_t pos = 0;
    while (pos < c.expected.size()) {
      const size_t at = c.expected.find('@', pos), comma = c.expected.find(',', at),
                   end = c.expected.find(' ', comma);
      expected += c.expected.substr(pos, at - pos) + "@" +
                  std::to_string(x + std::stoi(c.expected.substr(at + 1, comma - at - 1))) + "," +
                  std::to_string(y + std::stoi(c.expected.substr(comma + 1, end - comma - 1))) + " ";
      pos = end + 1;
    }
    EXPECT_EQ(Centres(*pic), expected) << c.name;
    for (const auto& p : pic->prints()) {
      // Values and single candidates print at m / 1.5, two at m / 3, three or four at m / 4, and
      // five or more, or any number in the fixed layout, at m / 5. Givens print in Colors[3] and
      // candidates in Colors[4].
      EXPECT_DOUBLE_EQ(p.state.fontSize, c.size) << c.name;
      EXPECT_EQ(p.state.foreColor, (c.word & CNST::GivenBit) ? CNST::Colors[3] : CNST::Colors[4]) << c.name;
    }
  }
}

TEST_F(BoardRendererTest, PencilmarkGridLinesOnlyWithEveryDigitInView) {
  CNST::PencilmarkGridLines = true;
  CNST::PencilmarkGrid = 0;
  // Reruns SetUp for each count and then sets the grid flags again, because the reset clears them.
  auto countLines = [&](int32_t word, int32_t filter) {
    SetUp();
    CNST::PencilmarkGridLines = true;
    CNST::PencilmarkGrid = 0;
    CNST::DigitFilter = filter;
    auto pic = Board(48, 48);
    CNST::Cells[1][1] = word;
    CNST::PaintBoard(*pic, Paint());
    int n = 0;
    for (const auto& c : pic->calls)
      if (c.name == "line") {
        ++n;
        // Each grid line carries its colour as the fifth argument and must be Colors[7].
        EXPECT_EQ(int32_t(c.args[4]), CNST::Colors[7]);
      }
    return n;
  };
  // Two, three and nine candidates give 1, 2 and 4 lines. The grid lines are drawn only with every
  // digit in view, so dropping digit 1 (0x3FC) or having a single candidate gives none.
  EXPECT_EQ(countLines((1 << 3) | (1 << 7), 0x3FE), 1);
  EXPECT_EQ(countLines((1 << 3) | (1 << 7) | (1 << 8), 0x3FE), 2);
  EXPECT_EQ(countLines(0x3FE, 0x3FE), 4);
  EXPECT_EQ(countLines(0x3FE, 0x3FC), 0);
  EXPECT_EQ(countLines(1 << 3, 0x3FE), 0);
}

TEST_F(BoardRendererTest, NoDigitsWhileThePauseHolds) {
  auto pic = Board(40, 40);
  for (int k = 1; k <= 9; ++k)
    for (int j = 1; j <= 9; ++j) CNST::Cells[k][j] = (k + j) % 2 ? (CNST::GivenBit | (1 << k)) : 0x3FE;
  CNST::Cells[1][1] |= CNST::AlertBit;
  CNST::BoardPaint p = Paint();
  p.paused = true;
  CNST::PaintBoard(*pic, p);
  EXPECT_TRUE(pic->prints().empty());
  // Alert circles are still drawn while paused, even though no text is printed.
  EXPECT_EQ(pic->point(CNST::ColumnLeft(1) + 20, CNST::RowTop(1) + 1), CNST::Colors[10]) << "circles stay";
}

TEST_F(BoardRendererTest, WinAnimationPhasesColourTheCells) {
  // Slots 1 to 9 hold the phase colours, and slot 0 is overwritten with the phase number on each
  // pass.
  for (int i = 1; i <= 9; ++i) CNST::WinAnimation[i] = 0x0A0000 * i + 0x11;
  auto colour = [](int i) { return 0x0A0000 * i + 0x11; };
  // The ring number is 5 minus the larger distance from the centre cell: (5, 5) gives 5 and every
  // corner gives 1.
  const auto ring = [](int k, int j) { return 5 - std::max(std::abs(k - 5), std::abs(j - 5)); };
  const int boxes[4] = {0, 1, 2, 3};
  struct Phase {
    int phase;
    std::function<int(int, int)> entry;
  };
  // Phases 1 and 3 colour by ring, 2 by column and 4 by row. Phase 5 is a checkerboard. Phase 6
  // multiplies the box row by the box column, each 1 to 3 through (n + 2) / 3, e.g. cell (7, 4)
  // gives 2 * 3 = 6.
  const Phase phases[] = {
      {1, ring},
      {3, ring},
      {2, [](int k, int) { return k; }},
      {4, [](int, int j) { return j; }},
      {5, [](int k, int j) { return (k % 2) == (j % 2) ? 1 : 2; }},
      {6, [&](int k, int j) { return boxes[(j + 2) / 3] * boxes[(k + 2) / 3]; }},
  };
  for (const Phase& ph : phases) {
    CNST::WinAnimation[0] = ph.phase;
    CNST::ValueFontSize = 4;  // small digits, clear of the probes
    auto pic = Board(20, 20);
    for (int k = 1; k <= 9; ++k)
      for (int j = 1; j <= 9; ++j) CNST::Cells[k][j] = CNST::SelectedBit | CNST::GivenBit | (1 << k);
    CNST::BoardPaint p = Paint();
    p.winAnimation = true;
    int overlays = 0;
    p.drawStrongLinks = [&] { ++overlays; };
    p.drawPatternChain = [&] { ++overlays; };
    CNST::StrongLinksMode = 2;
    CNST::PatternX[0] = 3;
    // The overlay mode and a 3-cell chain are both set, yet while the animation runs neither
    // callback may fire.
    CNST::PaintBoard(*pic, p);
    for (int k = 1; k <= 9; ++k)
      for (int j = 1; j <= 9; ++j)
        ASSERT_EQ(pic->point(CNST::ColumnLeft(k) + 3, CNST::RowTop(j) + 3), colour(ph.entry(k, j)))
            << "phase " << ph.phase << " cell " << k << "," << j;
    EXPECT_EQ(overlays, 0) << "no overlays during the animation";
    for (const auto& pr : pic->prints()) EXPECT_EQ(pr.state.foreColor, 0) << "black digits";
    // All 81 given digits print in black, and selected frames keep their Grey(64) top.
    EXPECT_EQ(pic->prints().size(), 81u);
    // The frames of selected cells are still drawn.
    EXPECT_EQ(pic->point(CNST::ColumnLeft(1) + 10, CNST::RowTop(1)), CNST::Grey(64));
  }
  CNST::WinAnimation[0] = 7;
  auto pic = Board(20, 20);
  CNST::BoardPaint p = Paint();
  p.winAnimation = true;
  CNST::PaintBoard(*pic, p);
  // Phase 7 is expected to leave the background untouched.
  EXPECT_EQ(pic->point(CNST::ColumnLeft(5) + 6, CNST::RowTop(5) + 6), Sentinel) << "phase 7 fills nothing";
}

TEST_F(BoardRendererTest, WinAnimationPhaseZeroPicksPaletteColoursOneToFifteen) {
  CNST::WinAnimation[0] = 0;
  // Phase 0 is expected to colour each cell with one of Palette16 slots 1 to 15, never slot 0.
  const std::set<int32_t> allowed(CNST::Palette16 + 1, CNST::Palette16 + 16);
  std::set<int32_t> seen;
  for (int round = 0; round < 3; ++round) {
    auto pic = Board(10, 10);
    CNST::BoardPaint p = Paint();
    p.winAnimation = true;
    CNST::PaintBoard(*pic, p);
    for (int k = 1; k <= 9; ++k)
      for (int j = 1; j <= 9; ++j) {
        const int32_t c = CentreOf(*pic, k, j);
        EXPECT_TRUE(allowed.count(c)) << c;
        seen.insert(c);
      }
  }
  EXPECT_GT(seen.size(), 8u) << "the colours vary";
  // An injected generator decides exactly.
  EXPECT_EQ(CNST::RandomPaletteColor(0.0), 1);
  EXPECT_EQ(CNST::RandomPaletteColor(0.999999), 15);
  EXPECT_EQ(CNST::RandomPaletteColor(0.5 / 14), 2);  // 1.5 rounds to even
  EXPECT_EQ(CNST::RandomPaletteColor(2.5 / 14), 4);  // 3.5 rounds to even
  // A source that always returns 0 picks slot 1 for every cell, including the last one painted.
  CNST::SetAnimationRandomSource([] { return 0.0; });
  auto pic = Board(10, 10);
  CNST::BoardPaint p = Paint();
  p.winAnimation = true;
  CNST::PaintBoard(*pic, p);
  EXPECT_EQ(CentreOf(*pic, 9, 9), CNST::Palette16[1]);
}

TEST_F(BoardRendererTest, TheAnimationGeneratorStartsFromAFixedState) {
  // Passing nullptr is expected to restart the built-in generator from the same state, so two runs
  // of five draws match and each value lies in [0, 1).
  CNST::SetAnimationRandomSource(nullptr);
  std::vector<double> first;
  for (int i = 0; i < 5; ++i) first.push_back(CNST::NextAnimationRandom());
  CNST::SetAnimationRandomSource(nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CNST::NextAnimationRandom(), first[size_t(i)]);
  for (double r : first) EXPECT_TRUE(r >= 0 && r < 1);
}

TEST_F(BoardRendererTest, OverlaysDrawOnlyWhenCalledFor) {
  struct Case {
    int32_t mode, filter, chain;
    bool animation;
    int strongLinks, patternChain;
  };
  // Mode 0 never draws links. Mode 1 draws them only when the filter narrows to one digit (0x8 is
  // digit 3). Mode 2 draws them always. A chain is drawn for a count of 4 but not for 0 or -1, the
  // animation suppresses both, and links come before the chain.
  const Case cases[] = {
      {0, 0x3FE, 0, false, 0, 0},
      {0, 0x8, 0, false, 0, 0},
      {1, 0x3FE, 0, false, 0, 0},
      {1, 0x8, 0, false, 1, 0},
      {2, 0x3FE, 0, false, 1, 0},
      {0, 0x3FE, 4, false, 0, 1},
      {2, 0x8, 4, false, 1, 1},
      {2, 0x8, 4, true, 0, 0},
      {0, 0x3FE, -1, false, 0, 0},
  };
  for (const Case& c : cases) {
    CNST::StrongLinksMode = c.mode;
    CNST::DigitFilter = c.filter;
    CNST::PatternX[0] = c.chain;
    std::string order;
    CNST::BoardPaint p = Paint();
    p.winAnimation = c.animation;
    p.drawStrongLinks = [&] { order += "L"; };
    p.drawPatternChain = [&] { order += "C"; };
    auto pic = Board(10, 10);
    CNST::PaintBoard(*pic, p);
    // The callbacks append letters, so the expected string checks both how many times each ran and
    // their order.
    EXPECT_EQ(order, std::string(size_t(c.strongLinks), 'L') + std::string(size_t(c.patternChain), 'C'))
        << c.mode << " " << c.filter << " " << c.chain << " " << c.animation;
  }
}

}  // namespace
