// What the four pages show, grabbed at a client of 700 x 600 and checked by pixels (one PNG
// per page in the test output), and what the load leaves behind on them.
#include <cmath>
#include <string>
#include <vector>

#include "engine/cells.h"
#include "engine/settings.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "program_fixture.h"
#include "tabs_fixture.h"

namespace cfgtest {
namespace {

using namespace CNST;
namespace ft = forms::testing;

// Joins the build's test output directory with the file name; each test saves its picture there
// for inspection, and checks only that the save succeeded.
std::string OutputFile(const std::string& name) {
  return std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/" + name;
}

// Half-open test: left and top are inside, right and bottom are not, so a rect at left 10 with
// width 5 covers x 10 to 14.
bool Inside(const ft::Rect& r, int x, int y) {
  return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// Inherits OpenPage from TabTest, which opens a page at 700 x 600 and clears the hook calls the
// load made.
class TabPictures : public TabTest {};

TEST_F(TabPictures, NewGamesAClickChangesOnlyItsOwnBox) {
  frmConfigure& f = OpenPage(TabNewGames);
  // Lets pending paints finish, so that the before picture already holds the opened page and later
  // differences come from the click alone.
  ft::processEvents();
  const ft::Image before = ft::grab(f);
  ClickBox(f.chkDifficulty(LevelHard));
  ft::processEvents();
  const ft::Image after = ft::grab(f);
  EXPECT_TRUE(after.save(OutputFile("configure_newgames.png")));
  EXPECT_NE(WantedLevels & Bit[LevelHard], 0);
  // Both images are indexed with the after picture's size, so their widths must match.
  ASSERT_EQ(before.width(), after.width());
  const ft::Rect box = ft::clientRect(f.chkDifficulty(LevelHard));
  int changed = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) {
        ++changed;
        // An assertion, so the loop stops at the first pixel outside the box instead of reporting
        // every one.
        ASSERT_TRUE(Inside(box, x, y)) << "(" << x << ", " << y << ") outside " << box;
      }
  // A click that repainted nothing would also pass the loop, so at least one pixel must change.
  EXPECT_GT(changed, 0);
}

// The pixels of a label's text: those not of the page's grey.
std::vector<int32_t> TextPixels(const ft::Image& shot, const ft::Rect& r) {
  // Pixels are collected row by row; a rect of plain page grey gives an empty vector, which the
  // caller rejects.
  std::vector<int32_t> out;
  for (int y = r.top; y < r.top + r.height; ++y)
    for (int x = r.left; x < r.left + r.width; ++x)
      if (shot.pixel(x, y) != 0xC0C0C0) out.push_back(shot.pixel(x, y));
  return out;
}

TEST_F(TabPictures, LogicTheRightClickedLabelIsRedWhileItsMenuIsOpen) {
  frmConfigure& f = OpenPage(TabLogic);
  ft::Image shot;
  // The grab runs inside the watch's callback, so the picture shows label 10 while its menu is
  // still open.
  ft::PopupWatch watch([&] {
    ft::processEvents();
    shot = ft::grab(f);
  });
  // Button 2 is the right button, at 4, 4 inside label 10.
  ft::mouseDown(f.lblDifficulty(10), 4, 4, 2);
  ft::mouseUp(f.lblDifficulty(10), 4, 4, 2);
  ASSERT_TRUE(watch.opened()) << "the menu opened";
  EXPECT_TRUE(shot.save(OutputFile("configure_logic.png")));
  for (int k = 1; k <= 18; ++k) {
    const std::vector<int32_t> text = TextPixels(shot, ft::clientRect(f.lblDifficulty(k)));
    ASSERT_FALSE(text.empty()) << k;
    bool pure = false;
    for (int32_t p : text) {
      // The pixel holds red in the low byte, then green, then blue, so 0x0000FF has r 0xFF and g =
      // b 0.
      const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
      if (k == 10) {
        // A red or reddish anti-aliased shade, e.g. 0x8080FF gives r 0xFF, g = b 0x80.
        EXPECT_TRUE(r > g && g == b) << k << ": " << std::hex << p;
        pure = pure || (r > 0xD0 && g < 0x50);
      } else {
        // All other labels are neutral shades of grey.
        EXPECT_TRUE(r == g && g == b) << k << ": " << std::hex << p;
        pure = pure || r < 0x30;
      }
    }
    // Anti-aliasing alone could pass the colour checks, so each label also needs one strong pixel:
    // near-pure red for label 10, near-black for the rest.
    EXPECT_TRUE(pure) << "label " << k << " has a fully inked pixel";
  }
}

TEST_F(TabPictures, CoordinatesScrolledToTheEndShowTheLastRowInFull) {
  frmConfigure& f = OpenPage(TabCoordinates);
  ASSERT_TRUE(f.vsbTabContainer.visible());
  // Scrolling to the maximum should move the page up, as the top() check below requires.
  f.vsbTabContainer.setValue(int(f.vsbTabContainer.max()));
  ft::processEvents();
  const ft::Image shot = ft::grab(f);
  EXPECT_TRUE(shot.save(OutputFile("configure_coordinates.png")));
  forms::PictureBox& page = f.picTabCoordinates;
  // x0 and y0 are the page's origin in client pixels: the container's offset plus the page's own
  // offset, which is negative once scrolled.
  const int x0 = int(std::nearbyint(f.picTabContainer.left() + page.left()));
  const int y0 = int(std::nearbyint(f.picTabContainer.top() + page.top()));
  EXPECT_LT(page.top(), 0);
  // a centres a span 495 pixels wide, nine columns of 55, in the page; a page 595 wide gives a =
  // 50.
  const int a = int(std::nearbyint(page.width() - 495)) / 2;
  const int b = int(std::nearbyint(f.cmdCoordFirst.top() + f.cmdCoordFirst.height() + 15));
  // Rows b + 324 and b + 325 (324 = 9 x 36) are the black bottom edge of the ninth row, sampled
  // every 11 pixels.
  for (int x = a; x < a + 495; x += 11) {
    EXPECT_EQ(shot.pixel(x0 + x, y0 + b + 324), 0) << x;
    EXPECT_EQ(shot.pixel(x0 + x, y0 + b + 325), 0) << x;
  }
  for (int c = 0; c < 9; ++c) {
    // Near the top-left and bottom-right corners of each cell in the ninth row (b + 291 and b +
    // 321), the cell is white.
    EXPECT_EQ(shot.pixel(x0 + a + 55 * c + 3, y0 + b + 36 * 8 + 3), 0xFFFFFF) << c;
    EXPECT_EQ(shot.pixel(x0 + a + 55 * c + 51, y0 + b + 36 * 9 - 3), 0xFFFFFF) << c;
  }
  // Below the grid the page grey shows, so the last row is not cut off by the window's bottom.
  EXPECT_EQ(shot.pixel(x0 + a + 200, y0 + b + 330), 0xC0C0C0) << "page below the grid";
}

// --- The load of these pages ---

TEST_F(TabPictures, TheLoadRaisesNothingButTheOptionsThatStoreWhatTheyLoaded) {
  // Non-default values go in before the window opens, so that any change the load makes to them
  // shows in the checks below.
  AlertTechniques = Bit[3] | Bit[12];
  SolveTechniques = Bit[1] | Bit[19] | Bit[30];
  IncludeSingles = true;
  PrimaryGridThickness = 6;
  SecondaryGridThickness = 2;
  Ext3DBorderThickness = 9;
  ExtMarginThickness = 30;
  PrimGrid3D = SecGrid3D = ExposedCells3D = UnknownCells3D = SelectedCells3D = true;
  PencilmarkGrid = 1;
  PencilmarkGridLines = true;
  RevealPattern = 9;
  ColumnNotation = 4;
  RowNotation = 2;
  CoordSeparator = 3;
  CoordBrackets = 1;
  // Open, not OpenPage, so the hook calls made during the load are kept for the check.
  frmConfigure& f = Open(TabGrid);
  EXPECT_EQ(hooks.calls,
            (std::vector<std::string>{"PlaceForm open=1", "RefreshMainForm", "RefreshMainForm"}))
      << "column and row store their value and repaint the main window; nothing else runs";
  EXPECT_EQ(AlertTechniques, Bit[3] | Bit[12]);
  EXPECT_EQ(SolveTechniques, Bit[1] | Bit[19] | Bit[30]);
  EXPECT_TRUE(PrimGrid3D && SecGrid3D && ExposedCells3D && UnknownCells3D && SelectedCells3D);
  EXPECT_TRUE(IncludeSingles);
  EXPECT_EQ(PencilmarkGrid, 1);
  EXPECT_TRUE(PencilmarkGridLines);
  EXPECT_EQ(RevealPattern, 9);
  EXPECT_EQ(ColumnNotation, 4);
  EXPECT_EQ(RowNotation, 2);
  EXPECT_EQ(CoordSeparator, 3);
  EXPECT_EQ(CoordBrackets, 1);
  EXPECT_EQ(f.lblPrimGridThick.caption(), "6");
  EXPECT_EQ(f.lblSecGridThick.caption(), "2");
  EXPECT_EQ(f.lblThicknessExt3DBorder.caption(), "9");
  EXPECT_EQ(f.lblExtMarginThickness.caption(), "30");
  EXPECT_EQ(PrimaryGridThickness, 6);
  EXPECT_EQ(ExtMarginThickness, 30);
  // The load must end with events let through again, or later user changes would be ignored.
  EXPECT_FALSE(f.SuppressEvents);
}

// --- The Grid page drives the real board ---

class GridOnTheBoard : public mwtest::ProgramTest {};

TEST_F(GridOnTheBoard, DraggingThePrimaryBarThickensTheBoxLinesLive) {
  Run(nullptr, [&] {
    frmMain& m = mwtest::Main();
    // Switched off before the window opens, so that the box line is drawn in the single colour the
    // pixel checks expect.
    PrimGrid3D = false;
    ConfigTab = TabGrid;
    frmConfigure& f = forms::form<frmConfigure>();
    f.show(0);
    ASSERT_TRUE(ft::waitShown(f));
    ASSERT_TRUE(ft::resizeClient(f, 700, 600));
    forms::HScrollBar& bar = f.hsbPrimGridThick;
    // y is the bar's vertical middle, so each press and move lands on the thumb.
    const int from = bar.value(), y = ft::controlRect(bar).height / 2;
    ft::mouseDown(bar, ft::thumbCentreAt(bar, from), y);
    // The drag passes through the half-way value before 20; from 4 it moves to 12, then 20.
    for (int v : {from + (20 - from) / 2, 20}) ft::mouseMove(bar, ft::thumbCentreAt(bar, v), y);
    ft::mouseUp(bar, ft::thumbCentreAt(bar, 20), y);
    ASSERT_EQ(PrimaryGridThickness, 20);
    EXPECT_EQ(f.lblPrimGridThick.caption(), "20");
    ft::processEvents();
    const ft::Image shot = ft::grab(m);
    EXPECT_TRUE(shot.save(OutputFile("configure_grid_board.png")));
    const int x0 = int(m.picBoard.left()), y0 = int(m.picBoard.top());
    const int edge = x0 + ColumnLeft(4), row = y0 + RowTop(2) + CellHeight / 2;
    // The 20 pixels left of column 4's edge, in the middle of row 2, carry the box line colour;
    // the two checks after it show the line is exactly 20 wide.
    for (int x = edge - 20; x < edge; ++x)
      EXPECT_EQ(shot.pixel(x, row), Colors[ColorBoxLines]) << "x " << x - edge;
    EXPECT_NE(shot.pixel(edge - 21, row), Colors[ColorBoxLines]);
    EXPECT_NE(shot.pixel(edge, row), Colors[ColorBoxLines]);

    // The View menu's Coordinates widens a narrow margin through the open window's bar.
    if (ShowCoordinates) ft::chooseMenu(m.mnuViewCoordinates);
    f.hsbExtMarginThickness.setValue(10);
    ASSERT_FALSE(ShowCoordinates);
    ft::chooseMenu(m.mnuViewCoordinates);
    EXPECT_TRUE(ShowCoordinates);
    // With a margin of 10, switching coordinates on raises it to 28, and the open window's bar and
    // label follow.
    EXPECT_EQ(ExtMarginThickness, 28);
    EXPECT_EQ(f.hsbExtMarginThickness.value(), 28);
    EXPECT_EQ(f.lblExtMarginThickness.caption(), "28");
    f.hide();
    CloseMain();
  });
}

}  // namespace
}  // namespace cfgtest
