// An independent brute-force solution counter for checking the solver. It shares no code with
// the engine: its own board form (81 digits row by row, 0 or '.' empty) and its own search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oracle {

// Counts the solutions of a puzzle written as 81 characters row by row ('1'..'9' givens, '.'
// or '0' empty), stopping at `cap`. Conflicting givens give 0. When `solutions` is not null,
// the solutions found (at most `cap`) are appended to it as 81-digit strings.
int CountSolutions(const std::string& puzzle, int cap = 26,
                   std::vector<std::string>* solutions = nullptr);

// The first solution, cells taken column by column (A1, A2, .. A9, B1, ..) and digits in
// increasing order, of a board whose cells may each take only some digits: domains[i] holds
// digit d as bit d - 1, cells row by row. Returns 1 and the solution (81 digits row by row), 0
// when there is none, or -1 when the search took more than `nodes` steps.
int FirstSolutionOfDomains(const uint16_t domains[81], long nodes, std::string* solution);

}  // namespace oracle
