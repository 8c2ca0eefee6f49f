// The game's module state and the engine's procedures in one include.
#pragma once

#include "engine/cells.h"
#include "engine/chains.h"
#include "engine/generator.h"
#include "engine/host.h"
#include "engine/intersections_fish.h"
#include "engine/settings.h"
#include "engine/singles.h"
#include "engine/solution_counter.h"
#include "engine/solver.h"
#include "engine/subsets.h"
#include "engine/technique.h"

namespace CNST {

// Puts all engine state (board, history, buffers, settings) back to its start-up values.
void ResetEngineState();

}  // namespace CNST
