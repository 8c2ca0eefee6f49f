// The Grid page: the thickness bars store, lay out, redraw and repaint in that order (moved
// by code, by the thumb, the arrows and the trough), their labels follow always, and the
// switches store and redraw unless the window quiets them.
#include <string>
#include <vector>

#include "configure_fixture.h"

namespace cfgtest {
namespace {

using namespace CNST;
namespace ft = forms::testing;

// One row of the bar table: the bar and its label as pointers to frmConfigure members, so each
// test can reach them on whichever form it opened, plus the global setting the bar writes and the
// step its arrows are expected to take.
struct BarCase {
  const char* name;
  forms::HScrollBar frmConfigure::*bar;
  forms::Label frmConfigure::*label;
  int32_t* setting;
  int small;
};

// Four bars. Only the primary bar's arrows step by 2; the others step by 1, and the arrow test
// adds this to its start value of 20.
const BarCase kBars[] = {
    {"primary", &frmConfigure::hsbPrimGridThick, &frmConfigure::lblPrimGridThick,
     &PrimaryGridThickness, 2},
    {"secondary", &frmConfigure::hsbSecGridThick, &frmConfigure::lblSecGridThick,
     &SecondaryGridThickness, 1},
    {"3D border", &frmConfigure::hsbThicknessExt3dBorder, &frmConfigure::lblThicknessExt3DBorder,
     &Ext3DBorderThickness, 1},
    {"margin", &frmConfigure::hsbExtMarginThickness, &frmConfigure::lblExtMarginThickness,
     &ExtMarginThickness, 1},
};

// The exact hook sequence one stored bar change must produce. Tests compare hooks.calls against it
// whole, so an extra or reordered call fails.
const std::vector<std::string> kRelayout = {"LayoutMainForm", "DrawBoard", "RefreshMainForm"};

// Records, at every layout, what the primary bar's label and setting say.
class LayoutWatch : public RecordingHooks {
 public:
  std::vector<std::string> seen;
  // Runs the recording base first so calls and count() still work, then records the label caption
  // and the setting. An entry such as "14/14" shows both were already updated when the layout
  // began.
  void LayoutMainForm() override {
    RecordingHooks::LayoutMainForm();
    seen.push_back(forms::form<frmConfigure>().lblPrimGridThick.caption() + "/" +
                   std::to_string(PrimaryGridThickness));
  }
};

class GridTab : public ConfigureTest {
 protected:
  // Sizes the client to 700 x 600 and then clears the recorded calls, so only what a test does
  // afterwards is compared, not the load or the first layout.
  frmConfigure& OpenGrid() {
    frmConfigure& f = Open(TabGrid);
    SetClient(f, 700, 600);
    hooks.calls.clear();
    return f;
  }
};

TEST_F(GridTab, ABarMovedByCodeShowsStoresAndRelaysOutInOrder) {
  // Sets all four settings before opening, so the load must put 8 in every label.
  for (const BarCase& c : kBars) *c.setting = 8;
  frmConfigure& f = OpenGrid();
  for (const BarCase& c : kBars) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ((f.*c.label).caption(), "8");
    (f.*c.bar).setValue(12);
    // After setValue(12) the label, the setting and one relayout must all follow. Clearing at the
    // end keeps each bar's check separate.
    EXPECT_EQ((f.*c.label).caption(), "12");
    EXPECT_EQ(*c.setting, 12);
    EXPECT_EQ(hooks.calls, kRelayout);
    hooks.calls.clear();
  }
}

TEST_F(GridTab, WhileSuppressedOrBusyABarMovesOnlyItsLabel) {
  frmConfigure& f = OpenGrid();
  // Runs the same loop once per quieting flag. Each pass raises every bar by 3 more, so the bars
  // end 6 above where they opened.
  for (bool frmConfigure::*flag : {&frmConfigure::SuppressEvents, &frmConfigure::Busy}) {
    f.*flag = true;
    for (const BarCase& c : kBars) {
      SCOPED_TRACE(c.name);
      const int32_t before = *c.setting;
      (f.*c.bar).setValue(int((f.*c.bar).value()) + 3);
      // The label still follows the bar's value while the flag is set.
      EXPECT_EQ((f.*c.label).caption(), std::to_string((f.*c.bar).value()));
      EXPECT_EQ(*c.setting, before);
    }
    f.*flag = false;
  }
  // Neither flag let any hook run across all eight moves.
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(GridTab, APrintRunLeavesTheBarsWorking) {
  frmConfigure& f = OpenGrid();
  // A print run in progress does not quiet the bars: each step stores and relays out as usual.
  PrintRunActive = true;
  for (const BarCase& c : kBars) {
    SCOPED_TRACE(c.name);
    (f.*c.bar).setValue(int((f.*c.bar).value()) + 1);
    EXPECT_EQ(*c.setting, (f.*c.bar).value());
    EXPECT_EQ(hooks.calls, kRelayout);
    hooks.calls.clear();
  }
}

TEST_F(GridTab, TheMarginSetFromOutsideStoresAndRelaysOutOnce) {
  ExtMarginThickness = 10;
  frmConfigure& f = OpenGrid();
  // What the View menu's Coordinates does while the window is open.
  forms::form<frmConfigure>().hsbExtMarginThickness.setValue(28);
  // The change made through forms::form reached the open window f: the setting, the label and one
  // relayout all follow.
  EXPECT_EQ(ExtMarginThickness, 28);
  EXPECT_EQ(f.lblExtMarginThickness.caption(), "28");
  EXPECT_EQ(hooks.calls, kRelayout);
  // The value it already holds runs nothing.
  hooks.calls.clear();
  // Setting the same 28 again produces no calls, so a write that leaves the value unchanged fires
  // nothing.
  f.hsbExtMarginThickness.setValue(28);
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(GridTab, DraggingTheThumbRelaysOutAtEveryValueTheBarReports) {
  // Installs the watcher in place of the fixture's hooks, so the counts below come from watch, not
  // hooks.
  LayoutWatch watch;
  SetConfigureHooks(&watch);
  PrimaryGridThickness = 8;
  frmConfigure& f = OpenGrid();
  forms::HScrollBar& bar = f.hsbPrimGridThick;
  const ft::Rect r = ft::controlRect(bar);
  const int y = r.height / 2;
  // Presses where the thumb sits at value 8, at mid-height, then moves through 11, 14, 17 and 20
  // before releasing.
  ft::mouseDown(bar, ft::thumbCentreAt(bar, 8), y);
  for (int v : {11, 14, 17, 20}) ft::mouseMove(bar, ft::thumbCentreAt(bar, v), y);
  ft::mouseUp(bar, ft::thumbCentreAt(bar, 20), y);
  EXPECT_EQ(bar.value(), 20);
  EXPECT_EQ(PrimaryGridThickness, 20);
  // Asserted first so that a short list fails here plainly before the full comparison.
  ASSERT_GE(watch.seen.size(), 4u);
  // Each value the thumb reports lays the board out once, with the label showing it; the
  // release reports the last value once more.
  EXPECT_EQ(watch.seen, (std::vector<std::string>{"11/11", "14/14", "17/17", "20/20", "20/20"}));
  // Each layout was matched by a draw and a refresh in equal number.
  EXPECT_EQ(watch.count("LayoutMainForm"), watch.count("DrawBoard"));
  EXPECT_EQ(watch.count("LayoutMainForm"), watch.count("RefreshMainForm"));
}

TEST_F(GridTab, ArrowsStepBySmallChangeAndTheTroughByTen) {
  // Starts at 20 so both trough steps of 10 stay in range: 20 up to 30 and back.
  for (const BarCase& c : kBars) *c.setting = 20;
  frmConfigure& f = OpenGrid();
  for (const BarCase& c : kBars) {
    SCOPED_TRACE(c.name);
    forms::HScrollBar& bar = f.*c.bar;
    const ft::Rect up = ft::scrollBarPart(bar, ft::BarPart::RaiseArrow);
    // Clicks the middle of the raise arrow. The setting moves by the bar's small step, e.g. 20 to
    // 22 for the primary bar.
    ft::click(bar, up.left + up.width / 2, up.top + up.height / 2);
    EXPECT_EQ(*c.setting, 20 + c.small);
    const ft::Rect down = ft::scrollBarPart(bar, ft::BarPart::LowerArrow);
    ft::click(bar, down.left + down.width / 2, down.top + down.height / 2);
    EXPECT_EQ(*c.setting, 20);
    const ft::Rect after = ft::scrollBarPart(bar, ft::BarPart::TroughAfter);
    // Clicks 3 pixels inside the far end of the trough after the thumb; the step of 10 takes the
    // setting from 20 to 30.
    ft::click(bar, after.left + after.width - 3, after.top + after.height / 2);
    EXPECT_EQ(*c.setting, 30);
    EXPECT_EQ((f.*c.label).caption(), "30");
    const ft::Rect before = ft::scrollBarPart(bar, ft::BarPart::TroughBefore);
    ft::click(bar, before.left + 2, before.top + before.height / 2);
    EXPECT_EQ(*c.setting, 20);
    // Four moves make four layouts: up, down, trough after and trough before.
    EXPECT_EQ(hooks.count("LayoutMainForm"), 4);
    hooks.calls.clear();
  }
}

// A switch row: the check box as a member pointer and the global bool it writes.
struct SwitchCase {
  const char* name;
  forms::CheckBox frmConfigure::*box;
  bool* setting;
};

const SwitchCase k3DBoxes[] = {
    {"3D primary", &frmConfigure::chk3DPrimGrid, &PrimGrid3D},
    {"3D secondary", &frmConfigure::chk3DSecGrid, &SecGrid3D},
    {"given cells", &frmConfigure::chk3DExposedCells, &ExposedCells3D},
    {"unknown cells", &frmConfigure::chk3DUnknownCells, &UnknownCells3D},
    {"selected cells", &frmConfigure::chk3DSelectedCells, &SelectedCells3D},
};

// Clicks 7 pixels in from the control's left edge, at its vertical middle.
void ClickBox(forms::Control& c) { ft::click(c, 7, ft::controlRect(c).height / 2); }

TEST_F(GridTab, EachThreeDBoxStoresAndRedrawsOnceUnlessBusy) {
  // All start false, so the first click must turn each one on.
  for (const SwitchCase& c : k3DBoxes) *c.setting = false;
  frmConfigure& f = OpenGrid();
  for (const SwitchCase& c : k3DBoxes) {
    SCOPED_TRACE(c.name);
    ClickBox(f.*c.box);
    EXPECT_TRUE(*c.setting);
    // A 3D box change only redraws, without the layout and refresh a bar change needs.
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"DrawBoard"});
    ClickBox(f.*c.box);
    EXPECT_FALSE(*c.setting);
    EXPECT_EQ(hooks.count("DrawBoard"), 2);
    hooks.calls.clear();
    // Under each flag a click ticks the box (value 1) but stores nothing. setValue(0) unticks it
    // while the flag is still set, so that runs nothing either.
    for (bool frmConfigure::*flag : {&frmConfigure::Busy, &frmConfigure::SuppressEvents}) {
      f.*flag = true;
      ClickBox(f.*c.box);
      EXPECT_FALSE(*c.setting);
      EXPECT_EQ((f.*c.box).value(), 1);
      (f.*c.box).setValue(0);
      f.*flag = false;
    }
    EXPECT_TRUE(hooks.calls.empty());
  }
}

TEST_F(GridTab, ThePencilmarkSwitchesIgnoreBusyButNotTheLoadsQuiet) {
  PencilmarkGridLines = false;
  PencilmarkGrid = 0;
  frmConfigure& f = OpenGrid();
  // Busy does not block this switch: the click stores and redraws.
  f.Busy = true;
  ClickBox(f.chkPencilmarkGridLines);
  EXPECT_TRUE(PencilmarkGridLines);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"DrawBoard"});
  f.Busy = false;
  hooks.calls.clear();
  ClickBox(f.optPencilmarkGrid(1));
  EXPECT_EQ(PencilmarkGrid, 1);
  // Each option's caption is checked alongside the value it stores.
  EXPECT_EQ(f.optPencilmarkGrid(1).caption(), " 3 X 3");
  ClickBox(f.optPencilmarkGrid(0));
  EXPECT_EQ(PencilmarkGrid, 0);
  EXPECT_EQ(f.optPencilmarkGrid(0).caption(), " Variable");
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"DrawBoard", "DrawBoard"}));
  hooks.calls.clear();
  // SuppressEvents does block both the option and the check box: the grid setting keeps 0 and the
  // lines stay on.
  f.SuppressEvents = true;
  ClickBox(f.optPencilmarkGrid(1));
  ClickBox(f.chkPencilmarkGridLines);
  EXPECT_EQ(PencilmarkGrid, 0);
  EXPECT_TRUE(PencilmarkGridLines);
  f.SuppressEvents = false;
  EXPECT_TRUE(hooks.calls.empty());
}

}  // namespace
}  // namespace cfgtest
