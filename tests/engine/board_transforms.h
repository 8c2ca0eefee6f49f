// Board transforms for symmetry tests: transposing (columns become rows) and relabelling
// digits. A technique whose findings do not depend on orientation or on the digits' names
// must alert the transformed cells of the transformed board.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "fixture.h"

namespace fixture {

// Cell (c, r) of the result is cell (r, c) of the board; every bit of the word moves with it.
Board Transposed(const Board& board);
// Transposes Cells in place.
void TransposeBoard();

// perm[d] is the new name of digit d (perm[0] = 0); perm[1..9] is a permutation of 1..9.
using DigitPermutation = std::array<int, 10>;
DigitPermutation RandomDigitPermutation(std::mt19937& rng);
// Renames the candidate bits and the solution bits of a word; all other bits stay.
int32_t RelabelWord(int32_t word, const DigitPermutation& perm);
Board Relabelled(const Board& board, const DigitPermutation& perm);
// Relabels Cells in place.
void RelabelBoard(const DigitPermutation& perm);

// A set of cells as (column, row) pairs.
using CellSet = std::set<std::pair<int, int>>;
// The cells of Cells that carry any bit of the mask.
CellSet CellSetWith(int32_t mask);
CellSet Transposed(const CellSet& cells);
// Cell names in default notation, column-major, separated by blanks.
std::string Names(const CellSet& cells);

}  // namespace fixture
