// Run-time errors and traps: the exact texts and the resume rule.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "forms/runtime_error.h"

namespace {

using forms::RuntimeError;
using forms::Trap;
using forms::TrapMode;

TEST(RuntimeErrors, NumbersCarryTheirStandardTexts) {
  // RuntimeError::of fills in the standard description for each of these numbers.
  const std::pair<int32_t, const char*> table[] = {
      // clang-format off
      {5, "Invalid procedure call or argument"}, {6, "Overflow"}, {7, "Out of memory"},
      {9, "Subscript out of range"}, {11, "Division by zero"}, {13, "Type mismatch"},
      {53, "File not found"}, {57, "Device I/O error"}, {61, "Disk full"},
      {63, "Bad record number"}, {68, "Device unavailable"}, {70, "Permission denied"},
      {75, "Path/File access error"}, {76, "Path not found"},
      {340, "Control array element doesn't exist"}, {380, "Invalid property value"},
      {482, "Printer error"}};
  // clang-format on
  for (auto [number, text] : table) {
    RuntimeError e = RuntimeError::of(number);
    EXPECT_EQ(e.number, number);
    EXPECT_EQ(e.description, text);
  }
}

// Each case gives a mode, the text before the error, and the text expected after it.
struct TrapCase {
  TrapMode mode;
  const char* before;
  const char* after;
};

// A trap returns false when its statement threw and true when it did not. Set replaces the text
// and puts \r before "occurred". Append adds a line without that inner \r and ends it with \r.
// Silent leaves the text unchanged.
TEST(Trap, RecordsTheExactTextInEachMode) {
  const TrapCase cases[] = {
      {TrapMode::Set, "old", "Subscript out of range, Error #9\r occurred, at: Form Main Form_load"},
      {TrapMode::Append, "old\r",
       "old\rSubscript out of range, Error #9 occurred, at: Form Main Form_load\r"},
      {TrapMode::Silent, "old", "old"},
  };
  for (const TrapCase& c : cases) {
    std::string last = c.before;
    Trap trap(last, "Form Main Form_load", c.mode);
    bool next = false;
    EXPECT_FALSE(trap([&] { throw RuntimeError::of(9); }));
    EXPECT_TRUE(trap([&] { next = true; }));
    EXPECT_TRUE(next);  // the statement after the failing one runs
    EXPECT_EQ(last, c.after);
  }
}

// The default mode replaces the text, so only the most recent error survives.
TEST(Trap, ALaterErrorOverwritesAnEarlierOne) {
  std::string last;
  Trap trap(last, "Form Configure Form_load");
  trap([] { throw RuntimeError::of(380); });
  trap([] { throw RuntimeError{6, "Overflow"}; });
  EXPECT_EQ(last, "Overflow, Error #6\r occurred, at: Form Configure Form_load");
}

// Append joins the errors in the order they were raised, and each line ends with \r.
TEST(Trap, AppendingTrapsCollectEveryError) {
  std::string last;
  Trap trap(last, "Sub Main", TrapMode::Append);
  trap([] { throw RuntimeError::of(53); });
  trap([] { throw RuntimeError::of(76); });
  EXPECT_EQ(last,
            "File not found, Error #53 occurred, at: Sub Main\r"
            "Path not found, Error #76 occurred, at: Sub Main\r");
}

// Exceptions other than RuntimeError pass through the trap uncaught, and the recorded text stays
// untouched.
TEST(Trap, OtherExceptionsAreBugsAndPropagate) {
  std::string last;
  Trap trap(last, "x");
  EXPECT_THROW(trap([] { throw std::logic_error("bug"); }), std::logic_error);
  EXPECT_EQ(last, "");
}

}  // namespace
