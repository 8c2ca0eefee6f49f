// The program's mouse pointer over Qt's override-cursor stack, kept at depth one.
#include <QApplication>

#include "forms/pointer.h"

namespace forms::Screen {

namespace {
int16_t g_pointer = vbDefault;
}

int16_t mousePointer() { return g_pointer; }

void setMousePointer(int16_t pointer) {
  g_pointer = pointer;
  if (!qApp) return;
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (pointer == vbHourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
}

}  // namespace forms::Screen
