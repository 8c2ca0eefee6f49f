#include "mainwindow/board_overlays.h"

namespace CNST {

// stand-in until the board overlays exist: nothing is drawn.
void DrawStrongLinks() {}

// stand-in until the board overlays exist: nothing is drawn.
void DrawPatternChain() {}

// stand-in until the board overlays exist: nothing is drawn.
void ShowSearchProgress() {}

}  // namespace CNST
