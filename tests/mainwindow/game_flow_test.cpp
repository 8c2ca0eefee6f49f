// The game flow in the whole program: the save question, Restart, Blank grid, Open, Save and
// Save As over real files, the Action menu, the Random command's checks and generation, and
// the search lock. Related checks share one program run.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/cnst.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "gamefiles/frm_file.h"
#include "gamefiles/frm_statistics.h"
#include "mainwindow/board_overlays.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/main_window_host.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "program_fixture.h"
#include "engine/oracle.h"

namespace fs = std::filesystem;

namespace {

using mwtest::Asked;
using mwtest::Main;
using mwtest::ReadFile;
using mwtest::WriteFile;
using ProgramTest = mwtest::ProgramTest;
using namespace CNST;

// Digit of one fixed solved grid: each row shifts the one above by three, and each band adds one
// more. For example, column 1 gives 1, 4 and 7 in rows 1 to 3, and 2 in row 4, since (9+1+0)%9+1 =
// 2.
int SolvedDigit(int c, int r) { return ((r - 1) * 3 + (r - 1) / 3 + (c - 1)) % 9 + 1; }

// The givens row by row, as the test oracle reads them.
std::string GivensText() {
  // Cells is [column][row], so the inner loop over columns yields the 81 characters row by row,
  // the order the oracle expects.
  std::string out;
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c)
      out += (Cells[c][r] & GivenBit) ? char('0' + LowestDigit(Cells[c][r])) : '.';
  return out;
}

int32_t Field(const std::vector<uint8_t>& b, int record, int field) {
  // Records are 40 bytes (ten 4-byte fields) and numbered from 1, so record 8, field 0 starts at
  // byte 280. Bytes are joined little-endian into one 32-bit value.
  const size_t at = size_t((record - 1) * 40 + field * 4);
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                 uint32_t(b[at + 3]) << 24);
}

std::vector<int32_t> Board() {
  // All 100 words, border row and column 0 included, are taken column by column, so a comparison
  // also catches a write outside the 9x9 cells.
  std::vector<int32_t> b;
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) b.push_back(Cells[c][r]);
  return b;
}

// A small puzzle on the board: every cell of the first three rows given.
void PutPuzzle() {
  // The whole array is cleared first, so no candidate or border word of an earlier game stays on
  // the board.
  std::memset(Cells, 0, sizeof Cells);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 3; ++r) Cells[c][r] = GivenBit | Bit[SolvedDigit(c, r)];
}

// The save and stop prompts in the form Asked returns them; the tests compare whole texts against
// these.
const std::string SaveQuestion = "Would you like to save this game first? [35] (default)";
const std::string StopQuestion = "Would you like to stop searching? [292] (default)";

TEST_F(ProgramTest, GameCommandsAskFirstAndKeepWhatIsNotSaved) {
  Run(nullptr, [&] {
    frmMain& f = Main();
    const std::string dir = folder_.string() + "/";
    PutPuzzle();
    StartGame(StartKindNew);
    // Starting from the puzzle leaves the game modified; the rows below set the flag themselves.
    ASSERT_TRUE(GameModified);

    // The save question, row by row.
    struct Row {
      const char* what;
      bool modified;
      std::string file;  // GameFileName before
      std::vector<int> answers;
      std::function<void(frmFile&)> dialog;
      int32_t result;
      std::vector<std::string> written;  // files that exist afterwards
    };
    // Each row sets the modified flag and the file name, queues the box answers and the file
    // dialog's action, and calls QuerySaveGame. It then checks MessageResult (2 where the caller
    // must stop, 0 where it may go on), how many boxes were shown, and which files now exist.
    const std::vector<Row> rows = {
        {"not modified", false, "", {}, nullptr, 0, {}},
        {"Cancel", true, "", {forms::vbCancel}, nullptr, 2, {}},
        {"No", true, "", {forms::vbNo}, nullptr, 0, {}},
        {"Yes with a file", true, dir + "a.sdk", {forms::vbYes}, nullptr, 0, {"a.sdk"}},
        {"Yes, then Close", true, "", {forms::vbYes}, CloseFileDialog, 2, {}},
        {"Yes, then OK", true, "", {forms::vbYes}, [](frmFile& d) { ChooseFile(d, "b"); }, 0, {"b.sdk"}},
        {"Yes, the save fails", true, dir + "adir.sdk", {forms::vbYes, forms::vbOK}, nullptr, 2, {}},
    };
    // A directory named adir.sdk makes a save to that name fail; the last row relies on it, and
    // its second answer, OK, dismisses the failure message.
    fs::create_directory(folder_ / "adir.sdk");
    for (const Row& row : rows) {
      GameModified = row.modified;
      GameFileName = row.file;
      // The answers are queued before the call and taken in order as the boxes appear.
      for (int a : row.answers) boxes_.answer(a);
      if (row.dialog) OnFileDialog(row.dialog);
      // Only the boxes shown during this row are counted and checked, not earlier ones.
      const size_t asked = boxes_.calls().size();
      f.QuerySaveGame();
      EXPECT_EQ(MessageResult, row.result) << row.what;
      EXPECT_EQ(boxes_.calls().size() - asked, row.answers.size()) << row.what;
      if (!row.answers.empty()) {
        EXPECT_EQ(Asked(boxes_)[asked], SaveQuestion) << row.what;
      }
      for (const std::string& name : row.written) {
        EXPECT_TRUE(fs::is_regular_file(folder_ / name)) << row.what;
        fs::remove(folder_ / name);
      }
      // Whenever the caller must stop on a modified game, the flag must stay set so the unsaved
      // moves are still protected.
      if (row.result == 2 && row.modified) {
        EXPECT_TRUE(GameModified) << row.what << ": nothing is lost";
      }
    }
    // The loop ends on the failed-save row, so the name checked is the one that row set.
    EXPECT_EQ(GameFileName, dir + "adir.sdk") << "a failed save keeps the name it had";

    // Restart: No does nothing; Yes goes back to the starting grid with a fresh clock.
    GameFileName.clear();
    PutPuzzle();
    StartGame(StartKindNew);
    // A move outside the given rows 1 to 3, an undo step and a running clock give Restart
    // something visible to undo.
    Cells[5][5] = Bit[3];
    PushUndoStep();
    SolveTime = 77;
    const std::vector<int32_t> changed = Board();
    boxes_.answer(forms::vbNo);
    f.mnuRestartSameGame_Click();
    // After No, the board, border included, is word for word what it was.
    EXPECT_EQ(Board(), changed);
    EXPECT_EQ(Asked(boxes_).back(),
              "Are you sure you want to abandon your position and start over? [292] (default)");
    boxes_.answer(forms::vbYes);
    f.mnuRestartSameGame_Click();
    // Yes drops the move, leaves one history entry and zeroes the clock, and the caption loses any
    // file name.
    EXPECT_EQ(Cells[5][5], 0);
    EXPECT_EQ(HistoryCount, 1);
    EXPECT_EQ(SolveTime, 0);
    EXPECT_EQ(f.caption(), "Kestrovan");

    // Restart after a recorded win records nothing more.
    std::memset(Cells, 0, sizeof Cells);
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) Cells[c][r] = GivenBit | Bit[SolvedDigit(c, r)];
    // A fully given solved grid is saved as the starting grid, so restarting lands on a solved
    // board.
    SaveStartingGrid();
    GameLevel = LevelEasy;
    // With NoStatistics set, the restarted, already-solved board starts the win timer but writes
    // no stats.sdu into the test's folder.
    NoStatistics = true;
    boxes_.answer(forms::vbYes);
    f.mnuRestartSameGame_Click();
    EXPECT_TRUE(f.tmrGameWon.enabled()) << "the restarted board is solved";
    EXPECT_FALSE(fs::exists(folder_ / "stats.sdu"));
    // The win animation is stopped here so its timer does not run into the later steps.
    StopWinAnimation();

    // Blank grid: all 100 words zero, border included.
    GameModified = false;
    // A nonzero border word shows that Blank grid clears all 100 words; GameModified is false, so
    // no question is asked.
    Cells[0][0] = 123;
    f.mnuGameBlankGrid_Click();
    EXPECT_EQ(Board(), std::vector<int32_t>(100, 0));
    EXPECT_EQ(f.caption(), "Kestrovan");

    // Save As and Save, with their captions; a failed Save keeps the game modified.
    PutPuzzle();
    StartGame(StartKindNew);
    std::string caption, types;
    int listIndex = -1, helpContext = 0, helpButton = 0;
    // Captures the dialog's caption, file types, selected type and both help contexts as the
    // dialog is shown, before the action chooses or closes.
    auto look = [&](frmFile& d) {
      caption = d.caption();
      types.clear();
      for (int i = 0; i < d.cmbFileTypes.listCount(); ++i) types += d.cmbFileTypes.list(i) + ";";
      listIndex = d.cmbFileTypes.listIndex();
      helpContext = d.helpContextID();
      helpButton = d.cmdHelp.helpContextID();
    };
    OnFileDialog([&](frmFile& d) {
      look(d);
      ChooseFile(d, "Game");
    });
    f.mnuSaveAs_Click();
    EXPECT_EQ(caption, "Save Game As");
    EXPECT_EQ(types, "Sudoku files (*.sdk);Text files (*.txt);All files (*.*);");
    EXPECT_EQ(listIndex, 0);
    EXPECT_EQ(helpContext, 600);
    EXPECT_NE(helpButton, 600) << "Save As sets the window's context only";
    // The caption shows the name in lower case, while the file keeps the case typed, with .sdk
    // added to the bare name "Game".
    EXPECT_EQ(f.caption(), "Kestrovan (game.sdk)");
    EXPECT_FALSE(GameModified);
    ASSERT_TRUE(fs::exists(folder_ / "Game.sdk"));
    const std::vector<uint8_t> saved = ReadFile(folder_ / "Game.sdk");
    // A move and an undo step change the game, so plain Save must overwrite the same file without
    // a dialog and clear the modified flag.
    Cells[5][9] = Bit[2];
    PushUndoStep();
    f.mnuSave_Click();
    EXPECT_FALSE(GameModified);
    EXPECT_NE(ReadFile(folder_ / "Game.sdk"), saved);
    EXPECT_EQ(f.caption(), "Kestrovan (game.sdk)");
    // Saving onto the directory name fails; the queued OK dismisses the message, and the game
    // stays modified.
    GameFileName = dir + "adir.sdk";
    PushUndoStep();
    boxes_.answer(forms::vbOK);
    f.mnuSave_Click();
    EXPECT_TRUE(GameModified);
    OnFileDialog(CloseFileDialog);
    GameFileName.clear();
    // With no file name, Save goes through Save As; closing that dialog leaves MessageResult at 2.
    f.mnuSave_Click();  // no file: Save As, closed
    EXPECT_EQ(MessageResult, 2);

    // Open: the dialog's set-up, Close, a file that cannot be read, then the saved game.
    GameModified = false;
    OnFileDialog([&](frmFile& d) {
      look(d);
      CloseFileDialog(d);
    });
    f.mnuOpen_Click();
    EXPECT_EQ(caption, "Open Game");
    EXPECT_EQ(types, "Sudoku files (*.sdk);Text files (*.txt);All files (*.*);");
    EXPECT_EQ(helpContext, 600);
    // Unlike Save As, Open also gives the Help button the window's context 600.
    EXPECT_EQ(helpButton, 600);
    // Three bytes that are no game file: Open reports them, leaves the board as it was, and clears
    // its banner, so picBoard matches the built picture again.
    WriteFile(folder_ / "bad.sdk", {'1', '2', '3'});
    const std::vector<int32_t> before = Board();
    OnFileDialog([](frmFile& d) { ChooseFile(d, "bad.sdk"); });
    boxes_.answer(forms::vbOK);
    f.mnuOpen_Click();
    EXPECT_EQ(Asked(boxes_).back(),
              "Unable to open file.\r\rSelected file is either corrupted or is not a sudoku game "
              "file. [0] (default)");
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(forms::testing::imageOf(f.picBoard), forms::testing::imageOf(f.picBoardBuild))
        << "the banner is gone";
    // " Standby " is on the board while the file is read: reading lets no event run, so the
    // picture is taken at the engine's first pump, inside the loaded game's start.
    ShowBoardBanner(" Standby ");
    const forms::testing::Image standby = forms::testing::imageOf(f.picBoard);
    DrawBoard();
    // Redrawing the board must change the picture; otherwise the later comparison with the banner
    // would prove nothing.
    ASSERT_NE(standby, forms::testing::imageOf(f.picBoard));
    struct ProbeHost : MainWindowHost {
      std::function<void()> atPump;
      void DoEvents() override {
        // std::exchange clears atPump before it is called, so the probe runs once, at the first
        // pump, even if the action itself pumps events.
        if (atPump) std::exchange(atPump, nullptr)();
        MainWindowHost::DoEvents();
      }
    } probe;
    SetHost(&probe);
    forms::testing::Image atLoad;
    std::string textAtLoad;
    // The game is marked modified so Open asks the save question first; the queued No lets it go
    // on without saving.
    GameModified = true;
    boxes_.answer(forms::vbNo);
    OnFileDialog([&](frmFile& d) {
      // The probe is armed inside the dialog's action, so the pump it catches comes after the file
      // is chosen, while the game loads.
      probe.atPump = [&] {
        atLoad = forms::testing::imageOf(f.picBoard);
        textAtLoad = MessageText;
      };
      ChooseFile(d, "Game.sdk");
    });
    f.mnuOpen_Click();
    // The program's own host is put back before the checks, since probe goes out of scope at the
    // end of this lambda.
    SetHost(&TheMainWindowHost());
    EXPECT_EQ(textAtLoad, " Standby ");
    EXPECT_TRUE(atLoad == standby) << "the banner is on the board while the game loads";
    EXPECT_EQ(forms::testing::imageOf(f.picBoard), forms::testing::imageOf(f.picBoardBuild)) << "and gone after";
    EXPECT_EQ(f.caption(), "Kestrovan (game.sdk)");
    EXPECT_FALSE(GameModified);
    EXPECT_EQ(GameFileName, dir + "Game.sdk");
    // The loaded board has the move that the second Save wrote.
    EXPECT_EQ(Cells[5][9], Bit[2]);

    // The Action menu's Undo and Redo at 1 of 1, 1 of 2 and 2 of 2.
    struct History {
      int32_t position, count;
      bool undo, redo;
    };
    for (const History& h : {History{1, 1, false, false}, History{1, 2, true, false}, History{2, 2, false, true}}) {
      UndoPosition = h.position;
      HistoryCount = h.count;
      // Opening the Action menu runs its handler, which sets Undo and Redo from UndoPosition and
      // HistoryCount as the table lists.
      forms::testing::chooseMenu(f.mnuAction);
      EXPECT_EQ(f.mnuUndo.enabled(), h.undo) << h.position << " of " << h.count;
      EXPECT_EQ(f.mnuReDo.enabled(), h.redo) << h.position << " of " << h.count;
    }
    // Clearing the flag lets CloseMain end the run without a save question.
    GameModified = false;
    CloseMain();
  });
}

// A host that answers the stop question at the N-th event pass of a search, as a person who
// opens the Game menu then.
struct StoppingHost : MainWindowHost {
  // passes counts only pumps made while a search runs, so atStop fires once, on the stopAt-th pass
  // of that search, until passes is reset.
  int passes = 0, stopAt = 0;
  std::function<void()> atStop;
  std::vector<std::string> banners;
  void DoEvents() override {
    if (SearchRunning && ++passes == stopAt && atStop) atStop();
    MainWindowHost::DoEvents();
  }
  void ShowSearchProgress() override {
    MainWindowHost::ShowSearchProgress();
    // The banner text is recorded after the base class has shown it, one entry per progress
    // display.
    banners.push_back(MessageText);
  }
};

TEST_F(ProgramTest, RandomChecksItsSettingsAndGeneratesTheWantedLevel) {
  Run(nullptr, [&] {
    frmMain& f = Main();
    // The texts of Random's checks in the form Asked reports them; q5 is the only one that is a
    // question, the others are notices answered with OK.
    const std::string m1 = "Please select one or more level's of difficulty\ron the \"New Games\" tab of the "
                           "configuration screen. [0] (default)";
    const std::string m2 = "There area no logic techniques that meet your requested level of difficulty.\r\r"
                           "On the configuration screen:\r\rPlease select one or more different levels of "
                           "difficulty on the \"New Games\" tab\rand/or change the difficulty rating of the "
                           "logic techniques on the \"Logic\" tab.\r [0] (default)";
    const std::string m3 = "You've chosen to apply selected solve logic to your new games.\r\rHowever, the "
                           "techniques you've selected for solving on the logic tab will not\rallow you to "
                           "generate a game that meets your requested level of difficulty.\r\rPlease select "
                           "one or more different levels of difficulty on the \"New Games\" tab\rand/or "
                           "change your solve selections on the \"Logic\" tab. [0] (default)";
    const std::string m4 = "A new game cannot be generated because the minimum # of givens exceeds\rthe "
                           "maximum # of givens on the \"New Games\" tab of the configuration screen. [0] "
                           "(default)";
    const std::string q5 = "The maximum # of givens is set to 16 on the \"New Games\" tab of the configuration "
                           "screen,\ryet a single-solution game with less than 17 givens has never been "
                           "found.\r\rWould you like to continue searching anyway? [4] (default)";
    // Kept so defaults can put the player's solve set back after a row changes it.
    const int32_t defaultSolve = SolveTechniques;
    struct Row {
      const char* what;
      std::function<void()> set;
      std::vector<int> answers;
      std::vector<std::string> asked;
      bool generates;
    };
    // Resets every setting a row may change, so no row inherits another row's settings.
    auto defaults = [&] {
      RevealPattern = 5;
      WantedLevels = Bit[1];
      MinGivens = 17;
      MaxGivens = 40;
      ApplySolveLogic = false;
      for (int i = 1; i <= 6; ++i) LevelTechniques[i] = DefaultLevelTechniques[i];
      SolveTechniques = defaultSolve;
    };
    // Each row sets one bad setting on top of the defaults and lists the boxes expected. Pattern 8
    // generates even with no level and Min above Max. With Extreme wanted, only the givens check
    // fires.
    const std::vector<Row> rows = {
        {"pattern 8 skips every check", [] { RevealPattern = 8; WantedLevels = 0; MinGivens = 30; MaxGivens = 20; }, {}, {}, true},
        {"no level wanted", [] { WantedLevels = 0; }, {forms::vbOK}, {m1}, false},
        {"Medium without techniques", [] { WantedLevels = Bit[2]; LevelTechniques[2] = 0; }, {forms::vbOK}, {m2}, false},
        {"Extreme only passes", [] { WantedLevels = Bit[5]; ApplySolveLogic = true; MinGivens = 30; MaxGivens = 20; }, {forms::vbOK}, {m4}, false},
        {"singles only cannot make Easy", [] { ApplySolveLogic = true; SolveTechniques = Bit[1] | Bit[2]; }, {forms::vbOK}, {m3}, false},
        {"Min above Max", [] { MinGivens = 30; MaxGivens = 20; }, {forms::vbOK}, {m4}, false},
        {"Max 16: No", [] { MinGivens = 16; MaxGivens = 16; }, {forms::vbNo}, {q5}, false},
    };
    for (const Row& row : rows) {
      defaults();
      row.set();
      GameModified = false;
      const size_t asked = boxes_.calls().size();
      for (int a : row.answers) boxes_.answer(a);
      const std::vector<int32_t> before = Board();
      // The screened count is reset and the random source seeded, so "generates" means a game was
      // screened or the board changed, the same way on every run.
      GamesScreened = 0;
      TheMainWindowHost().SeedRandom(1);
      f.mnuGameRandom_Click();
      const std::vector<std::string> all = Asked(boxes_);
      // Only the boxes shown during this row are compared.
      EXPECT_EQ(std::vector<std::string>(all.begin() + long(asked), all.end()), row.asked) << row.what;
      EXPECT_EQ(GamesScreened > 0 || Board() != before, row.generates) << row.what;
    }

    // Min = Max = 17 asks nothing; 16 asks, and Yes searches on. Neither is ever met with
    // pattern 5 in reach of a test, so the search is stopped from its third event pass.
    {
      StoppingHost host;
      SetHost(&host);
      for (int max : {17, 16}) {
        defaults();
        MinGivens = MaxGivens = max;
        GameModified = false;
        const std::vector<int32_t> before = Board();
        const size_t asked = boxes_.calls().size();
        if (max == 16) boxes_.answer(forms::vbYes);
        host.passes = 0;
        host.stopAt = 3;
        host.banners.clear();
        // Yes is queued before the Game menu opens, because opening it during a search asks the
        // stop question.
        host.atStop = [&] {
          boxes_.answer(forms::vbYes);
          forms::testing::chooseMenu(f.mnuGame);
        };
        f.mnuGameRandom_Click();
        const std::vector<std::string> all = Asked(boxes_);
        const std::vector<std::string> expected =
            max == 16 ? std::vector<std::string>{q5, StopQuestion} : std::vector<std::string>{StopQuestion};
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(asked), all.end()), expected) << max;
        EXPECT_FALSE(host.banners.empty()) << max << ": the search ran";
        // A stopped search leaves the board, border included, as it was before Random.
        EXPECT_EQ(Board(), before) << max;
        EXPECT_FALSE(SearchRunning);
      }
      // The program's own host is put back before host goes out of scope.
      SetHost(&TheMainWindowHost());
    }

    // Easy and Medium with singles only: the generation starts and finishes.
    defaults();
    ApplySolveLogic = true;
    // With Easy and Medium both wanted, singles only passes the check that fails for Easy alone,
    // and the generation runs to the end.
    SolveTechniques = Bit[1] | Bit[2];
    WantedLevels = Bit[1] | Bit[2];
    GameModified = false;
    TheMainWindowHost().SeedRandom(2);
    f.mnuGameRandom_Click();
    EXPECT_GT(GamesScreened, 0);
    // Screening generated games must add no undo step.
    EXPECT_EQ(HistoryCount, 1) << "screening solves push no undo step";

    // A seeded run per level: that level, unique, in range, a fresh history and clock.
    const int seeds[5] = {0, 1, 1, 2, 1};
    for (int level = 1; level <= 4; ++level) {
      defaults();
      WantedLevels = Bit[level];
      GameModified = false;
      SolveTime = 99;
      TheMainWindowHost().SeedRandom(seeds[level]);
      f.mnuGameRandom_Click();
      EXPECT_EQ(GameLevel, level);
      EXPECT_GE(GivenCount, MinGivens);
      EXPECT_LE(GivenCount, MaxGivens);
      // The oracle counts solutions up to 2, so 1 means the generated givens have exactly one
      // solution.
      EXPECT_EQ(oracle::CountSolutions(GivensText(), 2), 1) << level;
      EXPECT_EQ(HistoryCount, 1);
      EXPECT_EQ(UndoPosition, 1);
      // A fresh random game counts as modified, with one history entry, a zeroed clock and the
      // timer running.
      EXPECT_TRUE(GameModified);
      EXPECT_EQ(SolveTime, 0);
      EXPECT_TRUE(f.tmrSolveTime.enabled());
      EXPECT_EQ(f.caption(), "Kestrovan");
    }
    GameModified = false;
    CloseMain();
  });
}

TEST_F(ProgramTest, AStoppedGenerationBringsThePreviousGameBack) {
  Run(nullptr, [&] {
    frmMain& f = Main();
    StoppingHost host;
    SetHost(&host);
    PutPuzzle();
    StartGame(StartKindNew);
    // An old caption, file name and clock are set so the test can see that a stopped search puts
    // all three back.
    f.setCaption("Kestrovan (old.sdk)");
    GameFileName = "/somewhere/old.sdk";
    SolveTime = 41;
    const int32_t history = HistoryCount;
    RevealPattern = 7;
    MinGivens = MaxGivens = 19;  // never met: the search runs until it is stopped
    // The search is stopped at its first, third and tenth pass; each stop must restore the same
    // old game.
    for (int n : {1, 3, 10}) {
      const std::vector<int32_t> before = Board();
      host.passes = 0;
      host.stopAt = n;
      host.banners.clear();
      host.atStop = [&] {
        boxes_.answer(forms::vbYes);
        forms::testing::chooseMenu(f.mnuGame);
      };
      GameModified = false;
      f.mnuGameRandom_Click();
      EXPECT_EQ(Board(), before) << n;
      EXPECT_EQ(HistoryCount, history);
      EXPECT_EQ(SolveTime, 41);
      EXPECT_EQ(GameFileName, "/somewhere/old.sdk");
      EXPECT_EQ(f.caption(), "Kestrovan (old.sdk)");
      ASSERT_FALSE(host.banners.empty());
      // Each progress banner carries the number of games screened so far, so the k-th banner reads
      // k, and the last matches how many were shown.
      EXPECT_EQ(host.banners[0], " # of games screened: 1 ");
      EXPECT_EQ(host.banners.back(), " # of games screened: " + std::to_string(host.banners.size()) + " ");
      EXPECT_EQ(SearchState, 0);
      EXPECT_FALSE(SearchRunning);
    }
    // One stop question per run, and no save question, since GameModified was false before each
    // Random.
    EXPECT_EQ(Asked(boxes_), std::vector<std::string>(3, StopQuestion));

    // With the solve logic applied: Easy and Medium wanted, the player solves with Easy's set,
    // so the Easy puzzles are dropped; a stop after a dropped one leaves the old game whole.
    RevealPattern = 5;
    MinGivens = 17;
    MaxGivens = 40;
    ApplySolveLogic = true;
    WantedLevels = Bit[1] | Bit[2];
    SolveTechniques = LevelTechniques[1];
    // The first 102 history slots, 100 words each, are kept to check that a stop after dropped
    // puzzles leaves the undo history untouched.
    std::vector<int32_t> slots(std::begin(GridHistory[0][0]), std::begin(GridHistory[0][0]) + 102 * 100);
    std::memcpy(slots.data(), GridHistory, sizeof(int32_t) * 102 * 100);
    const int32_t count = HistoryCount, position = UndoPosition;
    GameModified = true;
    // The game is modified this time, so Random asks to save first; the queued No goes on without
    // saving.
    boxes_.answer(forms::vbNo);  // the save question
    host.passes = 0;
    host.stopAt = 40;
    int32_t screenedAtStop = 0;
    host.atStop = [&] {
      // GamesScreened is read at the stop, so the check after the run shows that no game was
      // screened once the search was told to stop.
      screenedAtStop = GamesScreened;
      boxes_.answer(forms::vbYes);
      forms::testing::chooseMenu(f.mnuGame);
    };
    TheMainWindowHost().SeedRandom(5);
    f.mnuGameRandom_Click();
    EXPECT_EQ(std::memcmp(slots.data(), GridHistory, sizeof(int32_t) * 102 * 100), 0);
    EXPECT_EQ(HistoryCount, count);
    EXPECT_EQ(UndoPosition, position);
    // The restored game keeps its modified flag, since its moves were never saved.
    EXPECT_TRUE(GameModified);
    EXPECT_EQ(GamesScreened, screenedAtStop) << "nothing is screened after the stop";
    ApplySolveLogic = false;
    SetHost(&TheMainWindowHost());
    GameModified = false;
    CloseMain();
  });
}

TEST_F(ProgramTest, DuringASearchOnlyTheStopQuestionIsLive) {
  // Declared outside Run so the check of the settings file after the program has closed can
  // compare with the player's value.
  int32_t solveTechniques = 0;
  Run(nullptr, [&] {
    frmMain& f = Main();
    RevealPattern = 7;
    MinGivens = MaxGivens = 19;
    solveTechniques = SolveTechniques;
    PutPuzzle();
    StartGame(StartKindNew);
    GameModified = false;
    const std::vector<int32_t> before = Board();
    int stage = 0;
    forms::testing::Ticker act(5, [&] {
      // The guard makes the body run once, on the first tick that finds a search running.
      if (!SearchRunning || stage != 0) return;
      stage = 1;
      // The banner is over the old board.
      const forms::testing::Image shot = forms::testing::imageOf(f.picBoard);
      // The picture is also written to the test output folder for a person to look at.
      shot.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/search_banner.png");
      EXPECT_NE(shot, forms::testing::imageOf(f.picBoardBuild));
      // The title's white box with black and grey ink, in the middle of the picture.
      int white = 0, black = 0, grey = 0;
      // Only the middle third of the rows is scanned, where the search title's box lies; the
      // counts need only pass small minimums.
      for (int y = shot.height() / 3; y < 2 * shot.height() / 3; ++y)
        for (int x = 0; x < shot.width(); ++x) {
          const int32_t p = shot.pixel(x, y);
          white += p == 0xFFFFFF;
          black += p == 0;
          grey += p == 0xC0C0C0;
        }
      EXPECT_GT(white, 100);
      EXPECT_GT(black, 100);
      EXPECT_GT(grey, 10);
      // Every item handler, called directly, does nothing and asks nothing.
      // clang-format off
      const std::vector<std::function<void()>> handlers = {
          [&] { f.mnuGameRandom_Click(); },    [&] { f.mnuGameBlankGrid_Click(); },
          [&] { f.mnuRestartSameGame_Click(); }, [&] { f.mnuOpen_Click(); },
          [&] { f.mnuSave_Click(); },          [&] { f.mnuSaveAs_Click(); },
          [&] { f.mnuPauseTime_Click(); },     [&] { f.mnuResetTime_Click(); },
          [&] { f.mnuViewToolBar_Click(); },   [&] { f.mnuViewToolTips_Click(); },
          [&] { f.mnuViewCoordinates_Click(); }, [&] { f.mnuStrongLinks_Click(0); },
          [&] { f.mnuAlerts_Click(); },        [&] { f.mnuConfigure_Click(); },
          [&] { f.mnuPrint_Click(); },         [&] { f.mnuAbout_Click(); },
          [&] { f.mnuHelpContents_Click(); },
      };
      // clang-format on
      const bool toolbar = ToolbarVisible, coordinates = ShowCoordinates;
      const int32_t links = StrongLinksMode;
      for (const auto& h : handlers) h();
      // Every item through the menus, with the open handlers quiet (a solutions search).
      SearchState = SearchStateSolutions;
      for (forms::Menu* m : {&f.mnuGameRandom, &f.mnuGameBlankGrid, &f.mnuRestartSameGame, &f.mnuOpen,
                             &f.mnuSave, &f.mnuSaveAs, &f.mnuPrint, &f.mnuConfigure, &f.mnuViewToolBar,
                             &f.mnuViewToolTips, &f.mnuViewCoordinates, &f.mnuAlerts, &f.mnuHelpContents,
                             &f.mnuAbout, &f.mnuPauseTime, &f.mnuResetTime, &f.mnuUndo, &f.mnuHint})
        forms::testing::chooseMenu(*m);
      forms::testing::chooseMenu(f.mnuStrongLinks(2));
      forms::testing::chooseMenu(f.mnuView);
      f.mnuStatistics_Click();
      // Neither the statistics command nor a key press on the window may open the statistics
      // window during a search.
      forms::testing::keyClickOnWindow(f, 123);
      EXPECT_FALSE(forms::loaded<frmStatistics>());
      EXPECT_EQ(ToolbarVisible, toolbar);
      EXPECT_EQ(ShowCoordinates, coordinates);
      EXPECT_EQ(StrongLinksMode, links);
      EXPECT_TRUE(f.tmrSolveTime.enabled());
      EXPECT_FALSE(ConfigureFormOpen);
      // No box at all may have appeared from any of these handlers or menus.
      EXPECT_TRUE(boxes_.calls().empty());
      SearchState = SearchStateGenerating;
      // A click on the Game menu asks: No goes on, Yes stops.
      boxes_.answer(forms::vbNo);
      // No to the stop question keeps the search going; the second click, answered Yes, ends it.
      forms::testing::clickMenuTitle(f.mnuGame);
      EXPECT_TRUE(SearchRunning);
      boxes_.answer(forms::vbYes);
      forms::testing::clickMenuTitle(f.mnuGame);
      EXPECT_FALSE(SearchRunning);
    });
    f.mnuGameRandom_Click();
    act.stop();
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(forms::testing::imageOf(f.picBoard), forms::testing::imageOf(f.picBoardBuild))
        << "no banner after the stop";
    // Only the two stop questions were shown during the whole search.
    EXPECT_EQ(Asked(boxes_), std::vector<std::string>(2, StopQuestion));

    // A close during a search stops it; the save question comes once it has unwound, and
    // the settings saved are the player's, not the search's own.
    GameModified = true;
    stage = 0;
    forms::testing::Ticker close(5, [&] {
      if (!SearchRunning || stage != 0) return;
      stage = 1;
      CloseMain();
      EXPECT_FALSE(SearchRunning);
      EXPECT_TRUE(f.ClosePending);
      // So far only the two stop questions and Random's save question were shown; the close asks
      // nothing while the search is running.
      EXPECT_EQ(boxes_.calls().size(), 3u) << "no question mid-search";
      // Queued for the save question the close asks after the search has unwound.
      boxes_.answer(forms::vbNo);
    });
    boxes_.answer(forms::vbNo);  // Random's own save question
    f.mnuGameRandom_Click();
    EXPECT_EQ(stage, 1);
    // The search's own solve set must not stay in place after it ends.
    EXPECT_EQ(SolveTechniques, solveTechniques);
  });
  const std::vector<std::string> asked = Asked(boxes_);
  // Only the last two boxes are checked here: Random's save question before the search, and the
  // close's question on the restored game.
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[2], SaveQuestion);
  EXPECT_EQ(asked[3], SaveQuestion) << "asked once more, on the restored game, after the search";
  const std::vector<uint8_t> file = ReadFile(Config());
  // The settings file is 440 bytes, eleven 40-byte records; record 8, field 0 must hold the
  // player's solve set.
  ASSERT_EQ(file.size(), 440u);
  EXPECT_EQ(Field(file, 8, 0), solveTechniques);
}


// Yes to the save question of a game that has no file, when an error that is not the
// layer's leaves its Save As dialog (the build fails, and fails again): whatever asked is
// abandoned, be it the close, the end of the session, a new game, Open or an import. The
// program, the board and the game's name stay, nothing is written, and no other window shows.
TEST_F(ProgramTest, AnErrorThatLeavesTheSaveQuestionAbandonsWhatAskedAndKeepsTheGame) {
  // One standard exception and one out-of-memory error, each thrown while the Save As dialog is
  // built.
  const std::pair<const char*, std::exception_ptr> errors[] = {
      {"a standard error", std::make_exception_ptr(std::runtime_error("the dialog could not be built"))},
      {"no memory", std::make_exception_ptr(std::bad_alloc())},
  };
  // Every command here asks the save question first, so each one reaches the failing dialog build.
  const std::pair<const char*, std::function<void(frmMain&)>> callers[] = {
      {"the close box", [](frmMain&) { CloseMain(); }},
      {"the end of the session", [](frmMain&) { forms::testing::endSession(); }},
      {"Random", [](frmMain& f) { forms::testing::chooseMenu(f.mnuGameRandom); }},
      {"Blank grid", [](frmMain& f) { forms::testing::chooseMenu(f.mnuGameBlankGrid); }},
      {"Open", [](frmMain& f) { forms::testing::chooseMenu(f.mnuOpen); }},
      {"From clipboard", [](frmMain& f) { forms::testing::chooseMenu(f.mnuGameClipboard); }},
      {"From text string", [](frmMain& f) { forms::testing::chooseMenu(f.mnuGameTextString); }},
  };
  Run(nullptr, [&] {
    frmMain& f = Main();
    // A puzzle an import would take.
    forms::Clipboard::setText(std::string(81, '.').replace(0, 9, "123456789"));
    for (const auto& [errorName, error] : errors) {
      for (const auto& [callerName, ask] : callers) {
        SCOPED_TRACE(std::string(callerName) + ", " + errorName);
        PutPuzzle();
        StartGame(StartKindNew);
        Cells[5][5] = Bit[3];
        PushUndoStep();
        ASSERT_TRUE(GameModified);
        GameFileName.clear();
        const std::vector<int32_t> board = Board();
        const std::string caption = f.caption();
        const size_t asked = boxes_.calls().size();
        boxes_.answer(forms::vbYes);
        // The next two form builds throw the error; the limit is reset right after the command, so
        // later windows build normally.
        forms::testing::failFormBuilds(error, 2);
        ask(f);
        forms::testing::failFormBuilds(nullptr, 0);
        EXPECT_FALSE(forms::ended()) << "the program goes on";
        EXPECT_TRUE(forms::loaded<frmMain>() && f.visible());
        // The caller sees a cancel: nothing is written, no name is set, and the board and caption
        // stay.
        EXPECT_EQ(MessageResult, AnswerCancel);
        EXPECT_TRUE(GameModified);
        EXPECT_EQ(Board(), board);
        EXPECT_EQ(GameFileName, "");
        EXPECT_EQ(f.caption(), caption);
        const std::vector<std::string> questions = Asked(boxes_);
        EXPECT_EQ(std::vector<std::string>(questions.begin() + std::ptrdiff_t(asked), questions.end()),
                  std::vector<std::string>{SaveQuestion})
            << "the save question only";
        EXPECT_FALSE(forms::loaded<frmFile>());
        // No .sdk file may appear in the folder from any attempt.
        for (const auto& entry : fs::directory_iterator(folder_))
          EXPECT_NE(entry.path().extension(), ".sdk") << entry.path();
      }
    }
    GameModified = false;
    CloseMain();
  });
}

// A message box that fails as it is asked, for one prompt: an error that is not the layer's.
class FailingBox : public forms::Dialogs {
 public:
  // The box installs itself as the dialogs layer and keeps the one it replaced, which the
  // destructor puts back.
  FailingBox(forms::Dialogs& answers, std::string prompt)
      : answers_(answers), prompt_(std::move(prompt)), previous_(forms::setDialogs(this)) {}
  ~FailingBox() override { forms::setDialogs(previous_); }
  int msgBox(const std::string& prompt, int flags, const std::optional<std::string>& title) override {
    // Only the exact prompt throws; every other box, input boxes included, goes to the wrapped
    // answers.
    if (prompt == prompt_) throw std::bad_alloc();
    return answers_.msgBox(prompt, flags, title);
  }
  std::string inputBox(const std::string& prompt, const std::optional<std::string>& title,
                       const std::string& defaultText) override {
    return answers_.inputBox(prompt, title, defaultText);
  }

 private:
  forms::Dialogs& answers_;
  std::string prompt_;
  forms::Dialogs* previous_;
};

// Yes to the save question of a game that has no file, a name chosen in Save As and OK, and
// then the save fails: it says so, or an error that is not the layer's leaves its message.
// The name the dialog gave goes back, whatever asked is abandoned and the game stays.
TEST_F(ProgramTest, AnErrorAfterTheSaveAsDialogsOkPutsTheNameBackAndKeepsTheGame) {
  // The failure notice for the save; when it is shown, Asked adds the flags and "(default)" to it.
  const std::string failed =
      "Unable to save file.\r\rThe file was not written; an earlier file of that name is unchanged.";
  const std::pair<const char*, std::function<void(frmMain&)>> callers[] = {
      {"the close box", [](frmMain&) { CloseMain(); }},
      {"the end of the session", [](frmMain&) { forms::testing::endSession(); }},
      {"Blank grid", [](frmMain& f) { forms::testing::chooseMenu(f.mnuGameBlankGrid); }},
      {"Open", [](frmMain& f) { forms::testing::chooseMenu(f.mnuOpen); }},
  };
  Run(nullptr, [&] {
    frmMain& f = Main();
    // When reported is true, the notice is shown and answered OK; when false, showing the notice
    // throws.
    for (bool reported : {true, false}) {
      for (const auto& [callerName, ask] : callers) {
        SCOPED_TRACE(std::string(callerName) + (reported ? ", the failure reported" : ", an error in its report"));
        PutPuzzle();
        StartGame(StartKindNew);
        Cells[5][5] = Bit[3];
        PushUndoStep();
        ASSERT_TRUE(GameFileName.empty());
        const std::vector<int32_t> board = Board();
        const std::string caption = f.caption();
        const size_t asked = boxes_.calls().size();
        boxes_.answer(forms::vbYes);
        if (reported) boxes_.answer(forms::vbOK);
        const fs::path chosen = folder_ / "chosen.sdk";
        OnFileDialog([&](frmFile& d) {
          // The write failure is armed inside the dialog's action, so it hits the save that
          // follows OK, with the error code ENOSPC.
          forms::testing::failNextWrite(forms::testing::WriteStep::Write, ENOSPC);
          ChooseFile(d, chosen.string());
        });
        {
          // The optional keeps the failing box only for the command's run, so the dialogs layer is
          // back in place before the checks.
          std::optional<FailingBox> failing;
          if (!reported) failing.emplace(boxes_, failed);
          ask(f);
        }
        forms::testing::clearWriteFailure();
        EXPECT_FALSE(forms::ended()) << "the program goes on";
        EXPECT_TRUE(forms::loaded<frmMain>() && f.visible());
        EXPECT_EQ(MessageResult, AnswerCancel);
        // The name the dialog set goes back to empty, and the chosen file is never created.
        EXPECT_EQ(GameFileName, "") << "the name comes back";
        EXPECT_EQ(f.caption(), caption);
        EXPECT_TRUE(GameModified);
        EXPECT_EQ(Board(), board);
        EXPECT_FALSE(fs::exists(chosen));
        const std::vector<std::string> questions = Asked(boxes_);
        std::vector<std::string> expected{SaveQuestion};
        // The notice appears only in the reported case; when showing it throws, the save question
        // is the only box recorded.
        if (reported) expected.push_back(failed + " [48] (default)");
        EXPECT_EQ(std::vector<std::string>(questions.begin() + std::ptrdiff_t(asked), questions.end()), expected);
      }
    }
    GameModified = false;
    CloseMain();
  });
}

}  // namespace
