// Known solved grids and random boards that stay consistent with them, for soundness tests.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace fixture {

// Valid solved grids, row by row.
inline const std::string kSolvedGrids[] = {
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179",
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642",
    "812753649943682175675491283154237896369845721287169534521974368438526917796318452",
};

// Boards without a solution whose givens repeat no digit in a house: only a pigeonhole or a
// contradiction over several houses shows it, which a search whose one dead end is a cell
// without candidates meets only deep down in every branch.
inline const std::string kHiddenDeadEnds[] = {
    // Digits 1..4 of the bottom-right box fit only its three cells in row 9.
    "......................................................1234.....4..123............",
    // Digits 5, 6, 7 and 9 of the bottom-right box fit only its three cells in row 8.
    ".......1...9..................1....4...3...2........5..579.6.....4.......9675...2",
    // A random board whose contradiction needs more than one house to see.
    "....5.91..............9.3.........3...........4............35.8...58..7..7......4",
};

// A player's board of pencilmark pairs and no givens, each group one cell, row by row. Every
// row, column and box holds each digit in two cells, and the board has solutions.
inline const std::string kPencilmarkPairs =
    "23 67 78 12 19 56 89 34 45 12 19 56 89 34 45 23 67 78 89 34 45 23 67 78 12 19 56 67 78 12 "
    "19 56 89 34 45 23 19 56 89 34 45 23 67 78 12 34 45 23 67 78 12 19 56 89 78 12 19 56 89 34 "
    "45 23 67 56 89 34 45 23 67 78 12 19 45 23 67 78 12 19 56 89 34";

// An 81-character board transposed: column c of row r becomes column r of row c.
inline std::string TransposedText(const std::string& board) {
  std::string t(81, '.');
  for (int i = 0; i < 81; ++i) t[i % 9 * 9 + i / 9] = board[i];
  return t;
}

// A random board consistent with a solved grid: each cell is a given with probability
// givenPercent, else it holds its solution digit plus random other candidates (decided with
// probability decidedPercent). Solution bits are stored. Uses raw twister output only.
void LoadConsistentBoard(const std::string& solved, std::mt19937& rng, int givenPercent,
                         int decidedPercent);

// Drops each candidate of a non-given cell that is not the cell's stored solution digit with
// probability dropPercent, so that boards from LoadConsistentBoard show more patterns.
void ThinCandidates(std::mt19937& rng, int dropPercent);

// A random board consistent with no solution, for tests that must hold on any board: each
// cell is a given (one random digit) with probability givenPercent, empty with probability
// emptyPercent, else holds 1..maxCandidates random candidates. With foreignBits, bits no
// technique reads (solution, bit 23, colour code, scratch marks, sign bit) are mixed in.
void LoadRandomBoard(std::mt19937& rng, int givenPercent, int emptyPercent, int maxCandidates,
                     bool foreignBits);

// The solution digit of cell (col, row) of a solved grid.
inline int SolutionDigit(const std::string& solved, int col, int row) {
  return solved[(row - 1) * 9 + (col - 1)] - '0';
}

}  // namespace fixture
