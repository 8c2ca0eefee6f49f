// An exact solution counter, capped at 2, for the uniqueness tests of the generator and the
// rating, and for the solver's answer on a board that no solution fits. It reads the board and changes nothing: not the cells, the history, the solve
// results nor any other engine state. It works on the stack only.
#pragma once

#include <cstdint>

namespace CNST {

// The number of solutions of the givens on the board (every cell that is not a given is
// open; a given may be any of its candidates): 0, 1, or 2 for two or more.
int32_t CountSolutionsOfGivens();
// The number of solutions that fit every cell's current candidates: 0, 1, or 2 for two or
// more. A cell without candidates has no solution.
int32_t CountSolutionsOfCells();
// Whether any solution fits every cell's current candidates. Stops at the first solution.
bool CandidatesHaveASolution();
// Whether any solution is left that the solver's search of the board could reach: a given
// keeps its candidates and a cell holding one candidate its digit, since no technique or guess
// changes them; every other cell is open, since the singles that judge from the placed digits
// may give it a digit it does not hold. Stops at the first solution.
bool DecidedCellsHaveASolution();
// The same of another board's cell words.
bool DecidedCellsHaveASolution(const int32_t (&board)[10][10]);

}  // namespace CNST
