// The margin texts of the main window on a recording surface: coordinate labels and status
// line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/cnst.h"
#include "mainwindow/program_state.h"
#include "fixture.h"
#include "mainwindow/program_state.h"
#include "forms/recording_surface.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/window_frame.h"

namespace {

class WindowFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    CNST::ResetProgramState();
    mwtest::ApplyStartupDefaults();
    CNST::CellWidth = 45;
    CNST::CellHeight = 41;
    CNST::ValueFontSize = 30;
    CNST::ExtMarginThickness = 30;
    CNST::ShowCoordinates = true;
    CNST::TextColor = 0xFFFFFF;
    CNST::GameLevel = CNST::LevelMedium;
    CNST::GivenCount = 27;
    window.setFontName("Arial");
    window.setFontBold(true);
  }
  std::vector<std::string> Printed() const {
    std::vector<std::string> out;
    for (const auto& c : window.callsNamed("print")) out.push_back(c.text);
    return out;
  }
  forms::RecordingSurface window{700, 700};
  CNST::PictureRect pic{40, 60, 500, 480};
};

TEST_F(WindowFrameTest, MarginBelow28DrawsNothing) {
  CNST::ExtMarginThickness = 27;
  CNST::PaintMarginTexts(window, pic);
  EXPECT_TRUE(window.calls().empty());
  CNST::ExtMarginThickness = 28;
  CNST::PaintMarginTexts(window, pic);
  EXPECT_EQ(Printed().size(), 9u + 9u + 2u);
}

TEST_F(WindowFrameTest, LabelsAtMostSize12InTextColour) {
  for (double size : {30.0, 8.0}) {
    window.clearCalls();
    CNST::ValueFontSize = size;
    CNST::PaintMarginTexts(window, pic);
    for (const auto& c : window.callsNamed("print")) {
      EXPECT_DOUBLE_EQ(c.state.fontSize, size > 12 ? 12 : size);
      EXPECT_EQ(c.state.foreColor, 0xFFFFFF);
      EXPECT_TRUE(c.state.fontBold);
    }
  }
}

TEST_F(WindowFrameTest, LabelTextsPerNotation) {
  const std::vector<std::string> labels[5] = {
      {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
      {"A", "B", "C", "D", "E", "F", "G", "H", "J"},
      {"a", "b", "c", "d", "e", "f", "g", "h", "j"},
      {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
      {"1", "2", "3", "4", "5", "6", "7", "8", "9"}};
  for (int n = 0; n <= 4; ++n)
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(CNST::CoordinateLabel(n, i), labels[n][size_t(i - 1)]);
  EXPECT_EQ(CNST::CoordinateLabel(5, 1), "");
  EXPECT_EQ(CNST::CoordinateLabel(-1, 1), "");
  EXPECT_EQ(CNST::CoordinateLabel(1, 0), "");
  EXPECT_EQ(CNST::RatingWord(4), "Very hard");
  EXPECT_EQ(CNST::RatingWord(8), "");
  EXPECT_EQ(CNST::RatingWord(-1), "");

  CNST::ColumnNotation = 1;
  CNST::RowNotation = 2;
  CNST::PaintMarginTexts(window, pic);
  const auto prints = window.callsNamed("print");
  ASSERT_EQ(prints.size(), 20u);
  EXPECT_EQ(prints[0].text, "A");
  EXPECT_EQ(prints[8].text, "J");
  EXPECT_EQ(prints[9].text, "a");
  // Column 5's label is centred over its column, a blank's height above the picture.
  window.setFontSize(12);
  const double w = std::nearbyint(window.textWidth("E"));
  EXPECT_DOUBLE_EQ(prints[4].state.currentX, 40 + CNST::ColumnLeft(5) + 22.5 - double(int(w) / 2));
  EXPECT_DOUBLE_EQ(prints[4].state.currentY, 60 - window.textHeight(" "));
  // Row 1's label ends 4 pixels left of the picture.
  EXPECT_DOUBLE_EQ(prints[9].state.currentX, 40 - window.textWidth("a") - 4);
}

TEST_F(WindowFrameTest, StatusLineRightAlignsTheGivenCountWhenItFits) {
  CNST::ShowCoordinates = false;
  CNST::PaintMarginTexts(window, pic);
  auto prints = window.callsNamed("print");
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_EQ(prints[0].text, "Medium" + std::string(17, ' '));
  EXPECT_EQ(prints[0].args[0], 0) << "the position stays on the line";
  EXPECT_EQ(prints[0].state.currentX, 40);
  EXPECT_EQ(prints[0].state.currentY, 60 + 480 + 4);
  EXPECT_EQ(prints[1].text, "# given cells: 27");
  EXPECT_DOUBLE_EQ(prints[1].state.currentX, 40 + 500 - window.textWidth("# given cells: 27"));
  EXPECT_EQ(prints[1].state.currentY, 60 + 480 + 4);
  // Hidden coordinates do not change the status line's colour or size.
  EXPECT_EQ(prints[1].state.foreColor, 0xFFFFFF);
  EXPECT_DOUBLE_EQ(prints[1].state.fontSize, 12);

  // A picture narrower than both texts shows only the rating word; the width test uses the
  // word without its blanks.
  const double word = std::nearbyint(window.textWidth("Medium"));
  const double count = window.textWidth("# given cells: 27");
  for (double width : {std::floor(word + count), std::floor(word + count) - 1}) {
    window.clearCalls();
    CNST::PictureRect narrow{40, 60, width, 480};
    CNST::PaintMarginTexts(window, narrow);
    const bool fits = word + count <= width;
    EXPECT_EQ(window.callsNamed("print").size(), fits ? 2u : 1u) << width;
  }
  // A level outside 0..7 prints no word.
  window.clearCalls();
  CNST::GameLevel = 9;
  CNST::PaintMarginTexts(window, pic);
  EXPECT_EQ(window.callsNamed("print")[0].text, std::string(17, ' '));
}

}  // namespace
