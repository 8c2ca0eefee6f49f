/*
 * Drives a Qt application on behalf of tests: it starts the application, waits on its event loop,
 * and feeds it keys, mouse events, menu choices and window closes as the window system would. The
 * dispatcher's aboutToBlock and awake signals keep g_loopWaiting current. waitingForInput compares
 * that record with the current loop level and handler depth, so whileWaiting and PopupWatch run
 * their steps only once the program has come to rest. The mouse helpers share the set of held
 * buttons between calls. Pictures come back as Image pixels with red in the low byte, green next
 * and blue above.
 */
#include "forms/testing/driver.h"

#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QWindow>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSpontaneKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <stdexcept>

#include "forms/forms_p.h"
#include "forms/menu_p.h"
#include "forms/testing/testing.h"

// Qt's own test tool hands key presses to the shortcut map this way first.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace forms::testing {

namespace {
// Where the event loop that last went to wait for events stands: its nesting and the layer's
// handler depth. A pass of events that does not wait (a DoEvents) clears it as it starts, so a
// tick that finds it set, at the same nesting and depth, came from that loop with no code of
// the program's or of a step's running between.
struct LoopWaiting {
  // The dispatcher whose signals are connected; a different one found later is connected afresh.
  QAbstractEventDispatcher* dispatcher = nullptr;
  bool waiting = false;
  int level = 0;
  int depth = 0;
};
LoopWaiting g_loopWaiting;

// Connects at most once per dispatcher and returns at once when none exists yet, so it can be
// called before every query.
void watchLoopWaiting() {
  QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
  if (d == nullptr || d == g_loopWaiting.dispatcher) return;
  // Replacing the whole struct drops any waiting, level and depth left from an earlier dispatcher.
  g_loopWaiting = LoopWaiting{d};
  // The loop is about to sleep for events: record the loop nesting and handler depth at that
  // moment.
  QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] {
    g_loopWaiting.waiting = true;
    g_loopWaiting.level = QThread::currentThread()->loopLevel();
    g_loopWaiting.depth = detail::HandlerScope::depth();
  });
  QObject::connect(d, &QAbstractEventDispatcher::awake, d, [] { g_loopWaiting.waiting = false; });
  // Once the dispatcher is gone the record is cleared, so the next watchLoopWaiting call connects
  // to whichever dispatcher is current.
  QObject::connect(d, &QObject::destroyed, [] { g_loopWaiting = LoopWaiting{}; });
}
}  // namespace

// --- The application ---

struct TestApplication::Impl {
  std::unique_ptr<QApplication> app;
};

TestApplication::TestApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  // A platform chosen in the environment is kept; otherwise the offscreen platform lets tests run
  // with no display. It must be set before QApplication is built.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  impl_->app = std::make_unique<QApplication>(argc, argv);
  // The event dispatcher exists only once QApplication is built, so watching starts here.
  watchLoopWaiting();
}

TestApplication::~TestApplication() = default;

void processEvents() { QCoreApplication::processEvents(); }

// QTest::qWaitFor processes events while polling done. It returns true as soon as done holds, or
// false once timeoutMs pass first.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  return QTest::qWaitFor(done, timeoutMs);
}

// A fresh Ticker counts its own firings, and the result says whether count of them came within
// waitUntil's default limit. The Ticker is destroyed on return, which ends its timer.
bool letTicksPass(int intervalMs, int count) {
  int ticks = 0;
  Ticker ticker(intervalMs, [&ticks] { ++ticks; });
  return waitUntil([&] { return ticks >= count; });
}


struct Ticker::Impl {
  QTimer timer;
};

// The timer starts at once and calls tick every intervalMs from inside event processing, until
// stop or destruction.
Ticker::Ticker(int intervalMs, std::function<void()> tick) : impl_(std::make_unique<Impl>()) {
  impl_->timer.setInterval(intervalMs);
  QObject::connect(&impl_->timer, &QTimer::timeout, std::move(tick));
  impl_->timer.start();
}

Ticker::~Ticker() = default;

void Ticker::stop() { impl_->timer.stop(); }

struct HangGuard::Impl {
  // Time is counted in 100 ms ticks, so onHang fires on the first tick at or past limitMs. For
  // example, limitMs 250 fires on the third tick, at 300.
  static constexpr int tickMs = 100;
  QTimer timer;
  int waitedMs = 0;
};

HangGuard::HangGuard(std::function<void()> onHang, int limitMs) : impl_(std::make_unique<Impl>()) {
  Impl* d = impl_.get();
  d->timer.setInterval(Impl::tickMs);
  // An overdue timer fires once and starts a new interval, so each tick is a turn of the loop.
  QObject::connect(&d->timer, &QTimer::timeout, [d, limitMs, onHang = std::move(onHang)] {
    d->waitedMs += Impl::tickMs;
    if (d->waitedMs < limitMs) return;
    // Stopping before onHang means the guard fires only once, even if onHang itself runs a nested
    // loop.
    d->timer.stop();
    onHang();
  });
  d->timer.start();
}

HangGuard::~HangGuard() = default;

// Counting starts again from zero, and the timer restarts even after the guard has already fired.
void HangGuard::reset() {
  impl_->waitedMs = 0;
  impl_->timer.start();
}

void HangGuard::stop() { impl_->timer.stop(); }

// f runs in a later pass of the event loop, after the handling of the current event has returned.
void later(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

// Returns true without running step when the program has already ended. Otherwise a nested loop
// runs until step has run once, or the time limit quits the loop.
bool whileWaiting(const std::function<void()>& step) {
  if (ended()) return true;
  QEventLoop loop;
  detail::registerLoop(&loop);
  bool ran = false;
  QTimer poll;
  poll.setInterval(5);
  // Polled every 5 ms. It acts only when the last wait was at this nested loop's level and handler
  // depth, then runs step once and quits.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!waitingForInput()) return;
    poll.stop();
    ran = true;
    step();
    loop.quit();
  });
  // A loop that never comes to wait gives up, so its test fails instead of hanging.
  QTimer::singleShot(kWaitLimitMs, &loop, [&loop] { loop.quit(); });
  poll.start();
  loop.exec();
  detail::unregisterLoop(&loop);
  // A program that ended during the wait counts as done. A time-out with neither outcome returns
  // false.
  return ran || ended();
}

// Calling watchLoopWaiting first picks up a dispatcher created since the last query. The level and
// depth must both match the current ones, so a wait recorded in an outer loop or handler does not
// count.
bool waitingForInput() {
  watchLoopWaiting();
  return g_loopWaiting.waiting && g_loopWaiting.level == QThread::currentThread()->loopLevel() &&
         g_loopWaiting.depth == detail::HandlerScope::depth();
}

// Narrows waitingForInput to the program's own main loop with no handler of the layer running.
bool programWaitingForInput() {
  return detail::appLoopRunning && detail::HandlerScope::depth() == 0 && waitingForInput();
}

namespace {
// Whether a modal window keeps w from activation: one that is neither w nor a window w stands
// over (its dialogs stand over it).
bool blockedByModal(QWidget* w) {
  QWindow* modal = QGuiApplication::modalWindow();
  if (modal == nullptr) return false;
  // Walks from w's window up through the windows it stands over. Finding the modal one there means
  // w is not blocked. A widget with no window handle counts as blocked whenever any modal window
  // exists.
  for (QWindow* t = w->windowHandle(); t != nullptr; t = t->transientParent())
    if (t == modal) return false;
  return true;
}
}  // namespace

bool waitingForInputIn(Form& form) {
  return waitingForInput() && !blockedByModal(form.impl().window);
}

// Matches the modal window against each loaded form's window. Returns null when there is no modal
// window, or when it belongs to no loaded form.
Form* topModalForm() {
  QWindow* modal = QGuiApplication::modalWindow();
  if (modal == nullptr) return nullptr;
  for (Form* f : detail::loadedForms())
    if (f->impl().window->windowHandle() == modal) return f;
  return nullptr;
}

bool waitShown(Form& form) {
  QWidget* w = form.impl().window;
  if (!waitUntil([w] { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }))
    return false;
  // A window under another window's modal never becomes active, so that case ends the second wait
  // too. The final processEvents lets events queued by showing and activation run.
  if (!waitUntil([w] { return w->isActiveWindow() || blockedByModal(w); })) return false;
  QCoreApplication::processEvents();
  return true;
}

bool resizeClient(Form& form, int width, int height) {
  detail::FormImpl& d = form.impl();
  // The requested size is for the client area, so a visible menu bar's height is added. For
  // example, 300x200 with a 24-pixel bar resizes the window to 300x224.
  const int menu = d.menuBar && d.menuBar->isVisible() ? d.menuBar->height() : 0;
  d.window->resize(width, height + menu);
  // Done when the form's scaleWidth and scaleHeight, truncated to int, equal the numbers asked
  // for. Events are still processed after a time-out, which returns false.
  const bool done = waitUntil([&] {
    return int(form.scaleWidth()) == width && int(form.scaleHeight()) == height;
  });
  QCoreApplication::processEvents();
  return done;
}

namespace {
// Installed application-wide, it sees every event. It calls onPaint for a paint event whose
// receiver is the widget of whatever control target returns at that moment, so the target may
// change or be null.
class PaintFilter : public QObject {
 public:
  PaintFilter(std::function<Control*()> target, std::function<void()> onPaint)
      : target_(std::move(target)), onPaint_(std::move(onPaint)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    Control* c = target_();
    if (c && o == c->impl().widget.data()) onPaint_();
    // Returning false lets every event, paint included, go on to its receiver.
    return false;
  }

 private:
  std::function<Control*()> target_;
  std::function<void()> onPaint_;
};
}  // namespace

struct PaintWatcher::Impl {
  std::unique_ptr<PaintFilter> filter;
};

PaintWatcher::PaintWatcher(std::function<Control*()> target, std::function<void()> onPaint)
    : impl_(std::make_unique<Impl>()) {
  impl_->filter = std::make_unique<PaintFilter>(std::move(target), std::move(onPaint));
  QCoreApplication::instance()->installEventFilter(impl_->filter.get());
}

PaintWatcher::~PaintWatcher() {
  // The filter is removed only while the application still exists.
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(impl_->filter.get());
}

// --- Closing ---

void closeByCloseBox(Form& form) { form.impl().window->close(); }

// Unlike closeByCloseBox, which calls QWidget::close, this sends a spontaneous QCloseEvent to the
// native window handle, as the window system does. It throws logic_error when the window has no
// handle yet.
void closeByWindowManager(Form& form) {
  QWindow* handle = form.impl().window->windowHandle();
  if (handle == nullptr) throw std::logic_error("the window has no handle to close: " + form.caption());
  QCloseEvent e;
  QSpontaneKeyEvent::setSpontaneous(&e);
  QCoreApplication::sendEvent(handle, &e);
}

void endSession() { simulateSessionEnd(); }

// --- Menus ---

namespace {
// The QMenus from the top-level one down to the one that holds the item.
std::vector<QMenu*> menusAbove(Menu& item) {
  // Each parent is inserted at the front, so the chain runs from the top-level menu down. The
  // item's own submenu is not included, and entries may be null.
  std::vector<QMenu*> chain;
  for (Menu* m = item.impl().parentMenu; m; m = m->impl().parentMenu)
    chain.insert(chain.begin(), m->impl().submenu.data());
  return chain;
}

// Recurses into each action's menu, so nested menus come back as a tree of entries.
MenuEntry entryOf(QAction* a) {
  MenuEntry e;
  e.text = a->text().toStdString();
  e.shortcut = a->shortcut().toString().toStdString();
  e.visible = a->isVisible();
  e.separator = a->isSeparator();
  if (QMenu* m = a->menu())
    for (QAction* sub : m->actions()) e.items.push_back(entryOf(sub));
  return e;
}
}  // namespace

// Opens every menu above the item top down, plus the item's own submenu if it has one. The action
// is triggered only when the item opens no menu. Menus are then hidden innermost first. For
// example, File > Recent > a.txt pops up File and Recent, triggers a.txt, then hides Recent and
// then File.
void chooseMenu(Menu& item) {
  std::vector<QMenu*> open = menusAbove(item);
  const bool opens = opensMenu(item);
  if (opens) open.push_back(item.impl().submenu.data());
  for (QMenu* m : open)
    if (m) m->popup(QPoint(0, 0));
  if (!opens && item.impl().action) item.impl().action->trigger();
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (*it) (*it)->hide();
  QCoreApplication::processEvents();
}

bool opensMenu(Menu& item) {
  QAction* a = item.impl().action;
  return a && a->menu() != nullptr;
}

// Clicks the centre of the title on the menu bar and lets the click open its popup, then closes
// every popup. Does nothing when there is no menu bar or no action.
void clickMenuTitle(Menu& topLevel) {
  QMenuBar* bar = topLevel.form().impl().menuBar;
  QAction* a = topLevel.impl().action;
  if (!bar || !a) return;
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(a).center());
  QCoreApplication::processEvents();
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QCoreApplication::processEvents();
}

std::vector<MenuEntry> menuBar(Form& form) {
  std::vector<MenuEntry> out;
  if (QMenuBar* bar = form.impl().menuBar)
    for (QAction* a : bar->actions()) out.push_back(entryOf(a));
  return out;
}

// --- Keys ---

namespace {
// Bit 1 is Shift, 2 is Control and 4 is Alt; other bits are ignored. For example, 3 gives Shift
// and Control.
Qt::KeyboardModifiers modifiersOf(int shift) {
  Qt::KeyboardModifiers m;
  if (shift & 1) m |= Qt::ShiftModifier;
  if (shift & 2) m |= Qt::ControlModifier;
  if (shift & 4) m |= Qt::AltModifier;
  return m;
}

struct QtKey {
  int key = 0;
  bool keypad = false;
};

// Letters and digits map by their character codes, 96 to 105 to keypad digits, and 112 to 123 to
// F1 onward. Other codes come from the table. For example, 100 gives Key_4 on the keypad and 114
// gives F3.
QtKey qtKeyOf(int16_t code) {
  QtKey k;
  if (code >= 'A' && code <= 'Z') {
    k.key = Qt::Key_A + (code - 'A');
    return k;
  }
  if (code >= '0' && code <= '9') {
    k.key = Qt::Key_0 + (code - '0');
    return k;
  }
  if (code >= 96 && code <= 105) {
    k.key = Qt::Key_0 + (code - 96);
    k.keypad = true;
    return k;
  }
  if (code >= 112 && code <= 123) {
    k.key = Qt::Key_F1 + (code - 112);
    return k;
  }
  struct Named {
    int16_t code;
    int key;
    bool keypad;
  };
  // clang-format off
  static const Named named[] = {
      {8, Qt::Key_Backspace, false}, {9, Qt::Key_Tab, false},
      {12, Qt::Key_Clear, false},      {13, Qt::Key_Return, false},
      {16, Qt::Key_Shift, false},      {17, Qt::Key_Control, false},
      {18, Qt::Key_Alt, false},        {19, Qt::Key_Pause, false},
      {20, Qt::Key_CapsLock, false},   {27, Qt::Key_Escape, false},
      {32, Qt::Key_Space, false},     {33, Qt::Key_PageUp, false},
      {34, Qt::Key_PageDown, false},   {35, Qt::Key_End, false},
      {36, Qt::Key_Home, false},       {37, Qt::Key_Left, false},
      {38, Qt::Key_Up, false},         {39, Qt::Key_Right, false},
      {40, Qt::Key_Down, false},       {45, Qt::Key_Insert, false},
      {46, Qt::Key_Delete, false},     {106, Qt::Key_Asterisk, true},
      {107, Qt::Key_Plus, true},      {109, Qt::Key_Minus, true},
      {110, Qt::Key_Period, true},    {111, Qt::Key_Slash, true},
      {144, Qt::Key_NumLock, false},   {145, Qt::Key_ScrollLock, false},
  };
  // clang-format on
  for (const Named& n : named)
    if (n.code == code) {
      k.key = n.key;
      k.keypad = n.keypad;
      return k;
    }
  // A code in none of the ranges and not in the table throws invalid_argument, naming the code.
  throw std::invalid_argument("no key for key code " + std::to_string(code));
}

QWidget* keyTargetOf(Form& form) {
  QWidget* window = form.impl().window;
  // Keys for a form go to the widget focused within its window, or to the window itself when none
  // is.
  QWidget* focus = window->focusWidget();
  return focus ? focus : window;
}

QWidget* keyTargetOf(Control& control) {
  const detail::ControlImpl& d = control.impl();
  // A control's keyWidget, when set, takes its keys in place of its main widget.
  return d.keyWidget ? d.keyWidget.data() : d.widget.data();
}

// Falls back to the active window and throws logic_error when there is neither a focus widget nor
// an active window.
QWidget* focusedTarget() {
  if (QWidget* w = QApplication::focusWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  throw std::logic_error("no control has the focus and no window is active");
}

// QTest writes the text of the key as a keyboard would.
void sendKey(QWidget* w, QTest::KeyAction action, int16_t code, int shift) {
  const QtKey k = qtKeyOf(code);
  Qt::KeyboardModifiers mods = modifiersOf(shift);
  // Keypad keys carry KeypadModifier so receivers can tell them from the same keys on the main
  // keyboard.
  if (k.keypad) mods |= Qt::KeypadModifier;
  if (action == QTest::Press)
    QTest::keyPress(w, Qt::Key(k.key), mods);
  else
    QTest::keyRelease(w, Qt::Key(k.key), mods);
}

void sendText(QWidget* w, const std::string& text) {
  QTest::keyClicks(w, QString::fromLatin1(text.data(), qsizetype(text.size())));
}
}  // namespace

void keyDown(Form& target, int16_t keyCode, int shift) {
  sendKey(keyTargetOf(target), QTest::Press, keyCode, shift);
}
void keyClickOnWindow(Form& target, int16_t keyCode, int shift) {
  const QtKey k = qtKeyOf(keyCode);
  Qt::KeyboardModifiers mods = modifiersOf(shift);
  if (k.keypad) mods |= Qt::KeypadModifier;
  // Window-wide shortcuts fire only in the application's active window, as the window system
  // delivers keys there; on a busy machine its activation may still wait in the event queue.
  // A window under a modal window of another is not made active: the key goes to it as it is.
  QWidget* window = target.impl().window;
  auto active = [window] { return QApplication::activeWindow() == window; };
  if (!active() && !blockedByModal(window)) {
    window->activateWindow();
    // Throws runtime_error when activation does not arrive within kWaitLimitMs. The key then goes
    // to the window widget itself, not to its focus widget.
    if (!QTest::qWaitFor(active, kWaitLimitMs))
      throw std::runtime_error("the window did not become active for a key: " + target.caption());
  }
  QTest::keyClick(window, Qt::Key(k.key), mods);
  // Lets the events caused by the key run before returning.
  QCoreApplication::processEvents();
}
void keyUp(Form& target, int16_t keyCode, int shift) {
  sendKey(keyTargetOf(target), QTest::Release, keyCode, shift);
}
void keyPress(Form& target, int16_t keyCode, int shift) {
  keyDown(target, keyCode, shift);
  keyUp(target, keyCode, shift);
}
void keyDown(Control& target, int16_t keyCode, int shift) {
  sendKey(keyTargetOf(target), QTest::Press, keyCode, shift);
}
void keyUp(Control& target, int16_t keyCode, int shift) {
  sendKey(keyTargetOf(target), QTest::Release, keyCode, shift);
}
void keyPress(Control& target, int16_t keyCode, int shift) {
  keyDown(target, keyCode, shift);
  keyUp(target, keyCode, shift);
}

namespace {
// The shift bit of a modifier key; raises for other keys.
int ShiftBitOf(int16_t keyCode) {
  // Codes 16, 17 and 18 give 1, 2 and 4, matching the Shift, Control and Alt entries of qtKeyOf's
  // table.
  if (keyCode < 16 || keyCode > 18) throw std::invalid_argument("not a modifier key: " + std::to_string(keyCode));
  return keyCode == 16 ? 1 : keyCode == 17 ? 2
                                           : 4;
}
}  // namespace

void strokeKey(Control& target, int16_t keyCode, int shift) {
  const QtKey k = qtKeyOf(keyCode);
  Qt::KeyboardModifiers mods = modifiersOf(shift);
  if (k.keypad) mods |= Qt::KeypadModifier;
  // QTest::keyClick presses and releases in one call, with no separate processing of events
  // between.
  QTest::keyClick(keyTargetOf(target), Qt::Key(k.key), mods);
}

void strokeSymbol(Control& target, char symbol, int shift, bool keypad) {
  Qt::KeyboardModifiers mods = modifiersOf(shift);
  if (keypad) mods |= Qt::KeypadModifier;
  // Sends a character rather than a key code, and QTest derives the key from it.
  QTest::keyClick(keyTargetOf(target), symbol, mods);
}

void holdModifier(Control& target, int16_t keyCode) {
  // Called only for its check: any key other than the three modifiers throws. The key itself is
  // sent with shift 0.
  ShiftBitOf(keyCode);
  sendKey(keyTargetOf(target), QTest::Press, keyCode, 0);
}

void releaseModifier(Control& target, int16_t keyCode) {
  ShiftBitOf(keyCode);
  sendKey(keyTargetOf(target), QTest::Release, keyCode, 0);
}

void closePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QCoreApplication::processEvents();
}

struct PopupWatch::Impl {
  QTimer timer;
  bool opened = false;
};

// Polls every 5 ms from construction. Once a visible QMenu popup exists while the loop waits for
// input, it records that, runs whileOpen, triggers item's action if one is given, and closes the
// popup. If no popup ever appears, opened stays false.
PopupWatch::PopupWatch(std::function<void()> whileOpen, Menu* item)
    : impl_(std::make_unique<Impl>()) {
  Impl* d = impl_.get();
  QObject::connect(&d->timer, &QTimer::timeout, [d, item, whileOpen = std::move(whileOpen)] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup || !popup->isVisible() || !waitingForInput()) return;
    d->timer.stop();
    d->opened = true;
    if (whileOpen) whileOpen();
    if (item && item->impl().action) item->impl().action->trigger();
    popup->close();
  });
  d->timer.start(5);
}

PopupWatch::~PopupWatch() = default;

bool PopupWatch::opened() const { return impl_->opened; }

void accessKey(Form& target, char letter) {
  // The letter is folded to upper case for the key code and to lower case for the key text. For
  // example, 'f' and 'F' both give Key_F with text "f".
  const char upper = letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter;
  const int key = Qt::Key_A + (upper - 'A');
  const QString text(QChar(uchar(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter)));
  QWidget* w = keyTargetOf(target);
  // The shortcut map is offered Alt+letter first. If it accepts, nothing more is sent; otherwise
  // the letter is pressed with shift 4, which is Alt.
  if (qt_sendShortcutOverrideEvent(w, 0, key, Qt::AltModifier, text, false, 1)) return;
  keyPress(target, int16_t(upper), 4);
}

void typeText(Form& target, const std::string& text) { sendText(keyTargetOf(target), text); }
void typeText(Control& target, const std::string& text) { sendText(keyTargetOf(target), text); }
void keyDownFocused(int16_t keyCode, int shift) { sendKey(focusedTarget(), QTest::Press, keyCode, shift); }
void keyUpFocused(int16_t keyCode, int shift) { sendKey(focusedTarget(), QTest::Release, keyCode, shift); }
void keyPressFocused(int16_t keyCode, int shift) {
  keyDownFocused(keyCode, shift);
  keyUpFocused(keyCode, shift);
}
void typeTextFocused(const std::string& text) { sendText(focusedTarget(), text); }

// --- Mouse ---

namespace {
// Only 2 and 4 are special; every other value, 1 and 0 included, means the left button.
Qt::MouseButton qtButtonOf(int button) {
  switch (button) {
    case 2: return Qt::RightButton;
    case 4: return Qt::MiddleButton;
    default: return Qt::LeftButton;
  }
}

// Mouse events for a form go to its client area, and the coordinates are taken as the client
// area's.
QWidget* mouseTargetOf(Form& form) { return form.impl().client; }
// Lists and other scroll areas take the mouse in their viewport: the target there, with the
// control's point moved into it.
QWidget* mouseTargetOf(Control& control, int& x, int& y) {
  QWidget* w = control.impl().widget;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
    const QPoint p = area->viewport()->mapFrom(w, QPoint(x, y));
    x = p.x();
    y = p.y();
    return area->viewport();
  }
  return w;
}

// Mouse events as the window system delivers them (spontaneous, so a press moves the focus as
// a click does), with the buttons held kept between calls.
Qt::MouseButtons held;

void sendMouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button, int shift) {
  const QPointF local(x, y);
  // held already includes a newly pressed button and already excludes a released one. notify
  // delivers the event at once, through application filters, without queueing it.
  QMouseEvent e(type, local, w->mapToGlobal(local), button, held, modifiersOf(shift));
  QSpontaneKeyEvent::setSpontaneous(&e);
  qApp->notify(w, &e);
}

void pressAt(QWidget* w, int x, int y, int button, int shift) {
  held |= qtButtonOf(button);
  sendMouse(w, QEvent::MouseButtonPress, x, y, qtButtonOf(button), shift);
}
void releaseAt(QWidget* w, int x, int y, int button, int shift) {
  held &= ~Qt::MouseButtons(qtButtonOf(button));
  sendMouse(w, QEvent::MouseButtonRelease, x, y, qtButtonOf(button), shift);
}
void moveTo(QWidget* w, int x, int y, int shift) {
  sendMouse(w, QEvent::MouseMove, x, y, Qt::NoButton, shift);
}
// A double click as it reaches a widget: press, release, double click, release.
void doubleAt(QWidget* w, int x, int y, int shift) {
  pressAt(w, x, y, 1, shift);
  releaseAt(w, x, y, 1, shift);
  // The double-click event reports the left button as down, so it is held again before that event
  // and freed by the last release.
  held |= Qt::LeftButton;
  sendMouse(w, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, shift);
  releaseAt(w, x, y, 1, shift);
}
void dragOn(QWidget* w, int x0, int y0, int x1, int y1, int button, int shift) {
  pressAt(w, x0, y0, button, shift);
  // Four moves at quarter steps with integer division. For example, x from 0 to 10 moves through
  // 2, 5, 7 and 10 before the release.
  constexpr int steps = 4;
  for (int i = 1; i <= steps; ++i)
    moveTo(w, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, shift);
  releaseAt(w, x1, y1, button, shift);
}
}  // namespace

void mouseDown(Form& t, int x, int y, int button, int shift) { pressAt(mouseTargetOf(t), x, y, button, shift); }
void mouseUp(Form& t, int x, int y, int button, int shift) { releaseAt(mouseTargetOf(t), x, y, button, shift); }
void mouseMove(Form& t, int x, int y, int shift) { moveTo(mouseTargetOf(t), x, y, shift); }
void click(Form& t, int x, int y, int button, int shift) {
  pressAt(mouseTargetOf(t), x, y, button, shift);
  releaseAt(mouseTargetOf(t), x, y, button, shift);
}
void doubleClick(Form& t, int x, int y, int shift) { doubleAt(mouseTargetOf(t), x, y, shift); }
void drag(Form& t, int x0, int y0, int x1, int y1, int button, int shift) {
  dragOn(mouseTargetOf(t), x0, y0, x1, y1, button, shift);
}
void mouseDown(Control& t, int x, int y, int button, int shift) {
  // x and y are converted in place into the viewport's coordinates when the control is a scroll
  // area.
  QWidget* w = mouseTargetOf(t, x, y);
  pressAt(w, x, y, button, shift);
}
void mouseUp(Control& t, int x, int y, int button, int shift) {
  QWidget* w = mouseTargetOf(t, x, y);
  releaseAt(w, x, y, button, shift);
}
void mouseMove(Control& t, int x, int y, int shift) {
  QWidget* w = mouseTargetOf(t, x, y);
  moveTo(w, x, y, shift);
}
void click(Control& t, int x, int y, int button, int shift) {
  QWidget* w = mouseTargetOf(t, x, y);
  pressAt(w, x, y, button, shift);
  releaseAt(w, x, y, button, shift);
}
void doubleClick(Control& t, int x, int y, int shift) {
  QWidget* w = mouseTargetOf(t, x, y);
  doubleAt(w, x, y, shift);
}
void drag(Control& t, int x0, int y0, int x1, int y1, int button, int shift) {
  QWidget* w = mouseTargetOf(t, x0, y0);
  // The end point is mapped separately into the same target's coordinates. The press, moves and
  // release all go to the widget found for the start point.
  int dx = x1, dy = y1;
  (void)mouseTargetOf(t, dx, dy);
  dragOn(w, x0, y0, dx, dy, button, shift);
}

// --- Pictures and geometry ---

namespace {
Image toImage(const QImage& source) {
  // Converting to RGB32 first means pixel() reads every source format alike. For example, pure
  // blue (0, 0, 255) is packed as 0xFF0000.
  const QImage img = source.convertToFormat(QImage::Format_RGB32);
  std::vector<int32_t> pixels;
  pixels.reserve(size_t(img.width()) * size_t(img.height()));
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      pixels.push_back(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
    }
  return Image(img.width(), img.height(), std::move(pixels));
}
}  // namespace

Image::Image(int width, int height, std::vector<int32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

// Unpacks the same layout as toImage. The result is QImage::save's, whose file format follows the
// path's suffix.
bool Image::save(const std::string& path) const {
  QImage img(width_, height_, QImage::Format_RGB32);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const int32_t c = pixel(x, y);
      img.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
  return img.save(QString::fromStdString(path));
}

// grab covers only the client area. grabWindow covers the whole window widget, which, as
// resizeClient shows, also holds the menu bar.
Image grab(Form& form) { return toImage(form.impl().client->grab().toImage()); }
Image grab(Control& control) { return toImage(control.impl().widget->grab().toImage()); }
Image grabWindow(Form& form) { return toImage(form.impl().window->grab().toImage()); }
Image imageOf(const ImageSurface& surface) { return toImage(qimage(surface)); }

Rect controlRect(Control& control) {
  // Geometry relative to the parent widget, whereas clientRect maps the origin into the form's
  // client area. The two differ for controls inside containers.
  const QRect g = control.impl().widget->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

Rect clientRect(Control& control) {
  QWidget* w = control.impl().widget;
  const QPoint at = w->mapTo(control.impl().form->impl().client, QPoint(0, 0));
  return {at.x(), at.y(), w->width(), w->height()};
}

Rect openPopupRect(Form& form) {
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // An empty Rect when no QMenu popup is visible; otherwise the popup's position in the form's
  // client coordinates.
  if (!popup || !popup->isVisible()) return {};
  const QPoint at = form.impl().client->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0)));
  return {at.x(), at.y(), popup->width(), popup->height()};
}

namespace {
// Built from the bar's current state so the style's sub-control rectangles match what the bar
// shows.
QStyleOptionSlider barOption(QScrollBar* sb) {
  QStyleOptionSlider opt;
  opt.initFrom(sb);
  opt.subControls = QStyle::SC_All;
  opt.activeSubControls = QStyle::SC_None;
  opt.orientation = sb->orientation();
  opt.minimum = sb->minimum();
  opt.maximum = sb->maximum();
  opt.sliderPosition = sb->sliderPosition();
  opt.sliderValue = sb->value();
  opt.singleStep = sb->singleStep();
  opt.pageStep = sb->pageStep();
  opt.upsideDown = sb->invertedAppearance();
  if (sb->orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
  return opt;
}
}  // namespace

Rect scrollBarPart(Control& bar, BarPart part) {
  auto* sb = qobject_cast<QScrollBar*>(bar.impl().widget.data());
  // Controls that are not scroll bars give an empty Rect.
  if (!sb) return {};
  const QStyleOptionSlider opt = barOption(sb);
  QStyle::SubControl sc = QStyle::SC_ScrollBarSlider;
  switch (part) {
    case BarPart::LowerArrow: sc = QStyle::SC_ScrollBarSubLine; break;
    case BarPart::RaiseArrow: sc = QStyle::SC_ScrollBarAddLine; break;
    case BarPart::TroughBefore: sc = QStyle::SC_ScrollBarSubPage; break;
    case BarPart::TroughAfter: sc = QStyle::SC_ScrollBarAddPage; break;
    case BarPart::Thumb: sc = QStyle::SC_ScrollBarSlider; break;
  }
  const QRect r = sb->style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, sb);
  return {r.x(), r.y(), r.width(), r.height()};
}

// The thumb's length comes from the current position. Only its offset is computed for value. For
// example, a horizontal groove at x 16, 200 wide, with a 40-pixel thumb gives a span of 160; value
// 50 of 0 to 100 puts it at 80, so the centre is 16 + 80 + 20 = 116. Returns 0 for a control that
// is not a scroll bar.
int thumbCentreAt(Control& bar, int value) {
  auto* sb = qobject_cast<QScrollBar*>(bar.impl().widget.data());
  if (!sb) return 0;
  const QStyleOptionSlider opt = barOption(sb);
  const QStyle* style = sb->style();
  const QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, sb);
  const QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, sb);
  const bool across = sb->orientation() == Qt::Horizontal;
  const int length = across ? thumb.width() : thumb.height();
  const int span = (across ? groove.width() : groove.height()) - length;
  const int at = QStyle::sliderPositionFromValue(sb->minimum(), sb->maximum(), value, span,
                                                 opt.upsideDown);
  return (across ? groove.x() : groove.y()) + at + length / 2;
}

// Returns a copy of the form's list.
std::vector<Control*> controlsOf(Form& form) { return form.impl().controls; }

// isVisible holds only when the widget and all of its ancestors are shown.
bool onScreen(Control& control) { return control.impl().widget->isVisible(); }

bool holdsControls(Control& control) {
  // Only the Frame and Picture kinds hold controls.
  const detail::Kind k = control.impl().kind;
  return k == detail::Kind::Frame || k == detail::Kind::Picture;
}

Rect menuBarRect(Form& form) {
  QMenuBar* bar = form.impl().menuBar;
  if (!bar) return {};
  const QRect g = bar->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

Rect menuTitleRect(Menu& topLevel) {
  QMenuBar* bar = topLevel.form().impl().menuBar;
  QAction* a = topLevel.impl().action;
  if (!bar || !a) return {};
  const QRect g = bar->actionGeometry(a);
  return {g.x(), g.y(), g.width(), g.height()};
}

Rect windowRect(Form& form) {
  // frameGeometry includes the window frame; insideRect's geometry excludes it.
  const QRect g = form.impl().window->frameGeometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

Rect insideRect(Form& form) {
  const QRect g = form.impl().window->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

// Unlike resizeClient, this does not wait, and the height given includes any menu bar.
void resizeInside(Form& form, int width, int height) { form.impl().window->resize(width, height); }

// Installs empty data rather than clearing, on the clipboard and also on the selection where the
// platform has one.
void emptyClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(new QMimeData, QClipboard::Clipboard);
  if (clipboard->supportsSelection()) clipboard->setMimeData(new QMimeData, QClipboard::Selection);
}

}  // namespace forms::testing
