// The main window's frame: the texts of its coordinate labels and status line.
#pragma once

#include <cstdint>
#include <string>

namespace forms {
class Surface;
}

namespace CNST {

// The board picture's rectangle in the window, in pixels.
struct PictureRect {
  double left = 0, top = 0, width = 0, height = 0;
};
// The texts of the margin round the board picture: the coordinate labels while they are
// shown, and the status line. Nothing while the margin is below 28 pixels.
void PaintMarginTexts(forms::Surface& s, const PictureRect& pic);

// The label of column or row i (1..9) in a notation: 0, 3 and 4 digits, 1 "A".."H", "J",
// 2 "a".."h", "j"; "" for any other notation or index.
std::string CoordinateLabel(int32_t notation, int32_t i);
// The status line's word for a game level 0..7 ("" outside).
std::string RatingWord(int32_t level);

}  // namespace CNST
