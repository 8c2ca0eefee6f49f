#include "test_boards.h"

#include "engine/cnst.h"

namespace fixture {

using namespace CNST;

void LoadConsistentBoard(const std::string& solved, std::mt19937& rng, int givenPercent,
                         int decidedPercent) {
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) Cells[c][r] = 0;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      const int d = SolutionDigit(solved, c, r);
      int32_t word = Bit[d] << 10 | Bit[d];
      if (static_cast<int>(rng() % 100) < givenPercent) {
        word |= GivenBit;
      } else if (static_cast<int>(rng() % 100) >= decidedPercent) {
        word |= static_cast<int32_t>(rng() & 0x3FEu);
      }
      Cells[c][r] = word;
    }
}

}  // namespace fixture
