/*
 * Draws the board's overlays: strong links and the pattern chain onto picBoardBuild, and boxed
 * banners onto picBoard followed by an immediate refresh. Link and chain ends fall where LinkPlace
 * puts a digit inside its cell, so they follow the same pencilmark layout as the candidates. The
 * chain reads its cells from PatternX[1..] and PatternY[1..], with PatternX[0] as the count and
 * PatternY[0] as the mode. The link and chain functions restore draw width 1 before returning, and
 * the chain function also restores a transparent fill; the banners leave their last text in
 * MessageText.
 */
#include "mainwindow/board_overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/cnst.h"
#include "forms/form.h"
#include "forms/surface.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/toolbar.h"

namespace CNST {

namespace {

struct Cell {
  int32_t col = 0, row = 0;
};

// The place of digit d in a cell for the overlays: by the cell's own count in the variable
// layout, the 3 x 3 place in the fixed one (a single candidate there too).
CellPoint LinkPlace(int32_t col, int32_t row, int32_t d) {
  const int32_t word = Cells[col][row];
  // The fixed layout always uses nine places, so a digit keeps its spot however many candidates
  // the cell has.
  const int32_t places = PencilmarkGrid == 1 ? 9 : CandidateCount(word);
  return CandidatePlace(ColumnLeft(col), RowTop(row), word, d, places);
}

void DrawLink(forms::Surface& pic, Cell a, Cell b, int32_t d) {
  const CellPoint pa = LinkPlace(a.col, a.row, d), pb = LinkPlace(b.col, b.row, d);
  // pset moves the current point to the first end, so lineTo draws from there.
  pic.pset(pa.x, pa.y, Colors[10]);
  pic.lineTo(pb.x, pb.y, Colors[10]);
}

// One house's scan: the first three cells holding candidate d, in the order given.
template <typename Cells9>
void LinkHouse(forms::Surface& pic, const Cells9& cells, int32_t d) {
  Cell hit[2];
  int hits = 0;
  for (const Cell& c : cells) {
    if (!(Cells[c.col][c.row] & Bit[d])) continue;
    // Stops at the third cell holding d, so only houses with exactly two places get a line.
    if (hits == 2) return;  // a third place: no link
    hit[hits++] = c;
  }
  if (hits == 2) DrawLink(pic, hit[0], hit[1], d);
}

// True for exactly one set bit: 8 passes, while 10 (bits 1 and 3) fails because 10 & 9 = 8.
bool SingleDigit(int32_t set) { return set != 0 && (set & (set - 1)) == 0; }

// The rounded radius base of a chain circle, at least 1.
int32_t ChainGap(int32_t c, int32_t n) {
  double g;
  // The divisor follows the layout: thirds for the 3 x 3 places, halves for two candidates and 2.5
  // otherwise. With c = 24 that gives 8, 12, and 9.6 rounded to 10.
  if (PencilmarkGrid == 1 || n >= 5)
    g = c / 3.0;
  else if (n == 2)
    g = c / 2.0;
  else
    g = c / 2.5;
  const int32_t r = int32_t(std::nearbyint(g));
  // The caller takes one off, so a circle radius is at least 0.
  return r < 1 ? 1 : r;
}

// Title line of a banner (" Searching " or the given text); returns the print position
// after the black title.
double DrawBannerTitle(forms::Surface& pic, const std::string& text) {
  pic.setFontName("Arial");
  pic.setFontBold(false);
  pic.setFontSize(ValueFontSize * 1.1);
  const auto [x0, y0] = DrawBannerFrame(pic, text);
  // A copy in colour 0xC0C0C0 sits at the box corner, and the black copy is printed 3 pixels up
  // and to the left of it.
  pic.setForeColor(0xC0C0C0);
  pic.setCurrentX(x0);
  pic.setCurrentY(y0);
  pic.print(text);
  pic.setForeColor(0);
  pic.setCurrentX(x0 - 3);
  pic.setCurrentY(y0 - 3);
  pic.print(text);
  return pic.currentY();
}

}  // namespace

BannerCorner DrawBannerFrame(forms::Surface& pic, const std::string& text) {
  const double tw = pic.textWidth(text), th = pic.textHeight(text);
  // Rounds, then halves with integer division: a scale width of 400 and a text width of 101 give
  // 299 / 2 = 149.
  const int32_t x0 = int32_t(std::nearbyint(pic.scaleWidth() - tw)) / 2;
  const int32_t y0 = int32_t(std::nearbyint(pic.scaleHeight() - th)) / 2;
  // The black box goes first and the white one inside it, which leaves a black band 10 pixels
  // wide.
  pic.boxFill(x0 - 10, y0 - 10, x0 + tw + 10, y0 + th + 10, 0);
  pic.boxFill(x0, y0, x0 + tw, y0 + th, 0xFFFFFF);
  return {x0, y0};
}

void DrawStrongLinks(forms::Surface& pic) {
  pic.setDrawWidth(2);
  for (int32_t d = 1; d <= 9; ++d) {
    // Digits the filter hides get no links.
    if (!(DigitFilter & Bit[d])) continue;
    // One nine-cell buffer is refilled for each column, row and box, and every house passes all
    // nine cells.
    Cell house[9];
    for (int32_t k = 1; k <= 9; ++k) {
      // Column k with rows 1..9, then row j with columns 1..9 below.
      for (int32_t j = 1; j <= 9; ++j) house[j - 1] = {k, j};
      LinkHouse(pic, house, d);
    }
    for (int32_t j = 1; j <= 9; ++j) {
      for (int32_t k = 1; k <= 9; ++k) house[k - 1] = {k, j};
      LinkHouse(pic, house, d);
    }
    // Boxes start at columns and rows 1, 4 and 7.
    for (int32_t bc = 1; bc <= 7; bc += 3)
      for (int32_t br = 1; br <= 7; br += 3) {
        int n = 0;
        for (int32_t k = bc; k < bc + 3; ++k)
          for (int32_t j = br; j < br + 3; ++j) house[n++] = {k, j};
        LinkHouse(pic, house, d);
      }
  }
  pic.setDrawWidth(1);
}

void DrawPatternChain(forms::Surface& pic) {
  pic.setFillStyle(forms::FillSolid);
  pic.setFillColor(Colors[10]);
  pic.setDrawWidth(2);
  // PatternX[0] holds the number of chain cells, capped at 81. PatternY[0] picks the drawing: a
  // digit chain for -9..9 other than 0, a line through cell centres for 0, and nothing for any
  // other value.
  const int32_t count = std::min(PatternX[0], 81);
  const int32_t how = PatternY[0];
  auto valid = [](int32_t k) {
    return PatternX[k] >= 1 && PatternX[k] <= 9 && PatternY[k] >= 1 && PatternY[k] <= 9;
  };
  if (how != 0 && how >= -9 && how <= 9 && count >= 1 && valid(1)) {
    const int32_t d = std::abs(how);
    const int32_t c = std::max(CellWidth, CellHeight) / 2;
    const double aspect = double(CellHeight) / double(CellWidth);
    const bool variable = PencilmarkGrid != 1;
    // The digit in hand is d throughout for a positive mode. For a negative mode it starts as the
    // first cell's candidates other than d, which must be a single digit for anything to be drawn.
    int32_t hand = how > 0 ? Bit[d] : (Cells[PatternX[1]][PatternY[1]] & CandidateMask & ~Bit[d]);
    for (int32_t k = 1; k <= count; ++k) {
      // The chain ends at the first cell outside the grid, or once the hand is not a single digit.
      if (!valid(k) || !SingleDigit(hand)) break;
      const int32_t col = PatternX[k], row = PatternY[k];
      const int32_t word = Cells[col][row];
      const int32_t n = CandidateCount(word);
      const int32_t radius = ChainGap(c, n) - 1;
      // In the variable layout, a cell with one candidate gets no line end or circle.
      const bool marks = !(variable && n == 1);
      // From the second cell on, a cell holding the digit in hand receives a line to that digit's
      // place and a filled circle. In a negative mode the hand then switches to the cell's other
      // candidates.
      if (k >= 2 && (word & hand)) {
        const int32_t digit = LowestDigit(hand);
        if (marks) {
          const CellPoint p = LinkPlace(col, row, digit);
          pic.lineTo(p.x, p.y, Colors[10]);
          pic.circle(p.x, p.y, radius, Colors[10], aspect);
        }
        // With mode -4 and a first cell {4, 7}, the hand is 7. A second cell {7, 2} gets the line
        // into its 7, the hand becomes 2, and the block below puts the next line's start at its 2.
        if (how < 0) hand = word & CandidateMask & ~hand;
      }
      // Except at the last cell, this marks the place the next line leaves from and circles it;
      // the first cell gets only this mark.
      if (k < count && SingleDigit(hand) && (word & hand) && marks) {
        const CellPoint p = LinkPlace(col, row, LowestDigit(hand));
        pic.pset(p.x, p.y, Colors[10]);
        pic.circle(p.x, p.y, radius, Colors[10], aspect);
      }
    }
  } else if (how == 0 && count >= 1 && valid(1)) {
    auto centre = [](int32_t k, double& x, double& y) {
      // Cell centres are rounded, and the path stops at the first cell outside the grid.
      x = std::nearbyint(ColumnLeft(PatternX[k]) + CellWidth / 2.0);
      y = std::nearbyint(RowTop(PatternY[k]) + CellHeight / 2.0);
    };
    double x, y;
    centre(1, x, y);
    pic.setCurrentX(x);
    pic.setCurrentY(y);
    for (int32_t k = 1; k <= count && valid(k); ++k) {
      centre(k, x, y);
      pic.lineTo(x, y, Colors[10]);
    }
  }
  pic.setFillStyle(forms::FillTransparent);
  pic.setDrawWidth(1);
}

void ShowBoardBanner(forms::Surface& pic, const std::string& text) {
  MessageText = text;
  DrawBannerTitle(pic, text);
}

std::string SearchProgressText() { return " # of games screened: " + std::to_string(GamesScreened) + " "; }

void ShowSearchProgress(forms::Surface& pic) {
  MessageText = " Searching ";
  const double after = DrawBannerTitle(pic, MessageText);
  MessageText = SearchProgressText();
  pic.setFontSize(CandFontSize5);
  const double tw = pic.textWidth(MessageText), th = pic.textHeight(MessageText);
  const int32_t x1 = int32_t(std::nearbyint(pic.scaleWidth() - tw)) / 2;
  // The progress box sits 14 pixels below the print position after the title, centred across like
  // the title's box and in the smaller candidate font.
  const int32_t y1 = int32_t(std::nearbyint(after + 14));
  pic.boxFill(x1 - 10, y1 - 10, x1 + tw + 10, y1 + th + 10, 0);
  pic.boxFill(x1, y1, x1 + tw, y1 + th, 0xFFFFFF);
  pic.setForeColor(0);
  pic.setCurrentX(x1);
  pic.setCurrentY(y1);
  pic.print(MessageText);
}

// The overlays go onto picBoardBuild with no refresh of their own.
void DrawStrongLinks() { DrawStrongLinks(forms::form<frmMain>().picBoardBuild); }

void DrawPatternChain() { DrawPatternChain(forms::form<frmMain>().picBoardBuild); }

// The banners show at once: reading a file lets no events run.
void ShowSearchProgress() {
  frmMain& f = forms::form<frmMain>();
  ShowSearchProgress(f.picBoard);
  f.picBoard.refresh();
}

void ShowBoardBanner(const std::string& text) {
  frmMain& f = forms::form<frmMain>();
  ShowBoardBanner(f.picBoard, text);
  f.picBoard.refresh();
}

}  // namespace CNST
