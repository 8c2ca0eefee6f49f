// The hint's and the explanation's XY-chain search done the plain way: each length searched
// alone, 2, 3 and so on, to the first that leaves a text or spends its steps. The tests hold
// FindShortestXYChain to its results, and the search for slow calls times the two.
#pragma once

#include <cstdint>

#include "engine/chain_search.h"
#include "engine/chains.h"
#include "engine/technique.h"

namespace fixture {

// Returns the steps of all the lengths searched.
inline int64_t XYChainLengthsInTurn(int32_t mode, int32_t limit) {
  int64_t steps = 0;
  for (int32_t length = 2; length <= limit; ++length) {
    bool changed = false;
    CNST::FindXYChains(mode, length, length, changed);
    steps += CNST::ChainSearchStepsTaken;
    if (!CNST::MessageText.empty() || CNST::ChainSearchCutShort()) break;
  }
  return steps;
}

}  // namespace fixture
