#include "mainwindow/board_input.h"

namespace CNST {

int32_t CursorCol, CursorRow;
int32_t DragCol, DragRow;

}  // namespace CNST
