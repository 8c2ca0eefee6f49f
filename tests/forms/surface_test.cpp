// Drawing surfaces: pixel rules of lines, boxes, circles, text, copies and fills.
#include <gtest/gtest.h>

#include "forms/surface.h"
#include "forms/surface_internal.h"

namespace {

TEST(ImageSurface, StartsInBackColor) {
  forms::ImageSurface s(10, 10, 0x123456);
  EXPECT_EQ(s.point(0, 0), 0x123456);
  EXPECT_EQ(s.point(10, 0), -1);
}

}  // namespace
