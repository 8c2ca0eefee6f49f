// App, Clipboard, Screen and Clock over Qt.
#include "forms/environment.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <cmath>

#include "forms/surface_internal.h"

namespace forms {

namespace {

// Process-wide state. The help file name is kept here, and the cursor hook, work area, clock and
// path set by the testing functions override the real values.
std::string g_helpFile;
std::function<void(int32_t, int32_t)> g_cursorHook;
bool g_workAreaSet = false;
Screen::Rect g_workArea;
std::function<testing::LocalTime()> g_clock;
std::string g_appPath;

// Null when there is no application or only a QCoreApplication, so the clipboard and screen calls
// then do nothing or return empty or zero values.
QGuiApplication* guiApp() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

QScreen* primary() { return guiApp() != nullptr ? QGuiApplication::primaryScreen() : nullptr; }

testing::LocalTime now() {
  if (g_clock) return g_clock();
  const QDateTime t = QDateTime::currentDateTime();
  const QDate d = t.date();
  // Seconds since midnight with milliseconds kept; 13:00:00.500 gives 46800.5.
  return {{d.year(), d.month(), d.day()}, t.time().msecsSinceStartOfDay() / 1000.0};
}

}  // namespace

namespace App {

std::string path() {
  // A folder set through testing::setAppPath wins. An empty one means the real lookup.
  if (!g_appPath.empty()) return g_appPath;
  QString dir;
  if (QCoreApplication::instance() != nullptr)
    dir = QCoreApplication::applicationDirPath();
  else
    dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
  dir = QDir::fromNativeSeparators(dir);
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return toStdString(dir);
}

std::string title() { return "Kestrovan"; }
std::string helpFile() { return g_helpFile; }
void setHelpFile(const std::string& file) { g_helpFile = file; }

}  // namespace App

namespace Clipboard {

void clear() {
  if (guiApp() != nullptr) QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void setText(const std::string& text) {
  if (guiApp() != nullptr) QGuiApplication::clipboard()->setText(toQString(text), QClipboard::Clipboard);
}

std::string getText() {
  if (guiApp() == nullptr) return std::string();
  return toStdString(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

}  // namespace Clipboard

namespace SystemColors {

int32_t windowText() {
  const QColor c = QGuiApplication::palette().color(QPalette::WindowText);
  // Red goes in the low byte, so pure red packs as 0x0000FF.
  return int32_t(c.red() | (c.green() << 8) | (c.blue() << 16));
}

}  // namespace SystemColors

namespace Screen {

double twipsPerPixelX() {
  QScreen* s = primary();
  const double dpi = s != nullptr ? s->logicalDotsPerInchX() : 96.0;
  // 1440 divided by the DPI; 96 DPI gives 15 twips per pixel. With no screen, or a DPI of zero or
  // less, 96 is used.
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

double twipsPerPixelY() {
  QScreen* s = primary();
  const double dpi = s != nullptr ? s->logicalDotsPerInchY() : 96.0;
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int32_t width() {
  QScreen* s = primary();
  // A 1920-pixel screen at 15 twips per pixel is 28800 twips wide. With no screen the size is 0.
  return s != nullptr ? int32_t(std::nearbyint(s->geometry().width() * twipsPerPixelX())) : 0;
}

int32_t height() {
  QScreen* s = primary();
  return s != nullptr ? int32_t(std::nearbyint(s->geometry().height() * twipsPerPixelY())) : 0;
}

Rect workArea() {
  if (g_workAreaSet) return g_workArea;
  QScreen* s = primary();
  if (s == nullptr) return {};
  const QRect r = s->availableGeometry();
  // Left, top, right and bottom in pixels, with right and bottom one past the last pixel.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void setCursorPos(int32_t x, int32_t y) {
  // An installed hook replaces the real pointer move.
  if (g_cursorHook) {
    g_cursorHook(x, y);
    return;
  }
  // Only X11 lets a program move the pointer.
  if (guiApp() != nullptr && QGuiApplication::platformName() == QLatin1String("xcb"))
    QCursor::setPos(x, y);
}

}  // namespace Screen

namespace Clock {

float Timer() { return float(now().seconds); }
CalendarDate Date() { return now().date; }

}  // namespace Clock

namespace testing {

void setCursorPosHook(std::function<void(int32_t, int32_t)> hook) { g_cursorHook = std::move(hook); }
void setClock(std::function<LocalTime()> clock) { g_clock = std::move(clock); }
void setWorkArea(const Screen::Rect* area) {
  // A null pointer removes the override. The last rect stays stored but is no longer returned.
  g_workAreaSet = area != nullptr;
  if (area != nullptr) g_workArea = *area;
}

void setAppPath(const std::string& folder) { g_appPath = folder; }

}  // namespace testing

}  // namespace forms
