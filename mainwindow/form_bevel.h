// The raised one-pixel bevel of a window's inner area and the sixteen-colour palette. Both
// programs draw with them; this library depends on the forms layer only.
#pragma once

#include <cstdint>

namespace forms {
class Surface;
}

namespace CNST {

// The sixteen classic colours, &H00BBGGRR, by palette number 0..15.
extern const int32_t Palette16[16];

// A one-pixel raised bevel along the edge of a window's inner area: white left and top edges,
// grey right and bottom edges; the top-right and bottom-left corners end grey.
void DrawFormBevel(forms::Surface& window);

}  // namespace CNST
