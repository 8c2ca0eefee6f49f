/*
 * Holds the board, its saved boards and the game counters, and the board operations the techniques
 * share. Cells and GridHistory slots use the same [column][row] layout with index 0 left unused,
 * so one memcpy moves a whole board. PushUndoStep keeps the newest step in slot 1, and
 * HistoryCount and UndoPosition count steps from there. SetCandidates is the one place a candidate
 * write happens, and RemoveCandidates goes through it.
 */
#include "engine/cells.h"

#include <algorithm>
#include <cstring>

namespace CNST {

int32_t Cells[10][10];
int32_t GridHistory[HistorySlots][10][10];
int32_t HistoryCount;
int32_t UndoPosition;
int32_t GivenCount;
bool GameModified;
// Starts at the same value that ResetCells restores.
int32_t GameLevel = LevelMultipleSolutions;

void ResetCells() {
  std::memset(Cells, 0, sizeof Cells);
  std::memset(GridHistory, 0, sizeof GridHistory);
  HistoryCount = 0;
  UndoPosition = 0;
  GivenCount = 0;
  GameModified = false;
  GameLevel = LevelMultipleSolutions;
}

void ClearCellFlags(int32_t Mask) {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] &= ~Mask;
}

int32_t CountCandidates(int32_t Col, int32_t Row) { return CandidateCount(Cells[Col][Row]); }

// Sets all nine candidates on every cell that is not a given, and keeps the word's other flags.
void FillUnknownCells() {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if (!(Cells[c][r] & GivenBit)) Cells[c][r] |= CandidateMask;
}

void CountGivenCells() {
  int32_t n = 0;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if (Cells[c][r] & GivenBit) ++n;
  GivenCount = n;
}

void CopyBoardToSlot(int slot) { std::memcpy(GridHistory[slot], Cells, sizeof Cells); }

void CopySlotToBoard(int slot) { std::memcpy(Cells, GridHistory[slot], sizeof Cells); }

void SaveStartingGrid() { CopyBoardToSlot(SlotStart); }

// The column pass also requires exactly one candidate in every cell. With one digit per cell, nine
// cells that together cover all nine digits hold each digit exactly once, so full coverage in
// every column, row and box means the grid is solved.
bool IsGridSolved() {
  for (int c = 1; c <= 9; ++c) {
    int32_t all = 0;
    for (int r = 1; r <= 9; ++r) {
      if (CountCandidates(c, r) != 1) return false;
      all |= Cells[c][r];
    }
    if ((all & CandidateMask) != CandidateMask) return false;
  }
  for (int r = 1; r <= 9; ++r) {
    int32_t all = 0;
    for (int c = 1; c <= 9; ++c) all |= Cells[c][r];
    if ((all & CandidateMask) != CandidateMask) return false;
  }
  for (int b = 0; b < 9; ++b) {
    int32_t all = 0;
    for (int c = BoxCol[b]; c < BoxCol[b] + 3; ++c)
      for (int r = BoxRow[b]; r < BoxRow[b] + 3; ++r) all |= Cells[c][r];
    if ((all & CandidateMask) != CandidateMask) return false;
  }
  return true;
}

// Slot 1 holds the newest board. If steps have been undone (UndoPosition > 1), they are dropped.
// For example, with HistoryCount 10 and UndoPosition 4, slots 4..10 move to 2..8, the count
// becomes 8, and the current board goes into slot 1.
void PushUndoStep() {
  // The counters may come from a game file: keep every index inside slots 1..100.
  HistoryCount = std::clamp<int32_t>(HistoryCount, 0, MaxUndoSteps);
  UndoPosition = std::clamp<int32_t>(UndoPosition, 0, HistoryCount);
  if (UndoPosition <= 1) {
    // Uses memmove because the source and target ranges overlap. Slots 1..99 shift to 2..100, and
    // the old slot 100 is lost.
    std::memmove(GridHistory[2], GridHistory[1], sizeof(GridHistory[0]) * (MaxUndoSteps - 1));
    if (HistoryCount < MaxUndoSteps) ++HistoryCount;
  } else {
    for (int s = 2; s <= HistoryCount - UndoPosition + 2; ++s)
      std::memcpy(GridHistory[s], GridHistory[s + UndoPosition - 2], sizeof(GridHistory[0]));
    HistoryCount = HistoryCount + 2 - UndoPosition;
  }
  CopyBoardToSlot(1);
  UndoPosition = 1;
  GameModified = true;
}

void SetCandidates(int32_t Col, int32_t Row, int32_t Digits, bool& Changed) {
  int32_t& word = Cells[Col][Row];
  if (word & GivenBit) return;  // no technique ever changes a given
  // Replaces only the candidate bits and keeps every other flag. Bits of Digits outside
  // CandidateMask are ignored.
  const int32_t updated = (word & ~CandidateMask) | (Digits & CandidateMask);
  if (updated != word) {
    word = updated;
    Changed = true;
  }
}

void RemoveCandidates(int32_t Col, int32_t Row, int32_t Digits, bool& Changed) {
  // Goes through SetCandidates so that the rule protecting givens and the Changed rule hold here
  // as well.
  SetCandidates(Col, Row, Cells[Col][Row] & ~Digits, Changed);
}

}  // namespace CNST
