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

// The solution digit of cell (col, row) of a solved grid.
inline int SolutionDigit(const std::string& solved, int col, int row) {
  return solved[(row - 1) * 9 + (col - 1)] - '0';
}

}  // namespace fixture
