// Board input: the cursor and the drag start of the mouse and keyboard selection.
#pragma once

#include <cstdint>

namespace CNST {

extern int32_t CursorCol, CursorRow;
extern int32_t DragCol, DragRow;

// The cursor and the drag start back to 0.
void ResetBoardInput();

}  // namespace CNST
