// The board overlays on a recording surface: the candidate places, the strong links, the
// pattern chains and the banners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/cnst.h"
#include "mainwindow/program_state.h"
#include "fixture.h"
#include "mainwindow/program_state.h"
#include "forms/recording_surface.h"
#include "mainwindow/board_overlays.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/toolbar.h"

namespace {

using CNST::Bit;
using CNST::Cells;

// The link colour is written into Colors[10] by SetUp. The strong-link and chain tests expect
// exactly this value as the pset colour and the circle fill colour, so it has to differ from every
// default slot.
constexpr int32_t LinkColour = 0x2040FF;

// Each test starts from a reset program state plus the startup defaults. It then fixes a 48 x 32
// cell and empties every cell, so the candidate places that Place computes agree with those the
// drawing functions use.
class BoardOverlaysTest : public testing::Test {
 protected:
  // The overrides come after ResetProgramState and ApplyStartupDefaults, so they are the values
  // every test starts from.
  void SetUp() override {
    CNST::ResetProgramState();
    mwtest::ApplyStartupDefaults();
    CNST::Colors[10] = LinkColour;
    CNST::CellWidth = 48;
    CNST::CellHeight = 32;
    CNST::PencilmarkGrid = 0;  // the variable layout, unless a test says otherwise
    // With all words zeroed, only the cells a test fills hold candidates, and an empty cell has no
    // places to link or mark.
    std::memset(Cells, 0, sizeof Cells);
  }
  // Puts exactly these candidates into a cell.
  static void Set(int col, int row, std::vector<int> digits) {
    // ORs Bit[d] for each listed digit. A repeated digit sets the same bit once, and an empty list
    // leaves the cell at 0.
    int32_t w = 0;
    for (int d : digits) w |= Bit[d];
    Cells[col][row] = w;
  }
  // Applies the same place rule the drawing code is expected to use: the fixed layout
  // (PencilmarkGrid 1) always spreads over 9 places, and otherwise the count of candidates in the
  // word decides the layout.
  static CNST::CellPoint Place(int col, int row, int d) {
    const int32_t word = Cells[col][row];
    const int32_t places = CNST::PencilmarkGrid == 1 ? 9 : CNST::CandidateCount(word);
    return CNST::CandidatePlace(CNST::ColumnLeft(col), CNST::RowTop(row), word, d, places);
  }
  // The drawn segments as (x1, y1, x2, y2).
  static std::vector<std::vector<double>> Lines(const forms::RecordingSurface& s) {
    // Keeps only the "line" calls, in the order they were drawn, so a test can compare segments by
    // position.
    std::vector<std::vector<double>> out;
    for (const auto& c : s.callsNamed("line"))
      out.push_back({c.args[0], c.args[1], c.args[2], c.args[3]});
    return out;
  }
  // gtest builds a new fixture for every test, so each test records onto a fresh 600 x 400
  // surface.
  forms::RecordingSurface pic{600, 400};
};

TEST_F(BoardOverlaysTest, CandidatePlacesInBothLayouts) {
  // x = 100, y = 200, a 48 x 32 cell.
  struct Case {
    std::vector<int> digits;
    int digit, places, x, y;
  };
  // For x = 100 and y = 200, two places sit at 5/16 (100 + 15, 200 + 10) and 11/16 (100 + 33, 200
  // + 22). Three or four places use quarters of 12 and 8. Five and more use sixths: 48 / 6 = 8,
  // and 32 / 6 rounds down to 5, so digit 9 lands at 100 + 40, 200 + 26.
  const std::vector<Case> cases = {
      {{4}, 4, 1, 124, 216},              // centre
      {{3, 8}, 3, 2, 115, 210},           // 5/16
      {{3, 8}, 8, 2, 133, 222},           // 11/16
      {{1, 5, 9}, 1, 3, 112, 208},        // q 1: left quarter, first quarter down
      {{1, 5, 9}, 5, 3, 136, 208},        // q 2: right quarter, (q - 1) / 4 down
      {{1, 5, 9}, 9, 3, 112, 224},        // q 3
      {{1, 2, 5, 9}, 9, 4, 136, 224},     // q 4
      {{1, 2, 3, 4, 5}, 1, 5, 108, 205},  // 3 x 3 from five on
      {{1, 2, 3, 4, 5}, 5, 5, 124, 216},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 9, 140, 226},
      {{6}, 6, 9, 140, 216},  // the fixed layout: a single digit too
      {{2, 7}, 7, 9, 108, 226},
  };
  for (const Case& c : cases) {
    int32_t w = 0;
    for (int d : c.digits) w |= Bit[d];
    // The place count comes from the case rather than from the word, which is how the two
    // fixed-layout rows put one- and two-digit words onto the 3 x 3 grid.
    const CNST::CellPoint p = CNST::CandidatePlace(100, 200, w, c.digit, c.places);
    EXPECT_EQ(p.x, c.x) << c.digit << " of " << c.places;
    EXPECT_EQ(p.y, c.y) << c.digit << " of " << c.places;
  }
}

TEST_F(BoardOverlaysTest, StrongLinksOnlyForHousesWithExactlyTwoPlaces) {
  // Digit 4 three times in column 2 (rows 1, 2, 5): no column link; box 1 holds rows 1 and 2
  // only, so one box link; rows 1, 2 and 5 hold it once each.
  Set(2, 1, {4, 7});
  Set(2, 2, {4, 8, 9});
  Set(2, 5, {4, 6});
  // Only digit 4 is in view, so the candidates 6 to 9 in these cells cannot produce links.
  CNST::DigitFilter = Bit[4];
  CNST::DrawStrongLinks(pic);
  // One pset marks the start of the single box link at draw width 2. The line that follows joins
  // the same two places, and the width is expected back at 1 afterwards.
  const auto psets = pic.callsNamed("pset");
  ASSERT_EQ(psets.size(), 1u);
  const CNST::CellPoint a = Place(2, 1, 4), b = Place(2, 2, 4);
  EXPECT_EQ(psets[0].args, (std::vector<double>{double(a.x), double(a.y), double(LinkColour)}));
  EXPECT_EQ(psets[0].state.drawWidth, 2);
  EXPECT_EQ(Lines(pic), (std::vector<std::vector<double>>{{double(a.x), double(a.y), double(b.x), double(b.y)}}));
  EXPECT_EQ(pic.drawWidth(), 1);
}

TEST_F(BoardOverlaysTest, APairInOneColumnAndBoxIsLinkedTwice) {
  Set(7, 3, {2, 5});
  // Column 7 holds 5 in rows 1 and 3 only, and those two cells also share a box. Each house
  // therefore yields an identical segment.
  CNST::Cells[7][1] = CNST::GivenBit | Bit[5];  // a given counts by its digit
  CNST::DigitFilter = Bit[5];
  CNST::DrawStrongLinks(pic);
  const auto lines = Lines(pic);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], lines[1]);
  const CNST::CellPoint a = Place(7, 1, 5), b = Place(7, 3, 5);
  EXPECT_EQ(lines[0], (std::vector<double>{double(a.x), double(a.y), double(b.x), double(b.y)}));
}

TEST_F(BoardOverlaysTest, OnlyDigitsInViewAreLinked) {
  // Both cells hold 3 and 5 in column 1, rows 1 and 9, which lie in different boxes and rows, so
  // only the column can link.
  Set(1, 1, {3, 5});
  Set(1, 9, {3, 5});
  CNST::DigitFilter = Bit[5];
  CNST::DrawStrongLinks(pic);
  EXPECT_EQ(Lines(pic).size(), 1u) << "column 1 for 5 alone";
  // clearCalls empties the log so the second draw is counted on its own.
  pic.clearCalls();
  CNST::DigitFilter = 0;
  CNST::DrawStrongLinks(pic);
  EXPECT_TRUE(Lines(pic).empty());
}

TEST_F(BoardOverlaysTest, TheRendererSkipsLinksWhileAllDigitsShowInIsolatedMode) {
  CNST::StrongLinksMode = 1;
  // 1022 sets bits 1 to 9, so every digit is in view. With mode 1 this skips the link callback,
  // and narrowing the filter to 5 lets it run once.
  CNST::DigitFilter = 1022;
  int calls = 0;
  CNST::BoardPaint paint;
  paint.drawStrongLinks = [&] { ++calls; };
  forms::RecordingSurface board(400, 400);
  CNST::PaintBoard(board, paint);
  EXPECT_EQ(calls, 0);
  CNST::DigitFilter = Bit[5];
  CNST::PaintBoard(board, paint);
  EXPECT_EQ(calls, 1);
}

TEST_F(BoardOverlaysTest, NegativeChainArrivesOnOneDigitAndLeavesOnTheOther) {
  // A {1, 8} -> B {3, 8} -> C {3, 6}: -1 leaves A on 8, reaches B on 8, leaves it on 3.
  Set(1, 1, {1, 8});
  Set(5, 1, {3, 8});
  Set(5, 4, {3, 6});
  // PatternX[0] holds the cell count and PatternY[0] the chain kind. In these tests -1 is
  // negative, a digit is positive and 0 is a plain path. Entries 1 onwards hold column and row.
  CNST::PatternX[0] = 3;
  CNST::PatternY[0] = -1;
  CNST::PatternX[1] = 1, CNST::PatternY[1] = 1;
  CNST::PatternX[2] = 5, CNST::PatternY[2] = 1;
  CNST::PatternX[3] = 5, CNST::PatternY[3] = 4;
  CNST::DrawPatternChain(pic);
  const auto circles = pic.callsNamed("circle");
  ASSERT_EQ(circles.size(), 4u);  // A departs, B arrives and departs, C arrives
  const int x = CNST::ColumnLeft(5), y = CNST::RowTop(1);
  // B arrives on 8, its second of two candidates, at 11/16 of the cell: 48 * 11 / 16 = 33 and 32 *
  // 11 / 16 = 22. It departs on 3 at 5/16, which is 15 and 10.
  EXPECT_EQ(circles[1].args[0], x + (48 * 11) / 16);
  EXPECT_EQ(circles[1].args[1], y + (32 * 11) / 16);
  EXPECT_EQ(circles[2].args[0], x + (48 * 5) / 16);
  EXPECT_EQ(circles[2].args[1], y + (32 * 5) / 16);
  // c = 24, g = 12 for two candidates: radius 11, the cell's aspect, filled in the link colour.
  EXPECT_EQ(circles[1].args[2], 11);
  // The fifth argument is the circle's aspect, height over width, so the mark is stretched to
  // match the 48 x 32 cell.
  EXPECT_DOUBLE_EQ(circles[1].args[4], 32.0 / 48.0);
  EXPECT_EQ(circles[1].state.fillStyle, forms::FillSolid);
  EXPECT_EQ(circles[1].state.fillColor, LinkColour);
  EXPECT_EQ(Lines(pic).size(), 2u);
  // After drawing, the fill style is expected transparent and the width 1 again, so later drawing
  // is not left filled or thick.
  EXPECT_EQ(pic.fillStyle(), forms::FillTransparent);
  EXPECT_EQ(pic.drawWidth(), 1);
}

TEST_F(BoardOverlaysTest, AThreeCandidateCellEndsANegativeChain) {
  // B now holds 3, 4 and 8. Arriving on 8 leaves two candidates, so there is no single digit to
  // depart on and the chain ends at B.
  Set(1, 1, {1, 8});
  Set(5, 1, {3, 4, 8});
  Set(5, 4, {3, 6});
  CNST::PatternX[0] = 3;
  CNST::PatternY[0] = -1;
  CNST::PatternX[1] = 1, CNST::PatternY[1] = 1;
  CNST::PatternX[2] = 5, CNST::PatternY[2] = 1;
  CNST::PatternX[3] = 5, CNST::PatternY[3] = 4;
  CNST::DrawPatternChain(pic);
  // A departs, B is reached (radius from c / 2.5 = 9.6 -> 10); then the hand holds 3 and 4.
  const auto circles = pic.callsNamed("circle");
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[1].args[2], 9);
  EXPECT_EQ(Lines(pic).size(), 1u);
}

TEST_F(BoardOverlaysTest, SingleCandidateCellsInTheVariableLayoutAreSkipped) {
  // A positive chain on 2: the single-candidate middle cell gets nothing, so the line to the
  // third cell starts from the first.
  Set(1, 1, {2, 9});
  Set(1, 5, {2});
  Set(1, 9, {2, 7});
  CNST::PatternX[0] = 3;
  CNST::PatternY[0] = 2;
  CNST::PatternX[1] = 1, CNST::PatternY[1] = 1;
  CNST::PatternX[2] = 1, CNST::PatternY[2] = 5;
  CNST::PatternX[3] = 1, CNST::PatternY[3] = 9;
  CNST::DrawPatternChain(pic);
  EXPECT_EQ(pic.callsNamed("circle").size(), 2u);
  const auto lines = Lines(pic);
  ASSERT_EQ(lines.size(), 1u);
  const CNST::CellPoint a = Place(1, 1, 2), c = Place(1, 9, 2);
  EXPECT_EQ(lines[0], (std::vector<double>{double(a.x), double(a.y), double(c.x), double(c.y)}));
  // In the fixed layout the same cell is marked at its 3 x 3 place.
  pic.clearCalls();
  // Switching to the fixed layout marks the middle cell as well. A departs, B arrives and departs,
  // and C arrives, giving four circles and two segments.
  CNST::PencilmarkGrid = 1;
  CNST::DrawPatternChain(pic);
  EXPECT_EQ(pic.callsNamed("circle").size(), 4u);
  EXPECT_EQ(Lines(pic).size(), 2u);
}

TEST_F(BoardOverlaysTest, PlainPathRunsThroughRoundedCentres) {
  // With 45 x 33 cells the centres fall on halves (22.5, 16.5). They are expected rounded by
  // nearbyint, which rounds ties to even under the default rounding mode.
  CNST::CellWidth = 45;
  CNST::CellHeight = 33;
  CNST::PatternX[0] = 2;
  CNST::PatternY[0] = 0;
  CNST::PatternX[1] = 1, CNST::PatternY[1] = 1;
  CNST::PatternX[2] = 2, CNST::PatternY[2] = 1;
  CNST::DrawPatternChain(pic);
  const auto lines = Lines(pic);
  ASSERT_EQ(lines.size(), 2u);
  const double x1 = std::nearbyint(CNST::ColumnLeft(1) + 22.5), y1 = std::nearbyint(CNST::RowTop(1) + 16.5);
  const double x2 = std::nearbyint(CNST::ColumnLeft(2) + 22.5);
  // The first segment of a plain path starts and ends at the first centre.
  EXPECT_EQ(lines[0], (std::vector<double>{x1, y1, x1, y1})) << "the first line has no length";
  EXPECT_EQ(lines[1], (std::vector<double>{x1, y1, x2, y1}));
  // A plain path draws no candidate circles and leaves the fill transparent.
  EXPECT_TRUE(pic.callsNamed("circle").empty());
  EXPECT_EQ(pic.fillStyle(), forms::FillTransparent);
}

TEST_F(BoardOverlaysTest, BadChainsStopAtTheBadCell) {
  Set(1, 1, {2, 9});
  Set(1, 5, {2, 4});
  struct Case {
    int32_t count, how, col2, row2;
    size_t circles;
  };
  // Kind 2 is a positive chain on digit 2. Column 0, row 10 and column -3 stop the chain after its
  // first cell. Kinds 99 and INT_MIN draw no circles at all.
  const std::vector<Case> cases = {
      {1000, 2, 1, 5, 7},  // beyond the arrays: the fifth cell is column 0 and stops it
      {2, 2, 0, 5, 1},
      {2, 2, 1, 10, 1},
      {2, 2, -3, 5, 1},
      {2, 99, 1, 5, 0},
      {2, std::numeric_limits<int32_t>::min(), 1, 5, 0},
  };
  for (const Case& c : cases) {
    pic.clearCalls();
    // Zeroing the first 82 entries keeps earlier cases from continuing the chain. For the count of
    // 1000, it makes the fifth entry column 0.
    for (int k = 0; k < 82; ++k) CNST::PatternX[k] = CNST::PatternY[k] = 0;
    CNST::PatternX[0] = c.count;
    CNST::PatternY[0] = c.how;
    CNST::PatternX[1] = 1, CNST::PatternY[1] = 1;
    CNST::PatternX[2] = c.col2, CNST::PatternY[2] = c.row2;
    // The comma operator keeps all four assignments under the if, so only the long case gets cells
    // 3 and 4.
    if (c.count > 2) CNST::PatternX[3] = 1, CNST::PatternY[3] = 5, CNST::PatternX[4] = 1, CNST::PatternY[4] = 1;
    CNST::DrawPatternChain(pic);
    EXPECT_EQ(pic.callsNamed("circle").size(), c.circles) << c.count << " " << c.how << " " << c.col2;
    // The draw width must come back to 1 however early the chain stops.
    EXPECT_EQ(pic.drawWidth(), 1);
  }
}

TEST_F(BoardOverlaysTest, TinyCellsDrawWithoutFailing) {
  // One-pixel cells and fractional font sizes push the radius and text sizes toward zero. The test
  // runs links, chain and banner to the end and checks that the first radius is 0.
  CNST::CellWidth = CNST::CellHeight = 1;
  CNST::ValueFontSize = 1 / 1.5;
  CNST::CandFontSize5 = 0.2;
  Set(1, 1, {2, 9});
  Set(2, 1, {2, 9});
  CNST::PatternX[0] = 2;
  CNST::PatternY[0] = 2;
  CNST::PatternX[1] = 1, CNST::PatternY[1] = 1;
  CNST::PatternX[2] = 2, CNST::PatternY[2] = 1;
  forms::RecordingSurface tiny(60, 60, 0x808080, true);
  CNST::DigitFilter = CNST::CandidateMask;
  CNST::DrawStrongLinks(tiny);
  CNST::DrawPatternChain(tiny);
  // This count feeds the banner's second line, as the next test shows with 42.
  CNST::GamesScreened = 12345;
  CNST::ShowSearchProgress(tiny);
  EXPECT_EQ(tiny.callsNamed("circle")[0].args[2], 0) << "g is at least 1";
}

TEST_F(BoardOverlaysTest, BannersFrameAGreyShadowedTitle) {
  CNST::ValueFontSize = 20;
  CNST::CandFontSize5 = 6;
  CNST::GamesScreened = 42;
  forms::RecordingSurface board(400, 300, 0x336699, true);
  CNST::ShowSearchProgress(board);
  // The banner test expects four boxFill calls, a black frame and a white box among them, and
  // three prints: a grey title, a black title and the counter.
  const auto fills = board.callsNamed("boxFill");
  const auto prints = board.callsNamed("print");
  ASSERT_EQ(fills.size(), 4u);
  ASSERT_EQ(prints.size(), 3u);
  EXPECT_EQ(prints[0].text, " Searching ");
  EXPECT_EQ(prints[0].state.foreColor, 0xC0C0C0);
  EXPECT_EQ(prints[0].state.fontName, "Arial");
  EXPECT_FALSE(prints[0].state.fontBold);
  // The title font is expected at 22 when ValueFontSize is 20, while the counter at 6 matches
  // CandFontSize5.
  EXPECT_DOUBLE_EQ(prints[0].state.fontSize, 22);
  EXPECT_TRUE(prints[0].state.fontTransparent);
  EXPECT_EQ(prints[1].state.foreColor, 0);
  // The black title is printed 3 pixels up and left of the grey one, so the grey copy shows as a
  // shadow below and right.
  EXPECT_EQ(prints[1].state.currentX, prints[0].state.currentX - 3);
  EXPECT_EQ(prints[1].state.currentY, prints[0].state.currentY - 3);
  const double x0 = prints[0].state.currentX, y0 = prints[0].state.currentY;
  // The black box starts 10 pixels above and left of the grey title's print point, and the white
  // box starts at that point.
  EXPECT_EQ(fills[0].args[0], x0 - 10);
  EXPECT_EQ(fills[0].args[1], y0 - 10);
  EXPECT_EQ(fills[0].args[4], 0);
  EXPECT_EQ(fills[1].args[0], x0);
  EXPECT_EQ(fills[1].args[4], 0xFFFFFF);
  EXPECT_EQ(prints[2].text, " # of games screened: 42 ");
  EXPECT_DOUBLE_EQ(prints[2].state.fontSize, 6);
  // The counter text is also kept in MessageText.
  EXPECT_EQ(CNST::MessageText, " # of games screened: 42 ");
  // The counter sits 14 below the black title's line.
  board.setFontSize(22);
  EXPECT_EQ(prints[2].state.currentY, std::nearbyint(y0 - 3 + board.textHeight(" Searching ") + 14));
  // The shadow: grey ink 3 px below and right of the black strokes' end.
  EXPECT_EQ(board.point(x0 + 1, y0 + 1), 0xFFFFFF) << "inside the white box, before any ink";

  forms::RecordingSurface other(100, 80, 0, true);
  CNST::ShowBoardBanner(other, " a banner wider than its little picture ");
  EXPECT_EQ(CNST::MessageText, " a banner wider than its little picture ");
  // On a picture narrower than the text, the box's left edge is expected at a negative x, outside
  // the picture.
  EXPECT_LT(other.callsNamed("boxFill")[0].args[0], 0);
}

}  // namespace
