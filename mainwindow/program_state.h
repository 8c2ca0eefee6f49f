// The whole program's state at once.
#pragma once

namespace CNST {

// Puts the state of the engine and of every window file back to its start values, the values
// it has before the main window's Form_Load runs: each file's own Reset...() is called, and
// the engine's host and the print preview's hooks are the defaults again. Forms are not
// unloaded here (forms::testing::resetForms does that).
void ResetProgramState();

}  // namespace CNST
