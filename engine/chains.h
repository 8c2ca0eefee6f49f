// The chain and wing techniques: remote pairs, XY-wing and XY-chains, singles chains, and
// the XYZ-, WXYZ- and hinge wings.
#pragma once

#include <cstdint>

namespace CNST {

// Remote pairs: chains of cells holding the same two candidates.
void FindRemotePairs(int32_t Mode, bool& Changed);
// XY-chains of bivalue cells from MinLength to MaxLength cells; (3, 3) is the XY-wing.
void FindXYChains(int32_t Mode, int32_t MinLength, int32_t MaxLength, bool& Changed);
// A hint's or an explanation's XY-chain (modes 2..5): as FindXYChains with MinLength and
// MaxLength both 2, then 3, and so on up to MaxLength, until one leaves a text or spends its
// steps, with the same result. Returns the steps its own walks took: never more than a quarter
// over the steps of those calls, and the few of a chain unwound.
int64_t FindShortestXYChain(int32_t Mode, int32_t MaxLength);
// Singles chains: colour wraps and traps along conjugate links of one digit.
void FindSinglesChains(int32_t Mode, bool& Changed);
// Wings on a hinge of Size candidates (3 XYZ-wing, 4 WXYZ-wing, 5..9 hinge-wing).
void FindWings(int32_t Mode, bool& Changed, int32_t Size);

}  // namespace CNST
