// Puzzles for the solver and generator tests, made from the known solved grids, and readers
// of the board in the oracle's 81-character form.
#pragma once

#include <random>
#include <string>

namespace fixture {

// A solved grid with its digits relabelled by a random permutation and, on request,
// transposed. Raw twister output only.
std::string RelabelledGrid(const std::string& solved, std::mt19937& rng, bool transpose);
// A puzzle made from a relabelled or transposed known grid by blanking `blanks` random cells.
std::string BlankedPuzzle(std::mt19937& rng, int blanks);

// A solved grid with an unavoidable rectangle blanked: four cells in two rows of one band and
// two columns of other bands holding a b / b a, so the puzzle has exactly two solutions.
// Empty when the grid has no such rectangle.
std::string BlankedRectangle(const std::string& solved);

// The givens of the board, 81 characters row by row, '.' for a cell that is not a given.
std::string GivensText();
// The solution bits of the board as 81 digits, '.' where a cell holds none and '?' where it
// holds more than one.
std::string SolutionBitsText();
// The solved digits of the board (one candidate each), '.' where a cell is not decided.
std::string DecidedText();

}  // namespace fixture
