// Overlays drawn over the board: strong links, pattern chains and the search banners.
#pragma once

namespace CNST {

void DrawStrongLinks();
void DrawPatternChain();
// The generator's progress over the board.
void ShowSearchProgress();

}  // namespace CNST
