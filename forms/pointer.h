// The mouse pointer of the whole program: Screen.MousePointer is a property, not a stack.
#pragma once

#include <cstdint>

namespace forms::Screen {

constexpr int16_t vbDefault = 0;
constexpr int16_t vbHourglass = 11;

int16_t mousePointer();
// 0 the default pointer, 11 the hourglass; other values show the default pointer.
void setMousePointer(int16_t pointer);

}  // namespace forms::Screen
