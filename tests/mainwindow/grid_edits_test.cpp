// Undo and redo, making givens, hiding and exposing cells, the orientation changes and the
// snapshot, through the board's keys and the menu handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "commands_fixture.h"
#include "engine/fixture.h"
#include "engine/oracle.h"
#include "engine/puzzles.h"
#include "engine/test_boards.h"
#include "forms/application.h"
#include "gamefiles/frm_solutions.h"
#include "mainwindow/board_input.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/grid_edits.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"

namespace {

using namespace CNST;
using fixture::Diff;
using fixture::Snapshot;
using mwtest::Digits;
using mwtest::DigitsOf;

constexpr int Question = forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2;
constexpr int KeyPageUp = 33, KeyPageDown = 34;

// Solved by singles: quick to rate.
const std::string kEasy = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string kEasySolution = fixture::kSolvedGrids[0];

class GridEdits : public mwtest::CommandsTest {};

// --- Undo and redo ---

// The words a step restores exactly (the alert scan after it rewrites alerts and marks, the
// rating the solution bits).
constexpr int32_t Kept = GivenBit | CandidateMask | SelectedBit | ColorCodeMask;

fixture::Board Masked(const fixture::Board& b) {
  fixture::Board m = b;
  for (auto& col : m)
    for (int32_t& w : col) w &= Kept;
  return m;
}

// Runs 240 seeded random moves (40% digit keys on open cells, 30% undo, 30% redo) against a model
// list of boards. After every recorded move it checks the history count, the 1-based undo position
// and the shown board, compared through Masked.
TEST_F(GridEdits, UndoAndRedoFollowAPlainListOfBoards) {
  NewGame(kEasy);
  // The model: boards newest first, and the index of the one shown.
  std::vector<fixture::Board> boards = {Masked(Snapshot())};
  size_t shown = 0;
  bool unrecorded = false;
  // The fixed seed makes the same move sequence on every run, so a failing step number can be
  // replayed.
  std::mt19937 rng(1414);
  // Only non-given cells are picked, since a digit key on a given is not the edit this model
  // tracks.
  std::vector<std::pair<int, int>> open;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if (!(Cells[c][r] & GivenBit)) open.push_back({c, r});
  for (int step = 0; step < 240; ++step) {
    const uint32_t pick = rng() % 10;
    if (pick < 4) {
      const auto [c, r] = open[rng() % open.size()];
      Select(std::to_string(c) + "," + std::to_string(r));
      const int d = int(rng() % 9) + 1;
      const int32_t before = Cells[c][r];
      Key('0' + d);
      // If the key left the candidates as they were, no step was pushed, but the selection moved.
      // The shown board then matches no slot until an undo or redo redraws one.
      if ((Cells[c][r] & CandidateMask) == (before & CandidateMask)) {
        // No step: the board shows its new selection, which no slot holds.
        ASSERT_EQ(HistoryCount, int32_t(boards.size())) << "step " << step;
        unrecorded = true;
        continue;
      }
      unrecorded = false;
      // An edit drops the boards newer than the shown one. For example, with 5 boards and shown =
      // 2, entries 0 and 1 go and the new board goes in front, leaving 4.
      boards.erase(boards.begin(), boards.begin() + long(shown));
      boards.insert(boards.begin(), Masked(Snapshot()));
      // The history holds at most 100 boards, so the oldest fall off the end.
      if (boards.size() > 100) boards.resize(100);
      shown = 0;
    } else if (pick < 7) {
      Key(KeyPageUp);
      // Undo moves only while an older board exists. At the oldest slot the key does nothing and
      // the flag is kept.
      if (shown + 1 < boards.size()) {
        ++shown;
        unrecorded = false;
      }
    } else {
      Key(KeyPageDown);
      if (shown > 0) {
        --shown;
        unrecorded = false;
      }
    }
    // At either end nothing happens: an unrecorded board stays.
    if (unrecorded) continue;
    ASSERT_EQ(HistoryCount, int32_t(boards.size())) << "step " << step;
    // UndoPosition counts from 1 at the newest board, so model index 0 is position 1.
    ASSERT_EQ(UndoPosition, int32_t(shown + 1)) << "step " << step;
    ASSERT_EQ(Diff(boards[shown], Masked(Snapshot())), "") << "step " << step;
  }
}

// Walks a three-step history back to the start and forward again. It checks that moves past either
// end draw nothing and that an edit made while undone truncates the history.
TEST_F(GridEdits, UndoWalksBackToTheStartAndRedoForward) {
  NewGame(kEasy);
  const fixture::Board start = Snapshot();
  (void)Draws();
  Key(KeyPageUp);
  EXPECT_EQ(Draws(), 0) << "one valid slot: nothing happens";
  EXPECT_EQ(UndoPosition, 1);
  Select("3,1");
  for (int d : {1, 2, 4}) Key('0' + d);
  // The start plus one step for each of the three digit keys.
  ASSERT_EQ(HistoryCount, 4);
  for (int i = 0; i < 3; ++i) Key(KeyPageUp);
  EXPECT_EQ(UndoPosition, 4);
  EXPECT_EQ(Diff(Masked(start), Masked(Snapshot())), "");
  (void)Draws();
  Key(KeyPageUp);
  EXPECT_EQ(Draws(), 0) << "a fourth undo does nothing";
  Key(KeyPageDown);
  Key(KeyPageDown);
  // Three undos and two redos leave position 2, the board after the second key, whose cell 3,1
  // shows only 2.
  EXPECT_EQ(DigitsOf(Cells[3][1]), "2");
  // An edit after two undos drops them.
  Key(KeyPageUp);
  Key(KeyPageUp);
  Select("3,1");
  Key('9');
  // At position 4 of 4, the edit drops the three newer boards and adds its own: 4 - 3 + 1 = 2,
  // with the new board at position 1.
  EXPECT_EQ(HistoryCount, 2);
  EXPECT_EQ(UndoPosition, 1);
  (void)Draws();
  Key(KeyPageDown);
  EXPECT_EQ(Draws(), 0) << "nothing to redo";
}

// Undo restores the selection and colour code bits of the older step, then rescans alerts for the
// restored board rather than keeping the newer board's alerts.
TEST_F(GridEdits, UndoBringsBackSelectionAndColourCodesAndRescansAlerts) {
  NewGame(kEasy);
  // Gives cell 3,1 a colour code value and the selection, so the first pushed step records both.
  Cells[3][1] |= 0x3000000 | SelectedBit;
  PushUndoStep();
  // Clears them and selects 5,5, so the second step differs in exactly these bits.
  ClearCellFlags(SelectedBit | ColorCodeMask);
  Select("5,5");
  PushUndoStep();
  // An alert of the newer board that the older one does not have.
  Cells[3][1] = Digits("5");
  Key(KeyPageUp);
  EXPECT_EQ(Cells[3][1] & (SelectedBit | ColorCodeMask), SelectedBit | 0x3000000);
  EXPECT_FALSE(Cells[5][5] & SelectedBit);
  EXPECT_EQ(fixture::CellsWith(AlertBit), "") << "the alerts are those of the restored board";
}

// Feeds the undo and redo keys counters that are out of range, as a loaded file might hold. Each
// case lists the count and position before and after. For example, 150/101 with a redo ends at
// 100/99: the count is capped at 100 and the position ends one below that cap.
TEST_F(GridEdits, UndoAndRedoClampCountersFromAFileAndReadNoSlotOutsideTheHistory) {
  NewGame(kEasy);
  const fixture::Board board = Snapshot();
  struct Case {
    int32_t count, position;
    int32_t countAfter, positionAfter;
    bool undo;
  };
  for (const Case& k : {Case{500, 300, 100, 100, true}, Case{-7, 5, 0, 0, true}, Case{3, -2, 3, 1, true},
                        Case{2, 0, 2, 0, false}, Case{-1, -1, 0, 0, false}, Case{150, 101, 100, 99, false}}) {
    // Restores the board before each case so a slot read by an earlier case doesn't carry over.
    std::memcpy(Cells, board.data(), sizeof Cells);
    HistoryCount = k.count;
    UndoPosition = k.position;
    Key(k.undo ? KeyPageUp : KeyPageDown);
    EXPECT_EQ(HistoryCount, k.countAfter) << k.count << "/" << k.position;
    EXPECT_EQ(UndoPosition, k.positionAfter) << k.count << "/" << k.position;
  }
}

// --- Make given ---

TEST_F(GridEdits, MakeGivenAsksAndMakesTheSingleCellsGivens) {
  struct Case {
    const char* what;
    const char* selected;
    // A zero answer means the handler shows only an OK notice and asks nothing.
    int answer;  // 0: no question
    const char* text;
    bool changed;
  };
  const std::string one = "Are you sure you want to make the selected cell into a given?";
  const std::string many = "Are you sure you want to make the selected cells (containing single numbers) into givens?";
  const Case cases[] = {
      {"none", "", 0, "There are no cells selected.", false},
      {"one of two digits", "3,1", 0,
       "The selected cell can't be made into a given because it doesn't contain a single number.", false},
      {"two of two digits", "3,1 4,1", 0,
       "None of the the selected cells can be made into givens because they don't contain single numbers.", false},
      {"one single, Yes", "3,2", forms::vbYes, one.c_str(), true},
      {"one single, No", "3,2", forms::vbNo, one.c_str(), false},
      {"singles and others, Yes", "3,1 3,2 4,2", forms::vbYes, many.c_str(), true},
      {"only givens, Yes", "1,1 2,1", forms::vbYes, many.c_str(), false},
      {"a given and a pair, Yes", "1,1 3,1", forms::vbYes, many.c_str(), false},
  };
  for (const Case& k : cases) {
    NewGame(kEasy);
    // Cells 3,1 and 4,1 get two candidates each and cells 3,2 and 4,2 a single digit. The
    // selections can then mix pairs, singles and the puzzle's givens (1,1 and 2,1).
    Cells[3][1] = Digits("14");
    Cells[4][1] = Digits("26");
    Cells[3][2] = Digits("2");
    Cells[4][2] = Digits("8");
    // Recounts the givens after the direct edits so GivenCount matches the board the handler sees.
    CountGivenCells();
    Select(k.selected);
    const fixture::Board before = Snapshot();
    const int32_t history = HistoryCount, givens = GivenCount;
    forms::testing::ScriptedDialogs boxes;
    // The scripted dialog returns this answer to whichever box the handler shows: OK for notices,
    // the case's Yes or No for questions.
    boxes.answer(k.answer ? k.answer : forms::vbOK);
    (void)Draws();
    f().mnuMakeGiven_Click();
    ASSERT_EQ(boxes.calls().size(), 1u) << k.what;
    EXPECT_EQ(boxes.calls()[0].prompt, k.text) << k.what;
    // Questions use Yes/No with No as the default button; notices use OK only. No case sets a
    // title.
    EXPECT_EQ(boxes.calls()[0].flags, k.answer ? Question : forms::vbOKOnly) << k.what;
    EXPECT_FALSE(boxes.calls()[0].title) << k.what;
    // A question's prompt is also left in MessageText.
    if (k.answer) {
      EXPECT_EQ(MessageText, k.text) << k.what;
    }
    // Only a change pushes a step and draws once; a refusal or No leaves the board bit for bit.
    EXPECT_EQ(HistoryCount, history + (k.changed ? 1 : 0)) << k.what;
    EXPECT_EQ(Draws(), k.changed ? 1 : 0) << k.what;
    if (!k.changed) {
      EXPECT_EQ(Diff(before, Snapshot()), "") << k.what;
      continue;
    }
    EXPECT_TRUE(Cells[3][2] & GivenBit) << k.what;
    EXPECT_EQ(DigitsOf(Cells[3][2]), "2") << k.what;
    EXPECT_FALSE(Cells[3][1] & GivenBit) << k.what;
    // Only the mixed case selects 4,2, so only there does its 8 become a given as well, adding two
    // givens instead of one.
    const bool both = std::string(k.selected).find("4,2") != std::string::npos;
    EXPECT_EQ(bool(Cells[4][2] & GivenBit), both) << k.what;
    EXPECT_EQ(GivenCount, givens + (both ? 2 : 1)) << k.what;
  }
}

// --- Hide ---

TEST_F(GridEdits, AbsoluteHideLeavesEmptyCellsThatKeepTheirSolutionBits) {
  NewGame(kEasy);
  ASSERT_EQ(GameLevel, LevelEasy);
  // The solution bits are set by the rating at NewGame, so a hide must leave them in place for
  // later exposing.
  const int32_t solution = Cells[1][1] & SolutionMask;
  ASSERT_NE(solution, 0);
  Select("1,1 2,1 3,1");  // two givens and an unknown cell
  const int32_t unknown = Cells[3][1];
  const int32_t history = HistoryCount, givens = GivenCount;
  (void)Draws();
  // Shift+H is the absolute hide: every selected given is emptied regardless of uniqueness.
  Key('H', forms::vbShiftMask);
  EXPECT_EQ(Cells[1][1] & (GivenBit | CandidateMask), 0);
  EXPECT_EQ(Cells[1][1] & SolutionMask, solution);
  EXPECT_EQ(Cells[2][1] & (GivenBit | CandidateMask), 0);
  // The unknown cell may differ only in alert, mark and solution bits, which the rescan after the
  // edit rewrites.
  EXPECT_EQ(Cells[3][1] & ~(AlertBit | MarkBits | SolutionMask), unknown & ~(AlertBit | MarkBits | SolutionMask));
  EXPECT_EQ(GivenCount, givens - 2);
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(Draws(), 1);
}

// Runs both hides, Shift+H absolute and Ctrl+H conditional. With nothing selected each says so;
// with only non-given cells selected each does nothing, pushing no step and drawing nothing.
TEST_F(GridEdits, HideWithoutSelectionSaysSoAndWithoutGivensDoesNothing) {
  NewGame(kEasy);
  for (bool conditional : {false, true}) {
    ClearCellFlags(SelectedBit);
    boxes_.answer(forms::vbOK);
    Key('H', conditional ? forms::vbCtrlMask : forms::vbShiftMask);
    ASSERT_FALSE(boxes_.calls().empty());
    EXPECT_EQ(boxes_.calls().back().prompt, "There are no cells selected.");
    Select("3,1 4,1");
    const int32_t history = HistoryCount;
    (void)Draws();
    Key('H', conditional ? forms::vbCtrlMask : forms::vbShiftMask);
    EXPECT_EQ(HistoryCount, history);
    EXPECT_EQ(Draws(), 0);
  }
}

// The givens left by the conditional hide of every cell of the first known grid, scan order
// columns then rows.
const std::string kHiddenFromFirstGrid =
    "...............348...3.256.....61.........79....9.4.56.61..7.84..7.19....4...6..9";

// The conditional hide, applied to every given of a solved grid, must leave a puzzle with one
// solution from which no further given can be removed.
TEST_F(GridEdits, ConditionalHideOfASolvedGridLeavesAUniqueMinimalPuzzle) {
  // PumpHost records the busy pointer's states and the event pumps the scan runs.
  mwtest::PumpHost host;
  NewGame(kEasySolution);
  ASSERT_EQ(GivenCount, 81);
  f().mnuSelectWholeGrid_Click();
  const int32_t history = HistoryCount;
  Key('H', forms::vbCtrlMask);
  const std::string puzzle = mwtest::GivensOf();
  // A limit of 2 is enough to tell a single solution from several.
  EXPECT_EQ(oracle::CountSolutions(puzzle, 2), 1);
  for (size_t i = 0; i < 81; ++i) {
    if (puzzle[i] == '.') continue;
    std::string fewer = puzzle;
    fewer[i] = '.';
    // Removing any remaining given must allow a second solution, which makes the result minimal.
    EXPECT_EQ(oracle::CountSolutions(fewer, 2), 2) << "given " << i << " can go";
  }
  // The exact result pins the scan order, so a change in order shows up here.
  EXPECT_EQ(puzzle, kHiddenFromFirstGrid);
  EXPECT_EQ(HistoryCount, history + 1);
  EXPECT_EQ(GivenCount, int32_t(81 - std::count(puzzle.begin(), puzzle.end(), '.')));
  EXPECT_NE(GameLevel, LevelMultipleSolutions);
  // The busy pointer for the scan, on and off, around the ratings' own.
  ASSERT_GE(host.busy.size(), 2u);
  EXPECT_TRUE(host.busy.front());
  EXPECT_FALSE(host.busy.back());
}

// On a puzzle already rated as having several solutions, the conditional hide removes nothing and
// records no step.
TEST_F(GridEdits, ConditionalHideOfAMultiSolutionPuzzleHidesNothing) {
  const std::string two = fixture::BlankedRectangle(kEasySolution);
  ASSERT_FALSE(two.empty());
  NewGame(two);
  ASSERT_EQ(GameLevel, LevelMultipleSolutions);
  f().mnuSelectWholeGrid_Click();
  const fixture::Board before = Snapshot();
  const int32_t history = HistoryCount;
  (void)Draws();
  Key('H', forms::vbCtrlMask);
  EXPECT_EQ(mwtest::GivensOf(), two);
  EXPECT_EQ(HistoryCount, history);
  EXPECT_EQ(Draws(), 0);
  EXPECT_EQ(Diff(before, Snapshot()), "");
}

// If the rating is stopped during a conditional hide, the board, history and level must all come
// back unchanged.
TEST_F(GridEdits, AStoppedConditionalHidePutsTheBoardBackWithoutAStep) {
  mwtest::PumpHost host;
  NewGame(kEasySolution);
  f().mnuSelectWholeGrid_Click();
  const fixture::Board before = Snapshot();
  const int32_t history = HistoryCount, level = GameLevel;
  // Closing the program during the scan clears SearchRunning: the next rating is stopped.
  host.OnDoEvents(host.pumps + 40, [] { SearchRunning = false; });
  StopWinAnimation();  // the solved grid started the win
  (void)Draws();
  Key('H', forms::vbCtrlMask);
  EXPECT_EQ(Diff(before, Snapshot()), "");
  EXPECT_EQ(HistoryCount, history);
  EXPECT_EQ(GameLevel, level);
  EXPECT_EQ(Draws(), 0);
}

// --- Expose ---

TEST_F(GridEdits, ExposeShowsTheSolutionOnlyWhenItSolvesTheGivens) {
  struct Case {
    const char* what;
    std::function<void()> board;
    const char* selected;
    int answer;  // 0: no question
    const char* text;
    bool exposed;
  };
  const Case cases[] = {
      {"none selected", [] { NewGame(kEasy); }, "", 0, "There are no cells selected.", false},
      {"one cell, several solutions", [] { NewGame(fixture::BlankedRectangle(kEasySolution)); }, "1,1", 0,
       "This cell is unknown.", false},
      {"two cells, several solutions", [] { NewGame(std::string(81, '.')); }, "3,1 4,1", 0,
       "These cells are unknown.", false},
      {"a unique puzzle, one cell", [] { NewGame(kEasy); }, "3,1", forms::vbYes,
       "Are you sure you want to expose this cell?", true},
      {"a unique puzzle, two cells and a given", [] { NewGame(kEasy); }, "3,1 4,1 1,1", forms::vbYes,
       "Are you sure you want to expose these cells?", true},
      {"a unique puzzle, No", [] { NewGame(kEasy); }, "3,1", forms::vbNo,
       "Are you sure you want to expose this cell?", false},
      {"no givens, the generator's grid", [] {
         // No givens, but every cell carries the solved grid's bits in the solution field (shifted
         // left by 10). Exposing then works, since those bits solve the empty set of givens.
         NewGame(std::string(81, '.'));
         for (int c = 1; c <= 9; ++c)
           for (int r = 1; r <= 9; ++r)
             Cells[c][r] |= Bit[fixture::SolutionDigit(kEasySolution, c, r)] << 10;
       }, "3,1 4,1", forms::vbYes, "Are you sure you want to expose these cells?", true},
      {"a wrong digit made a given: stale bits", [] {
         NewGame(kEasy);
         // A given that disagrees with the solution makes the puzzle impossible, so the old
         // solution bits no longer solve the givens.
         Cells[3][1] = GivenBit | Digits("1") | (Cells[3][1] & SolutionMask);  // the solution is 4
         CountGivenCells();
         RateGame();
         ASSERT_EQ(GameLevel, LevelImpossible);
       }, "4,1", 0, "This cell is unknown.", false},
      {"solution bits with a repeated digit", [] {
         NewGame(kEasy);
         Cells[3][1] = (Cells[3][1] & ~SolutionMask) | (Bit[5] << 10);
       }, "4,1", 0, "This cell is unknown.", false},
      {"a cell with two solution bits", [] {
         NewGame(kEasy);
         Cells[9][9] |= Bit[1] << 10;
       }, "4,1", 0, "This cell is unknown.", false},
      {"only givens, Yes", [] { NewGame(kEasy); }, "1,1 2,1", forms::vbYes,
       "Are you sure you want to expose these cells?", true},
  };
  for (const Case& k : cases) {
    k.board();
    Select(k.selected);
    // A pattern count and cursor positions are set so the reset that follows an exposure can be
    // seen.
    PatternX[0] = 2;
    CursorCol = CursorRow = DragCol = DragRow = 4;
    const fixture::Board before = Snapshot();
    const int32_t history = HistoryCount, givens = GivenCount;
    forms::testing::ScriptedDialogs boxes;
    boxes.answer(k.answer ? k.answer : forms::vbOK);
    (void)Draws();
    f().mnuExposeSelectedCells_Click();
    ASSERT_EQ(boxes.calls().size(), 1u) << k.what;
    EXPECT_EQ(boxes.calls()[0].prompt, k.text) << k.what;
    EXPECT_EQ(boxes.calls()[0].flags, k.answer ? Question : forms::vbOKOnly) << k.what;
    if (!k.exposed) {
      EXPECT_EQ(Diff(before, Snapshot()), "") << k.what;
      EXPECT_EQ(HistoryCount, history) << k.what;
      EXPECT_EQ(PatternX[0], 2) << k.what;
      EXPECT_EQ(Draws(), 0) << k.what;
      continue;
    }
    int newGivens = 0;
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        // Only selected cells that were not already givens are counted: each must become a given
        // holding its solution digit, moved down from the solution field by 10 bits.
        if (!(before[c][r] & SelectedBit) || (before[c][r] & GivenBit)) continue;
        ++newGivens;
        EXPECT_TRUE(Cells[c][r] & GivenBit) << k.what;
        EXPECT_EQ(Cells[c][r] & CandidateMask, (before[c][r] & SolutionMask) >> 10) << k.what;
      }
    EXPECT_EQ(GivenCount, givens + newGivens) << k.what;
    // An exposure clears the selection, the pattern count, and the cursor and drag cells.
    EXPECT_EQ(fixture::CellsWith(SelectedBit), "") << k.what;
    EXPECT_EQ(PatternX[0], 0) << k.what;
    EXPECT_EQ(CursorCol + CursorRow + DragCol + DragRow, 0) << k.what;
    EXPECT_EQ(HistoryCount, history + 1) << k.what;
    EXPECT_EQ(Draws(), 1) << k.what;
  }
}

// Exposing the one open cell of a solved grid completes it, and the win timer must start.
TEST_F(GridEdits, ExposingTheLastCellWinsTheGame) {
  std::string almost = kEasySolution;
  almost[80] = '.';
  NewGame(almost);
  Select("9,9");
  boxes_.answer(forms::vbYes);
  // The timer is disabled first so that its enabled state afterwards proves the exposure started
  // it.
  f().tmrGameWon.setEnabled(false);
  f().mnuExposeSelectedCells_Click();
  EXPECT_TRUE(IsGridSolved());
  EXPECT_TRUE(f().tmrGameWon.enabled());
}

// --- Orientation ---

struct Turn {
  const char* name;
  int key;
};
// Each orientation change is the shifted letter key.
constexpr Turn kFlip{"flip", 'F'}, kMirror{"mirror", 'M'}, kLeft{"left", 'L'}, kRight{"right", 'R'};

// Checks the four turns as grid geometry: four lefts, left then right, and two flips or two
// mirrors each return the start. Two lefts equal a flip plus a mirror, and a right equals three
// lefts.
TEST_F(GridEdits, OrientationChangesComposeAsTheirGeometry) {
  std::mt19937 rng(77);
  fixture::LoadRandomBoard(rng, 30, 10, 4, true);
  // Pushing makes the random board a recorded step, so the history count below starts from a known
  // value.
  PushUndoStep();
  const fixture::Board start = Snapshot();
  auto run = [&](std::initializer_list<Turn> turns) {
    // Every sequence starts from the same board, so the results can be compared with each other.
    std::memcpy(Cells, start.data(), sizeof Cells);
    for (const Turn& t : turns) Key(t.key, forms::vbShiftMask);
    return Snapshot();
  };
  const int32_t history = HistoryCount;
  EXPECT_EQ(Diff(start, run({kLeft, kLeft, kLeft, kLeft})), "");
  // Each turn records a step, up to the 100-slot cap.
  EXPECT_EQ(HistoryCount, std::min(history + 4, 100));
  EXPECT_EQ(Diff(start, run({kLeft, kRight})), "");
  EXPECT_EQ(Diff(start, run({kFlip, kFlip})), "");
  EXPECT_EQ(Diff(start, run({kMirror, kMirror})), "");
  EXPECT_EQ(Diff(run({kLeft, kLeft}), run({kFlip, kMirror})), "");
  EXPECT_EQ(Diff(run({kRight}), run({kLeft, kLeft, kLeft})), "");
  // Left: the word of column c, row r goes to column r, row 10 - c.
  const fixture::Board left = run({kLeft});
  // By the rule stated above, start[1][1] must land at left[1][9] and start[9][1] at left[1][1].
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(left[r][10 - c], start[c][r]);
}

// Turns move the pattern coordinates with their cells, leave entries past the pattern count alone,
// and keep the start and snapshot slots, the cursor and the level unchanged.
TEST_F(GridEdits, TheDrawnPatternMovesWithItsCellsAndTheSlotsStay) {
  NewGame(kEasy);
  Cells[2][7] |= PatternBit;
  // PatternX[0] holds the count, here two entries: (2, 7) and (8, 3).
  PatternX[0] = 2;
  PatternX[1] = 2;
  PatternY[1] = 7;
  PatternX[2] = 8;
  PatternY[2] = 3;
  PatternX[3] = 5;  // past the count: not moved
  PatternY[3] = 1;
  CopyBoardToSlot(SlotSnapshot);
  CursorCol = 2;
  CursorRow = 7;
  // A copy of all 102 history slots, to compare the start and snapshot slots after each turn.
  int32_t slots[102][10][10];
  std::memcpy(slots, GridHistory, sizeof slots);
  const int32_t level = GameLevel;
  for (const Turn& t : {kFlip, kMirror, kLeft, kRight}) {
    const int32_t x = PatternX[1], y = PatternY[1];
    const int32_t word = Cells[x][y];
    Key(t.key, forms::vbShiftMask);
    // The word now at the entry's new coordinates is the one that was at its old ones, so the
    // entry followed its cell.
    EXPECT_EQ(Cells[PatternX[1]][PatternY[1]], word) << t.name << ": the pattern's word moved with it";
    EXPECT_TRUE(Cells[PatternX[1]][PatternY[1]] & PatternBit) << t.name;
    EXPECT_EQ(PatternX[3], 5) << t.name;
    EXPECT_EQ(PatternY[3], 1) << t.name;
    // Slot 1 is the new step; the start, the older steps and the snapshot keep their board.
    EXPECT_EQ(std::memcmp(GridHistory[SlotStart], slots[SlotStart], sizeof slots[0]), 0) << t.name;
    EXPECT_EQ(std::memcmp(GridHistory[SlotSnapshot], slots[SlotSnapshot], sizeof slots[0]), 0) << t.name;
    EXPECT_EQ(CursorCol, 2) << t.name;
    EXPECT_EQ(CursorRow, 7) << t.name;
    EXPECT_EQ(GameLevel, level) << t.name;
  }
  // Flip, mirror, left, right: (8, 3) -> (8, 7) -> (2, 7) -> (7, 8) -> (2, 7).
  EXPECT_EQ(PatternX[2], 2);
  EXPECT_EQ(PatternY[2], 7);
}

// A count above 81 moves only the 81 entries: mirroring sends column 1 to column 9 for each of
// them.
TEST_F(GridEdits, AnOrientationChangeMovesAtMost81PatternCells) {
  NewGame(kEasy);
  PatternX[0] = 5000;
  for (int i = 1; i <= 81; ++i) {
    PatternX[i] = 1;
    PatternY[i] = 2;
  }
  Key('M', forms::vbShiftMask);
  for (int i = 1; i <= 81; ++i) EXPECT_EQ(PatternX[i], 9);
}

// --- Snapshot ---

TEST_F(GridEdits, TakeSnapshotPlaysItsSoundAtTheVolumeLastSetUnlessSoundsAreOff) {
  // Runs once with sounds on and once with them off. A snapshot copies the board into its slot,
  // enables Use Snapshot and plays a sound, and it pushes no step, draws nothing and doesn't mark
  // the game modified.
  for (bool off : {false, true}) {
    NewGame(kEasy);
    AppFolder = "/game/";
    SoundOff = off;
    // Sets the device volume; the sound below must play at this level, read as 0.2, because the
    // snapshot sound has no volume of its own.
    forms::Sound::setVolume(forms::Sound::volumeWord(13107, 13107));
    sound_.played.clear();
    const int32_t history = HistoryCount;
    // Cleared so the check below shows the snapshot leaves it unset.
    GameModified = false;
    (void)Draws();
    // Use Snapshot starts disabled in a new game.
    ASSERT_FALSE(f().mnuUseSnapshot.enabled());
    Key('S');
    EXPECT_EQ(std::memcmp(GridHistory[SlotSnapshot], Cells, sizeof Cells), 0);
    EXPECT_TRUE(f().mnuUseSnapshot.enabled()) << off;
    EXPECT_EQ(HistoryCount, history);
    EXPECT_FALSE(GameModified);
    EXPECT_EQ(Draws(), 0);
    if (off) {
      EXPECT_TRUE(sound_.played.empty());
      continue;
    }
    ASSERT_EQ(sound_.played.size(), 1u);
    EXPECT_EQ(sound_.played[0].path, "/game/snapshot.wav");
    EXPECT_EQ(SoundPath, "/game/snapshot.wav");
    EXPECT_FALSE(sound_.played[0].loop);
    EXPECT_DOUBLE_EQ(sound_.played[0].volume, 0.2) << "no volume of its own";
  }
}

// Use Snapshot does nothing, by key or by menu, until a snapshot is taken. After that it restores
// the snapshot's board as a new step each time, even when that board is already showing.
TEST_F(GridEdits, UseSnapshotBringsTheBoardBackAsAStepAndNeverWhileDisabled) {
  NewGame(kEasy);
  // An older game's snapshot in the slot: U and the handler do nothing before a snapshot.
  std::memset(GridHistory[SlotSnapshot], 0, sizeof GridHistory[0]);
  const fixture::Board start = Snapshot();
  const int32_t history = HistoryCount;
  (void)Draws();
  Key('U');
  f().mnuUseSnapshot_Click();
  EXPECT_EQ(Diff(start, Snapshot()), "");
  EXPECT_EQ(HistoryCount, history);
  EXPECT_EQ(Draws(), 0);

  Select("3,1");
  Key('S');
  const fixture::Board taken = Snapshot();
  Key('4');
  Key('U');
  EXPECT_EQ(Diff(Masked(taken), Masked(Snapshot())), "") << "the snapshot's board with its selection";
  // Two steps: the digit key and the use.
  EXPECT_EQ(HistoryCount, history + 2);
  EXPECT_EQ(Draws(), 2);
  // The same board again still pushes a step.
  Key('U');
  EXPECT_EQ(HistoryCount, history + 3);
  // One undo shows the board of the earlier use, where cell 3,1 still has its starting digits.
  Key(KeyPageUp);
  EXPECT_EQ(DigitsOf(Cells[3][1]), DigitsOf(start[3][1]));
}

// Using a snapshot of a solved board starts the win timer and recounts the givens.
TEST_F(GridEdits, UseSnapshotOfASolvedBoardWinsAndRecountsTheGivens) {
  NewGame(kEasy);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if (!(Cells[c][r] & GivenBit)) Cells[c][r] = Bit[fixture::SolutionDigit(kEasySolution, c, r)];
  PushUndoStep();
  Key('S');
  // An undo returns to the unsolved board, so the use below is what solves it.
  Key(KeyPageUp);
  ASSERT_FALSE(IsGridSolved());
  // Zeroing the count shows that the use recounts the givens rather than keeping the old value.
  GivenCount = 0;
  f().tmrGameWon.setEnabled(false);
  Key('U');
  EXPECT_TRUE(IsGridSolved());
  EXPECT_TRUE(f().tmrGameWon.enabled());
  EXPECT_EQ(GivenCount, int32_t(81 - std::count(kEasy.begin(), kEasy.end(), '.')));
}

}  // namespace
