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
