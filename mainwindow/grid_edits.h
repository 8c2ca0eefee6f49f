// Grid edits: undo and redo, making givens, hiding and exposing cells, the orientation changes
// and the snapshot. The four functions below run inside the board's key handler: each sets
// Changed when it changed the board (the key handler's common tail then rescans, tests the
// win and redraws) and never clears it. Every one returns at once under the search lock.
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

// Whether the solution bits of the board solve its givens: every cell holds exactly one
// solution digit, the digits form a valid sudoku, and every given shows its solution digit.
// Expose trusts the solution bits only then.
bool SolutionBitsSolveGivens();

// The orientation changes, on the board words and the drawn pattern only.
enum class Orientation {
  Flip,
  Mirror,
  RotateLeft,
  RotateRight
};
void ReorientBoard(Orientation how);

}  // namespace CNST
