#include "mainwindow/board_input.h"

namespace CNST {

int32_t CursorCol, CursorRow;
int32_t DragCol, DragRow;

void ResetBoardInput() { CursorCol = CursorRow = DragCol = DragRow = 0; }

}  // namespace CNST
