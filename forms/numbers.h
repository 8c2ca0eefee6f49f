// Numbers in text, read and written the same way whatever the desktop's locale.
#pragma once

#include <string>

namespace forms {

// The number at the start of a text: leading blanks, an optional sign, digits, at most one
// point and more digits; whatever follows is ignored and there is no exponent. A text with
// no digit before what follows ("", "-", ".", "abc") gives 0.
double leadingNumber(const std::string& text);

// The shortest fixed-notation text that reads back to the same double: 5 gives "5", 3.5
// "3.5", -0.25 "-0.25", 1e7 "10000000". Minus zero gives "0", and a value that is not
// finite gives "0".
std::string shortestDecimal(double x);

}  // namespace forms

namespace forms {

// The format "0.0#": at least one and at most two decimals, a leading zero, a point. The
// binary value is rounded correctly, ties to even; a value that rounds to zero has no sign
// ("0.0"), and a value that is not finite gives "0.0".
std::string formatOneOrTwoDecimals(double x);
// The format "#.0": one decimal, no leading zero before the point (".5", "-.5", "8.0"); a
// value that rounds to zero gives ".0", and a value that is not finite gives ".0".
std::string formatOneDecimal(double x);

}  // namespace forms
