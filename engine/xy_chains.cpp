// XY-chains and the XY-wing: chains of bivalue cells, each seeing the one before it and sharing
// a digit with it. When both ends keep the digit Z free, one of them holds Z, so Z leaves every
// cell that sees both ends. The XY-wing is the chain of exactly three cells.
#include <string>

#include "engine/chain_search.h"
#include "engine/chains.h"
#include "engine/cnst.h"

namespace CNST {

namespace {

// Handles the cells that see both ends of a chain whose end digit Z is free at both ends.
// Chain cells (MarkBit3) and givens are no targets. Returns true when a report ends the call.
bool EvaluateXYChain(int32_t Mode, const ChainStack& chain, int32_t z, bool& Changed) {
  const int32_t n = chain.ChainLength;
  CellRef cells[18];
  const int count = ListCommonPeers(chain.ChainCol[1], chain.ChainRow[1], chain.ChainCol[n],
                                    chain.ChainRow[n], cells);
  for (int i = 0; i < count; ++i) {
    const int32_t col = cells[i].col, row = cells[i].row;
    const int32_t word = Cells[col][row];
    if ((word & (MarkBit3 | GivenBit)) || !(word & Bit[z])) continue;
    if (Mode == TechModeApply) {
      RemoveCandidates(col, row, Bit[z], Changed);
      Cells[col][row] &= ~MarkBit2;  // no longer a link or a start in this call
      continue;
    }
    const Meet meet = MeetFinding(Mode, col, row);
    if (meet == Meet::ScanOn) continue;
    if (meet == Meet::Hint) {
      WriteHint(Mode, "There's a conflict with an XY-chain.", "It involves the number " + std::to_string(z));
      return true;
    }
    MessageTitle = n == 3 ? "Conflict with XY-wing (XY-chain)" : "Conflict with XY-chain";
    MessageText += "Cell " + CellName(col, row) + " contains a " + std::to_string(z) +
                   " which conflicts with the ends of the following chained cells:" + CR +
                   ChainCellNames(chain.ChainCol, chain.ChainRow, n);
    MarkChainPattern(chain.ChainCol, chain.ChainRow, n, DomainBit, PatternBit, -z);
    return true;
  }
  return false;
}

}  // namespace

void FindXYChains(int32_t Mode, int32_t MinLength, int32_t MaxLength, bool& Changed) {
  ChainStepAllowance steps;
  if (MaxLength < 2) return;
  // The links are the cells that are bivalue now; cells that become bivalue later in the call
  // wait for the next call.
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      Cells[c][r] &= ~MarkBits;
      if (CountCandidates(c, r) == 2) Cells[c][r] |= MarkBit2;
    }

  ChainStack chain;
  int32_t freeDigit[82];  // per position: the digit through which the next cell links
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      if (!(Cells[c][r] & MarkBit2)) continue;
      Cells[c][r] |= MarkBit3;
      for (int32_t z = 1; z <= 9; ++z) {
        if (!(Cells[c][r] & Bit[z])) continue;
        StartChain(chain, c, r);
        freeDigit[1] = Cells[c][r] & CandidateMask & ~Bit[z];
        const WalkEnd end = WalkChains(
            chain, MaxLength, MarkBit3, true, steps.left,
            [&](int32_t col, int32_t row) {
              const int32_t word = Cells[col][row];
              return !(word & MarkBit3) && (word & MarkBit2) && (word & freeDigit[chain.ChainLength]);
            },
            [&] {
              const int32_t n = chain.ChainLength;
              freeDigit[n] = Cells[chain.ChainCol[n]][chain.ChainRow[n]] & CandidateMask & ~freeDigit[n - 1];
              return freeDigit[n] == Bit[z] && n >= MinLength && EvaluateXYChain(Mode, chain, z, Changed);
            });
        if (end == WalkEnd::Reported) return;
        if (end == WalkEnd::OutOfSteps) {
          Cells[c][r] &= ~MarkBit3;
          return;
        }
      }
      Cells[c][r] &= ~MarkBit3;
    }
}

}  // namespace CNST
