// The program's surroundings: its folder and title, the clipboard, the screen, the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace forms {

namespace App {
// The executable's folder, case kept, "/" separators, no trailing "/".
std::string path();
// "Kestrovan".
std::string title();
// The application's help file (its folder holds help/).
std::string helpFile();
void setHelpFile(const std::string& file);
}  // namespace App

namespace Clipboard {
void clear();
void setText(const std::string& text);
// The clipboard's text, "" when it holds none.
std::string getText();
}  // namespace Clipboard

namespace SystemColors {
// The desktop's window-text colour (the application palette's WindowText) as &H00BBGGRR.
int32_t windowText();
}  // namespace SystemColors

namespace Screen {
// The primary screen in twips.
int32_t width();
int32_t height();
double twipsPerPixelX();
double twipsPerPixelY();
// The work area of the primary screen in pixels; right and bottom are exclusive.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
Rect workArea();
// Moves the mouse pointer to screen pixels (a no-op where the platform forbids it).
void setCursorPos(int32_t x, int32_t y);
}  // namespace Screen

namespace Clock {
struct CalendarDate {
  int32_t year = 0, month = 0, day = 0;
};
// Seconds since local midnight, with the fraction.
float Timer();
// Today's local date.
CalendarDate Date();
}  // namespace Clock

namespace testing {
// Replaces the pointer move (nullptr restores the real one).
void setCursorPosHook(std::function<void(int32_t, int32_t)> hook);
// Replaces the clock (nullptr restores the real one).
struct LocalTime {
  Clock::CalendarDate date;
  double seconds = 0;
};
void setClock(std::function<LocalTime()> clock);
// Replaces the work area Screen::workArea() reports (nullptr: the screen's own again).
void setWorkArea(const Screen::Rect* area);
// Replaces the program's folder that App::path() reports ("" restores the executable's).
void setAppPath(const std::string& folder);
}  // namespace testing

}  // namespace forms
