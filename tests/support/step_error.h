// A test's own step run from a raw timer of the event loop (a fixture's poll), where nothing
// may escape into Qt: what it raises is caught and told in words.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "forms/runtime_error.h"

namespace testsupport {

// Runs the step; what it raised, as "<description>, Error #<number>" (a standard exception as
// the layer maps it), or nothing when it completed.
inline std::optional<std::string> ErrorOfStep(const std::function<void()>& step) {
  const auto words = [](const forms::RuntimeError& e) {
    return e.description + ", Error #" + std::to_string(e.number);
  };
  try {
    step();
    return std::nullopt;
  } catch (const forms::RuntimeError& e) {
    return words(e);
  } catch (const std::exception& e) {
    return words(forms::errorOfException(e));
  } catch (...) {
    return std::string("an exception of unknown type");
  }
}

}  // namespace testsupport
