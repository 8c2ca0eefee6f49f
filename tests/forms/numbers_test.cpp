// The leading number of a text, whatever the locale.
#include <gtest/gtest.h>

#include <cmath>

#include "forms/numbers.h"

namespace {

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops at the first character that cannot extend the number: "1,5" gives 1 because a
  // comma is no decimal point, "1e" gives 1 because its exponent has no digits, and text with no
  // number gives 0.
  const Case cases[] = {{"12", 12},     {"  3.5x", 3.5}, {"-2", -2},    {"+7", 7},     {"abc", 0},
                        {"", 0},        {".5", 0.5},     {"5.", 5},     {"1,5", 1},    {"1e3", 1000},
                        {"1e", 1},      {"-", 0},        {"1e-999", 0}, {"0.00005", 0.00005}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(forms::leadingNumber(c.text), c.value) << c.text;
  // Overflow gives infinity, just as underflow in "1e-999" gives 0.
  EXPECT_TRUE(std::isinf(forms::leadingNumber("1e999")));
}

}  // namespace
