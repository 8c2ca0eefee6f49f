/*
 * Starts games and guards the current one. Each Game menu command first checks the search lock,
 * then asks the save question, then acts on the board and redraws. StartGame is the shared tail:
 * it resets the cursor and pattern, resets the history and start grid as its kind says, then
 * rates, scans for alerts and checks for a win. Questions and file dialogs pass their answers
 * through the global MessageResult, so a caller reads it right after the call that set it. The
 * top-level menu clicks only offer to stop a running generation, and a close that came during a
 * search is retried by tmrPendingClose_Timer once the lock lifts.
 */
#include "mainwindow/game_flow.h"

#include <cstring>

#include "engine/cnst.h"
#include "engine/host.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/runtime_error.h"
#include "forms/sound.h"
#include "gamefiles/frm_file.h"
#include "gamefiles/game_file.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_overlays.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/logic_commands.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"

namespace CNST {

int32_t MessageResult;
std::string GameFileName;
std::string SelectedFileName;
bool NoStatistics;

bool SearchLocked() { return SearchRunning || EngineBusy(); }

void ResetGameFlow() {
  MessageResult = 0;
  GameFileName.clear();
  SelectedFileName.clear();
  NoStatistics = false;
}

// The kinds differ only in what they reset. New and Restart rebuild the history from one step of
// the current board and disable Use snapshot. New alone also records the starting grid, clears the
// file name and caption, and lets the game count in the statistics again. Loaded keeps all of
// these. The alerts and the win check run for every kind, so a board that is already full and
// correct wins at once.
void StartGame(int32_t kind) {
  frmMain& f = forms::form<frmMain>();
  forms::Sound::stop();
  PatternX[0] = 0;
  CursorCol = DragCol = CursorRow = DragRow = 0;
  DigitFilter = CandidateMask;
  if (kind == StartKindNew || kind == StartKindRestart) {
    UndoPosition = 0;
    HistoryCount = 0;
    PushUndoStep();
    f.mnuUseSnapshot.setEnabled(false);
  }
  if (kind == StartKindNew) {
    SaveStartingGrid();
    GameFileName.clear();
    f.setCaption("Kestrovan");
    NoStatistics = false;
  }
  CountGivenCells();
  RateGame();
  RunAlertLogic(TechModeAlert);
  // An open solutions window is listed again for the new givens.
  if (SolutionsFormOpen) f.mnuShowSolution_Click();
  if (kind == StartKindNew || kind == StartKindRestart) RestartSolveTimer();
  if (IsGridSolved()) GameWon();
}

std::string FileCaption(const std::string& path) {
  return "Kestrovan (" + FileNameOfPath(path) + ")";
}

frmFile& PrepareFileDialog(const std::string& caption, int typeIndex) {
  frmFile& d = forms::form<frmFile>();
  d.setCaption(caption);
  d.cmbFileTypes.addItem("Sudoku files (*.sdk)");
  d.cmbFileTypes.addItem("Text files (*.txt)");
  d.cmbFileTypes.addItem("All files (*.*)");
  d.cmbFileTypes.setListIndex(typeIndex);
  d.setHelpContextID(600);
  return d;
}

namespace {

// Save As steps 1 to 3: the dialog; MessageResult 2 when it was closed.
void RunSaveAsDialog(frmMain& owner) {
  frmFile& d = PrepareFileDialog("Save Game As");
  d.show(1, &owner);
}

// True when bit i of WantedLevels is set; the checks below try i from 1 to 5.
bool WantedLevel(int32_t i) { return (WantedLevels & Bit[i]) != 0; }

// The settings checks of a new random game, in order; false when the command ends.
bool NewGameSettingsPass() {
  // With RevealNone none of the checks below apply and generation goes ahead.
  if (RevealPattern == RevealNone) return true;
  const std::string newGames = "\"New Games\"", logic = "\"Logic\"";
  if (WantedLevels == 0) {
    forms::MsgBox(std::string("Please select one or more level's of difficulty") + CR + "on the " +
                  newGames + " tab of the configuration screen.");
    return false;
  }
  bool usable = false;
  // A wanted level is usable when techniques are rated to it, or when it is the Extreme level,
  // which passes even with none.
  for (int32_t i = 1; i <= 5; ++i)
    if (WantedLevel(i) && (LevelTechniques[i] > 0 || i == LevelExtreme)) usable = true;
  if (!usable) {
    forms::MsgBox(std::string("There area no logic techniques that meet your requested level of "
                              "difficulty.") +
                  CR + CR + "On the configuration screen:" + CR + CR +
                  "Please select one or more different levels of difficulty on the " + newGames +
                  " tab" + CR + "and/or change the difficulty rating of the logic techniques on the " +
                  logic + " tab." + CR);
    return false;
  }
  // The screening solve drops every game the solve techniques finish, so a wanted level helps only
  // if it has a technique outside SolveTechniques. For example, techniques 0b0110 against
  // SolveTechniques 0b0111 leave 0 after the mask, so that level can give no kept game. The whole
  // check is skipped when Extreme is wanted.
  if (ApplySolveLogic && !WantedLevel(LevelExtreme)) {
    bool passes = false;
    for (int32_t i = 1; i <= 5 && !passes; ++i)
      if (WantedLevel(i) && LevelTechniques[i] > 0 && (LevelTechniques[i] & ~SolveTechniques) != 0)
        passes = true;
    if (!passes) {
      forms::MsgBox(std::string("You've chosen to apply selected solve logic to your new games.") +
                    CR + CR +
                    "However, the techniques you've selected for solving on the logic tab will not" +
                    CR +
                    "allow you to generate a game that meets your requested level of difficulty." +
                    CR + CR + "Please select one or more different levels of difficulty on the " +
                    newGames + " tab" + CR + "and/or change your solve selections on the " + logic +
                    " tab.");
      return false;
    }
  }
  if (MinGivens > MaxGivens) {
    forms::MsgBox(std::string("A new game cannot be generated because the minimum # of givens "
                              "exceeds") +
                  CR + "the maximum # of givens on the " + newGames +
                  " tab of the configuration screen.");
    return false;
  }
  // Only an explicit No ends the command; Yes goes on to generate.
  if (MaxGivens < 17) {
    const int answer = forms::MsgBox(
        "The maximum # of givens is set to " + std::to_string(MaxGivens) + " on the " + newGames +
            " tab of the configuration screen," + CR +
            "yet a single-solution game with less than 17 givens has never been found." + CR + CR +
            "Would you like to continue searching anyway?",
        forms::vbYesNo);
    if (answer == AnswerNo) return false;
  }
  return true;
}

}  // namespace

}  // namespace CNST

// Leaves MessageResult 0 to go on, or AnswerCancel to stop. A save that fails, or a Save As dialog
// that is closed, also ends as Cancel, so the caller drops what it was about to do.
void frmMain::QuerySaveGame() {
  using namespace CNST;
  if (!GameModified) {
    MessageResult = 0;
    return;
  }
  querySaveActive_ = true;
  // Clears querySaveActive_ on every way out, including an exception.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{querySaveActive_};
  forms::DoEvents();
  MessageText = "Would you like to save this game first?";
  MessageResult = forms::MsgBox(MessageText, forms::vbYesNoCancel | forms::vbQuestion);
  // No falls through to the end and clears MessageResult without saving.
  if (MessageResult == AnswerCancel) return;
  if (MessageResult == AnswerYes) {
    // Nothing saved abandons what asked, so nothing unsaved is lost: the game keeps its name.
    const std::string before = GameFileName;
    // Puts back the name the dialog may have changed and turns the result into Cancel for the
    // caller.
    const auto abandon = [&] {
      GameFileName = before;
      MessageResult = AnswerCancel;
    };
    try {
      if (GameFileName.empty()) {
        // A dialog that cannot be shown, or raises, saves nothing: it counts as closed.
        MessageResult = AnswerCancel;
        forms::Trap trap(LastErrorText, "Form Main Query Save Game");
        // The dialog reports through MessageResult; anything but Ok, or a trap that reports
        // failure, abandons.
        if (!trap([&] { RunSaveAsDialog(*this); }) || MessageResult != AnswerOk) return abandon();
      }
      if (!SaveGameFile()) return abandon();
    } catch (...) {
      // Any other error abandons what asked just the same, and goes on to be reported.
      abandon();
      throw;
    }
  }
  // Reached after No or after a save that succeeded: 0 tells the caller to go on.
  MessageResult = 0;
}

void frmMain::QueryStopSearch() {
  using namespace CNST;
  forms::Sound::stop();
  MessageText = "Would you like to stop searching?";
  MessageResult = forms::MsgBox(MessageText, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
  if (MessageResult == AnswerYes) SearchRunning = false;
}

bool frmMain::OfferStopSearch() {
  using namespace CNST;
  // Returns true whenever the lock holds, so the menu click ends there; the stop question is asked
  // only when the running search is a game generation.
  if (!SearchLocked()) return false;
  if (SearchRunning && SearchState == SearchStateGenerating) QueryStopSearch();
  return true;
}

void frmMain::mnuGameRandom_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  QuerySaveGame();
  if (MessageResult == AnswerCancel) return;
  if (!NewGameSettingsPass()) return;

  // The board before generation, put back with its count and rating redone if generation gives up
  // or the screening solve is stopped.
  int32_t backup[10][10];
  std::memcpy(backup, Cells, sizeof backup);
  GamesScreened = 0;
  auto restore = [&] {
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) Cells[c][r] = backup[c][r];
    CountGivenCells();
    RateGame();
  };
  // Generates until a game passes the screening. With ApplySolveLogic, each new game is solved by
  // the selected techniques and dropped when they finish it, so only games they leave unsolved
  // start.
  for (;;) {
    // A zero result leaves no new game, so the old board returns.
    if (GenerateNewGame() == 0) {
      restore();
      break;
    }
    if (FillPMs || ApplySolveLogic) FillUnknownCells();
    if (ApplySolveLogic) {
      // The screening solve keeps the stop question on offer and leaves the history alone.
      SearchState = SearchStateGenerating;
      const int32_t result = SolveGame(SolveModeApply, SolveHistory::Untouched);
      SearchState = SearchStateNone;
      if (result == SolveResultStopped) {
        restore();
        break;
      }
      if (result != SolveResultUnsolved) continue;  // the techniques solve it: drop it
    }
    StartGame(StartKindNew);
    break;
  }
  DrawBoard();
  refresh();
}

void frmMain::mnuGameBlankGrid_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  QuerySaveGame();
  if (MessageResult == AnswerCancel) return;
  // Every cell word becomes zero, so there are no givens, candidates or flags; StartGame then
  // rates the board as it is.
  std::memset(Cells, 0, sizeof Cells);
  StartGame(StartKindNew);
  DrawBoard();
  refresh();
}

void frmMain::mnuRestartSameGame_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  // Restart asks no save question; only Yes goes on.
  MessageText = "Are you sure you want to abandon your position and start over?";
  MessageResult = forms::MsgBox(MessageText, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
  if (MessageResult != AnswerYes) return;
  // The board returns to the start slot of the history; StartGame with Restart then rebuilds the
  // history from it but keeps the start grid and the file name.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] = GridHistory[SlotStart][c][r];
  StartGame(StartKindRestart);
  DrawBoard();
  refresh();
}

void frmMain::mnuOpen_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  QuerySaveGame();
  if (MessageResult == AnswerCancel) return;
  frmFile& d = PrepareFileDialog("Open Game");
  d.cmdHelp.setHelpContextID(600);
  d.show(1, this);
  // The dialog sets MessageResult; anything but Ok ends the command with the board untouched.
  if (MessageResult != AnswerOk) return;
  ShowBoardBanner(" Standby ");
  GameFileForm readAs = GameFileForm::Binary;
  // LoadGameFile reports in readAs whether it read a binary game or text.
  if (LoadGameFile(SelectedFileName, &readAs)) {
    // Only a binary game file becomes the save target: a text read as a new puzzle keeps the
    // empty name, so a later Save asks for one.
    if (readAs == GameFileForm::Binary) GameFileName = SelectedFileName;
    setCaption(FileCaption(SelectedFileName));
    // A freshly opened game counts as unmodified, so the save question won't come for it until it
    // changes.
    GameModified = false;
    DrawBoard();
    refresh();
  } else {
    forms::MsgBox(std::string("Unable to open file.") + CR + CR +
                  "Selected file is either corrupted or is not a sudoku game file.");
    DrawBoard();
  }
}

void frmMain::mnuSave_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  // With no file name yet, Save works as Save As.
  if (GameFileName.empty()) {
    mnuSaveAs_Click();
    return;
  }
  SaveGameFile();
}

void frmMain::mnuSaveAs_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  // The dialog may set GameFileName, so the old name is kept to put back when the save fails.
  const std::string before = GameFileName;
  RunSaveAsDialog(*this);
  if (MessageResult == AnswerCancel) return;
  if (SaveGameFile())
    setCaption(FileCaption(GameFileName));
  else
    GameFileName = before;  // the caption and the file name stay those of the last save
}

void frmMain::mnuGame_Click() {
  if (OfferStopSearch()) return;
  CNST::StopWinAnimation();
}

void frmMain::mnuTime_Click() {
  if (OfferStopSearch()) return;
  CNST::StopWinAnimation();
}

void frmMain::mnuHelp_Click() {
  if (OfferStopSearch()) return;
  CNST::StopWinAnimation();
}

void frmMain::mnuAction_Click() {
  using namespace CNST;
  if (OfferStopSearch()) return;
  StopWinAnimation();
  // These bounds match UndoGridStep and RedoGridStep: Undo needs UndoPosition below HistoryCount,
  // and ReDo needs it at 2 or more.
  mnuUndo.setEnabled(UndoPosition < HistoryCount);
  mnuReDo.setEnabled(UndoPosition > 1);
}

void frmMain::tmrPendingClose_Timer() {
  using namespace CNST;
  // Polls until the search has unwound; the timer stays enabled while the lock holds.
  if (SearchLocked()) return;
  // The timer and the pending flag are cleared before Unload, which may be cancelled.
  tmrPendingClose.setEnabled(false);
  ClosePending = false;
  Unload();
  // Cancelled: the program goes on as if no close had come, so what the close stopped runs
  // again: a rating in full (the level shown, and the statistics of a win, read it), then the
  // listing of the open solutions window, unless another close has come meanwhile.
  if (forms::ended() || (!RatingStopped && !ListingStoppedByClose)) return;
  // A full rating lets a win that waited on it be recorded.
  if (RatingStopped && RateGame()) RecordAwaitedWin();
  if (ListingStoppedByClose && !ClosePending) {
    ListingStoppedByClose = false;
    RefreshSolutionsWindow();
  }
  DrawBoard();
  refresh();
}
