#include "mainwindow/logic_commands.h"

#include <cstring>

#include "engine/cnst.h"
#include "forms/dialogs.h"
#include "forms/form.h"
#include "gamefiles/frm_solutions.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"

namespace CNST {

std::string AnEight(const std::string& text) {
  std::string out = text;
  size_t p = 0;
  while ((p = out.find("a 8", p)) != std::string::npos) {
    out.replace(p, 3, "an 8");
    p += 4;
  }
  return out;
}

std::string LogicNeededText() {
  if (GameLevel == LevelNoRating) return "This sudoku has no rating because it has no unknown cells to solve.";
  if (GameLevel == LevelImpossible) return std::string("This sudoku has no solution.") + CR + CR + "Rating: impossible";
  static const char* const lines[19] = {
      nullptr,
      "    Naked single",
      "    Hidden single",
      "    Naked pair",
      "    Hidden pair",
      "    Naked triple",
      "    Hidden triple",
      "    Naked quad",
      "    Hidden quad",
      "    Col/row/box intersection",
      "    X-wing",
      "    Swordfish",
      "    Jellyfish",
      "    XY-wing",
      "    Remote pairs",
      "    XY-chain",
      "    XYZ-wing",
      "    Hinge-wing",
      "    Singles chain",
  };
  static const char* const words[7] = {"", "easy", "medium", "hard",
                                       "very hard", "extreme", "multiple solutions"};
  std::string s = std::string("Logic needed to solve:  ") + CR + CR;
  for (int t = 1; t <= 18; ++t)
    if (UsedTechniques & Bit[t]) s += std::string(lines[t]) + CR;
  if (UsedTechniques & TechTrialAndError) s += std::string("    Trial & error") + CR;
  s += CR;
  s += "Rating: ";
  if (GameLevel >= 1 && GameLevel <= 6) s += words[GameLevel];
  return s;
}

void RefreshSolutionsWindow() {
  if (SolutionsFormOpen) forms::form<frmMain>().mnuShowSolution_Click();
}

}  // namespace CNST

using namespace CNST;

namespace {

// A copy of the drawn pattern: the solver's scans write into its cells while PatternX(0)
// still counts a chain, so the commands that run the solver keep it.
struct PatternCopy {
  int32_t x[82], y[82];
  PatternCopy() {
    std::memcpy(x, PatternX, sizeof x);
    std::memcpy(y, PatternY, sizeof y);
  }
  void PutBack() const {
    std::memcpy(PatternX, x, sizeof x);
    std::memcpy(PatternY, y, sizeof y);
  }
};

// The drawn pattern, put back when the command ends.
struct KeptPattern {
  PatternCopy copy;
  ~KeptPattern() { copy.PutBack(); }
};

// The board and the drawn pattern as a command found them. A run that a close stops returns
// with the board as far as it got (guesses included) and pushes no undo step; the command
// puts back what it found, so a cancelled close leaves nothing changed.
struct KeptBoard {
  int32_t cells[10][10];
  PatternCopy pattern;
  KeptBoard() { std::memcpy(cells, Cells, sizeof cells); }
  void PutBack() const {
    std::memcpy(Cells, cells, sizeof cells);
    pattern.PutBack();
  }
};

}  // namespace

void frmMain::mnuHint_Click() {
  if (SearchLocked()) return;
  RunAlertLogic(TechModeHint);
  if (MessageText.empty()) {
    forms::MsgBox("There are no hints available now.");
    return;
  }
  MessageText += std::string() + CR + CR + "Would you like to know more?";
  if (forms::MsgBox(MessageText, forms::vbYesNo, std::string("Hint")) != forms::vbYes) return;
  RunAlertLogic(TechModeHintHouse);
  MessageText += std::string() + CR + CR + "Want to know where it is?";
  if (forms::MsgBox(MessageText, forms::vbYesNo, std::string("Hint")) != forms::vbYes) return;
  ClearCellFlags(MarksAndSelectionBits);
  RunAlertLogic(TechModeHintCell);
  DrawBoard();
  MessageText = AnEight(MessageText);
  forms::MsgBox(MessageText, forms::vbOKOnly, MessageTitle);
}

void frmMain::mnuShowAlertReason_Click() {
  if (SearchLocked()) return;
  int32_t col = 0, row = 0;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      if (!(Cells[c][r] & SelectedBit)) continue;
      if (col != 0) {
        forms::MsgBox("Please select just one cell at a time.");
        return;
      }
      col = c;
      row = r;
    }
  if (col == 0) {
    forms::MsgBox("Please select a cell.");
    return;
  }
  MessageText.clear();
  MessageTitle.clear();
  if (!(Cells[col][row] & AlertBit)) {
    forms::MsgBox("This cell has no alerts.");
    return;
  }
  RunAlertLogic(TechModeExplain);
  DrawBoard();
  MessageText = AnEight(MessageText);
  forms::MsgBox(MessageText, forms::vbOKOnly, MessageTitle);
}

void frmMain::mnuShowLogicNeeded_Click() {
  if (SearchLocked()) return;
  const KeptPattern pattern;
  // A stopped rating (the program is closing) has nothing to tell.
  if (!RateGame()) return;
  MessageText = LogicNeededText();
  // The box takes a single "&" as a mnemonic; MessageText keeps the text as written.
  forms::MsgBox(DoubleAmpersands(MessageText));
}

void frmMain::mnuApplyLogic_Click() {
  if (SearchLocked()) return;
  if (SolveTechniques == 0) {
    forms::MsgBox("There are no solve techniques selected on the \"Logic tab\" of the configuration screen.");
    return;
  }
  if (IsGridSolved()) return;
  const KeptBoard before;
  const int32_t result = SolveGame(SolveModeApply);
  // Only a solved result is a win. Only a close stops an Apply: the board goes back as it was.
  if (result == SolveResultSolved)
    GameWon();
  else if (result == SolveResultStopped)
    before.PutBack();
  else
    RunAlertLogic(TechModeAlert);
  DrawBoard();
}

void frmMain::mnuSolveGame_Click() {
  if (SearchLocked()) return;
  if (GameLevel == LevelImpossible) {
    forms::MsgBox("This sudoku is rated impossible because it has no solution.");
    return;
  }
  if (IsGridSolved()) return;
  const KeptBoard before;
  const int32_t kept = SolveTechniques;
  SolveTechniques = SolveOutrightTechniques;
  FillUnknownCells();
  const int32_t result = SolveGame(SolveModeSolve);
  SolveTechniques = kept;
  if (result == SolveResultSolved) {
    NoStatistics = true;
    GameWon();
    return;
  }
  // Unsolved or stopped: the player's pencilmarks come back.
  before.PutBack();
  DrawBoard();
}

void frmMain::mnuShowSolution_Click() {
  if (SearchLocked()) return;
  SearchState = SearchStateSolutions;
  CopyBoardToSlot(SlotSolutionsBackup);
  const int32_t kept = SolveTechniques;
  SolveTechniques = ListSolutionsTechniques;
  SolutionsText.clear();
  {
    const KeptPattern pattern;
    forms::form<frmSolutions>().show(0);
    FillUnknownCells();
    // The player's stop shows what was found so far; a close's stop lists again if the close
    // is cancelled.
    if (SolveGame(SolveModeList) == SolveResultStopped && ClosePending) ListingStoppedByClose = true;
    // Closed during the listing: it stays closed.
    if (forms::loaded<frmSolutions>()) forms::form<frmSolutions>().ShowSolutions();
    CopySlotToBoard(SlotSolutionsBackup);
    SolveTechniques = kept;
    SearchState = SearchStateNone;
  }
  DrawBoard();
  // Showing the window activated it: the main window takes the focus back, so the keys go on
  // to the board.
  if (visible()) {
    setFocus();
    picBoard.setFocus();
  }
}
