// Column/row/box intersections and the fish (X-wing, Swordfish, Jellyfish).
#pragma once

#include <cstdint>

namespace CNST {

// A digit whose cells in one house all lie in a second house leaves the rest of that house.
void FindIntersections(int32_t Mode, bool& Changed);
// Fish of Size 2..4 with columns as base lines and rows as cover lines.
void FindFishByColumns(int32_t Mode, bool& Changed, int32_t Size);
// The same with rows as base lines and columns as cover lines.
void FindFishByRows(int32_t Mode, bool& Changed, int32_t Size);

}  // namespace CNST
