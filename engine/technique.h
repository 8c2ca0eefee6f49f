// The calling contract of the logic techniques, cell names and the alert dispatcher.
#pragma once

#include <cstdint>
#include <string>

namespace CNST {

// Technique modes.
enum : int32_t {
  TechModeApply = 0,
  TechModeAlert = 1,
  TechModeExplain = 2,
  TechModeHint = 3,
  TechModeHintHouse = 4,
  TechModeHintCell = 5,
};

// The carriage return that breaks lines in every text of the engine.
inline constexpr char CR = '\r';

extern std::string MessageText;
extern std::string MessageTitle;
// PatternX[0]: cells of the chain to draw (0: none); PatternY[0]: how to draw it.
extern int32_t PatternX[82];
extern int32_t PatternY[82];
// The message texts and the pattern buffers back to their start values (alert_dispatcher.cpp).
void ResetTechniqueBuffers();

std::string ColumnLabel(int32_t Col);
std::string RowLabel(int32_t Row);
std::string BoxName(int32_t Col, int32_t Row);
std::string CellName(int32_t Col, int32_t Row);

// How a finding is met in modes 1..5 (mode 0 applies findings itself): mode 1 alerts the
// target and scans on; modes 3 and 4 give the hint; mode 5 selects the target and explains it;
// mode 2 explains it when it is selected, else scans on.
enum class Meet {
  ScanOn,
  Hint,
  Explain
};
Meet MeetFinding(int32_t Mode, int32_t Col, int32_t Row);
// The hint of modes 3 and 4: the sentence, and in mode 4 a CR and the detail.
void WriteHint(int32_t Mode, const std::string& sentence, const std::string& detail);
// "column A", "row 1" or "the upper-left box" for a house of the scan order.
std::string HouseName(int house);
// Sets a highlight bit on the nine cells of a house.
void MarkHouse(int house, int32_t bit);
// "It's in a column.", "It's in a row." or "It's in a box." for a house of the scan order.
std::string HouseDetail(int house);
// A digit as its one decimal character.
std::string DigitText(int32_t d);
// The digits of a set as "1", "1 and 2" or "1,4 and 8".
std::string DigitList(int32_t digits);

// Combinations of Size numbers from 1..9 in lexicographic order: FirstCombination fills
// items[0..Size-1] with 1..Size; NextCombination steps to the next one and returns false
// after the last.
void FirstCombination(int32_t* items, int32_t Size);
bool NextCombination(int32_t* items, int32_t Size);

// Runs the alert techniques in level order (modes 1..5).
void RunAlertLogic(int32_t Mode);

}  // namespace CNST
