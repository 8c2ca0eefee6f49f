// XYZ-, WXYZ- and hinge wings: a hinge of Size candidates and, for one of its digits Z, a wing
// {Z, X} that sees the hinge for every other hinge digit X. Z then lies in the hinge or in a
// wing, so it leaves every other cell that sees the hinge and all the wings.
#include <string>

#include "engine/chains.h"
#include "engine/cnst.h"

namespace CNST {

namespace {

struct Hinge {
  int32_t col;
  int32_t row;
  bool rowPass;  // the line is the hinge's row (else its column)
};

// The k-th cell (1..9) of the hinge's line.
CellRef LineCell(const Hinge& h, int32_t k) {
  return h.rowPass ? CellRef{static_cast<int8_t>(k), static_cast<int8_t>(h.row)}
                   : CellRef{static_cast<int8_t>(h.col), static_cast<int8_t>(k)};
}

bool InHingeBox(const Hinge& h, const CellRef& cell) {
  return BandStart[cell.col] == BandStart[h.col] && BandStart[cell.row] == BandStart[h.row];
}

const char* WingName(int32_t Size) { return Size == 3 ? "XYZ-Wing" : Size == 4 ? "WXYZ-Wing"
                                                                               : "Hinge-Wing"; }

// "There's a conflict with an XYZ-Wing.", or "There's an XYZ-Wing." for a row pass whose wings
// lie on the row only, one of them outside the box.
std::string HintSentence(int32_t Size, bool plainForm) {
  const std::string article = Size == 3 ? "an " : "a ";
  return (plainForm ? "There's " : "There's a conflict with ") + article + WingName(Size) + ".";
}

// Handles one target; returns true when a report ends the call.
bool MeetWingTarget(int32_t Mode, const Hinge& h, const CellRef& target, int32_t z, int32_t Size,
                    bool plainHint, bool& Changed) {
  if (Mode == TechModeApply) {
    RemoveCandidates(target.col, target.row, Bit[z], Changed);
    return false;
  }
  const Meet meet = MeetFinding(Mode, target.col, target.row);
  if (meet == Meet::ScanOn) return false;
  if (meet == Meet::Hint) {
    MessageText = HintSentence(Size, plainHint);
    if (Mode == TechModeHintHouse) MessageText += std::string{CR, CR} + "The hinge cell is " + CellName(h.col, h.row);
    return true;
  }
  MessageTitle = WingName(Size);
  MessageText = "Cell " + CellName(target.col, target.row) + " contains a " + std::to_string(z) +
                " which conflicts with:" + CR + "     hinge cell " + CellName(h.col, h.row) + " and " + CR +
                "     wing cells ";
  for (int32_t k = 1; k <= Size - 1; ++k) {
    MessageText += CellName(PatternX[k], PatternY[k]) + " ";
    Cells[PatternX[k]][PatternY[k]] |= DomainBit;
  }
  Cells[h.col][h.row] |= PatternBit;
  return true;
}

// Looks for targets of Z in the region that sees the hinge and every wing. Returns true when a
// report ends the call.
bool EvaluateWing(int32_t Mode, const Hinge& h, int32_t z, int32_t Size, bool lineWingOutsideBox,
                  bool boxWingFound, bool& Changed) {
  CellRef region[18];
  int count = 0;
  if (lineWingOutsideBox && boxWingFound) {
    const int32_t first = h.rowPass ? BandStart[h.col] : BandStart[h.row];
    for (int32_t k = first; k < first + 3; ++k) region[count++] = LineCell(h, k);
  } else {
    if (!boxWingFound)
      for (int32_t k = 1; k <= 9; ++k) region[count++] = LineCell(h, k);
    if (!lineWingOutsideBox)
      for (const CellRef& cell : Houses.cell[18 + BoxOf(h.col, h.row)]) region[count++] = cell;
  }
  const bool plainHint = h.rowPass && lineWingOutsideBox && !boxWingFound;
  for (int i = 0; i < count; ++i) {
    const int32_t word = Cells[region[i].col][region[i].row];
    if ((word & (GivenBit | MarkBit3)) || !(word & Bit[z])) continue;
    if (MeetWingTarget(Mode, h, region[i], z, Size, plainHint, Changed)) return true;
  }
  return false;
}

// One pass over the hinge's column or row: for every hinge digit Z, the first wing of each
// other digit X on the line, or failing that in the box. Wings get MarkBit3 for the rest of the
// pass. Returns true when a report ends the call.
bool WingPass(int32_t Mode, const Hinge& h, int32_t Size, bool& Changed) {
  const int32_t hingeDigits = Cells[h.col][h.row] & CandidateMask;
  CellRef passWings[72];
  int passWingCount = 0;
  for (int32_t z = 1; z <= 9; ++z) {
    if (!(hingeDigits & Bit[z])) continue;
    int32_t wingCount = 0;
    bool lineWingOutsideBox = false, boxWingFound = false, allWings = true;
    for (int32_t x = 1; x <= 9 && allWings; ++x) {
      if (x == z || !(hingeDigits & Bit[x])) continue;
      const int32_t wingMask = Bit[z] | Bit[x];
      CellRef wing{0, 0};
      for (int32_t k = 1; k <= 9 && wing.col == 0; ++k) {
        const CellRef cell = LineCell(h, k);
        if ((cell.col != h.col || cell.row != h.row) && (Cells[cell.col][cell.row] & CandidateMask) == wingMask) {
          wing = cell;
          if (!InHingeBox(h, cell)) lineWingOutsideBox = true;
        }
      }
      if (wing.col == 0)
        for (const CellRef& cell : Houses.cell[18 + BoxOf(h.col, h.row)])
          if ((cell.col != h.col || cell.row != h.row) && (Cells[cell.col][cell.row] & CandidateMask) == wingMask) {
            wing = cell;
            boxWingFound = true;
            break;
          }
      if (wing.col == 0) {
        allWings = false;
        break;
      }
      ++wingCount;
      PatternX[wingCount] = wing.col;
      PatternY[wingCount] = wing.row;
      Cells[wing.col][wing.row] |= MarkBit3;
      passWings[passWingCount++] = wing;
    }
    if (allWings && wingCount == Size - 1 &&
        EvaluateWing(Mode, h, z, Size, lineWingOutsideBox, boxWingFound, Changed))
      return true;
  }
  for (int i = 0; i < passWingCount; ++i) Cells[passWings[i].col][passWings[i].row] &= ~MarkBit3;
  return false;
}

}  // namespace

void FindWings(int32_t Mode, bool& Changed, int32_t Size) {
  ClearCellFlags(MarkBit3);
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      if ((Cells[c][r] & GivenBit) || CountCandidates(c, r) != Size) continue;
      Cells[c][r] |= MarkBit3;
      if (WingPass(Mode, {c, r, false}, Size, Changed) || WingPass(Mode, {c, r, true}, Size, Changed)) return;
      Cells[c][r] &= ~MarkBit3;
    }
}

}  // namespace CNST
