// Checks of the properties every technique procedure keeps, shared by the property tests of
// the technique families: sound eliminations in mode 0 and agreement between the modes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board_transforms.h"
#include "fixture.h"
#include "technique_table.h"

namespace fixture {

// Loads a board into Cells and empties the text buffers.
void LoadForCheck(const Board& board);
// The cells a procedure alerts on a board (mode 1).
CellSet AlertsOn(const TechniqueCall& run, const Board& board);

// Mode 0 on a board whose solution bits hold its solution: no solution digit is lost, no given
// changes, only candidates and the scratch bits `scratch` change, and Changed is set exactly
// when a candidate changed. Returns whether the board changed.
bool CheckSoundApply(const TechniqueCall& run, const Board& board, int32_t scratch, const std::string& where);

// Modes 2..5 agree with mode 1's alerts: mode 3 writes a hint exactly when there are alerts,
// mode 4 starts with that hint and a CR, mode 5 selects one alerted cell and writes a text that
// names it, mode 2 does the same for (a sample of) the alerted cells when each alone is
// selected, and mode 2 without a selection writes nothing and changes nothing but the scratch
// bits.
void CheckModesAgree(const TechniqueCall& run, const Board& board, const CellSet& alerts, int32_t scratch);

// CheckSoundApply over a list of boards; stops at the first failure. Returns how many boards
// the procedure changed, which a test expects to be above 0 so that the boards prove something.
int CheckSoundApplyOn(const TechniqueCall& run, const std::vector<Board>& boards, int32_t scratch);

// The alerts of a procedure on a board, as the property tests take them.
using AlertsFunction = std::function<CellSet(const TechniqueCall&, const Board&)>;
// CheckModesAgree over a list of boards. Returns how many boards had findings.
int CheckModesAgreeOn(const TechniqueCall& run, const std::vector<Board>& boards, int32_t scratch,
                      const AlertsFunction& alerts = AlertsOn);

}  // namespace fixture
