/*
 * Runs one table-driven TechniqueCase through every mode and compares the results with the case's
 * expected strings. LoadSketch builds a board from (place, token) pairs, where a place is a house
 * or a cell name. Prepare reloads that board before each mode, sets IncludeSingles and puts
 * sentinels into the pattern lists. The results are read back as text: cells with a given bit, or
 * the changed candidates written as name=digits. Each mode may change only its own bits plus the
 * MarkBit3 scratch bit; OtherChanges reports any other difference.
 */
#include "technique_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <sstream>

#include "board_transforms.h"
#include "engine/cnst.h"
#include "fixture.h"

namespace fixture {

using namespace CNST;

namespace {

// Written into PatternX and PatternY at every index before a run. Any value other than -7
// therefore shows that the procedure wrote that element.
constexpr int32_t kSentinel = -7;

// Parts are trimmed of spaces and blank parts are dropped, so "A1 , , B2" splits into "A1" and
// "B2".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) {
    const size_t first = part.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    parts.push_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
  }
  return parts;
}

// The cells of a house ("col D", "row 1", "box E5") or of a cell name.
CellSet PlaceCells(const std::string& place) {
  CellSet cells;
  if (place.rfind("col ", 0) == 0) {
    // Appends row 1 to the column letter so that At can parse it; only the column of the result is
    // used.
    const int c = At(place.substr(4) + "1").first;
    for (int r = 1; r <= 9; ++r) cells.insert({c, r});
  } else if (place.rfind("row ", 0) == 0) {
    const int r = At("A" + place.substr(4)).second;
    for (int c = 1; c <= 9; ++c) cells.insert({c, r});
  } else if (place.rfind("box ", 0) == 0) {
    const auto [c, r] = At(place.substr(4));
    for (const CellRef& p : Houses.cell[18 + BoxOf(c, r)]) cells.insert({p.col, p.row});
  } else {
    cells.insert(At(place));
  }
  return cells;
}

// Every mode starts from the same state: the case's board, the case's IncludeSingles, empty texts
// and sentinel pattern lists.
void Prepare(const TechniqueCase& c) {
  LoadSketch(c.board);
  IncludeSingles = c.includeSingles;
  MessageText.clear();
  MessageTitle.clear();
  for (int k = 0; k <= 81; ++k) PatternX[k] = PatternY[k] = kSentinel;
}

// The cells whose candidates differ, as name=candidates.
std::string AppliedText(const Board& before) {
  std::string out;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      if (((before[c][r] ^ Cells[c][r]) & CandidateMask) == 0) continue;
      const std::string name = Names({{c, r}});
      std::string digits = Candidates(name);
      if (!out.empty()) out += ' ';
      // An emptied cell is written as "-", which matches tokens such as "A1=-" in the expected
      // .applied strings.
      out += name + "=" + (digits.empty() ? "-" : digits);
    }
  return out;
}

// Cells whose words differ in bits outside `allowed`.
std::string OtherChanges(const Board& before, int32_t allowed) {
  // The allowed bits are cleared on both sides before Diff, so a bit the mode may change never
  // shows up as a difference.
  Board a = before, b = Snapshot();
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) {
      a[c][r] &= ~allowed;
      b[c][r] &= ~allowed;
    }
  return Diff(a, b);
}

std::string ListText() {
  std::string out;
  // Reads the list from index 1 and stops at the first element whose coordinates fall outside
  // 1..9. A sentinel -7 therefore ends the list.
  for (int k = 1; k <= 81 && PatternX[k] >= 1 && PatternX[k] <= 9; ++k) {
    if (PatternY[k] < 1 || PatternY[k] > 9) break;
    if (!out.empty()) out += ' ';
    out += Names({{PatternX[k], PatternY[k]}});
  }
  return out;
}

// Index 0 lies outside the list that ListText reads, so any write to it counts as a failure.
void CheckListUntouched() {
  EXPECT_EQ(PatternX[0], kSentinel) << "PatternX(0) was written";
  EXPECT_EQ(PatternY[0], kSentinel) << "PatternY(0) was written";
}

void Select(const std::string& cell) { Cell(cell) |= SelectedBit; }

void CheckExplanation(const std::string& title, const std::string& text) {
  EXPECT_EQ(MessageTitle, title);
  EXPECT_EQ(Visible(MessageText), Visible(text));
}

}  // namespace

// Every cell starts with all candidates and no other bits, and row and column 0 start at zero.
// Entries are applied in order, so a later entry overrides an earlier one; this is how With
// replaces a single cell of a named board.
void LoadSketch(const BoardSketch& sketch) {
  std::memset(Cells, 0, sizeof Cells);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] = CandidateMask;
  for (const auto& [where, token] : sketch)
    for (const std::string& place : Split(where, ','))
      for (const auto& [c, r] : PlaceCells(place)) Set(Names({{c, r}}), token);
}

BoardSketch With(BoardSketch sketch, const std::string& where, const std::string& token) {
  sketch.push_back({where, token});
  return sketch;
}

// Names in except are removed after all the houses are joined. For example, ("col A", "A1") gives
// the other eight cells of column A.
std::string HouseCells(const std::string& houses, const std::string& except) {
  CellSet cells;
  for (const std::string& place : Split(houses, ','))
    for (const auto& cell : PlaceCells(place)) cells.insert(cell);
  for (const std::string& name : Split(except, ' ')) cells.erase(At(name));
  return Names(cells);
}

void PrintTo(const TechniqueCase& c, std::ostream* os) { *os << c.name; }

void CheckTechniqueCase(const TechniqueCase& c) {
  SCOPED_TRACE(c.name);
  bool changed = false;

  {
    SCOPED_TRACE("mode 0");
    Prepare(c);
    SCOPED_TRACE(GridText());
    const Board before = Snapshot();
    c.run(TechModeApply, changed);
    EXPECT_EQ(AppliedText(before), c.applied);
    // Changed must be set exactly when some candidate changed. An empty .applied therefore also
    // means that Changed stays false.
    EXPECT_EQ(changed, !c.applied.empty());
    EXPECT_EQ(OtherChanges(before, CandidateMask | MarkBit3), "");
    EXPECT_EQ(MessageText, "");
    EXPECT_EQ(MessageTitle, "");
    CheckListUntouched();
  }
  {
    SCOPED_TRACE("mode 1");
    Prepare(c);
    const Board before = Snapshot();
    changed = false;
    c.run(TechModeAlert, changed);
    EXPECT_EQ(CellsWith(AlertBit), c.alerts);
    EXPECT_FALSE(changed);
    EXPECT_EQ(OtherChanges(before, AlertBit | MarkBit3), "");
    EXPECT_EQ(MessageText, "");
    CheckListUntouched();
  }
  for (int32_t mode : {TechModeHint, TechModeHintHouse}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    Prepare(c);
    const Board before = Snapshot();
    changed = false;
    c.run(mode, changed);
    // Mode 3 is expected to give only the hint up to its first CR, for example "There's a conflict
    // with a naked pair."; mode 4 gives the whole hint.
    const std::string expected = mode == TechModeHint ? c.hint.substr(0, c.hint.find(CR)) : c.hint;
    EXPECT_EQ(Visible(MessageText), Visible(expected));
    EXPECT_EQ(MessageTitle, "");
    EXPECT_FALSE(changed);
    EXPECT_EQ(OtherChanges(before, MarkBit3), "");
    CheckListUntouched();
  }
  {
    SCOPED_TRACE("mode 5");
    Prepare(c);
    const Board before = Snapshot();
    changed = false;
    c.run(TechModeHintCell, changed);
    EXPECT_EQ(CellsWith(SelectedBit), c.selected);
    CheckExplanation(c.title, c.text);
    EXPECT_EQ(CellsWith(PatternBit), c.pattern);
    EXPECT_EQ(CellsWith(DomainBit), c.domain);
    EXPECT_FALSE(changed);
    EXPECT_EQ(OtherChanges(before, SelectedBit | PatternBit | DomainBit | MarkBit3), "");
    CheckListUntouched();
    // An unset list means the pattern list must stay untouched. An empty list means it may be
    // written but is not checked. Otherwise the listed cells must open the list.
    if (c.list) {
      if (!c.list->empty()) {
        EXPECT_EQ(ListText().substr(0, c.list->size()), *c.list);
      }
    } else {
      for (int k = 1; k <= 81; ++k)
        if (PatternX[k] != kSentinel || PatternY[k] != kSentinel) {
          ADD_FAILURE() << "pattern list element " << k << " was written";
          break;
        }
    }
  }
  // Runs only for cases that have a finding. The cell that mode 5 chose is selected, and mode 2
  // must give the same title, text and marks for it.
  if (!c.selected.empty()) {
    SCOPED_TRACE("mode 2 on the first finding");
    Prepare(c);
    Select(c.selected);
    c.run(TechModeExplain, changed);
    CheckExplanation(c.title, c.text);
    EXPECT_EQ(CellsWith(PatternBit), c.pattern);
    EXPECT_EQ(CellsWith(DomainBit), c.domain);
  }
  {
    SCOPED_TRACE("mode 2 without a selected cell");
    Prepare(c);
    MessageText = "kept text";
    MessageTitle = "kept title";
    const Board before = Snapshot();
    c.run(TechModeExplain, changed);
    EXPECT_EQ(MessageText, "kept text");
    EXPECT_EQ(MessageTitle, "kept title");
    EXPECT_EQ(OtherChanges(before, MarkBit3), "");
  }
  // Each extra explanation selects one other alerted cell on a freshly prepared board, so it is
  // checked without the first finding selected.
  for (const Explanation& e : c.explains) {
    SCOPED_TRACE("mode 2 on " + e.cell);
    Prepare(c);
    Select(e.cell);
    c.run(TechModeExplain, changed);
    CheckExplanation(e.title, e.text);
  }
}

}  // namespace fixture
