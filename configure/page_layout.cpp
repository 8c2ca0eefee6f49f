// The configuration window's layout: the page container and its scroll bar follow the
// window, the tab width follows the width, the page shown is arranged and scrolled, and the
// window's outer size is remembered.
#include <algorithm>
#include <cmath>

#include "configure/frm_configure.h"
#include "configure/keep_set.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"

using namespace CNST;

namespace {

// std::nearbyint rounds in the current rounding mode; in the default one halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
double Nearest(double x) { return std::nearbyint(x); }
// a \ b: a rounded to a whole number, then divided and truncated toward zero.
int32_t IntDiv(double a, int32_t b) { return int32_t(std::nearbyint(a)) / b; }

}  // namespace

void frmConfigure::Form_Resize() {
  {
    // Busy is held while the controls move, so the Grid page's bar handlers only update their
    // labels; KeepSet gives Busy back its earlier value even if a step throws.
    KeepSet busy(Busy);
    // Example: scaleHeight 500 and container top 40 give 435; scaleHeight 150 gives 85, which is
    // raised to 140.
    const double ch = std::max(140.0, Nearest(scaleHeight() - picTabContainer.top() - 25));
    picTabContainer.setHeight(float(ch));
    vsbTabContainer.setHeight(float(ch));
    TabWidth = std::max<int32_t>(108, IntDiv(scaleWidth() - 30, 4));
    picTabContainer.setWidth(float(4 * TabWidth - 21));
    // The bar stands against the container's right inside edge, over the page.
    vsbTabContainer.setLeft(picTabContainer.width() - vsbTabContainer.width());
    LayoutPage(picTabContainer.width(), picTabContainer.height());
    RememberFormSize(*this, ConfigureFormWidth, ConfigureFormHeight);
  }
  // Paints only after Busy has its earlier value back.
  Form_Paint();
}

// When ch exceeds threshold the page fits and the bar hides. Otherwise the page is extent high if
// stretched, the bar's range covers the hidden part, and a page already scrolled past the new
// maximum is pulled back. Example: ch 300, extent 375 gives max 75; a page at top -100 moves to
// -75 with the bar at 75.
void frmConfigure::FitOrScroll(forms::PictureBox& page, double cw, double ch, double threshold,
                               double extent, bool stretched, double scrollWidth,
                               bool topToZero) {
  (void)cw;
  // In the fitting branch the page's width is left as the caller set it.
  if (ch > threshold) {
    if (stretched) {
      page.setHeight(float(ch));
      page.setTop(0);
    }
    vsbTabContainer.setVisible(false);
    return;
  }
  // A page that is not stretched keeps its own height, and extent only sets the bar's range.
  if (stretched) page.setHeight(float(extent));
  vsbTabContainer.setEnabled(false);
  vsbTabContainer.setMax(int16_t(Nearest(extent - ch)));
  vsbTabContainer.setEnabled(true);
  // topToZero pulls a page that was centred lower back to the top before the bar is matched to it.
  if (topToZero && page.top() > 0) page.setTop(0);
  const int16_t max = vsbTabContainer.max();
  if (-page.top() > max) {
    vsbTabContainer.setValue(int(max));
    page.setTop(-float(max));
  } else {
    vsbTabContainer.setValue(Nearest(-page.top()));
  }
  vsbTabContainer.setVisible(true);
  // The scrolled width leaves room for the bar on the right.
  page.setWidth(float(scrollWidth));
}

void frmConfigure::LayoutPage(double cw, double ch) {
  // ConfigTab picks the one page laid out; cw and ch are the container's inner size.
  switch (ConfigTab) {
    case TabNewGames: {
      forms::PictureBox& page = picTabNewGame;
      page.setWidth(float(cw));
      // Side by side only the taller exposures frame counts; stacked, both frames and the 60 below
      // them count.
      const bool sideBySide = cw > 450;
      const double T = sideBySide ? frameExposures.height() + 60
                                  : frameDifficulty.height() + frameExposures.height() + 60;
      FitOrScroll(page, cw, ch, T, T, true, cw - 21, false);
      const double W = page.width(), H = page.height();
      if (sideBySide) {
        const int32_t gx =
            IntDiv(W - frameExposures.width() - frameDifficulty.width(), 3);
        // The space left under the frames and the 60 reserved below is split in two, half above
        // the frames.
        const int32_t gy = IntDiv(H - frameExposures.height() - 60, 2);
        frameDifficulty.move(float(gx), float(gy));
        frameExposures.move(frameDifficulty.left() + frameDifficulty.width() + float(gx),
                            frameDifficulty.top());
        const float L = frameDifficulty.left();
        const float B = frameDifficulty.top() + frameDifficulty.height();
        txtMinNumGivens.move(L + 10, B + 11);
        txtMaxNumGivens.move(L + 10, B + 44);
        lblMinNumGivens.move(L + txtMinNumGivens.width() + 15, B + 14);
        lblMaxNumGivens.move(L + txtMaxNumGivens.width() + 15, B + 47);
      } else {
        // Stacked, the free height is split into three gaps: above, between and below the frames.
        const int32_t gy =
            IntDiv(H - frameExposures.height() - frameDifficulty.height() - 60, 3);
        const int32_t x = IntDiv(W - frameExposures.width(), 2);
        frameDifficulty.move(float(x), float(gy));
        frameExposures.move(float(x), frameDifficulty.top() + frameDifficulty.height() + float(gy));
        const float L = frameDifficulty.left(), Y = frameDifficulty.top();
        txtMinNumGivens.move(L + 148, Y + 53);
        txtMaxNumGivens.move(L + 148, Y + 85);
        lblMinNumGivens.move(L + 180, Y + 56);
        lblMaxNumGivens.move(L + 180, Y + 88);
      }
      // In both arrangements the two boxes sit under the exposures frame.
      const float L = frameExposures.left();
      const float B = frameExposures.top() + frameExposures.height();
      chkFillPMs.move(L + 16, B + 8);
      chkApplySolveLogic.move(L + 16, B + 32);
      break;
    }
    case TabSound: {
      forms::PictureBox& page = picTabSound;
      // The Sound page is never stretched: it is centred when it fits, else it starts at the top
      // with 17 kept for the bar.
      if (ch > page.height()) {
        page.setLeft(float(IntDiv(cw - page.width(), 2)));
        page.setTop(float(IntDiv(ch - page.height(), 2)));
        vsbTabContainer.setVisible(false);
      } else {
        page.setLeft(float(IntDiv(cw - 17 - page.width(), 2)));
        page.setTop(0);
        vsbTabContainer.setMax(int16_t(Nearest(page.height() - ch)));
        // The bar matches the page, which stands at its top.
        vsbTabContainer.setValue(0);
        vsbTabContainer.setVisible(true);
      }
      break;
    }
    case TabPrint: {
      forms::PictureBox& page = picTabPrint;
      page.setWidth(float(cw));
      FitOrScroll(page, cw, ch, 375, 375, true, cw - 17, false);
      const double W = page.width(), H = page.height();
      // Three gaps across the preview and the print frame; the print frame stands 8 above the
      // preview's top.
      const int32_t gx = IntDiv(W - picPrintPreview.width() - framePrintgame.width(), 3);
      const int32_t gy = IntDiv(H - 375, 2);
      picPrintPreview.move(float(gx), float(gy));
      lblPrintableArea.move(picPrintPreview.left(), picPrintPreview.top() + 304);
      framePrintgame.move(picPrintPreview.left() + picPrintPreview.width() + float(gx),
                          float(gy - 8));
      const float fy = framePrintgame.top() + framePrintgame.height();
      // framePages and frameDimens are both placed at the same spot under the print frame.
      framePages.move(framePrintgame.left(), fy);
      frameDimens.move(framePrintgame.left(), fy);
      cmdPrint.move(frameDimens.left() + (frameDimens.width() - cmdPrint.width()) * 0.5f,
                    frameDimens.top() + frameDimens.height() + 10);
      break;
    }
    case TabLogic: {
      forms::PictureBox& page = picTabLogic;
      const double T = page.height();
      if (ch > T) {
        // Halving each width before subtracting can differ by one from halving their difference.
        page.setLeft(float(IntDiv(cw, 2) - IntDiv(page.width(), 2)));
        page.setTop(float(IntDiv(ch, 2) - IntDiv(page.height(), 2)));
        vsbTabContainer.setVisible(false);
      } else {
        // The 17 shift keeps the centred page clear of the bar; the page's own height and width
        // stay as they are.
        page.setLeft(float(IntDiv(cw, 2) - IntDiv(page.width(), 2) - 17));
        FitOrScroll(page, cw, ch, T, T, false, page.width(), true);
      }
      break;
    }
    case TabPresetGrids: {
      forms::PictureBox& page = picTabPresetGrids;
      // Clearing the page also removes the dotted focus box that picPresetGrid_GotFocus draws
      // round a picture.
      page.cls();
      page.setWidth(float(cw));
      if (cw < 580) {
        // Narrow: two columns by four rows, numbered row by row (2r + c); the steps assume 130 per
        // picture and every gap is at least 10.
        FitOrScroll(page, cw, ch, 565, 566, true, cw - 17, false);
        const double W = page.width(), H = page.height();
        const int32_t gx = std::max<int32_t>(10, IntDiv(W - 260, 3));
        const int32_t gy = std::max<int32_t>(10, IntDiv(H - 520, 5));
        for (int r = 0; r <= 3; ++r)
          for (int c = 0; c <= 1; ++c)
            picPresetGrid(2 * r + c).move(float(gx + (gx + 130) * c), float(gy + (gy + 130) * r));
      } else if (cw > 1130 && ch < 290) {
        page.setHeight(float(ch));
        page.setTop(0);
        vsbTabContainer.setVisible(false);
        const double W = page.width(), H = page.height();
        const int32_t gx = std::max<int32_t>(10, IntDiv(W - 1040, 9));
        const int32_t gy = IntDiv(H - 130, 2);
        for (int i = 0; i <= 7; ++i) picPresetGrid(i).move(float(gx + (gx + 130) * i), float(gy));
      } else {
        // Otherwise four columns by two rows, numbered down each column (r + 2c): r = 1, c = 2 is
        // picture 5.
        FitOrScroll(page, cw, ch, 290, 290, true, cw - 17, false);
        const double W = page.width(), H = page.height();
        const int32_t gx = std::max<int32_t>(10, IntDiv(W - 520, 5));
        const int32_t gy = std::max<int32_t>(10, IntDiv(H - 260, 3));
        for (int r = 0; r <= 1; ++r)
          for (int c = 0; c <= 3; ++c)
            picPresetGrid(r + 2 * c).move(float(gx + (gx + 130) * c), float(gy + (gy + 130) * r));
      }
      break;
    }
    case TabGrid: {
      forms::PictureBox& page = picTabGrid;
      page.setWidth(float(cw));
      // Three columns only when three frame widths, each plus 10, fit in cw; three columns need
      // 310 of height, two need 340.
      const bool threeColumns = (frame1G.width() + 10) * 3 < cw;
      if (threeColumns)
        FitOrScroll(page, cw, ch, 310, 310, true, cw - 17, false);
      else
        FitOrScroll(page, cw, ch, 340, 341, true, cw - 17, false);
      const double W = page.width(), H = page.height();
      auto right = [](forms::Frame& f) { return f.left() + f.width(); };
      auto bottom = [](forms::Frame& f) { return f.top() + f.height(); };
      if (threeColumns) {
        // Three columns: four gaps across, and three gaps down for two rows measured by frame1G's
        // height.
        const int32_t gx = IntDiv(W - frame1G.width() - frame2G.width() - framePG.width(), 4);
        const int32_t gy = IntDiv(H - 2 * frame1G.height(), 3);
        frame1G.move(float(gx), float(gy));
        frame2G.move(right(frame1G) + float(gx), float(gy));
        framePG.move(right(frame2G) + float(gx), float(gy));
        const float y2 = bottom(frame1G) + float(gy);
        frameEM.move(float(gx), y2);
        frameEB.move(frame2G.left(), y2);
        frame3D.move(framePG.left(), y2);
      } else {
        const int32_t gx = IntDiv(W - frame1G.width() - frame2G.width(), 3);
        // Two columns: three gaps across and four gaps down, the three rows taken as 339 high in
        // total.
        const int32_t gy = IntDiv(H - 339, 4);
        frame1G.move(float(gx), float(gy));
        frame2G.move(right(frame1G) + float(gx), float(gy));
        const float y2 = bottom(frame1G) + float(gy);
        framePG.move(float(gx), y2);
        frame3D.move(frame2G.left(), y2);
        const float y3 = bottom(framePG) + float(gy);
        frameEM.move(float(gx), y3);
        frameEB.move(frame2G.left(), y3);
      }
      break;
    }
    case TabColors: {
      forms::PictureBox& page = picTabTableColors;
      page.setWidth(float(cw));
      FitOrScroll(page, cw, ch, 335, 356, true, cw - 17, false);
      const double W = page.width(), H = page.height();
      // gx is a third of the free width, but only the left gap and the one before the palette use
      // it.
      const int32_t gx = IntDiv(W - 362, 3);
      const int32_t gy = IntDiv(H - 336, 2);
      // Twelve buttons 28 apart, starting 2 below gy; the three colour bars sit 202 under the
      // palette's top and 9 apart.
      for (int i = 0; i <= 11; ++i) optTableColors(i).move(float(gx), float(gy + 28 * i + 2));
      picColorpal.move(optTableColors(0).left() + 207 + float(gx), float(gy));
      for (int i = 0; i <= 2; ++i)
        hsbColor(i).move(picColorpal.left(), picColorpal.top() + 202 + 9 * float(i));
      break;
    }
    case TabCoordinates: {
      forms::PictureBox& page = picTabCoordinates;
      page.setWidth(float(cw));
      // Above 611 the page is centred without FitOrScroll, so its width stays cw.
      if (ch > 611) {
        page.setTop(float(IntDiv(ch, 2) - IntDiv(page.height(), 2)));
        vsbTabContainer.setVisible(false);
      } else {
        FitOrScroll(page, cw, ch, 611, 612, false, cw - 24, true);
      }
      const double W = page.width();
      // Four slots of frameCol's width with five gaps; RowFirst swaps which of the row and column
      // frames comes first.
      const int32_t gx = IntDiv(W - 4 * frameCol.width(), 5);
      forms::Frame& first = RowFirst ? frameRow : frameCol;
      forms::Frame& second = RowFirst ? frameCol : frameRow;
      first.setLeft(float(gx));
      second.setLeft(first.left() + first.width() + float(gx));
      // The button is centred on the gap between the first two frames; gx / 2 is integer division.
      cmdCoordFirst.setLeft(second.left() - float(gx / 2) -
                            float(IntDiv(cmdCoordFirst.width(), 2)));
      frameSeparator.setLeft(float(gx) + (frameCol.width() + float(gx)) * 2);
      frameBrackets.setLeft(frameSeparator.left() + frameSeparator.width() + float(gx));
      picTabCoordinates_Paint();
      break;
    }
    default:
      break;  // 8 and 9 show no page: the bar keeps what it had
  }
}
