/*
 * Two separate backtracking searches run over a 9 by 9 grid that is held as bitmasks, with digit d
 * as bit d - 1. CountSolutions loads the givens into a Search. Search keeps row, column and box
 * masks of used digits in step with its digit array through Set. Its Run repeatedly fills the
 * empty cell with the fewest free digits, counting complete grids (and recording them on request)
 * until cap is reached. FirstSolutionOfDomains drives a DomainSearch that works on copies of the
 * candidate domains: Settle strikes decided cells from their peers and rejects any house that has
 * lost a digit, then Run branches on the first undecided cell taken column by column, and each
 * call spends one step of the nodes budget.
 */
#include "oracle.h"

#include <algorithm>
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

  // Band times three plus stack: cell 40 gives 40 / 27 = 1, so 3, and 40 % 9 = 4, 4 / 3 = 1, so
  // box 4.
  static int BoxIndex(int i) { return (i / 27) * 3 + (i % 9) / 3; }

  uint16_t Free(int i) const {
    // The complement sets every high bit as well, so the mask with 0x1FF keeps only the nine digit
    // bits.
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
    // Once cap is reached, every pending call returns here at once, which unwinds the whole
    // search.
    if (found >= cap) return;
    // The empty cell with the fewest free digits.
    int best = -1, bestCount = 10;
    for (int i = 0; i < 81; ++i) {
      if (digit[i]) continue;
      const int n = std::popcount(Free(i));
      if (n < bestCount) {
        best = i;
        bestCount = n;
        // An empty cell with no free digit cannot be filled, so this branch is dropped without
        // counting anything.
        if (n == 0) return;
      }
    }
    // No empty cell was found, so every cell holds a digit and the grid is a complete solution.
    if (best < 0) {
      ++found;
      if (solutions) {
        std::string s(81, '0');
        for (int i = 0; i < 81; ++i) s[i] = static_cast<char>('0' + digit[i]);
        solutions->push_back(s);
      }
      return;
    }
    // free &= free - 1 clears the lowest bit, so digits are tried in increasing order; the Set
    // with false after each Run restores the masks, so every sibling branch starts from the same
    // state.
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
    // Only givens are checked here; a digit already used in the row, column or box makes the whole
    // puzzle count 0. Characters outside 1..9, and positions past the end of a short string, are
    // left empty.
    if (!(s.Free(i) & (1u << (d - 1)))) return 0;  // conflicting givens
    s.Set(i, d, true);
  }
  s.Run();
  return s.found;
}

namespace {

// A column-major search over digit domains, each decision struck from its peers at once; a
// house that can no longer place a digit ends the branch.
struct DomainSearch {
  long nodes;
  std::string* solution;

  static bool Peers(int a, int b) {
    return a != b && (a / 9 == b / 9 || a % 9 == b % 9 ||
                      ((a / 27) == (b / 27) && (a % 9) / 3 == (b % 9) / 3));
  }

  // Strikes decided digits from their peers until nothing changes; false on a dead end.
  static bool Settle(uint16_t d[81]) {
    for (bool changed = true; changed;) {
      changed = false;
      for (int i = 0; i < 81; ++i) {
        // A cell whose domain has emptied means the branch is dead.
        if (d[i] == 0) return false;
        if (std::popcount(d[i]) != 1) continue;
        for (int j = 0; j < 81; ++j)
          if (Peers(i, j) && (d[j] & d[i])) {
            d[j] = static_cast<uint16_t>(d[j] & ~d[i]);
            if (d[j] == 0) return false;
            changed = true;
          }
      }
    }
    for (int h = 0; h < 27; ++h) {
      uint16_t all = 0;
      for (int k = 0; k < 9; ++k) {
        // Houses 0..8 are rows, 9..17 columns and 18..26 boxes; for h = 22, k = 4: box 4, row 1 *
        // 3 + 1 = 4, column 1 * 3 + 1 = 4, cell 40.
        const int i = h < 9 ? h * 9 + k : h < 18 ? k * 9 + (h - 9) : ((h - 18) / 3 * 3 + k / 3) * 9 + (h - 18) % 3 * 3 + k % 3;
        all |= d[i];
      }
      // Some digit fits no cell of this house, so the branch cannot lead to a solution.
      if (all != 0x1FF) return false;
    }
    return true;
  }

  int Run(const uint16_t in[81]) {
    uint16_t d[81];
    std::copy(in, in + 81, d);
    // The budget is shared by every recursive call; a -1 passes straight up through the r != 0
    // check.
    if (--nodes < 0) return -1;
    if (!Settle(d)) return 0;
    for (int col = 0; col < 9; ++col)
      for (int row = 0; row < 9; ++row) {
        const int i = row * 9 + col;
        if (std::popcount(d[i]) == 1) continue;
        for (uint16_t left = d[i]; left; left &= static_cast<uint16_t>(left - 1)) {
          uint16_t next[81];
          std::copy(d, d + 81, next);
          // left & -left isolates the lowest remaining bit, so the choices go in increasing digit
          // order.
          next[i] = static_cast<uint16_t>(left & -left);
          const int r = Run(next);
          if (r != 0) return r;
        }
        // Only the first undecided cell is branched on; if all of its digits fail, the whole node
        // fails.
        return 0;
      }
    // This is reached only when every cell holds exactly one digit after Settle.
    if (solution) {
      solution->assign(81, '0');
      for (int i = 0; i < 81; ++i) (*solution)[i] = static_cast<char>('1' + std::countr_zero(d[i]));
    }
    return 1;
  }
};

}  // namespace

int FirstSolutionOfDomains(const uint16_t domains[81], long nodes, std::string* solution) {
  DomainSearch s{nodes, solution};
  return s.Run(domains);
}

}  // namespace oracle
