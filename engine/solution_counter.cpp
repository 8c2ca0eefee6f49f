// The solution counter: nine-bit candidate sets per cell, naked and hidden singles as
// propagation, a guess on the open cell with the fewest candidates, and an explicit stack of
// boards. It stops at the second solution.
#include "engine/solution_counter.h"

#include "engine/cells.h"

namespace CNST {

namespace {

// Cells are numbered 0..80 row by row; a digit set has digit d at bit d - 1.
using Digits = uint16_t;
constexpr Digits AllDigits = 0x1FF;

struct Tables {
  uint8_t peer[81][20];  // the other cells of a cell's column, row and box
  uint8_t house[27][9];  // rows, columns, boxes
};

constexpr Tables MakeTables() {
  Tables t{};
  for (int i = 0; i < 9; ++i)
    for (int k = 0; k < 9; ++k) {
      t.house[i][k] = static_cast<uint8_t>(i * 9 + k);
      t.house[9 + i][k] = static_cast<uint8_t>(k * 9 + i);
      t.house[18 + i][k] = static_cast<uint8_t>((i / 3 * 3 + k / 3) * 9 + i % 3 * 3 + k % 3);
    }
  for (int cell = 0; cell < 81; ++cell) {
    int n = 0;
    for (int other = 0; other < 81; ++other) {
      if (other == cell) continue;
      const bool sameRow = other / 9 == cell / 9, sameColumn = other % 9 == cell % 9;
      const bool sameBox = other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3;
      if (sameRow || sameColumn || sameBox) t.peer[cell][n++] = static_cast<uint8_t>(other);
    }
  }
  return t;
}

constexpr Tables T = MakeTables();

constexpr bool Single(Digits d) { return (d & (d - 1)) == 0; }

struct Board {
  Digits cand[81];
  int decided;  // cells holding one candidate
};

// Propagates the decided cells queue[head..tail) and then hidden singles, until nothing more
// follows. Every cell is queued once, when it becomes decided. False on a contradiction: a
// cell without candidates or a digit without a place in a house.
bool Settle(Board& b, uint8_t queue[81], int head, int tail) {
  for (;;) {
    while (head < tail) {
      const int cell = queue[head++];
      const Digits bit = b.cand[cell];
      for (const uint8_t p : T.peer[cell]) {
        Digits& c = b.cand[p];
        if (!(c & bit)) continue;
        c = static_cast<Digits>(c & ~bit);
        if (c == 0) return false;
        if (Single(c)) {
          queue[tail++] = p;
          ++b.decided;
        }
      }
    }
    if (b.decided == 81) return true;
    for (const auto& house : T.house) {
      Digits once = 0, twice = 0;
      for (const uint8_t cell : house) {
        const Digits c = b.cand[cell];
        twice |= once & c;
        once |= c;
      }
      if (once != AllDigits) return false;
      for (Digits only = once & ~twice; only;) {
        const Digits bit = only & -only;
        only = static_cast<Digits>(only ^ bit);
        for (const uint8_t cell : house)
          if (b.cand[cell] & bit) {
            if (b.cand[cell] != bit) {
              b.cand[cell] = bit;
              queue[tail++] = cell;
              ++b.decided;
            }
            break;
          }
      }
    }
    if (head == tail) return true;
  }
}

int32_t Count(const Digits domain[81]) {
  Board b;
  uint8_t queue[81];
  int tail = 0;
  b.decided = 0;
  for (int i = 0; i < 81; ++i) {
    b.cand[i] = domain[i];
    if (domain[i] == 0) return 0;
    if (Single(domain[i])) {
      queue[tail++] = static_cast<uint8_t>(i);
      ++b.decided;
    }
  }
  if (!Settle(b, queue, 0, tail)) return 0;

  struct Frame {
    Board board;
    uint8_t cell;
    Digits untried;
  };
  Frame stack[81];
  int depth = 0;
  int32_t count = 0;
  for (;;) {
    if (b.decided == 81) {
      if (++count == 2) return 2;
    } else {
      int best = 0, fewest = 10;
      for (int i = 0; i < 81; ++i) {
        const Digits c = b.cand[i];
        if (Single(c)) continue;
        const int n = __builtin_popcount(c);
        if (n < fewest) {
          best = i;
          fewest = n;
          if (n == 2) break;
        }
      }
      stack[depth++] = {b, static_cast<uint8_t>(best), b.cand[best]};
    }
    // The next untried branch, deepest first.
    for (;;) {
      if (depth == 0) return count;
      Frame& f = stack[depth - 1];
      const Digits bit = f.untried & -f.untried;
      f.untried = static_cast<Digits>(f.untried ^ bit);
      const uint8_t cell = f.cell;
      b = f.board;
      if (f.untried == 0) --depth;
      b.cand[cell] = bit;
      ++b.decided;
      queue[0] = cell;
      if (Settle(b, queue, 0, 1)) break;
    }
  }
}

Digits CandidatesOf(int32_t word) { return static_cast<Digits>((word & CandidateMask) >> 1); }

}  // namespace

int32_t CountSolutionsOfGivens() {
  Digits domain[81];
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      const int32_t word = Cells[c][r];
      domain[(r - 1) * 9 + c - 1] = (word & GivenBit) ? CandidatesOf(word) : AllDigits;
    }
  return Count(domain);
}

int32_t CountSolutionsOfCells() {
  Digits domain[81];
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) domain[(r - 1) * 9 + c - 1] = CandidatesOf(Cells[c][r]);
  return Count(domain);
}

}  // namespace CNST
