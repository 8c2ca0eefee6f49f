#include "mainwindow/grid_edits.h"

namespace CNST {

// stand-in until the grid edits exist.
void UndoGridStep(bool&) {}
// stand-in until the grid edits exist.
void RedoGridStep(bool&) {}
// stand-in until the grid edits exist.
void MakeSelectedCellsGiven(bool&) {}
// stand-in until the grid edits exist.
void HideSelectedCells(bool, bool&) {}

}  // namespace CNST
