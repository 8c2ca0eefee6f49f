#include "forms/numbers.h"

#include <charconv>
#include <cmath>

namespace forms {

double leadingNumber(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string digits;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') digits += '-';
    ++i;
  }
  bool any = false, point = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      any = true;
    } else if (c == '.' && !point) {
      if (!any) digits += '0';  // from_chars needs a digit before the point
      digits += c;
      point = true;
    } else {
      break;
    }
  }
  if (!any) return 0;
  if (digits.back() == '.') digits.pop_back();
  const std::string& s = digits;
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Too large when a whole part other than 0 is there; else too small to be told from 0.
    const std::string whole = s.substr(0, s.find('.'));
    if (whole.find_first_of("123456789") == std::string::npos) return 0;
    return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  if (ec != std::errc()) return 0;
  return v == 0 ? 0.0 : v;
}

std::string shortestDecimal(double x) {
  if (!std::isfinite(x) || x == 0) return "0";
  char buf[400];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

namespace {

// x with the given number of decimals, correctly rounded; "" when it cannot be written.
std::string fixedDecimals(double x, int decimals) {
  if (!std::isfinite(x)) return {};
  char buf[400];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return {};
  std::string s(buf, ptr);
  // A value that rounds to zero shows no sign.
  if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
  return s;
}

}  // namespace

std::string formatOneOrTwoDecimals(double x) {
  std::string s = fixedDecimals(x, 2);
  if (s.empty()) return "0.0";
  if (s.back() == '0') s.pop_back();
  return s;
}

std::string formatOneDecimal(double x) {
  std::string s = fixedDecimals(x, 1);
  if (s.empty()) return ".0";
  const size_t at = s[0] == '-' ? 1 : 0;
  if (s.compare(at, 2, "0.") == 0) s.erase(at, 1);
  return s;
}

}  // namespace forms
