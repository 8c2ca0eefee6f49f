#include "forms/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace forms {

double leadingNumber(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  std::string s;
  if (i < n && (text[i] == '+' || text[i] == '-')) s += text[i++];
  size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) s += text[i++], ++digits;
  if (i < n && text[i] == '.') {
    s += text[i++];
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) s += text[i++], ++digits;
  }
  if (digits == 0) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    std::string e = "e";
    if (j < n && (text[j] == '+' || text[j] == '-')) e += text[j++];
    size_t expDigits = 0;
    while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) e += text[j++], ++expDigits;
    if (expDigits > 0) s += e;
  }
  if (s.front() == '+') s.erase(0, 1);
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: which one shows in the exponent's sign.
    const size_t e = s.find('e');
    const bool tiny = e != std::string::npos && s.compare(e, 2, "e-") == 0;
    if (tiny) return 0;
    return s.front() == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  return r.ec == std::errc() ? v : 0;
}

}  // namespace forms
