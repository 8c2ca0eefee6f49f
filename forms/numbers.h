// Numbers read from text as the classic toolkit reads them.
#pragma once

#include <string>

namespace forms {

// The number a text begins with: blanks skipped, an optional sign, digits with an optional
// "." and fraction, an optional exponent; "." is the point whatever the locale. 0 when the
// text does not begin with a number.
double leadingNumber(const std::string& text);

}  // namespace forms
