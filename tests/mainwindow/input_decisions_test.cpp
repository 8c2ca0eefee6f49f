// Board input under a running search, a double click after a dropped press, the modifier
// re-sync when the focus comes back, and the win animation stopped and started by input.
#include <functional>
#include <string>
#include <vector>

#include "engine/cnst.h"
#include "forms/keyboard.h"
#include "input_fixture.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/toolbar.h"

namespace {

using namespace CNST;
using mwtest::Digits;
using mwtest::DigitsOf;

// The shift state that the focus-return test reports through the installed query. c_live reads it
// at call time, so changing live_ between calls changes what the next query sees. The fixture's
// TearDown removes the query.
int live_ = 0;
int c_live() { return live_; }

class InputDecisions : public mwtest::InputTest {
 protected:
  std::string Captions() {
    std::string s;
    // Joins the captions of buttons 0 to 14 with "|". Any caption change, such as "1" becoming "+
    // 1" while Ctrl is held, makes the string differ from one taken earlier.
    for (int i = 0; i <= 14; ++i) s += (i ? "|" : "") + f().cmdTool(i).caption();
    return s;
  }
  // A solved board with (9,9) still holding {its digit, another}: the digit completes it.
  static int32_t SolvedBoardButOne() {
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        // A shifted pattern that gives a valid solution: each row steps by 3 and each band by one
        // more, so column 1 reads 1,4,7,2,5,8,3,6,9. For (9,9) it gives (24 + 2 + 8) % 9 + 1 = 8.
        const int v = ((r - 1) * 3 + (r - 1) / 3 + (c - 1)) % 9 + 1;
        // Every cell starts as a given. Only (9,9) is rebuilt below without the given bit, so it
        // is the one cell the inputs can change.
        Cells[c][r] = Bit[v] | GivenBit;
      }
    const int32_t last = LowestDigit(Cells[9][9]);
    // The second candidate is 1, or 2 when the solution digit is 1, so the cell is never already
    // solved. The selection lets a digit key or a toolbar digit act on it.
    Cells[9][9] = Bit[last] | Bit[last == 1 ? 2 : 1] | SelectedBit;
    return last;
  }
};

// --- The busy guard ---

struct GuardCase {
  const char* input;
  bool asks;  // the stop question while a game is generated
};

// Each of the 21 inputs, in both search states, must leave the cells, captions, digit filter,
// toolbar mode and action, history and cursor as they were. Only inputs marked asks put the stop
// question, and only while a game is generated.
TEST_F(InputDecisions, UnderTheSearchLockInputChangesNothingAndOnlyKeysAndPressesAsk) {
  // clang-format off
  const GuardCase inputs[] = {
      {"digit key", true},     {"Esc key", true},         {"Shift key", true}, {"board press", true},
      {"right click", true},   {"beside the board", true}, {"form press", true}, {"toolbar picture", true},
      {"toolbar button", false}, {"toolbar key", false},  {"drag", false},    {"double click", false},
      {"isolated numbers", false}, {"select column", false}, {"select row", false}, {"select box", false},
      {"select domain", false}, {"select peers", false},  {"select intersection", false},
      {"select whole grid", false}, {"forwarded menu item", true},
  };
  // clang-format on
  const std::vector<std::function<void()>> run = {
      [&] { Key('5'); },
      [&] { Key(27); },
      [&] { Key(16, 1); },
      [&] { f().picBoard_MouseDown(1, 0, CentreX(2), CentreY(2)); },
      [&] { f().picBoard_MouseDown(2, 0, CentreX(1), CentreY(1)); },
      [&] { f().picBoard_MouseDown(1, 0, -1, -1); },
      [&] { f().Form_MouseDown(1, 0, 3, 3); },
      [&] { f().picToolbar_MouseDown(1, 0, 3, 3); },
      [&] { f().cmdTool_MouseDown(5, 1, 0, 10, 10); },
      [&] {
        int16_t k = 32;
        f().cmdTool_KeyDown(12, k, 0);
      },
      [&] { f().picBoard_MouseMove(1, 0, CentreX(4), CentreY(4)); },
      [&] { f().picBoard_DblClick(); },
      [&] { f().mnuGridView_Click(3); },
      [&] { f().mnuSelectColumn_Click(); },
      [&] { f().mnuSelectRow_Click(); },
      [&] { f().mnuSelectBox_Click(); },
      [&] { f().mnuSelectDomain_Click(); },
      [&] { f().mnuSelectPeers_Click(); },
      [&] { f().mnuSelectIntersection_Click(); },
      [&] { f().mnuSelectWholeGrid_Click(); },
      [&] { f().mnuDeleteNumber_Click(1); },
  };
  // The two lists are paired by index, so an entry missing from either would test an input under
  // the wrong name.
  ASSERT_EQ(run.size(), std::size(inputs));
  DigitFilter = CandidateMask;
  PencilmarkGrid = 0;
  // (1,1) is selected with {1,2} and (3,3) holds {4}, so a digit key, a press or a selection
  // command would have something to change if it got through.
  Cells[1][1] = Digits("12") | SelectedBit;
  Cells[3][3] = Digits("4");
  // A press the double click would act on, made before the search.
  f().picBoard_MouseDown(1, 2, CentreX(1), CentreY(1));
  // Cleared after the press, so any cursor movement under the lock shows up as a non-zero column.
  CursorCol = CursorRow = DragCol = DragRow = 0;
  // The whole 10 by 10 array, row and column 0 included, is compared after every input.
  int32_t before[10][10];
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 10; ++r) before[c][r] = Cells[c][r];
  const std::string captions = Captions();
  const int32_t history = HistoryCount;
  for (int32_t state : {SearchStateGenerating, SearchStateSolutions}) {
    for (size_t i = 0; i < run.size(); ++i) {
      const std::string what = std::string(inputs[i].input) + " in state " + std::to_string(state);
      // Set again on each pass. The question is answered No, which keeps the search running.
      SearchRunning = true;
      SearchState = state;
      // While solutions are searched nothing asks, even an input marked asks.
      const bool asks = inputs[i].asks && state == SearchStateGenerating;
      if (asks) boxes_.answer(forms::vbNo);
      const size_t asked = boxes_.calls().size();
      run[i]();
      EXPECT_EQ(boxes_.calls().size(), asked + (asks ? 1 : 0)) << what;
      if (asks) {
        EXPECT_EQ(boxes_.calls().back().prompt, "Would you like to stop searching?") << what;
      }
      for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r) ASSERT_EQ(Cells[c][r], before[c][r]) << what << " at " << c << "," << r;
      EXPECT_EQ(Captions(), captions) << what;
      EXPECT_EQ(DigitFilter, CandidateMask) << what;
      EXPECT_EQ(ToolbarMode, ToolbarEdit) << what;
      EXPECT_EQ(ToolbarAction, ActionSet) << what;
      EXPECT_EQ(HistoryCount, history) << what;
      EXPECT_EQ(CursorCol, 0) << what;
    }
  }
  // A Yes clears SearchRunning, but the key is still dropped; the engine is still unwinding.
  SearchRunning = true;
  SearchState = SearchStateGenerating;
  boxes_.answer(forms::vbYes);
  {
    // While this object lives, inputs are dropped even though SearchRunning has become false. The
    // second key, the toolbar press and the drag all leave (1,1) and (4,4) unchanged.
    const EngineCall unwinding;
    Key('5');
    EXPECT_FALSE(SearchRunning);
    EXPECT_EQ(Cells[1][1], before[1][1]);
    Key('5');
    f().cmdTool_MouseDown(5, 1, 0, 10, 10);
    f().picBoard_MouseMove(1, 0, CentreX(4), CentreY(4));
    EXPECT_EQ(Cells[1][1], before[1][1]);
    EXPECT_EQ(Cells[4][4], before[4][4]);
  }
  // With the object gone and no search state, the same key gets through. With the Set action it
  // replaces (1,1)'s {1,2} with 5.
  SearchState = SearchStateNone;
  Key('5');
  EXPECT_EQ(DigitsOf(Cells[1][1]), "5");
}

// Ctrl held shows "+ 1" on button 1. Releasing it while the solution search runs still restores
// "1" and the Set action, so the toolbar is not left in its held state.
TEST_F(InputDecisions, TheReleaseOfShiftOrCtrlStaysLiveUnderTheLock) {
  Key(17, 2);
  EXPECT_EQ(f().cmdTool(1).caption(), "+ 1");
  SearchRunning = true;
  SearchState = SearchStateSolutions;
  KeyUp(17);
  EXPECT_EQ(f().cmdTool(1).caption(), "1");
  EXPECT_EQ(ToolbarAction, ActionSet);
  SearchRunning = false;
}

TEST_F(InputDecisions, ADoubleClickAfterADroppedPressDoesNothing) {
  DigitFilter = CandidateMask;
  PencilmarkGrid = 0;
  // (1,1) holds only 4 and (2,2) holds {3,4}, both selected. A double click armed on (1,1) would
  // cut (2,2) down to 4.
  Cells[1][1] = Digits("4") | SelectedBit;
  Cells[2][2] = Digits("34") | SelectedBit;
  // An earlier press on the cell whose 4 a double click would keep.
  f().picBoard_MouseDown(1, 2, CentreX(1), CentreY(1));
  SearchRunning = true;
  SearchState = SearchStateSolutions;
  // This press falls under the lock and is dropped. The double click below must then not act on
  // the earlier press at (1,1).
  f().picBoard_MouseDown(1, 2, CentreX(5), CentreY(5));
  SearchRunning = false;
  SearchState = SearchStateNone;
  const int32_t history = HistoryCount;
  f().picBoard_DblClick();
  EXPECT_EQ(DigitsOf(Cells[2][2]), "34");
  // No undo step was taken either.
  EXPECT_EQ(HistoryCount, history);
  // The next press that is not dropped arms the double click again.
  f().picBoard_MouseDown(1, 2, CentreX(1), CentreY(1));
  f().picBoard_DblClick();
  EXPECT_EQ(DigitsOf(Cells[2][2]), "4");
}

// --- The modifier re-sync ---

TEST_F(InputDecisions, AModifierReleasedElsewhereIsReleasedWhenTheFocusComesBack) {
  // One key pressed on the board, the shift sum sent with it (also what the query reports while it
  // is held), the caption seen while held, and the caption and toolbar action after the focus
  // returns.
  struct Case {
    int key, shift;
    const char* held;
    int liveAfter;  // what the seam says when the focus comes back
    const char* after;
    int32_t action;
  };
  // Released elsewhere (live 0), Ctrl and Shift both go back to "1" and Set. Ctrl still held (live
  // 2) keeps "+ 1" and Add. A remembered Shift with only Ctrl live is released. A remembered Ctrl
  // with only Shift live is released without turning into Shift's "- 1".
  const Case cases[] = {
      {17, 2, "+ 1", 0, "1", ActionSet},
      {16, 1, "- 1", 0, "1", ActionSet},
      {17, 2, "+ 1", 2, "+ 1", ActionAdd},
      {16, 1, "- 1", 2, "1", ActionSet},
      {17, 2, "+ 1", 1, "1", ActionSet},
  };
  for (const Case& c : cases) {
    forms::testing::setShiftStateQuery(c_live);
    live_ = c.shift;
    Key(c.key, c.shift);
    EXPECT_EQ(f().cmdTool(1).caption(), c.held);
    // The focus goes to another window, where the key is released; its KeyUp goes there.
    live_ = c.liveAfter;
    f().picBoard_FocusReturned();
    EXPECT_EQ(f().cmdTool(1).caption(), c.after) << c.key << " live " << c.liveAfter;
    EXPECT_EQ(ToolbarAction, c.action) << c.key << " live " << c.liveAfter;
    // A later return with nothing held settles it; a second one changes nothing more.
    live_ = 0;
    f().picBoard_FocusReturned();
    EXPECT_EQ(f().cmdTool(1).caption(), "1");
    // Set by hand: if the next return reset the action anyway, it would put Set back. Remove
    // surviving shows that nothing was remembered after the settling return.
    ToolbarAction = ActionRemove;
    f().picBoard_FocusReturned();
    EXPECT_EQ(ToolbarAction, ActionRemove) << "nothing remembered: nothing released";
    // Back to Set, so the next case starts from the default action.
    ToolbarAction = ActionSet;
  }
  // A KeyUp seen on the board forgets the key.
  live_ = 2;
  // Ctrl is pressed and released on the board. The later return, even with nothing live, must
  // leave the hand-set Remove alone.
  Key(17, 2);
  KeyUp(17);
  ToolbarAction = ActionRemove;
  live_ = 0;
  f().picBoard_FocusReturned();
  EXPECT_EQ(ToolbarAction, ActionRemove);
}

// --- The win ---

TEST_F(InputDecisions, AnyInputStopsTheWinAnimation) {
  // Each input must turn off the win timer, add at least one sound stop and redraw the board. This
  // includes inputs that otherwise do nothing, such as a key outside the table, Alt alone or a
  // toolbar key.
  const std::vector<std::pair<const char*, std::function<void()>>> inputs = {
      {"key outside the table", [&] { Key(190); }},
      {"Alt", [&] { Key(18, 4); }},
      {"board press", [&] { f().picBoard_MouseDown(1, 0, CentreX(3), CentreY(3)); }},
      {"beside the board", [&] { f().Form_MouseDown(1, 0, 2, 2); }},
      {"toolbar press", [&] { f().cmdTool_MouseDown(12, 2, 0, 1, 1); }},
      {"toolbar key", [&] {
         int16_t k = 65;
         f().cmdTool_KeyDown(3, k, 0);
       }},
      {"forwarded menu item", [&] {
         boxes_.answer(forms::vbOK);  // no cell is selected
         f().mnuMakeGiven_Click();
       }},
  };
  for (const auto& [what, input] : inputs) {
    f().tmrGameWon.setEnabled(true);
    const int stops = sound_.stops;
    (void)Draws();
    input();
    EXPECT_FALSE(f().tmrGameWon.enabled()) << what;
    EXPECT_GT(sound_.stops, stops) << what;
    EXPECT_GE(Draws(), 1) << what;
  }
}

TEST_F(InputDecisions, CompletingTheGridByEachInputStartsTheWin) {
  // Each of four ways of entering the last digit must leave (9,9) holding it, the grid solved, the
  // win timer running and the digit filter back at all candidates.
  const std::vector<std::pair<const char*, std::function<void(int32_t)>>> inputs = {
      {"digit key", [&](int32_t d) { Key('0' + d); }},
      {"right click", [&](int32_t d) {
         // The other digit is the lower one when d is 9 ... the cell is {d, 1 or 2}.
         const int32_t other = d == 1 ? 2 : 1;
         // With the filter on the other digit alone, the right click on (9,9) must leave d as its
         // only digit.
         DigitFilter = Bit[other];
         f().picBoard_MouseDown(2, 0, CentreX(9), CentreY(9));
       }},
      {"double click", [&](int32_t d) {
         // With the filter on d, the press arms the double click on (9,9), and the double click
         // leaves d there.
         DigitFilter = Bit[d];
         f().picBoard_MouseDown(1, 2, CentreX(9), CentreY(9));
         f().picBoard_DblClick();
       }},
      {"toolbar digit", [&](int32_t d) { f().ProcessToolbar(d); }},
  };
  for (const auto& [what, input] : inputs) {
    const int32_t d = SolvedBoardButOne();
    DigitFilter = CandidateMask;
    // Turned off first, so a running timer afterwards shows that this input started it.
    f().tmrGameWon.setEnabled(false);
    input(d);
    EXPECT_EQ(DigitsOf(Cells[9][9]), std::string(1, char('0' + d))) << what;
    EXPECT_TRUE(IsGridSolved()) << what;
    EXPECT_TRUE(f().tmrGameWon.enabled()) << what;
    // The right-click and double-click lambdas narrowed the filter, so this shows it is back at
    // all candidates once the grid is complete.
    EXPECT_EQ(DigitFilter, CandidateMask) << what;
  }
}

}  // namespace
