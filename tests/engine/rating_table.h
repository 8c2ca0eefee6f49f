// Boards for rating tests: unique, multiple-solution and impossible puzzles, with a few odd
// words of the kind a game file can bring (givens without or with several candidates,
// stray solution bits and marks).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fixture {

struct RatingCase {
  std::string name;
  std::string givens;            // 81 characters, '.' for a cell that is not a given
  std::string solution;          // 81 digits for the solution bits, or empty
  std::function<void()> adjust;  // changes to the loaded words, or empty
};

const std::vector<RatingCase>& RatingTable();
// Loads a case as a game shows it: the givens, other cells without candidates.
void LoadRatingCase(const RatingCase& c);

}  // namespace fixture
