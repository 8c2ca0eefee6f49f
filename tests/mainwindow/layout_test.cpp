// The main window's layout arithmetic: cell sizes, the picture's rectangle, fonts, toolbar.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/program_state.h"

namespace {

class LayoutTest : public testing::Test {
 protected:
  // Each test starts from the start-up defaults, because tests below overwrite the thickness and
  // cell-size globals.
  void SetUp() override {
    CNST::ResetProgramState();
    mwtest::ApplyStartupDefaults();
  }
};

TEST_F(LayoutTest, CellsPictureAndFontsFollowTheInnerSize) {
  struct Case {
    const char* name;
    double innerWidth, innerHeight;
    bool toolbar;
    int32_t cellWidth, cellHeight, picWidth, picHeight, picLeft, picTop;
    double font1, font3, font4, font5;
  };
  // Default case: cells of 58 by 50 give a picture 9 × 58 + 52 = 574 wide, at (640 − 574) / 2 =
  // 33. The top (54 + 620 − 502) / 2 = 86 counts the 54 toolbar height, which drops out when
  // hidden: (620 − 556) / 2 = 32. Fonts are the cell height over 1.5, 3, 4 and 5. Cells never fall
  // below 1, so the picture stays 61 and (10 − 61) / 2 truncates to −25.
  const Case cases[] = {
      {"default look, toolbar on", 640, 620, true, 58, 50, 574, 502, 33, 86, 50 / 1.5, 50 / 3.0, 12.5, 10},
      {"default look, toolbar off", 640, 620, false, 58, 56, 574, 556, 33, 32, 56 / 1.5, 56 / 3.0, 14, 11.2},
      {"too small for the board", 10, 10, true, 1, 1, 61, 61, -25, 1, 1 / 1.5, 1 / 3.0, 0.25, 0.2},
      {"inner size of zero", 0, 0, false, 1, 1, 61, 61, -30, -30, 1 / 1.5, 1 / 3.0, 0.25, 0.2},
  };
  for (const Case& c : cases) {
    CNST::ToolbarVisible = c.toolbar;
    const CNST::MainFormLayout l = CNST::ComputeMainFormLayout(c.innerWidth, c.innerHeight, 54);
    EXPECT_EQ(l.cellWidth, c.cellWidth) << c.name;
    EXPECT_EQ(l.cellHeight, c.cellHeight) << c.name;
    EXPECT_EQ(l.pictureWidth, c.picWidth) << c.name;
    EXPECT_EQ(l.pictureHeight, c.picHeight) << c.name;
    EXPECT_EQ(l.pictureLeft, c.picLeft) << c.name;
    EXPECT_EQ(l.pictureTop, c.picTop) << c.name;
    EXPECT_DOUBLE_EQ(l.valueFontSize, c.font1) << c.name;
    EXPECT_DOUBLE_EQ(l.candFontSize3, c.font3) << c.name;
    EXPECT_DOUBLE_EQ(l.candFontSize4, c.font4) << c.name;
    EXPECT_DOUBLE_EQ(l.candFontSize5, c.font5) << c.name;
  }
}

// No width or height of the layout is ever negative, however small the inside.
TEST_F(LayoutTest, NoSizeIsNegative) {
  for (bool toolbar : {true, false})
    for (double w : {0.0, 1.0, 2.0, 655.0})
      for (double h : {0.0, 1.0, 300.0}) {
        CNST::ToolbarVisible = toolbar;
        const CNST::MainFormLayout l = CNST::ComputeMainFormLayout(w, h, 54);
        EXPECT_GE(l.toolbarWidth, 0) << w << " x " << h;
        // The toolbar is the inner width less 2, floored at 0.
        EXPECT_EQ(l.toolbarWidth, std::max(0.0, w - 2)) << w << " x " << h;
        EXPECT_GE(l.pictureWidth, 0);
        EXPECT_GE(l.pictureHeight, 0);
        for (int i = 0; i < CNST::ToolbarButtonCount; ++i) EXPECT_GE(l.buttonWidth[i], 0);
      }
}

TEST_F(LayoutTest, PictureRectangleUsesEveryThickness) {
  CNST::PrimaryGridThickness = 3;
  CNST::SecondaryGridThickness = 2;
  CNST::Ext3DBorderThickness = 5;
  CNST::ExtMarginThickness = 7;
  // G = 24; cells (701 - 24 - 24) / 9 = 72.6 and (500 - 24 - 24 - 54) / 9 = 44.2.
  const CNST::MainFormLayout l = CNST::ComputeMainFormLayout(701, 500, 54.4);
  EXPECT_EQ(l.cellWidth, 72);
  EXPECT_EQ(l.cellHeight, 44);
  EXPECT_EQ(l.pictureWidth, 24 + 648 + 10);
  EXPECT_EQ(l.pictureHeight, 24 + 396 + 10);
  EXPECT_EQ(l.pictureLeft, (701 - 682) / 2);  // 19 \ 2 = 9
  EXPECT_EQ(l.pictureTop, (54 + 500 - 430) / 2);
}

TEST_F(LayoutTest, ColumnAndRowEdgesStepOverLines) {
  CNST::PrimaryGridThickness = 3;
  CNST::SecondaryGridThickness = 2;
  CNST::Ext3DBorderThickness = 5;
  CNST::CellWidth = 10;
  CNST::CellHeight = 20;
  // With border 5, primary 3 and secondary 2, column 1 starts at 5 + 3 = 8. Each later step is a
  // cell plus the line after it: 10 + 2 = 12 inside a box, and 10 + 3 = 13 across a box edge (32
  // to 45). Rows step 22 and 23 the same way; index 0 is not checked.
  const int32_t expectedX[10] = {0, 8, 20, 32, 45, 57, 69, 82, 94, 106};
  const int32_t expectedY[10] = {0, 8, 30, 52, 75, 97, 119, 142, 164, 186};
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(CNST::ColumnLeft(k), expectedX[k]) << k;
    EXPECT_EQ(CNST::RowTop(k), expectedY[k]) << k;
  }
}

TEST_F(LayoutTest, ToolbarButtonsShareTheWidth) {
  struct Case {
    double toolbarWidth;
    int32_t w, g, x0, wide;
  };
  // Twelve narrow buttons of at least 40 px, centred. At 493 they take 12 × 40 + 11 = 491, so x0 =
  // 1. Half pixels round to even: 1.5 to 2, 2.5 to 2, 3.5 to 4. At 300 they overflow and start at
  // (300 − 480) / 2 = −90.
  const Case cases[] = {
      {300, 40, 0, -90, 160},
      {493, 40, 1, 1, 163},
      {494, 40, 1, 2, 163},
      {496, 40, 1, 2, 163},
      {498, 40, 1, 4, 163},
      {640, 47, 6, 5, 206},
  };
  for (const Case& c : cases) {
    // The inner width passed is 2 more than the wanted toolbar width.
    const CNST::MainFormLayout l = CNST::ComputeMainFormLayout(c.toolbarWidth + 2, 600, 54);
    EXPECT_DOUBLE_EQ(l.toolbarWidth, c.toolbarWidth);
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(l.buttonWidth[i], c.w) << c.toolbarWidth << " button " << i;
      EXPECT_EQ(l.buttonLeft[i], c.x0 + i * (c.w + c.g)) << c.toolbarWidth << " button " << i;
    }
    for (int i = 12; i < 15; ++i) {
      EXPECT_EQ(l.buttonWidth[i], c.wide) << c.toolbarWidth;
      // Wide buttons 12 to 14 line up with narrow buttons 0, 4 and 8. They span four widths and
      // three gaps: 4 × 47 + 3 × 6 = 206.
      EXPECT_EQ(l.buttonLeft[i], l.buttonLeft[(i - 12) * 4]) << c.toolbarWidth;
    }
  }
  // Inner 642 gives the 640 case: 5, then 5 + 4 × 53 = 217, then 217 + 212 = 429.
  const CNST::MainFormLayout l = CNST::ComputeMainFormLayout(642, 600, 54);
  EXPECT_EQ(l.buttonLeft[12], 5);
  EXPECT_EQ(l.buttonLeft[13], 217);
  EXPECT_EQ(l.buttonLeft[14], 429);
}

}  // namespace
