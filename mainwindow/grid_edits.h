// Grid edits the board's keys run: undo and redo, making givens and hiding cells. Each sets
// Changed when it changed the board and never clears it.
#pragma once

namespace CNST {

// Page Up: back one undo step.
void UndoGridStep(bool& Changed);
// Page Down: forward one undo step.
void RedoGridStep(bool& Changed);
// Ctrl+G: the selected cells become givens.
void MakeSelectedCellsGiven(bool& Changed);
// Ctrl+H (conditional) and Shift+H (absolute): the selected cells lose their given state.
void HideSelectedCells(bool conditional, bool& Changed);

}  // namespace CNST
