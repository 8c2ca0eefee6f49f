// Drawing made visible inside a long handler, the work area a test sets, and the inner size of
// a window that has not been shown yet.
#include <gtest/gtest.h>

#include "forms/controls.h"
#include "forms/environment.h"
#include "forms/picturebox.h"
#include "forms_test_support.h"

using formstest::FormsTest;

namespace {

class frmDraw : public forms::Form {
 public:
  frmDraw() {
    move(0, 0, 3000, 2000);
    pic.move(10, 10, 60, 40);
    pic.setBackColor(0xFF0000);
    pic.onPaint = [this] { ++paints; };
  }
  forms::PictureBox pic{this};
  int paints = 0;
};

class ImmediateDrawing : public FormsTest {};

TEST_F(ImmediateDrawing, ShowNowPutsTheImageOnScreenWithoutAPaint) {
  frmDraw& f = forms::form<frmDraw>();
  formstest::showAndWait(f);
  QCoreApplication::processEvents();
  const int paints = f.paints;
  f.pic.boxFill(0, 0, 29, 39, 0x00FFFF);
  f.pic.showNow();
  EXPECT_EQ(f.paints, paints);
  const QImage shown = formstest::widgetOf(f.pic)->grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(255, 255, 0));
  EXPECT_EQ(shown.pixelColor(45, 5), QColor(0, 0, 255));
  // A system repaint still clears the drawing and runs Paint.
  f.pic.refresh();
  EXPECT_EQ(f.paints, paints + 1);
  EXPECT_EQ(f.pic.point(5, 5), 0xFF0000);
}

TEST_F(ImmediateDrawing, AHiddenWindowTakesItsInnerSizeAtOnce) {
  frmDraw& f = forms::form<frmDraw>();
  const double tx = forms::Screen::twipsPerPixelX();
  f.move(0, 0, float(300 * tx), float(200 * tx));
  EXPECT_NEAR(f.scaleWidth(), 300, 12);
  EXPECT_NEAR(f.scaleHeight(), 200, 40);
  f.move(0, 0, float(400 * tx), float(250 * tx));
  EXPECT_NEAR(f.scaleWidth(), 400, 12);
}

TEST_F(ImmediateDrawing, TestsCanSetTheWorkArea) {
  const forms::Screen::Rect real = forms::Screen::workArea();
  const forms::Screen::Rect area{10, 20, 810, 620};
  forms::testing::setWorkArea(&area);
  const forms::Screen::Rect got = forms::Screen::workArea();
  EXPECT_EQ(got.left, 10);
  EXPECT_EQ(got.bottom, 620);
  forms::testing::setWorkArea(nullptr);
  EXPECT_EQ(forms::Screen::workArea().right, real.right);
}

}  // namespace
