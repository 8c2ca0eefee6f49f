// The Preset Grids page: the eight looks and what choosing one writes and calls, the Grid
// page following under Busy, the focus mark and the keys, and the previews drawn from the
// looks themselves.
#include <cmath>
#include <vector>

#include "configure/board_looks.h"
#include "configure_fixture.h"
#include "forms/environment.h"
#include "mainwindow/texture_tiles.h"

namespace cfgtest {
namespace {

using namespace CNST;

// The looks as the settings table gives them: one row per setting, one column per look.
constexpr int32_t kLooks[21][8] = {
    {0xFA7578, 0xFFFFFF, 0x506020, 0x2A262B, 0xBBB9B9, 0x77, 0xFF9411, 0xC0C0C0},
    {0xFFFFFF, 0xFFFFFF, 0x6B7842, 0x2A262B, 0xBBB9B9, 0x66B3FF, 0xFFB355, 0xC0C0C0},
    {0xC486FE, 0xCDCDCD, 0xFDA236, 0xFF8A03, 0xFFFF77, 0x4444FF, 0xFFFFFF, 0xFFFF77},
    {0xF7F4F6, 0, 0xFFFFFF, 0xFEFE, 0xD30002, 0x11FFFF, 0, 0},
    {0, 0x6E6E6E, 0xFFFFFF, 0xF6F6F6, 0, 0, 0, 0xEE0000},
    {0, 0, 0, 0x77FFFF, 0x5555FF, 0x3C77, 0, 0xC0C0C0},
    {0x5D5D5D, 0, 0, 0x77FFFF, 0, 0x4D99, 0, 0xC0C0C0},
    {0xBB6700, 0x888888, 0xFFFFFF, 0x6E6E6E, 0x6E6E6E, 0, 0x6E6E6E, 0x6E6E6E},
    {0x4FB03, 0xFE00, 0xCCCC, 0x7FFF, 0xFFFF, 0xFF4444, 0xFFFF, 0xFF77FF},
    {0x46BB00, 0x87FC87, 0x8888, 0x465C7, 0xAAAA, 0xFFB355, 0xAAAA, 0xFF66BE},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFFFFFF, 0xFF, 0xFF},
    {0xFFC789, 0xFFC789, 0, 0, 0xCC6E03, 0xBBBBBB, 0x838383, 0x86004C},
    {4, 0, 0, 0, 9, 7, 0, 0},
    {0, 0, 0, 0, 9, 7, 0, 0},
    {0, 0, 0, 0, 8, 7, 0, 1},
    {-1, 0, -1, 0, -1, 0, -1, -1},
    {8, 4, 8, 16, 16, 20, 14, 12},
    {0, 0, 0, -1, -1, -1, 0, 0},
    {1, 1, 0, 6, 0, 6, 4, 4},
    {0, 0, 0, -1, -1, -1, 0, 0},
    {10, 10, 10, 0, 0, 0, 8, 12},
};

// The settings a look writes, in the order of the table's rows.
std::vector<int32_t> LookSettings() {
  // Rows 0..11 are the twelve colours.
  std::vector<int32_t> v(Colors, Colors + 12);
  // Rows 12..14 are the three textures.
  for (int32_t x : {ExposedTexture, UnexposedTexture, BoardTexture}) v.push_back(x);
  // The table has one row, 15, for all three cell 3D flags, so they must agree before that row is
  // written.
  EXPECT_EQ(ExposedCells3D, UnknownCells3D);
  EXPECT_EQ(ExposedCells3D, SelectedCells3D);
  // A true flag is written as -1 and a false one as 0, which is how the table holds them.
  v.push_back(ExposedCells3D ? -1 : 0);
  // Rows 16..20 are the grid thickness and 3D settings in table order.
  v.push_back(PrimaryGridThickness);
  v.push_back(PrimGrid3D ? -1 : 0);
  v.push_back(SecondaryGridThickness);
  v.push_back(SecGrid3D ? -1 : 0);
  v.push_back(Ext3DBorderThickness);
  return v;
}

// Look n's 21 values, in the same order as LookSettings.
std::vector<int32_t> Column(int n) {
  std::vector<int32_t> v;
  for (const auto& row : kLooks) v.push_back(row[n]);
  return v;
}

class PresetGrids : public ConfigureTest {
 protected:
  frmConfigure& OpenPresets() {
    frmConfigure& f = Open(TabPresetGrids);
    SetClient(f, 700, 600);
    forms::testing::processEvents();
    // The load's calls are cleared, so the tests compare only what a look calls.
    hooks.calls.clear();
    return f;
  }
  // A look always calls these five hooks in this order. The margin colour passed to
  // SetMainBackColor is the look's row 11.
  static std::vector<std::string> LookCalls(int32_t margin) {
    return {"LayoutMainForm", "DrawBoard", "SetMainBackColor " + std::to_string(margin),
            "SetContrastTextColor", "RefreshMainForm"};
  }
};

TEST_F(PresetGrids, EveryLookWritesItsValuesAndLeavesTheMarginAndPencilmarksAlone) {
  frmConfigure& f = OpenPresets();
  for (int n = 0; n < 8; ++n) {
    if (n == DefaultPresetLook) continue;
    SCOPED_TRACE("look " + std::to_string(n));
    // Marker values set before each click show that a look writes neither the margin thickness nor
    // the pencilmark settings.
    ExtMarginThickness = 37;
    PencilmarkGrid = 1;
    PencilmarkGridLines = true;
    hooks.calls.clear();
    forms::testing::click(f.picPresetGrid(n), 20, 20);
    EXPECT_EQ(LookSettings(), Column(n));
    EXPECT_EQ(ExtMarginThickness, 37);
    EXPECT_EQ(PencilmarkGrid, 1);
    EXPECT_TRUE(PencilmarkGridLines);
    EXPECT_EQ(hooks.calls, LookCalls(kLooks[11][n]));
    // The Grid page shows the look; its handlers stored nothing and called nothing.
    EXPECT_EQ(f.lblPrimGridThick.caption(), std::to_string(kLooks[16][n]));
    EXPECT_EQ(f.lblSecGridThick.caption(), std::to_string(kLooks[18][n]));
    EXPECT_EQ(f.lblThicknessExt3DBorder.caption(), std::to_string(kLooks[20][n]));
    EXPECT_EQ(f.hsbExtMarginThickness.value(), 37);
    EXPECT_EQ(f.lblExtMarginThickness.caption(), "37");
    EXPECT_EQ(f.chk3DExposedCells.value(), kLooks[15][n] ? 1 : 0);
    EXPECT_EQ(f.chk3DUnknownCells.value(), kLooks[15][n] ? 1 : 0);
    EXPECT_EQ(f.chk3DSelectedCells.value(), kLooks[15][n] ? 1 : 0);
    EXPECT_EQ(f.chk3DPrimGrid.value(), kLooks[17][n] ? 1 : 0);
    EXPECT_EQ(f.chk3DSecGrid.value(), kLooks[19][n] ? 1 : 0);
    // Busy is back to false after the look, so the Grid handlers are live again.
    EXPECT_FALSE(f.Busy);
  }
}

TEST_F(PresetGrids, TheDefaultLookCallsSetDefaultLookWhichWritesTheSameColumn) {
  frmConfigure& f = OpenPresets();
  // Preview 2 is the default look, and SetDefaultLook must be the first call logged.
  forms::testing::click(f.picPresetGrid(2), 20, 20);
  EXPECT_EQ(hooks.count("SetDefaultLook"), 1);
  EXPECT_EQ(hooks.calls.front(), "SetDefaultLook");
  // The real default look is the table's column, so its preview shows it.
  for (int32_t& c : Colors) c = 0x123456;
  PrimaryGridThickness = 33;
  ExposedCells3D = UnknownCells3D = SelectedCells3D = false;
  CNST::SetDefaultLook();
  EXPECT_EQ(LookSettings(), Column(2));
}

TEST_F(PresetGrids, LookFiveIsTexturedWithWhiteAlertsAndGridLinesIn3D) {
  frmConfigure& f = OpenPresets();
  forms::testing::click(f.picPresetGrid(5), 20, 20);
  // Column 5: textures 7, 7 and 7, cell 3D row 0, and both grid 3D rows -1.
  EXPECT_EQ(ExposedTexture, 7);
  EXPECT_EQ(UnexposedTexture, 7);
  EXPECT_EQ(BoardTexture, 7);
  EXPECT_EQ(Colors[ColorAlertsAndLinks], 0xFFFFFF);
  EXPECT_FALSE(ExposedCells3D);
  EXPECT_FALSE(UnknownCells3D);
  EXPECT_FALSE(SelectedCells3D);
  EXPECT_TRUE(PrimGrid3D);
  EXPECT_TRUE(SecGrid3D);
}

TEST_F(PresetGrids, ALookDuringAPrintRunKeepsBusySet) {
  frmConfigure& f = OpenPresets();
  // Busy already set must stay set, yet the look still writes and calls the full sequence.
  f.Busy = true;  // a print run holds it
  f.picPresetGrid_Click(4);
  EXPECT_TRUE(f.Busy);
  EXPECT_EQ(hooks.calls, LookCalls(kLooks[11][4]));
}

TEST_F(PresetGrids, TabbingOntoAPreviewMarksItAndSpaceOrEnterApplyIt) {
  frmConfigure& f = OpenPresets();
  const int32_t before = Colors[0];
  f.picPresetGrid(0).setFocus();
  forms::testing::processEvents();
  hooks.calls.clear();
  // Key 9 is Tab, sent to the window so the focus moves on from preview 0.
  forms::testing::keyPress(f, 9);  // Tab
  forms::testing::processEvents();
  int k = -1;
  for (int i = 0; i < 8; ++i)
    if (f.activeControl() == &f.picPresetGrid(i)) k = i;
  ASSERT_GE(k, 0) << "the Tab key moved to a preview";
  EXPECT_NE(k, 0);
  // The dotted mark round the focused picture, in the window-text colour; nothing applied.
  forms::PictureBox& p = f.picPresetGrid(k);
  const int x1 = int(std::lround(p.left())) - 5, y1 = int(std::lround(p.top())) - 5;
  const int x2 = int(std::lround(p.left() + p.width())) + 4;
  const int y2 = int(std::lround(p.top() + p.height())) + 4;
  const int32_t ink = forms::SystemColors::windowText();
  EXPECT_EQ(f.picTabPresetGrids.point(x1, y1), ink);
  EXPECT_EQ(f.picTabPresetGrids.point(x2, y2), ink);
  EXPECT_EQ(f.picTabPresetGrids.point(x1 + 1, y1), ink);
  // The outline starts at x1 with three pixels drawn and three left out, so x1 + 3 is the first
  // gap. The pixel inside the corner stays grey because only the outline is drawn.
  EXPECT_EQ(f.picTabPresetGrids.point(x1 + 3, y1), 0xC0C0C0) << "dots: 3 on, 3 off";
  EXPECT_EQ(f.picTabPresetGrids.point(x1, y1 + 3), 0xC0C0C0);
  EXPECT_EQ(f.picTabPresetGrids.point(x1 - 1, y1), 0xC0C0C0);
  EXPECT_EQ(f.picTabPresetGrids.point(x1 + 1, y1 + 1), 0xC0C0C0) << "an outline only";
  EXPECT_TRUE(hooks.calls.empty());
  EXPECT_EQ(Colors[0], before);

  // Key 32 is Space, and it applies the focused look.
  forms::testing::keyPress(p, 32);  // Space
  EXPECT_EQ(LookSettings(), Column(k == 2 ? 2 : k)) << "look " << k;
  EXPECT_EQ(hooks.count("LayoutMainForm"), 1);
  // Enter reaches the picture too: the window has no default button.
  const int other = k == 7 ? 6 : 7;
  f.picPresetGrid(other).setFocus();
  forms::testing::processEvents();
  hooks.calls.clear();
  forms::testing::keyPress(f.picPresetGrid(other), 13);
  EXPECT_EQ(LookSettings(), Column(other));
  EXPECT_EQ(hooks.calls, LookCalls(kLooks[11][other]));
  // Another key does nothing.
  hooks.calls.clear();
  // Key 65, letter A, applies nothing.
  forms::testing::keyPress(f.picPresetGrid(other), 65);
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(PresetGrids, TheMarkStaysUntilThePageBarTakesTheFocus) {
  frmConfigure& f = OpenPresets();
  // GotFocus is called directly so the mark is drawn without moving the focus.
  f.picPresetGrid_GotFocus(3);
  forms::PictureBox& p = f.picPresetGrid(3);
  const int x1 = int(std::lround(p.left())) - 5, y1 = int(std::lround(p.top())) - 5;
  f.picTabPresetGrids.refresh();
  forms::testing::processEvents();
  EXPECT_EQ(f.picTabPresetGrids.point(x1, y1), forms::SystemColors::windowText())
      << "the page keeps its image over a repaint";
  // The page bar getting the focus erases the mark back to grey.
  f.vsbTabContainer.onGotFocus();
  EXPECT_EQ(f.picTabPresetGrids.point(x1, y1), 0xC0C0C0);
}

TEST_F(PresetGrids, ALookRefreshesTheColorsPage) {
  frmConfigure& f = OpenPresets();
  int paints = 0;
  const auto wired = f.picTabTableColors.onPaint;
  // The wrapper counts paints and still runs the page's own painter.
  f.picTabTableColors.onPaint = [&] {
    ++paints;
    wired();
  };
  Select(f, TabColors);
  forms::testing::processEvents();
  paints = 0;
  f.picPresetGrid_Click(1);
  // Exactly one repaint of the Colors page per look.
  EXPECT_EQ(paints, 1);
}

// Pixel of a tile, as the previews read it.
int32_t TilePixel(int32_t tile, int x, int y) {
  // The coordinates wrap at TextureTileSize, and the row is offset to where the tile starts in the
  // strip.
  return PreviewTextures().point(x % TextureTileSize, TileTop(tile) + y % TextureTileSize);
}

TEST_F(PresetGrids, EachPreviewShowsItsLook) {
  frmConfigure& f = OpenPresets();
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE("look " + std::to_string(n));
    const BoardLook& look = PresetLook(n);
    forms::PictureBox& p = f.picPresetGrid(n);
    // Preview 7 is 129 px square. Every other preview is 130.
    const int size = n == 7 ? 129 : 130;
    EXPECT_EQ(p.ImageSurface::width(), size);
    EXPECT_EQ(p.ImageSurface::height(), size);
    EXPECT_EQ(p.width(), size);
    forms::ImageSurface fresh;
    PaintLookPreview(fresh, n);
    // The shown image must equal a fresh paint of the same look, pixel for pixel.
    EXPECT_TRUE(forms::testing::imageOf(p) == forms::testing::imageOf(fresh));
    EXPECT_EQ(p.point(0, 0), kLooks[11][n]) << "the corner is the margin";
    EXPECT_EQ(p.point(size - 1, size - 1), kLooks[11][n]);
    const PreviewGeometry g = PreviewLayout(look, size);
    // The pixel checks rely on cell (1, 1) being a given and cell (3, 1) not.
    ASSERT_NE(PreviewGiven(1, 1), 0);
    ASSERT_EQ(PreviewGiven(3, 1), 0);
    // A given cell is row 0's colour ANDed with the row 12 tile. An unknown cell uses row 1 and
    // the row 13 tile. The selected cell is row 2's colour alone.
    EXPECT_EQ(p.point(g.CellLeft(1) + 1, g.CellTop(1) + 1),
              kLooks[0][n] & TilePixel(kLooks[12][n], 1, 1))
        << "a given cell";
    EXPECT_EQ(p.point(g.CellLeft(3) + 1, g.CellTop(1) + 1),
              kLooks[1][n] & TilePixel(kLooks[13][n], 1, 1))
        << "an unknown cell";
    EXPECT_EQ(p.point(g.CellLeft(PreviewSelectedCol) + 1, g.CellTop(PreviewSelectedRow) + 1),
              kLooks[2][n])
        << "the selected cell";
    const int y = g.CellTop(1) + 1;
    // The box line at gridLeft is row 5's colour ANDed with the row 14 tile, sampled with y taken
    // from the grid's top.
    EXPECT_EQ(p.point(g.gridLeft, y), kLooks[5][n] & TilePixel(kLooks[14][n], 0, y - g.gridTop))
        << "a box line";
  }
}

}  // namespace
}  // namespace cfgtest
