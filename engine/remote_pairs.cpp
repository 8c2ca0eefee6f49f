// Remote pairs: chains of cells that hold the same two candidates and nothing else. Along a
// chain the two digits alternate, so the ends of an even chain hold different digits of the
// pair, and a cell that sees both ends holds neither.
#include <string>

#include "engine/chain_search.h"
#include "engine/chains.h"
#include "engine/cnst.h"

namespace CNST {

namespace {

// Marks the cells that see the chain's start, as the marks stand when a report ends the call.
void MarkCellsSeeingStart(int32_t sc, int32_t sr) {
  for (int32_t s = 1; s <= 27; ++s) {
    const CellRef cell = NeighborSlots.cell[sc][sr][s];
    Cells[cell.col][cell.row] |= MarkBit3;
  }
  Cells[sc][sr] &= ~MarkBit3;
}

// Handles the targets of an even chain: the cells of the end's column, the end's row and the
// rest of the end's box that see the start, are not the end, are not givens and hold a pair
// digit. Returns true when a report ends the call.
bool EvaluateRemotePair(int32_t Mode, const ChainStack& chain, int32_t pairMask, bool& Changed) {
  const int32_t n = chain.ChainLength;
  const int32_t sc = chain.ChainCol[1], sr = chain.ChainRow[1];
  const int32_t ec = chain.ChainCol[n], er = chain.ChainRow[n];
  for (int32_t s = 1; s <= 27; ++s) {
    const CellRef cell = NeighborSlots.cell[ec][er][s];
    if (s >= 19 && (cell.col == ec || cell.row == er)) continue;  // seen in the column or row
    const int32_t word = Cells[cell.col][cell.row];
    if (!SeesCell(sc, sr, cell.col, cell.row) || (cell.col == ec && cell.row == er) ||
        (word & GivenBit) || !(word & pairMask))
      continue;
    if (Mode == TechModeApply) {
      RemoveCandidates(cell.col, cell.row, pairMask, Changed);
      continue;
    }
    const Meet meet = MeetFinding(Mode, cell.col, cell.row);
    if (meet == Meet::ScanOn) continue;
    MarkCellsSeeingStart(sc, sr);
    const int32_t held = word & pairMask;
    if (meet == Meet::Hint) {
      WriteHint(Mode, "There's a conflict with a Remote Pair.",
                std::string(s <= 9 ? "It involves the number " : "It involves the numbers ") +
                    std::to_string(LowestDigit(held)));
      return true;
    }
    MessageTitle = "Conflict with remote pair";
    std::string digits = std::to_string(LowestDigit(held));
    if (CandidateCount(held) == 2) digits += " and a " + std::to_string(LowestDigit(held & ~Bit[LowestDigit(held)]));
    MessageText += "Cell " + CellName(cell.col, cell.row) + " contains a " + digits +
                   " which conflicts with the following chain of remote pairs:" + CR +
                   ChainCellNames(chain.ChainCol, chain.ChainRow, n);
    MarkChainPattern(chain.ChainCol, chain.ChainRow, n, DomainBit, PatternBit, 0);
    return true;
  }
  return false;
}

}  // namespace

void FindRemotePairs(int32_t Mode, bool& Changed) {
  ChainStepAllowance steps;
  const int32_t limit = EffectiveLinkLimit(MaxRPLinks);
  if (limit == 0) return;
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      Cells[c][r] &= ~MarkBits;
      if (CountCandidates(c, r) == 2) Cells[c][r] |= MarkBit1;
    }

  ChainStack chain;
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      if (!(Cells[c][r] & MarkBit1)) continue;
      // A start that lost a digit earlier in this call is searched with what it has left.
      const int32_t pairMask = Cells[c][r] & CandidateMask;
      StartChain(chain, c, r);
      Cells[c][r] |= MarkBit2;
      const WalkEnd end = WalkChains(
          chain, limit, MarkBit2, steps.left,
          [&](int32_t n, int32_t& step, CellRef& cell) {
            // All 27 slots, so the box cells on the top cell's column and row come twice.
            if (step == 27) return false;
            cell = NeighborSlots.cell[chain.ChainCol[n]][chain.ChainRow[n]][++step];
            return true;
          },
          [&](int32_t col, int32_t row) {
            const int32_t word = Cells[col][row];
            return !(word & MarkBit2) && (word & CandidateMask) == pairMask;
          },
          [&] { return chain.ChainLength % 2 == 0 && EvaluateRemotePair(Mode, chain, pairMask, Changed); });
      if (end == WalkEnd::Reported) return;
      Cells[c][r] &= ~MarkBit2;
      if (end == WalkEnd::OutOfSteps) return;
    }
}

}  // namespace CNST
