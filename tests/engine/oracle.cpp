#include "oracle.h"

#include <bit>
#include <cstdint>

namespace oracle {

namespace {

struct Search {
  int digit[81];
  uint16_t rowUsed[9], colUsed[9], boxUsed[9];
  int cap;
  int found = 0;
  std::vector<std::string>* solutions;

  static int BoxIndex(int i) { return (i / 27) * 3 + (i % 9) / 3; }

  uint16_t Free(int i) const {
    return static_cast<uint16_t>(~(rowUsed[i / 9] | colUsed[i % 9] | boxUsed[BoxIndex(i)]) & 0x1FF);
  }

  void Set(int i, int d, bool on) {
    const uint16_t bit = static_cast<uint16_t>(1u << (d - 1));
    if (on) {
      rowUsed[i / 9] |= bit;
      colUsed[i % 9] |= bit;
      boxUsed[BoxIndex(i)] |= bit;
      digit[i] = d;
    } else {
      rowUsed[i / 9] &= static_cast<uint16_t>(~bit);
      colUsed[i % 9] &= static_cast<uint16_t>(~bit);
      boxUsed[BoxIndex(i)] &= static_cast<uint16_t>(~bit);
      digit[i] = 0;
    }
  }

  void Run() {
    if (found >= cap) return;
    // The empty cell with the fewest free digits.
    int best = -1, bestCount = 10;
    for (int i = 0; i < 81; ++i) {
      if (digit[i]) continue;
      const int n = std::popcount(Free(i));
      if (n < bestCount) {
        best = i;
        bestCount = n;
        if (n == 0) return;
      }
    }
    if (best < 0) {
      ++found;
      if (solutions) {
        std::string s(81, '0');
        for (int i = 0; i < 81; ++i) s[i] = static_cast<char>('0' + digit[i]);
        solutions->push_back(s);
      }
      return;
    }
    for (uint16_t free = Free(best); free && found < cap; free &= static_cast<uint16_t>(free - 1)) {
      const int d = std::countr_zero(free) + 1;
      Set(best, d, true);
      Run();
      Set(best, d, false);
    }
  }
};

}  // namespace

int CountSolutions(const std::string& puzzle, int cap, std::vector<std::string>* solutions) {
  Search s{};
  s.cap = cap;
  s.solutions = solutions;
  for (int i = 0; i < 81; ++i) {
    const char ch = i < static_cast<int>(puzzle.size()) ? puzzle[i] : '.';
    if (ch < '1' || ch > '9') continue;
    const int d = ch - '0';
    if (!(s.Free(i) & (1u << (d - 1)))) return 0;  // conflicting givens
    s.Set(i, d, true);
  }
  s.Run();
  return s.found;
}

}  // namespace oracle
