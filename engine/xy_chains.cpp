// XY-chains and the XY-wing: chains of bivalue cells, each seeing the one before it and sharing
// a digit with it. When both ends keep the digit Z free, one of them holds Z, so Z leaves every
// cell that sees both ends. The XY-wing is the chain of exactly three cells.
#include <algorithm>
#include <string>

#include "engine/chain_search.h"
#include "engine/chains.h"
#include "engine/cnst.h"

namespace CNST {

namespace {

// Handles the cells that see both ends of a chain whose end digit Z is free at both ends.
// Chain cells (MarkBit3) and givens are no targets. Returns true when a report ends the call.
// A cell that sees both ends and can lose Z: it holds Z and is no chain cell nor a given.
bool IsTarget(int32_t word, int32_t z) { return !(word & (MarkBit3 | GivenBit)) && (word & Bit[z]); }

bool EvaluateXYChain(int32_t Mode, const ChainStack& chain, int32_t z, bool& Changed) {
  const int32_t n = chain.ChainLength;
  CellRef cells[18];
  const int count = ListCommonPeers(chain.ChainCol[1], chain.ChainRow[1], chain.ChainCol[n],
                                    chain.ChainRow[n], cells);
  for (int i = 0; i < count; ++i) {
    const int32_t col = cells[i].col, row = cells[i].row;
    if (!IsTarget(Cells[col][row], z)) continue;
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

// What a walk learns of the chains as it goes: per length, the chains built and the
// neighbours their top cells tried, and the lengths at which a chain would report.
struct ChainCensus {
  int64_t built[83] = {};
  int64_t tried[83] = {};
  bool reports[83] = {};
  // The steps of a whole walk bounded by `length`: a chain shorter than that takes a step per
  // neighbour tried and one to leave, a chain of that length one to leave.
  int64_t Steps(int32_t length) const {
    int64_t steps = built[length];
    for (int32_t n = 1; n < length; ++n) steps += tried[n] + built[n];
    return steps;
  }
};

// Whether a chain whose end digit Z is free at both ends would end a hint or an explanation:
// it has a target (when explaining, the selected cell). Changes nothing.
bool WouldReport(int32_t Mode, const ChainStack& chain, int32_t z) {
  const int32_t n = chain.ChainLength;
  CellRef cells[18];
  const int count = ListCommonPeers(chain.ChainCol[1], chain.ChainRow[1], chain.ChainCol[n],
                                    chain.ChainRow[n], cells);
  for (int i = 0; i < count; ++i) {
    const int32_t word = Cells[cells[i].col][cells[i].row];
    if (IsTarget(word, z) && (Mode != TechModeExplain || (word & SelectedBit))) return true;
  }
  return false;
}

// How a walk treats the chains it builds: as the technique does; the same, counting them; or
// a survey, which counts them and stops at the first that would report, changing nothing.
enum class WalkKind {
  Plain,
  Counted,
  Survey
};

template <WalkKind kind>
WalkEnd WalkXYChains(int32_t Mode, int32_t MinLength, int32_t MaxLength, bool& Changed,
                     ChainCensus* census, int64_t& stepsLeft) {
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
        if constexpr (kind != WalkKind::Plain) ++census->built[1];
        freeDigit[1] = Cells[c][r] & CandidateMask & ~Bit[z];
        freeSlot[1] = DigitSlot(Cells[c][r], freeDigit[1]);
        const WalkEnd end = WalkChains(
            chain, MaxLength, MarkBit3, stepsLeft,
            [&](int32_t n, int32_t& step, CellRef& cell) {
              const int32_t col = chain.ChainCol[n], row = chain.ChainRow[n];
              if (step == links.count[col][row][freeSlot[n]]) return false;
              cell = links.cell[col][row][freeSlot[n]][step++];
              if constexpr (kind != WalkKind::Plain) ++census->tried[n];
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
              if constexpr (kind != WalkKind::Plain) ++census->built[n];
              if (freeDigit[n] != Bit[z] || n < MinLength) return false;
              if constexpr (kind == WalkKind::Survey) {
                if (!WouldReport(Mode, chain, z)) return false;
                census->reports[n] = true;
                return true;
              }
              return EvaluateXYChain(Mode, chain, z, Changed);
            });
        if (end == WalkEnd::Reported) return end;
        if (end == WalkEnd::OutOfSteps) {
          Cells[c][r] &= ~MarkBit3;
          return end;
        }
      }
      Cells[c][r] &= ~MarkBit3;
    }
  return WalkEnd::Finished;
}

// One length searched alone, with its own step allowance, counted.
void SearchLength(int32_t Mode, int32_t length, ChainCensus& census) {
  ChainStepAllowance steps;
  bool Changed = false;
  census = ChainCensus{};
  WalkXYChains<WalkKind::Counted>(Mode, length, length, Changed, &census, steps.left);
}

}  // namespace

void FindXYChains(int32_t Mode, int32_t MinLength, int32_t MaxLength, bool& Changed) {
  ChainStepAllowance steps;
  if (MaxLength < 2) return;
  WalkXYChains<WalkKind::Plain>(Mode, MinLength, MaxLength, Changed, nullptr, steps.left);
}

void FindShortestXYChain(int32_t Mode, int32_t MaxLength) {
  // Each length is searched alone, up to the first that reports or spends its step allowance,
  // so a report names a shortest chain. Searched so, every length walks all the shorter chains
  // again: where chains grow long but their number hardly grows, the lengths took minutes.
  // Instead a survey of several lengths at once, which changes nothing, tells which length
  // would end the search: it stops at the first chain that would report, and counts the steps
  // of each length. Only the length that ends the search is searched alone. The result, the
  // marks and the steps taken are those of the lengths searched in turn.
  ChainCensus census;  // of the lengths up to `known`: searched, no report, steps not spent
  int32_t known = 1;
  // A survey changes nothing, so it may walk past the allowance: it finds the first length that
  // spends it too. A survey that runs out of its own steps halves the span of the next.
  const int64_t surveySteps = 2 * ChainSearchSteps;
  int32_t span = MaxLength;
  int32_t reportAt = 0;  // the shortest length at which a survey saw a report
  while (known < MaxLength) {
    // Where a survey saw a report, no longer length needs searching.
    const int32_t top = reportAt != 0 ? reportAt - 1 : MaxLength;
    int32_t next = known + 1;
    if (known >= 3) {
      // Each length adding to the steps what the last one added, times the ratio of the last
      // two additions, up to the length predicted to spend the allowance, and with room for
      // the survey to be wrong by a third.
      double steps = static_cast<double>(census.Steps(known));
      double added = steps - static_cast<double>(census.Steps(known - 1));
      const double ratio = added / std::max(1.0, static_cast<double>(census.Steps(known - 1) - census.Steps(known - 2)));
      const double room = 0.75 * static_cast<double>(surveySteps);
      int32_t more = 0;
      while (known + more < top && more < span) {
        added *= ratio;
        if (steps + added > room) break;
        steps += added;
        ++more;
        if (steps >= static_cast<double>(ChainSearchSteps)) break;
      }
      if (more >= 2) next = known + more;
    }
    if (next == known + 1) {
      SearchLength(Mode, next, census);
      if (!MessageText.empty() || ChainSearchCutShort()) return;
      known = next;
      if (reportAt == known) reportAt = 0;  // the report the survey saw is not the search's
    } else {
      ChainCensus survey;
      int64_t left = surveySteps;
      bool Changed = false;
      const WalkEnd end = WalkXYChains<WalkKind::Survey>(Mode, known + 1, next, Changed, &survey, left);
      if (end == WalkEnd::OutOfSteps) {
        span = (next - known) / 2;
        continue;
      }
      if (end == WalkEnd::Reported) {
        // The survey stops at its first report; a shorter length may report too.
        reportAt = known + 1;
        while (!survey.reports[reportAt]) ++reportAt;
        continue;
      }
      int32_t ends = 0;
      for (int32_t length = known + 1; length <= next && ends == 0; ++length)
        if (survey.Steps(length) >= ChainSearchSteps) ends = length;
      if (ends != 0) {
        SearchLength(Mode, ends, census);
        if (!MessageText.empty() || ChainSearchCutShort()) return;
        known = ends;  // not reached: the survey saw this length spend its steps
        continue;
      }
      census = survey;
      known = next;
      ChainSearchStepsTaken = census.Steps(known);
    }
    // No chain of this length, so none longer: the longest length's walk would end here too.
    if (census.built[known] == 0) return;
  }
}

}  // namespace CNST
