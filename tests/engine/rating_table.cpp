/*
 * Builds the rating cases once and hands out the cached list. MakeTable lists fixed puzzles and
 * odd boards. It then appends a blanked rectangle from each known grid that has one, 27 blanked
 * puzzles from a twister seeded with 22, and 8 random-word boards. LoadRatingCase loads givens and
 * solution bits with no candidates in other cells, then runs the case's adjust, which edits Cells
 * directly and so has to come after the load.
 */
#include "rating_table.h"

#include <random>

#include "engine/cnst.h"
#include "fixture.h"
#include "puzzles.h"
#include "test_boards.h"

namespace fixture {

using namespace CNST;

namespace {

std::vector<RatingCase> MakeTable() {
  std::vector<RatingCase> t = {
      {"needs guessing 1", "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..", "", {}},
      {"needs guessing 2", "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1", "", {}},
      {"needs guessing 3", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", "", {}},
      {"seventeen givens", ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...", "", {}},
      {"easy", "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79", "", {}},
      {"medium", "3...75.....51..24..4...9..............623...18....1...7......58....68.9...2.9....", "", {}},
      {"medium, symmetric", "....5..3.......561..7.......5.49.38..321.765..79.35.4.......4..291.......8..7....", "", {}},
      {"hard", "..........1..842....9.321.56.31......8..9.67.1.....9.......6.5..3...548..5.......", "", {}},
      {"hard, symmetric", ".1....5.......98..24.7....68.2..1....5.4.6.7....2..1.36....4.81..46.......7....9.", "", {}},
      {"very hard", ".48..32......7....9.....1...94..2.8..8..563....6.84...4....8.5...23..61..7.......", "", {}},
      {"very hard, symmetric", ".....7.6..9.5..7.8..546..........8.458.....129.1..........391..3.6..4.2..7.6.....", "", {}},
      {"extreme", "........9..678....23.49....6.....8....9.4..61..53.8.....8..1.52.......7.51.....4.", "", {}},
      {"extreme, symmetric", "3.75....4.5.1....2....975..87....3..1.......6..4....15..276....5....4.2.7....59.3", "", {}},
      {"every cell given", kSolvedGrids[0], "", {}},
      {"empty board", std::string(81, '.'), "", {}},
      {"two givens of one digit in a row", "5...5....12345678................................................................", "", {}},
      {"a cell no digit fits", "12345678.........9" + std::string(63, '.'), "", {}},
      // clang-format off
      {"solution bits of another grid", "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79",
       kSolvedGrids[1], {}},
      // clang-format on
      {"a given without candidates",
       "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79", "",
       [] { Cells[1][1] &= ~CandidateMask; }},
      {"a given of two digits",
       "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79", "",
       [] { Cells[1][1] |= Bit[4]; }},
      {"a given of two digits, the other one wrong",
       "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79", "",
       [] { Cells[1][1] |= Bit[1]; }},
      {"marks, colours and pencilmarks",
       "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..", "",
       [] {
         for (int c = 1; c <= 9; ++c)
           for (int r = 1; r <= 9; ++r) {
             // c * r % 16 ranges over 0..15 and is shifted to bit 24; for example c = 3, r = 7
             // gives 21 % 16 = 5.
             Cells[c][r] |= MarkBit1 | MarkBit3 | (c * r % 16) << 24;
             // Each non-given cell gets one candidate from 1 to 9; for example c = r = 9 gives 18
             // % 9 + 1 = 1.
             if (!(Cells[c][r] & GivenBit)) Cells[c][r] |= Bit[(c + r) % 9 + 1] | SelectedBit | AlertBit;
           }
       }},
  };
  // A solved grid with one unavoidable rectangle blanked has two solutions.
  for (const std::string& grid : kSolvedGrids)
    if (const std::string puzzle = BlankedRectangle(grid); !puzzle.empty())
      t.push_back({"one unavoidable rectangle", puzzle, "", {}});
  // Blanked grids from sparse to nearly empty: unique at first, several solutions later.
  std::mt19937 rng(22);
  // All of these draw from the one rng in turn, so changing a size or a count changes every puzzle
  // that follows; 9 sizes times 3 gives 27 cases.
  for (int blanks : {30, 45, 50, 55, 58, 60, 62, 64, 70})
    for (int k = 0; k < 3; ++k)
      t.push_back({"blanked " + std::to_string(blanks), BlankedPuzzle(rng, blanks), "", {}});
  // Random words, most of them with conflicting givens.
  for (int k = 0; k < 8; ++k)
    t.push_back({"random words " + std::to_string(k), std::string(81, '.'), "", [k] {
                   // Each case seeds its own twister with 500 + k, so the adjust loads the same
                   // board however often or in whatever order it runs.
                   std::mt19937 words(static_cast<uint32_t>(500 + k));
                   LoadRandomBoard(words, k < 4 ? 3 : 12, 20, 4, true);
                 }});
  return t;
}

}  // namespace

const std::vector<RatingCase>& RatingTable() {
  // The table is built on the first call; later calls return the same vector.
  static const std::vector<RatingCase> table = MakeTable();
  return table;
}

void LoadRatingCase(const RatingCase& c) {
  LoadBoardNoCandidates(c.givens, c.solution);
  // Cases without changes leave adjust empty, so it runs only when set.
  if (c.adjust) c.adjust();
}

}  // namespace fixture
