// Singles chains: for one digit, chains of conjugate links (the only two places for the digit
// in a column, row or box). The chain's cells alternate between two colours, one of them true.
// A wrap (odd chain whose ends see each other) makes the start's colour false; a trap (even
// chain) takes the digit from every other cell that sees both ends.
#include <string>

#include "engine/chain_search.h"
#include "engine/chains.h"
#include "engine/cnst.h"

namespace CNST {

namespace {

// The chain of one search: positions 1..n with their cells and link states (0 just joined,
// 1 column tried, 2 row tried, 3 box tried).
struct SinglesChain {
  int32_t n;
  int32_t col[82];
  int32_t row[82];
  int32_t linkState[82];
};

enum class Outcome {
  Goes,
  Reported,
  StartEnds
};

// The conjugate partner of the chain's last cell through one of its units (0 column, 1 row,
// 2 box): the other cell when the unit holds the digit in exactly two cells and in no given.
bool FindPartner(int32_t col, int32_t row, int32_t unit, int32_t digitMask, CellRef& partner) {
  const int house = unit == 0 ? col - 1 : unit == 1 ? 9 + row - 1
                                                    : 18 + BoxOf(col, row);
  int count = 0;
  for (const CellRef& cell : Houses.cell[house]) {
    const int32_t word = Cells[cell.col][cell.row];
    if (!(word & digitMask)) continue;
    if (word & GivenBit) return false;
    if (++count > 2) return false;
    if (cell.col != col || cell.row != row) partner = cell;
  }
  return count == 2;
}

std::string ExplainWrap(const SinglesChain& chain, int32_t k, int32_t d) {
  const std::string digit = std::to_string(d);
  return "Cell " + CellName(chain.col[k], chain.row[k]) + " is a link in the following chain of " +
         digit + "'s which conflict with each other:" + CR + ChainCellNames(chain.col, chain.row, chain.n) +
         CR + CR + "The " + digit + "'s in these links can be removed:" + CR +
         ChainCellNames(chain.col, chain.row, chain.n, 2);
}

// An odd chain whose ends share a column, row or box: the digit leaves every odd position.
Outcome TestWrap(int32_t Mode, SinglesChain& chain, int32_t d, bool& Changed) {
  const int32_t n = chain.n;
  const int32_t sc = chain.col[1], sr = chain.row[1], ec = chain.col[n], er = chain.row[n];
  if (!SeesCell(sc, sr, ec, er)) return Outcome::Goes;
  for (int32_t k = 1; k <= n; k += 2) {
    if (Mode == TechModeApply) {
      RemoveCandidates(chain.col[k], chain.row[k], Bit[d], Changed);
      continue;
    }
    const Meet meet = MeetFinding(Mode, chain.col[k], chain.row[k]);
    if (meet == Meet::ScanOn) continue;
    if (meet == Meet::Hint) {
      WriteHint(Mode, "There's a conflict in a singles chain.", "It involves the number " + std::to_string(d));
      return Outcome::Reported;
    }
    MessageTitle = "Conflict in singles chain";
    MessageText += ExplainWrap(chain, k, d);
    MarkChainPattern(chain.col, chain.row, n, PatternBit, DomainBit, d);
    return Outcome::Reported;
  }
  return Mode == TechModeApply ? Outcome::StartEnds : Outcome::Goes;
}

// An even chain: its ends hold opposite colours, so the digit leaves the cells that see both.
Outcome TestTrap(int32_t Mode, SinglesChain& chain, int32_t d, bool& Changed) {
  const int32_t n = chain.n;
  CellRef cells[18];
  const int count = ListCommonPeers(chain.col[1], chain.row[1], chain.col[n], chain.row[n], cells);
  for (int i = 0; i < count; ++i) {
    const int32_t col = cells[i].col, row = cells[i].row;
    const int32_t word = Cells[col][row];
    if ((word & (MarkBit1 | GivenBit)) || !(word & Bit[d])) continue;
    if (Mode == TechModeApply) {
      RemoveCandidates(col, row, Bit[d], Changed);
      continue;
    }
    const Meet meet = MeetFinding(Mode, col, row);
    if (meet == Meet::ScanOn) continue;
    if (meet == Meet::Hint) {
      WriteHint(Mode, "There's a conflict with a singles chain.", "It involves the number " + std::to_string(d));
      return Outcome::Reported;
    }
    MessageTitle = "Conflict with singles chain";
    MessageText += "Cell " + CellName(col, row) + " contains a " + std::to_string(d) +
                   " which conflicts with the ends of the following chained cells:" + CR +
                   ChainCellNames(chain.col, chain.row, n);
    MarkChainPattern(chain.col, chain.row, n, PatternBit, DomainBit, d);
    return Outcome::Reported;
  }
  return Outcome::Goes;
}

// Grows every chain from the start at position 1, column link before row link before box link
// at each cell, a new cell always extended first. Every chain of two or more cells is tested
// when its last cell joins.
WalkEnd SearchSinglesChains(int32_t Mode, SinglesChain& chain, int32_t d, int32_t limit, int64_t& stepsLeft,
                            bool& Changed) {
  int32_t& n = chain.n;
  for (;;) {
    if (stepsLeft == 0) {
      for (; n > 1; --n) Cells[chain.col[n]][chain.row[n]] &= ~MarkBit1;
      return WalkEnd::OutOfSteps;
    }
    --stepsLeft;
    if (n < limit && chain.linkState[n] < 3) {
      const int32_t unit = chain.linkState[n]++;
      CellRef partner{};
      if (!FindPartner(chain.col[n], chain.row[n], unit, Bit[d], partner) ||
          (Cells[partner.col][partner.row] & MarkBit1))
        continue;
      ++n;
      chain.col[n] = partner.col;
      chain.row[n] = partner.row;
      chain.linkState[n] = 0;
      Cells[partner.col][partner.row] |= MarkBit1;
      const Outcome outcome = n % 2 == 0 ? TestTrap(Mode, chain, d, Changed) : TestWrap(Mode, chain, d, Changed);
      if (outcome == Outcome::Reported) return WalkEnd::Reported;
      if (outcome == Outcome::StartEnds) return WalkEnd::Finished;
      continue;
    }
    if (n == 1) return WalkEnd::Finished;
    Cells[chain.col[n]][chain.row[n]] &= ~MarkBit1;
    --n;
  }
}

}  // namespace

void FindSinglesChains(int32_t Mode, bool& Changed) {
  ChainStepAllowance steps;
  const int32_t limit = EffectiveLinkLimit(MaxSinglesLinks);
  if (limit == 0) return;
  ClearCellFlags(MarkBit1);
  SinglesChain chain;
  for (int32_t d = 1; d <= 9; ++d)
    for (int32_t c = 1; c <= 9; ++c)
      for (int32_t r = 1; r <= 9; ++r) {
        if ((Cells[c][r] & GivenBit) || !(Cells[c][r] & Bit[d])) continue;
        chain.n = 1;
        chain.col[1] = c;
        chain.row[1] = r;
        chain.linkState[1] = 0;
        Cells[c][r] |= MarkBit1;
        const WalkEnd end = SearchSinglesChains(Mode, chain, d, limit, steps.left, Changed);
        if (end == WalkEnd::Reported) return;
        ClearCellFlags(MarkBit1);
        if (end == WalkEnd::OutOfSteps) return;
      }
}

}  // namespace CNST
