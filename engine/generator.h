// The puzzle generator: a random solution grid, givens taken away by a reveal pattern while
// the puzzle stays unique, then filters on the given count, the level and the required
// techniques.
#pragma once

#include <cstdint>

#include "engine/cells.h"
#include "engine/solver.h"

namespace CNST {

// Reveal patterns: the symmetry of the givens.
enum : int32_t {
  RevealRandom = 0,
  RevealRotation180 = 1,
  RevealDiagonal = 2,
  RevealBothDiagonals = 3,
  RevealHorizontal = 4,
  RevealHorizontalVertical = 5,
  RevealHorizontalBoxTiling = 6,
  RevealAllBoxTiling = 7,
  RevealNone = 8,
  RevealFullRotation = 9,
};

// Which long search runs.
enum : int32_t {
  SearchStateNone = 0,
  SearchStateGenerating = 1,
  SearchStateSolutions = 4,
};

// Attempts (calls of RemoveGivensByPattern) of the current generation; the callers set it to
// 0 first.
extern int32_t GamesScreened;
extern int32_t SearchState;
void ResetGenerator();

// A number in [0, 1): the host's raw 32-bit random output divided by 2^32.
double genrand_real2();

// The cells taken away or put back together with (col, row) under a reveal pattern, the cell
// itself first. Returns their number (1..9). RevealRandom and RevealNone give the cell alone.
int RevealOrbit(int32_t pattern, int32_t col, int32_t row, CellRef orbit[9]);

// Fills the board with a random complete grid: each cell GivenBit plus its solution bit.
void FillRandomGrid();
// Takes givens away orbit by orbit while the puzzle stays unique. Returns -1 when every cell
// has been tried, 0 when a uniqueness test was stopped. Each test lets waiting events through
// once and is then decided by the solution counter (or, by request, by the solver in mode 3).
int32_t RemoveGivensByPattern(UniquenessTest test = UniquenessTest::Counter);
// Builds a random puzzle of a wanted level on the board. Returns -1 with the puzzle on the
// board, 0 when the search was stopped (the board, GameLevel and GivenCount are then as they
// were) or refused as a nested call.
int32_t GenerateNewGame(UniquenessTest test = UniquenessTest::Counter);

}  // namespace CNST
