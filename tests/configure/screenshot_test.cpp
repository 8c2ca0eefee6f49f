// One picture of each page at 700 x 600, written to the test output and checked by pixels:
// the strip's opening and ground, the bevel and frame, and every placed frame and picture
// where the layout put it.
#include <string>

#include "configure_fixture.h"

namespace cfgtest {
namespace {

class Screenshots : public ConfigureTest {};

TEST_F(Screenshots, EveryPageShowsWhereTheLayoutPutsIt) {
  frmConfigure& f = Open(0);
  SetClient(f, 700, 600);
  for (int tab = 0; tab <= 7; ++tab) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    CNST::ConfigTab = tab;
    f.ShowTab();
    forms::testing::processEvents();
    const forms::testing::Image shot = forms::testing::grab(f);
    ASSERT_EQ(shot.width(), 700);
    shot.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/configure_tab" + std::to_string(tab) +
              ".png");
    const int H = f.RowHeight(), W = f.TabWidth, S = 10 + 2 * H, k = tab % 4;
    EXPECT_EQ(shot.pixel(3, 3), 0x666666);
    EXPECT_EQ(shot.pixel(11 + k * W + W / 2, S), 0xC0C0C0) << "opening";
    EXPECT_EQ(shot.pixel(11 + ((k + 2) % 4) * W + W / 2, S), 0) << "closed edge";
    EXPECT_EQ(shot.pixel(0, 0), 0xFFFFFF);
    EXPECT_EQ(shot.pixel(11, 300), 0);
    // Every frame and picture of the page, at its place inside page and container.
    forms::PictureBox& page = *f.Page(tab);
    EXPECT_TRUE(forms::testing::onScreen(page));
    int checked = 0;
    for (forms::Control* c : forms::testing::controlsOf(f)) {
      if (&c->container() != static_cast<forms::Container*>(&page)) continue;
      const bool placed = forms::testing::holdsControls(*c);
      if (!placed || !c->visible()) continue;
      const forms::testing::Rect at = forms::testing::clientRect(*c);
      EXPECT_EQ(at.left, int(std::nearbyint(22 + page.left() + c->left())));
      EXPECT_EQ(at.top, int(std::nearbyint(61 + page.top() + c->top())));
      ++checked;
    }
    if (tab == 0) {
      EXPECT_EQ(checked, 2);
      const forms::testing::Rect d = forms::testing::clientRect(f.frameDifficulty);
      EXPECT_EQ(d.left, 22 + 95);
      EXPECT_EQ(d.top, 61 + 94);
    }
    if (tab == 2) {
      const forms::testing::Rect p = forms::testing::clientRect(f.picPrintPreview);
      EXPECT_EQ(shot.pixel(p.left + 116, p.top + 148), 0xFFFFFF) << "the white preview";
    }
  }
}

}  // namespace
}  // namespace cfgtest
