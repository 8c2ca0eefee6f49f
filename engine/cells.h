// The board model: cell flag words, bit tables, codes and the undo history.
#pragma once

#include <cstdint>

namespace CNST {

// Builds a signed 32-bit mask from its unsigned bit pattern (masks with bit 31 are negative).
constexpr int32_t Mask32(uint32_t pattern) { return static_cast<int32_t>(pattern); }

// Bits of a cell word.
inline constexpr int32_t GivenBit = 0x1;
inline constexpr int32_t CandidateMask = 0x3FE;
inline constexpr int32_t SelectedBit = 0x400;
inline constexpr int32_t SolutionMask = 0xFF800;
inline constexpr int32_t AlertBit = 0x100000;
inline constexpr int32_t PatternBit = 0x200000;
inline constexpr int32_t DomainBit = 0x400000;
inline constexpr int32_t ColorCodeMask = 0xF000000;
inline constexpr int32_t MarkBit1 = 0x10000000;
inline constexpr int32_t MarkBit2 = 0x20000000;
inline constexpr int32_t MarkBit3 = 0x40000000;
inline constexpr int32_t MarkBits = Mask32(0xF0000000u);  // bits 28..31, cleared together

// Technique numbers, in the order of the Logic tab.
enum : int32_t {
  TechNakedSingles = 1,
  TechHiddenSingles = 2,
  TechNakedPairs = 3,
  TechHiddenPairs = 4,
  TechNakedTriples = 5,
  TechHiddenTriples = 6,
  TechNakedQuads = 7,
  TechHiddenQuads = 8,
  TechIntersections = 9,
  TechXWing = 10,
  TechSwordfish = 11,
  TechJellyfish = 12,
  TechXYWing = 13,
  TechRemotePairs = 14,
  TechXYChains = 15,
  TechXYZWing = 16,
  TechWXYZWing = 17,
  TechSinglesChains = 18,
  TechInferenceChains = 19,
};
inline constexpr int32_t TechTrialAndError = 0x40000000;  // bit 30 of a technique set

// Difficulty levels.
enum : int32_t {
  LevelNoRating = 0,
  LevelEasy = 1,
  LevelMedium = 2,
  LevelHard = 3,
  LevelVeryHard = 4,
  LevelExtreme = 5,
  LevelMultipleSolutions = 6,
  LevelImpossible = 7,
};

// Bit(i) = 2^i; Bit(31) is the sign bit.
inline constexpr int32_t Bit[32] = {
    Mask32(1u << 0), Mask32(1u << 1), Mask32(1u << 2), Mask32(1u << 3), Mask32(1u << 4),
    Mask32(1u << 5), Mask32(1u << 6), Mask32(1u << 7), Mask32(1u << 8), Mask32(1u << 9),
    Mask32(1u << 10), Mask32(1u << 11), Mask32(1u << 12), Mask32(1u << 13), Mask32(1u << 14),
    Mask32(1u << 15), Mask32(1u << 16), Mask32(1u << 17), Mask32(1u << 18), Mask32(1u << 19),
    Mask32(1u << 20), Mask32(1u << 21), Mask32(1u << 22), Mask32(1u << 23), Mask32(1u << 24),
    Mask32(1u << 25), Mask32(1u << 26), Mask32(1u << 27), Mask32(1u << 28), Mask32(1u << 29),
    Mask32(1u << 30), Mask32(1u << 31)};

// Flags a pass clears together: the marks with the alerts, and the marks with the selection.
inline constexpr int32_t MarksAndAlertBits = MarkBits | AlertBit;
inline constexpr int32_t MarksAndSelectionBits = MarkBits | SelectedBit;
static_assert(MarksAndAlertBits == Mask32(0xF0100000u));
static_assert(MarksAndSelectionBits == Mask32(0xF0000400u));
static_assert(CandidateMask == 0x3FE);

// A set from bit numbers: technique numbers of a technique set, levels of a level set.
template <class... T>
constexpr int32_t BitSet(T... numbers) {
  return (int32_t(0) | ... | Bit[numbers]);
}
// Every technique number from n up (bits n..31, trial and error among them).
constexpr int32_t TechniquesFrom(int n) { return Mask32(~((1u << n) - 1u)); }

// First column or row of the band that holds an index.
inline constexpr int32_t BandStart[10] = {0, 1, 1, 1, 4, 4, 4, 7, 7, 7};

// Top-left cells of the boxes in box order (column-major).
inline constexpr int32_t BoxCol[9] = {1, 1, 1, 4, 4, 4, 7, 7, 7};
inline constexpr int32_t BoxRow[9] = {1, 4, 7, 1, 4, 7, 1, 4, 7};

// The 27 houses in scan order: columns 1..9 (0..8), rows 1..9 (9..17), boxes in box order
// (18..26). Each lists its cells in house order.
enum HouseKind : int {
  HouseColumn = 0,
  HouseRow = 1,
  HouseBox = 2
};
struct CellRef {
  int8_t col;
  int8_t row;
};
struct HouseTable {
  CellRef cell[27][9];
};
constexpr HouseTable MakeHouseTable() {
  HouseTable t{};
  for (int i = 0; i < 9; ++i)
    for (int k = 0; k < 9; ++k) {
      t.cell[i][k] = {static_cast<int8_t>(i + 1), static_cast<int8_t>(k + 1)};
      t.cell[9 + i][k] = {static_cast<int8_t>(k + 1), static_cast<int8_t>(i + 1)};
      t.cell[18 + i][k] = {static_cast<int8_t>(BoxCol[i] + k / 3), static_cast<int8_t>(BoxRow[i] + k % 3)};
    }
  return t;
}
inline constexpr HouseTable Houses = MakeHouseTable();
constexpr HouseKind KindOfHouse(int house) { return static_cast<HouseKind>(house / 9); }
// The box (0..8, box order) that holds a cell.
constexpr int BoxOf(int32_t Col, int32_t Row) { return (Col - 1) / 3 * 3 + (Row - 1) / 3; }

inline constexpr int HistorySlots = 105;
inline constexpr int MaxUndoSteps = 100;
inline constexpr int SlotStart = 0;
inline constexpr int SlotSnapshot = 101;
inline constexpr int SlotBackup = 102;
inline constexpr int SlotSolutionsBackup = 103;

// The board, indexed [column][row]; index 0 stays 0.
extern int32_t Cells[10][10];
// Saved boards, indexed [slot][column][row].
extern int32_t GridHistory[HistorySlots][10][10];
extern int32_t HistoryCount;
extern int32_t UndoPosition;
extern int32_t GivenCount;
extern bool GameModified;
extern int32_t GameLevel;
// The board, its history and the game's counts back to their start values.
void ResetCells();

// Number of candidate bits set in a word (a given counts 1).
constexpr int CandidateCount(int32_t word) {
  return __builtin_popcount(static_cast<uint32_t>(word & CandidateMask));
}
// The lowest digit whose candidate bit is set, 0 when none.
constexpr int LowestDigit(int32_t word) {
  const uint32_t c = static_cast<uint32_t>(word & CandidateMask);
  return c == 0 ? 0 : __builtin_ctz(c);
}

void ClearCellFlags(int32_t Mask);
int32_t CountCandidates(int32_t Col, int32_t Row);
void FillUnknownCells();
void CountGivenCells();
void SaveStartingGrid();
bool IsGridSolved();
void PushUndoStep();

// Copies between the board and a history slot.
void CopyBoardToSlot(int slot);
void CopySlotToBoard(int slot);

// Candidate writes shared by every technique. Each sets Changed only when the word really
// changes and never clears it.
void RemoveCandidates(int32_t Col, int32_t Row, int32_t Digits, bool& Changed);
void SetCandidates(int32_t Col, int32_t Row, int32_t Digits, bool& Changed);

}  // namespace CNST
