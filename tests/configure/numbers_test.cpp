// Numbers in text: the leading number of a text and the shortest decimal text of a double.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "forms/numbers.h"

namespace {

// Leading blanks, tab included, are skipped, then one optional sign, digits and at most one point.
// "1e3" reads as 1 because no exponent is taken. A sign followed by a blank, as in "  - 4", gives
// 0.
TEST(Numbers, LeadingNumberTakesBlanksSignDigitsAndOnePointOnly) {
  // clang-format off
  const struct {
    const char* text;
    double value;
  } cases[] = {{"", 0},       {"-", 0},      {".", 0},        {"12abc", 12},  {"1e3", 1},
               {" 2.5x", 2.5}, {"2.5", 2.5},  {"-0.25", -0.25}, {"+7", 7},     {"3.5.1", 3.5},
               {".5", 0.5},   {"-.5", -0.5}, {"5.", 5},       {"abc", 0},     {"  - 4", 0},
               {"0.01", 0.01}, {"007", 7},    {"\t3", 3}};
  // clang-format on
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(forms::leadingNumber(c.text), c.value) << c.text;
}

TEST(Numbers, LeadingNumberOfExtremeTextsStaysFinitelyDefined) {
  // 400 zeros after the point make the value underflow to 0.0, and 400 nines overflow to infinity.
  // Neither throws nor returns garbage.
  EXPECT_EQ(forms::leadingNumber("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_TRUE(std::isinf(forms::leadingNumber(std::string(400, '9'))));
}

// The text never uses an exponent: 1e7 prints as "10000000". Negative zero, NaN and infinity all
// print as "0".
TEST(Numbers, ShortestDecimalReadsBackToTheSameDouble) {
  // clang-format off
  const struct {
    double value;
    const char* text;
  } cases[] = {{5, "5"},     {3.5, "3.5"},       {-0.25, "-0.25"}, {1e7, "10000000"},
               {0.01, "0.01"}, {-0.0, "0"},       {0, "0"},         {4, "4"},
               {NAN, "0"},    {INFINITY, "0"}};
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(forms::shortestDecimal(c.value), c.text) << c.value;
  // Values needing many digits or a small exponent, such as 5e-5, must still print without 'e' and
  // read back, within the few-ULP tolerance of EXPECT_DOUBLE_EQ, to the same double.
  for (double v : {0.1, 1.0 / 3, 123456.789, 5e-5}) {
    const std::string t = forms::shortestDecimal(v);
    EXPECT_EQ(t.find('e'), std::string::npos) << t;
    EXPECT_DOUBLE_EQ(forms::leadingNumber(t), v) << t;
  }
}

}  // namespace
