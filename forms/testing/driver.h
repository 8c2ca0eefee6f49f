// A driver for tests of windows, in the layer's own types: it sends real Qt events (the close
// box, menus, keys, the mouse), grabs what is on screen and reads geometry, so that tests
// outside forms/ need no Qt header. Link the forms_testing library.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace forms {
class Control;
class Form;
class ImageSurface;
class Menu;
}  // namespace forms

namespace forms::testing {

// --- The application ---

// The offscreen application of a test program (QT_QPA_PLATFORM=offscreen unless the
// environment says otherwise). Make one in main() before the tests run.
class TestApplication {
 public:
  TestApplication(int& argc, char** argv);
  ~TestApplication();
  TestApplication(const TestApplication&) = delete;
  TestApplication& operator=(const TestApplication&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// How long a wait for something that must come goes on before it gives up: a guard against a
// hang, never a measure of speed, so it holds on the busiest machine and in the slowest build.
constexpr int kWaitLimitMs = 120000;

// Lets the waiting events run (posted events, timers that are due, paints).
void processEvents();
// Lets events run until done() holds or timeoutMs milliseconds pass; true when it held. A
// wait that gives up fails its test: check the result.
[[nodiscard]] bool waitUntil(const std::function<bool()>& done, int timeoutMs = kWaitLimitMs);
// Lets events run until a timer of intervalMs milliseconds, started now, has ticked count
// times; by then any timer of that interval that still runs has ticked too. For checks that a
// timer has stopped: it waits for turns of the loop, not for a time. False when it gave up.
[[nodiscard]] bool letTicksPass(int intervalMs, int count = 3);

// Runs tick every intervalMs milliseconds of the event loop while the ticker lives.
class Ticker {
 public:
  Ticker(int intervalMs, std::function<void()> tick);
  ~Ticker();
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Ends a test that hangs: onHang runs once the event loop has waited limitMs for something
// to happen since the guard started or was last reset. It counts the loop's waiting only, a
// tick of 100 ms at most once per turn of the loop: work done between turns, a busy machine or
// a slow build make it later, never sooner. Stop it while a step of the test's own runs.
class HangGuard {
 public:
  explicit HangGuard(std::function<void()> onHang, int limitMs = kWaitLimitMs);
  ~HangGuard();
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
  // Counts from zero again (and goes on after a stop).
  void reset();
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs f once from the event loop, after the events already waiting.
void later(std::function<void()> f);
// Runs an event loop of its own, as a box that stands does, until step has run from it once
// that loop waits for input (waitingForInput), or until End: what a person does while a box
// is up. Returns once the step has run; false when the loop gave up waiting (kWaitLimitMs).
[[nodiscard]] bool whileWaiting(const std::function<void()>& step);

// Whether the program waits for input, asked from a Ticker's tick: the tick came from a
// running event loop (the program's own, a modal window's or a popup's) as it went to wait for
// events, not from a pass of events that code runs inside it (a handler's or a start-up's
// DoEvents, a step's processEvents). A step that stands for what a person does runs only then,
// as a person acts only on a program that waits; a poll that finds it false tries again at
// its next tick.
bool waitingForInput();
// The same, with the program's own event loop the one waiting: run() has returned from the
// start-up form's Load and first show, and no modal window's loop runs.
bool programWaitingForInput();
// The same, for input that the form can take: no modal window other than the form, or one it
// stands over, keeps it from input.
bool waitingForInputIn(Form& form);
// The form whose modal window stands over the others (nullptr: none, or not a form's).
Form* topModalForm();

// Waits until the form's window is on screen and active; false when either did not come. A
// window kept from activation by a modal window other than its own (a form shown while a
// modal one is up) is not waited for to become active: it may never be while that is up.
[[nodiscard]] bool waitShown(Form& form);
// Sizes the form's window so that its client area is width x height pixels, and waits until
// the form has taken the new size (its Resize has run).
[[nodiscard]] bool resizeClient(Form& form, int width, int height);

// Calls onPaint when the control that target() names (nullptr: none yet) receives a paint
// event, for as long as the watcher lives.
class PaintWatcher {
 public:
  PaintWatcher(std::function<Control*()> target, std::function<void()> onPaint);
  ~PaintWatcher();
  PaintWatcher(const PaintWatcher&) = delete;
  PaintWatcher& operator=(const PaintWatcher&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// --- Closing ---

// Closes the form as the window manager's close box does: QueryUnload runs with mode 0.
void closeByCloseBox(Form& form);
// Closes the form as the window manager does when a taskbar or a pager closes it (wmctrl -c):
// a close event through the form's window handle, as the window system hands it to the
// window, also while a close of the window is still under way. Qt itself drops such a close
// before the window while a modal window keeps the form from input: send it only where it
// would arrive.
void closeByWindowManager(Form& form);
// Ends the desktop session: the start-up form's QueryUnload runs with mode 2.
void endSession();

// --- Menus ---

// Chooses a menu item as a person does: each menu above it is opened first (so their onClick
// runs, the top-level one first), then the item is triggered and the menus close. An item
// that has items of its own is only opened. Pass array elements as f.mnuName(index).
void chooseMenu(Menu& item);
// Whether choosing the entry opens a menu of items.
bool opensMenu(Menu& item);

// An entry of a menu bar or menu as it is shown.
struct MenuEntry {
  std::string text;      // with its "&" mnemonic
  std::string shortcut;  // the key it carries ("" none), e.g. "F12"
  bool visible = true;
  bool separator = false;
  std::vector<MenuEntry> items;  // a menu it opens
};
// The form's menu bar, top-level entries in order, with their menus.
std::vector<MenuEntry> menuBar(Form& form);
// Presses and releases the left button on a top-level menu's title in the menu bar, as a
// person opens it (its onClick runs before its items show), then closes what opened.
void clickMenuTitle(Menu& topLevel);

// --- Keys ---

// Key codes are the program's own (65 'A', 37 left arrow, 112 F1, 96 keypad 0 ...); shift is
// the sum of 1 Shift, 2 Ctrl and 4 Alt. A Form target sends to the control that has the focus
// in that form (or to the form); a Control target sends to that control; the ...Focused calls
// send to the control that has the focus in the application (or to the active window).
void keyDown(Form& target, int16_t keyCode, int shift = 0);
void keyUp(Form& target, int16_t keyCode, int shift = 0);
void keyPress(Form& target, int16_t keyCode, int shift = 0);  // down, then up
void keyDown(Control& target, int16_t keyCode, int shift = 0);
void keyUp(Control& target, int16_t keyCode, int shift = 0);
void keyPress(Control& target, int16_t keyCode, int shift = 0);
// Alt with a letter as the desktop delivers it: an access key (a button's "&" letter, a
// label's) takes it first, else it goes to the focused control or the form as keyPress does.
void accessKey(Form& target, char letter);
// A key pressed and released as the window system delivers it to the form's window, so that
// window-wide shortcuts (a menu item's accelerator) fire as well.
void keyClickOnWindow(Form& target, int16_t keyCode, int shift = 0);
// Types the text character by character (printable ASCII).
void typeText(Form& target, const std::string& text);
void typeText(Control& target, const std::string& text);
void keyDownFocused(int16_t keyCode, int shift = 0);
void keyUpFocused(int16_t keyCode, int shift = 0);
void keyPressFocused(int16_t keyCode, int shift = 0);
void typeTextFocused(const std::string& text);
// Keys as a person types them: the window's shortcuts (menu-bar mnemonics, the F12
// accelerator) see the key first, and the modifiers go down before it and up after it. strokeKey
// names the key by its code; strokeSymbol by the character the offscreen platform reports for
// it with the shift held ('!' for Shift+1, '%' for Shift+5, '-' the minus key, '#' for
// Ctrl+Shift+3), on the number pad when keypad is set.
void strokeKey(Control& target, int16_t keyCode, int shift = 0);
void strokeSymbol(Control& target, char symbol, int shift = 0, bool keypad = false);
// Holds a modifier key (16 Shift, 17 Ctrl, 18 Alt) down on the control, or lets it go.
void holdModifier(Control& target, int16_t keyCode);
void releaseModifier(Control& target, int16_t keyCode);
// Closes every open popup menu.
void closePopups();
// Watches, while it lives, for the next popup menu to open (Form::popupMenu blocks while it is
// open): from the popup's own loop it runs whileOpen, then chooses item (nullptr: no choice)
// and closes the popup. Make it before the call or the click that opens the popup; a popup
// opens inside that call, so once the call has returned opened() says whether one did.
class PopupWatch {
 public:
  explicit PopupWatch(std::function<void()> whileOpen = nullptr, Menu* item = nullptr);
  ~PopupWatch();
  PopupWatch(const PopupWatch&) = delete;
  PopupWatch& operator=(const PopupWatch&) = delete;
  bool opened() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// --- Mouse ---

// Buttons: 1 left, 2 right, 4 middle. Coordinates are pixels in the form's client area or
// the control.
void mouseDown(Form& target, int x, int y, int button = 1, int shift = 0);
void mouseUp(Form& target, int x, int y, int button = 1, int shift = 0);
void mouseMove(Form& target, int x, int y, int shift = 0);
void click(Form& target, int x, int y, int button = 1, int shift = 0);
void doubleClick(Form& target, int x, int y, int shift = 0);
// Presses at (x0, y0), moves in steps to (x1, y1) with the button held, releases there.
void drag(Form& target, int x0, int y0, int x1, int y1, int button = 1, int shift = 0);
void mouseDown(Control& target, int x, int y, int button = 1, int shift = 0);
void mouseUp(Control& target, int x, int y, int button = 1, int shift = 0);
void mouseMove(Control& target, int x, int y, int shift = 0);
void click(Control& target, int x, int y, int button = 1, int shift = 0);
void doubleClick(Control& target, int x, int y, int shift = 0);
void drag(Control& target, int x0, int y0, int x1, int y1, int button = 1, int shift = 0);

// --- Pictures and geometry ---

// Pixels as the probes read them: each pixel &H00BBGGRR.
class Image {
 public:
  Image() = default;
  Image(int width, int height, std::vector<int32_t> pixels);
  int width() const { return width_; }
  int height() const { return height_; }
  int32_t pixel(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
  // Writes a PNG file; false when it cannot.
  bool save(const std::string& path) const;
  bool operator==(const Image& other) const = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<int32_t> pixels_;
};

// What is on screen: the form's client area, a control, or the whole window with its menu bar.
Image grab(Form& form);
Image grab(Control& control);
Image grabWindow(Form& form);
// The image a surface keeps (a form, a picture box or an off-screen picture).
Image imageOf(const ImageSurface& surface);

// A rectangle in pixels.
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect& other) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}
// The control's rectangle in its container's client area.
Rect controlRect(Control& control);
// The control's rectangle in its form's client area.
Rect clientRect(Control& control);
// The form's outer (window frame) rectangle on the screen.
Rect windowRect(Form& form);
// The menu bar's rectangle in the window, and a top-level menu's title rectangle in the bar.
Rect menuBarRect(Form& form);
Rect menuTitleRect(Menu& topLevel);
// The window inside its frame (the menu bar and the client area), on the screen.
Rect insideRect(Form& form);
// Resizes the window inside its frame to width x height pixels, as the window manager does
// when the user drags the frame.
void resizeInside(Form& form, int width, int height);

// The open popup menu's rectangle in the form's client area (0 x 0 when none is open).
Rect openPopupRect(Form& form);

// The parts of a scroll bar as its style draws them: the arrow that lowers the value, the one
// that raises it, the trough before and after the thumb, and the thumb.
enum class BarPart {
  LowerArrow,
  RaiseArrow,
  TroughBefore,
  TroughAfter,
  Thumb
};
// The part's rectangle in the bar's own pixels.
Rect scrollBarPart(Control& bar, BarPart part);
// Where, along the bar in its own pixels, the thumb's centre stands when the bar holds value.
int thumbCentreAt(Control& bar, int value);

// --- Controls ---

// The form's controls, in creation order.
std::vector<Control*> controlsOf(Form& form);
// Whether the control is on screen: it and every container above it are shown.
bool onScreen(Control& control);
// Whether controls can sit in the control (a frame or a picture box).
bool holdsControls(Control& control);

// --- The clipboard ---

// Empties the clipboard as an X11 session starts with it: it holds data with no format at
// all, and so does the selection where the platform has one. (forms::Clipboard::setText puts
// a text there.)
void emptyClipboard();

}  // namespace forms::testing
