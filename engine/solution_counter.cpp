// The solution counter: nine-bit candidate sets per cell, naked and hidden singles, box-line
// intersections and a check that each house can still hold its nine digits as propagation, a
// guess on the open cell with the fewest candidates, and an explicit stack of boards. It stops
// at the second solution.
#include "engine/solution_counter.h"

#include "engine/cells.h"

namespace CNST {

namespace {

// Cells are numbered 0..80 row by row; a digit set has digit d at bit d - 1.
using Digits = uint16_t;
constexpr Digits AllDigits = 0x1FF;

// Where a box meets a row or a column: the three cells they share, the box's six others and
// the line's six others.
struct Meeting {
  uint8_t shared[3], boxRest[6], lineRest[6];
};

struct Tables {
  uint8_t peer[81][20];  // the other cells of a cell's column, row and box
  uint8_t house[27][9];  // rows, columns, boxes
  Meeting meeting[54];   // box by box: its three rows, then its three columns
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
  for (int box = 0; box < 9; ++box)
    for (int k = 0; k < 6; ++k) {
      Meeting& m = t.meeting[box * 6 + k];
      const uint8_t* line = k < 3 ? t.house[box / 3 * 3 + k] : t.house[9 + box % 3 * 3 + k - 3];
      int shared = 0, boxRest = 0, lineRest = 0;
      for (int j = 0; j < 9; ++j) {
        const uint8_t cell = t.house[18 + box][j];
        bool onLine = false;
        for (int i = 0; i < 9; ++i) onLine = onLine || line[i] == cell;
        if (onLine)
          m.shared[shared++] = cell;
        else
          m.boxRest[boxRest++] = cell;
      }
      for (int i = 0; i < 9; ++i) {
        const uint8_t cell = line[i];
        if (cell / 27 != box / 3 || cell % 9 / 3 != box % 3) m.lineRest[lineRest++] = cell;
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

// Takes digits out of six cells; a cell left with one candidate is queued. False when a cell
// is left with none.
bool Strip(Board& b, const uint8_t cells[6], Digits digits, uint8_t queue[81], int& tail) {
  for (int k = 0; k < 6; ++k) {
    Digits& c = b.cand[cells[k]];
    if (!(c & digits)) continue;
    c = static_cast<Digits>(c & ~digits);
    if (c == 0) return false;
    if (Single(c)) {
      queue[tail++] = cells[k];
      ++b.decided;
    }
  }
  return true;
}

// Box-line intersections: a digit that a box holds only where it meets a line leaves the rest
// of the line, and one that a line holds only there leaves the rest of the box. Sets changed
// when a candidate went; false on a contradiction.
bool Intersect(Board& b, uint8_t queue[81], int& tail, bool& changed) {
  for (const Meeting& m : T.meeting) {
    Digits shared = 0, box = 0, line = 0;
    for (const uint8_t cell : m.shared) shared |= b.cand[cell];
    for (int k = 0; k < 6; ++k) {
      box |= b.cand[m.boxRest[k]];
      line |= b.cand[m.lineRest[k]];
    }
    const Digits leaveLine = shared & ~box & line, leaveBox = shared & ~line & box;
    if (!leaveLine && !leaveBox) continue;
    changed = true;
    if (!Strip(b, m.lineRest, leaveLine, queue, tail) || !Strip(b, m.boxRest, leaveBox, queue, tail))
      return false;
  }
  return true;
}

// Gives cell `at` of a house a digit of its own, moving other cells to other digits of theirs
// where needed (an augmenting path). owner[d] is the cell holding digit d, or -1.
bool Assign(const Digits cand[9], int at, int8_t owner[9], Digits& tried) {
  for (Digits rest = static_cast<Digits>(cand[at] & ~tried); rest; rest &= static_cast<Digits>(rest - 1)) {
    const int d = __builtin_ctz(rest);
    tried = static_cast<Digits>(tried | (1u << d));
    if (owner[d] < 0 || Assign(cand, owner[d], owner, tried)) {
      owner[d] = static_cast<int8_t>(at);
      return true;
    }
  }
  return false;
}

// Whether the nine cells of a house can take the nine digits, each cell one of its own
// candidates. Fails where some digits fit fewer cells than they count (four digits whose
// only places are three cells), which singles never see.
bool HouseCanBeFilled(const Board& b, const uint8_t house[9]) {
  Digits cand[9];
  for (int k = 0; k < 9; ++k) cand[k] = b.cand[house[k]];
  int8_t owner[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  for (int k = 0; k < 9; ++k) {
    Digits tried = 0;
    if (!Assign(cand, k, owner, tried)) return false;
  }
  return true;
}

// Propagates the decided cells queue[head..tail), hidden singles and intersections, until
// nothing more follows; then checks that every house can still be filled. Every cell is
// queued once, when it becomes decided. False on a contradiction: a cell without candidates,
// a digit without a place in a house, or a house that cannot hold its digits.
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
    if (head != tail) continue;
    bool changed = false;
    if (!Intersect(b, queue, tail, changed)) return false;
    if (changed) continue;
    for (const auto& house : T.house)
      if (!HouseCanBeFilled(b, house)) return false;
    return true;
  }
}

// The solutions over the digits each cell may take, counted up to `limit`.
int32_t Count(const Digits domain[81], int32_t limit) {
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
      if (++count == limit) return limit;
    } else {
      // The open cell with the fewest candidates; of those, the one with the most open peers,
      // where a guess settles the most. Taking merely the first such cell, a guess that left
      // no solution took a hundred thousand branches to refute where the contradiction lay in
      // cells that later guesses reached.
      int best = 0, fewest = 10, mostOpen = -1;
      for (int i = 0; i < 81; ++i) {
        const Digits c = b.cand[i];
        if (Single(c)) continue;
        const int n = __builtin_popcount(c);
        if (n > fewest) continue;
        int open = 0;
        for (const uint8_t p : T.peer[i]) open += !Single(b.cand[p]);
        if (n < fewest || open > mostOpen) {
          best = i;
          fewest = n;
          mostOpen = open;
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

// The count up to `limit` over each cell's digits as `digitsOf` gives them from its word.
template <typename DigitsOf>
int32_t CountOver(DigitsOf digitsOf, int32_t limit = 2, const int32_t (&board)[10][10] = Cells) {
  Digits domain[81];
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) domain[(r - 1) * 9 + c - 1] = digitsOf(board[c][r]);
  return Count(domain, limit);
}

}  // namespace

int32_t CountSolutionsOfGivens() {
  return CountOver([](int32_t word) { return (word & GivenBit) ? CandidatesOf(word) : AllDigits; });
}

int32_t CountSolutionsOfCells() { return CountOver(CandidatesOf); }

bool CandidatesHaveASolution() { return CountOver(CandidatesOf, 1) == 1; }

bool DecidedCellsHaveASolution() { return DecidedCellsHaveASolution(Cells); }

bool DecidedCellsHaveASolution(const int32_t (&board)[10][10]) {
  const auto digitsOf = [](int32_t word) {
    return (word & GivenBit) || CandidateCount(word) == 1 ? CandidatesOf(word) : AllDigits;
  };
  return CountOver(digitsOf, 1, board) == 1;
}

}  // namespace CNST
