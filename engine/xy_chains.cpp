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

// The possible links of the bivalue cells, taken when the call starts: for each bivalue cell
// and each of its two digits (0 the lower, 1 the higher), the bivalue peers that hold the
// digit, in the order of the neighbour slots: its column, its row, then the cells of its box
// off its own column and row. During a call cells only lose the bivalue mark and bivalue cells
// keep their candidates, so no other cell can ever link.
struct LinkTable {
  uint8_t count[10][10][2];
  CellRef cell[10][10][2][20];
};

void BuildLinks(LinkTable& links) {
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      links.count[c][r][0] = links.count[c][r][1] = 0;
      if (!(Cells[c][r] & MarkBit2)) continue;
      const int32_t low = Bit[LowestDigit(Cells[c][r])];
      for (int32_t s = 1; s <= 27; ++s) {
        const CellRef peer = NeighborSlots.cell[c][r][s];
        if ((peer.col == c && peer.row == r) || (s >= 19 && (peer.col == c || peer.row == r))) continue;
        const int32_t word = Cells[peer.col][peer.row];
        if (!(word & MarkBit2)) continue;
        for (int k = 0; k < 2; ++k) {
          const int32_t digit = k == 0 ? low : (Cells[c][r] & CandidateMask & ~low);
          if (word & digit) links.cell[c][r][k][links.count[c][r][k]++] = peer;
        }
      }
    }
}

// Which of a bivalue word's two digits a one-digit mask is: 0 the lower, 1 the higher.
int DigitSlot(int32_t word, int32_t digit) { return Bit[LowestDigit(word)] == digit ? 0 : 1; }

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

  LinkTable links;
  BuildLinks(links);
  ChainStack chain;
  int32_t freeDigit[82];  // per position: the digit through which the next cell links
  int freeSlot[82];       // and which of the cell's digits it is
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      if (!(Cells[c][r] & MarkBit2)) continue;
      Cells[c][r] |= MarkBit3;
      for (int32_t z = 1; z <= 9; ++z) {
        if (!(Cells[c][r] & Bit[z])) continue;
        StartChain(chain, c, r);
        freeDigit[1] = Cells[c][r] & CandidateMask & ~Bit[z];
        freeSlot[1] = DigitSlot(Cells[c][r], freeDigit[1]);
        const WalkEnd end = WalkChains(
            chain, MaxLength, MarkBit3, steps.left,
            [&](int32_t n, int32_t& step, CellRef& cell) {
              const int32_t col = chain.ChainCol[n], row = chain.ChainRow[n];
              if (step == links.count[col][row][freeSlot[n]]) return false;
              cell = links.cell[col][row][freeSlot[n]][step++];
              return true;
            },
            [&](int32_t col, int32_t row) {
              const int32_t word = Cells[col][row];
              return !(word & MarkBit3) && (word & MarkBit2) && (word & freeDigit[chain.ChainLength]);
            },
            [&] {
              const int32_t n = chain.ChainLength;
              const int32_t word = Cells[chain.ChainCol[n]][chain.ChainRow[n]];
              freeDigit[n] = word & CandidateMask & ~freeDigit[n - 1];
              freeSlot[n] = DigitSlot(word, freeDigit[n]);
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
