// Logic assistance: the hint, the alert reason, the logic needed, applying the solve logic,
// solving the game and listing the solutions.
#pragma once

#include <string>

namespace CNST {

// Every "a 8" of the text (exact case, searched from the start) becomes "an 8".
std::string AnEight(const std::string& text);
// The text of "Show logic needed" from GameLevel and UsedTechniques.
std::string LogicNeededText();
// Lists the solutions again in the solutions window while it is open.
void RefreshSolutionsWindow();

}  // namespace CNST
