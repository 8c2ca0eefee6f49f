// The selection commands: each grows or replaces the selection by houses and changes nothing
// but SelectedBit; with nothing selected the message, an untouched board and no redraw.
#include <string>
#include <vector>

#include "engine/cnst.h"
#include "input_fixture.h"

namespace {

using namespace CNST;

using Handler = void (frmMain::*)();

class Selection : public mwtest::InputTest {
 protected:
  // Every cell gets bits other than the selection, so a change to them shows.
  static void BusyBoard() {
    // Only rows and columns 1 to 9 are filled, and index 0 is left as it was. RunAndCheck
    // snapshots index 0 too but compares only 1..9.
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        // Two candidate bits come from the cell's coordinates and can coincide, plus a value from
        // 0 to 11 shifted to bit 24 and up. For example (1,1) gets Bit[3], Bit[2] and 3 << 24.
        int32_t w = Bit[1 + (c + r) % 9] | Bit[1 + (c * r) % 9] | (((c + 2 * r) % 12) << 24);
        // The three tests below spread GivenBit, PatternBit and DomainBit|AlertBit over different
        // cells, for example (3,4) because 3+4 is 7.
        if ((c + r) % 7 == 0) w |= GivenBit;
        if ((c * 3 + r) % 5 == 0) w |= PatternBit;
        if ((c + r * 3) % 4 == 0) w |= DomainBit | AlertBit;
        // The whole word is assigned, so any selection or mark left by an earlier case is wiped.
        // Every case therefore starts from this same board.
        Cells[c][r] = w;
      }
  }
  // Runs a command and checks that it changed only SelectedBit and left no mark.
  void RunAndCheck(Handler h, const std::string& what) {
    // The snapshot covers the full 10 by 10 array, including row and column 0.
    int32_t before[10][10];
    for (int c = 0; c < 10; ++c)
      for (int r = 0; r < 10; ++r) before[c][r] = Cells[c][r];
    // A selection command must leave the history count and the modified flag exactly as it found
    // them.
    const int32_t history = HistoryCount;
    const bool modified = GameModified;
    (f().*h)();
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        // Masking SelectedBit out of both sides lets the selection change freely. A difference in
        // any other bit fails and names the command and the cell.
        EXPECT_EQ(Cells[c][r] & ~SelectedBit, before[c][r] & ~SelectedBit) << what << " at " << c << "," << r;
        // Both mark bits must be clear after the command.
        EXPECT_EQ(Cells[c][r] & (MarkBit1 | MarkBit2), 0) << what;
      }
    EXPECT_EQ(HistoryCount, history) << what;
    EXPECT_EQ(GameModified, modified) << what;
  }
  // Lists row r from column 1 to 9 as "1,r 2,r … 9,r", the order used for comparison with
  // Selection().
  static std::string Row(int r) {
    std::string s;
    for (int c = 1; c <= 9; ++c) s += (s.empty() ? "" : " ") + std::to_string(c) + "," + std::to_string(r);
    return s;
  }
  // Lists column by column every cell that shares a column, a row or a box with (c0,r0); two cells
  // share a box when the BandStart of both their columns and their rows match. For (5,5) that is 9
  // + 9 + 4 - 1 = 21 cells with the cell itself. Without it (withCell false) it is the 20 peers.
  static std::string Domain(int c0, int r0, bool withCell) {
    std::string s;
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        const bool in = c == c0 || r == r0 || (BandStart[c] == BandStart[c0] && BandStart[r] == BandStart[r0]);
        if (in && (withCell || c != c0 || r != r0)) s += (s.empty() ? "" : " ") + std::to_string(c) + "," + std::to_string(r);
      }
    return s;
  }
};

// One table entry: the command, a name for failure messages, the selection before as a "c,r" list,
// and the expected selection after.
struct SelectCase {
  Handler handler;
  const char* name;
  const char* before;
  std::string after;
};

TEST_F(Selection, EachCommandOnItsCases) {
  // Peers leave out the selected cells and intersection keeps them. With (2,5) and (8,5), which
  // share only row 5, peers give the other seven cells of the row and intersection gives all nine.
  // With (1,1) and (5,5), which share nothing, both commands give only the two crossing cells
  // (1,5) and (5,1).
  const SelectCase cases[] = {
      {&frmMain::mnuSelectPeers_Click, "peers of one", "5,5", Domain(5, 5, false)},
      {&frmMain::mnuSelectIntersection_Click, "intersection of one", "5,5", Domain(5, 5, true)},
      {&frmMain::mnuSelectDomain_Click, "domain of one", "5,5", Domain(5, 5, true)},
      {&frmMain::mnuSelectPeers_Click, "peers in a row", "2,5 8,5", "1,5 3,5 4,5 5,5 6,5 7,5 9,5"},
      {&frmMain::mnuSelectIntersection_Click, "intersection in a row", "2,5 8,5", Row(5)},
      {&frmMain::mnuSelectPeers_Click, "peers in a box", "4,4 5,6", "4,5 4,6 5,4 5,5 6,4 6,5 6,6"},
      {&frmMain::mnuSelectIntersection_Click, "intersection in a box", "4,4 5,6",
       "4,4 4,5 4,6 5,4 5,5 5,6 6,4 6,5 6,6"},
      {&frmMain::mnuSelectPeers_Click, "no common peer", "1,1 5,5 9,9", ""},
      {&frmMain::mnuSelectPeers_Click, "two common peers", "1,1 5,5", "1,5 5,1"},
      {&frmMain::mnuSelectIntersection_Click, "two crossing domains", "1,1 5,5", "1,5 5,1"},
      {&frmMain::mnuSelectColumn_Click, "two columns", "2,3 5,7",
       "2,1 2,2 2,3 2,4 2,5 2,6 2,7 2,8 2,9 5,1 5,2 5,3 5,4 5,5 5,6 5,7 5,8 5,9"},
      {&frmMain::mnuSelectRow_Click, "two rows", "1,2 9,2 4,8", "1,2 1,8 2,2 2,8 3,2 3,8 4,2 4,8 5,2 5,8 6,2 6,8 7,2 7,8 8,2 8,8 9,2 9,8"},
      {&frmMain::mnuSelectBox_Click, "two boxes", "1,1 9,9", "1,1 1,2 1,3 2,1 2,2 2,3 3,1 3,2 3,3 7,7 7,8 7,9 8,7 8,8 8,9 9,7 9,8 9,9"},
      {&frmMain::mnuSelectDomain_Click, "domain spreads once", "1,1 2,1", ""},
  };
  for (const SelectCase& c : cases) {
    BusyBoard();
    // The selection is set after BusyBoard, because BusyBoard overwrites every word.
    Select(c.before);
    (void)Draws();
    RunAndCheck(c.handler, c.name);
    // This case's after string is empty and unused, so the union is checked cell by cell instead.
    if (std::string(c.name) == "domain spreads once") {
      // The domains of (1,1) and (2,1) only: columns 1 and 2, row 1 and the first box.
      for (int col = 1; col <= 9; ++col)
        for (int r = 1; r <= 9; ++r)
          EXPECT_EQ((Cells[col][r] & SelectedBit) != 0, col <= 2 || r == 1 || (col <= 3 && r <= 3)) << col << "," << r;
    } else {
      EXPECT_EQ(mwtest::InputTest::Selection(), c.after) << c.name;
    }
    // The (void)Draws() call before the command discards the count left by Select, so exactly one
    // redraw must come from the command.
    EXPECT_EQ(Draws(), 1) << c.name;
  }
}

// Nothing is selected here because BusyBoard clears every word and Select is never called.
TEST_F(Selection, WithNothingSelectedTheMessageAndAnUntouchedBoard) {
  struct MessageCase {
    Handler handler;
    const char* text;
  };
  const MessageCase cases[] = {
      {&frmMain::mnuSelectColumn_Click,
       "Please select one or more cells to indicate which column(s) you'd like to select."},
      {&frmMain::mnuSelectRow_Click, "Please select one or more cells to indicate which row(s) you'd like to select."},
      {&frmMain::mnuSelectBox_Click, "Please select one or more cells to indicate which box(es) you'd like to select."},
      {&frmMain::mnuSelectDomain_Click,
       "Please select one or more cells to indicate which domain(s) you'd like to select."},
      {&frmMain::mnuSelectPeers_Click,
       "Please select one or more cells to indicate which peers (or mutual peers) you'd like to select."},
      {&frmMain::mnuSelectIntersection_Click,
       "Please select two or more cells to indicate which domain intersections you'd like to select."},
  };
  for (const MessageCase& c : cases) {
    BusyBoard();
    // Queues an answer for the one message box each command is expected to show.
    boxes_.answer(1);
    (void)Draws();
    RunAndCheck(c.handler, c.text);
    // An assertion rather than an expectation, so back() is never read from an empty list.
    ASSERT_FALSE(boxes_.calls().empty());
    EXPECT_EQ(boxes_.calls().back().prompt, c.text);
    // Each prompt is an OK-only box with no title of its own.
    EXPECT_EQ(boxes_.calls().back().flags, forms::vbOKOnly);
    EXPECT_FALSE(boxes_.calls().back().title.has_value());
    EXPECT_EQ(mwtest::InputTest::Selection(), "");
    // With nothing selected the command returns without a redraw.
    EXPECT_EQ(Draws(), 0) << c.text;
  }
  // One box per command, six in all, so no command showed a second box.
  EXPECT_EQ(boxes_.calls().size(), 6u);
  // The whole grid needs no selection.
  BusyBoard();
  // This runs right after the loop's last Draws() read, so the single redraw below is the
  // whole-grid command's own.
  RunAndCheck(&frmMain::mnuSelectWholeGrid_Click, "whole grid");
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(Cells[c][r] & SelectedBit, SelectedBit);
  EXPECT_EQ(Draws(), 1);
}

// The keys C, R, B, D, P and I, each with shift values 0, 3 and 4, must give the same selections
// as the menu commands. The expected strings reuse the menu cases.
TEST_F(Selection, TheKeysReachTheCommands) {
  struct KeyCase {
    int key;
    const char* before;
    std::string after;
  };
  const KeyCase cases[] = {
      {'C', "3,3", "3,1 3,2 3,3 3,4 3,5 3,6 3,7 3,8 3,9"},
      {'R', "3,3", Row(3)},
      {'B', "5,5", "4,4 4,5 4,6 5,4 5,5 5,6 6,4 6,5 6,6"},
      {'D', "5,5", Domain(5, 5, true)},
      {'P', "5,5", Domain(5, 5, false)},
      {'I', "5,5", Domain(5, 5, true)},
  };
  for (const KeyCase& c : cases)
    for (int shift : {0, 3, 4}) {
      BusyBoard();
      Select(c.before);
      int16_t k = int16_t(c.key);
      // The key code is passed as an int16_t variable, built from the character above.
      f().picBoard_KeyDown(k, shift);
      EXPECT_EQ(mwtest::InputTest::Selection(), c.after) << char(c.key) << " " << shift;
    }
  BusyBoard();
  int16_t w = 'W';
  // W with shift 6 reaches the whole-grid command. The corner cell (9,9) alone is checked.
  f().picBoard_KeyDown(w, 6);
  EXPECT_EQ(Cells[9][9] & SelectedBit, SelectedBit);
}

}  // namespace
