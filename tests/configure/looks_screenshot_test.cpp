// Pictures of the Colors, Preset Grids and Sound pages at a 700 x 600 client area, written to
// the test output and checked by pixels.
#include <cmath>
#include <string>

#include "configure/board_looks.h"
#include "configure_fixture.h"
#include "forms/environment.h"
#include "mainwindow/texture_tiles.h"

namespace cfgtest {
namespace {

using namespace CNST;

// Where a page pixel shows in the client area.
struct PageOrigin {
  // The client-area pixel at which a page's (0, 0) appears.
  int x, y;
};
PageOrigin OriginOf(frmConfigure& f, forms::PictureBox& page) {
  // The container's offset plus the page's offset within it, each rounded to whole pixels.
  return {int(std::lround(f.picTabContainer.left() + page.left())),
          int(std::lround(f.picTabContainer.top() + page.top()))};
}

// Rounds a float control coordinate to the nearest whole pixel.
int Px(float v) { return int(std::lround(v)); }

class LooksScreenshots : public ConfigureTest {
 protected:
  // The events are processed after sizing, so layout and painting are done before the first grab.
  frmConfigure& Show(int32_t tab) {
    frmConfigure& f = Open(tab);
    SetClient(f, 700, 600);
    forms::testing::processEvents();
    return f;
  }
  // The image is saved to KESTROVAN_TEST_OUTPUT_DIR/name.png. It is returned even when a check
  // fails, because only EXPECT is used, so the pixel checks still run.
  static forms::testing::Image Shot(frmConfigure& f, const std::string& name) {
    forms::testing::processEvents();
    const forms::testing::Image shot = forms::testing::grab(f);
    EXPECT_EQ(shot.width(), 700);
    EXPECT_EQ(shot.height(), 600);
    EXPECT_TRUE(shot.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/" + name + ".png"));
    return shot;
  }
};

TEST_F(LooksScreenshots, TheColorsPageShowsSwatchesRingsAndTheTileField) {
  // Twelve distinct colours stepping 0x0A0A0A per slot. Slot 11 is 0x1F3F5F + 0x6E6E6E = 0x8DADCD,
  // so no channel carries into the next.
  for (int i = 0; i < 12; ++i) Colors[i] = 0x1F3F5F + 0x0A0A0A * i;
  ExposedTexture = 3;
  frmConfigure& f = Show(TabColors);
  f.picTabTableColors.refresh();
  const forms::testing::Image shot = Shot(f, "configure_colors");
  const PageOrigin o = OriginOf(f, f.picTabTableColors);
  // Every slot shares the left edge and the width of slot 0's button, and only top and height
  // differ per slot.
  const int L = Px(f.optTableColors(0).left()), W = Px(f.optTableColors(0).width());
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    const int T = Px(f.optTableColors(i).top()), H = Px(f.optTableColors(i).height());
    // The swatch starts 2 px to the right of its option button and 3 px below its top. It is 48
    // wide and H - 7 high, and the ring pixels are tested just outside it.
    const int x = o.x + L + W + 2, y = o.y + T + 3, w = 48, h = H - 7;
    int32_t inside = Colors[i];
    // Slot 0 is drawn with ExposedTexture 3, so its inner pixel is the slot colour ANDed with tile
    // 3's pixel in the same spot.
    if (i == 0)
      inside &= forms::form<frmMain>().picTexture.point(20, TileTop(3) + h / 2);
    EXPECT_EQ(shot.pixel(x + 20, y + h / 2), inside);
    EXPECT_EQ(shot.pixel(x + 20, y + h), 0xFFFFFF) << "bottom ring";
    EXPECT_EQ(shot.pixel(x + w, y + h / 2), 0xDADADA) << "right ring";
    EXPECT_EQ(shot.pixel(x + 20, y - 1), 0x404040) << "top ring";
    EXPECT_EQ(shot.pixel(x - 1, y + h / 2), 0x5A5A5A) << "left ring";
  }
  // The tile field's pixels are measured from picColorpal's position inside the page.
  const int PL = Px(f.picColorpal.left()), PT = Px(f.picColorpal.top());
  const int fx = o.x + PL + 2 + 48 * 2 + 7, fy = o.y + PT + 239 + 24 * 3 + 7;
  // The chosen point must show tile 11's own pixel at (7, 7) within the tile.
  EXPECT_EQ(shot.pixel(fx, fy), forms::form<frmMain>().picTexture.point(7, TileTop(11) + 7))
      << "the tile field shows tile 11";
  EXPECT_EQ(shot.pixel(o.x + PL + 2, o.y + PT + 239 + 96), 0xFFFFFF) << "the field's frame";

  // Choosing slot 2, which has no texture, erases the tile field and its frame to page grey. Both
  // points checked earlier turn 0xC0C0C0.
  forms::testing::click(f.optTableColors(2), 5, 5);
  const forms::testing::Image plain = Shot(f, "configure_colors_slot2");
  EXPECT_EQ(plain.pixel(fx, fy), 0xC0C0C0) << "no field for a slot without texture";
  EXPECT_EQ(plain.pixel(o.x + PL + 2, o.y + PT + 239 + 96), 0xC0C0C0);
}

TEST_F(LooksScreenshots, ThePresetGridsPageShowsEightBoardsAndTheMark) {
  frmConfigure& f = Show(TabPresetGrids);
  // Preview 5 gets the focus before the grab, so its mark appears in the image.
  f.picPresetGrid(5).setFocus();
  const forms::testing::Image shot = Shot(f, "configure_preset_grids");
  const PageOrigin o = OriginOf(f, f.picTabPresetGrids);
  for (int n = 0; n < 8; ++n) {
    forms::PictureBox& p = f.picPresetGrid(n);
    // Each preview's top-left corner shows its look's colors[11], the margin colour.
    EXPECT_EQ(shot.pixel(o.x + Px(p.left()), o.y + Px(p.top())), PresetLook(n).colors[11])
        << "look " << n;
  }
  forms::PictureBox& p = f.picPresetGrid(5);
  // The mark's corners lie 5 px above and left of the picture and 4 px past its right and bottom
  // edges.
  const int x1 = o.x + Px(p.left()) - 5, y1 = o.y + Px(p.top()) - 5;
  const int x2 = o.x + Px(p.left() + p.width()) + 4, y2 = o.y + Px(p.top() + p.height()) + 4;
  const int32_t ink = forms::SystemColors::windowText();
  EXPECT_EQ(shot.pixel(x1, y1), ink);
  EXPECT_EQ(shot.pixel(x2, y1), ink);
  EXPECT_EQ(shot.pixel(x1, y2), ink);
  EXPECT_EQ(shot.pixel(x2, y2), ink);
  // Only the focused preview is marked.
  forms::PictureBox& q = f.picPresetGrid(4);
  // The same corner offset around preview 4 shows only page grey, because that preview is not
  // focused.
  EXPECT_EQ(shot.pixel(o.x + Px(q.left()) - 5, o.y + Px(q.top()) - 5), 0xC0C0C0);
}

TEST_F(LooksScreenshots, TheSoundPageShowsTwoRowsAndARedSwitch) {
  frmConfigure& f = Show(TabSound);
  const forms::testing::Image shot = Shot(f, "configure_sound");
  const forms::testing::Rect box = forms::testing::clientRect(f.chkDisableAllSound);
  int red = 0;
  // Scans the checkbox's rectangle from 20 px in, counting the pixels that pass the red test
  // below.
  for (int y = box.top; y < box.top + box.height; ++y)
    for (int x = box.left + 20; x < box.left + box.width; ++x) {
      // Text is smoothed: a red pixel is strong in red and weak in green and blue.
      const int32_t c = shot.pixel(x, y);
      red += (c & 0xFF) > 180 && ((c >> 8) & 0xFF) < 90 && ((c >> 16) & 0xFF) < 90;
    }
  // More than 20 such pixels are required, so a few stray smoothed pixels do not count as a red
  // caption.
  EXPECT_GT(red, 20) << "the caption is red";
  const forms::testing::Rect page = forms::testing::clientRect(f.picTabSound);
  // A check on the vertical extent only: the control's top and bottom must both lie within the
  // page.
  auto inside = [&](forms::Control& c) {
    const forms::testing::Rect r = forms::testing::clientRect(c);
    return r.top >= page.top && r.top + r.height <= page.top + page.height;
  };
  for (forms::Control* c : {static_cast<forms::Control*>(&f.cmdTestAlert), static_cast<forms::Control*>(&f.cmbSoundAlert),
                            static_cast<forms::Control*>(&f.hsbVolume(2)), static_cast<forms::Control*>(&f.cmdTestWin),
                            static_cast<forms::Control*>(&f.cmbSoundWin), static_cast<forms::Control*>(&f.hsbVolume(3)),
                            static_cast<forms::Control*>(&f.chkDisableAllSound)})
    EXPECT_TRUE(inside(*c));
  // At 600 px high these four controls start at or below the page's bottom edge.
  for (forms::Control* c : {static_cast<forms::Control*>(&f.cmdTestAnnouncer), static_cast<forms::Control*>(&f.cmbSoundAnnouncer),
                            static_cast<forms::Control*>(&f.hsbVolume(0)), static_cast<forms::Control*>(&f.cmdTestClicks)})
    EXPECT_GE(forms::testing::clientRect(*c).top, page.top + page.height) << "below the page's edge";
  // The Alert button is drawn: not all page grey.
  const forms::testing::Rect alert = forms::testing::clientRect(f.cmdTestAlert);
  int drawn = 0;
  for (int x = alert.left; x < alert.left + alert.width; ++x)
    drawn += shot.pixel(x, alert.top + alert.height / 2) != 0xC0C0C0;
  EXPECT_GT(drawn, 5);
}

}  // namespace
}  // namespace cfgtest
