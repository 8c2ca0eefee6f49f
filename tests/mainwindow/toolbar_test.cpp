// The toolbar: ProcessNumKey page by page, button sequences with their captions, colours and
// Tags, Esc, Frz, Shift and Ctrl held, the tool tips and the scrolling of the button row.
#include <limits>
#include <string>
#include <vector>

#include "engine/cnst.h"
#include "input_fixture.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/toolbar.h"

namespace {

using namespace CNST;
using mwtest::Digits;
using mwtest::DigitsOf;

// Packs red into the low byte, green into the next and blue into bits 16 to 23, the layout the
// buttons' backColor values are compared in.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }
constexpr int32_t Grey = Rgb(192, 192, 192);
constexpr int32_t EditBlue = Rgb(50, 163, 255);
// Pages 10 to 13 are taken to be the four select pages, whose own page button is 12.
bool IsSelect(int32_t page) { return page >= 10 && page <= 13; }

class Toolbar : public mwtest::InputTest {
 protected:
  // The captions of buttons 1..11, joined by "|".
  std::string Captions() {
    std::string s;
    for (int i = 1; i <= 11; ++i) s += (i > 1 ? "|" : "") + f().cmdTool(i).caption();
    return s;
  }
  // A small board: (1,1) {1,2} selected, (2,1) given 5 selected, (3,1) {7}, (4,1) {3}
  // selected, (5,1) empty selected, (6,1) {3}.
  static void SmallBoard() {
    for (auto& col : Cells)
      for (int32_t& w : col) w = 0;
    Cells[1][1] = Digits("12") | SelectedBit;
    Cells[2][1] = Digits("5") | GivenBit | SelectedBit;
    Cells[3][1] = Digits("7");
    Cells[4][1] = Digits("3") | SelectedBit;
    Cells[5][1] = SelectedBit;
    Cells[6][1] = Digits("3");
  }
  // Candidates of row 1, cells 1 to 6, joined by "|"; an empty cell leaves an empty field.
  static std::string Row1() {
    std::string s;
    for (int c = 1; c <= 6; ++c) s += (c > 1 ? "|" : "") + DigitsOf(Cells[c][1]);
    return s;
  }
};

// --- ProcessNumKey ---

struct NumKeyCase {
  // The changed field is the flag ProcessNumKey reports, undo says whether one history step was
  // pushed, and draws is the number of redraws ProcessNumKey did itself.
  int32_t page, action, numKey;
  const char* view;
  const char* after;  // candidates of row 1, cells 1..6; or the selection for select pages
  bool changed, undo;
  int draws;
};

// On Edit the key is limited by the view in DigitFilter: setting 4 while only 5 is shown changes
// nothing and just redraws once. Key 0 applies all nine digits whatever the view. The given (2,1)
// and the unselected (3,1) and (6,1) never change, while the empty selected (5,1) does.
TEST_F(Toolbar, ProcessNumKeyOnTheEditPage) {
  const NumKeyCase cases[] = {
      {ToolbarEdit, ActionSet, 4, "123456789", "4|5|7|4|4|3", true, true, 0},
      {ToolbarEdit, ActionSet, 4, "5", "12|5|7|3||3", false, false, 1},
      {ToolbarEdit, ActionRemove, 1, "123456789", "2|5|7|3||3", true, true, 0},
      {ToolbarEdit, ActionRemove, 9, "123456789", "12|5|7|3||3", false, false, 1},
      {ToolbarEdit, ActionAdd, 9, "123456789", "129|5|7|39|9|3", true, true, 0},
      {ToolbarEdit, ActionSet, 0, "5", "123456789|5|7|123456789|123456789|3", true, true, 0},
      {ToolbarEdit, ActionAdd, 0, "", "123456789|5|7|123456789|123456789|3", true, true, 0},
      {ToolbarEdit, ActionRemove, 0, "5", "|5|7|||3", true, true, 0},
      {ToolbarEdit, ActionSet, 3, "123456789", "3|5|7|3|3|3", true, true, 0},
  };
  for (const NumKeyCase& c : cases) {
    SmallBoard();
    DigitFilter = Digits(c.view);
    // A change must push exactly one undo step, so HistoryCount is noted first.
    const int32_t history = HistoryCount;
    (void)Draws();
    bool changed = false;
    f().ProcessNumKey(c.numKey, c.page, c.action, changed);
    const std::string what = "action " + std::to_string(c.action) + " key " + std::to_string(c.numKey) +
                             " view " + c.view;
    EXPECT_EQ(Row1(), c.after) << what;
    EXPECT_EQ(changed, c.changed) << what;
    EXPECT_EQ(HistoryCount, history + (c.undo ? 1 : 0)) << what;
    EXPECT_EQ(Draws(), c.draws) << what;
    // Editing keeps the selection as it was.
    EXPECT_EQ(Selection(), "1,1 2,1 4,1 5,1") << what;
  }
  // Changed is set only, never cleared.
  SmallBoard();
  bool changed = true;
  f().ProcessNumKey(9, ToolbarEdit, ActionRemove, changed);
  EXPECT_TRUE(changed);
}

// The highlight code sits from bit 24 up. The selected cells take code 3, the selection is cleared
// and one undo step is pushed, but no redraw is made because the caller draws after a change.
TEST_F(Toolbar, ProcessNumKeyOnTheHighlightPageColoursAndDeselects) {
  SmallBoard();
  const int32_t history = HistoryCount;
  bool changed = false;
  f().ProcessNumKey(3, ToolbarHighlight, ActionRemove, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(Draws(), 0) << "the caller draws";
  EXPECT_EQ(Selection(), "");
  for (int c : {1, 2, 4, 5}) EXPECT_EQ(Cells[c][1] & ColorCodeMask, 3 << 24) << c;
  EXPECT_EQ(Cells[3][1] & ColorCodeMask, 0);
  // The same code again: nothing changes, but the deselection is drawn.
  Cells[1][1] |= SelectedBit;
  changed = false;
  f().ProcessNumKey(3, ToolbarHighlight, ActionSet, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(Selection(), "");
  EXPECT_EQ(Draws(), 1);
  // Nothing selected: nothing at all.
  f().ProcessNumKey(3, ToolbarHighlight, ActionSet, changed);
  EXPECT_EQ(Draws(), 0);
  // A code from a game file (14) is a code like any other: Clr removes it.
  Cells[3][1] = (Cells[3][1] & ~ColorCodeMask) | (14 << 24) | SelectedBit;
  f().ProcessNumKey(0, ToolbarHighlight, ActionSet, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Cells[3][1] & ColorCodeMask, 0);
  EXPECT_EQ(DigitsOf(Cells[3][1]), "7");
}

// Select pages change only the selection: no undo step, no redraw, and the candidates stay. For
// example, Select singles with key 3 finds the cells whose only candidate is 3, (4,1) and (6,1).
// Key 0 takes any single, including the given 5. Set with 9 finds none and still reports a change.
// Select cells containing a # ignores the view.
TEST_F(Toolbar, ProcessNumKeyOnTheSelectPages) {
  const NumKeyCase cases[] = {
      {ToolbarSelectSingles, ActionSet, 3, "123456789", "4,1 6,1", true, false, 0},
      {ToolbarSelectSingles, ActionSet, 0, "123456789", "2,1 3,1 4,1 6,1", true, false, 0},
      {ToolbarSelectSingles, ActionAdd, 7, "123456789", "1,1 2,1 3,1 4,1 5,1", true, false, 0},
      {ToolbarSelectSingles, ActionRemove, 0, "123456789", "1,1 5,1", true, false, 0},
      {ToolbarSelectSingles, ActionSet, 9, "123456789", "", true, false, 0},
      {ToolbarSelectDigitCount, ActionSet, 2, "123456789", "1,1", true, false, 0},
      {ToolbarSelectDigitCount, ActionAdd, 1, "123456789", "1,1 2,1 3,1 4,1 5,1 6,1", true, false, 0},
      {ToolbarSelectDigitCount, ActionRemove, 0, "123456789", "1,1 2,1 4,1", true, false, 0},
      {ToolbarSelectContaining, ActionSet, 3, "5", "4,1 6,1", true, false, 0},
      {ToolbarSelectContaining, ActionSet, 0, "123456789", "1,1 2,1 3,1 4,1 6,1", true, false, 0},
      {ToolbarSelectContaining, ActionRemove, 1, "123456789", "2,1 4,1 5,1", true, false, 0},
      {ToolbarSelectContaining, ActionAdd, 7, "123456789", "1,1 2,1 3,1 4,1 5,1", true, false, 0},
  };
  for (const NumKeyCase& c : cases) {
    SmallBoard();
    // A pattern and domain mark far from row 1 shows whether the action cleared the marks before
    // selecting.
    Cells[9][9] |= PatternBit | DomainBit;
    DigitFilter = Digits(c.view);
    const int32_t history = HistoryCount;
    const std::string before = Row1();
    bool changed = false;
    f().ProcessNumKey(c.numKey, c.page, c.action, changed);
    const std::string what = "page " + std::to_string(c.page) + " action " + std::to_string(c.action) +
                             " key " + std::to_string(c.numKey);
    EXPECT_EQ(Selection(), c.after) << what;
    EXPECT_EQ(changed, c.changed) << what;
    EXPECT_EQ(HistoryCount, history) << what;
    EXPECT_EQ(Draws(), c.draws) << what;
    EXPECT_EQ(Row1(), before) << what;
    // Set clears the marks first; add and remove keep them.
    EXPECT_EQ((Cells[9][9] & PatternBit) == 0, c.action == ActionSet) << what;
  }
  // 0 on Select # of digits finds the empty cells: all but the five with candidates.
  SmallBoard();
  bool changed = false;
  f().ProcessNumKey(0, ToolbarSelectDigitCount, ActionSet, changed);
  int selected = 0;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) selected += (Cells[c][r] & SelectedBit) != 0;
  EXPECT_EQ(selected, 76);
  EXPECT_EQ(Cells[5][1] & SelectedBit, SelectedBit);
  EXPECT_EQ(Cells[1][1] & SelectedBit, 0);
}

// The single 7 at (3,1) brings its column, its row and its box. Each of the four action values,
// the unlisted 3 included, gives the same result, and (9,9), which lies in none of those houses,
// ends with marks and selection cleared.
TEST_F(Toolbar, ProcessNumKeyOnSinglesAndDomainSelectsTheHousesOfTheSingles) {
  for (int32_t action : {int32_t(ActionSet), int32_t(ActionRemove), int32_t(ActionAdd), int32_t(3)}) {
    SmallBoard();
    Cells[9][9] = PatternBit | DomainBit | SelectedBit;
    bool changed = false;
    f().ProcessNumKey(7, ToolbarSelectSinglesDomain, action, changed);
    EXPECT_TRUE(changed);
    // Column 3, row 1 and the first box: 9 + 9 + 9 - 3 - 3 - 1 + 1 = 21 cells.
    int selected = 0;
    // The union is counted by inclusion-exclusion: three houses of 9, less the 3 cells that column
    // and box share, the 3 that row and box share and the 1 that column and row share, plus the 1
    // cell in all three.
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        const bool in = c == 3 || r == 1 || (c <= 3 && r <= 3);
        EXPECT_EQ((Cells[c][r] & SelectedBit) != 0, in) << c << "," << r;
        selected += in;
      }
    EXPECT_EQ(selected, 21);
    EXPECT_EQ(Cells[9][9], 0) << "the marks are cleared first";
  }
  // 0: every cell with a candidate; the given and the single 3s bring their houses.
  SmallBoard();
  bool changed = false;
  f().ProcessNumKey(0, ToolbarSelectSinglesDomain, ActionSet, changed);
  EXPECT_EQ(Cells[9][1] & SelectedBit, SelectedBit);
  EXPECT_EQ(Cells[6][9] & SelectedBit, SelectedBit);
  EXPECT_EQ(Cells[9][9] & SelectedBit, 0);
}

// The View page changes only DigitFilter. Set with a digit already shown alone reports no change.
// Remove 0 brings back all digits. Add 0 with all already shown reports no change.
TEST_F(Toolbar, ProcessNumKeyOnTheViewPageAndAnUnknownPage) {
  struct ViewCase {
    int32_t action, numKey;
    const char* before;
    const char* after;
    bool changed;
  };
  const ViewCase cases[] = {
      {ActionSet, 4, "123456789", "4", true},
      {ActionSet, 4, "4", "4", false},
      {ActionRemove, 4, "123456789", "12356789", true},
      {ActionRemove, 4, "4", "", true},
      {ActionAdd, 5, "4", "45", true},
      {ActionRemove, 0, "4", "123456789", true},
      {ActionAdd, 0, "123456789", "123456789", false},
  };
  for (const ViewCase& c : cases) {
    SmallBoard();
    DigitFilter = Digits(c.before);
    bool changed = false;
    f().ProcessNumKey(c.numKey, ToolbarView, c.action, changed);
    EXPECT_EQ(DigitsOf(DigitFilter), c.after) << c.action << "/" << c.numKey << " on " << c.before;
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(Row1(), "12|5|7|3||3");
    EXPECT_EQ(Selection(), "1,1 2,1 4,1 5,1");
  }
  // Pages outside the known set do nothing: no change, no edit and no redraw.
  for (int32_t page : {2, 9, 14, 19, 21, -1}) {
    SmallBoard();
    bool changed = false;
    f().ProcessNumKey(4, page, ActionSet, changed);
    EXPECT_FALSE(changed) << page;
    EXPECT_EQ(Row1(), "12|5|7|3||3") << page;
    EXPECT_EQ(Draws(), 0) << page;
  }
}

// --- Buttons ---

TEST_F(Toolbar, PageButtonsStepThroughThePagesWithTheirLooks) {
  // Button 12 goes to the select page kept in its Tag, and on a select page steps to the next one,
  // wrapping after the fourth. Button 13 works the same way for Edit and Highlight. Every press
  // puts the action back to Set. The page's own button takes its colour and the others turn grey;
  // on Highlight, buttons 1 to 10 show HighlightColors.
  struct Step {
    int button;
    int32_t page;
    const char* pageCaption;  // caption of the page's own button
    int32_t colour;           // colour of the page button and of buttons 1..10 (not Highlight)
    const char* captions;     // buttons 1..11
    const char* tag12;
    const char* tag13;
  };
  const char* plain = "1|2|3|4|5|6|7|8|9|All|+/-";
  // The eighth step leaves Highlight by 12 and the ninth comes back by 13, which the Tag of 13
  // (still "1") sends straight to Highlight.
  const Step steps[] = {
      {12, ToolbarSelectSingles, "Select singles", Rgb(0, 255, 0), plain, "10", "0"},
      {12, ToolbarSelectSinglesDomain, "Select singles + domain", Rgb(255, 255, 0), plain, "11", "0"},
      {12, ToolbarSelectDigitCount, "Select # of digits", Rgb(192, 192, 0), "1|2|3|4|5|6|7|8|9|0|+/-", "12", "0"},
      {12, ToolbarSelectContaining, "Select cells containing a #", Rgb(255, 173, 90), plain, "13", "0"},
      {12, ToolbarSelectSingles, "Select singles", Rgb(0, 255, 0), plain, "10", "0"},
      {13, ToolbarEdit, "Edit", EditBlue, plain, "10", "0"},
      {13, ToolbarHighlight, "Highlight", Rgb(0, 255, 255), "|||||||||Clr|Frz", "10", "1"},
      {12, ToolbarSelectSingles, "Select singles", Rgb(0, 255, 0), plain, "10", "1"},
      {13, ToolbarHighlight, "Highlight", Rgb(0, 255, 255), "|||||||||Clr|Frz", "10", "1"},
      {14, ToolbarView, "View", Rgb(255, 64, 65), plain, "10", "1"},
      {13, ToolbarHighlight, "Highlight", Rgb(0, 255, 255), "|||||||||Clr|Frz", "10", "1"},
      {13, ToolbarEdit, "Edit", EditBlue, plain, "10", "0"},
  };
  for (const Step& s : steps) {
    ToolbarAction = ActionAdd;
    f().ProcessToolbar(s.button);
    const std::string what = "button " + std::to_string(s.button) + " to page " + std::to_string(s.page);
    EXPECT_EQ(ToolbarMode, s.page) << what;
    EXPECT_EQ(ToolbarAction, ActionSet) << what;
    EXPECT_EQ(Captions(), s.captions) << what;
    EXPECT_EQ(f().cmdTool(12).tag(), s.tag12) << what;
    EXPECT_EQ(f().cmdTool(13).tag(), s.tag13) << what;
    EXPECT_EQ(f().cmdTool(14).tag(), "20") << what;
    const int own = s.page == ToolbarView ? 14 : IsSelect(s.page) ? 12
                                                                  : 13;
    EXPECT_EQ(f().cmdTool(own).caption(), s.pageCaption) << what;
    for (int b = 12; b <= 14; ++b) EXPECT_EQ(f().cmdTool(b).backColor(), b == own ? s.colour : Grey) << what << " " << b;
    for (int b = 1; b <= 10; ++b)
      EXPECT_EQ(f().cmdTool(b).backColor(), s.page == ToolbarHighlight ? HighlightColors[b] : s.colour)
          << what << " " << b;
    EXPECT_EQ(Draws(), 0) << what;
  }
}

// Each press steps the action Set, Add, Remove, Set, which the formula below gives as 2, 1 and 0.
// Add prefixes "+ " and Remove "- " to the captions. On View the All button keeps its caption, and
// on Select # of digits button 10 reads "0".
TEST_F(Toolbar, ButtonElevenStepsTheActionAndItsCaptions) {
  struct Case {
    int32_t page;
    const char* captions[3];  // after one, two and three presses
  };
  const Case cases[] = {
      {ToolbarEdit,
       {"+ 1|+ 2|+ 3|+ 4|+ 5|+ 6|+ 7|+ 8|+ 9|+ All|+/-", "- 1|- 2|- 3|- 4|- 5|- 6|- 7|- 8|- 9|- All|+/-",
        "1|2|3|4|5|6|7|8|9|All|+/-"}},
      {ToolbarSelectDigitCount,
       {"+ 1|+ 2|+ 3|+ 4|+ 5|+ 6|+ 7|+ 8|+ 9|+ 0|+/-", "- 1|- 2|- 3|- 4|- 5|- 6|- 7|- 8|- 9|- 0|+/-",
        "1|2|3|4|5|6|7|8|9|0|+/-"}},
      {ToolbarView,
       {"+ 1|+ 2|+ 3|+ 4|+ 5|+ 6|+ 7|+ 8|+ 9|All|+/-", "- 1|- 2|- 3|- 4|- 5|- 6|- 7|- 8|- 9|All|+/-",
        "1|2|3|4|5|6|7|8|9|All|+/-"}},
  };
  for (const Case& c : cases) {
    // Presses the page button until the wanted page comes round, since each press advances only
    // one page.
    while (ToolbarMode != c.page) f().ProcessToolbar(c.page == ToolbarView ? 14 : c.page == ToolbarEdit ? 13
                                                                                                        : 12);
    for (int i = 0; i < 3; ++i) {
      f().ProcessToolbar(11);
      EXPECT_EQ(ToolbarAction, (2 - i + 3) % 3 == 0 ? 0 : 2 - i) << c.page << " press " << i;
      EXPECT_EQ(Captions(), c.captions[i]) << c.page << " press " << i;
    }
  }
  // On Select singles + domain it does nothing at all.
  while (ToolbarMode != ToolbarSelectSinglesDomain) f().ProcessToolbar(12);
  const std::string before = Captions();
  f().ProcessToolbar(11);
  EXPECT_EQ(ToolbarAction, ActionSet);
  EXPECT_EQ(Captions(), before);
}

// Starting with every digit in view, Ctrl held makes the buttons add and Shift held makes them
// remove; button 10 with remove empties the cell.
TEST_F(Toolbar, DigitButtonsUseThePageAndTheActionHeld) {
  DigitFilter = CandidateMask;
  Cells[1][1] = Digits("12") | SelectedBit;
  f().ProcessToolbar(5);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "5");
  Key(17, 2);  // Ctrl held: add
  f().ProcessToolbar(7);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "57");
  KeyUp(17);
  Key(16, 1);  // Shift held: remove
  f().ProcessToolbar(5);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "7");
  f().ProcessToolbar(10);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "");
  KeyUp(16);
  // Edit-page button 5 with 5 out of view changes nothing and just redraws.
  DigitFilter = Digits("3");
  const int32_t history = HistoryCount;
  (void)Draws();
  f().ProcessToolbar(5);
  EXPECT_EQ(HistoryCount, history);
  EXPECT_EQ(Draws(), 1);
  // On the View page All shows every digit, also while the action is remove.
  f().ProcessToolbar(14);
  Key(16, 1);
  EXPECT_EQ(Captions(), "- 1|- 2|- 3|- 4|- 5|- 6|- 7|- 8|- 9|All|+/-");
  f().ProcessToolbar(10);
  EXPECT_EQ(DigitFilter, CandidateMask);
  f().ProcessToolbar(4);
  EXPECT_EQ(DigitsOf(DigitFilter), "12356789");
  KeyUp(16);
}

// Clr strips the code and the selection but keeps the digits, pushing one step and drawing once. A
// second Clr, with nothing selected, pushes no step and draws nothing. Colouring by button 2 sets
// code 2 without an alert scan, although (3,3) and the given (4,3) both hold 5 in row 3.
TEST_F(Toolbar, HighlightClrRemovesCodesAndAgainWithNothingSelectedPushesNothing) {
  f().ProcessToolbar(13);
  ASSERT_EQ(ToolbarMode, ToolbarHighlight);
  Cells[2][2] = (4 << 24) | SelectedBit | Digits("9");
  const int32_t history = HistoryCount;
  (void)Draws();
  f().ProcessToolbar(10);
  EXPECT_EQ(Cells[2][2], Digits("9"));
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(Draws(), 1) << "the common end draws";
  f().ProcessToolbar(10);
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(Draws(), 0);
  // Colouring with button 2 and no alert scan on this page.
  Cells[3][3] = SelectedBit | Digits("5");
  Cells[4][3] = Digits("5") | GivenBit;
  f().ProcessToolbar(2);
  EXPECT_EQ(Cells[3][3] & ColorCodeMask, 2 << 24);
  EXPECT_EQ(Cells[3][3] & AlertBit, 0);
}

// Esc shows every digit and selects all 81 cells, 81 "c,r" pairs of 3 characters plus 80 spaces.
// With no marks or codes it pushes no undo step and redraws once.
TEST_F(Toolbar, EscShowsAllSelectsAllAndClearsHighlightsWithOneUndoStepOnlyWhenSomethingCleared) {
  ToolbarMode = ToolbarEdit;
  DigitFilter = Digits("4");
  const int32_t history = HistoryCount;
  (void)Draws();
  Key(27);
  EXPECT_EQ(DigitFilter, CandidateMask);
  EXPECT_EQ(Selection().size(), std::string("1,1").size() * 81 + 80);
  EXPECT_EQ(HistoryCount, history);
  EXPECT_EQ(Draws(), 1);
  // With marks and codes: cleared, one undo step, drawn by the selection and the common end.
  Cells[1][1] |= PatternBit;
  Cells[2][2] |= DomainBit | (7 << 24);
  ToolbarMode = ToolbarView;
  ToolbarAction = ActionRemove;
  f().ProcessToolbar(0);
  EXPECT_EQ(Cells[1][1] & PatternBit, 0);
  EXPECT_EQ(Cells[2][2] & (DomainBit | ColorCodeMask), 0);
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(Draws(), 2);
  EXPECT_EQ(ToolbarMode, ToolbarView);
  EXPECT_EQ(ToolbarAction, ActionRemove) << "page, action and captions stay";
}

// Frz on Highlight gives code 10 to pattern cells and 11 to cells that are only in the domain,
// replacing any old code. A cell with neither mark keeps its code. One undo step is pushed and
// nothing is drawn.
TEST_F(Toolbar, FrzGivesPatternCellsTenAndOtherHouseCellsEleven) {
  f().ProcessToolbar(13);
  Cells[1][1] = PatternBit | DomainBit | (3 << 24);
  Cells[2][1] = DomainBit;
  Cells[3][1] = PatternBit;
  Cells[4][1] = 5 << 24;
  const int32_t history = HistoryCount;
  (void)Draws();
  f().ProcessToolbar(11);
  EXPECT_EQ(Cells[1][1], PatternBit | DomainBit | (10 << 24));
  EXPECT_EQ(Cells[2][1], DomainBit | (11 << 24));
  EXPECT_EQ(Cells[3][1], PatternBit | (10 << 24));
  EXPECT_EQ(Cells[4][1], 5 << 24);
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(Draws(), 0);
  // Frozen already: no change, no step.
  f().ProcessToolbar(11);
  EXPECT_EQ(HistoryCount, history + 1);
}

// With naked singles as an alert technique, an Edit change reruns the alert scan: (1,1), now 5
// beside the given 5, gains the alert mark, and the stale mark at (9,9) is removed.
TEST_F(Toolbar, AnEditByTheToolbarRescansAlertsOtherPagesOnlyRedraw) {
  AlertTechniques = Bit[TechNakedSingles];
  // Two 5s in row 1: a conflict the alert scan marks.
  Cells[1][1] = Digits("45") | SelectedBit;
  Cells[2][1] = Digits("5") | GivenBit;
  Cells[9][9] = AlertBit;  // a stale mark that only a scan removes
  f().ProcessToolbar(5);
  EXPECT_EQ(DigitsOf(Cells[1][1]), "5");
  EXPECT_NE(Cells[1][1] & AlertBit, 0) << "the edit page's change runs the alert scan";
  EXPECT_EQ(Cells[9][9] & AlertBit, 0);
  // A select page's change only redraws.
  Cells[9][9] = AlertBit;
  f().ProcessToolbar(12);
  (void)Draws();
  f().ProcessToolbar(5);
  EXPECT_EQ(Cells[9][9] & AlertBit, AlertBit);
  EXPECT_EQ(Selection(), "1,1 2,1");
  EXPECT_EQ(Draws(), 1);
}

// The expected action while Shift or Ctrl is held and after release differs by page. On Edit and
// View, Shift gives 1 and Ctrl 2 with "- " or "+ " captions, and release returns to 0. On
// Highlight and Select singles + domain the captions never change, and the table gives the actions
// each page is expected to end with.
TEST_F(Toolbar, ShiftAndCtrlHeldOnEachPage) {
  struct Case {
    int32_t page;
    const char* shiftDown;
    int32_t shiftAction;
    const char* ctrlDown;
    int32_t ctrlAction;
    const char* up;
    int32_t upAction;
  };
  const char* plain = "1|2|3|4|5|6|7|8|9|All|+/-";
  const Case cases[] = {
      {ToolbarEdit, "- 1|- 2|- 3|- 4|- 5|- 6|- 7|- 8|- 9|- All|+/-", 1,
       "+ 1|+ 2|+ 3|+ 4|+ 5|+ 6|+ 7|+ 8|+ 9|+ All|+/-", 2, plain, 0},
      {ToolbarView, "- 1|- 2|- 3|- 4|- 5|- 6|- 7|- 8|- 9|All|+/-", 1,
       "+ 1|+ 2|+ 3|+ 4|+ 5|+ 6|+ 7|+ 8|+ 9|All|+/-", 2, plain, 0},
      {ToolbarHighlight, "|||||||||Clr|Frz", 0, "|||||||||Clr|Frz", 0, "|||||||||Clr|Frz", 1},
      {ToolbarSelectSinglesDomain, plain, 2, plain, 3, plain, 1},
  };
  for (const Case& c : cases) {
    while (ToolbarMode != c.page)
      f().ProcessToolbar(c.page == ToolbarView ? 14 : c.page == ToolbarSelectSinglesDomain ? 12
                                                                                           : 13);
    ToolbarAction = ActionSet;
    Key(16, 1);
    EXPECT_EQ(Captions(), c.shiftDown) << c.page;
    EXPECT_EQ(ToolbarAction, c.shiftAction) << c.page;
    Key(16, 1);  // auto-repeat gives the same
    EXPECT_EQ(ToolbarAction, c.shiftAction) << c.page;
    KeyUp(16);
    EXPECT_EQ(Captions(), c.up) << c.page;
    EXPECT_EQ(ToolbarAction, c.upAction) << c.page;
    ToolbarAction = ActionSet;
    Key(17, 2);
    EXPECT_EQ(Captions(), c.ctrlDown) << c.page;
    EXPECT_EQ(ToolbarAction, c.ctrlAction) << c.page;
    KeyUp(17);
    EXPECT_EQ(Captions(), c.up) << c.page;
    EXPECT_EQ(ToolbarAction, c.upAction) << c.page;
  }
}

// --- Tips ---

TEST_F(Toolbar, TipsFollowPageAndAction) {
  struct TipCase {
    int32_t page, action;
    const char* one;
    const char* five;
    const char* all;
  };
  const TipCase cases[] = {
      {ToolbarEdit, 0, "Set selected cells to #1", "Set selected cells to #5", "Enter all numbers in selected cells"},
      {ToolbarEdit, 1, "Remove #1 from selected cells", "Remove #5 from selected cells",
       "Remove all numbers from selected cells"},
      {ToolbarEdit, 2, "Add #1 to selected cells", "Add #5 to selected cells", "Add all numbers to selected cells"},
      {ToolbarHighlight, 0, "Highlight selected cells with this color", "Highlight selected cells with this color",
       "Clear all highlights from selected cells"},
      {ToolbarSelectSingles, 0, "Select cells containing single 1's", "Select cells containing single 5's",
       "Select all cells containing singles"},
      {ToolbarSelectSingles, 1, "De-select cells containing single 1's", "De-select cells containing single 5's",
       "De-select all cells containing singles"},
      {ToolbarSelectSingles, 2, "Add cells containing single 1's to selection",
       "Add cells containing single 5's to selection", "Add all cells containing singles to selection"},
      {ToolbarSelectSinglesDomain, 2, "Select cells containing single 1's + domains",
       "Select cells containing single 5's + domains", "Select all singles + domains"},
      {ToolbarSelectDigitCount, 0, "Select cells containing 1 digit", "Select cells containing 5 digits",
       "Select empty cells"},
      {ToolbarSelectDigitCount, 1, "De-select cells containing 1 digit", "De-select cells containing 5 digits",
       "De-select empty cells"},
      {ToolbarSelectDigitCount, 2, "Add cells containing 1 digit to selection",
       "Add cells containing 5 digits to selection", "Add empty cells to selection"},
      {ToolbarSelectContaining, 0, "Select cells containing 1's", "Select cells containing 5's",
       "Select all cells containing #'s"},
      {ToolbarSelectContaining, 1, "De-select cells containing 1's", "De-select cells containing 5's",
       "De-select all cells containing #'s"},
      {ToolbarSelectContaining, 2, "Add cells containing 1's to selection", "Add cells containing 5's to selection",
       "Add all cells containing #'s to selection"},
      {ToolbarView, 0, "View isolated 1's", "View isolated 5's", "View all #'s"},
      {ToolbarView, 1, "Remove 1's from view", "Remove 5's from view", "View all #'s"},
      {ToolbarView, 2, "Add 1's to view", "Add 5's to view", "View all #'s"},
  };
  ShowToolTips = true;
  for (const TipCase& c : cases) {
    ToolbarMode = c.page;
    ToolbarAction = c.action;
    SetToolbarTips();
    const std::string what = std::to_string(c.page) + "/" + std::to_string(c.action);
    EXPECT_EQ(f().cmdTool(1).toolTipText(), c.one) << what;
    EXPECT_EQ(f().cmdTool(5).toolTipText(), c.five) << what;
    EXPECT_EQ(f().cmdTool(10).toolTipText(), c.all) << what;
    EXPECT_EQ(f().cmdTool(0).toolTipText(), "View all, select all, & clear all highlights");
    EXPECT_EQ(f().cmdTool(11).toolTipText(), c.page == ToolbarHighlight ? "Freeze displayed alert highlights"
                                             : c.page == ToolbarSelectSinglesDomain
                                                 ? "Inop"
                                                 : "Toggle buttons to set, add, or remove")
        << what;
  }
  // Off: every tip of buttons 0..11 empty; the page buttons keep theirs. On again: restored.
  f().cmdTool(12).setToolTipText("page");
  ShowToolTips = false;
  SetToolbarTips();
  for (int i = 0; i <= 11; ++i) EXPECT_EQ(f().cmdTool(i).toolTipText(), "") << i;
  EXPECT_EQ(f().cmdTool(12).toolTipText(), "page");
  ShowToolTips = true;
  SetToolbarTips();
  EXPECT_EQ(f().cmdTool(5).toolTipText(), "Add 5's to view");
  // The page buttons write the tips of the page they go to.
  f().ProcessToolbar(13);
  EXPECT_EQ(ToolbarMode, ToolbarEdit);
  EXPECT_EQ(f().cmdTool(3).toolTipText(), "Set selected cells to #3");
  f().ProcessToolbar(13);
  EXPECT_EQ(ToolbarMode, ToolbarHighlight);
  EXPECT_EQ(f().cmdTool(3).toolTipText(), "Highlight selected cells with this color");
}

// --- Scrolling ---

TEST_F(Toolbar, TheRowScrollsWhenThePointerNearsAnEnd) {
  // Width 300: buttons of 40 with no gap, button 0 at -90, button 11 ending at 390.
  struct ScrollCase {
    // The expected shift moves the row so that button 11 ends at width − 1 when the pointer is
    // past width − 10, or button 0 starts at 1 when the pointer is under 10. It is 0 when that end
    // is already in view. For example −90 to 1 needs 91, 390 to 299 needs −91, and −0.5 to 1 needs
    // 1.5, which the case expects as 2.
    double width, left0, right11, p, shift;
  };
  const ScrollCase cases[] = {
      {300, -90, 390, 295, -91},
      {300, -90, 390, 290, 0},
      {300, -90, 390, 290.5, -91},
      {300, -181, 299, 295, 0},
      {300, -181, 299, 5, 182},
      {300, -90, 390, 9.9, 91},
      {300, -90, 390, 10, 0},
      {300, 1, 299, 5, 0},
      {300, 0.5, 299, 5, 0},
      {300, -0.5, 299, 5, 2},
      {300, -90, 390, -50, 91},
  };
  for (const ScrollCase& c : cases)
    EXPECT_EQ(ToolbarScrollShift(c.width, c.left0, c.right11, c.p), c.shift) << c.p << " at " << c.left0;
  // Through the buttons: a pointer at 295 moves the row left by 91, and a later one near the
  // left end moves button 0 back to 1.
  f().picToolbar.setWidth(300);
  for (int i = 0; i < 15; ++i) {
    f().cmdTool(i).setWidth(i < 12 ? 40 : 160);
    f().cmdTool(i).setLeft(float(-90 + 40 * (i < 12 ? i : (i - 12) * 4)));
  }
  // The X passed to MouseMove is in twips from the button's left edge, 15 to the pixel. Button 9
  // starts at −90 + 9·40 = 270, so an X of 25 px puts the pointer at 295.
  const float twips = 15;
  f().cmdTool_MouseMove(9, 0, 0, (295 - 270) * twips, 5);
  EXPECT_EQ(f().cmdTool(0).left(), -181);
  EXPECT_EQ(f().cmdTool(11).left() + f().cmdTool(11).width(), 299);
  EXPECT_EQ(f().cmdTool(12).left(), -181);
  // After the first shift of −91, button 4 starts at −181 + 160 = −21, so an X of 3 px is −18;
  // button 0 then moves by 182 to 1, and button 14 to 1 + 320.
  f().cmdTool_MouseMove(4, 1, 0, 3 * twips, 5);  // button 4 starts at -21: p = -18
  EXPECT_EQ(f().cmdTool(0).left(), 1);
  EXPECT_EQ(f().cmdTool(14).left(), 1 + 8 * 40);
  // Values that are no positions scroll nothing.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e38f,
                    -3e38f}) {
    f().cmdTool_MouseMove(11, 0, 0, bad, 5);
    EXPECT_EQ(f().cmdTool(0).left(), 1) << bad;
  }
}

// --- The Isolated numbers menu ---

TEST_F(Toolbar, IsolatedNumbersShowOneDigitOrAllAndKeepThePage) {
  ToolbarMode = ToolbarHighlight;
  ToolbarAction = ActionRemove;
  f().mnuGridView_Click(6);
  EXPECT_EQ(DigitFilter, Bit[6]);
  EXPECT_EQ(Draws(), 1);
  f().mnuGridView_Click(0);
  EXPECT_EQ(DigitFilter, CandidateMask);
  EXPECT_EQ(ToolbarMode, ToolbarHighlight);
  EXPECT_EQ(ToolbarAction, ActionRemove);
}

}  // namespace
