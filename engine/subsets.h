// Naked and hidden subsets: singles, pairs, triples and quads within one house.
#pragma once

#include <cstdint>

namespace CNST {

// Size digits held by Size cells of a house and nothing else (Size 1..4), and over-full groups.
void FindNakedSubsets(int32_t Mode, bool& Changed, int32_t Size);
// Size digits that occur in exactly Size cells of a house (Size 1..4).
void FindHiddenSubsets(int32_t Mode, bool& Changed, int32_t Size);

}  // namespace CNST
