/*
 * Resets the engine, then checks that cell (1,1) is named "[A1]".
 */
#include <gtest/gtest.h>
#include "engine/cnst.h"
TEST(Smoke, Builds) { CNST::ResetEngineState(); EXPECT_EQ(CNST::CellName(1,1), "[A1]"); }
