// The program's state, variable by variable: every CNST variable of the engine and of the
// window files is in the table of state_table.cpp. A new variable goes there too (and into
// its file's Reset...()), so the reset test covers it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mwtest {

struct StateVariable {
  std::string name;
  // The value as bytes (texts and lists by their contents), for comparing.
  std::function<std::vector<uint8_t>()> read;
  // Changes the value to one that is not its start value.
  std::function<void()> scribble;
};

// The table of every variable.
const std::vector<StateVariable>& StateTable();

// The values of every variable, in table order.
using StateSnapshot = std::vector<std::vector<uint8_t>>;
StateSnapshot TakeSnapshot();

// The snapshot the test program takes in main(), before any test runs.
void TakeStartSnapshot();
const StateSnapshot& StartSnapshot();

// The names of the variables whose values differ from the snapshot.
std::vector<std::string> DifferencesFrom(const StateSnapshot& snapshot);

}  // namespace mwtest
