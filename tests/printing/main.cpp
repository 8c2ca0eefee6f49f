// Test entry point of the printing tests: one offscreen application for all tests.
#include <gtest/gtest.h>

#include "forms/testing/driver.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  forms::testing::TestApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
