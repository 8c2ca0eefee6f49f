/*
 * Implements the board transforms used by the symmetry tests: transposing a Board or a CellSet,
 * and renaming digits through a permutation. Transposed and Relabelled return new boards, while
 * TransposeBoard and RelabelBoard write their results back into Cells. CellSetWith and Names turn
 * the flagged cells of the live board into sorted cell names, so that findings on a transformed
 * board can be compared with the transformed findings as text.
 */
#include "board_transforms.h"

#include <algorithm>

#include "engine/cnst.h"

namespace fixture {

using namespace CNST;

Board Transposed(const Board& board) {
  Board out{};
  // Row and column 0 are swapped too, so the border moves with the board, unlike relabelling,
  // which touches only 1..9.
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) out[r][c] = board[c][r];
  return out;
}

void TransposeBoard() {
  // Works from a snapshot, because transposing Cells in place would overwrite cells before they
  // are read.
  const Board board = Transposed(Snapshot());
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) Cells[c][r] = board[c][r];
}

DigitPermutation RandomDigitPermutation(std::mt19937& rng) {
  DigitPermutation perm{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Fisher-Yates on raw twister output, so the result is the same on every library.
  for (int i = 9; i > 1; --i) std::swap(perm[i], perm[1 + static_cast<int>(rng() % static_cast<uint32_t>(i))]);
  return perm;
}

int32_t RelabelWord(int32_t word, const DigitPermutation& perm) {
  // New bits are ORed into a word cleared of both masks, never renamed in place. With 1->2, 2->3,
  // 3->1, candidates {1,3} become {2,1} without a bit being renamed twice.
  int32_t out = word & ~(CandidateMask | SolutionMask);
  for (int d = 1; d <= 9; ++d) {
    if (word & Bit[d]) out |= Bit[perm[d]];
    if (word & (Bit[d] << 10)) out |= Bit[perm[d]] << 10;
  }
  return out;
}

Board Relabelled(const Board& board, const DigitPermutation& perm) {
  Board out = board;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) out[c][r] = RelabelWord(board[c][r], perm);
  return out;
}

void RelabelBoard(const DigitPermutation& perm) {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] = RelabelWord(Cells[c][r], perm);
}

CellSet CellSetWith(int32_t mask) {
  CellSet cells;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if (Cells[c][r] & mask) cells.insert({c, r});
  return cells;
}

CellSet Transposed(const CellSet& cells) {
  CellSet out;
  for (const auto& [c, r] : cells) out.insert({r, c});
  return out;
}

std::string Names(const CellSet& cells) {
  std::string names;
  for (const auto& [c, r] : cells) {
    if (!names.empty()) names += ' ';
    // Column 9 is named J, not I.
    names += c == 9 ? 'J' : static_cast<char>('A' + c - 1);
    names += static_cast<char>('0' + r);
  }
  return names;
}

}  // namespace fixture
