// Test entry point of the main-window tests: one offscreen application for all tests, and the
// program's state as it stands before any test runs.
#include <gtest/gtest.h>

#include "forms/testing/driver.h"
#include "state_table.h"

int main(int argc, char** argv) {
  mwtest::TakeStartSnapshot();
  testing::InitGoogleTest(&argc, argv);
  forms::testing::TestApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
