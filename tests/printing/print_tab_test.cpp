// The Print page: the size boxes and their coupling by real clicks and typed keys, the
// enabling rules, the games count and the preview's pixels.
#include <string>
#include <vector>

#include "configure/configure_hooks.h"
#include "engine/cells.h"
#include "forms/testing/content_check.h"
#include "forms/testing/driver.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "print_fixture.h"
#include "printing/print_board.h"

namespace prtest {
namespace {

using namespace CNST;
namespace ft = forms::testing;

// Helpers that drive the Print tab through real clicks and typed keys, then read back what its
// boxes and labels show.
class PrintTab : public PrintTest {
 public:
  // The four size boxes as the window shows their text. Because they are compared as strings, the
  // formatting is part of each expectation ("4.0", not "4"). The defaulted == lets one EXPECT_EQ
  // check all four, and the operator<< below prints them on failure.
  struct Boxes {
    std::string w, h, l, t;
    bool operator==(const Boxes&) const = default;
  };

 protected:
  // The board image of w x h pixels, as the main window's layout leaves it.
  void BoardImage(int w, int h) {
    // The aspect tests derive sizes from this shape: a 600 x 540 board has a height of 0.9 times
    // its width, so a width of 4 gives a height of 3.6.
    main_->picBoardBuild.move(0, 0, float(w), float(h));
    DrawBoard();
  }
  // Events are processed before returning, so the control's handlers have run before the test
  // reads any box or setting.
  static void Click(forms::Control& c) {
    ft::click(c, 4, 4);
    ft::processEvents();
  }
  static void Type(forms::TextBox& box, const std::string& text) {
    // Focus is processed first so that any focus handling is finished. Only then is the whole text
    // selected, so the typed text replaces the old value instead of being added to it.
    box.setFocus();
    ft::processEvents();
    box.setSelStart(0);
    box.setSelLength(int32_t(box.text().size()));
    ft::typeText(box, text);
    ft::processEvents();
  }
  // The preview with an inside of 233 x 297 pixels (its design size with the border outside).
  static void PreviewInside233x297(frmConfigure& f) {
    forms::PictureBox& p = f.picPrintPreview;
    // The border is the outer size minus the drawing surface. Adding it back makes the inside
    // exactly 233 x 297.
    const float bw = p.width() - float(p.ImageSurface::width());
    const float bh = p.height() - float(p.ImageSurface::height());
    p.move(p.left(), p.top(), 233 + bw, 297 + bh);
    ft::processEvents();
  }
  static Boxes Read(frmConfigure& f) {
    return {f.txtPrintWidth.text(), f.txtPrintHeight.text(), f.txtPrintLeft.text(),
            f.txtPrintTop.text()};
  }
};

// Lets gtest print a Boxes value as "w / h / l / t" in failure messages.
std::ostream& operator<<(std::ostream& o, const PrintTab::Boxes& b) {
  return o << b.w << " / " << b.h << " / " << b.l << " / " << b.t;
}

TEST_F(PrintTab, MaintainAspectDerivesTheHeightAndRewritesTheWidth) {
  PrintAspect = PrintFullPage = PrintCenter = false;
  PrintWidth = 4;
  BoardImage(600, 540);
  frmConfigure& f = Open(TabPrint);
  ASSERT_EQ(f.chkAspect.value(), 0);
  // Ticking the box derives the height from the width and the board's shape (4 x 540 / 600 = 3.6).
  // It also rewrites the width with one decimal.
  Click(f.chkAspect);
  EXPECT_TRUE(PrintAspect);
  EXPECT_EQ(f.txtPrintHeight.text(), "3.6");
  EXPECT_EQ(f.txtPrintWidth.text(), "4.0");
  // Typing a width keeps the shape; typing a height too.
  Type(f.txtPrintWidth, "5");
  EXPECT_EQ(f.txtPrintHeight.text(), "4.5");
  Type(f.txtPrintHeight, "2.7");
  EXPECT_EQ(f.txtPrintWidth.text(), "3.0");
  // Clearing the box changes nothing.
  Click(f.chkAspect);
  EXPECT_FALSE(PrintAspect);
  // Left and top were never typed, so they still show the plain "0".
  EXPECT_EQ(Read(f), (Boxes{"3.0", "2.7", "0", "0"}));
}

TEST_F(PrintTab, FitToFullPageFillsThePrintableArea) {
  struct Case {
    int w, h;
    bool aspect;
    const char *width, *height, *left, *top;
  };
  // The printable area is 8.0 x 10.5. With 600 x 540 and aspect on, the width fills 8.0, the
  // height is 7.2, and the top is (10.5 - 7.2) / 2 = 1.65. With 400 x 600, the height limits: it
  // is 10.5, the width is 10.5 x 400 / 600 = 7.0, and the left is (8 - 7) / 2 = 0.5. Without
  // aspect, the board fills 8.0 x 10.5 at 0, 0.
  const Case cases[] = {
      {600, 540, true, "8.0", "7.2", "0.0", "1.65"},
      {400, 600, true, "7.0", "10.5", "0.5", "0.0"},
      {600, 540, false, "8.0", "10.5", "0.0", "0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " aspect " << c.aspect);
    PrintAspect = c.aspect;
    PrintFullPage = PrintCenter = false;
    BoardImage(c.w, c.h);
    frmConfigure& f = Open(TabPrint);
    // Fitting to the page ticks Center on page and disables it. It also disables the width and
    // left boxes.
    Click(f.chkFullPage);
    EXPECT_TRUE(PrintFullPage);
    EXPECT_EQ(Read(f), (Boxes{c.width, c.height, c.left, c.top}));
    EXPECT_EQ(f.chkPrintCenter.value(), 1);
    EXPECT_FALSE(f.chkPrintCenter.enabled());
    EXPECT_FALSE(f.txtPrintWidth.enabled());
    EXPECT_FALSE(f.txtPrintLeft.enabled());
    EXPECT_EQ(f.lblPrintableArea.caption(), "Printable area:  8.0 x 10.5");
    EXPECT_FALSE(f.Busy);
    FreshWindows();
  }
}

TEST_F(PrintTab, EnablingRulesInEveryOrder) {
  struct Step {
    const char* box;      // "full" or "centre"
    bool wh, lt, centre;  // enabled afterwards: width/height, left/top, the centre box
  };
  // Each step clicks one box, then gives the enabled states it expects. The rows follow three
  // rules. Width and height are enabled only while full page is off. Left and top are enabled only
  // while both full page and centre are off. The centre box is enabled only while full page is
  // off. Clearing full page leaves centre ticked, so left and top stay disabled until centre is
  // clicked.
  const std::vector<std::vector<Step>> orders = {
      {{"full", false, false, false}, {"full", true, false, true}, {"centre", true, true, true}},
      // clang-format off
      {{"centre", true, false, true}, {"full", false, false, false}, {"full", true, false, true},
       {"centre", true, true, true}},
      {{"centre", true, false, true}, {"centre", true, true, true}, {"full", false, false, false},
       {"full", true, false, true}},
      // clang-format on
  };
  for (size_t o = 0; o < orders.size(); ++o) {
    PrintAspect = PrintFullPage = PrintCenter = false;
    frmConfigure& f = Open(TabPrint);
    for (size_t i = 0; i < orders[o].size(); ++i) {
      const Step& s = orders[o][i];
      // Both operands are cast to Control& so the conditional has a single type.
      Click(std::string(s.box) == "full" ? static_cast<forms::Control&>(f.chkFullPage)
                                         : static_cast<forms::Control&>(f.chkPrintCenter));
      SCOPED_TRACE(testing::Message() << "order " << o << " step " << i);
      EXPECT_EQ(f.txtPrintWidth.enabled(), s.wh);
      EXPECT_EQ(f.txtPrintHeight.enabled(), s.wh);
      EXPECT_EQ(f.txtPrintLeft.enabled(), s.lt);
      EXPECT_EQ(f.txtPrintTop.enabled(), s.lt);
      EXPECT_EQ(f.chkPrintCenter.enabled(), s.centre);
      // After every click, the stored settings match the tick boxes.
      EXPECT_EQ(PrintCenter, f.chkPrintCenter.value() == 1);
      EXPECT_EQ(PrintFullPage, f.chkFullPage.value() == 1);
    }
    FreshWindows();
  }
}

TEST_F(PrintTab, ClearingFullPageKeepsTheFittedSizes) {
  PrintAspect = true;
  PrintFullPage = PrintCenter = false;
  BoardImage(600, 540);
  frmConfigure& f = Open(TabPrint);
  // The second click clears full page. The fitted 8.0 x 7.2 stays, and centre stays ticked from
  // the fit, so left stays disabled.
  Click(f.chkFullPage);
  Click(f.chkFullPage);
  EXPECT_EQ(f.txtPrintWidth.text(), "8.0");
  EXPECT_EQ(f.txtPrintHeight.text(), "7.2");
  EXPECT_TRUE(f.txtPrintWidth.enabled());
  EXPECT_TRUE(f.chkPrintCenter.enabled());
  EXPECT_EQ(f.chkPrintCenter.value(), 1);
  EXPECT_FALSE(f.txtPrintLeft.enabled());
}

// " Center on page" stays legible while " Fit to full page" holds it ticked and disabled: its
// caption's text turns dark grey with white one pixel right and below (etched), where the
// window's grey background showed through a light grey text before.
TEST_F(PrintTab, CenterOnPageStaysLegibleWhileFitToFullPageHoldsIt) {
  PrintAspect = PrintFullPage = PrintCenter = false;
  frmConfigure& f = Open(TabPrint);
  // The caption as the window shows it, right of the box.
  auto caption = [&] {
    ft::processEvents();
    const ft::Image window = ft::grab(f);
    const ft::Rect r = ft::clientRect(f.chkPrintCenter);
    std::vector<int32_t> pixels;
    for (int y = r.top; y < r.top + r.height; ++y)
      for (int x = r.left + 18; x < r.left + r.width; ++x) pixels.push_back(window.pixel(x, y));
    return ft::Image(r.width - 18, r.height, pixels);
  };
  ASSERT_TRUE(f.chkPrintCenter.enabled());
  const ft::Image on = caption();
  Click(f.chkFullPage);
  ASSERT_FALSE(f.chkPrintCenter.enabled());
  ASSERT_EQ(f.chkPrintCenter.value(), 1);
  const ft::Image off = caption();
  // Saves the window for a person to inspect. The assertions below use only the two crops.
  ft::grab(f).save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/print_tab_fit_to_full_page.png");
  const ft::EtchedCaption c = ft::compareCaptions(on, off);
  // There must be more than 15 text pixels in the enabled caption. Over 80% of them must turn dark
  // grey, and over 70% of the places right and below must be white. For example, with 40 text
  // pixels, grey must exceed 32 (integer division).
  ASSERT_GT(c.text, 15) << "the enabled caption shows";
  EXPECT_GT(c.grey, c.text * 8 / 10) << "the disabled text is dark grey: " << c.grey << " of "
                                     << c.text;
  EXPECT_GT(c.lit, c.shadows * 7 / 10) << "white right and below the text: " << c.lit << " of "
                                       << c.shadows;
}

TEST_F(PrintTab, TheGamesCountForEveryListIndex) {
  frmConfigure& f = Open(TabPrint);
  Click(f.optPrintGame(1));
  ASSERT_TRUE(f.framePages.visible());
  ASSERT_FALSE(f.frameDimens.visible());
  // Games per page for list indices 0 to 6. The label shows pages x this count, so 3 pages at
  // index 6 give 36 games.
  const int perPage[7] = {1, 2, 3, 4, 6, 8, 12};
  for (const char* pages : {"1", "3", ""}) {
    // Typing an empty string would insert nothing and leave the selected old text, so the empty
    // case sets the text directly.
    if (*pages)
      Type(f.txtNumPages, pages);
    else
      f.txtNumPages.setText(pages);
    const int p = std::string(pages).empty() ? 0 : std::stoi(pages);
    for (int i = 0; i < 7; ++i) {
      f.cmbGamesPerPage.setListIndex(i);
      // The singular form appears only when the total is one game: index 0 with 1 page. An empty
      // box counts as 0 pages.
      const std::string want = i == 0 && p == 1 ? "1 game" : std::to_string(p * perPage[i]) + " games";
      EXPECT_EQ(f.lblNumGames.caption(), want) << pages << " pages, index " << i;
    }
  }
  // The page box takes only digits, two of them.
  Type(f.txtNumPages, "-5.x123");
  EXPECT_EQ(f.txtNumPages.text(), "51");
  // Pasted counts (cut to the box's two characters): rounded, below 1 none.
  f.cmbGamesPerPage.setListIndex(1);
  // setText skips the key filter. At index 1 (2 per page), 99 pages give 198. "999", cut to "99",
  // gives the same. "-5", "0.4" and ".5" all count as none.
  for (auto [text, want] : std::vector<std::pair<const char*, const char*>>{
           {"-5", "0 games"}, {"0.4", "0 games"}, {".5", "0 games"}, {"99", "198 games"}, {"999", "198 games"}}) {
    f.txtNumPages.setText(text);
    EXPECT_EQ(f.lblNumGames.caption(), want) << text;
  }
}

TEST_F(PrintTab, ArrowKeysSwitchBetweenCurrentAndNewGames) {
  frmConfigure& f = Open(TabPrint);
  Click(f.optPrintGame(0));
  // Arrow keys act on the active control, so the first option button must hold focus.
  ASSERT_EQ(f.activeControl(), &f.optPrintGame(0));
  struct Step {
    int16_t key;  // 37 left, 38 up, 39 right, 40 down
    int chosen;
  };
  // Two buttons: every arrow goes to the other one, round either end.
  const Step steps[] = {{40, 1}, {40, 0}, {38, 1}, {39, 0}, {37, 1}, {38, 0}};
  for (const Step s : steps) {
    SCOPED_TRACE("key " + std::to_string(s.key));
    ft::keyPress(f, s.key);
    ft::processEvents();
    EXPECT_EQ(f.activeControl(), &f.optPrintGame(s.chosen));
    EXPECT_EQ(f.optPrintGame(0).value(), s.chosen == 0);
    EXPECT_EQ(f.optPrintGame(1).value(), s.chosen == 1);
    // Choosing an option swaps which frame shows: dimensions for the current game, pages for new
    // games.
    EXPECT_EQ(f.frameDimens.visible(), s.chosen == 0);
    EXPECT_EQ(f.framePages.visible(), s.chosen == 1);
  }
}

TEST_F(PrintTab, SizeBoxesTakeNumbersAndSelectOnFocus) {
  PrintAspect = PrintFullPage = PrintCenter = false;
  frmConfigure& f = Open(TabPrint);
  Type(f.txtPrintLeft, "-1.2345x");
  // The sign, digits and point are taken, but "x" is refused.
  EXPECT_EQ(f.txtPrintLeft.text(), "-1.234");
  f.txtPrintTop.setText("3.5");
  // A focused size box selects its whole text: all 3 characters of "3.5".
  f.txtPrintTop.setFocus();
  ft::processEvents();
  EXPECT_EQ(f.txtPrintTop.selStart(), 0);
  EXPECT_EQ(f.txtPrintTop.selLength(), 3);
  // Bad and absurd input: no crash, no hang; "" "-" "." "-." count as 0 and keep the picture.
  for (const char* text : {"", "-", ".", "-.", "999999", "-99999"}) {
    // setText skips the key filter, so these strings reach the handlers as they are. Busy must be
    // clear after each one.
    f.txtPrintWidth.setText(text);
    f.txtPrintHeight.setText(text);
    f.txtPrintLeft.setText(text);
    EXPECT_FALSE(f.Busy) << text;
  }
}

TEST_F(PrintTab, ASecondRedrawChangesNoBox) {
  PrintAspect = true;
  PrintFullPage = PrintCenter = false;
  // A 318 x 300 board has no round ratio, so a typed width need not survive the derivation
  // exactly.
  BoardImage(318, 300);
  frmConfigure& f = Open(TabPrint);
  Type(f.txtPrintWidth, "4.33");
  // The redraw that follows may rewrite the width once; after that the values stay put.
  DrawBoard();
  const Boxes once = Read(f);
  // 4.33 becomes 4.32 after the first redraw. Later redraws must leave all four boxes equal to
  // that first result.
  EXPECT_EQ(once.w, "4.32");
  DrawBoard();
  EXPECT_EQ(Read(f), once);
  DrawBoard();
  EXPECT_EQ(Read(f), once);
}

// --- Preview pixels ---

TEST_F(PrintTab, ThePreviewScalesTheBoardIntoThePrintableArea) {
  // With an 8.0 x 10.5 printable area, 233 / 8 is about 29.1 and 297 / 10.5 about 28.3 pixels per
  // inch. That puts left 2 at x 58 and top 3.45 at y 98, and makes the 4 x 3.6 board 116 x 102
  // pixels.
  PrintAspect = PrintFullPage = PrintCenter = false;
  PrintWidth = 4;
  PrintHeight = 3.6;
  PrintLeft = 2;
  PrintTop = 3.45;
  frmConfigure& f = Open(TabPrint);
  PreviewInside233x297(f);
  ASSERT_EQ(f.picPrintPreview.ImageSurface::width(), 233);
  ASSERT_EQ(f.picPrintPreview.ImageSurface::height(), 297);
  f.picPrintPreview.refresh();
  ft::processEvents();
  const ft::Image shot = ft::imageOf(f.picPrintPreview);
  SaveGrab("preview_current_game", f.picPrintPreview);
  // The board at (58, 98), 116 x 102; white outside.
  const ft::Image board = ft::imageOf(main_->picBoardBuild);
  // The preview's board centre shows the same pixel as the centre of the board image, so the board
  // is a scaled copy.
  EXPECT_EQ(shot.pixel(58 + 58, 98 + 51), board.pixel(board.width() / 2, board.height() / 2));
  // The region's first and last pixels hold board content, and the pixels one step outside each
  // edge are white.
  EXPECT_NE(shot.pixel(58, 98), 0xFFFFFF);
  EXPECT_NE(shot.pixel(58 + 115, 98 + 101), 0xFFFFFF);
  EXPECT_EQ(shot.pixel(57, 120), 0xFFFFFF);
  EXPECT_EQ(shot.pixel(58 + 116, 120), 0xFFFFFF);
  EXPECT_EQ(shot.pixel(100, 97), 0xFFFFFF);
  EXPECT_EQ(shot.pixel(100, 98 + 102), 0xFFFFFF);
  EXPECT_EQ(shot.pixel(5, 5), 0xFFFFFF);
}

TEST_F(PrintTab, WithNoPrintableAreaThePreviewIsAWhitePage) {
  // A zero printable width leaves nothing to draw into. Every preview pixel must stay white, and
  // the label shows the width as ".0".
  PrintableWidth = 0;
  PrintAspect = PrintFullPage = false;
  PrintCenter = true;
  frmConfigure& f = Open(TabPrint);
  f.picPrintPreview.refresh();
  ft::processEvents();
  const ft::Image shot = ft::imageOf(f.picPrintPreview);
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) ASSERT_EQ(shot.pixel(x, y), 0xFFFFFF) << x << "," << y;
  EXPECT_EQ(f.lblPrintableArea.caption(), "Printable area:  .0 x 10.5");
}

TEST_F(PrintTab, TheSampleOfNewGamesShowsTheEmptyBoardInEverySlot) {
  Colors[ColorGivenCells] = 0x00FF00;
  // Only index 40, the centre cell of the 9 x 9 grid (row 4, column 4), is given, so every slot's
  // centre cell should show the green given colour.
  PutPuzzle(std::string(81, '0').replace(40, 1, "5"), std::string(81, '1'));
  frmConfigure& f = Open(TabPrint);
  PreviewInside233x297(f);
  Click(f.optPrintGame(1));
  // Index 6 means 12 games per page, so there are 12 slots.
  f.cmbGamesPerPage.setListIndex(6);
  ft::processEvents();
  SaveGrab("preview_twelve", f.picPrintPreview);
  const ft::Image shot = ft::imageOf(f.picPrintPreview);
  // The same slot layout for the 233 x 297 inside, which the test uses to find each slot's centre.
  const PageSlots p = PageSlotLayout(233, 297, 6);
  int found = 0;
  for (int i = 0; i < p.count(); ++i) {
    // The centre cell is the given one: green, with no digit.
    const int cx = p.slotX(i) + p.s / 2, cy = p.slotY(i) + p.s / 2;
    found += shot.pixel(cx, cy) == 0x00FF00;
  }
  EXPECT_EQ(found, 12);
  // Two pixels above and left of the first slot is page background.
  EXPECT_EQ(shot.pixel(p.slotX(0) - 2, p.slotY(0) - 2), 0xFFFFFF);
}

TEST_F(PrintTab, PreviewAndTabHandlersHoldNoBusyOfTheirOwn) {
  frmConfigure& f = Open(TabPrint);
  // Busy and PrintRunActive are set first. The handlers must leave both set, and must not set Busy
  // once it is clear.
  f.Busy = true;
  PrintRunActive = true;
  Click(f.chkAspect);
  Click(f.chkFullPage);
  Click(f.chkIncludeSolutions);
  f.picPrintPreview.refresh();
  ft::processEvents();
  EXPECT_TRUE(f.Busy);
  EXPECT_TRUE(PrintRunActive);
  f.Busy = false;
  Click(f.chkFullPage);
  f.picPrintPreview_Paint();
  EXPECT_FALSE(f.Busy);
  // Clears the shared flag so it does not carry into later tests.
  PrintRunActive = false;
}

}  // namespace
}  // namespace prtest
