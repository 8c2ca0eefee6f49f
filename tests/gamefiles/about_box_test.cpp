// The about box: its placement over the main window, its keys, its own random numbers, and
// what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "gamefiles/frm_about.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/form_bevel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_window_host.h"
#include "mainwindow/startup.h"
#include "program_fixture.h"

namespace {

using namespace mwtest;
namespace ft = forms::testing;

// The box is fixed at 4692 x 5388 twips, with a client height of 330 pixels at 15 twips per pixel.
// It is centred across the main window and placed vertically by its client height, then pulled
// onto the screen.
TEST(PlaceAboutBox, CentredThenPulledOntoTheScreenInOrder) {
  // One case: the main window's left, top, width and height and the screen size, all in twips,
  // with the Left and Top the placement must give.
  struct Row {
    std::string name;
    double mainLeft, mainTop, mainWidth, mainHeight, screenWidth, screenHeight;
    double left, top;
    bool centredAcross;  // the Left not pulled onto the screen
  } rows[] = {
      // The Top uses the client height (330 px x 15 = 4950 twips), not the outer 5388.
      {"centred", 1000, 1000, 9000, 7000, 19200, 15360, 3154, 2025, true},
      {"fractions are kept", 1000, 1000, 9001, 7001, 19200, 15360, 3154.5, 2025.5, true},
      {"off the top left", -8000, -6000, 9000, 7000, 19200, 15360, 0, 0, false},
      {"near the bottom keeps 500 twips", 1000, 12000, 9000, 7000, 19200, 15360, 3154, 15360 - 5388 - 500, true},
      {"past the right edge", 15000, 1000, 9000, 7000, 19200, 15360, 19200 - 4692, 2025, false},
      {"a screen narrower than the box", 1000, 1000, 9000, 7000, 3000, 15360, 3000 - 4692, 2025, false},
      {"a screen lower than the box", 1000, 1000, 9000, 7000, 19200, 4000, 3154, 4000 - 5388 - 500, true},
      {"a main window larger than the screen", -3000, -3000, 30000, 30000, 19200, 15360, 9654,
       15360 - 5388 - 500, true},
  };
  // In the "past the right edge" case, 15000 + (9000 - 4692) / 2 = 17154 exceeds 19200 - 4692 =
  // 14508, so Left becomes 14508. For the narrow screen, the right-edge pull comes after the pull
  // to zero and wins, giving -1692. The bottom limit is height - 5388 - 500, which is 9472 on a
  // 15360-twip screen.
  for (const Row& r : rows) {
    const CNST::AboutPlace p = CNST::PlaceAboutBox(r.mainLeft, r.mainTop, r.mainWidth, r.mainHeight, 4692, 5388,
                                                   330, 15, r.screenWidth, r.screenHeight);
    EXPECT_DOUBLE_EQ(p.Left, r.left) << r.name;
    EXPECT_DOUBLE_EQ(p.Top, r.top) << r.name;
    EXPECT_EQ(p.CentredAcross, r.centredAcross) << r.name;
  }
}

// Draws must lie in [0, 1) and map to colours 1..15, never 0. Colours 1 and 15 each get 1/28 of
// the draws and 2..14 get 1/14 each, and these shares sum to 1.
TEST(AboutRandom, AMillionDrawsStayInTheUnitIntervalAndNeverGiveColourZero) {
  // Passing nullptr returns to the built-in stream from its start, as the later comparison with
  // first shows.
  CNST::SetAboutRandomSource(nullptr);
  const double first = CNST::NextAboutRandom();
  int counts[16] = {};
  for (int i = 0; i < 1000000; ++i) {
    const double u = CNST::NextAboutRandom();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    ++counts[CNST::RandomPaletteColor(u)];
  }
  EXPECT_EQ(counts[0], 0);
  for (int c = 2; c <= 14; ++c) EXPECT_NEAR(counts[c], 1000000 / 14.0, 2000) << c;
  EXPECT_NEAR(counts[1], 1000000 / 28.0, 1500);
  EXPECT_NEAR(counts[15], 1000000 / 28.0, 1500);
  // An injected source, then the start again.
  CNST::SetAboutRandomSource([] { return 0.25; });
  EXPECT_EQ(CNST::NextAboutRandom(), 0.25);
  CNST::SetAboutRandomSource(nullptr);
  // Resetting to nullptr restarts the stream, so this draw repeats the very first.
  EXPECT_EQ(CNST::NextAboutRandom(), first);
  CNST::SetAnimationRandomSource(nullptr);
  // Reset the same way, the animation stream starts on a different number, so it is a separate
  // generator.
  EXPECT_NE(CNST::NextAnimationRandom(), first) << "a stream of its own";
  CNST::ResetAboutBox();
}

using AboutBoxTest = ProgramTest;

// The first Run step sees the box opened at start-up. The second moves the main window and opens
// the box again. Positions are compared with PlaceAboutBox fed the live geometry, within 15 twips.
TEST_F(AboutBoxTest, TheBoxStandsWhereThePlacementSaysAndIsPlacedAfreshAfterAMove) {
  // Reads the current geometry, so it must be called while the box and main window stand where
  // they are compared.
  auto expected = [] {
    const frmMain& m = Main();
    frmAbout& a = forms::form<frmAbout>();
    return CNST::PlaceAboutBox(m.left(), m.top(), m.width(), m.height(), a.width(), a.height(), a.scaleHeight(),
                               forms::Screen::twipsPerPixelY(), forms::Screen::width(), forms::Screen::height());
  };
  Run(
      [&] {
        frmAbout& a = forms::form<frmAbout>();
        const CNST::AboutPlace p = expected();
        EXPECT_NEAR(a.left(), p.Left, 15);
        EXPECT_NEAR(a.top(), p.Top, 15);
        EXPECT_EQ(a.caption(), "About Kestrovan");
        EXPECT_EQ(a.Label1.caption(), "Kestrovan");
        EXPECT_EQ(a.lblVersion.caption(), "version 2.2");
        EXPECT_EQ(a.cmdAboutOK.caption(), "&Play");
        EXPECT_TRUE(a.cmdAboutOK.isDefault());
        EXPECT_TRUE(a.cmdAboutOK.cancel());
        EXPECT_EQ(a.borderStyle(), 1);
        EXPECT_TRUE(a.keyPreview());
        EXPECT_FALSE(a.autoRedraw());
        EXPECT_EQ(a.Timer1.interval(), 100);
      },
      [&] {
        // Events are processed so that the moved position is in place before the box opens.
        Main().move(2400, 1800);
        ft::processEvents();
        CNST::AboutPlace p{}, seen{};
        // show with 1 returns only once the box closes, so the reading and the click are queued to
        // run inside it. The expectations below then check what was captured.
        ft::later([&] {
          frmAbout& a = forms::form<frmAbout>();
          p = expected();
          seen = {a.left(), a.top()};
          a.cmdAboutOK.click();
        });
        forms::form<frmAbout>().show(1, &Main());
        EXPECT_NEAR(seen.Left, p.Left, 15);
        EXPECT_NEAR(seen.Top, p.Top, 15);
        EXPECT_GT(seen.Left, 2400) << "over the moved main window";
        CloseMain();
      });
}

// At start-up the box is placed before its own frame is known: the layer guesses it from the
// main window's, which here is thicker (a sizable window's 2-pixel borders and 5-pixel
// bottom against the box's 1-pixel borders). Once framed, the box stands where the placement
// puts it with its real frame, to the pixel: its Top from its inside, its Left centred; and
// so it does when opened from the Help menu.
TEST_F(AboutBoxTest, TheBoxStandsWhereThePlacementSaysWithItsRealFrame) {
  // Installs margins that make sizable windows (border style 2) thicker than single-bordered ones.
  // Cached margins are cleared first, so the box must be placed without a known frame.
  struct ThickerSizableFrames {
    ThickerSizableFrames() {
      ft::forgetFrameMargins();  // as at the program's start
      ft::setFrameMarginsHook([](const forms::Form& f) -> ft::FrameMargins {
        if (f.borderStyle() == 0) return {};
        if (f.borderStyle() == 2) return {2, 20, 2, 5};
        return {1, 20, 1, 1};
      });
    }
    // The destructor removes the hook and the cache even when the test ends early.
    ~ThickerSizableFrames() {
      ft::setFrameMarginsHook(nullptr);
      ft::forgetFrameMargins();
    }
  } wm;
  struct Seen {
    std::string when;
    CNST::AboutPlace expected;
    double left, top;
  };
  std::vector<Seen> seen;
  // Waits until the box is shown and events have settled, then records the placement from the live
  // geometry next to where the box actually stands.
  auto look = [&](const std::string& when) {
    frmAbout& a = forms::form<frmAbout>();
    ASSERT_TRUE(ft::waitShown(a));
    ft::processEvents();
    const frmMain& m = Main();
    const CNST::AboutPlace p = CNST::PlaceAboutBox(
        m.left(), m.top(), m.width(), m.height(), a.width(), a.height(), a.scaleHeight(),
        forms::Screen::twipsPerPixelY(), forms::Screen::width(), forms::Screen::height());
    seen.push_back({when, p, a.left(), a.top()});
  };
  // The second step queues a look and a click, then opens the box through the Help menu, which
  // returns once the click closes it.
  Run([&] { look("at start-up"); },
      [&] {
        ft::later([&] {
          look("from the Help menu");
          forms::form<frmAbout>().cmdAboutOK.click();
        });
        ft::chooseMenu(Main().mnuAbout);
        CloseMain();
      });
  // A failed waitShown returns from look before push_back, so fewer entries would show up here.
  ASSERT_EQ(seen.size(), 2u);
  // Half a pixel either way means the box must sit on the exact pixel the placement rounds to.
  const double halfX = forms::Screen::twipsPerPixelX() / 2;
  const double halfY = forms::Screen::twipsPerPixelY() / 2;
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.when);
    EXPECT_NEAR(s.left, s.expected.Left, halfX) << "centred across";
    EXPECT_NEAR(s.top, s.expected.Top, halfY) << "a little lower than centred";
  }
}

// Ctrl+Alt+E (key 69, shift mask 6) shows LastErrorText in a box titled Last Error with style 64
// and leaves the about box open. Every other mask of the three modifier bits shows nothing, and so
// does an empty text. The two queued answers cover the two expected boxes.
TEST_F(AboutBoxTest, CtrlAltEShowsTheLastErrorAndOtherChordsShowNothing) {
  // Bare carriage returns, which must reach the box unchanged.
  const std::string multiLine = "Overflow, Error #6\r occurred, at: Form Main Form_load\rDivision by zero, Error #11 occurred";
  // 5000 characters, to be shown whole.
  const std::string longText(5000, 'e');
  boxes_.answer(forms::vbOK).answer(forms::vbOK);
  Run([&] {
    frmAbout& a = forms::form<frmAbout>();
    a.cmdAboutOK.setFocus();
    ft::processEvents();
    CNST::LastErrorText = multiLine;
    ft::keyPress(a, 69, 6);  // Ctrl+Alt+E
    EXPECT_TRUE(forms::loaded<frmAbout>()) << "the box stays open";
    for (int shift : {7, 4, 2, 0, 1, 3, 5}) ft::keyPress(a, 69, shift);
    CNST::LastErrorText = longText;
    ft::keyPress(a, 69, 6);
    CNST::LastErrorText.clear();
    ft::keyPress(a, 69, 6);  // nothing to show
    EXPECT_TRUE(forms::loaded<frmAbout>());
  });
  EXPECT_EQ(Asked(boxes_), (std::vector<std::string>{multiLine + " [64] Last Error", longText + " [64] Last Error"}));
}

// Each closer runs inside the blocking show after the box is up. Once show returns, the box must
// be unloaded.
TEST_F(AboutBoxTest, EnterEscAndTheCloseBoxCloseTheBox) {
  Run(nullptr, [&] {
    const std::vector<std::pair<std::string, std::function<void(frmAbout&)>>> closers = {
        {"Enter", [](frmAbout& a) { ft::keyPress(a, 13); }},
        {"Esc", [](frmAbout& a) { ft::keyPress(a, 27); }},
        {"close box", [](frmAbout& a) { ft::closeByCloseBox(a); }},
    };
    for (const auto& [name, close] : closers) {
      bool shown = false;
      ft::later([&] {
        frmAbout& a = forms::form<frmAbout>();
        shown = ft::waitShown(a);
        close(a);
      });
      forms::form<frmAbout>().show(1, &Main());
      EXPECT_TRUE(shown) << name;
      EXPECT_FALSE(forms::loaded<frmAbout>()) << name;
    }
    CloseMain();
  });
}

// Fifty direct ticks with the timer stopped must leave the host's seeded generator and the
// animation stream untouched. One tick then asks the about source once per square.
TEST_F(AboutBoxTest, TheTicksDrawFromTheBoxsOwnStreamOnly) {
  int calls = 0, callsAtClose = -1;
  Run(
      [&] {
        frmAbout& a = forms::form<frmAbout>();
        a.Timer1.setEnabled(false);
        auto& host = dynamic_cast<CNST::MainWindowHost&>(CNST::Host());
        // Seed 4711 lets a fresh mt19937 with the same seed predict the host's next number if no
        // tick took one.
        host.SeedRandom(4711);
        CNST::SetAnimationRandomSource(nullptr);
        for (int i = 0; i < 50; ++i) a.Timer1_Timer();
        std::mt19937 untouched(4711);
        EXPECT_EQ(host.NextRandom(), uint32_t(untouched()));
        const double animation = CNST::NextAnimationRandom();
        // animation was the first draw after the reset above, so matching a fresh reset shows the
        // ticks drew nothing from this stream.
        CNST::SetAnimationRandomSource(nullptr);
        EXPECT_EQ(animation, CNST::NextAnimationRandom()) << "the animation stream is where it started";
        CNST::SetAboutRandomSource([&] {
          ++calls;
          return 0.5;
        });
        a.Timer1_Timer();
        // 18 squares: two 3x3 grids.
        EXPECT_EQ(calls, 18) << "one number per square";
        // Re-enabled so that the second step can confirm no tick reaches the source once the box
        // has closed.
        a.Timer1.setEnabled(true);
      },
      [&] {
        // Snapshots the count; one timer interval of 100 ms must not add to it.
        callsAtClose = calls;
        EXPECT_TRUE(ft::letTicksPass(100));  // the box's timer interval
        EXPECT_EQ(calls, callsAtClose) << "no tick after the box closed";
        CNST::SetAboutRandomSource(nullptr);
        CloseMain();
      });
}

// Scripts the about source so one tick paints known colours. Then checks pixels of both framed
// grids, the etched line and the bevel, and that a repaint clears the grids but keeps the line and
// bevel.
TEST_F(AboutBoxTest, OneTickDrawsTheFramesTheGridsAndTheScriptedSquares) {
  // Colours 1..15 and then 1..3, in draw order.
  std::vector<int> colours;
  // For example, i = 15 gives colour 1 again, so squares 16..18 take 1, 2, 3.
  for (int i = 0; i < 18; ++i) colours.push_back(1 + i % 15);
  Run([&] {
    frmAbout& a = forms::form<frmAbout>();
    a.Timer1.setEnabled(false);
    ASSERT_TRUE(ft::waitShown(a));
    // A repaint, carried out at once by rendering the window.
    a.refresh();
    ft::grab(a);
    size_t next = 0;
    CNST::SetAboutRandomSource([&] {
      const int c = colours[next++ % colours.size()];
      // Picks u so that the square gets colour c: (c - 1) / 14 for 1..14 (2/14 gives 3) and 0.99
      // for 15.
      return c == 15 ? 0.99 : (c - 1) / 14.0;
    });
    a.Timer1_Timer();
    CNST::SetAboutRandomSource(nullptr);
    // The window's own image, read before any event can repaint it; the grab with the
    // labels on top is saved for a person to look at.
    const ft::Image img = ft::imageOf(a);
    ft::grab(a).save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/about_box.png");
    const int32_t white = CNST::Palette16[15], black = CNST::Palette16[0], grey = 0xC0C0C0, dark = 0x808080;
    int square = 0;
    // The grids start at x 21 and 264. Each frame is white on top (y 19) and left (x0), black on
    // the right (x0 + 29) and bottom (y 48). Black grid lines run at offsets 1, 10, 19 and 28 both
    // ways.
    for (int x0 : {21, 264}) {
      for (int x = x0; x <= x0 + 28; ++x) EXPECT_EQ(img.pixel(x, 19), white) << "top " << x;
      for (int y = 19; y <= 48; ++y) EXPECT_EQ(img.pixel(x0, y), white) << "left " << y;
      for (int y = 19; y <= 48; ++y) EXPECT_EQ(img.pixel(x0 + 29, y), black) << "right " << y;
      for (int x = x0 + 1; x <= x0 + 29; ++x) EXPECT_EQ(img.pixel(x, 48), black) << "bottom " << x;
      for (int d : {1, 10, 19, 28})
        for (int y = 20; y <= 47; ++y) EXPECT_EQ(img.pixel(x0 + d, y), black) << x0 << " + " << d << ", " << y;
      for (int y : {20, 29, 38, 47})
        for (int x = x0 + 1; x <= x0 + 28; ++x) EXPECT_EQ(img.pixel(x, y), black) << x << ", " << y;
      // j steps x and k steps y, and square keeps counting across grids, so the second grid takes
      // script entries 9..17. Each 8x8 square starts at x0 + 9j + 2, y 21 + 9k.
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k, ++square) {
          const int32_t want = CNST::Palette16[colours[size_t(square)]];
          for (int dx = 0; dx < 8; ++dx)
            for (int dy = 0; dy < 8; ++dy)
              EXPECT_EQ(img.pixel(x0 + 9 * j + 2 + dx, 21 + 9 * k + dy), want) << "square " << square;
        }
    }
    // The etched line under the version, from x = 19 to 291.
    for (int x = 19; x <= 291; ++x) {
      EXPECT_EQ(img.pixel(x, 79), black) << x;
      EXPECT_EQ(img.pixel(x, 80), white) << x;
    }
    // One pixel past each end of the line the form's grey shows.
    for (int x : {18, 292}) {
      EXPECT_EQ(img.pixel(x, 79), grey) << x;
      EXPECT_EQ(img.pixel(x, 80), grey) << x;
    }
    // White runs along the top and left edges to one pixel short of the far corners. The last
    // column and the last row are dark grey.
    auto bevel = [&](const ft::Image& i) {
      const int w = i.width(), h = i.height();
      EXPECT_EQ(i.pixel(0, 0), white);
      EXPECT_EQ(i.pixel(0, h - 2), white);
      EXPECT_EQ(i.pixel(w - 2, 0), white);
      EXPECT_EQ(i.pixel(w - 1, 0), dark);
      EXPECT_EQ(i.pixel(0, h - 1), dark);
      EXPECT_EQ(i.pixel(w - 1, h - 1), dark);
    };
    bevel(img);
    // A repaint clears the grids; the line and the bevel come back at once.
    a.refresh();
    ft::grab(a);
    const ft::Image after = ft::imageOf(a);
    for (int x0 : {21, 264}) {
      // The frame corners and a square's inside revert to grey.
      EXPECT_EQ(after.pixel(x0, 19), grey);
      EXPECT_EQ(after.pixel(x0 + 29, 48), grey);
      EXPECT_EQ(after.pixel(x0 + 5, 24), grey);
    }
    EXPECT_EQ(after.pixel(100, 79), black);
    EXPECT_EQ(after.pixel(100, 80), white);
    bevel(after);
  });
}

}  // namespace
