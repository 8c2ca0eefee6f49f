// An exact solution counter, capped at 2, for the uniqueness tests of the generator and the
// rating. It reads the board and changes nothing: not the cells, the history, the solve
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

}  // namespace CNST
