// The error table and the trap texts.
#include "forms/runtime_error.h"

#include <errno.h>

#include <iostream>
#include <new>
#include <stdexcept>

namespace forms {

std::string errorDescription(int32_t number) {
  switch (number) {
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 53: return "File not found";
    case 57: return "Device I/O error";
    case 61: return "Disk full";
    case 63: return "Bad record number";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 340: return "Control array element doesn't exist";
    case 380: return "Invalid property value";
    case 482: return "Printer error";
    // Unknown numbers, including the ones window code makes up, get the generic text.
    default: return "Application-defined or object-defined error";
  }
}

RuntimeError RuntimeError::of(int32_t number) { return RuntimeError{number, errorDescription(number)}; }

RuntimeError errorOfException(const std::exception& e) {
  // The checks run in order, and any other standard exception becomes error 5 carrying the
  // exception's own message.
  if (dynamic_cast<const std::bad_alloc*>(&e)) return RuntimeError::of(7);
  if (dynamic_cast<const std::out_of_range*>(&e)) return RuntimeError::of(9);
  if (dynamic_cast<const std::overflow_error*>(&e)) return RuntimeError::of(6);
  return RuntimeError{5, e.what()};
}

namespace {
std::string* g_untrappedText = nullptr;
}  // namespace

void setUntrappedErrorText(std::string* text) { g_untrappedText = text; }

namespace detail {
// Records an error that escaped a handler, for the dispatch guard.
void reportUntrapped(const RuntimeError& e) {
  std::string scratch;
  // With no text set by setUntrappedErrorText(), the record goes to a throwaway string and only
  // the stderr line remains.
  std::string& text = g_untrappedText ? *g_untrappedText : scratch;
  Trap(text, "event handler").record(e);
  std::string line = text;
  // The CR that Set mode puts into the text is turned into a space so the report stays on one
  // stderr line. For example, the line becomes "Printer error, Error #482  occurred, at: event
  // handler".
  for (char& c : line)
    if (c == '\r') c = ' ';
  // program_invocation_short_name is the glibc name of the running program.
  std::cerr << program_invocation_short_name << ": " << line << std::endl;
}
}  // namespace detail

void Trap::record(const RuntimeError& e) {
  const std::string head = e.description + ", Error #" + std::to_string(e.number);
  switch (mode_) {
    case TrapMode::Set:
      // Set replaces the text, with a CR between the error and its place.
      text_ = head + "\r occurred, at: " + place_;
      break;
    case TrapMode::Append:
      // Append adds one entry per error, each ending in a CR.
      text_ += head + " occurred, at: " + place_ + "\r";
      break;
    case TrapMode::Silent:
      break;
  }
}

}  // namespace forms
