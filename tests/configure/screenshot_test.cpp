// One picture of each page at 700 x 600, written to the test output and checked by pixels:
// the strip's opening and ground, the bevel and frame, and every placed frame and picture
// where the layout put it.
#include <cmath>
#include <string>

#include "configure_fixture.h"

namespace cfgtest {
namespace {

// Where a control sits in the form's client area: its place summed up its containers.
forms::testing::Rect OnForm(forms::Control& c) {
  forms::testing::Rect r = forms::testing::controlRect(c);
  for (auto* in = dynamic_cast<forms::Control*>(&c.container()); in;
       in = dynamic_cast<forms::Control*>(&in->container())) {
    const forms::testing::Rect outer = forms::testing::controlRect(*in);
    r.left += outer.left;
    r.top += outer.top;
  }
  return r;
}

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
    EXPECT_TRUE(shot.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/configure_tab" +
                          std::to_string(tab) + ".png"));
    const int H = f.RowHeight(), W = f.TabWidth, S = 10 + 2 * H, k = tab % 4;
    EXPECT_EQ(shot.pixel(3, 3), 0x666666);
    EXPECT_EQ(shot.pixel(11 + k * W + W / 2, S), 0xC0C0C0) << "opening";
    EXPECT_EQ(shot.pixel(11 + ((k + 2) % 4) * W + W / 2, S), 0) << "closed edge";
    EXPECT_EQ(shot.pixel(0, 0), 0xFFFFFF);
    EXPECT_EQ(shot.pixel(11, 300), 0);
    // Every frame and picture of the page, at its place inside page and container.
    forms::PictureBox& page = *f.Page(tab);
    EXPECT_TRUE(page.visible());
    int checked = 0;
    for (forms::Control* c : f.controls()) {
      if (&c->container() != static_cast<forms::Container*>(&page)) continue;
      const bool placed = dynamic_cast<forms::Frame*>(c) || dynamic_cast<forms::PictureBox*>(c);
      if (!placed || !c->visible()) continue;
      const forms::testing::Rect at = OnForm(*c);
      EXPECT_EQ(at.left, int(std::nearbyint(22 + page.left() + c->left())));
      EXPECT_EQ(at.top, int(std::nearbyint(61 + page.top() + c->top())));
      ++checked;
    }
    if (tab == 0) {
      EXPECT_EQ(checked, 2);
      const forms::testing::Rect d = OnForm(f.frameDifficulty);
      EXPECT_EQ(d.left, 22 + 95);
      EXPECT_EQ(d.top, 61 + 94);
    }
    if (tab == 2) {
      const forms::testing::Rect p = OnForm(f.picPrintPreview);
      EXPECT_EQ(shot.pixel(p.left + 116, p.top + 148), 0xFFFFFF) << "the white preview";
    }
  }
}

}  // namespace
}  // namespace cfgtest
