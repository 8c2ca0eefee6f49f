// Singles, the solver's plain eliminations and the given-conflict check.
#pragma once

#include <cstdint>

namespace CNST {

bool FindGivenConflicts(int32_t Mode);
void FindUnplacedLastCandidates(int32_t Mode, bool& Changed);
void FindUnplacedNakedSingles(int32_t Mode, bool& Changed);
void EliminateNakedSingles(int32_t Mode, bool& Changed);
void FindHiddenSingles(int32_t Mode, bool& Changed);
void FindHiddenSinglesInPencilmarks(int32_t Mode, bool& Changed);
void EliminateNakedPairs(int32_t Mode, bool& Changed);

}  // namespace CNST
