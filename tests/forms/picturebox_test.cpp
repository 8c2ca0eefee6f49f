// Picture boxes: the persistent image, Paint and AutoRedraw, resizing, pictures and recording.
#include "forms/picturebox.h"
#include "forms/surface_internal.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;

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
  EXPECT_FALSE(widgetOf(f.picBoardBuild)->isVisible());
  f.picBoardBuild.boxFill(0, 0, 9, 9, 0x123456);
  EXPECT_EQ(f.picBoardBuild.point(9, 9), 0x123456);
  forms::bitBlt(f.picBoard, 0, 0, 10, 10, f.picBoardBuild, 0, 0, forms::SrcCopy);
  EXPECT_EQ(f.picBoard.point(5, 5), 0x123456);
}

TEST_F(Pictures, PaintRunsOnSystemRepaintsOnlyWithAutoRedrawOff) {
  frmPics& f = forms::form<frmPics>();
  showAndWait(f);
  QCoreApplication::processEvents();
  int before = f.paints;
  EXPECT_GE(before, 1);
  f.picBoard.pset(10, 10, 0x00FFFF);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.paints, before);  // drawing is no system repaint
  f.picBoard.refresh();
  EXPECT_EQ(f.paints, before + 1);
  EXPECT_EQ(f.picBoard.point(10, 10), f.picBoard.backColor());
  f.picBoard.setAutoRedraw(true);
  f.picBoard.pset(10, 10, 0x00FFFF);
  f.picBoard.refresh();
  EXPECT_EQ(f.paints, before + 1);
  EXPECT_EQ(f.picBoard.point(10, 10), 0x00FFFF);
}

TEST_F(Pictures, AutoSizeTakesThePictureSizeAndPicturesCopyBetweenControls) {
  frmPics& f = forms::form<frmPics>();
  forms::ImageSurface tiles(56, 728, 0x808080);
  f.picTexture.setPicture(tiles);
  EXPECT_EQ(f.picTexture.width(), 56);
  EXPECT_EQ(f.picTexture.height(), 728);
  EXPECT_EQ(f.picTexture.point(55, 727), 0x808080);
  f.picBoardBuild.setPicture(f.picTexture);
  EXPECT_EQ(f.picBoardBuild.width(), 30);  // without AutoSize the box keeps its size
  EXPECT_EQ(f.picBoardBuild.point(29, 29), 0x808080);
}

TEST_F(Pictures, RecordingLogsDrawingCallsAndStillDraws) {
  frmPics& f = forms::form<frmPics>();
  f.picBoardBuild.startRecording();
  f.picBoardBuild.line(0, 0, 10, 0, 0xFF);
  f.picBoardBuild.print("7");
  auto calls = f.picBoardBuild.takeRecording();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "line");
  EXPECT_EQ(calls.back().text, "7");
  EXPECT_EQ(f.picBoardBuild.point(5, 0), 0xFF);
}

}  // namespace
