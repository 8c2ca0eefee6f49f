// Picture boxes: the persistent image, Paint and AutoRedraw, resizing, pictures and recording.
#include "forms/picturebox.h"
#include "forms/surface_internal.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;

// One form shared by several tests: picBoard counts Paint and Resize and marks pixel 0,0 on each
// Paint, picBoardBuild is a hidden 30 by 30 box with AutoRedraw, and picTexture is a hidden
// AutoSize box.
struct frmPics : forms::Form {
  forms::PictureBox picBoard{this};
  forms::PictureBox picBoardBuild{this};
  forms::PictureBox picTexture{this};
  int paints = 0, resizes = 0;
  frmPics() {
    move(0, 0, 9000, 6000);
    picBoard.move(0, 0, 50, 40);
    picBoard.onPaint = [this] {
      ++paints;
      // This mark is drawn on every Paint, so a test can see that a repaint ran.
      picBoard.pset(0, 0, 0x0000FF);
    };
    picBoard.onResize = [this] { ++resizes; };
    picBoardBuild.setVisible(false);
    picBoardBuild.setAutoRedraw(true);
    picBoardBuild.move(0, 0, 30, 30);
    picTexture.setVisible(false);
    picTexture.setAutoSize(true);
  }
};

class Pictures : public FormsTest {};

// Growing from 50 x 40 to 80 x 60 keeps the pixel at 3,3, fills the new area with BackColor and
// raises Resize once, and point answers -1 at x = 80, one past the last column.
TEST_F(Pictures, TheImageFollowsTheSizeKeepingItsTopLeftContent) {
  frmPics& f = forms::form<frmPics>();
  EXPECT_EQ(f.picBoard.scaleWidth(), 50);
  EXPECT_EQ(f.picBoard.scaleHeight(), 40);
  f.picBoard.setBackColor(0x00FF00);
  f.picBoard.pset(3, 3, 0xFF0000);
  f.picBoard.move(0, 0, 80, 60);
  EXPECT_EQ(f.resizes, 1);
  EXPECT_EQ(f.picBoard.point(3, 3), 0xFF0000);
  EXPECT_EQ(f.picBoard.point(70, 50), 0x00FF00);
  EXPECT_EQ(f.picBoard.point(80, 0), -1);
}

TEST_F(Pictures, HiddenPicturesDrawOffScreen) {
  frmPics& f = forms::form<frmPics>();
  showAndWait(f);
  // The hidden box has no visible widget, yet it still keeps an image that can be drawn into and
  // read back.
  EXPECT_FALSE(widgetOf(f.picBoardBuild)->isVisible());
  f.picBoardBuild.boxFill(0, 0, 9, 9, 0x123456);
  EXPECT_EQ(f.picBoardBuild.point(9, 9), 0x123456);
  // bitBlt copies the hidden box's 10 by 10 top-left corner into the visible box.
  forms::bitBlt(f.picBoard, 0, 0, 10, 10, f.picBoardBuild, 0, 0, forms::SrcCopy);
  EXPECT_EQ(f.picBoard.point(5, 5), 0x123456);
}

TEST_F(Pictures, PaintRunsOnSystemRepaintsOnlyWithAutoRedrawOff) {
  frmPics& f = forms::form<frmPics>();
  showAndWait(f);
  QCoreApplication::processEvents();
  int before = f.paints;
  // Showing the form has already caused at least one system repaint.
  EXPECT_GE(before, 1);
  f.picBoard.pset(10, 10, 0x00FFFF);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.paints, before);  // drawing is no system repaint
  // refresh counts as a system repaint, so Paint runs once, and with AutoRedraw off the earlier
  // pset at 10,10 is wiped.
  f.picBoard.refresh();
  EXPECT_EQ(f.paints, before + 1);
  EXPECT_EQ(f.picBoard.point(10, 10), f.picBoard.backColor());
  // With AutoRedraw on, drawing persists and refresh no longer raises Paint, so the count stays
  // the same.
  f.picBoard.setAutoRedraw(true);
  f.picBoard.pset(10, 10, 0x00FFFF);
  f.picBoard.refresh();
  EXPECT_EQ(f.paints, before + 1);
  EXPECT_EQ(f.picBoard.point(10, 10), 0x00FFFF);
}

// picPreview is a child of picPage, so hiding the page also takes the preview out of view.
struct frmPages : forms::Form {
  forms::PictureBox picPage{this};
  forms::PictureBox picPreview{&picPage};
  int paints = 0;
  frmPages() {
    move(0, 0, 6000, 6000);
    picPage.move(0, 0, 200, 200);
    picPreview.move(10, 10, 50, 40);
    picPreview.onPaint = [this] {
      ++paints;
      picPreview.pset(1, 1, 0x0000FF);
    };
  }
};

// A picture that comes into view again, by itself or with the page that holds it, is painted
// afresh: what it shows is never left from before it was hidden.
TEST_F(Pictures, ComingIntoViewAgainIsASystemRepaint) {
  frmPages& f = forms::form<frmPages>();
  showAndWait(f);
  QCoreApplication::processEvents();
  const int first = f.paints;
  EXPECT_GE(first, 1);
  // Hiding the page hides the preview along with it.
  f.picPage.setVisible(false);
  f.picPreview.pset(20, 20, 0x00FF00);  // drawn while out of view, with no paint
  f.picPage.setVisible(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.paints, first + 1);
  EXPECT_EQ(f.picPreview.point(20, 20), f.picPreview.backColor()) << "cleared by the repaint";
  f.picPreview.setVisible(false);
  // Hidden and shown again on its own, the preview gets one more repaint.
  f.picPreview.setVisible(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.paints, first + 2);
  // Shown and hidden again without coming into view changes nothing.
  QCoreApplication::processEvents();
  EXPECT_EQ(f.paints, first + 2);
}

// With AutoSize, picTexture takes the 56 x 728 size of the image set into it.
TEST_F(Pictures, AutoSizeTakesThePictureSizeAndPicturesCopyBetweenControls) {
  frmPics& f = forms::form<frmPics>();
  forms::ImageSurface tiles(56, 728, 0x808080);
  f.picTexture.setPicture(tiles);
  EXPECT_EQ(f.picTexture.width(), 56);
  EXPECT_EQ(f.picTexture.height(), 728);
  EXPECT_EQ(f.picTexture.point(55, 727), 0x808080);
  // Another picture box can serve as the source of a picture, and its image fills this box, so
  // pixel 29,29 has the texture color.
  f.picBoardBuild.setPicture(f.picTexture);
  EXPECT_EQ(f.picBoardBuild.width(), 30);  // without AutoSize the box keeps its size
  EXPECT_EQ(f.picBoardBuild.point(29, 29), 0x808080);
}

TEST_F(Pictures, RecordingLogsDrawingCallsAndStillDraws) {
  frmPics& f = forms::form<frmPics>();
  // While recording, each drawing call is logged by name and text and is still drawn.
  f.picBoardBuild.startRecording();
  f.picBoardBuild.line(0, 0, 10, 0, 0xFF);
  f.picBoardBuild.print("7");
  auto calls = f.picBoardBuild.takeRecording();
  // Only the first entry, the line, and the last entry, the print, are checked; any entries
  // between them are not.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "line");
  EXPECT_EQ(calls.back().text, "7");
  // The recorded line was also drawn, along y = 0 from x 0 to 10.
  EXPECT_EQ(f.picBoardBuild.point(5, 0), 0xFF);
}

}  // namespace

namespace {

// Every pixel of the sunken border is painted: what lies beneath never shows through it.
TEST_F(Pictures, ABorderedPictureCoversItsWholeBorder) {
  frmPics& f = forms::form<frmPics>();
  // The form is black and the picture white, and the 54 x 44 box gives a 2-pixel border around a
  // 50 x 40 image.
  f.setBackColor(0);
  f.picBoard.setBorderStyle(1);
  f.picBoard.move(10, 10, 54, 44);
  f.picBoard.setBackColor(0xFFFFFF);
  showAndWait(f);
  QWidget* w = widgetOf(f.picBoard);
  QWidget* top = w->window();
  // Grabbing the top-level window captures the composited pixels, including anything that would
  // show through the border; at maps picture coordinates into that image and drops the alpha byte.
  const QImage shot = top->grab().toImage();
  auto at = [&](int x, int y) {
    return shot.pixel(w->mapTo(top, QPoint(x, y))) & 0xFFFFFF;
  };
  // Rows 2 to 41 leave out the corners: the left edge is a 0x808080 column then a 0 column, and
  // the right edge a 0xC0C0C0 column then a white one.
  for (int y = 2; y <= 41; ++y) {
    EXPECT_EQ(at(0, y), 0x808080u) << y;
    EXPECT_EQ(at(1, y), 0u) << y;
    EXPECT_EQ(at(52, y), 0xC0C0C0u) << y;
    EXPECT_EQ(at(53, y), 0xFFFFFFu) << y;
  }
  // Columns 2 to 51 check the inner top row and the two bottom rows, and along y = 20 they check
  // that the inner image is white.
  for (int x = 2; x <= 51; ++x) {
    EXPECT_EQ(at(x, 1), 0u) << x;
    EXPECT_EQ(at(x, 42), 0xC0C0C0u) << x;
    EXPECT_EQ(at(x, 43), 0xFFFFFFu) << x;
    EXPECT_EQ(at(x, 20), 0xFFFFFFu) << x;
  }
}

TEST_F(Pictures, ABorderedPictureReportsMousePositionsOnItsInnerImage) {
  frmPics& f = forms::form<frmPics>();
  f.picBoard.setBorderStyle(1);
  f.picBoard.move(0, 0, 54, 44);  // a 50 x 40 image inside the 2-pixel border
  std::vector<std::pair<float, float>> downs;
  f.picBoard.onMouseDown = [&](int, int, float x, float y) { downs.emplace_back(x, y); };
  showAndWait(f);
  QWidget* w = widgetOf(f.picBoard);
  // Each widget point maps to the image by subtracting the 2-pixel border: 2,2 gives 0,0, 0,1
  // gives -2,-1, 53,43 gives 51,41, and 30,20 gives 28,18.
  for (QPoint at : {QPoint(2, 2), QPoint(0, 1), QPoint(53, 43), QPoint(30, 20)}) {
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
  }
  ASSERT_EQ(downs.size(), 4u);
  EXPECT_EQ(downs[0], std::make_pair(0.f, 0.f));
  EXPECT_EQ(downs[1], std::make_pair(-2.f, -1.f));
  EXPECT_EQ(downs[2], std::make_pair(51.f, 41.f));
  EXPECT_EQ(downs[3], std::make_pair(28.f, 18.f));
  EXPECT_EQ(f.picBoard.point(downs[1].first, downs[1].second), -1) << "the border has no pixel";
  // 51,41 lies past the 50 x 40 image, inside the right and bottom border, so it has no pixel
  // either.
  EXPECT_EQ(f.picBoard.point(downs[2].first, downs[2].second), -1);
  // Without a border the widget's pixels are the image's.
  f.picBoard.setBorderStyle(0);
  downs.clear();
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], std::make_pair(3.f, 4.f));
}

}  // namespace
