/*
 * Fills the global Cells grid with random test boards, either consistent with a solved grid or
 * with no solution at all, and thins their candidates; every loader first zeroes all of Cells,
 * including row and column 0.
 */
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
      // The solution digit is stored shifted up by 10 and also kept as a candidate.
      int32_t word = Bit[d] << 10 | Bit[d];
      // The given roll and the decided roll are separate draws, so a non-given cell stays decided
      // when its second roll falls below decidedPercent.
      if (static_cast<int>(rng() % 100) < givenPercent) {
        word |= GivenBit;
      } else if (static_cast<int>(rng() % 100) >= decidedPercent) {
        // The random extras are ORed in, so the solution candidate set above always stays.
        word |= static_cast<int32_t>(rng() & 0x3FEu);
      }
      Cells[c][r] = word;
    }
}

void ThinCandidates(std::mt19937& rng, int dropPercent) {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      int32_t& word = Cells[c][r];
      if (word & GivenBit) continue;
      // Reading the stored solution back means the solution candidate is never dropped.
      const int32_t solution = (word & SolutionMask) >> 10;
      for (int d = 1; d <= 9; ++d)
        if ((word & Bit[d]) && !(solution & Bit[d]) && static_cast<int>(rng() % 100) < dropPercent)
          word &= ~Bit[d];
    }
}

void LoadRandomBoard(std::mt19937& rng, int givenPercent, int emptyPercent, int maxCandidates,
                     bool foreignBits) {
  const int32_t foreign = SolutionMask | 0x800000 | ColorCodeMask | MarkBits;
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) Cells[c][r] = 0;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      int32_t word = 0;
      const int roll = static_cast<int>(rng() % 100);
      if (roll < givenPercent) {
        word = GivenBit | Bit[1 + rng() % 9];
      } else if (roll >= givenPercent + emptyPercent) {
        const int count = 1 + static_cast<int>(rng() % static_cast<uint32_t>(maxCandidates));
        // Draws can repeat a digit, so a cell may hold fewer than count candidates.
        for (int k = 0; k < count; ++k) word |= Bit[1 + rng() % 9];
      }
      if (foreignBits) word |= static_cast<int32_t>(rng()) & foreign;
      Cells[c][r] = word;
    }
}

}  // namespace fixture
