// The Colors page: the slot buttons and the colour bars, the margin colour's main-window
// follow-up, the tile field, the swatch copy, the palette under real presses, and the page
// paint (swatches, textured swatches, the tile field only for textured slots).
#include <cmath>
#include <vector>

#include "configure/board_looks.h"
#include "configure/color_palette.h"
#include "configure_fixture.h"
#include "forms/testing/content_check.h"
#include "mainwindow/primitives.h"
#include "mainwindow/texture_tiles.h"

namespace cfgtest {
namespace {

using namespace CNST;

// Recording hooks whose contrast call also does the real work, so the margin text is seen.
class ContrastHooks : public RecordingHooks {
 public:
  // Records the call, then runs the real contrast routine so that TextColor actually changes and
  // the margin test can check the text colour it picks.
  void SetContrastTextColor() override {
    RecordingHooks::SetContrastTextColor();
    CNST::SetContrastTextColor();
  }
};

class ColorsPage : public ConfigureTest {
 protected:
  void SetUp() override {
    ConfigureTest::SetUp();
    // Replaces the hooks that ConfigureTest::SetUp installed, so every call from the window is
    // recorded in contrast and not in hooks; TearDown sets the pointer back to null.
    CNST::SetConfigureHooks(&contrast);
  }
  frmConfigure& OpenColors() {
    frmConfigure& f = Open(TabColors);
    SetClient(f, 700, 600);
    forms::testing::processEvents();
    // Calls made while the window opens and lays out are dropped, so each test counts only the
    // calls its own actions cause.
    contrast.calls.clear();
    return f;
  }
  // Page pixels of the option buttons' and palette's places.
  static int L(frmConfigure& f) { return int(std::lround(f.optTableColors(0).left())); }
  // Top and height of option button i, rounded to whole page pixels; swatches and swatch zones are
  // placed relative to these.
  static int T(frmConfigure& f, int i) { return int(std::lround(f.optTableColors(i).top())); }
  static int H(frmConfigure& f, int i) { return int(std::lround(f.optTableColors(i).height())); }
  // Left and top of the palette picture in the page; the tile field is found at fixed offsets from
  // this corner.
  static int PL(frmConfigure& f) { return int(std::lround(f.picColorpal.left())); }
  static int PT(frmConfigure& f) { return int(std::lround(f.picColorpal.top())); }
  // A press and release at one point on the page picture itself, not on any control on it.
  void PressPage(frmConfigure& f, int x, int y) {
    forms::testing::mouseDown(f.picTabTableColors, x, y);
    forms::testing::mouseUp(f.picTabTableColors, x, y);
  }
  // Pixel (x, y) of the given tile in the main window's texture strip, with TileTop giving the
  // tile's first row; expected swatch and field pixels are built from this.
  static int32_t Tile(int32_t tile, int x, int y) {
    return forms::form<frmMain>().picTexture.point(x, TileTop(tile) + y);
  }

  ContrastHooks contrast;
};

TEST_F(ColorsPage, TheBarsGiveTheSlotItsColourWithOneRedrawPerChange) {
  frmConfigure& f = OpenColors();
  struct Case {
    int r, g, b;
    int32_t color;
  };
  // Red sits in the low byte: for example 18, 52, 86 gives 0x56 << 16 | 0x34 << 8 | 0x12 =
  // 0x563412.
  for (const Case& c : {Case{255, 0, 0, 0xFF}, Case{0, 255, 0, 0xFF00}, Case{0, 0, 255, 0xFF0000},
                        Case{18, 52, 86, 0x563412}}) {
    // Each case starts from black with the bars matching it. Zero components are skipped so that
    // changed counts only the bars that really move.
    Colors[0] = 0;
    f.SetColorScrollbars();
    contrast.calls.clear();
    int changed = 0;
    for (int i = 0; i <= 2; ++i) {
      const int v = i == 0 ? c.r : i == 1 ? c.g
                                          : c.b;
      if (v == 0) continue;
      f.hsbColor(i).setValue(v);
      ++changed;
      // Each bar that moves adds exactly one board redraw.
      EXPECT_EQ(contrast.count("DrawBoard"), changed);
    }
    EXPECT_EQ(Colors[0], c.color);
    // Slot 0 is not the margin slot, so the main window's background is left alone.
    EXPECT_EQ(contrast.count("SetMainBackColor " + std::to_string(c.color)), 0) << "slot 0";
  }
}

TEST_F(ColorsPage, AThumbDragRecolours) {
  frmConfigure& f = OpenColors();
  Colors[2] = 0;
  forms::testing::click(f.optTableColors(2), 5, 5);
  // Green bar stepped to 10, 20 and 30: three Scroll redraws plus one Change at the release gives
  // 4, and the slot ends at 30 << 8 = 0x1E00.
  forms::testing::dragThumb(f.hsbColor(1), {10, 20, 30});
  EXPECT_EQ(Colors[2], 30 << 8);
  EXPECT_EQ(contrast.count("DrawBoard"), 4) << "the Scroll of each step, then the Change at the release";
}

TEST_F(ColorsPage, ChoosingASlotMovesTheBarsWithoutChangingAColour) {
  frmConfigure& f = OpenColors();
  Colors[7] = 0x563412;
  int32_t before[12];
  for (int i = 0; i < 12; ++i) before[i] = Colors[i];
  forms::testing::click(f.optTableColors(7), 5, 5);
  // Choosing a slot splits its colour into the bars: 0x563412 gives red 0x12, green 0x34 and blue
  // 0x56.
  EXPECT_EQ(f.ColorSlot, 7);
  EXPECT_EQ(f.hsbColor(0).value(), 0x12);
  EXPECT_EQ(f.hsbColor(1).value(), 0x34);
  EXPECT_EQ(f.hsbColor(2).value(), 0x56);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Colors[i], before[i]);
  // Moving the bars to match the slot must not be taken for a user change: nothing is redrawn, no
  // slot is altered, and Busy ends up false again.
  EXPECT_EQ(contrast.count("DrawBoard"), 0);
  EXPECT_FALSE(f.Busy);
}

TEST_F(ColorsPage, AColourWithAHighByteStillGivesBarsInRange) {
  frmConfigure& f = OpenColors();
  // The 0xFF top byte is ignored; each bar takes only its own byte, so every value stays within 0
  // to 255.
  Colors[0] = int32_t(0xFF102030u);
  f.SetColorScrollbars();
  EXPECT_EQ(f.hsbColor(0).value(), 0x30);
  EXPECT_EQ(f.hsbColor(1).value(), 0x20);
  EXPECT_EQ(f.hsbColor(2).value(), 0x10);
}

TEST_F(ColorsPage, SetColorScrollbarsPutsBusyBackAsItFoundIt) {
  frmConfigure& f = OpenColors();
  // Busy is put back to the value it had on entry rather than forced to false, so a caller that
  // already holds Busy keeps it.
  f.Busy = true;
  f.SetColorScrollbars();
  EXPECT_TRUE(f.Busy);
  f.Busy = false;
  f.SetColorScrollbars();
  EXPECT_FALSE(f.Busy);
}

TEST_F(ColorsPage, TheMarginSlotRecoloursTheMainWindowAndItsText) {
  frmConfigure& f = OpenColors();
  // Slot 11 is the margin slot, so its colour also goes to the main window.
  forms::testing::click(f.optTableColors(11), 5, 5);
  // 350 in all gives white text, 351 black.
  f.hsbColor(0).setValue(100);
  f.hsbColor(1).setValue(100);
  contrast.calls.clear();
  f.hsbColor(2).setValue(150);
  // Order of the follow-up: main background first, then the text contrast, then the main window
  // refresh, then the board redraw. Here 150, 100, 100 gives 0x966464.
  EXPECT_EQ(contrast.calls, (std::vector<std::string>{"SetMainBackColor " + std::to_string(0x966464),
                                                      "SetContrastTextColor", "RefreshMainForm",
                                                      "DrawBoard"}));
  // TextColor is set only because ContrastHooks runs the real contrast routine.
  EXPECT_EQ(TextColor, 0xFFFFFF);
  f.hsbColor(2).setValue(151);
  EXPECT_EQ(TextColor, 0);
}

TEST_F(ColorsPage, TheTileFieldSetsTheSlotsTexture) {
  frmConfigure& f = OpenColors();
  const int pl = PL(f), pt = PT(f);
  // Slot 2 has no texture: nothing happens, and the field is not drawn.
  forms::testing::click(f.optTableColors(2), 5, 5);
  contrast.calls.clear();
  // All three textures start at 3, so a press that changed any one of them would show.
  ExposedTexture = UnexposedTexture = BoardTexture = 3;
  PressPage(f, pl + 50, pt + 250);
  EXPECT_EQ(ExposedTexture, 3);
  EXPECT_EQ(UnexposedTexture, 3);
  EXPECT_EQ(BoardTexture, 3);
  EXPECT_TRUE(contrast.calls.empty());

  forms::testing::click(f.optTableColors(0), 5, 5);
  struct Case {
    int dx, dy;
    int32_t tile;  // -1: nothing
  };
  // The field runs from dx 2 to 145 and dy 239 to 334: three columns 48 wide and four rows 24
  // high, with tile = row * 3 + column. For example (145, 334) gives column 143 / 48 = 2 and row
  // 95 / 24 = 3, so tile 11. The remaining cases fall one pixel outside each edge.
  for (const Case& c : {Case{2, 239, 0}, Case{145, 334, 11}, Case{1, 250, -1}, Case{146, 250, -1},
                        Case{50, 238, -1}, Case{50, 335, -1}}) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    // Reset before each press so that a press that does nothing leaves 5 in place.
    ExposedTexture = 5;
    contrast.calls.clear();
    PressPage(f, pl + c.dx, pt + c.dy);
    EXPECT_EQ(ExposedTexture, c.tile == -1 ? 5 : c.tile);
    EXPECT_EQ(contrast.count("DrawBoard"), c.tile == -1 ? 0 : 1);
  }

  forms::testing::click(f.optTableColors(1), 5, 5);
  // Slot 1 sets UnexposedTexture: (50, 263) gives column 48 / 48 = 1 and row 24 / 24 = 1, so tile
  // 4.
  PressPage(f, pl + 50, pt + 263);
  EXPECT_EQ(UnexposedTexture, 4);

  forms::testing::click(f.optTableColors(5), 5, 5);
  // Slot 5 sets BoardTexture: (98, 239) gives column 96 / 48 = 2 and row 0, so tile 2.
  PressPage(f, pl + 98, pt + 239);
  EXPECT_EQ(BoardTexture, 2);
  // Both grid-line swatches show the board tile over their colour.
  const int l = L(f), w = int(std::lround(f.optTableColors(0).width()));
  for (int slot : {5, 6}) {
    // The swatch starts 2 pixels right of the option button and 3 below its top; the pixel checked
    // is (10, 5) inside it. The tile is combined with the colour by bitwise AND.
    const int x = l + w + 2 + 10, y = T(f, slot) + 3 + 5;
    EXPECT_EQ(f.picTabTableColors.point(x, y), Colors[slot] & Tile(2, 10, 5)) << slot;
  }
}

TEST_F(ColorsPage, ASwatchClickCopiesThatSlotsColourInsideItsZoneOnly) {
  frmConfigure& f = OpenColors();
  // Slot i holds 0x010101 * (i + 1), so slot 3 is 0x040404 and slot 8 is 0x090909.
  for (int i = 0; i < 12; ++i) Colors[i] = 0x010101 * (i + 1);
  forms::testing::click(f.optTableColors(3), 5, 5);
  const int l = L(f), y = T(f, 8) + H(f, 8) / 2;
  struct Case {
    int x, y;
    bool copies;
  };
  // Slot 8's swatch zone is x from l + 157 to l + 195 inclusive, at mid-height of its button. The
  // cases check one pixel beyond each end and a point on the button's top edge.
  for (const Case& c : {Case{l + 156, y, false}, Case{l + 157, y, true}, Case{l + 195, y, true},
                        Case{l + 196, y, false}, Case{l + 170, T(f, 8), false}}) {
    SCOPED_TRACE(std::to_string(c.x - l) + ", " + std::to_string(c.y));
    // Slot 3 and the bars are reset for each case, so a copy always shows as 0x040404 becoming
    // 0x090909.
    Colors[3] = 0x040404;
    f.SetColorScrollbars();
    contrast.calls.clear();
    PressPage(f, c.x, c.y);
    EXPECT_EQ(Colors[3], c.copies ? 0x090909 : 0x040404);
    EXPECT_EQ(contrast.count("DrawBoard"), c.copies ? 1 : 0);
    if (c.copies) {
      EXPECT_EQ(f.hsbColor(0).value(), 9) << "the bars follow";
    }
  }
  // A click on the selected slot's own swatch copies the colour onto itself.
  PressPage(f, l + 170, T(f, 3) + H(f, 3) / 2);
  // Copying slot 3 onto itself leaves 0x040404.
  EXPECT_EQ(Colors[3], 0x040404);
  // A click on an option button's caption only selects the slot.
  forms::testing::click(f.optTableColors(8), 20, 5);
  EXPECT_EQ(f.ColorSlot, 8);
  // Slot 8 keeps its own colour; only the selection moved.
  EXPECT_EQ(Colors[8], 0x090909);
}

TEST_F(ColorsPage, APalettePressTakesThePixelsColourAndTheBorderDoesNothing) {
  frmConfigure& f = OpenColors();
  forms::testing::click(f.optTableColors(11), 5, 5);
  struct Pixel {
    int x, y;
    int32_t color;
  };
  // Palette pixels: white at the top-left, black at the bottom-left, and pure red, green and blue
  // on the middle row at x 0, 44 and 88.
  for (const Pixel& p : {Pixel{0, 0, 0xFFFFFF}, Pixel{0, 189, 0}, Pixel{0, 95, 0xFF},
                         Pixel{44, 95, 0xFF00}, Pixel{88, 95, 0xFF0000}}) {
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    Colors[11] = 0x123456;
    contrast.calls.clear();
    // The widget's pixel (x + 2, y + 2): the border is 2 pixels wide.
    forms::testing::mouseDown(f.picColorpal, p.x + 2, p.y + 2);
    forms::testing::mouseUp(f.picColorpal, p.x + 2, p.y + 2);
    EXPECT_EQ(Colors[11], p.color);
    EXPECT_EQ(f.hsbColor(0).value(), p.color & 0xFF);
    EXPECT_EQ(f.hsbColor(1).value(), (p.color >> 8) & 0xFF);
    EXPECT_EQ(f.hsbColor(2).value(), (p.color >> 16) & 0xFF);
    // The margin slot is selected, so every taken colour also goes to the main background once.
    EXPECT_EQ(contrast.count("SetMainBackColor " + std::to_string(p.color)), 1);
    EXPECT_EQ(contrast.count("DrawBoard"), 1);
  }
  // clang-format off
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 50}, {1, 50}, {145, 50}, {146, 50},
                                                      {50, 0}, {50, 1}, {50, 192}, {50, 193}}) {
    // clang-format on
    SCOPED_TRACE("border " + std::to_string(x) + ", " + std::to_string(y));
    Colors[11] = 0x123456;
    contrast.calls.clear();
    forms::testing::mouseDown(f.picColorpal, x, y);
    forms::testing::mouseUp(f.picColorpal, x, y);
    EXPECT_EQ(Colors[11], 0x123456);
    // A border press changes no colour and calls nothing out of the window.
    EXPECT_TRUE(contrast.calls.empty());
  }
}

TEST_F(ColorsPage, ThePaletteIsTheSameOnEveryGenerationAndHoldsItsDocumentedPixels) {
  forms::ImageSurface a, b;
  PaintColorPalette(a);
  PaintColorPalette(b);
  EXPECT_EQ(a.width(), 143);
  EXPECT_EQ(a.height(), 190);
  // Two paintings are compared pixel for pixel, so the palette must not depend on any state that
  // varies between calls.
  EXPECT_TRUE(forms::testing::imageOf(a) == forms::testing::imageOf(b));
  EXPECT_EQ(a.point(0, 0), 0xFFFFFF);
  EXPECT_EQ(a.point(0, 189), 0);
  EXPECT_EQ(a.point(0, 95), 0xFF);
  EXPECT_EQ(a.point(44, 95), 0xFF00);
  EXPECT_EQ(a.point(88, 95), 0xFF0000);
  // Column 140 is a grey ramp from white at the top to black at the bottom; its middle pixel has
  // three equal components.
  EXPECT_EQ(a.point(140, 0), 0xFFFFFF) << "the grey column";
  EXPECT_EQ(a.point(140, 189), 0);
  const int32_t grey = a.point(140, 100);
  EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
  EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
  EXPECT_EQ(PaletteColor(-1, 0), -1);
  // PaletteColor gives -1 for an x just outside 0 to 142.
  EXPECT_EQ(PaletteColor(143, 0), -1);
  // The picture on the page is this palette.
  frmConfigure& f = Open(TabColors);
  EXPECT_TRUE(forms::testing::imageOf(f.picColorpal) == forms::testing::imageOf(a));
  EXPECT_EQ(f.picColorpal.width(), 147);
  // Palette plus a 2-pixel border on every side: 143 + 4 and 190 + 4.
  EXPECT_EQ(f.picColorpal.height(), 194);
}

TEST_F(ColorsPage, ThePaintShowsSwatchesTexturesAndTheFieldOfTexturedSlots) {
  frmConfigure& f = OpenColors();
  // Slot colours fall from 0xF0F0F0 in steps of 0x101010, so every swatch differs.
  for (int i = 0; i < 12; ++i) Colors[i] = 0xF0F0F0 - 0x101010 * i;
  ExposedTexture = 4;
  UnexposedTexture = 1;
  BoardTexture = 12;  // stored tile 12 shows on the swatches
  f.picTabTableColors_Paint();
  const int l = L(f), w = int(std::lround(f.optTableColors(0).width()));
  for (int i = 0; i < 12; ++i) {
    // The pixel (10, 4) inside each swatch; the swatch's top is 3 below its button's top.
    const int x = l + w + 2 + 10, y = T(f, i) + 3 + 4;
    int32_t want = Colors[i];
    // Only slots 0, 1, 5 and 6 are textured, with the exposed, unexposed and board tiles; the
    // other swatches are plain colour.
    if (i == 0) want &= Tile(4, 10, 4);
    if (i == 1) want &= Tile(1, 10, 4);
    if (i == 5 || i == 6) want &= Tile(12, 10, 4);
    EXPECT_EQ(f.picTabTableColors.point(x, y), want) << i;
  }
  // The field shows the tiles unchanged.
  const int pl = PL(f), pt = PT(f);
  // Field cell column 2, row 3 is tile 11, drawn unmixed with any slot colour. Once untextured
  // slot 4 is chosen, the same pixel shows the page's grey instead.
  EXPECT_EQ(f.picTabTableColors.point(pl + 2 + 48 * 2 + 5, pt + 239 + 24 * 3 + 5), Tile(11, 5, 5));
  forms::testing::click(f.optTableColors(4), 5, 5);
  EXPECT_EQ(f.picTabTableColors.point(pl + 2 + 48 * 2 + 5, pt + 239 + 24 * 3 + 5), 0xC0C0C0);
}

TEST_F(ColorsPage, ATileOutsideTheStripDrawsAsTileZero) {
  frmConfigure& f = OpenColors();
  Colors[0] = 0x808080;
  // 40 is past the strip's last tile.
  ExposedTexture = 40;
  f.picTabTableColors_Paint();
  const int l = L(f), w = int(std::lround(f.optTableColors(0).width()));
  // At this pixel the swatch keeps its own colour.
  EXPECT_EQ(f.picTabTableColors.point(l + w + 12, T(f, 0) + 7), 0x808080);
  EXPECT_EQ(TileTop(-1), 0);
  EXPECT_EQ(TileTop(13), 0);
  // TileTop maps -1 and 13 to the strip's top, and tile 12 starts 12 * 56 rows down.
  EXPECT_EQ(TileTop(12), 12 * 56);
}

}  // namespace
}  // namespace cfgtest
