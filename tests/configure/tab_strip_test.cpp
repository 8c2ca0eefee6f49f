// The tab strip: the hit test of presses, the painted pixels, the captions, the Alt keys and
// F1, and page scrolling.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "configure_fixture.h"
#include "forms/recording_surface.h"

namespace cfgtest {
namespace {

using CNST::ConfigTab;

// Uses ConfigureTest's Open and SetClient directly, so the load's hook calls are not cleared.
class TabStrip : public ConfigureTest {};

TEST_F(TabStrip, PressesSelectTheTabUnderThemAndRunTheLayoutOnlyOnAChange) {
  frmConfigure& f = Open(0);
  SetClient(f, 700, 600);
  // H is one tab row's height and W one tab's width; the back row starts at x 19, the front row at
  // x 11.
  const int H = f.RowHeight(), W = f.TabWidth;
  // clang-format off
  const struct {
    int before;
    int x, y;
    int after;
    // Worked case: with tab 0 shown, tabs 4 to 7 are in the back row, so a press at 19, 10 hits
    // tab 4 and one at 18, 10 misses; tabs 5 and 8 put 4 to 7 in front.
    bool layout;
  } cases[] = {
      {0, 19, 10, 4, true},          {0, 18, 10, 0, false},
      {0, 11, H + 10, 0, false},     {0, W + 10, 2 * H + 10, 0, false},
      {0, W + 11, H + 10, 1, true},  {0, 4 * W + 10, H + 10, 3, true},
      {0, 4 * W + 11, H + 10, 0, false}, {0, 4 * W + 18, H + 9, 7, true},
      {0, 4 * W + 19, H + 9, 0, false},  {0, 50, 9, 0, false},
      {0, 50, 2 * H + 11, 0, false}, {5, 11, H + 10, 4, true},
      {8, 11, H + 10, 4, true},      {8, 19, 10, 0, true},
  };
  // clang-format on
  for (int button : {forms::vbLeftButton, forms::vbRightButton}) {
    for (const auto& c : cases) {
      ConfigTab = c.before;
      f.ShowTab();
      // A sentinel that a layout run overwrites; a press that changes no tab must leave it at -1.
      CNST::ConfigureFormWidth = -1;
      // Each case runs with both buttons, since either press selects a tab.
      forms::testing::click(f, c.x, c.y, button);
      EXPECT_EQ(ConfigTab, c.after) << c.before << " at " << c.x << ", " << c.y;
      EXPECT_EQ(CNST::ConfigureFormWidth != -1, c.layout) << c.before << " at " << c.x << ", " << c.y;
    }
  }
}

// Pixels of the strip, read from the window's image and from what the screen shows.
struct Pixels {
  forms::testing::Image grab;
  frmConfigure* f;
  // image reads the form's own drawn image; shown reads the screen grab.
  int32_t image(int x, int y) const { return f->point(x, y); }
  int32_t shown(int x, int y) const { return grab.pixel(x, y); }
};

TEST_F(TabStrip, StripFrameAndGroundHaveTheirColoursOnImageAndScreen) {
  frmConfigure& f = Open(0);
  SetClient(f, 700, 600);
  const int H = f.RowHeight(), W = f.TabWidth;
  // S is the y of the line under both tab rows, and Xr is the strip's right end after four tabs.
  const int S = 10 + 2 * H, Xr = 11 + 4 * W;
  // Yb is 10 pixels below the page container.
  const int Yb = int(std::nearbyint(f.picTabContainer.top() + f.picTabContainer.height() + 10));
  for (int tab : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    ConfigTab = tab;
    f.ShowTab();
    forms::testing::processEvents();
    Pixels px{forms::testing::grab(f), &f};
    for (int source = 0; source < 2; ++source) {
      auto at = [&](int x, int y) { return source == 0 ? px.image(x, y) : px.shown(x, y); };
      SCOPED_TRACE("tab " + std::to_string(tab) + (source ? " on screen" : " in the image"));
      EXPECT_EQ(at(3, 3), 0x666666);
      for (int x = 11; x <= 18; ++x) EXPECT_EQ(at(x, 10 + H / 2), 0x666666) << x;
      EXPECT_EQ(at(Xr + 12, 200), 0x666666);
      for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(at(19 + j * W + W / 2, 10 + H - 2), 0xC0C0C0) << "back tab " << j;
        EXPECT_EQ(at(11 + j * W + W / 2 - 30, 10 + 2 * H - 2), 0xC0C0C0) << "front tab " << j;
      }
      EXPECT_EQ(at(17, 300), 0xC0C0C0);          // inside the page frame
      EXPECT_EQ(at(Xr + 4, Yb - 30), 0xC0C0C0);  // the card behind the page
      // In the line at S the open tab's column k leaves a gap from 13 + kW to 10 + (k + 1)W; with
      // W 167 and k 1 that is 180 to 344, and all other pixels stay black.
      const int k = tab % 4;
      for (int x = 11; x <= Xr; ++x) {
        const bool open = x >= 13 + k * W && x <= 10 + (k + 1) * W;
        if (open) {
          EXPECT_NE(at(x, S), 0) << "opening at " << x;
        } else {
          EXPECT_EQ(at(x, S), 0) << "edge at " << x;
        }
      }
      // The last column's tab, reached from tab 3 or 7, also has a black corner pixel and a grey
      // one inside it.
      if (tab == 3 || tab == 7) {
        EXPECT_EQ(at(Xr, S + 1), 0);
        EXPECT_EQ(at(Xr - 1, S + 2), 0x808080);
      }
      // The window border is white at the top-left and grey along the right and bottom edges.
      EXPECT_EQ(at(0, 0), 0xFFFFFF);
      EXPECT_EQ(at(int(f.scaleWidth()) - 1, 0), 0x808080);
      EXPECT_EQ(at(0, int(f.scaleHeight()) - 1), 0x808080);
      EXPECT_EQ(at(11, 300), 0);
    }
  }
}

TEST_F(TabStrip, CaptionsArePrintedInThreePartsWithTheAccessLetterUnderlined) {
  frmConfigure& f = Open(0);
  for (int tab : {0, 4, 7, 8, 9}) {
    forms::RecordingSurface s(700, 600);
    s.setFontName("Arial");
    s.setFontSize(9);
    s.setFontBold(true);
    TabStripLook look;
    look.tabNames = f.TabNames;
    look.configTab = tab;
    // Fixed layout values, so the expected positions below depend only on the font and H.
    look.tabWidth = 167;
    look.containerTop = 61;
    look.containerHeight = 514;
    PaintTabStrip(s, look);
    const int H = TabRowHeight(s);
    std::vector<forms::SurfaceCall> prints = s.callsNamed("print");
    // Eight captions of three prints each.
    ASSERT_EQ(prints.size(), 24u) << tab;
    // Every caption: three prints at one top, 1 pixel apart, only the middle one underlined.
    for (size_t i = 0; i < prints.size(); i += 3) {
      const std::string text = prints[i].text + prints[i + 1].text + prints[i + 2].text;
      // The three parts joined must be one of the eight names; index 8 means none matched.
      const int index = int(std::find(f.TabNames, f.TabNames + 8, text) - f.TabNames);
      ASSERT_LT(index, 8) << text;
      EXPECT_EQ(prints[i].state.fontBold, index == tab) << text;
      EXPECT_FALSE(prints[i].state.fontUnderline);
      EXPECT_TRUE(prints[i + 1].state.fontUnderline);
      EXPECT_FALSE(prints[i + 2].state.fontUnderline);
      // A caption is in the front row when it is in the same group as the selected tab; tabs 8 and
      // 9 count with 4 to 7.
      const bool front = (tab <= 3) == (index <= 3);
      const double T = front ? 10 + H : 10;
      for (int p = 0; p < 3; ++p) EXPECT_EQ(prints[i + p].state.currentY, T + 5);
      forms::RecordingSurface m(10, 10);
      m.setFontName("Arial");
      m.setFontSize(9);
      m.setFontBold(index == tab);
      // The back row is offset 8 pixels right; index 1 in front gives L = 178.
      const double L = (front ? 11 : 19) + (index % 4) * 167;
      // The caption is centred on the tab using the width of the whole text printed in one piece.
      const double x0 = L + 167 / 2.0 - m.textWidth(text) / 2;
      const double w1 = m.textWidth(prints[i].text);
      m.setFontUnderline(true);
      const double w2 = m.textWidth(prints[i + 1].text);
      EXPECT_DOUBLE_EQ(prints[i].state.currentX, x0) << text;
      EXPECT_DOUBLE_EQ(prints[i + 1].state.currentX, x0 + w1 + 1) << text;
      // Each part starts 1 pixel after the previous part, so the printed caption is 2 pixels wider
      // than the centring assumed.
      EXPECT_DOUBLE_EQ(prints[i + 2].state.currentX, x0 + w1 + w2 + 2) << text;
      // The underlined middle part is the access letter: the first letter except for these two
      // names.
      const char* letter = text == "Preset Grids" ? "e" : text == "Coordinates" ? "o"
                                                                                : nullptr;
      if (letter) {
        EXPECT_EQ(prints[i + 1].text, letter);
      } else {
        EXPECT_EQ(prints[i + 1].text, text.substr(0, 1));
      }
    }
  }
}

TEST_F(TabStrip, AltKeysSwitchPagesWithoutMovingTheFocusAndF1FollowsThePage) {
  frmConfigure& f = Open(0);
  SetClient(f, 700, 600);
  f.txtMinNumGivens.setFocus();
  forms::testing::processEvents();
  int gotFocus = 0;
  // Each control's focus handler is wrapped to count calls, keeping any handler already there.
  for (forms::Control* c : f.controls()) {
    auto previous = c->onGotFocus;
    c->onGotFocus = [&gotFocus, previous] {
      ++gotFocus;
      if (previous) previous();
    };
  }
  forms::testing::accessKey(f, 'E');
  EXPECT_EQ(ConfigTab, 4);
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(f.Page(k)->visible(), k == 4) << k;
  // Key code 112 is F1; page 4 sends a help context request with 210.
  forms::testing::keyPress(f, 112);
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].command, forms::HelpContext);
  EXPECT_EQ(help.requests[0].data, 210);

  // Same layout sentinel as the press test.
  CNST::ConfigureFormWidth = -1;
  forms::testing::accessKey(f, 'E');
  EXPECT_EQ(CNST::ConfigureFormWidth, -1) << "the selected tab's key runs no layout";

  forms::testing::accessKey(f, 'R');
  EXPECT_EQ(ConfigTab, 8);
  // Tab 8 shows no page, yet F1 sends the same context.
  for (int k = 0; k <= 7; ++k) EXPECT_FALSE(f.Page(k)->visible()) << k;
  forms::testing::keyPress(f, 112);
  ASSERT_EQ(help.requests.size(), 2u);
  EXPECT_EQ(help.requests[1].data, 210);
  // The second group is in front: a press on the front row's first tab selects 4.
  EXPECT_EQ(TabAt(11, f.RowHeight() + 10, f.RowHeight(), f.TabWidth, ConfigTab), 4);

  forms::testing::accessKey(f, 'V');
  EXPECT_EQ(ConfigTab, 9);
  const int S = 10 + 2 * f.RowHeight(), W = f.TabWidth;
  // Tab 9 sits in column 1, so the line is black at 11 + W and open from 13 + W.
  EXPECT_EQ(f.point(11 + W, S), 0);
  EXPECT_NE(f.point(13 + W, S), 0) << "the opening lies under column 1";
  EXPECT_EQ(gotFocus, 0) << "a tab change gives no page control the focus";

  // No tab has this access key, so the selection stays.
  forms::testing::accessKey(f, 'Q');
  EXPECT_EQ(ConfigTab, 9);
}

TEST_F(TabStrip, AWindowLoadedOnANoPageTabOpensTheHelpIndex) {
  frmConfigure& f = Open(8);
  for (int k = 0; k <= 7; ++k) EXPECT_FALSE(f.Page(k)->visible());
  // Pressed on whatever control has focus, not on the form, since no page is shown.
  forms::testing::keyPressFocused(112);
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].command, forms::HelpDisplayTopic);
}

TEST_F(TabStrip, TheBarScrollsTheShownPageOnlyWhenTheWindowIsNotBusy) {
  frmConfigure& f = Open(2);
  // A client too short for the page makes the bar appear; its maximum is 75 here.
  SetClient(f, 700, 300 + 61 + 25);
  ASSERT_TRUE(f.vsbTabContainer.visible());
  EXPECT_EQ(f.vsbTabContainer.max(), 75);
  f.vsbTabContainer.setValue(30);
  EXPECT_EQ(f.picTabPrint.top(), -30);
  // While Busy, moving the bar leaves the page where it is.
  f.Busy = true;
  f.vsbTabContainer.setValue(40);
  EXPECT_EQ(f.picTabPrint.top(), -30);
  f.Busy = false;
  // Tab 8 has no page, so the bar moves nothing.
  ConfigTab = 8;
  f.vsbTabContainer.setValue(50);
  EXPECT_EQ(f.picTabPrint.top(), -30);
}

TEST_F(TabStrip, TheBarTakingTheFocusClearsThePresetPagesMark) {
  frmConfigure& f = Open(4);
  SetClient(f, 700, 200 + 61 + 25);
  ASSERT_TRUE(f.vsbTabContainer.visible());
  // A mark painted on the page; when the bar takes focus the page is repainted in its grey.
  f.picTabPresetGrids.pset(3, 3, 0xFF);
  ASSERT_EQ(f.picTabPresetGrids.point(3, 3), 0xFF);
  f.vsbTabContainer.setFocus();
  forms::testing::processEvents();
  EXPECT_EQ(f.picTabPresetGrids.point(3, 3), 0xC0C0C0);
}

}  // namespace
}  // namespace cfgtest
