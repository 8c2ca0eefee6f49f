// The Coordinates page: each option stores its index and repaints the sample grid (column
// and row also repaint the main window), Switch Order swaps the first two frames, and the
// sample grid's names, lines and whites stand where they must.
#include <cmath>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "tabs_fixture.h"

namespace cfgtest {
namespace {

using namespace CNST;
namespace ft = forms::testing;

// Rounds a to the nearest whole number first, then divides with integer truncation; used to
// rebuild the page's centring arithmetic exactly.
int32_t IntDiv(double a, int32_t b) { return int32_t(std::nearbyint(a)) / b; }

// The text of one print call and the current position when it was printed.
struct Printed {
  std::string text;
  double x, y;
};

class CoordinatesTab : public TabTest {
 protected:
  frmConfigure& OpenCoordinates() { return OpenPage(TabCoordinates); }

  // The sample grid's top-left corner in the page.
  static int A(frmConfigure& f) { return IntDiv(f.picTabCoordinates.width() - 495, 2); }
  static int B(frmConfigure& f) {
    return int(std::nearbyint(f.cmdCoordFirst.top() + f.cmdCoordFirst.height() + 15));
  }

  // The names the sample grid prints, in order, with where each went.
  static std::vector<Printed> Names(frmConfigure& f, const std::function<void()>& act) {
    // Every surface call made during act is recorded; only the prints are kept.
    f.picTabCoordinates.startRecording();
    act();
    std::vector<Printed> out;
    for (const forms::SurfaceCall& c : f.picTabCoordinates.takeRecording())
      if (c.name == "print") out.push_back({c.text, c.state.currentX, c.state.currentY});
    return out;
  }
  static std::vector<Printed> Repaint(frmConfigure& f) {
    return Names(f, [&] { f.picTabCoordinates_Paint(); });
  }
};

TEST_F(CoordinatesTab, CaptionsBeginAndEndWithABlank) {
  frmConfigure& f = OpenCoordinates();
  for (auto* group : {&f.optColumnFormat, &f.optRowFormat, &f.optCoordSeparator, &f.optCoordBrackets})
    for (int i = 0; i <= 4; ++i) {
      // Indexes up to 4 that a group does not have are skipped.
      if (!group->exists(i)) continue;
      const std::string c = (*group)(i).caption();
      EXPECT_EQ(c.front(), ' ') << c;
      EXPECT_EQ(c.back(), ' ') << c;
    }
  EXPECT_EQ(f.cmdCoordFirst.caption(), "Switch Order");
}

TEST_F(CoordinatesTab, EveryCellIsNamedAtItsCentredPlace) {
  ColumnNotation = 1;
  RowNotation = 0;
  CoordSeparator = 0;
  CoordBrackets = 3;
  RowFirst = false;
  frmConfigure& f = OpenCoordinates();
  const std::vector<Printed> names = Repaint(f);
  // One name per cell, 9 by 9. With these settings a name is a column letter, then a row number,
  // with no separator, inside square brackets.
  ASSERT_EQ(names.size(), 81u);
  EXPECT_EQ(names.front().text, "[A1]");
  EXPECT_EQ(names[1].text, "[A2]") << "columns in the outer loop";
  EXPECT_EQ(names.back().text, "[J9]");
  const int a = A(f), b = B(f);
  forms::PictureBox& page = f.picTabCoordinates;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      // Columns are the outer loop, so cell (c, r) is name (c - 1) * 9 + (r - 1).
      const Printed& p = names[size_t((c - 1) * 9 + (r - 1))];
      // 55 * c - 27 is the middle of column c, which spans a + 55 * (c - 1) to a + 55 * c; half
      // the text width is taken off to centre the name. Rows use 36 and 18 in the same way.
      EXPECT_EQ(p.x, 55 * c + a - IntDiv(page.textWidth(p.text), 2) - 27) << p.text;
      EXPECT_EQ(p.y, 36 * r + b - IntDiv(page.textHeight(p.text), 2) - 18) << p.text;
    }
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(CoordinatesTab, SwitchOrderSwapsTheFramesAndTheNames) {
  ColumnNotation = 1;
  RowNotation = 0;
  CoordSeparator = 0;
  CoordBrackets = 3;
  RowFirst = false;
  frmConfigure& f = OpenCoordinates();
  const float colLeft = f.frameCol.left(), rowLeft = f.frameRow.left();
  const float buttonLeft = f.cmdCoordFirst.left();
  // The column frame starts to the left of the row frame.
  ASSERT_LT(colLeft, rowLeft);
  std::vector<Printed> names = Names(f, [&] { f.cmdCoordFirst.click(); });
  EXPECT_TRUE(RowFirst);
  ASSERT_EQ(names.size(), 81u);
  EXPECT_EQ(names.front().text, "[1A]");
  EXPECT_EQ(names.back().text, "[9J]");
  EXPECT_EQ(f.frameRow.left(), colLeft);
  EXPECT_EQ(f.frameCol.left(), rowLeft);
  // The frames trade places, but the button stays where it was.
  EXPECT_EQ(f.cmdCoordFirst.left(), buttonLeft);
  names = Names(f, [&] { f.cmdCoordFirst.click(); });
  EXPECT_FALSE(RowFirst);
  EXPECT_EQ(names.front().text, "[A1]");
  EXPECT_EQ(f.frameCol.left(), colLeft);
  EXPECT_EQ(f.frameRow.left(), rowLeft);
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(CoordinatesTab, EachOptionStoresItsIndexAndRepaints) {
  ColumnNotation = 1;
  RowNotation = 0;
  CoordSeparator = 0;
  CoordBrackets = 3;
  frmConfigure& f = OpenCoordinates();
  std::vector<Printed> names = Names(f, [&] { ClickBox(f.optCoordSeparator(1)); });
  EXPECT_EQ(CoordSeparator, 1);
  ASSERT_EQ(names.size(), 81u);
  EXPECT_EQ(names.front().text, "[A,1]");
  // Only the column and row formats repaint the main window.
  EXPECT_TRUE(hooks.calls.empty()) << "the separator does not repaint the main window";
  names = Names(f, [&] { ClickBox(f.optCoordBrackets(0)); });
  EXPECT_EQ(CoordBrackets, 0);
  ASSERT_EQ(names.size(), 81u);
  for (const Printed& p : names) EXPECT_EQ(p.text.find_first_of("[]"), std::string::npos) << p.text;
  EXPECT_EQ(names.front().text, "A,1");
  EXPECT_TRUE(hooks.calls.empty());
  names = Names(f, [&] { ClickBox(f.optColumnFormat(4)); });
  EXPECT_EQ(ColumnNotation, 4);
  EXPECT_EQ(names.front().text, "c1,1");
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"RefreshMainForm"});
  hooks.calls.clear();
  names = Names(f, [&] { ClickBox(f.optRowFormat(3)); });
  EXPECT_EQ(RowNotation, 3);
  EXPECT_EQ(names.front().text, "c1,R1");
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"RefreshMainForm"});
}

TEST_F(CoordinatesTab, ArrowKeysChooseTheNextOptionOfAFrame) {
  struct Case {
    const char* what;
    forms::ControlArray<forms::OptionButton> frmConfigure::*group;
    int32_t* setting;
    int32_t start;
    int16_t key;  // 37 left, 38 up, 39 right, 40 down
    int32_t chosen;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> refresh{"RefreshMainForm"};
  // clang-format off
  const Case cases[] = {
      {"column, Down", &frmConfigure::optColumnFormat, &ColumnNotation, 1, 40, 2, refresh},
      {"row, Up round the top", &frmConfigure::optRowFormat, &RowNotation, 0, 38, 4, refresh},
      {"separator, Right round the end", &frmConfigure::optCoordSeparator, &CoordSeparator,
       3, 39, 0, {}},
      {"brackets, Left", &frmConfigure::optCoordBrackets, &CoordBrackets, 2, 37, 1, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four settings are cleared, then the case's start is set, before opening, so the page
    // comes up showing it.
    ColumnNotation = RowNotation = CoordSeparator = CoordBrackets = 0;
    *c.setting = c.start;
    frmConfigure& f = OpenCoordinates();
    forms::ControlArray<forms::OptionButton>& group = f.*c.group;
    // Clicking the starting option gives it the focus, so the arrow key goes to that frame.
    ClickBox(group(c.start));
    ft::processEvents();
    ASSERT_EQ(f.activeControl(), &group(c.start));
    hooks.calls.clear();
    const std::vector<Printed> names = Names(f, [&] { ft::keyPress(f, c.key); });
    EXPECT_EQ(*c.setting, c.chosen);
    EXPECT_EQ(f.activeControl(), &group(c.chosen));
    // Exactly one option in the group is checked afterwards, and it is the chosen one.
    for (int i : group.indexes()) EXPECT_EQ(group(i).value(), i == c.chosen) << i;
    EXPECT_EQ(names.size(), 81u) << "the sample grid is repainted once";
    EXPECT_EQ(hooks.calls, c.calls);
    // Each case unloads the window so that the next one opens fresh with its own settings.
    f.Unload();
    ft::processEvents();
  }
}

TEST_F(CoordinatesTab, NotationCodesOutOfRangeStillGiveNames) {
  frmConfigure& f = OpenCoordinates();
  // The codes are set after opening and only the repaint reads them; every cell must still be
  // named.
  ColumnNotation = 7;
  RowNotation = -2;
  CoordSeparator = 9;
  CoordBrackets = 12;
  const std::vector<Printed> names = Repaint(f);
  EXPECT_EQ(names.size(), 81u);
}

TEST_F(CoordinatesTab, TheGridIsWhiteWithDoubledBoxLinesAndExactEnds) {
  frmConfigure& f = OpenCoordinates();
  const ft::Image page = ft::grab(f.picTabCoordinates);
  const int a = A(f), b = B(f);
  for (int c = 0; c < 9; ++c)
    for (int r = 0; r < 9; ++r)
      EXPECT_EQ(page.pixel(a + 55 * c + 3, b + 36 * r + 3), 0xFFFFFF) << c << "," << r;
  for (int i = 0; i <= 9; ++i) {
    // Every third line, including both outer ones, is a box line drawn two pixels thick. The other
    // lines are one pixel thick with white right after them.
    const bool box = i % 3 == 0;
    const int x = a + 55 * i, y = b + 36 * i;
    EXPECT_EQ(page.pixel(x, b + 5), 0) << "vertical " << i;
    EXPECT_EQ(page.pixel(x + 1, b + 5), box ? 0 : 0xFFFFFF) << "vertical " << i;
    EXPECT_EQ(page.pixel(a + 5, y), 0) << "horizontal " << i;
    EXPECT_EQ(page.pixel(a + 5, y + 1), box ? 0 : 0xFFFFFF) << "horizontal " << i;
    if (i < 9 && !box) {
      EXPECT_EQ(page.pixel(x + 2, b + 5), 0xFFFFFF);
    }
  }
  // At the bottom-right corner the first bottom line stops at a + 494 and the second right line at
  // b + 323. This leaves a + 495, b + 324 white, while a + 496, b + 324 is the page's grey.
  EXPECT_EQ(page.pixel(a + 495, b + 324), 0xFFFFFF);
  EXPECT_EQ(page.pixel(a + 494, b + 324), 0);
  EXPECT_EQ(page.pixel(a + 496, b + 323), 0);
  EXPECT_EQ(page.pixel(a + 496, b + 324), 0xC0C0C0);
  // The second bottom line runs to a + 496, which line() leaves out.
  EXPECT_EQ(page.pixel(a + 495, b + 325), 0);
  EXPECT_EQ(page.pixel(a + 496, b + 325), 0xC0C0C0);
}

}  // namespace
}  // namespace cfgtest
