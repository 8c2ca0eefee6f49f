// Column/row/box intersections and the fish (X-wing, Swordfish, Jellyfish).
#include "engine/intersections_fish.h"

#include "engine/cnst.h"

namespace CNST {

namespace {

// The six intersections, named forcing house / target house.
enum Intersection {
  ColumnRow,
  ColumnBox,
  RowColumn,
  RowBox,
  BoxColumn,
  BoxRow
};
const char* const IntersectionName[6] = {"column/row", "column/box", "row/column",
                                         "row/box", "box/column", "box/row"};
// Indexed by Intersection like IntersectionName; the two kinds that share a forcing house share a
// text.
const char* const RequirementText[6] = {
    " must appear due to column requirements.", " must appear due to column requirements.",
    " must appear due to row requirements.", " must appear due to row requirements.",
    " must appear due to box requirements.", " must appear due to box requirements."};

// A target must pass this before anything is removed or reported: the cell is not a given and
// still holds candidate N.
bool HoldsDigitNotGiven(int32_t col, int32_t row, int32_t N) {
  const int32_t word = Cells[col][row];
  return !(word & GivenBit) && (word & Bit[N]);
}

// The explanation of target T; the forcing cells are PatternX/PatternY(1..n).
void ExplainIntersection(Intersection kind, int32_t N, int n, int forcingHouse, int targetHouse,
                         int32_t tc, int32_t tr) {
  // Kinds whose target is a box always list every forcing cell, even when n is 1; a column/row or
  // row/column case with one forcing cell names just that cell.
  const bool groupForm = kind == ColumnBox || kind == RowBox || n > 1;
  MessageTitle = std::string("Conflict with ") + IntersectionName[kind] + " intersection";
  MessageText = "Cell " + CellName(tc, tr) + " contains a " + DigitText(N);
  if (groupForm) {
    MessageText += " which conflicts with cells ";
    for (int k = 1; k <= n; ++k) MessageText += CellName(PatternX[k], PatternY[k]) + " ";
    MessageText += CR + std::string("where the ");
  } else {
    MessageText += " which conflicts with cell " + CellName(PatternX[1], PatternY[1]) + CR +
                   " where the ";
  }
  MessageText += DigitText(N) + RequirementText[kind] + CR;
  // Forcing cells get PatternBit, and the forcing and target houses get DomainBit.
  for (int k = 1; k <= n; ++k) Cells[PatternX[k]][PatternY[k]] |= PatternBit;
  MarkHouse(forcingHouse, DomainBit);
  MarkHouse(targetHouse, DomainBit);
}

// Tests target T and, when it is a finding, handles it by the mode; true when the procedure
// must return.
bool MeetIntersection(int32_t Mode, bool& Changed, Intersection kind, int32_t N, int n,
                      int forcingHouse, int targetHouse, int32_t tc, int32_t tr) {
  // In apply mode each target loses N and scanning goes on; in other modes only a finding that
  // MeetFinding turns into a hint or an explanation stops the caller.
  if (!HoldsDigitNotGiven(tc, tr, N)) return false;
  if (Mode == TechModeApply) {
    RemoveCandidates(tc, tr, Bit[N], Changed);
    return false;
  }
  switch (MeetFinding(Mode, tc, tr)) {
    case Meet::Hint:
      WriteHint(Mode,
                std::string("There's a conflict with a ") + IntersectionName[kind] + " intersection.",
                "It involves the number " + DigitText(N));
      return true;
    case Meet::Explain:
      ExplainIntersection(kind, N, n, forcingHouse, targetHouse, tc, tr);
      return true;
    default:
      return false;
  }
}

// A column or row (house 0..17) as forcing house for digit N.
bool ScanLine(int32_t Mode, bool& Changed, int32_t N, int line) {
  int n = 0;
  for (const CellRef& p : Houses.cell[line]) {
    const int32_t word = Cells[p.col][p.row];
    // A cell without candidates ends the scan of this line with no finding.
    if (!(word & CandidateMask)) return false;
    if (!(word & Bit[N])) continue;
    // A fourth cell holding N is never collected, since more than three cells of a line cannot all
    // lie in one box.
    if (n == 3) return false;
    ++n;
    PatternX[n] = p.col;
    PatternY[n] = p.row;
  }
  if (n == 0) return false;
  const bool isColumn = KindOfHouse(line) == HouseColumn;
  const int32_t xc = PatternX[1], xr = PatternY[1];

  // With one cell left for N, the crossing line through it loses N elsewhere. For a column whose
  // only N is in row 4, cross is 9 + 4 - 1 = 12, the house of row 4.
  if (n == 1) {
    const int cross = isColumn ? 9 + xr - 1 : xc - 1;
    for (const CellRef& q : Houses.cell[cross])
      if ((q.col != xc || q.row != xr) &&
          MeetIntersection(Mode, Changed, isColumn ? ColumnRow : RowColumn, N, n, line, cross, q.col,
                           q.row))
        return true;
  }
  // Only the first and last collected cells are compared; when they share a band, N in the box off
  // the forcing line becomes a target.
  const bool oneBand = isColumn ? BandStart[xr] == BandStart[PatternY[n]]
                                : BandStart[xc] == BandStart[PatternX[n]];
  if (oneBand) {
    const int box = 18 + BoxOf(xc, xr);
    for (const CellRef& q : Houses.cell[box]) {
      // Cells on the forcing line itself are not targets.
      if (isColumn ? q.col == xc : q.row == xr) continue;
      if (MeetIntersection(Mode, Changed, isColumn ? ColumnBox : RowBox, N, n, line, box, q.col, q.row))
        return true;
    }
  }
  return false;
}

// A box (house 18..26) as forcing house for digit N.
bool ScanBox(int32_t Mode, bool& Changed, int32_t N, int box) {
  // The second N cell fixes whether the box's N cells share the first one's column or its row;
  // every later cell must agree. A cell on neither line, for example at (5,2) after (4,1), ends
  // the scan.
  enum {
    Unknown,
    InColumn,
    InRow
  } lineKind = Unknown;
  int n = 0;
  for (const CellRef& p : Houses.cell[box]) {
    const int32_t word = Cells[p.col][p.row];
    if (!(word & CandidateMask)) return false;
    if (!(word & Bit[N])) continue;
    if (n >= 1) {
      const bool sameColumn = p.col == PatternX[1], sameRow = p.row == PatternY[1];
      if (lineKind == Unknown) lineKind = sameColumn ? InColumn : sameRow ? InRow
                                                                          : Unknown;
      if ((lineKind == Unknown) || (lineKind == InColumn && !sameColumn) ||
          (lineKind == InRow && !sameRow))
        return false;
    }
    ++n;
    PatternX[n] = p.col;
    PatternY[n] = p.row;
  }
  if (n == 0) return false;
  const int32_t xc = PatternX[1], xr = PatternY[1];
  // House numbers of the first cell's column and row, used only to mark the explanation.
  const int column = xc - 1, row = 9 + xr - 1;

  // A single N in the box is forced, so every other cell of its column and row is a target, box
  // cells included.
  if (n == 1) {
    for (int32_t i = 1; i <= 9; ++i) {
      if (i != xr && MeetIntersection(Mode, Changed, BoxColumn, N, n, box, column, xc, i)) return true;
      if (i != xc && MeetIntersection(Mode, Changed, BoxRow, N, n, box, row, i, xr)) return true;
    }
  } else if (lineKind == InColumn) {
    // N is confined to one column of the box, so only that column's cells in other bands are
    // targets.
    for (int32_t r = 1; r <= 9; ++r)
      if (BandStart[r] != BandStart[xr] &&
          MeetIntersection(Mode, Changed, BoxColumn, N, n, box, column, xc, r))
        return true;
  } else {
    // Reached only with lineKind InRow, since a second cell on neither line has already returned.
    for (int32_t c = 1; c <= 9; ++c)
      if (BandStart[c] != BandStart[xc] &&
          MeetIntersection(Mode, Changed, BoxRow, N, n, box, row, c, xr))
        return true;
  }
  return false;
}

// The fish of both procedures. A line is a column when byRows is false, else a row; the base
// lines and the cover (cross) lines are numbered 1..9.
void FindFish(int32_t Mode, bool& Changed, int32_t Size, bool byRows) {
  if (Size < 2 || Size > 4) return;
  static const char* const fishTitle[5] = {"", "", "X-wing", "Swordfish", "Jellyfish"};
  static const char* const fishHint[5] = {"", "", "There's a conflict with an X-wing.",
                                          "There's a conflict with a Swordfish.",
                                          "There's a conflict with a Jellyfish."};
  // The word of the cell on base (or any) line `line` at position `cross` of it.
  auto word = [byRows](int32_t line, int32_t cross) -> int32_t& {
    return byRows ? Cells[cross][line] : Cells[line][cross];
  };

  int32_t base[4];
  FirstCombination(base, Size);
  do {
    int32_t baseMask = 0;
    for (int32_t i = 0; i < Size; ++i) baseMask |= Bit[base[i]];
    for (int32_t N = 1; N <= 9; ++N) {
      int32_t count[10] = {};
      int32_t coverMask = 0;
      int32_t covers = 0;
      bool givenUp = false;
      // Records in coverMask the positions where the base lines hold N. A base line without N, or
      // more than Size distinct positions, drops the digit. For an X-wing on columns 2 and 7 with
      // N only in rows 3 and 8, covers is 2.
      for (int32_t i = 0; i < Size && !givenUp; ++i) {
        bool anywhere = false;
        for (int32_t x = 1; x <= 9 && !givenUp; ++x) {
          if (!(word(base[i], x) & Bit[N])) continue;
          anywhere = true;
          ++count[x];
          if (!(coverMask & Bit[x])) {
            coverMask |= Bit[x];
            if (++covers > Size) givenUp = true;
          }
        }
        if (!anywhere) givenUp = true;
      }
      if (givenUp) continue;
      // A position holding N in one base line only voids the fish, and the positions must number
      // exactly Size.
      bool voided = false;
      for (int32_t x = 1; x <= 9; ++x)
        if (count[x] == 1) voided = true;
      if (voided || covers != Size) continue;

      // Targets are cells on a cover line outside every base line.
      for (int32_t cover = 1; cover <= 9; ++cover) {
        if (!(coverMask & Bit[cover])) continue;
        for (int32_t line = 1; line <= 9; ++line) {
          if (baseMask & Bit[line]) continue;
          const int32_t tc = byRows ? cover : line, tr = byRows ? line : cover;
          if (!HoldsDigitNotGiven(tc, tr, N)) continue;
          if (Mode == TechModeApply) {
            RemoveCandidates(tc, tr, Bit[N], Changed);
            continue;
          }
          const Meet meet = MeetFinding(Mode, tc, tr);
          if (meet == Meet::Hint) {
            WriteHint(Mode, fishHint[Size], "It involves the number " + DigitText(N));
            return;
          }
          if (meet != Meet::Explain) continue;
          std::string baseLabels, coverLabels;
          // Labels are gathered in ascending line order from the two masks.
          for (int32_t k = 1; k <= 9; ++k) {
            if (baseMask & Bit[k]) baseLabels += byRows ? RowLabel(k) : ColumnLabel(k);
            if (coverMask & Bit[k]) coverLabels += byRows ? ColumnLabel(k) : RowLabel(k);
          }
          const std::string sizes = DigitText(Size) + "-column/" + DigitText(Size);
          MessageTitle = std::string("Conflict with ") + fishTitle[Size];
          MessageText = "Cell " + CellName(tc, tr) + " contains a " + DigitText(N) +
                        " which conflicts with a " + sizes;
          if (byRows)
            MessageText += "-row exclusive intersection. " + std::string(1, CR) + "Rows: " + baseLabels +
                           "    Columns: " + coverLabels;
          else
            MessageText += "-row intersection " + std::string(1, CR) + "Columns: " + baseLabels +
                           "    Rows: " + coverLabels;
          // On the base lines, cells holding N get PatternBit and the rest get DomainBit.
          for (int32_t i = 0; i < Size; ++i)
            for (int32_t x = 1; x <= 9; ++x) {
              int32_t& w = word(base[i], x);
              w |= (w & Bit[N]) ? PatternBit : DomainBit;
            }
          // One explanation ends the search; apply mode alone runs through every combination and
          // digit.
          return;
        }
      }
    }
  } while (NextCombination(base, Size));
}

}  // namespace

// Digit by digit, the 18 lines and then the 9 boxes are tried as forcing houses; the first scan
// that reports a hint or an explanation ends the search.
void FindIntersections(int32_t Mode, bool& Changed) {
  for (int32_t N = 1; N <= 9; ++N) {
    for (int line = 0; line < 18; ++line)
      if (ScanLine(Mode, Changed, N, line)) return;
    for (int box = 18; box < 27; ++box)
      if (ScanBox(Mode, Changed, N, box)) return;
  }
}

// Base lines are columns and cover lines are rows.
void FindFishByColumns(int32_t Mode, bool& Changed, int32_t Size) { FindFish(Mode, Changed, Size, false); }

// Base lines are rows and cover lines are columns.
void FindFishByRows(int32_t Mode, bool& Changed, int32_t Size) { FindFish(Mode, Changed, Size, true); }

}  // namespace CNST
