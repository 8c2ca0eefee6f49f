// The main window's frame: the texts of its coordinate labels and status line.
#pragma once

#include <cstdint>
#include <string>

namespace CNST {

// The label of column or row i (1..9) in a notation: 0, 3 and 4 digits, 1 "A".."H", "J",
// 2 "a".."h", "j"; "" for any other notation or index.
std::string CoordinateLabel(int32_t notation, int32_t i);
// The status line's word for a game level 0..7 ("" outside).
std::string RatingWord(int32_t level);

}  // namespace CNST
