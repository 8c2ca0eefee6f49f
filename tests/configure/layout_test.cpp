// The layout: container, bar and tab width from the client size, each page's arrangement,
// the fit-or-scroll rule, scroll retention, Busy and the stored size.
#include <array>
#include <cmath>
#include <functional>

#include "configure_fixture.h"
#include "forms/runtime_error.h"

namespace cfgtest {
namespace {

using CNST::ConfigTab;

// Uses the ConfigureTest fixture unchanged.
class Layout : public ConfigureTest {};

// An expected place: a name for failure messages, a function returning the control from the form,
// and its exact left and top.
struct At {
  const char* what;
  std::function<forms::Control&(frmConfigure&)> control;
  float left, top;
};

// Compares each control's left and top exactly and tags any failure with the control's name.
void ExpectAt(frmConfigure& f, const std::vector<At>& places) {
  for (const At& a : places) {
    forms::Control& c = a.control(f);
    EXPECT_EQ(c.left(), a.left) << a.what;
    EXPECT_EQ(c.top(), a.top) << a.what;
  }
}

// Builds a lambda that returns the named member of the form passed to it. It also works for
// indexed members such as picPresetGrid(0).
#define CTRL(name) [](frmConfigure& f) -> forms::Control& { return f.name; }

TEST_F(Layout, FrameAtSevenHundredBySixHundred) {
  frmConfigure& f = Open(0);
  SetClient(f, 700, 600);
  // The tab width is (700 - 30) / 4 = 167.5, kept as 167. The container is 4 x 167 - 21 = 647 wide
  // and 600 - 86 = 514 high.
  EXPECT_EQ(f.TabWidth, 167);
  EXPECT_EQ(f.picTabContainer.left(), 22);
  EXPECT_EQ(f.picTabContainer.top(), 61);
  EXPECT_EQ(f.picTabContainer.width(), 647);
  EXPECT_EQ(f.picTabContainer.height(), 514);
  // The bar stands at 630, the container's 647 width less the bar's 17.
  EXPECT_EQ(f.vsbTabContainer.left(), 630);
  EXPECT_EQ(f.vsbTabContainer.height(), 514);
}

TEST_F(Layout, EveryPageArrangesItsControlsAtSevenHundredBySixHundred) {
  frmConfigure& f = Open(0);
  SetClient(f, 700, 600);
  // clang-format off
  const struct {
    // Each page row gives the tab to select, the RowFirst value to apply first, the places
    // expected, and whether the scroll bar shows.
    int tab;
    bool rowFirst;
    std::vector<At> places;
    bool bar;
  } pages[] = {
      {0, false,
       {{"frameDifficulty", CTRL(frameDifficulty), 95, 94},
        {"frameExposures", CTRL(frameExposures), 303, 94},
        {"txtMinNumGivens", CTRL(txtMinNumGivens), 105, 258},
        {"txtMaxNumGivens", CTRL(txtMaxNumGivens), 105, 291},
        {"lblMinNumGivens", CTRL(lblMinNumGivens), 135, 261},
        {"lblMaxNumGivens", CTRL(lblMaxNumGivens), 135, 294},
        {"chkFillPMs", CTRL(chkFillPMs), 319, 367},
        {"chkApplySolveLogic", CTRL(chkApplySolveLogic), 319, 391}},
       false},
      {1, false, {{"picTabSound", CTRL(picTabSound), 167, 192}}, false},
      {2, false,
       {{"picPrintPreview", CTRL(picPrintPreview), 92, 69},
        {"lblPrintableArea", CTRL(lblPrintableArea), 92, 373},
        {"framePrintgame", CTRL(framePrintgame), 417, 61},
        {"framePages", CTRL(framePages), 417, 126},
        {"frameDimens", CTRL(frameDimens), 417, 126},
        {"cmdPrint", CTRL(cmdPrint), 417, 353}},
       false},
      {3, false, {{"picTabLogic", CTRL(picTabLogic), 152, 24}}, false},
      {4, false,
       {{"picPresetGrid(0)", CTRL(picPresetGrid(0)), 25, 84},
        {"picPresetGrid(2)", CTRL(picPresetGrid(2)), 180, 84},
        {"picPresetGrid(4)", CTRL(picPresetGrid(4)), 335, 84},
        {"picPresetGrid(6)", CTRL(picPresetGrid(6)), 490, 84},
        {"picPresetGrid(1)", CTRL(picPresetGrid(1)), 25, 298},
        {"picPresetGrid(7)", CTRL(picPresetGrid(7)), 490, 298}},
       false},
      {5, false,
       {{"frame1G", CTRL(frame1G), 47, 96},
        {"frame2G", CTRL(frame2G), 247, 96},
        {"framePG", CTRL(framePG), 447, 96},
        {"frameEM", CTRL(frameEM), 47, 305},
        {"frameEB", CTRL(frameEB), 247, 305},
        {"frame3D", CTRL(frame3D), 447, 305}},
       false},
      {6, false,
       {{"optTableColors(0)", CTRL(optTableColors(0)), 95, 91},
        {"optTableColors(1)", CTRL(optTableColors(1)), 95, 119},
        {"optTableColors(11)", CTRL(optTableColors(11)), 95, 91 + 28 * 11},
        {"picColorpal", CTRL(picColorpal), 397, 89},
        {"hsbColor(0)", CTRL(hsbColor(0)), 397, 291},
        {"hsbColor(1)", CTRL(hsbColor(1)), 397, 300},
        {"hsbColor(2)", CTRL(hsbColor(2)), 397, 309}},
       false},
      {7, false,
       {{"frameCol", CTRL(frameCol), 59, 8},
        {"frameRow", CTRL(frameRow), 199, 8},
        {"cmdCoordFirst", CTRL(cmdCoordFirst), 114, 169},
        {"frameSeparator", CTRL(frameSeparator), 339, 8},
        {"frameBrackets", CTRL(frameBrackets), 479, 8}},
       true},
      {7, true,
       {{"frameRow", CTRL(frameRow), 59, 8},
        {"frameCol", CTRL(frameCol), 199, 8},
        {"cmdCoordFirst", CTRL(cmdCoordFirst), 114, 169},
        {"frameSeparator", CTRL(frameSeparator), 339, 8}},
       true},
  };
  // clang-format on
  for (const auto& p : pages) {
    SCOPED_TRACE("tab " + std::to_string(p.tab) + (p.rowFirst ? " row first" : ""));
    // RowFirst is set before Select so the Coordinates layout sees it. The last two rows show
    // frameRow and frameCol trading places.
    CNST::RowFirst = p.rowFirst;
    Select(f, p.tab);
    ExpectAt(f, p.places);
    // At 700 x 600 only the Coordinates page needs the bar.
    EXPECT_EQ(f.vsbTabContainer.visible(), p.bar);
  }
  // Checked after the last page, which is Coordinates in row-first order; its Max is 98 there.
  EXPECT_EQ(f.picTabCoordinates.width(), 623);
  EXPECT_EQ(f.vsbTabContainer.max(), 98);
  // The New Games page fills the whole 647 x 514 container.
  EXPECT_EQ(f.picTabNewGame.width(), 647);
  EXPECT_EQ(f.picTabNewGame.height(), 514);
}

TEST_F(Layout, ContainerSizesArrangementsAndThresholds) {
  frmConfigure& f = Open(0);
  const struct {
    // Tab, client size, expected tab width, container size, and an optional further check on the
    // arrangement.
    int tab;
    int w, h;
    int tabWidth;
    float cw, ch;
    std::function<void(frmConfigure&)> check;
  } cases[] = {
      // The smallest container: New Games stacked and scrolling.
      {0, 300, 150, 108, 411, 140,
       [](frmConfigure& f) {
         // At 300 x 150 the tab width stays at its least, 108, and the container at 411 x 140. The
         // stacked page is 478 high, so Max is 478 - 140 = 338.
         EXPECT_EQ(f.picTabNewGame.width(), 390);
         EXPECT_EQ(f.picTabNewGame.height(), 478);
         EXPECT_EQ(f.vsbTabContainer.max(), 338);
         EXPECT_TRUE(f.vsbTabContainer.visible());
         EXPECT_EQ(f.frameDifficulty.left(), 70);
         EXPECT_EQ(f.frameDifficulty.top(), 0);
         EXPECT_EQ(f.frameExposures.left(), 70);
         EXPECT_EQ(f.frameExposures.top(), 153);
         EXPECT_EQ(f.txtMinNumGivens.left(), 218);
         EXPECT_EQ(f.txtMinNumGivens.top(), 53);
         EXPECT_EQ(f.txtMaxNumGivens.top(), 85);
         EXPECT_EQ(f.lblMinNumGivens.left(), 250);
         EXPECT_EQ(f.lblMinNumGivens.top(), 56);
         EXPECT_EQ(f.lblMaxNumGivens.top(), 88);
         EXPECT_EQ(f.chkFillPMs.left(), 86);
         EXPECT_EQ(f.chkFillPMs.top(), 426);
         EXPECT_EQ(f.chkApplySolveLogic.top(), 450);
       }},
      {0, 465, 226, 108, 411, 140, nullptr},
      {0, 466, 227, 109, 415, 141, nullptr},
      // New Games stacks up to 447 and sets the frames side by side from 451.
      {0, 4 * 117 + 30, 600, 117, 447, 514,
       [](frmConfigure& f) { EXPECT_EQ(f.frameExposures.top(), f.frameDifficulty.top() + 153 + f.frameDifficulty.top()); }},
      {0, 4 * 118 + 30, 600, 118, 451, 514,
       [](frmConfigure& f) { EXPECT_EQ(f.frameExposures.top(), f.frameDifficulty.top()); }},
      // Preset Grids: one row, 4 x 2 scrolling by 1, 4 x 2 at Max 0, 2 x 4 and 4 x 2.
      {4, 4 * 288 + 30, 289 + 86, 288, 1131, 289,
       [](frmConfigure& f) {
         // One row fits at 1131 wide: eight pictures 140 apart from left 10, all at top 79, with
         // no bar.
         EXPECT_FALSE(f.vsbTabContainer.visible());
         for (int i = 0; i <= 7; ++i) {
           EXPECT_EQ(f.picPresetGrid(i).left(), 10 + 140 * i) << i;
           EXPECT_EQ(f.picPresetGrid(i).top(), 79) << i;
         }
       }},
      {4, 4 * 287 + 30, 289 + 86, 287, 1127, 289,
       [](frmConfigure& f) {
         // One unit narrower, the pictures go to 4 x 2 and the page overshoots the 289 container
         // by 1, so Max is 1.
         EXPECT_TRUE(f.vsbTabContainer.visible());
         EXPECT_EQ(f.vsbTabContainer.max(), 1);
         // The second row's top is the first row's top, plus 130, plus the first row's top again.
         EXPECT_EQ(f.picPresetGrid(1).top(), f.picPresetGrid(0).top() + 130 + f.picPresetGrid(0).top());
       }},
      {4, 4 * 288 + 30, 290 + 86, 288, 1131, 290,
       [](frmConfigure& f) {
         // One unit taller than the one-row case, the bar appears with Max 0.
         EXPECT_TRUE(f.vsbTabContainer.visible());
         EXPECT_EQ(f.vsbTabContainer.max(), 0);
       }},
      {4, 4 * 150 + 30, 600, 150, 579, 514,
       [](frmConfigure& f) { EXPECT_EQ(f.picPresetGrid(1).top(), f.picPresetGrid(0).top()); }},
      {4, 4 * 151 + 30, 600, 151, 583, 514,
       [](frmConfigure& f) { EXPECT_EQ(f.picPresetGrid(1).left(), f.picPresetGrid(0).left()); }},
      // Grid: two columns up to 487, three from 491.
      {5, 4 * 127 + 30, 600, 127, 487, 514,
       [](frmConfigure& f) { EXPECT_EQ(f.framePG.left(), f.frame1G.left()); }},
      {5, 4 * 128 + 30, 600, 128, 491, 514,
       [](frmConfigure& f) { EXPECT_EQ(f.framePG.top(), f.frame1G.top()); }},
      // A container exactly at the threshold shows the bar with Max E - T.
      {2, 700, 375 + 86, 167, 647, 375,
       [](frmConfigure& f) {
         // The 375-high Print page in a 375-high container still shows the bar, with Max 375 - 375
         // = 0. The page narrows by the bar's 17.
         EXPECT_TRUE(f.vsbTabContainer.visible());
         EXPECT_EQ(f.vsbTabContainer.max(), 0);
         EXPECT_EQ(f.picTabPrint.width(), 647 - 17);
       }},
      {6, 700, 335 + 86, 167, 647, 335,
       [](frmConfigure& f) {
         // The colour page overshoots the 335 container by 21.
         EXPECT_TRUE(f.vsbTabContainer.visible());
         EXPECT_EQ(f.vsbTabContainer.max(), 21);
       }},
  };
  // The cases share one form and run in order: set the tab, resize, then ShowTab so the selected
  // page is laid out at the new size.
  for (const auto& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab) + " at " + std::to_string(c.w) + " x " +
                 std::to_string(c.h));
    ConfigTab = c.tab;
    SetClient(f, c.w, c.h);
    f.ShowTab();
    EXPECT_EQ(f.TabWidth, c.tabWidth);
    EXPECT_EQ(f.picTabContainer.width(), c.cw);
    EXPECT_EQ(f.picTabContainer.height(), c.ch);
    if (c.check) c.check(f);
  }
}

TEST_F(Layout, AScrolledPageKeepsItsPlaceWithinTheNewRange) {
  frmConfigure& f = Open(2);
  // A 300-high container against the 375-high Print page gives Max 75.
  SetClient(f, 700, 300 + 86);
  ASSERT_EQ(f.vsbTabContainer.max(), 75);
  f.vsbTabContainer.setValue(20);
  // The page is shifted up by the scroll value.
  EXPECT_EQ(f.picTabPrint.top(), -20);
  const struct {
    int ch;
    bool bar;
    int max, value;
    float top;
  } steps[] = {{340, true, 35, 20, -20}, {360, true, 15, 15, -15}, {376, false, 15, 15, 0}};
  // At 340 Max shrinks to 35 and the value 20 still fits. At 360 Max is 15 and the value is cut to
  // 15. At 376 the page fits, the bar hides and the page returns to top 0.
  for (const auto& s : steps) {
    SCOPED_TRACE("container " + std::to_string(s.ch));
    SetClient(f, 700, s.ch + 86);
    EXPECT_EQ(f.vsbTabContainer.visible(), s.bar);
    // Max and value are checked only while the bar shows.
    if (s.bar) {
      EXPECT_EQ(f.vsbTabContainer.max(), s.max);
      EXPECT_EQ(f.vsbTabContainer.value(), s.value);
    }
    EXPECT_EQ(f.picTabPrint.top(), s.top);
  }
}

TEST_F(Layout, ARunTwiceGivesTheSamePlaces) {
  frmConfigure& f = Open(0);
  SetClient(f, 520, 330);
  for (int tab = 0; tab <= 7; ++tab) {
    Select(f, tab);
    // Records left, top, width and height of every control in the order controls() gives, then
    // compares them in that order after a second Form_Resize. The scroll value must not move
    // either.
    std::vector<std::array<float, 4>> first;
    for (forms::Control* c : f.controls())
      first.push_back({c->left(), c->top(), c->width(), c->height()});
    const int value = f.vsbTabContainer.value();
    f.Form_Resize();
    size_t i = 0;
    for (forms::Control* c : f.controls()) {
      const std::array<float, 4> now{c->left(), c->top(), c->width(), c->height()};
      EXPECT_EQ(now, first[i++]) << "tab " << tab;
    }
    EXPECT_EQ(f.vsbTabContainer.value(), value);
  }
}

TEST_F(Layout, BusyIsPutBackAsItWasAlsoWhenAControlRaises) {
  frmConfigure& f = Open(2);
  SetClient(f, 700, 600);
  // Form_Resize puts Busy back to what it found, whether true or false.
  f.Busy = true;
  f.Form_Resize();
  EXPECT_TRUE(f.Busy);
  f.Busy = false;
  f.Form_Resize();
  EXPECT_FALSE(f.Busy);
  // A Preset page that lost a picture: the layout raises 340 part-way through.
  CNST::ConfigTab = 4;
  // With picture 3 unloaded, the layout raises error 340 part-way through. Busy must still come
  // back as it was, for both starting values.
  f.picPresetGrid.unload(3);
  for (bool before : {false, true}) {
    f.Busy = before;
    EXPECT_THROW(f.Form_Resize(), forms::RuntimeError);
    EXPECT_EQ(f.Busy, before);
  }
}

TEST_F(Layout, TheStoredSizeFollowsEveryStateButMinimised) {
  frmConfigure& f = Open(0);
  SetClient(f, 700, 600);
  // The stored size is the form's outer width and height rounded to the nearest integer.
  EXPECT_EQ(CNST::ConfigureFormWidth, int(std::nearbyint(f.width())));
  EXPECT_EQ(CNST::ConfigureFormHeight, int(std::nearbyint(f.height())));
  const int32_t w = CNST::ConfigureFormWidth, h = CNST::ConfigureFormHeight;
  // Minimising and then resizing leave the stored size alone.
  f.setWindowState(forms::vbMinimized);
  forms::testing::processEvents();
  f.Form_Resize();
  EXPECT_EQ(CNST::ConfigureFormWidth, w);
  EXPECT_EQ(CNST::ConfigureFormHeight, h);
  f.setWindowState(forms::vbMaximized);
  // Waits until the scale width is no longer 700 before checking; the stored width must then
  // follow the maximised form and differ from before.
  EXPECT_TRUE(forms::testing::waitUntil([&] { return int(f.scaleWidth()) != 700; }));
  forms::testing::processEvents();
  EXPECT_EQ(CNST::ConfigureFormWidth, int(std::nearbyint(f.width())));
  EXPECT_NE(CNST::ConfigureFormWidth, w);
  f.setWindowState(forms::vbNormal);
  // Back in the normal state, the stored width returns to its first value.
  EXPECT_TRUE(forms::testing::waitUntil([&] { return int(f.scaleWidth()) == 700; }));
  forms::testing::processEvents();
  EXPECT_EQ(CNST::ConfigureFormWidth, w);
}

TEST_F(Layout, TinyClientAreasNeverBreakTheLayout) {
  frmConfigure& f = Open(0);
  // Also covers tabs 8 and 9. At 1 x 1 every tab still gets the least container, 411 x 140, and
  // 700 x 600 is restored before the next tab.
  for (int tab = 0; tab <= 9; ++tab) {
    Select(f, tab);
    SetClient(f, 1, 1);
    EXPECT_EQ(f.picTabContainer.width(), 411);
    EXPECT_EQ(f.picTabContainer.height(), 140);
    SetClient(f, 700, 600);
  }
}

TEST_F(Layout, NoPageTabsLeaveTheBarAsThePreviousPageLeftIt) {
  frmConfigure& f = Open(2);
  SetClient(f, 700, 300 + 86);
  f.vsbTabContainer.setValue(20);
  // Tab 9 shows no page, so the bar keeps the Print page's visibility, Max 75 and value 20.
  Select(f, 9);
  EXPECT_TRUE(f.vsbTabContainer.visible());
  EXPECT_EQ(f.vsbTabContainer.max(), 75);
  EXPECT_EQ(f.vsbTabContainer.value(), 20);
}

TEST_F(Layout, TheSoundPageThatDoesNotFitStandsAtTheTopWithTheBarAtZero) {
  frmConfigure& f = Open(1);
  SetClient(f, 700, 600);
  f.picTabSound.setHeight(200);  // a page taller than the smallest container
  // Max 100 and value 30 are set by hand so the test can show the layout replaces them.
  f.vsbTabContainer.setMax(100);
  f.vsbTabContainer.setValue(30);
  // In a 140-high container Max becomes 200 - 140 = 60, and the value goes to 0 rather than
  // staying at 30, with the page at top 0.
  SetClient(f, 700, 140 + 86);
  EXPECT_EQ(f.picTabSound.top(), 0);
  // Left is (647 - 17 - 313) / 2 in integers: 317 / 2 = 158.
  EXPECT_EQ(f.picTabSound.left(), float((647 - 17 - 313) / 2));
  EXPECT_TRUE(f.vsbTabContainer.visible());
  EXPECT_EQ(f.vsbTabContainer.max(), 60);
  EXPECT_EQ(f.vsbTabContainer.value(), 0);
}

}  // namespace
}  // namespace cfgtest
