// The keyboard as it is now: which of Shift, Ctrl and Alt are held, asked of the window
// system at the moment of the call rather than taken from the last key event.
#pragma once

#include <functional>

namespace forms {

namespace Keyboard {
// The shift sum of the modifiers held now: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState();
}  // namespace Keyboard

namespace testing {
// Replaces the live query (nullptr restores the window system's).
void setShiftStateQuery(std::function<int()> query);
}  // namespace testing

}  // namespace forms
