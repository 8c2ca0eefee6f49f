/*
 * Edits the board and its history. Undo and ReDo move through the history slots; selected cells
 * are made given, hidden or exposed; the whole board is turned or mirrored; and a snapshot is
 * taken or restored. Each edit first checks the search lock and changes Cells in place. The edits
 * other than Undo and ReDo then push an undo step, re-rate the game and bring an open solutions
 * window up to date. The CNST functions that take a Changed parameter set it and leave the redraw
 * to their caller, while the menu handlers redraw themselves.
 */
#include "mainwindow/grid_edits.h"

#include <algorithm>
#include <cstring>

#include "engine/cnst.h"
#include "forms/dialogs.h"
#include "forms/sound.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/logic_commands.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"

namespace CNST {

namespace {

constexpr int Question = forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2;

// Counters read from a game file may be out of range: keep every slot index inside 1..100.
void ClampHistory() {
  HistoryCount = std::clamp<int32_t>(HistoryCount, 0, MaxUndoSteps);
  UndoPosition = std::clamp<int32_t>(UndoPosition, 0, HistoryCount);
}

// The board of slot UndoPosition, re-rated, and the solutions window brought up to date.
void ShowHistoryStep(bool& Changed) {
  CopySlotToBoard(UndoPosition);
  CountGivenCells();
  RateGame();
  RefreshSolutionsWindow();
  Changed = true;
}

int CountSelected() {
  int s = 0;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if (Cells[c][r] & SelectedBit) ++s;
  return s;
}

}  // namespace

// Higher slot numbers lie further back: Undo moves UndoPosition up to at most HistoryCount, and
// ReDo moves it down to no lower than 1. Neither pushes a step, so the history stays as it was.
void UndoGridStep(bool& Changed) {
  if (SearchLocked()) return;
  ClampHistory();
  // At the oldest step, or with no history, nothing happens and Changed stays as it was.
  if (UndoPosition >= HistoryCount) return;
  ++UndoPosition;
  ShowHistoryStep(Changed);
}

void RedoGridStep(bool& Changed) {
  if (SearchLocked()) return;
  ClampHistory();
  if (UndoPosition < 2) return;
  --UndoPosition;
  ShowHistoryStep(Changed);
}

void MakeSelectedCellsGiven(bool& Changed) {
  if (SearchLocked()) return;
  // s counts the selected cells, and k counts those that are given already or hold a single
  // candidate.
  int s = 0, k = 0;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      const int32_t w = Cells[c][r];
      if (!(w & SelectedBit)) continue;
      ++s;
      if ((w & GivenBit) || CandidateCount(w) == 1) ++k;
    }
  if (s == 0) {
    forms::MsgBox("There are no cells selected.");
    return;
  }
  if (k == 0) {
    forms::MsgBox(s == 1 ? "The selected cell can't be made into a given because it doesn't contain a single number."
                         : "None of the the selected cells can be made into givens because they don't contain single numbers.");
    return;
  }
  MessageText = s == 1 ? "Are you sure you want to make the selected cell into a given?"
                       : "Are you sure you want to make the selected cells (containing single numbers) into givens?";
  MessageResult = forms::MsgBox(MessageText, Question);
  if (MessageResult != AnswerYes) return;
  bool any = false;
  // Only selected cells with exactly one candidate and no given bit change; a cell that was given
  // already counts in k but is left as it is.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      int32_t& w = Cells[c][r];
      if ((w & SelectedBit) && !(w & GivenBit) && CandidateCount(w) == 1) {
        w |= GivenBit;
        any = true;
      }
    }
  // When every qualifying cell was given already, nothing changed, so no undo step is pushed.
  if (!any) return;
  PushUndoStep();
  RateGame();
  CountGivenCells();
  RefreshSolutionsWindow();
  Changed = true;
}

void HideSelectedCells(bool conditional, bool& Changed) {
  if (SearchLocked()) return;
  if (CountSelected() == 0) {
    forms::MsgBox("There are no cells selected.");
    return;
  }
  // The board and the level before the loop, put back if a rating is stopped.
  int32_t before[10][10];
  std::memcpy(before, Cells, sizeof before);
  const int32_t levelBefore = GameLevel;
  if (conditional) Host().SetBusyPointer(true);
  bool hidden = false, stopped = false;
  // Cells are tried column by column, and each conditional test rates the board with the cells
  // before it already hidden, so whether a cell can go depends on that order.
  for (int c = 1; c <= 9 && !stopped; ++c)
    for (int r = 1; r <= 9; ++r) {
      int32_t& w = Cells[c][r];
      if (!(w & SelectedBit) || !(w & GivenBit)) continue;
      w &= ~GivenBit;
      if (conditional) {
        if (!RateGame()) {
          // The break ends this column, and the !stopped test ends the outer loop.
          stopped = true;
          break;
        }
        // A cell whose loss leaves several solutions or none gets its given bit back and stays
        // shown.
        if (GameLevel == LevelMultipleSolutions || GameLevel == LevelImpossible) {
          w |= GivenBit;
          continue;
        }
      }
      // A hidden cell loses its candidates as well as its given bit.
      w &= ~CandidateMask;
      hidden = true;
    }
  if (conditional) Host().SetBusyPointer(false);
  if (stopped) {
    // A stopped rating decides nothing: the board goes back as it was found.
    std::memcpy(Cells, before, sizeof before);
    GameLevel = levelBefore;
    return;
  }
  // The last rating in the loop may be of a board whose cell then got its given bit back, and
  // without the condition no rating ran at all, so the final board is rated once more.
  RateGame();
  CountGivenCells();
  if (!hidden) return;
  PushUndoStep();
  RefreshSolutionsWindow();
  Changed = true;
}

bool SolutionBitsSolveGivens() {
  int32_t digit[10][10] = {};
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      const int32_t w = Cells[c][r];
      // The solution digit sits ten bits above the candidate bits, so the shift lines it up with
      // Bit[] and CandidateMask.
      const int32_t bits = (w & SolutionMask) >> 10;
      if (CandidateCount(bits) != 1) return false;
      digit[c][r] = LowestDigit(bits);
      // A given must hold exactly the candidate of its solution digit.
      if ((w & GivenBit) && (w & CandidateMask) != Bit[digit[c][r]]) return false;
    }
  // Each of the 27 houses must see all nine digits: a house with 5 twice leaves one bit unset and
  // fails.
  for (int h = 0; h < 27; ++h) {
    int32_t seen = 0;
    for (const CellRef& cell : Houses.cell[h]) seen |= Bit[digit[cell.col][cell.row]];
    if (seen != CandidateMask) return false;
  }
  return true;
}

void ReorientBoard(Orientation how) {
  int32_t old[10][10];
  std::memcpy(old, Cells, sizeof old);
  // Each target cell reads its source from the copy. With RotateLeft, new (c, r) takes old (10 -
  // r, c), so new (1, 1) comes from old (9, 1); the pattern point (9, 1) moves to (y, 10 - x) =
  // (1, 1) along with it.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      switch (how) {
        case Orientation::Flip: Cells[c][r] = old[c][10 - r]; break;
        case Orientation::Mirror: Cells[c][r] = old[10 - c][r]; break;
        case Orientation::RotateLeft: Cells[c][r] = old[10 - r][c]; break;
        case Orientation::RotateRight: Cells[c][r] = old[r][10 - c]; break;
      }
    }
  // PatternX[0] holds the number of pattern points, clamped so the loop stays inside 1..81.
  const int32_t n = std::clamp<int32_t>(PatternX[0], 0, 81);
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t x = PatternX[i], y = PatternY[i];
    switch (how) {
      case Orientation::Flip: PatternY[i] = 10 - y; break;
      case Orientation::Mirror: PatternX[i] = 10 - x; break;
      case Orientation::RotateLeft:
        PatternX[i] = y;
        PatternY[i] = 10 - x;
        break;
      case Orientation::RotateRight:
        PatternX[i] = 10 - y;
        PatternY[i] = x;
        break;
    }
  }
}

}  // namespace CNST

using namespace CNST;

namespace {

// An orientation change: the board and its pattern, one undo step, the solutions window and
// the redraw.
void Reorient(Orientation how) {
  if (SearchLocked()) return;
  ReorientBoard(how);
  // The turned board is pushed as a new undo step, so Undo can turn it back.
  PushUndoStep();
  RefreshSolutionsWindow();
  DrawBoard();
}

// After a change that ends its own command: alerts, the win, the redraw.
void ScanRedraw(frmMain& f) {
  RunAlertLogic(TechModeAlert);
  if (IsGridSolved()) GameWon();
  DrawBoard();
  f.refresh();
}

}  // namespace

void frmMain::mnuExposeSelectedCells_Click() {
  if (SearchLocked()) return;
  int s = 0;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if (Cells[c][r] & SelectedBit) ++s;
  if (s == 0) {
    forms::MsgBox("There are no cells selected.");
    return;
  }
  // The solution bits may be stale (a digit made a given since they were set) or come broken
  // from a file: only bits that solve the current givens are exposed.
  if (!SolutionBitsSolveGivens()) {
    forms::MsgBox(s == 1 ? "This cell is unknown." : "These cells are unknown.");
    return;
  }
  const int answer = forms::MsgBox(s == 1 ? "Are you sure you want to expose this cell?"
                                          : "Are you sure you want to expose these cells?",
                                   forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
  MessageResult = answer;
  if (answer != AnswerYes) return;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      int32_t& w = Cells[c][r];
      if (!(w & SelectedBit) || (w & GivenBit)) continue;
      // The candidates are replaced by the solution digit and the cell becomes given; given cells
      // are skipped above, so GivenCount rises only for new givens.
      w = (w & ~CandidateMask) | ((w & SolutionMask) >> 10) | GivenBit;
      ++GivenCount;
    }
  // The selection, the pattern and the cursor are cleared before the step is pushed.
  ClearCellFlags(SelectedBit);
  PatternX[0] = 0;
  CursorCol = CursorRow = DragCol = DragRow = 0;
  PushUndoStep();
  RateGame();
  RefreshSolutionsWindow();
  ScanRedraw(*this);
}

void frmMain::mnuFlipGrid_Click() { Reorient(Orientation::Flip); }
void frmMain::mnuMirrorGrid_Click() { Reorient(Orientation::Mirror); }
void frmMain::mnuRotateGrid90Left_Click() { Reorient(Orientation::RotateLeft); }
void frmMain::mnuRotateGrid90Right_Click() { Reorient(Orientation::RotateRight); }

void frmMain::mnuTakeSnapshot_Click() {
  if (SearchLocked()) return;
  CopyBoardToSlot(SlotSnapshot);
  if (!SoundOff) {
    // No volume of its own: it plays at the volume last set.
    SoundPath = AppFolder + "snapshot.wav";
    forms::Sound::play(SoundPath, forms::SndAsync | forms::SndNoDefault);
  }
  // StartGame disables this item again for a new or restarted game.
  mnuUseSnapshot.setEnabled(true);
}

void frmMain::mnuUseSnapshot_Click() {
  if (SearchLocked()) return;
  // Slot 101 may still hold an older game's board until a snapshot is taken in this one.
  if (!mnuUseSnapshot.enabled()) return;
  CopySlotToBoard(SlotSnapshot);
  CountGivenCells();
  RateGame();
  RefreshSolutionsWindow();
  // The restored board is pushed as a new step, so Undo returns to the board as it was before the
  // snapshot was used.
  PushUndoStep();
  ScanRedraw(*this);
}
