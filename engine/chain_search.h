// Pieces shared by the chain techniques: the neighbour slots and the depth-first chain walk of
// remote pairs and XY-chains, the cells that see both ends of a chain, and a chain's text,
// pattern and highlights.
#pragma once

#include <cstdint>
#include <string>

#include "engine/cells.h"

namespace CNST {

// The 27 neighbour slots of each cell, indexed [col][row][slot]: slots 1..9 the cells of its
// column in rows 1..9, 10..18 the cells of its row in columns 1..9, 19..27 the nine cells of
// its box column-major. Slot 0 is unused.
struct NeighborSlotTable {
  CellRef cell[10][10][28];
};
constexpr NeighborSlotTable MakeNeighborSlots() {
  NeighborSlotTable t{};
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      for (int k = 0; k < 9; ++k) {
        t.cell[c][r][1 + k] = {static_cast<int8_t>(c), static_cast<int8_t>(k + 1)};
        t.cell[c][r][10 + k] = {static_cast<int8_t>(k + 1), static_cast<int8_t>(r)};
        t.cell[c][r][19 + k] = {static_cast<int8_t>(BandStart[c] + k / 3),
                                static_cast<int8_t>(BandStart[r] + k % 3)};
      }
  return t;
}
inline constexpr NeighborSlotTable NeighborSlots = MakeNeighborSlots();

// True when two different cells share a column, a row or a box.
constexpr bool SeesCell(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  if (c1 == c2 && r1 == r2) return false;
  return c1 == c2 || r1 == r2 || (BandStart[c1] == BandStart[c2] && BandStart[r1] == BandStart[r2]);
}

// The most steps one call of a chain search takes (a step tries one neighbour or pops one
// cell). The searches are exhaustive, and their work grows exponentially with the cells that
// can link: on a board where most cells are bivalue an XY-chain search runs for hours, and on
// a board where many cells hold the same pair a remote-pair search never ends. A call that
// spends its steps ends as though its search were complete. The allowance lies far above what
// the boards of a rating need (well under a million steps) and bounds a call to a fraction of
// a second.
inline constexpr int64_t ChainSearchSteps = 50'000'000;
// Steps taken by the latest call of a chain search.
extern int64_t ChainSearchStepsTaken;
void ResetChainSearch();
// Whether the latest call of a chain search spent its steps before its search was complete.
inline bool ChainSearchCutShort() { return ChainSearchStepsTaken >= ChainSearchSteps; }

// A call's step allowance; records the steps taken when the call ends.
struct ChainStepAllowance {
  int64_t left = ChainSearchSteps;
  ChainStepAllowance() = default;
  ChainStepAllowance(const ChainStepAllowance&) = delete;
  ChainStepAllowance& operator=(const ChainStepAllowance&) = delete;
  ~ChainStepAllowance() { ChainSearchStepsTaken = ChainSearchSteps - left; }
};

// A chain as a stack: cells 1..ChainLength, the start at 1, the top last. NeighborStep counts
// the neighbours each position has tried.
struct ChainStack {
  int32_t ChainLength;
  int32_t ChainCol[82];
  int32_t ChainRow[82];
  int32_t NeighborStep[82];
};

enum class WalkEnd {
  Finished,
  Reported,
  OutOfSteps
};

// Makes the chain the one start cell.
inline void StartChain(ChainStack& chain, int32_t col, int32_t row) {
  chain.ChainLength = 1;
  chain.ChainCol[1] = col;
  chain.ChainRow[1] = row;
  chain.NeighborStep[1] = 0;
}

// The depth-first walk from the chain's start. The top cell tries its neighbours in turn:
// next(n, step, cell) gives the neighbour after the step-th of position n and advances step,
// or returns false when they are spent. A neighbour that canJoin(col, row) accepts is pushed
// with chainMark set, and joined() is called on the longer chain (true ends the walk as
// reported, with the chain and its marks as they stand). A top cell whose neighbours are spent,
// or a chain of maxLength cells, is popped and loses chainMark; the start keeps its mark.
// stepsLeft is shared by all walks of a call; when it runs out the chain is unwound to its
// start.
template <class Next, class CanJoin, class Joined>
WalkEnd WalkChains(ChainStack& chain, int32_t maxLength, int32_t chainMark, int64_t& stepsLeft, Next next,
                   CanJoin canJoin, Joined joined) {
  int32_t& n = chain.ChainLength;
  for (;;) {
    if (stepsLeft == 0) {
      for (; n > 1; --n) Cells[chain.ChainCol[n]][chain.ChainRow[n]] &= ~chainMark;
      return WalkEnd::OutOfSteps;
    }
    --stepsLeft;
    CellRef cell;
    if (n < maxLength && next(n, chain.NeighborStep[n], cell)) {
      if (canJoin(cell.col, cell.row)) {
        Cells[cell.col][cell.row] |= chainMark;
        ++n;
        chain.ChainCol[n] = cell.col;
        chain.ChainRow[n] = cell.row;
        chain.NeighborStep[n] = 0;
        if (joined()) return WalkEnd::Reported;
      }
      continue;
    }
    if (n == 1) return WalkEnd::Finished;
    Cells[chain.ChainCol[n]][chain.ChainRow[n]] &= ~chainMark;
    --n;
  }
}

// The cells that see both ends of a chain, in the order the XY-chains and the singles chains
// examine them (ends S and E, E's box column-major):
//   same column: the column, then the box when both ends share it; same row: likewise;
//   one box, no shared line: the box;
//   rows in one band: S's row inside E's box, then E's row inside S's box;
//   columns in one band: S's column inside E's box, then E's column inside S's box;
//   no shared band: (Sc, Er), then (Ec, Sr).
// Returns the number of cells written (at most 18). The ends themselves are listed too.
int ListCommonPeers(int32_t sc, int32_t sr, int32_t ec, int32_t er, CellRef cells[18]);

// Two blanks and the name of every stride-th chain cell from the first, all on one line.
std::string ChainCellNames(const int32_t col[], const int32_t row[], int32_t n, int32_t stride = 1);

// Puts chain cells 1..n into PatternX/PatternY with PatternX(0) = n and PatternY(0) = drawing,
// and highlights odd positions with oddBit and even positions with evenBit.
void MarkChainPattern(const int32_t col[], const int32_t row[], int32_t n, int32_t oddBit,
                      int32_t evenBit, int32_t drawing);

}  // namespace CNST
