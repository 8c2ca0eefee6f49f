// Helpers for the tests of the chain and wing techniques.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

// Sets the named cells from grid tokens ("12", "[5]"), on whatever board stands.
void Place(std::initializer_list<std::pair<const char*, const char*>> cells);

// "n/d: A1 B2 ..." from PatternX and PatternY: the count, element 0 of PatternY and the cells.
std::string PatternText();

// The order in which a technique explains targets: selects the cells, then runs explain()
// (a mode-2 call) again and again; each run explains the first selected target, which is then
// unselected. Returns the explained cells' names.
std::vector<std::string> ExplainedOrder(const std::vector<std::string>& selected,
                                        const std::function<void()>& explain);

}  // namespace fixture
