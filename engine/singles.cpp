// Singles, the solver's plain eliminations and the given-conflict check.
#include "engine/singles.h"

#include "engine/cnst.h"

namespace CNST {

namespace {

// A cell counts as decided when its word holds exactly one candidate, whether it is a given or a
// placed cell.
bool IsDecided(int32_t word) { return CandidateCount(word) == 1; }

// The candidate digits of the decided cells among a cell's column, row and box.
int32_t PlacedAroundCell(int32_t col, int32_t row) {
  // House numbers run 0..8 for columns, 9..17 for rows and 18..26 for boxes; the same scheme
  // appears throughout this file.
  int32_t placed = 0;
  const int houses[3] = {col - 1, 9 + row - 1, 18 + BoxOf(col, row)};
  for (int h : houses)
    for (const CellRef& p : Houses.cell[h])
      if (IsDecided(Cells[p.col][p.row])) placed |= Cells[p.col][p.row];
  // Whole words are ORed in, so the mask strips the flag bits and keeps only digits.
  return placed & CandidateMask;
}

}  // namespace

// Checks each given against the other givens of its column, row and box, and reports any pair that
// shares a candidate. Apply mode stops at the first clash and returns true. Hint or Explain ends
// the call at the first clash MeetFinding accepts. Any other answer keeps scanning but still
// returns true, because found is already set. A clashing pair is met twice, once from each given.
bool FindGivenConflicts(int32_t Mode) {
  bool found = false;
  for (int32_t gc = 1; gc <= 9; ++gc)
    for (int32_t gr = 1; gr <= 9; ++gr) {
      const int32_t g = Cells[gc][gr];
      if (!(g & GivenBit)) continue;
      const int houses[3] = {gc - 1, 9 + gr - 1, 18 + BoxOf(gc, gr)};
      for (int h : houses)
        for (const CellRef& o : Houses.cell[h]) {
          if (o.col == gc && o.row == gr) continue;
          const int32_t other = Cells[o.col][o.row];
          if (!(other & GivenBit) || !(other & g & CandidateMask)) continue;
          found = true;
          if (Mode == TechModeApply) return true;
          const Meet meet = MeetFinding(Mode, o.col, o.row);
          if (meet == Meet::Hint) {
            WriteHint(Mode, "There's a conflict with given cells.", HouseDetail(h));
            return true;
          }
          if (meet == Meet::Explain) {
            static const char* const sameHouse[3] = {" in the same column.", " in the same row.",
                                                     " in the same box."};
            MessageTitle = "Conflict with given cells";
            MessageText += "Cell " + CellName(o.col, o.row) + " is a given cell" +
                           " which conflicts directly with the given cell " + CellName(gc, gr) +
                           sameHouse[KindOfHouse(h)];
            MarkHouse(h, DomainBit);
            Cells[o.col][o.row] |= PatternBit;
            Cells[gc][gr] |= PatternBit;
            return true;
          }
        }
    }
  return found;
}

// Looks for a house with exactly eight decided cells. The one undecided cell gets the single digit
// those eight do not hold. Example: the eight hold 1..8, so missing is Bit[9] and target is the
// remaining cell. A house with nine decided cells fails the count test, so target is always set
// when it is used.
void FindUnplacedLastCandidates(int32_t Mode, bool& Changed) {
  for (int h = 0; h < 27; ++h) {
    int decided = 0;
    int32_t placed = 0;
    CellRef target{0, 0};
    for (const CellRef& p : Houses.cell[h]) {
      const int32_t word = Cells[p.col][p.row];
      if (IsDecided(word)) {
        ++decided;
        placed |= word;
      } else {
        target = p;
      }
    }
    if (decided != 8) continue;
    const int32_t missing = ~placed & CandidateMask;
    // Eight decided cells that repeat a digit leave no single last candidate to name.
    if (CandidateCount(missing) != 1) continue;
    if (Cells[target.col][target.row] & GivenBit) continue;
    // In apply mode the set goes into Cells straight away, so houses scanned later in the same
    // loop already count this cell as decided.
    if (Mode == TechModeApply) {
      SetCandidates(target.col, target.row, missing, Changed);
      continue;
    }
    const Meet meet = MeetFinding(Mode, target.col, target.row);
    if (meet == Meet::Hint) {
      WriteHint(Mode, "There's an unplaced last candidate.", HouseDetail(h));
      return;
    }
    if (meet == Meet::Explain) {
      MessageTitle = "Unplaced last candidate";
      MessageText += "Cell " + CellName(target.col, target.row) + " is the last incomplete cell in " +
                     HouseName(h) + CR + "and must contain the last candidate which is a " +
                     DigitText(LowestDigit(missing)) + ".";
      MarkHouse(h, DomainBit);
      Cells[target.col][target.row] |= PatternBit;
      return;
    }
  }
}

// The digit comes from the decided cells around the cell, not from the cell's own candidates. An
// undecided cell whose three houses already place eight different digits is set to the ninth. If
// all nine digits are placed around it, missing is empty and the cell is skipped.
void FindUnplacedNakedSingles(int32_t Mode, bool& Changed) {
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      if (IsDecided(Cells[c][r]) || (Cells[c][r] & GivenBit)) continue;
      const int32_t missing = ~PlacedAroundCell(c, r) & CandidateMask;
      if (CandidateCount(missing) != 1) continue;
      if (Mode == TechModeApply) {
        SetCandidates(c, r, missing, Changed);
        continue;
      }
      const Meet meet = MeetFinding(Mode, c, r);
      if (meet == Meet::Hint) {
        WriteHint(Mode, "There's an unplaced naked single.",
                  "It's in the " + BoxName(c, r) + " box.");
        return;
      }
      if (meet == Meet::Explain) {
        MessageTitle = "Unplaced naked single";
        MessageText += "Cell " + CellName(c, r) + " must contain a " + DigitText(LowestDigit(missing)) +
                       " because it's the " + CR + "only unused number in its domain.";
        MarkHouse(c - 1, DomainBit);
        MarkHouse(9 + r - 1, DomainBit);
        MarkHouse(18 + BoxOf(c, r), DomainBit);
        Cells[c][r] |= PatternBit;
        return;
      }
    }
}

// Each decided cell takes its digit from every other cell of its three houses. Cells are read as
// the scan reaches them, so a later cell left with one candidate by an earlier removal is
// propagated in the same call.
void EliminateNakedSingles(int32_t /*Mode*/, bool& Changed) {
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      const int32_t word = Cells[c][r];
      if (!IsDecided(word)) continue;
      const int32_t digit = word & CandidateMask;
      const int houses[3] = {c - 1, 9 + r - 1, 18 + BoxOf(c, r)};
      for (int h : houses)
        for (const CellRef& p : Houses.cell[h])
          if (p.col != c || p.row != r) RemoveCandidates(p.col, p.row, digit, Changed);
    }
}

void FindHiddenSingles(int32_t Mode, bool& Changed) {
  // A private copy: decided cells keep their digit and carry MarkBit3; every other cell
  // starts with all nine digits and loses the digits placed in its houses.
  int32_t copy[10][10];
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      copy[c][r] = IsDecided(Cells[c][r]) ? (Cells[c][r] | MarkBit3)
                                          : ((Cells[c][r] & ~MarkBit3) | CandidateMask);
  for (int h = 0; h < 27; ++h) {
    int32_t placed = 0;
    for (const CellRef& p : Houses.cell[h])
      if (copy[p.col][p.row] & MarkBit3) placed |= copy[p.col][p.row];
    placed &= CandidateMask;
    for (const CellRef& p : Houses.cell[h])
      if (!(copy[p.col][p.row] & MarkBit3)) copy[p.col][p.row] &= ~placed;
  }

  // A digit already placed in the house is skipped. Otherwise, if exactly one undecided cell of
  // the house can still take it, that cell holds a hidden single. A digit with no place at all
  // leaves count at 0 and is not reported. PatternX and PatternY serve only as scratch; only entry
  // 1 is read. The copy is not refreshed after a set, so the whole call works from the cells as
  // they were decided at its start.
  for (int d = 1; d <= 9; ++d)
    for (int h = 0; h < 27; ++h) {
      int count = 0;
      bool placedHere = false;
      for (const CellRef& p : Houses.cell[h]) {
        const int32_t word = copy[p.col][p.row];
        if (!(word & Bit[d])) continue;
        if (word & MarkBit3) {
          placedHere = true;
          break;
        }
        ++count;
        PatternX[count] = p.col;
        PatternY[count] = p.row;
      }
      if (placedHere || count != 1) continue;
      const int32_t c = PatternX[1], r = PatternY[1];
      if (Mode == TechModeApply) {
        SetCandidates(c, r, Bit[d], Changed);
        continue;
      }
      const Meet meet = MeetFinding(Mode, c, r);
      if (meet == Meet::Hint) {
        WriteHint(Mode, "There's a hidden single.", HouseDetail(h));
        return;
      }
      if (meet == Meet::Explain) {
        MessageTitle = "Hidden single";
        MessageText += "Cell " + CellName(c, r) + " is the only cell in " + HouseName(h) +
                       " that can hold the number " + DigitText(d) + ".";
        MarkHouse(h, DomainBit);
        return;
      }
    }
}

// Works from the pencilmarks in Cells rather than a rebuilt copy. A house where a given holds the
// digit is skipped. Otherwise a digit found in exactly one cell of the house, decided or not, sets
// that cell to the digit.
void FindHiddenSinglesInPencilmarks(int32_t Mode, bool& Changed) {
  if (Mode != TechModeApply) return;  // a solver technique only
  for (int d = 1; d <= 9; ++d)
    for (int h = 0; h < 27; ++h) {
      int count = 0;
      bool givenHere = false;
      for (const CellRef& p : Houses.cell[h]) {
        const int32_t word = Cells[p.col][p.row];
        if (!(word & Bit[d])) continue;
        if (word & GivenBit) {
          givenHere = true;
          break;
        }
        ++count;
        PatternX[count] = p.col;
        PatternY[count] = p.row;
      }
      if (givenHere || count != 1) continue;
      SetCandidates(PatternX[1], PatternY[1], Bit[d], Changed);
    }
}

// For each two-candidate cell, every other cell in one of its houses that holds the same pair
// makes both digits leave the remaining seven cells of that house. Example: two row cells both
// holding {3,7} clear 3 and 7 from the rest of the row. Each pair is met again from its partner,
// and that second pass finds nothing left to remove.
void EliminateNakedPairs(int32_t /*Mode*/, bool& Changed) {
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      if (CountCandidates(c, r) != 2) continue;
      const int32_t pair = Cells[c][r] & CandidateMask;
      const int houses[3] = {c - 1, 9 + r - 1, 18 + BoxOf(c, r)};
      for (int h : houses) {
        for (const CellRef& q : Houses.cell[h]) {
          if ((q.col == c && q.row == r) || (Cells[q.col][q.row] & CandidateMask) != pair) continue;
          for (const CellRef& o : Houses.cell[h])
            if ((o.col != c || o.row != r) && (o.col != q.col || o.row != q.row))
              RemoveCandidates(o.col, o.row, pair, Changed);
        }
      }
    }
}

}  // namespace CNST
