#include "mainwindow/toolbar.h"

namespace CNST {

int32_t ToolbarMode = ToolbarEdit;
int32_t ToolbarAction = ActionSet;
int32_t DigitFilter = 0x3FE;

}  // namespace CNST
