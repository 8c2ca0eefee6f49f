/*
 * Reads which of Shift, Ctrl and Alt are held from the window system at each call, unless a test
 * query set through setShiftStateQuery answers instead.
 */
#include "forms/keyboard.h"

#include <QGuiApplication>

#include "forms/control.h"

namespace forms {

namespace {
std::function<int()> g_query;
}

int Keyboard::shiftState() {
  if (g_query) return g_query();
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  int s = 0;
  if (mods & Qt::ShiftModifier) s |= vbShiftMask;
  if (mods & Qt::ControlModifier) s |= vbCtrlMask;
  if (mods & Qt::AltModifier) s |= vbAltMask;
  return s;
}

void testing::setShiftStateQuery(std::function<int()> query) { g_query = std::move(query); }

}  // namespace forms
