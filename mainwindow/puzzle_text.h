// Puzzle text: the board copied as a boxed grid or a single line, and puzzles read from text.
#pragma once

#include <cstdint>
#include <string>

namespace CNST {

// The digits of a cell word that are in view (DigitFilter), ascending; "." for none.
std::string CellText(int32_t word);
// The board as a boxed grid: 13 lines, each ended by CR LF.
std::string GridFormatText();
// The board as one line ended by CR LF; without spaces when no cell text has two digits.
std::string SingleLineFormatText();

// The text without leading and trailing spaces (character 32 only).
std::string TrimSpaces(const std::string& text);

// How a puzzle text is read: one character a cell, or runs of digits as cells.
enum class PuzzleReading {
  SingleCharacter,
  Group
};
// The reading a text gets: the group reading when it holds a space and its count of cell
// characters ("0".."9", ".") is not 81.
PuzzleReading ChooseReading(const std::string& text);
// Clears every word of the board and fills cells row by row from the text; returns the number
// of cells filled (at most 81: reading stops at a character that needs an 82nd cell).
int32_t ReadPuzzleText(const std::string& text);

}  // namespace CNST
