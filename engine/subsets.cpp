// Naked and hidden subsets: singles, pairs, triples and quads within one house.
#include "engine/subsets.h"

#include "engine/cnst.h"

namespace CNST {

namespace {

const char* const SubsetName[5] = {"", "single", "pair", "triple", "quad"};

std::string NakedHouseDetail(int house) {
  return KindOfHouse(house) == HouseBox ? "It's in a 3x3 box." : HouseDetail(house);
}

// "column", "row" or "3x3 box": how the naked texts name the kind of a house.
const char* NakedHouseWord(int house) {
  switch (KindOfHouse(house)) {
    case HouseColumn:
      return "column";
    case HouseRow:
      return "row";
    default:
      return "3x3 box";
  }
}

int32_t DigitMask(const int32_t* digits, int32_t Size) {
  int32_t mask = 0;
  for (int32_t i = 0; i < Size; ++i) mask |= Bit[digits[i]];
  return mask;
}

// The explanation of naked finding X; the set cells of the house are PatternX/PatternY(1..n).
void ExplainNaked(int house, int n, int32_t D, int32_t Size, int32_t xc, int32_t xr) {
  const int32_t word = Cells[xc][xr];
  const int32_t held = word & D;
  MessageText = "Cell " + CellName(xc, xr);
  if (CandidateCount(held) == 1 && (word & CandidateMask) == D)
    MessageText += " conflicts with ";
  else
    MessageText += " contains a " + DigitList(held) + " which conflicts with ";
  if (Size == 1) {
    int other = 1;
    if (PatternX[1] == xc && PatternY[1] == xr) other = 2;
    MessageText += "cell " + CellName(PatternX[other], PatternY[other]) + " in the same " +
                   NakedHouseWord(house) + "." + CR;
  } else {
    MessageText += "cells  ";
    for (int k = 1; k <= n; ++k)
      if (PatternX[k] != xc || PatternY[k] != xr) MessageText += CellName(PatternX[k], PatternY[k]) + " ";
    MessageText += std::string(1, CR) + "a naked " + SubsetName[Size] + " in the same " +
                   NakedHouseWord(house) + " containing the numbers " + DigitList(D);
  }
  MessageTitle = std::string("Conflict with naked ") + SubsetName[Size];
  for (int k = 1; k <= n; ++k)
    if (PatternX[k] != xc || PatternY[k] != xr) Cells[PatternX[k]][PatternY[k]] |= PatternBit;
  MarkHouse(house, DomainBit);
}

// Handles one naked finding by the mode; true when the procedure must return.
bool MeetNaked(int32_t Mode, bool& Changed, int house, int n, int32_t D, int32_t Size,
               const CellRef& x) {
  if (Mode == TechModeApply) {
    RemoveCandidates(x.col, x.row, D, Changed);
    return false;
  }
  switch (MeetFinding(Mode, x.col, x.row)) {
    case Meet::Hint:
      WriteHint(Mode, std::string("There's a conflict with a naked ") + SubsetName[Size] + ".",
                NakedHouseDetail(house));
      return true;
    case Meet::Explain:
      ExplainNaked(house, n, D, Size, x.col, x.row);
      return true;
    default:
      return false;
  }
}

// The explanation of hidden finding X; the set cells of the house are PatternX/PatternY(1..n).
void ExplainHidden(int house, int n, int32_t D, int32_t Size, int32_t xc, int32_t xr) {
  if (Size == 1) {
    MessageTitle = "Hidden single";
    MessageText = "Cell " + CellName(xc, xr) + " is the only cell in " + HouseName(house) +
                  " containing the number " + DigitList(D) + CR +
                  "All other numbers should be removed from this cell." + CR;
  } else {
    MessageTitle = std::string("Hidden ") + SubsetName[Size];
    MessageText = "Cells  ";
    for (int k = 1; k <= n; ++k) MessageText += CellName(PatternX[k], PatternY[k]) + " ";
    MessageText += std::string(" form a hidden ") + SubsetName[Size] + CR + " in " + HouseName(house) +
                   " containing the numbers " + DigitList(D) + CR + CR +
                   "All other numbers should be removed from these cells." + CR;
  }
  for (int k = 1; k <= n; ++k) Cells[PatternX[k]][PatternY[k]] |= PatternBit;
  MarkHouse(house, DomainBit);
}

}  // namespace

void FindNakedSubsets(int32_t Mode, bool& Changed, int32_t Size) {
  if (Size < 1 || Size > 4) return;

  // Eligibility of every cell as a set cell, recomputed at each call and left on the board.
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      Cells[c][r] &= ~MarkBit3;
      const int32_t count = CountCandidates(c, r);
      const bool eligible = count >= 2 || (count == 1 && (Size == 1 || IncludeSingles));
      if (eligible) Cells[c][r] |= MarkBit3;
    }

  int32_t digits[4];
  FirstCombination(digits, Size);
  do {
    const int32_t D = DigitMask(digits, Size);
    for (int h = 0; h < 27; ++h) {
      // Collecting pass: the eligible cells whose candidates all lie in D.
      int n = 0;
      int32_t U = 0;
      for (const CellRef& p : Houses.cell[h]) {
        const int32_t word = Cells[p.col][p.row];
        if (!(word & MarkBit3) || (word & CandidateMask & ~D)) continue;
        ++n;
        PatternX[n] = p.col;
        PatternY[n] = p.row;
        U |= word & CandidateMask;
      }
      if (U != D || n < Size) continue;

      // Second pass: meet the findings one by one over the current words.
      for (const CellRef& x : Houses.cell[h]) {
        const int32_t word = Cells[x.col][x.row];
        if ((word & GivenBit) || !(word & D)) continue;
        bool finding;
        if (n == Size) {
          finding = (word & CandidateMask & ~D) != 0;
        } else {
          // Over-full: the other cells that hold only digits of D, eligible or not.
          int32_t V = 0;
          for (const CellRef& o : Houses.cell[h]) {
            if (o.col == x.col && o.row == x.row) continue;
            const int32_t other = Cells[o.col][o.row] & CandidateMask;
            if (!(other & ~D)) V |= other;
          }
          finding = (word & V) != 0;
        }
        if (finding && MeetNaked(Mode, Changed, h, n, D, Size, x)) return;
      }
    }
  } while (NextCombination(digits, Size));
}

void FindHiddenSubsets(int32_t Mode, bool& Changed, int32_t Size) {
  if (Size < 1 || Size > 4) return;

  int32_t digits[4];
  FirstCombination(digits, Size);
  do {
    const int32_t D = DigitMask(digits, Size);
    for (int h = 0; h < 27; ++h) {
      // Collecting pass: the cells that hold a digit of D; some cells void the house.
      int n = 0;
      int32_t U = 0;
      bool voided = false;
      for (const CellRef& p : Houses.cell[h]) {
        const int32_t word = Cells[p.col][p.row];
        const int32_t held = word & D;
        if (!(word & CandidateMask) || ((word & GivenBit) && held)) {
          voided = true;
          break;
        }
        if (!held) continue;
        if (Size >= 2 && !IncludeSingles && CandidateCount(held) < 2) {
          voided = true;
          break;
        }
        ++n;
        PatternX[n] = p.col;
        PatternY[n] = p.row;
        U |= word & CandidateMask;
      }
      if (voided || n != Size || (U & D) != D) continue;

      // Second pass: every set cell with a candidate outside D is a finding.
      for (const CellRef& x : Houses.cell[h]) {
        const int32_t word = Cells[x.col][x.row];
        if ((word & GivenBit) || !(word & D) || !(word & CandidateMask & ~D)) continue;
        if (Mode == TechModeApply) {
          SetCandidates(x.col, x.row, word & D, Changed);
          continue;
        }
        switch (MeetFinding(Mode, x.col, x.row)) {
          case Meet::Hint:
            WriteHint(Mode, std::string("There's a hidden ") + SubsetName[Size] + ".", HouseDetail(h));
            return;
          case Meet::Explain:
            ExplainHidden(h, n, D, Size, x.col, x.row);
            return;
          default:
            break;
        }
      }
    }
  } while (NextCombination(digits, Size));
}

}  // namespace CNST
