// The board commands from real key and menu events in the offscreen program: a typed puzzle,
// a rotation and its undo, the grid copy on the clipboard, the hint to its last stage and the
// solutions listing, with screenshots of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "commands_fixture.h"
#include "engine/cnst.h"
#include "engine/oracle.h"
#include "engine/puzzles.h"
#include "engine/test_boards.h"
#include "forms/application.h"
#include "forms/environment.h"
#include "forms/testing/driver.h"
#include "gamefiles/frm_solutions.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/logic_commands.h"
#include "mainwindow/main_window_host.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/window_frame.h"
#include "program_fixture.h"

namespace {

using namespace CNST;
namespace drv = forms::testing;

const std::string kEasy = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
// One solution; rated Extreme.
const std::string kExtreme = "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..";

// The one solution of a puzzle, by the tests' own counter (empty, and a failure, when it has
// none or several).
std::string OnlySolution(const std::string& puzzle) {
  std::vector<std::string> solutions;
  EXPECT_EQ(oracle::CountSolutions(puzzle, 2, &solutions), 1) << puzzle;
  return solutions.size() == 1 ? solutions[0] : std::string();
}

struct StoppedCommand;

class CommandEvents : public mwtest::ProgramTest {
 protected:
  void ExpectCancelledClosesLeaveTheGame(const std::vector<StoppedCommand>& rows);
  // Ctrl+T on the board, as the player types it: the puzzle is the next scripted input.
  static void TypePuzzle(frmMain& f) {
    f.picBoard.setFocus();
    drv::processEvents();
    drv::strokeKey(f.picBoard, 'T', forms::vbCtrlMask);
  }
  // Ctrl+T with `givens`, rated `level` at once; then the board takes input: a click on A1 and
  // a 5.
  static void TypePuzzleThenAFive(frmMain& f, const std::string& givens, const std::string& level) {
    TypePuzzle(f);
    EXPECT_EQ(mwtest::GivensOf(), givens);
    EXPECT_EQ(RatingWord(GameLevel), level);
    EXPECT_FALSE(SearchRunning);
    drv::click(f.picBoard, ColumnLeft(1) + CellWidth / 2, RowTop(1) + CellHeight / 2);
    drv::strokeSymbol(f.picBoard, '5');
    EXPECT_EQ(Cells[1][1] & (GivenBit | CandidateMask), Bit[5]);
  }
  // The background of every cell in the grabbed window follows its word.
  static void ExpectCellBackgrounds(frmMain& f, const drv::Image& shot, const std::string& when) {
    const int x0 = int(f.picBoard.left()), y0 = int(f.picBoard.top());
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        const int32_t w = Cells[c][r];
        const int32_t expected = (w & SelectedBit)  ? Colors[ColorSelectedCells]
                                 : (w & PatternBit) ? Colors[ColorHighlights1]
                                 : (w & DomainBit)  ? Colors[ColorHighlights2]
                                                    : Colors[(w & GivenBit) ? 0 : 1];
        EXPECT_EQ(shot.pixel(x0 + ColumnLeft(c) + 4, y0 + RowTop(r) + 4), expected)
            << when << " cell " << c << "," << r;
      }
  }
};

TEST_F(CommandEvents, TypedPuzzleRotationUndoCopyHintAndSolutionsAsThePlayerSeesThem) {
  boxes_.type(kEasy);
  boxes_.answer(forms::vbYes).answer(forms::vbYes).answer(forms::vbOK);  // the hint's three boxes
  boxes_.answer(forms::vbNo);                                            // the save question at the end
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    TypePuzzle(f);
    ASSERT_EQ(HistoryCount, 1);
    drv::strokeKey(f.picBoard, 'L', forms::vbShiftMask);
    drv::processEvents();
    EXPECT_EQ(HistoryCount, 2);
    // Rotated left: the given 5 of A1 is now in row 9 of column 1, the 3 of B1 in row 8.
    EXPECT_EQ(Cells[1][9] & (GivenBit | CandidateMask), GivenBit | Bit[5]);
    EXPECT_EQ(Cells[1][8] & (GivenBit | CandidateMask), GivenBit | Bit[3]);
    const drv::Image rotated = drv::grab(f);
    rotated.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/commands_rotated.png");
    ExpectCellBackgrounds(f, rotated, "rotated");

    drv::strokeKey(f.picBoard, 33);  // Page Up
    EXPECT_EQ(Cells[1][1] & (GivenBit | CandidateMask), GivenBit | Bit[5]);
    EXPECT_EQ(UndoPosition, 2);

    forms::Clipboard::setText("old");
    drv::strokeKey(f.picBoard, 'C', forms::vbCtrlMask);
    EXPECT_EQ(forms::Clipboard::getText().substr(0, 54),
              "+-------+-------+-------+\r\n| 5 3 . | . 7 . | . . . |\r\n");
    EXPECT_EQ(forms::Clipboard::getText().size(), 13u * 27);

    drv::strokeKey(f.picBoard, 'H');
    drv::processEvents();
    ASSERT_EQ(boxes_.calls().size(), 4u);
    EXPECT_EQ(boxes_.calls()[1].title, std::optional<std::string>("Hint"));
    int selected = 0;
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) selected += (Cells[c][r] & SelectedBit) != 0;
    EXPECT_EQ(selected, 1) << "only the hinted cell";
    const drv::Image hinted = drv::grab(f);
    hinted.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/commands_hint.png");
    ExpectCellBackgrounds(f, hinted, "hint");

    drv::chooseMenu(f.mnuShowSolution);
    drv::processEvents();
    ASSERT_TRUE(forms::loaded<frmSolutions>());
    EXPECT_TRUE(forms::form<frmSolutions>().visible());
    EXPECT_EQ(forms::form<frmSolutions>().lblNumSolutions.caption(), "1 solution");
    EXPECT_EQ(SolutionCount, 1);
    EXPECT_EQ(SolutionsText, fixture::kSolvedGrids[0]);
    EXPECT_EQ(f.activeControl(), &f.picBoard) << "the keys go on to the board";
    CloseMain();
  });
}

// Digits 1..4 of the bottom-right box fit only its three cells in row 9: no solution, though
// no house repeats a digit.
const std::string& kNoSolution = fixture::kHiddenDeadEnds[0];
// One solution, which the rating's solve finds only by guessing, pass after pass.
const std::string kNeedsGuessing = "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";

const std::string kSaveQuestion = "Would you like to save this game first?";

int SaveQuestions(const forms::testing::ScriptedDialogs& boxes) {
  int n = 0;
  for (const auto& call : boxes.calls()) n += call.prompt == kSaveQuestion;
  return n;
}

// Puts the program's own host back as it goes: declared before a test's host, it outlives it.
struct ProgramHostBack {
  ~ProgramHostBack() { SetHost(&TheMainWindowHost()); }
};

// While it lives, an engine call that passes more often than a short search needs fails the
// test and is stopped, so a search of minutes ends the test at once. onPump runs at every pass
// of events besides.
class SearchWatch {
 public:
  static constexpr int kPassBudget = 5000;
  SearchWatch() {
    host_.everyPump = [this] {
      if (EngineCallsBegun() != call_) call_ = EngineCallsBegun(), passes_ = 0;
      if (++passes_ == kPassBudget) {
        ADD_FAILURE() << "a search runs on";
        SearchRunning = false;
      }
      if (onPump) onPump();
    };
  }
  std::function<void()> onPump;

 private:
  ProgramHostBack back_;
  mwtest::PumpHost host_;
  uint64_t call_ = 0;
  int passes_ = 0;
};

// Runs act under a SearchWatch; the window manager closes the main window at the first pass of
// events for which when() holds. Whether that close came.
bool CloseFromOutsideDuring(frmMain& f, const std::function<bool()>& when, const std::function<void()>& act) {
  SearchWatch watch;
  bool closed = false;
  watch.onPump = [&] {
    if (closed || !when()) return;
    closed = true;
    drv::closeByWindowManager(f);
  };
  act();
  return closed;
}

// The close waits for the search it stopped to unwind, then asks the save question, which the
// script answers Cancel: true once the save questions asked come to `questions` and the program
// goes on.
bool CloseCancelled(const forms::testing::ScriptedDialogs& boxes, frmMain& f, int questions) {
  EXPECT_TRUE(f.ClosePending) << "no close waits for the search";
  if (!drv::waitUntil([&] { return SaveQuestions(boxes) == questions && !f.ClosePending; })) return false;
  drv::processEvents();
  return !forms::ended();
}

TEST_F(CommandEvents, ABoardThatNoSolutionFitsRatesImpossibleAtOnceAndTakesInput) {
  boxes_.type(kNoSolution);
  boxes_.answer(forms::vbOK);  // Solve this game
  boxes_.answer(forms::vbOK);  // Apply selected solve logic, with trial and error
  boxes_.answer(forms::vbNo);  // the save question at the end
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    {
      const SearchWatch watch;
      TypePuzzleThenAFive(f, kNoSolution, "Impossible");
      const std::string board = mwtest::GivensOf();
      const int32_t history = HistoryCount;

      // Solve this game, the listing and Apply with trial and error answer at once too.
      drv::strokeKey(f.picBoard, 'Z', forms::vbShiftMask);
      drv::chooseMenu(f.mnuShowSolution);
      drv::processEvents();
      ASSERT_TRUE(forms::loaded<frmSolutions>());
      EXPECT_EQ(forms::form<frmSolutions>().lblNumSolutions.caption(), "No solutions");
      EXPECT_EQ(SolutionsText, "");
      SolveTechniques = SolveOutrightTechniques;
      drv::chooseMenu(f.mnuApplyLogic);
      EXPECT_EQ(Cells[1][1] & (GivenBit | CandidateMask), Bit[5]);
      EXPECT_EQ(HistoryCount, history);

      // Hide selected cells (conditional) rates each step: every given stays, as each board
      // left would have no solution or several.
      drv::chooseMenu(f.mnuSelectWholeGrid);
      drv::strokeKey(f.picBoard, 'H', forms::vbCtrlMask);
      EXPECT_EQ(mwtest::GivensOf(), board);
      EXPECT_EQ(HistoryCount, history);
      EXPECT_EQ(RatingWord(GameLevel), "Impossible");
    }
    CloseMain();
  });
  const std::vector<std::string> asked = mwtest::Asked(boxes_);
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[1], "This sudoku is rated impossible because it has no solution. [0] (default)");
  EXPECT_EQ(asked[2], "This sudoku has no solution. [0] (default)");
}

// Nine givens and more than 25 solutions: the rating's uniqueness test walked branches without
// a solution for 78 s, with the old board on screen and the board deaf to input.
TEST_F(CommandEvents, ASparseBoardWithSeveralSolutionsRatesAtOnceAndTakesInput) {
  const std::string sparse = "................3.....5..............5............3.....5.681.4..................";
  boxes_.type(sparse);
  boxes_.answer(forms::vbOK);  // Show logic needed
  boxes_.answer(forms::vbNo);  // the save question at the end
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    {
      const SearchWatch watch;
      TypePuzzleThenAFive(f, sparse, "Multiple solutions");
      drv::strokeKey(f.picBoard, 'L');
    }
    CloseMain();
  });
  const std::vector<std::string> asked = mwtest::Asked(boxes_);
  ASSERT_EQ(asked.size(), 3u);
  const std::string CR = "\r";
  EXPECT_EQ(asked[1], "Logic needed to solve:  " + CR + CR + "    Naked single" + CR + "    Hidden single" + CR +
                          "    Naked pair" + CR + "    Col/row/box intersection" + CR + "    Trial && error" + CR +
                          CR + "Rating: multiple solutions [0] (default)");
}

// A close from the window manager while a typed puzzle is rated, then Cancel: the program goes
// on as if no close had come. The board gets its full rating, and its win is recorded.
TEST_F(CommandEvents, ACloseCancelledDuringARatingLeavesTheFullRatingAndRecordsTheWin) {
  const std::string solution = OnlySolution(kExtreme);
  ASSERT_FALSE(solution.empty());
  boxes_.type(kExtreme).answer(forms::vbCancel);
  boxes_.answer(forms::vbNo);  // the save question at the end
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    {
      const ProgramHostBack back;
      mwtest::PumpHost host;
      host.OnDoEvents(1, [&f] { drv::closeByWindowManager(f); });
      TypePuzzle(f);
      EXPECT_GE(host.pumps, 1);
    }
    EXPECT_TRUE(f.ClosePending);
    ASSERT_TRUE(drv::waitUntil([&] { return SaveQuestions(boxes_) == 1 && !f.ClosePending; }));
    drv::processEvents();
    ASSERT_FALSE(forms::ended());
    EXPECT_EQ(mwtest::GivensOf(), kExtreme);
    EXPECT_EQ(RatingWord(GameLevel), "Extreme");
    EXPECT_NE(LogicNeededText().find("Rating: extreme"), std::string::npos);

    for (int i = 0; i < 81; ++i) {
      if (kExtreme[i] != '.') continue;
      drv::click(f.picBoard, ColumnLeft(i % 9 + 1) + CellWidth / 2, RowTop(i / 9 + 1) + CellHeight / 2);
      drv::strokeSymbol(f.picBoard, solution[size_t(i)]);
    }
    EXPECT_TRUE(IsGridSolved());
    StopWinAnimation();
    const std::vector<uint8_t> stats = mwtest::ReadFile(folder_ / "stats.sdu");
    ASSERT_EQ(stats.size(), 80u);
    EXPECT_EQ(stats[4 * 16 + 4], 1) << "the Extreme block counts one solved game";
    CloseMain();
  });
  EXPECT_EQ(SaveQuestions(boxes_), 2);
}

// A close while a new game is rated stops the rating; the save question comes once it has
// unwound. Until then the new board's level is what the stopped rating knows of it, never the
// level of the board before. Cancel keeps the new board and gives it its full rating.
TEST_F(CommandEvents, ARatingStoppedByACloseShowsNoLevelOfTheBoardBefore) {
  const struct {
    const char* what;
    std::string board;
    int32_t level, rated;
  } rows[] = {
      {"one solution, stopped in its solve", kNeedsGuessing, LevelNoRating, LevelExtreme},
      {"two solutions, stopped in the uniqueness test", fixture::BlankedRectangle(fixture::kSolvedGrids[0]),
       LevelMultipleSolutions, LevelMultipleSolutions},
  };
  boxes_.type(kEasy);
  for (const auto& row : rows) boxes_.answer(forms::vbNo).type(row.board).answer(forms::vbCancel);
  boxes_.answer(forms::vbNo);  // the save question at the end
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    TypePuzzle(f);
    ASSERT_EQ(GameLevel, LevelEasy);
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      const int32_t before = GameLevel;
      ASSERT_NE(before, row.level);
      const int asked = SaveQuestions(boxes_);
      {
        const ProgramHostBack back;
        mwtest::PumpHost host;
        // The close box, at the rating's first pass of events.
        host.OnDoEvents(1, [] { CloseMain(); });
        TypePuzzle(f);
        EXPECT_GE(host.pumps, 1);
      }
      EXPECT_EQ(mwtest::GivensOf(), row.board);
      EXPECT_EQ(GameLevel, row.level);
      EXPECT_TRUE(f.ClosePending);
      // The close comes back and asks; Cancel keeps the program, and the board is rated.
      ASSERT_TRUE(drv::waitUntil([&] { return SaveQuestions(boxes_) == asked + 2 && !f.ClosePending; }));
      drv::processEvents();
      EXPECT_FALSE(forms::ended());
      EXPECT_TRUE(f.visible());
      EXPECT_EQ(mwtest::GivensOf(), row.board);
      EXPECT_EQ(RatingWord(GameLevel), RatingWord(row.rated));
      EXPECT_FALSE(RatingStopped);
    }
    CloseMain();
  });
}


// The status line under the board as it stands on screen: the margin's pixels below the board.
std::vector<int32_t> StatusLineShown(frmMain& f) {
  const drv::Image shot = drv::grab(f);
  const drv::Rect pic = drv::controlRect(f.picBoard);
  std::vector<int32_t> pixels;
  for (int y = pic.top + pic.height + 1; y < std::min(shot.height(), pic.top + pic.height + ExtMarginThickness); ++y)
    for (int x = pic.left; x < pic.left + pic.width; ++x) pixels.push_back(shot.pixel(x, y));
  return pixels;
}

// What a command that a close stopped must leave as it found it: the board with its
// pencilmarks, selection and pattern, the undo history and the snapshot (the slots a game file
// keeps), the status line's values, and the board and status line on screen.
struct GameSeen {
  int32_t cells[10][10];
  int32_t history[SlotSnapshot + 1][10][10];
  int32_t patternX[82], patternY[82];
  int32_t historyCount, undoPosition, givenCount, gameLevel;
  bool modified;
  drv::Image board;
  std::vector<int32_t> statusLine;

  explicit GameSeen(frmMain& f)
      : historyCount(HistoryCount), undoPosition(UndoPosition), givenCount(GivenCount), gameLevel(GameLevel),
        modified(GameModified), board(drv::grab(f.picBoard)), statusLine(StatusLineShown(f)) {
    std::memcpy(cells, Cells, sizeof cells);
    std::memcpy(history, GridHistory, sizeof history);
    std::memcpy(patternX, PatternX, sizeof patternX);
    std::memcpy(patternY, PatternY, sizeof patternY);
  }
  void ExpectSameAs(const GameSeen& o) const {
    EXPECT_EQ(std::memcmp(cells, o.cells, sizeof cells), 0) << "the board";
    EXPECT_EQ(std::memcmp(history, o.history, sizeof history), 0) << "the undo steps and the snapshot";
    EXPECT_EQ(std::memcmp(patternX, o.patternX, sizeof patternX), 0) << "the pattern";
    EXPECT_EQ(std::memcmp(patternY, o.patternY, sizeof patternY), 0) << "the pattern";
    EXPECT_EQ(historyCount, o.historyCount);
    EXPECT_EQ(undoPosition, o.undoPosition);
    EXPECT_EQ(givenCount, o.givenCount);
    EXPECT_EQ(RatingWord(gameLevel), RatingWord(o.gameLevel));
    EXPECT_EQ(modified, o.modified);
    EXPECT_TRUE(board == o.board) << "the board on screen";
    EXPECT_TRUE(statusLine == o.statusLine) << "the status line on screen";
  }
};

// The candidates of every cell other than its marks and selection, as text.
std::string CandidatesOf() {
  std::string s;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) s += std::to_string(Cells[c][r] & (GivenBit | CandidateMask)) + " ";
  return s;
}

// A board of pencilmarks without givens, a cell a group: Apply with every technique of the Solve
// column takes a few passes of a second or so and leaves it unsolved; with trial and error it
// guesses and solves it.
const std::string kPencilmarks =
    "23 67 78 12 19 568 89 34 45 123 123456789 56 89 34 45 123456789 67 78 123456789 34 4579 237 67 78 "
    "123456789 19 56 67 78 12 19 569 89 34 45 23 19 56 1489 34 145 23 123456789 78 12 34 45 23 123456789 78 "
    "12 19 56 89 78 12 19 56 89 34 457 23 678 456 89 34 45 12356789 67 478 12 19 123456789 23 67 123456789 "
    "12 19 56 89 34";
// Every technique of the Solve column, as its Select all ticks them.
constexpr int32_t kSolveColumn = 0xFFFFE;

// A puzzle as a text of groups: each given alone, each other cell with all nine candidates.
std::string WithAllCandidates(const std::string& puzzle) {
  std::string text;
  for (const char ch : puzzle) text += (text.empty() ? "" : " ") + (ch == '.' ? std::string("123456789") : std::string(1, ch));
  return text;
}

// A command that a close stops: Ctrl+T types its puzzle, prepare readies the board, and act
// runs the command, during which the window manager closes the main window at the first pass of
// events for which due() holds.
struct StoppedCommand {
  const char* what;
  std::string puzzle;
  std::function<void(frmMain&)> prepare, act;
  std::function<bool()> due;
  int saveQuestions;  // the command's own save questions before the close, each answered No
};

// Runs the commands one after the other; once the close is cancelled, each leaves the game as
// it found it.
void CommandEvents::ExpectCancelledClosesLeaveTheGame(const std::vector<StoppedCommand>& rows) {
  bool first = true;
  for (const StoppedCommand& row : rows) {
    if (!first) boxes_.answer(forms::vbNo);  // the save question of the next Ctrl+T
    first = false;
    boxes_.type(row.puzzle);
    for (int i = 0; i < row.saveQuestions; ++i) boxes_.answer(forms::vbNo);
    boxes_.answer(forms::vbCancel);
  }
  boxes_.answer(forms::vbNo);  // the save question at the end
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    for (const StoppedCommand& row : rows) {
      SCOPED_TRACE(row.what);
      TypePuzzle(f);
      if (row.prepare) row.prepare(f);
      drv::processEvents();
      const GameSeen before(f);
      const int asked = SaveQuestions(boxes_);
      ASSERT_TRUE(CloseFromOutsideDuring(f, row.due, [&] { row.act(f); })) << "the command let no events through";
      ASSERT_TRUE(CloseCancelled(boxes_, f, asked + row.saveQuestions + 1));
      GameSeen(f).ExpectSameAs(before);
      EXPECT_FALSE(RatingStopped);
    }
    CloseMain();
  });
}

// A close from the window manager while Apply runs, then Cancel: the board, its pencilmarks and
// selection, the undo history and the status line are exactly as before the Apply, also when
// the stopped run had guessed digits onto the board.
TEST_F(CommandEvents, ACloseCancelledDuringApplyLeavesTheBoardAndTheHistoryOfBefore) {
  std::string candidates;
  // The close comes at the first pass that finds the board changed, and for trial and error
  // once it has guessed.
  const auto applyWith = [&](const char* what, const std::string& puzzle, int32_t techniques) {
    return StoppedCommand{
        what, puzzle,
        [&candidates, techniques](frmMain& f) {
          drv::click(f.picBoard, ColumnLeft(5) + CellWidth / 2, RowTop(5) + CellHeight / 2);
          SolveTechniques = techniques;
          candidates = CandidatesOf();
        },
        [](frmMain& f) { drv::strokeKey(f.picBoard, 'L', forms::vbCtrlMask); },
        [&candidates, techniques] {
          return CandidatesOf() != candidates &&
                 (!(techniques & TechTrialAndError) || (UsedTechniques & TechTrialAndError));
        },
        0};
  };
  ExpectCancelledClosesLeaveTheGame({
      applyWith("the techniques of the Solve column, stopped after their first finding", kPencilmarks,
                kSolveColumn),
      applyWith("with trial and error, stopped while it guesses", kPencilmarks, kSolveColumn | TechTrialAndError),
      applyWith("trial and error alone, stopped at the pass that finds the solution", WithAllCandidates(kEasy),
                TechTrialAndError),
  });
}

// The status line as a repaint of the window draws it now.
std::vector<int32_t> StatusLineRepainted(frmMain& f) {
  f.refresh();
  return StatusLineShown(f);
}

// The status line drawn after a close that stopped a new game's rating is cancelled: the level
// of the rating run again, as the same board typed without a close shows it, not the "No
// rating" of the stopped one.
TEST_F(CommandEvents, TheStatusLineAfterACancelledCloseShowsTheLevelAsWithoutTheClose) {
  boxes_.type(kNeedsGuessing).answer(forms::vbCancel);
  boxes_.answer(forms::vbNo).type(kNeedsGuessing);  // the same board again, without a close
  boxes_.answer(forms::vbNo);                       // the save question at the end
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    ASSERT_TRUE(CloseFromOutsideDuring(
        f, [] { return true; }, [&] { TypePuzzle(f); }));
    EXPECT_EQ(GameLevel, LevelNoRating);
    const std::vector<int32_t> stopped = StatusLineShown(f);
    ASSERT_TRUE(CloseCancelled(boxes_, f, 1));
    const std::vector<int32_t> cancelled = StatusLineShown(f);
    const drv::Image board = drv::grab(f.picBoard);

    TypePuzzle(f);
    ASSERT_EQ(RatingWord(GameLevel), "Extreme");
    const std::vector<int32_t> withoutClose = StatusLineShown(f);
    EXPECT_FALSE(stopped == withoutClose) << "the status line of the stopped rating reads otherwise";
    EXPECT_TRUE(cancelled == withoutClose);
    EXPECT_TRUE(board == drv::grab(f.picBoard));
    CloseMain();
  });
}

// A win that Expose finds after a rating that a close stopped: once the close is cancelled and
// the board rated again, the win is recorded as without the close, and the status line shows
// the level.
// The typed easy puzzle solved but G9, which Expose then fills; a close from outside stops the
// exposed board's rating. The win waits for the rating. True once the close is on its way.
bool ExposeTheLastCellAndCloseDuringItsRating(frmMain& f, const std::function<void()>& typePuzzle) {
  const std::string solution = OnlySolution(kEasy);
  const int g9 = (9 - 1) * 9 + (7 - 1);
  EXPECT_EQ(kEasy[g9], '.');
  typePuzzle();
  EXPECT_EQ(RatingWord(GameLevel), "Easy");
  for (int i = 0; i < 81; ++i) {
    if (kEasy[i] != '.' || i == g9) continue;
    drv::click(f.picBoard, ColumnLeft(i % 9 + 1) + CellWidth / 2, RowTop(i / 9 + 1) + CellHeight / 2);
    drv::strokeSymbol(f.picBoard, solution[size_t(i)]);
  }
  drv::click(f.picBoard, ColumnLeft(7) + CellWidth / 2, RowTop(9) + CellHeight / 2);
  EXPECT_FALSE(IsGridSolved());
  const bool closed = CloseFromOutsideDuring(
      f, [] { return SearchRunning; }, [&] { drv::chooseMenu(f.mnuExposeSelectedCells); });
  EXPECT_TRUE(closed) << "the rating of the exposed board let no events through";
  EXPECT_TRUE(IsGridSolved());
  EXPECT_TRUE(RatingStopped);
  return closed;
}

TEST_F(CommandEvents, AWinByExposeAfterACancelledCloseIsRecordedInItsLevel) {
  boxes_.type(kEasy);
  boxes_.answer(forms::vbYes);     // "Are you sure you want to expose this cell?"
  boxes_.answer(forms::vbCancel);  // the save question of the close
  boxes_.answer(forms::vbNo);      // the save question at the end
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    ASSERT_TRUE(ExposeTheLastCellAndCloseDuringItsRating(f, [&] { TypePuzzle(f); }));
    const std::vector<int32_t> stopped = StatusLineShown(f);
    ASSERT_TRUE(CloseCancelled(boxes_, f, 1));
    EXPECT_EQ(RatingWord(GameLevel), "Easy");
    const std::vector<int32_t> shown = StatusLineShown(f);
    EXPECT_TRUE(shown == StatusLineRepainted(f)) << "the status line shows the level rated again";
    EXPECT_FALSE(shown == stopped);
    StopWinAnimation();
    const std::vector<uint8_t> stats = mwtest::ReadFile(folder_ / "stats.sdu");
    ASSERT_EQ(stats.size(), 80u);
    EXPECT_EQ(stats[0 * 16 + 4], 1) << "the Easy block counts one solved game";
    for (int level = 1; level < 5; ++level) EXPECT_EQ(stats[level * 16 + 4], 0) << level;
    EXPECT_TRUE(NoStatistics);
    CloseMain();
  });
  EXPECT_EQ(SaveQuestions(boxes_), 2);
}

// The same close answered No: the program ends, and the win is recorded on the way out.
TEST_F(CommandEvents, AWinByExposeIsRecordedWhenTheCloseThatStoppedItsRatingEndsTheProgram) {
  boxes_.type(kEasy);
  boxes_.answer(forms::vbYes);  // "Are you sure you want to expose this cell?"
  boxes_.answer(forms::vbNo);   // the save question of the close
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    ASSERT_TRUE(ExposeTheLastCellAndCloseDuringItsRating(f, [&] { TypePuzzle(f); }));
    ASSERT_TRUE(drv::waitUntil([] { return forms::ended(); })) << "the close did not end the program";
  });
  EXPECT_EQ(SaveQuestions(boxes_), 1);
  const std::vector<uint8_t> stats = mwtest::ReadFile(folder_ / "stats.sdu");
  ASSERT_EQ(stats.size(), 80u);
  EXPECT_EQ(stats[0 * 16 + 4], 1) << "the Easy block counts one solved game";
}

// The open solutions window lists a new game's solutions as StartGame refreshes it. A close
// that stops that listing, then Cancel: the window lists the one solution, as without the
// close, not the "No solutions" found so far.
TEST_F(CommandEvents, AnOpenSolutionsWindowListsTheNewGameAfterACloseDuringItsListingIsCancelled) {
  boxes_.type(kExtreme).answer(forms::vbCancel);
  boxes_.answer(forms::vbNo);  // the save question at the end
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    drv::chooseMenu(f.mnuShowSolution);
    drv::processEvents();
    ASSERT_TRUE(forms::loaded<frmSolutions>());
    ASSERT_EQ(forms::form<frmSolutions>().lblNumSolutions.caption(), "More than 25 solutions");
    const auto listing = [] { return SearchRunning && SearchState == SearchStateSolutions; };
    ASSERT_TRUE(CloseFromOutsideDuring(f, listing, [&] { TypePuzzle(f); }))
        << "the listing of the new game let no events through";
    EXPECT_EQ(SolutionCount, 0) << "the close stopped the listing before its solution";
    ASSERT_TRUE(CloseCancelled(boxes_, f, 1));
    ASSERT_TRUE(forms::loaded<frmSolutions>());
    frmSolutions& w = forms::form<frmSolutions>();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.lblNumSolutions.caption(), "1 solution");
    const std::string solution = OnlySolution(kExtreme);
    EXPECT_EQ(SolutionsText, solution);
    EXPECT_EQ(w.txtSolutions.text(), FormatSolutions(solution, SolutionsFormat));
    EXPECT_EQ(mwtest::GivensOf(), kExtreme);
    EXPECT_EQ(RatingWord(GameLevel), "Extreme");
    EXPECT_EQ(SearchState, SearchStateNone);
    CloseMain();
  });
  EXPECT_EQ(SaveQuestions(boxes_), 2);
}


// Each command whose search a close can stop, and that undoes what it began when stopped: a
// close from the window manager at its first pass of events, then Cancel, leaves the game as
// the command found it.
TEST_F(CommandEvents, ACloseCancelledDuringACommandThatItStopsLeavesTheGameAsBefore) {
  const auto always = [] { return true; };
  // Random with the solve logic applied: the close comes at the first pass of the solve that
  // follows the generation.
  uint64_t generation = 0;
  const auto applyingAfterGenerating = [&] {
    if (generation == 0) generation = EngineCallsBegun();
    return EngineCallsBegun() != generation;
  };
  const auto key = [](int16_t code, int shift) {
    return [code, shift](frmMain& f) { drv::strokeKey(f.picBoard, code, shift); };
  };
  ExpectCancelledClosesLeaveTheGame({
      {"Solve this game", kNeedsGuessing, nullptr, key('Z', forms::vbShiftMask), always, 0},
      {"Random, stopped while it generates", kNeedsGuessing, nullptr, key('N', forms::vbCtrlMask), always, 1},
      {"Random with the solve logic applied, stopped while it applies it", kNeedsGuessing,
       [&](frmMain&) { generation = 0; },
       [](frmMain& f) {
         ApplySolveLogic = true;
         drv::strokeKey(f.picBoard, 'N', forms::vbCtrlMask);
         ApplySolveLogic = false;
       },
       applyingAfterGenerating, 1},
      {"Hide selected cells (conditional) on the whole grid", kNeedsGuessing, key('W', 0), key('H', forms::vbCtrlMask),
       always, 0},
      {"Show logic needed, its rating not remembered", kNeedsGuessing, [](frmMain&) { ForgetLastRating(); },
       key('L', 0), always, 0},
  });
  for (const std::string& question : mwtest::Asked(boxes_))
    EXPECT_EQ(question.rfind("Logic needed", 0), std::string::npos) << "a stopped rating tells nothing";
}

}  // namespace
