/*
 * Builds test puzzles from the known solved grids and reads the engine board back as 81-character
 * text. RelabelledGrid and BlankedPuzzle draw from the caller's twister, so a fixed seed yields
 * the same puzzles. BlankedRectangle scans a grid for a rectangle it can blank. The three readers
 * walk Cells, which is indexed column then row starting at 1, and write row-major text.
 */
#include "puzzles.h"

#include <utility>

#include "engine/cnst.h"
#include "test_boards.h"

namespace fixture {

using namespace CNST;

std::string RelabelledGrid(const std::string& solved, std::mt19937& rng, bool transpose) {
  char label[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  // Shuffles labels 1..9 only; label[0] stays '0', so an empty cell in the input keeps its digit.
  for (int i = 9; i > 1; --i) std::swap(label[i], label[1 + rng() % i]);
  std::string grid(81, '.');
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      // With transpose set, row r and column c are read from column r and row c.
      const char d = solved[transpose ? c * 9 + r : r * 9 + c];
      grid[r * 9 + c] = label[d - '0'];
    }
  return grid;
}

std::string BlankedPuzzle(std::mt19937& rng, int blanks) {
  const auto& grids = kSolvedGrids;
  const size_t count = sizeof grids / sizeof grids[0];
  std::string puzzle = RelabelledGrid(grids[rng() % count], rng, (rng() & 1) != 0);
  int order[81];
  for (int i = 0; i < 81; ++i) order[i] = i;
  for (int i = 0; i < blanks && i < 81; ++i) {
    // A partial shuffle: the first `blanks` entries of order are distinct random cells, so exactly
    // min(blanks, 81) cells are blanked.
    std::swap(order[i], order[i + rng() % (81 - i)]);
    puzzle[order[i]] = '.';
  }
  return puzzle;
}

std::string BlankedRectangle(const std::string& solved) {
  for (int r1 = 0; r1 < 9; ++r1)
    for (int r2 = r1 + 1; r2 < 9 && r2 / 3 == r1 / 3; ++r2)
      for (int c1 = 0; c1 < 9; ++c1)
        for (int c2 = c1 + 1; c2 < 9; ++c2) {
          if (c1 / 3 == c2 / 3) continue;
          const char a = solved[r1 * 9 + c1], b = solved[r1 * 9 + c2];
          // The corners must read a b / b a, so swapping a and b in the four cells gives a second
          // valid grid.
          if (solved[r2 * 9 + c1] != b || solved[r2 * 9 + c2] != a) continue;
          std::string puzzle = solved;
          for (int i : {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2}) puzzle[i] = '.';
          return puzzle;
        }
  return "";
}

std::string GivensText() {
  std::string text(81, '.');
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c)
      if (Cells[c][r] & GivenBit) text[(r - 1) * 9 + c - 1] = static_cast<char>('0' + LowestDigit(Cells[c][r]));
  return text;
}

std::string SolutionBitsText() {
  std::string text(81, '.');
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c) {
      // The solution bits are shifted down by 10 before they are counted and read.
      const int32_t bits = (Cells[c][r] & SolutionMask) >> 10;
      if (bits == 0) continue;
      text[(r - 1) * 9 + c - 1] = CandidateCount(bits) == 1 ? static_cast<char>('0' + LowestDigit(bits)) : '?';
    }
  return text;
}

std::string DecidedText() {
  std::string text(81, '.');
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c)
      if (CandidateCount(Cells[c][r]) == 1) text[(r - 1) * 9 + c - 1] = static_cast<char>('0' + LowestDigit(Cells[c][r]));
  return text;
}

}  // namespace fixture
