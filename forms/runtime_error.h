// Run-time errors and error traps.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace forms {

// A run-time error with the classic number and description. The layer raises it where the
// classic toolkit raised; window code raises it for checked indexes (9), overflow (6) and
// division by zero (11).
struct RuntimeError {
  int32_t number = 0;
  std::string description;

  // The error of that number with its standard description.
  static RuntimeError of(int32_t number);
};

// The standard description of an error number ("Application-defined or object-defined error"
// for numbers without one).
std::string errorDescription(int32_t number);

// A standard-library error as a run-time error: 7 for bad_alloc, 9 for out_of_range, 6 for
// overflow_error, else 5 with the exception's own text.
RuntimeError errorOfException(const std::exception& e);

// Where the layer records an error that no handler trapped. The layer catches a RuntimeError
// or a standard exception at the one place it calls window code (every event, timer, menu and
// paint dispatch), stores it in *text as a Set-mode trap at "event handler" would, writes a
// line on stderr, and the program carries on. nullptr: only the line on stderr.
void setUntrappedErrorText(std::string* text);

enum class TrapMode {
  Set,     // LastErrorText = "<description>, Error #<n>" CR " occurred, at: <place>"
  Append,  // LastErrorText += "<description>, Error #<n> occurred, at: <place>" CR
  Silent,  // nothing is recorded
};

// An error trap over a run of statements: trap([&] { ... }); runs one statement, records a
// RuntimeError it raises and lets the next statement run. Anything else propagates.
class Trap {
 public:
  Trap(std::string& lastErrorText, std::string place, TrapMode mode = TrapMode::Set)
      : text_(lastErrorText), place_(std::move(place)), mode_(mode) {}

  // Runs the statement; true when it completed without an error.
  template <typename F>
  bool operator()(F&& statement) {
    try {
      statement();
      return true;
    } catch (const RuntimeError& e) {
      record(e);
      return false;
    }
  }

  void record(const RuntimeError& e);
  const std::string& place() const { return place_; }

 private:
  std::string& text_;
  std::string place_;
  TrapMode mode_;
};

}  // namespace forms
