// Shared set-up of the main-window tests.
#pragma once

namespace mwtest {

// Every piece of game state back to what it is before the start-up runs.
void ResetAllState();
// The defaults the start-up sets (look, settings, volumes), with no sound files.
void ApplyStartupDefaults();

}  // namespace mwtest
