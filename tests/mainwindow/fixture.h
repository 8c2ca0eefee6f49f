// Shared set-up of the main-window tests (state is reset by CNST::ResetProgramState).
#pragma once

namespace mwtest {

// The defaults the start-up sets (look, settings, volumes), with no sound files.
void ApplyStartupDefaults();

}  // namespace mwtest
