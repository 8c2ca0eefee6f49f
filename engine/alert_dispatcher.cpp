// The technique contract's shared buffers, cell names and the alert dispatcher.
#include <cstring>

#include "engine/chain_search.h"
#include "engine/cnst.h"

namespace CNST {

// Holds the text a technique leaves. The dispatcher takes a non-empty MessageText as the sign that
// a finding was reported, and it stops scanning there.
std::string MessageText;
std::string MessageTitle;
// Element 0 of PatternX holds the pattern's cell count and element 0 of PatternY holds the drawing
// code (see MarkChainPattern). Elements 1..81 hold the cells.
int32_t PatternX[82];
int32_t PatternY[82];

void ResetTechniqueBuffers() {
  MessageText.clear();
  MessageTitle.clear();
  std::memset(PatternX, 0, sizeof PatternX);
  std::memset(PatternY, 0, sizeof PatternY);
}

namespace {

// Gives the label for n = 1..9 in the chosen notation. Notation 0 is the digit, 1 and 2 are
// letters with 9 written as J or j instead of I, and 3 and 4 are the prefix letter followed by the
// digit (n = 5 in notation 3 with 'C' gives "C5"). An n outside 1..9 or an unknown notation gives
// an empty string.
std::string Label(int32_t notation, int32_t n, char upperPrefix, char lowerPrefix) {
  if (n < 1 || n > 9) return {};
  switch (notation) {
    case 0:
      return std::string(1, static_cast<char>('0' + n));
    case 1:
      return std::string(1, n == 9 ? 'J' : static_cast<char>('A' + n - 1));
    case 2:
      return std::string(1, n == 9 ? 'j' : static_cast<char>('a' + n - 1));
    case 3:
      return std::string{upperPrefix, static_cast<char>('0' + n)};
    case 4:
      return std::string{lowerPrefix, static_cast<char>('0' + n)};
    default:
      return {};
  }
}

// Runs one technique's calls in their order, each with a fresh Changed the dispatcher ignores.
// Returns true as soon as a call has left a text, which ends the whole scan.
bool RunAlertTechnique(int32_t t, int32_t Mode) {
  // MessageText is not cleared between calls, so this only tells whether some text is present once
  // the call returns. The || chains below stop at the first call that returns true.
  auto leftText = [](auto&& call) {
    bool Changed = false;
    call(Changed);
    return !MessageText.empty();
  };
  switch (t) {
    case TechNakedSingles:
      return leftText([&](bool& c) { FindUnplacedLastCandidates(Mode, c); }) ||
             leftText([&](bool& c) { FindUnplacedNakedSingles(Mode, c); }) ||
             leftText([&](bool& c) { FindNakedSubsets(Mode, c, 1); });
    case TechHiddenSingles:
      return leftText([&](bool& c) { FindHiddenSingles(Mode, c); }) ||
             leftText([&](bool& c) { FindHiddenSubsets(Mode, c, 1); });
    case TechNakedPairs:
    case TechNakedTriples:
    case TechNakedQuads:
      // Maps the technique number to a subset size: 3 becomes 2, 5 becomes 3 and 7 becomes 4.
      return leftText([&](bool& c) { FindNakedSubsets(Mode, c, t / 2 + 1); });
    case TechHiddenPairs:
    case TechHiddenTriples:
    case TechHiddenQuads:
      // Maps the technique number to a subset size: 4 becomes 2, 6 becomes 3 and 8 becomes 4.
      return leftText([&](bool& c) { FindHiddenSubsets(Mode, c, t / 2); });
    case TechIntersections:
      return leftText([&](bool& c) { FindIntersections(Mode, c); });
    case TechXWing:
    case TechSwordfish:
    case TechJellyfish:
      // Maps the technique number to the fish size: 10 becomes 2, 11 becomes 3 and 12 becomes 4.
      // Columns are tried before rows.
      return leftText([&](bool& c) { FindFishByColumns(Mode, c, t - 8); }) ||
             leftText([&](bool& c) { FindFishByRows(Mode, c, t - 8); });
    case TechXYWing:
      return leftText([&](bool& c) { FindXYChains(Mode, 3, 3, c); });
    case TechRemotePairs:
      return leftText([&](bool& c) { FindRemotePairs(Mode, c); });
    case TechXYChains: {
      // Alerts take every chain at once; a text reports the shortest chain first. A length whose
      // search spent its steps leaves the longer ones out of reach too.
      const int32_t limit = EffectiveLinkLimit(MaxXYLinks);
      if (Mode == TechModeAlert) return leftText([&](bool& c) { FindXYChains(Mode, 0, limit, c); });
      FindShortestXYChain(Mode, limit);
      return !MessageText.empty();
    }
    case TechXYZWing:
      return leftText([&](bool& c) { FindWings(Mode, c, 3); });
    case TechWXYZWing:
      // Tries each wing size from 4 up to 9 and stops at the first size that leaves a text.
      for (int32_t size = 4; size <= 9; ++size)
        if (leftText([&](bool& c) { FindWings(Mode, c, size); })) return true;
      return false;
    case TechSinglesChains:
      return leftText([&](bool& c) { FindSinglesChains(Mode, c); });
    default:
      return false;
  }
}

}  // namespace

std::string ColumnLabel(int32_t Col) { return Label(ColumnNotation, Col, 'C', 'c'); }

std::string RowLabel(int32_t Row) { return Label(RowNotation, Row, 'R', 'r'); }

// The row picks upper, center or lower, and the column adds a suffix. The middle box is plain
// "center", not "center-center". Column 5 with row 2 gives "upper-center", and column 1 with row 8
// gives "lower-left".
std::string BoxName(int32_t Col, int32_t Row) {
  std::string name = Row >= 7 ? "lower" : Row >= 4 ? "center"
                                                   : "upper";
  if (Col >= 7) {
    name += "-right";
  } else if (Col >= 4) {
    if (name != "center") name += "-center";
  } else {
    name += "-left";
  }
  return name;
}

// Entry 0 of each table is empty. An out-of-range CoordBrackets drops both brackets, and an
// out-of-range separator drops the separator. With RowFirst, brackets 1, separator 1 and digit
// notation, row 3 column 5 reads "(3,5)".
std::string CellName(int32_t Col, int32_t Row) {
  static const char* const open[] = {"", "(", "{", "[", "<"};
  static const char* const close[] = {"", ")", "}", "]", ">"};
  static const char* const separators[] = {"", ",", "-", "/"};
  const bool bracketsKnown = CoordBrackets >= 0 && CoordBrackets <= 4;
  const bool separatorKnown = CoordSeparator >= 0 && CoordSeparator <= 3;
  std::string name = bracketsKnown ? open[CoordBrackets] : "";
  name += RowFirst ? RowLabel(Row) : ColumnLabel(Col);
  if (separatorKnown) name += separators[CoordSeparator];
  name += RowFirst ? ColumnLabel(Col) : RowLabel(Row);
  if (bracketsKnown) name += close[CoordBrackets];
  return name;
}

// In alert mode the cell is flagged and the scan goes on. The hint modes stop at the first
// finding. Hint-cell mode selects the cell and asks for an explanation. Explain mode explains a
// finding only on a cell that is already selected.
Meet MeetFinding(int32_t Mode, int32_t Col, int32_t Row) {
  switch (Mode) {
    case TechModeAlert:
      Cells[Col][Row] |= AlertBit;
      return Meet::ScanOn;
    case TechModeHint:
    case TechModeHintHouse:
      return Meet::Hint;
    case TechModeHintCell:
      Cells[Col][Row] |= SelectedBit;
      return Meet::Explain;
    case TechModeExplain:
      return (Cells[Col][Row] & SelectedBit) ? Meet::Explain : Meet::ScanOn;
    default:
      return Meet::ScanOn;
  }
}

// Replaces any earlier text. The detail is added after CR only in house-hint mode.
void WriteHint(int32_t Mode, const std::string& sentence, const std::string& detail) {
  MessageText = sentence;
  if (Mode == TechModeHintHouse) MessageText += CR + detail;
}

// Builds the name from the house's first cell: its column, its row, or, for a box, its top-left
// cell.
std::string HouseName(int house) {
  const CellRef first = Houses.cell[house][0];
  switch (KindOfHouse(house)) {
    case HouseColumn:
      return "column " + ColumnLabel(first.col);
    case HouseRow:
      return "row " + RowLabel(first.row);
    default:
      return "the " + BoxName(first.col, first.row) + " box";
  }
}

void MarkHouse(int house, int32_t bit) {
  for (const CellRef& cell : Houses.cell[house]) Cells[cell.col][cell.row] |= bit;
}

std::string HouseDetail(int house) {
  switch (KindOfHouse(house)) {
    case HouseColumn:
      return "It's in a column.";
    case HouseRow:
      return "It's in a row.";
    default:
      return "It's in a box.";
  }
}

std::string DigitText(int32_t d) { return std::string(1, static_cast<char>('0' + d)); }

// Lists the set digits in ascending order, joined by commas with no space and " and " before the
// last one. The digits 2, 5 and 7 give "2,5 and 7", and an empty set gives "".
std::string DigitList(int32_t digits) {
  int32_t list[9];
  int n = 0;
  for (int32_t d = 1; d <= 9; ++d)
    if (digits & Bit[d]) list[n++] = d;
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += i == n - 1 ? " and " : ",";
    text += DigitText(list[i]);
  }
  return text;
}

void FirstCombination(int32_t* items, int32_t Size) {
  for (int32_t i = 0; i < Size; ++i) items[i] = i + 1;
}

// Steps through ascending Size-digit sets of 1..9 in lexicographic order. Position i can rise to
// at most 9-(Size-1-i). With Size 2, {1,9} is followed by {2,3}. After the last set ({8,9} for
// Size 2) it returns false and leaves items unchanged.
bool NextCombination(int32_t* items, int32_t Size) {
  for (int32_t i = Size - 1; i >= 0; --i) {
    if (items[i] < 9 - (Size - 1 - i)) {
      ++items[i];
      for (int32_t k = i + 1; k < Size; ++k) items[k] = items[k - 1] + 1;
      return true;
    }
  }
  return false;
}

void RunAlertLogic(int32_t Mode) {
  const EngineCall call;
  if (call.Refused()) return;
  int32_t before[10][10];
  // The snapshot is taken before alerts are cleared. A cell flagged on the last run and found
  // again therefore does not count as new, so the sound plays only for cells newly alerted.
  std::memcpy(before, Cells, sizeof before);
  PatternX[0] = 0;
  if (Mode == TechModeAlert) ClearCellFlags(MarksAndAlertBits);
  // This return comes after the clearing, so with no techniques enabled an alert run still wipes
  // the old marks and alerts.
  if (AlertTechniques == 0 && (Mode == TechModeAlert || Mode == TechModeExplain)) return;

  Host().SetBusyPointer(true);
  const int32_t keptAlertTechniques = AlertTechniques;
  // Hint modes run with every technique enabled. The caller's set is restored after the scan.
  if (Mode >= TechModeHint) AlertTechniques = -1;
  MessageText.clear();

  // Runs before the levels. If it leaves a text, the level loop's condition fails at once and no
  // technique runs.
  FindGivenConflicts(Mode);
  // Scans levels 1..5 and, within each level, techniques 1..18 that are both in the level and
  // enabled. The break only leaves the technique loop; the MessageText check then ends the level
  // loop.
  for (int32_t level = 1; level <= 5 && MessageText.empty(); ++level)
    for (int32_t t = 1; t <= 18; ++t)
      if ((LevelTechniques[level] & Bit[t]) && (AlertTechniques & Bit[t]) &&
          RunAlertTechnique(t, Mode))
        break;

  AlertTechniques = keptAlertTechniques;
  Host().SetBusyPointer(false);

  // The alert sound plays at most once per run, on the first newly alerted cell.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if ((Cells[c][r] & AlertBit) && !(before[c][r] & AlertBit)) {
        Host().PlayAlertSound();
        return;
      }
}

}  // namespace CNST
