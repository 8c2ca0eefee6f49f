// The Help menu's logic commands: hint, alert reason, logic needed, apply, solve and the
// solutions listing, with the refusal of every command while a search runs.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "commands_fixture.h"
#include "engine/fixture.h"
#include "engine/oracle.h"
#include "engine/puzzles.h"
#include "engine/test_boards.h"
#include "forms/environment.h"
#include "forms/testing/driver.h"
#include "gamefiles/frm_solutions.h"
#include "mainwindow/board_input.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/grid_edits.h"
#include "mainwindow/logic_commands.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"

namespace {

using namespace CNST;
using fixture::Diff;
using fixture::Snapshot;
using mwtest::Digits;

// A puzzle that naked singles alone solve: the Logic-needed case below lists only "Naked single"
// with the rating easy.
const std::string kEasy = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
// The solution of kEasy. A unique-puzzle listing is compared with it, and a board made of it has
// no unknown cells.
const std::string kEasySolution = fixture::kSolvedGrids[0];
// A puzzle whose logic listing has to include "Trial & error".
const std::string kNeedsGuessing = "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";
// A1 is a naked single 8: its row, column and box hold every other digit.
const std::string kEight = std::string(".1234....") + "5........" + "6........" + "7........" + "9........" +
                           std::string(36, '.');

// Every test starts with AlertTechniques at -1, so all of its bits are set and every alert
// technique is on. This is why A1 of kEight carries AlertBit.
class LogicCommands : public mwtest::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    AlertTechniques = -1;
  }
  // Fills PatternX and PatternY with a recognisable arrangement and keeps a copy, so PatternKept
  // can show whether a command rewrote them. Slot 0 gets 3, and slots 1..81 get i % 9 + 1 and (i *
  // 7) % 9 + 1. For example, i = 1 gives 2 and 8.
  static void KeepPattern() {
    PatternX[0] = 3;
    for (int i = 1; i <= 81; ++i) {
      PatternX[i] = i % 9 + 1;
      PatternY[i] = (i * 7) % 9 + 1;
    }
    // Copies sizeof patternX_ bytes, which is 82 int32_t values (slots 0..81), from each global
    // array.
    std::memcpy(patternX_, PatternX, sizeof patternX_);
    std::memcpy(patternY_, PatternY, sizeof patternY_);
  }
  // Compares byte by byte, so a change in any of the 82 slots of either array counts.
  static bool PatternKept() {
    return std::memcmp(patternX_, PatternX, sizeof patternX_) == 0 &&
           std::memcmp(patternY_, PatternY, sizeof patternY_) == 0;
  }
  // Inline static storage, so the static KeepPattern and PatternKept can reach it without an
  // instance.
  static inline int32_t patternX_[82], patternY_[82];
};

// Only a lower-case "a", a space and an 8 becomes "an 8", scanning the whole string. "aa 8" still
// changes because the character before the "a" is not looked at. An upper-case "A", a missing
// space, an existing "an 8" and the empty string stay as they are.
TEST(AnEightRule, ReplacesEachExactAEightFromTheStart) {
  const std::pair<const char*, const char*> cases[] = {
      {"a 8", "an 8"},
      {"a 8 and a 8", "an 8 and an 8"},
      {"aa 8", "aan 8"},
      {"a 88", "an 88"},
      {"A 8", "A 8"},
      {"a8", "a8"},
      {"", ""},
      {"an 8", "an 8"},
      {"a 8a 8", "an 8an 8"},
  };
  // The streamed input names the failing case.
  for (const auto& [in, out] : cases) EXPECT_EQ(AnEight(in), out) << in;
}

// --- Hint ---

TEST_F(LogicCommands, NoHintIsOneBox) {
  // A fully solved board leaves nothing to hint. Its win animation is stopped so that it does not
  // draw during the test.
  NewGame(kEasySolution);
  StopWinAnimation();
  (void)Draws();
  // Scripts the single OK that the refusal box needs.
  boxes_.answer(forms::vbOK);
  f().mnuHint_Click();
  ASSERT_EQ(boxes_.calls().size(), 1u);
  EXPECT_EQ(boxes_.calls()[0].prompt, "There are no hints available now.");
  EXPECT_EQ(boxes_.calls()[0].flags, forms::vbOKOnly);
  // The discarded Draws() call above makes this count only the draws of the hint, and a refused
  // hint draws nothing.
  EXPECT_EQ(Draws(), 0);
}

// Stage 1 answers No at the first box, stage 2 says Yes then No, and stage 3 says Yes, Yes, then
// OK. So each stage sees exactly stop boxes.
TEST_F(LogicCommands, HintInThreeStages) {
  const std::string first = std::string("There's an unplaced naked single.") + CR + CR + "Would you like to know more?";
  for (int stop : {1, 2, 3}) {
    NewGame(kEight);
    // Two cells are selected first, so stage 3 can be seen replacing the whole selection with the
    // hinted cell.
    Select("5,5 6,6");
    const fixture::Board before = Snapshot();
    // A fresh scripted set for each stage, so calls() holds only this run's boxes.
    forms::testing::ScriptedDialogs boxes;
    boxes.answer(stop == 1 ? forms::vbNo : forms::vbYes);
    if (stop >= 2) boxes.answer(stop == 2 ? forms::vbNo : forms::vbYes);
    if (stop == 3) boxes.answer(forms::vbOK);
    (void)Draws();
    f().mnuHint_Click();
    const auto& calls = boxes.calls();
    ASSERT_EQ(calls.size(), size_t(stop)) << stop;
    EXPECT_EQ(calls[0].prompt, first);
    EXPECT_EQ(calls[0].flags, forms::vbYesNo);
    EXPECT_EQ(calls[0].title, std::optional<std::string>("Hint"));
    if (stop >= 2) {
      EXPECT_EQ(calls[1].prompt, std::string("There's an unplaced naked single.") + CR + "It's in the upper-left box." +
                                     CR + CR + "Want to know where it is?");
      EXPECT_EQ(calls[1].flags, forms::vbYesNo);
      EXPECT_EQ(calls[1].title, std::optional<std::string>("Hint"));
    }
    // Stopping before the last box changes neither the selection nor the screen.
    if (stop < 3) {
      EXPECT_EQ(Diff(before, Snapshot()), "") << "no selection change at stage " << stop;
      EXPECT_EQ(Draws(), 0);
      continue;
    }
    // The prompt uses "an 8", produced by the AnEight rule.
    EXPECT_EQ(calls[2].prompt, std::string("Cell [A1] must contain an 8 because it's the ") + CR +
                                   "only unused number in its domain.");
    EXPECT_EQ(calls[2].flags, forms::vbOKOnly);
    EXPECT_EQ(calls[2].title, std::optional<std::string>("Unplaced naked single"));
    // Stage 3 selects A1 alone and draws once.
    EXPECT_EQ(Selection(), "1,1") << "only the hinted cell";
    EXPECT_EQ(Draws(), 1);
    // The hint does not move the cursor.
    EXPECT_EQ(CursorCol, 0) << "the cursor stays";
  }
}

// --- Alert reason ---

TEST_F(LogicCommands, AlertReasonMessages) {
  // With every alert technique on, the naked single at A1 is already alerted right after NewGame.
  NewGame(kEight);
  ASSERT_TRUE(Cells[1][1] & AlertBit);
  struct Case {
    const char* selected;
    const char* text;
    std::optional<std::string> title;
  };
  // The refusals carry no title: no selection, two cells in one column, two cells far apart, and a
  // cell without an alert. Only the explanation of A1 gets a title. Its "\r" is the same character
  // as CR.
  const Case cases[] = {
      {"", "Please select a cell.", std::nullopt},
      {"1,1 1,2", "Please select just one cell at a time.", std::nullopt},
      {"2,1 9,9", "Please select just one cell at a time.", std::nullopt},
      {"9,9", "This cell has no alerts.", std::nullopt},
      {"1,1", "Cell [A1] must contain an 8 because it's the \ronly unused number in its domain.",
       std::string("Unplaced naked single")},
  };
  for (const Case& k : cases) {
    Select(k.selected);
    forms::testing::ScriptedDialogs boxes;
    boxes.answer(forms::vbOK);
    f().mnuShowAlertReason_Click();
    ASSERT_EQ(boxes.calls().size(), 1u) << k.selected;
    EXPECT_EQ(boxes.calls()[0].prompt, k.text) << k.selected;
    EXPECT_EQ(boxes.calls()[0].title, k.title) << k.selected;
  }
  // An alert that no technique explains: an empty box with an empty title.
  Select("9,9");
  // An alert set by hand, which no technique produced.
  Cells[9][9] |= AlertBit;
  // Stale title and text show that the command clears them rather than showing old content.
  MessageTitle = "old";
  MessageText = "old";
  forms::testing::ScriptedDialogs boxes;
  boxes.answer(forms::vbOK);
  f().mnuShowAlertReason_Click();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].prompt, "");
  EXPECT_EQ(boxes.calls()[0].title, std::optional<std::string>(""));
  // An empty title string still gives an empty title, not a default one.
  EXPECT_EQ(forms::msgBoxLook("", forms::vbOKOnly, std::string("")).title, "");
}

// --- Logic needed ---

TEST_F(LogicCommands, LogicNeededTexts) {
  // Every technique listing starts with this header and a blank line.
  const std::string head = std::string("Logic needed to solve:  ") + CR + CR;
  // kEasy starts "53.", so index 2 is an empty cell in row 1. Putting a 5 there repeats the given
  // 5 at index 0, and the puzzle has no solution.
  std::string conflict = kEasy;
  conflict[2] = '5';
  struct Case {
    const char* what;
    std::string board;
    std::string text;
  };
  const Case cases[] = {
      {"easy", kEasy, head + "    Naked single" + CR + CR + "Rating: easy"},
      {"no solution", conflict, std::string("This sudoku has no solution.") + CR + CR + "Rating: impossible"},
      {"all givens", kEasySolution, "This sudoku has no rating because it has no unknown cells to solve."},
  };
  for (const Case& k : cases) {
    NewGame(k.board);
    StopWinAnimation();
    // Analysing the puzzle must leave PatternX and PatternY alone. This is checked after the box.
    KeepPattern();
    forms::testing::ScriptedDialogs boxes;
    boxes.answer(forms::vbOK);
    (void)Draws();
    f().mnuShowLogicNeeded_Click();
    ASSERT_EQ(boxes.calls().size(), 1u) << k.what;
    EXPECT_EQ(boxes.calls()[0].prompt, k.text) << k.what;
    // MessageText keeps the same text as the box when the text holds no ampersand.
    EXPECT_EQ(MessageText, k.text) << k.what;
    EXPECT_EQ(boxes.calls()[0].flags, forms::vbOKOnly) << k.what;
    // No title is passed, so the optional stays empty.
    EXPECT_FALSE(boxes.calls()[0].title) << k.what;
    EXPECT_TRUE(PatternKept()) << k.what;
    EXPECT_EQ(Draws(), 0) << k.what;
  }
}

// MessageText keeps a single ampersand, while the prompt handed to the box doubles it. Rendering
// the prompt through msgBoxLook turns "&&" back into "&" and CR into a line break.
TEST_F(LogicCommands, LogicNeededShowsTrialAndErrorWithItsAmpersand) {
  NewGame(kNeedsGuessing);
  KeepPattern();
  boxes_.answer(forms::vbOK);
  f().mnuShowLogicNeeded_Click();
  ASSERT_EQ(boxes_.calls().size(), 1u);
  const std::string shown = boxes_.calls()[0].prompt;
  EXPECT_NE(MessageText.find(std::string("    Trial & error") + CR + CR + "Rating: "), std::string::npos)
      << fixture::Visible(MessageText);
  EXPECT_EQ(shown.find("Trial & error"), std::string::npos) << "the box gets the ampersand doubled";
  const forms::MsgBoxLook look = forms::msgBoxLook(shown, forms::vbOKOnly, std::nullopt);
  EXPECT_NE(look.text.find("\n    Trial & error\n"), std::string::npos) << look.text;
  EXPECT_TRUE(PatternKept());
}

// Blanking a rectangle of a solved grid leaves two solutions. The listing ends in "Trial &&
// error", already doubled for the box, and the rating reads multiple solutions.
TEST_F(LogicCommands, LogicNeededOfTwoSolutionsListsTheUniquenessTestsTechniques) {
  NewGame(fixture::BlankedRectangle(kEasySolution));
  boxes_.answer(forms::vbOK);
  f().mnuShowLogicNeeded_Click();
  ASSERT_EQ(boxes_.calls().size(), 1u);
  const std::string text = boxes_.calls()[0].prompt;
  // rfind at position 0 returning 0 means the text starts with the header.
  EXPECT_EQ(text.rfind(std::string("Logic needed to solve:  ") + CR + CR, 0), 0u);
  EXPECT_NE(text.find("    Trial && error"), std::string::npos);
  EXPECT_NE(text.find(std::string(1, CR) + "Rating: multiple solutions"), std::string::npos);
}

// --- Apply and Solve ---

TEST_F(LogicCommands, ApplyWithoutTechniquesOrOnASolvedBoard) {
  NewGame(kEasy);
  // With no solve technique selected, Apply refuses with a box and never starts.
  SolveTechniques = 0;
  boxes_.answer(forms::vbOK);
  f().mnuApplyLogic_Click();
  ASSERT_EQ(boxes_.calls().size(), 1u);
  EXPECT_EQ(boxes_.calls()[0].prompt,
            "There are no solve techniques selected on the \"Logic tab\" of the configuration screen.");
  // On a board that is already solved, Apply and Solve with every technique change nothing, draw
  // nothing and start no win animation.
  NewGame(kEasySolution);
  StopWinAnimation();
  SolveTechniques = -1;
  const fixture::Board before = Snapshot();
  (void)Draws();
  f().mnuApplyLogic_Click();
  f().mnuSolveGame_Click();
  EXPECT_EQ(Diff(before, Snapshot()), "");
  EXPECT_EQ(Draws(), 0);
  EXPECT_FALSE(f().tmrGameWon.enabled());
}

// The PumpHost runs a callback at a chosen pump. Clearing SearchRunning there stops the search
// midway. Only the case whose techniques finish kEasy starts the win timer and counts a solved
// Easy game.
TEST_F(LogicCommands, ApplyWinsOnlyOnASolvedResult) {
  mwtest::PumpHost host;
  struct Case {
    const char* what;
    int32_t techniques;
    int stopAtPump;  // 0: never
    bool won;
  };
  const Case cases[] = {
      {"solved (-1)", BitSet(TechNakedSingles, TechHiddenSingles), 0, true},
      {"stuck (0)", BitSet(TechNakedPairs), 0, false},
      {"stopped (-2)", BitSet(TechNakedSingles, TechHiddenSingles), 3, false},
  };
  for (const Case& k : cases) {
    NewGame(kEasy);
    // Statistics are enabled and the session cleared, so a win shows up as exactly one solved Easy
    // game.
    NoStatistics = false;
    SessionStats = {};
    SolveTechniques = k.techniques;
    // The stop is set relative to the pumps already counted, so it lands on the third pump of this
    // run.
    if (k.stopAtPump) host.OnDoEvents(host.pumps + k.stopAtPump, [] { SearchRunning = false; });
    // The timer is off beforehand, so enabled() afterwards can only come from this command's win.
    f().tmrGameWon.setEnabled(false);
    (void)Draws();
    f().mnuApplyLogic_Click();
    EXPECT_EQ(f().tmrGameWon.enabled(), k.won) << k.what;
    EXPECT_EQ(IsGridSolved(), k.won) << k.what;
    EXPECT_EQ(SessionStats.Level[LevelEasy - 1].Solved, k.won ? 1 : 0) << k.what << ": the win counts";
    // Unlike Solve, Apply works with the player's techniques and leaves SolveTechniques as set.
    EXPECT_EQ(SolveTechniques, k.techniques) << k.what;
    // Every outcome, even a stuck one, draws at least once.
    EXPECT_GE(Draws(), 1) << k.what;
    // The search flag is down again after every outcome, including the stopped one.
    EXPECT_FALSE(SearchRunning) << k.what;
  }
}

TEST_F(LogicCommands, ApplyOnABoardWithoutSolutionHearsItFromTheEngine) {
  mwtest::PumpHost host;
  NewGame(kEasy);
  // A single candidate 5 in row 1, which already holds a given 5, so the engine finds no solution.
  Cells[3][1] = Digits("5");  // beside the given 5
  SolveTechniques = -1;
  const fixture::Board before = Snapshot();
  boxes_.answer(forms::vbOK);
  f().mnuApplyLogic_Click();
  ASSERT_EQ(boxes_.calls().size(), 1u);
  EXPECT_EQ(boxes_.calls()[0].prompt, "This sudoku has no solution.");
  // The cell's candidate bits are as they were before Apply.
  EXPECT_EQ(Cells[3][1] & CandidateMask, before[3][1] & CandidateMask);
}

// Solve runs with its own techniques and puts SolveTechniques back to the single X-Wing bit set
// here. Only a solved result starts the win timer. The last check shows that a board rated
// impossible is refused with a box, without any search.
TEST_F(LogicCommands, SolveRestoresTheTechniquesAndOnlyASolvedResultWins) {
  mwtest::PumpHost host;
  struct Case {
    const char* what;
    std::function<void()> prepare;
    int stopAtPump;
    bool won;
  };
  const Case cases[] = {
      {"solved (-1)", [] {}, 0, true},
      {"stopped (-2)", [] {}, 2, false},
      {"unsolved (0): givens in conflict with a stale level", [] {
         // The given 5 in row 1 makes the puzzle unsolvable.
         Cells[3][1] = GivenBit | Digits("5");
         // GameLevel is set back to Easy, so Solve does not refuse up front as it does for an
         // impossible rating, and the search itself has to fail.
         GameLevel = LevelEasy;
       },
       0, false},
  };
  for (const Case& k : cases) {
    NewGame(kEasy);
    k.prepare();
    // A selection and pencilmarks are set before Solve, so a failed or stopped Solve can be seen
    // restoring them.
    Cells[3][1] |= SelectedBit;
    if (!(Cells[3][2] & GivenBit)) Cells[3][2] = Digits("27");  // the player's pencilmarks
    const fixture::Board before = Snapshot();
    NoStatistics = false;
    SessionStats = {};
    SolveTechniques = BitSet(TechXWing);
    if (k.stopAtPump) host.OnDoEvents(host.pumps + k.stopAtPump, [] { SearchRunning = false; });
    f().tmrGameWon.setEnabled(false);
    (void)Draws();
    f().mnuSolveGame_Click();
    EXPECT_EQ(SolveTechniques, BitSet(TechXWing)) << k.what;
    EXPECT_EQ(f().tmrGameWon.enabled(), k.won) << k.what;
    // A win by Solve sets NoStatistics, and in no case does Solved grow. A solved game is never
    // counted as the player's win.
    EXPECT_EQ(NoStatistics, k.won) << k.what;
    EXPECT_EQ(SessionStats.Level[LevelEasy - 1].Solved, 0) << k.what << ": a solved game does not count";
    if (k.won) {
      EXPECT_EQ(fixture::DecidedText(), kEasySolution) << k.what;
      continue;
    }
    // A stopped or failed Solve restores the whole board, pencilmarks and selection included, and
    // draws once.
    EXPECT_EQ(Diff(before, Snapshot()), "") << k.what << ": the pencilmarks come back";
    EXPECT_EQ(Draws(), 1) << k.what;
  }
  NewGame(kEasy);
  // With the impossible rating, Solve shows its refusal box.
  GameLevel = LevelImpossible;
  boxes_.answer(forms::vbOK);
  f().mnuSolveGame_Click();
  ASSERT_EQ(boxes_.calls().size(), 1u);
  EXPECT_EQ(boxes_.calls()[0].prompt, "This sudoku is rated impossible because it has no solution.");
}

// --- Show solution(s) ---

// A board with everything a word can carry: pencilmarks, selection, colour codes, alerts,
// pattern and domain highlights, scratch marks and solution bits.
void DressBoard() {
  // Dresses every non-given cell in every bit group. The given cells are skipped, so the puzzle
  // stays the same.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      int32_t& w = Cells[c][r];
      if (w & GivenBit) continue;
      // The candidate mask is shifted by (c + r) % 3, so neighbouring cells differ. For example,
      // cell (1,1) is shifted by 2. The trailing << 0 changes nothing.
      w = (w & ~CandidateMask) | (Digits("1379") >> ((c + r) % 3)) << 0;
      w &= ~GivenBit;
      // Selects the cells where c + r is a multiple of 4, such as (1,3) and (2,2).
      if ((c + r) % 4 == 0) w |= SelectedBit;
      // c * r is a multiple of 5 only in column 5 or row 5. Those cells get c % 16 in the bits
      // from 24 up.
      if ((c * r) % 5 == 0) w |= (c % 16) << 24;
      // The diagonal cells carry the alert, pattern, domain and mark bits together.
      if (c == r) w |= AlertBit | PatternBit | DomainBit | MarkBit2;
      // A bit chosen by (c + r) % 9 + 1, shifted up by 10. The heading calls these the solution
      // bits.
      w |= Bit[(c + r) % 9 + 1] << 10;
    }
}

// An empty grid has far more than 25 solutions. The listing keeps 25, stops at the 26th and shows
// a caption for each count. Afterwards the board, the patterns, the techniques and the search
// state are back as they were.
TEST_F(LogicCommands, ShowSolutionsOfAnEmptyGridListsTwentyFiveAndLeavesTheBoardAsItWas) {
  mwtest::PumpHost host;
  NewGame(std::string(81, '.'));
  DressBoard();
  KeepPattern();
  const fixture::Board before = Snapshot();
  SolveTechniques = BitSet(TechXWing, TechSwordfish);
  (void)Draws();
  f().mnuShowSolution_Click();
  EXPECT_EQ(Diff(before, Snapshot()), "");
  EXPECT_TRUE(PatternKept());
  EXPECT_EQ(SolveTechniques, BitSet(TechXWing, TechSwordfish));
  EXPECT_EQ(SearchState, SearchStateNone);
  // The backup slot holds the exact bytes of the board as it stood before the listing.
  EXPECT_EQ(std::memcmp(GridHistory[SlotSolutionsBackup], before.data(), sizeof Cells), 0);
  // Captions "1 solution" through "25 solutions", then one "More than" caption, make 26.
  ASSERT_EQ(host.captions.size(), 26u);
  EXPECT_EQ(host.captions[0], "1 solution");
  for (int i = 2; i <= 25; ++i) EXPECT_EQ(host.captions[size_t(i - 1)], std::to_string(i) + " solutions");
  EXPECT_EQ(host.captions[25], "More than 25 solutions");
  // The count stands at 26 while only 25 grids are kept in SolutionsText.
  EXPECT_EQ(SolutionCount, 26);
  ASSERT_EQ(SolutionsText.size(), 25u * 81);
  std::set<std::string> distinct;
  for (size_t i = 0; i < 25; ++i) {
    const std::string s = SolutionsText.substr(i * 81, 81);
    // Counting up to 2 solutions and finding exactly 1 shows that each 81-character entry is a
    // complete, valid grid.
    EXPECT_EQ(oracle::CountSolutions(s, 2), 1) << s;
    EXPECT_EQ(s.find('0'), std::string::npos);
    distinct.insert(s);
  }
  EXPECT_EQ(distinct.size(), 25u);
  ASSERT_TRUE(forms::loaded<frmSolutions>());
  // Shown modeless, so the window stays visible after the command returns.
  EXPECT_TRUE(forms::form<frmSolutions>().visible()) << "shown modeless";
  EXPECT_EQ(forms::form<frmSolutions>().lblNumSolutions.caption(), "More than 25 solutions");
  EXPECT_TRUE(SolutionsFormOpen);
  // One draw for the restored board.
  EXPECT_EQ(Draws(), 1);
}

// For a unique puzzle the listing holds just that solution, with a single caption.
TEST_F(LogicCommands, ShowSolutionsOfAUniquePuzzleListsItsSolution) {
  mwtest::PumpHost host;
  NewGame(kEasy);
  f().mnuShowSolution_Click();
  EXPECT_EQ(SolutionsText, kEasySolution);
  EXPECT_EQ(SolutionCount, 1);
  EXPECT_EQ(host.captions, std::vector<std::string>{"1 solution"});
}

// At the first pump after the third caption, a mouse press on the solutions window asks whether to
// stop. The scripted Yes ends the listing with three grids, and the board is restored as in a full
// listing.
TEST_F(LogicCommands, AStoppedListingShowsWhatItFoundAndRestoresTheBoard) {
  mwtest::PumpHost host;
  NewGame(std::string(81, '.'));
  DressBoard();
  KeepPattern();
  const fixture::Board before = Snapshot();
  const int32_t techniques = SolveTechniques;
  // A press on the window at the pump after the third solution: Yes to its stop question.
  boxes_.answer(forms::vbYes);
  bool asked = false;
  host.everyPump = [&] {
    // The flag limits this to one press, even though the pump hook runs on every later pump.
    if (host.captions.size() != 3 || asked) return;
    asked = true;
    forms::form<frmSolutions>().Form_MouseDown(1, 0, 5, 5);
  };
  f().mnuShowSolution_Click();
  ASSERT_EQ(boxes_.calls().size(), 1u);
  EXPECT_EQ(boxes_.calls()[0].prompt, "Would you like to stop searching?");
  EXPECT_EQ(SolutionCount, 3);
  EXPECT_EQ(SolutionsText.size(), 3u * 81);
  EXPECT_EQ(forms::form<frmSolutions>().lblNumSolutions.caption(), "3 solutions");
  EXPECT_EQ(Diff(before, Snapshot()), "");
  EXPECT_TRUE(PatternKept());
  EXPECT_EQ(SolveTechniques, techniques);
  EXPECT_EQ(SearchState, SearchStateNone);
  // Stopping the listing leaves its window loaded.
  EXPECT_TRUE(forms::loaded<frmSolutions>());
}

// Closing at pump 40 unloads the window. The later caption and fill updates must not load it
// again, and the board is still restored.
TEST_F(LogicCommands, ClosingTheWindowDuringTheListingLeavesItClosed) {
  mwtest::PumpHost host;
  NewGame(std::string(81, '.'));
  DressBoard();
  const fixture::Board before = Snapshot();
  // The window's close box stops the listing and unloads the window.
  host.OnDoEvents(host.pumps + 40, [] { forms::testing::closeByCloseBox(forms::form<frmSolutions>()); });
  f().mnuShowSolution_Click();
  EXPECT_FALSE(forms::loaded<frmSolutions>()) << "no count caption nor fill reloads it";
  EXPECT_FALSE(SolutionsFormOpen);
  EXPECT_EQ(Diff(before, Snapshot()), "");
  EXPECT_EQ(SearchState, SearchStateNone);
}

// With the window closed, no puzzle change touches SolutionsText. With it open, each change lists
// the solutions of the puzzle as it then stands.
TEST_F(LogicCommands, EveryPuzzleChangeRefreshesAnOpenSolutionsWindowOnly) {
  mwtest::PumpHost host;
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"undo", [&] { Key(33); }},
      {"redo", [&] {
         // Undo first, then reset the text, so only the redo's refresh can replace "stale".
         Key(33);
         SolutionsText = "stale";
         Key(34);
       }},
      {"make given", [&] {
         // Make given asks a question, which is answered Yes.
         boxes_.answer(forms::vbYes);
         Key('G', forms::vbCtrlMask);
       }},
      {"hide", [&] {
         Select("1,1");
         Key('H', forms::vbShiftMask);
       }},
      {"expose", [&] {
         boxes_.answer(forms::vbYes);
         f().mnuExposeSelectedCells_Click();
       }},
      {"use snapshot", [&] {
         f().mnuUseSnapshot_Click();
       }},
      {"flip", [&] { Key('F', forms::vbShiftMask); }},
      {"mirror", [&] { Key('M', forms::vbShiftMask); }},
      {"rotate left", [&] { Key('L', forms::vbShiftMask); }},
      {"rotate right", [&] { Key('R', forms::vbShiftMask); }},
      {"new game", [&] { StartGame(StartKindNew); }},
  };
  for (bool open : {false, true})
    for (const Case& k : cases) {
      NewGame(kEasy);
      // Two edits to undo and a single selected cell that can become a given.
      Select("3,1");
      Key('4');
      Select("4,1");
      Key('6');
      Key('S');
      Key('1');
      // The open or closed state is forced before each action, and SolutionsFormOpen has to follow
      // it.
      if (open)
        forms::form<frmSolutions>().show();
      else
        forms::unload<frmSolutions>();
      ASSERT_EQ(SolutionsFormOpen, open);
      SolutionsText = "stale";
      k.act();
      if (!open) {
        EXPECT_EQ(SolutionsText, "stale") << k.what;
        continue;
      }
      // The solutions of the puzzle as it now stands.
      std::string givens = mwtest::GivensOf();
      std::vector<std::string> solutions;
      // The oracle collects up to 26 solutions, and the listing is compared with the first 25 of
      // them.
      oracle::CountSolutions(givens, 26, &solutions);
      std::string listed;
      for (size_t i = 0; i < std::min<size_t>(solutions.size(), 25); ++i) listed += solutions[i];
      EXPECT_EQ(SolutionsText.size(), listed.size()) << k.what;
      // The exact text is compared only for a single solution. With several, only the total length
      // is checked.
      if (solutions.size() == 1) {
        EXPECT_EQ(SolutionsText, listed) << k.what;
      }
      EXPECT_NE(SolutionsText, "stale") << k.what;
    }
}

// While a search runs, every grid edit and every menu command does nothing. The state, the
// clipboard and the solutions text stay the same, and no box appears. The sound check allows for
// the 'S' key pressed before the flag is raised.
TEST_F(LogicCommands, EveryCommandIsRefusedWhileASearchRuns) {
  NewGame(kEasy);
  Select("3,1 4,1");
  Key('S');
  forms::Clipboard::setText("unchanged");
  forms::form<frmSolutions>().show();
  SolutionsText = "listed";
  const State before = Capture();
  SearchRunning = true;
  bool changed = false;
  // Called directly with a shared flag. None of these five calls may set it.
  UndoGridStep(changed);
  RedoGridStep(changed);
  MakeSelectedCellsGiven(changed);
  HideSelectedCells(false, changed);
  HideSelectedCells(true, changed);
  EXPECT_FALSE(changed);
  frmMain& m = f();
  // Each handler is called through a pointer to a member function of frmMain.
  for (void (frmMain::*handler)() :
       {&frmMain::mnuExposeSelectedCells_Click, &frmMain::mnuRotateGrid90Left_Click,
        &frmMain::mnuRotateGrid90Right_Click, &frmMain::mnuMirrorGrid_Click, &frmMain::mnuFlipGrid_Click,
        &frmMain::mnuTakeSnapshot_Click, &frmMain::mnuUseSnapshot_Click, &frmMain::mnuCopyGridFormat_Click,
        &frmMain::mnuCopySingleLineFormat_Click, &frmMain::mnuGameClipboard_Click,
        &frmMain::mnuGameTextString_Click, &frmMain::mnuHint_Click, &frmMain::mnuShowAlertReason_Click,
        &frmMain::mnuShowLogicNeeded_Click, &frmMain::mnuApplyLogic_Click, &frmMain::mnuSolveGame_Click,
        &frmMain::mnuShowSolution_Click, &frmMain::mnuUndo_Click, &frmMain::mnuReDo_Click,
        &frmMain::mnuMakeGiven_Click, &frmMain::mnuHideSelectedCellsConditional_Click,
        &frmMain::mnuHideSelectedCellsForce_Click})
    (m.*handler)();
  // The flag is lowered before Capture, so the comparison sees the program's normal state.
  SearchRunning = false;
  EXPECT_TRUE(Capture() == before);
  EXPECT_EQ(forms::Clipboard::getText(), "unchanged");
  EXPECT_TRUE(boxes_.calls().empty());
  EXPECT_TRUE(sound_.played.size() <= 1u) << "only the snapshot before the search";
}

}  // namespace
