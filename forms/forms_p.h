// Internal to forms/ and its tests: the Qt side of forms and controls.
#pragma once

#include <QEventLoop>
#include <QFont>
#include <QKeyEvent>
#include <QMargins>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/runtime_error.h"
#include "forms/surface_internal.h"

class QLineEdit;

namespace forms {
class Menu;
class Timer;
namespace detail {

// ---- Handler calls -------------------------------------------------------------------
// Every call into window code runs inside a HandlerScope. Unloaded forms are released only
// when no handler runs any more, so a handler can unload its own form.
class HandlerScope {
 public:
  HandlerScope();
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
  static int depth();
};

// Records an error that a handler did not trap (setUntrappedErrorText).
void reportUntrapped(const RuntimeError& e);
// Runs window code so that no error it did not trap ever leaves it into Qt: a RuntimeError
// or a standard exception is recorded and the program carries on.
template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    reportUntrapped(e);
  } catch (const std::exception& e) {
    reportUntrapped(errorOfException(e));
  }
}

// Calls an event handler if it is set and the program has not ended.
template <class Fn, class... A>
void fire(const Fn& fn, A&&... args) {
  if (!fn || ended()) return;
  HandlerScope scope;
  guarded([&] { fn(std::forward<A>(args)...); });
}
// Runs window code (a virtual form event) under a handler scope.
template <class F>
void call(F&& f) {
  if (ended()) return;
  HandlerScope scope;
  guarded(f);
}

// Releases unloaded forms once no handler runs and no drag that started in them is under way.
void releaseUnloadedForms();
// Frees a control's widget, or hides it and frees it once a drag that started in it is over.
void releaseWidget(QWidget* widget);
// QueryUnload and Unload with a mode; true when the form was unloaded.
bool unloadForm(Form* f, int mode);
// Marks a form unloaded without its events.
void finishUnload(Form* f);
// Tests: unloads every form without events and releases them.
void forgetAllForms();
Form* lastActiveForm();
// Set while Application::exec runs the main loop.
extern bool appLoopRunning;
// Event loops of modal forms and boxes, so End() can end them all.
void registerLoop(QEventLoop* loop);
void unregisterLoop(QEventLoop* loop);
// Every loaded form, in load order.
const std::vector<Form*>& loadedForms();
// Ends every modal loop (End) or the loop of one form.
void exitAllLoops();

// ---- Units -----------------------------------------------------------------------------
double twipsPerPixelX();
double twipsPerPixelY();
inline int roundPixel(double v) { return snapToInt(v); }

// ---- Texts -----------------------------------------------------------------------------
// CR LF and lone CR become LF.
QString toDisplayLines(const std::string& text);
// The title a window is given for a caption. Qt shows the application's name instead of an
// empty title, so an explicit "" becomes a lone space, which shows an empty title bar.
QString windowTitleFor(const std::string& caption);
// Captions shown without mnemonic processing: "&&" becomes "&", other "&" vanish.
QString stripMnemonics(const QString& text);
// A caption's display text with no line break inside a path such as "~/Kestrovan": a
// zero-width joiner after each "/" that no blank or line break follows (line_breaks.cpp).
QString keepPathsOnOneLine(const QString& text);
QColor colorOf(int32_t c);

// ---- Input translation ------------------------------------------------------------------
// The classic key code of a key event, or nothing for a key without one.
std::optional<int16_t> keyCodeOf(int qtKey, Qt::KeyboardModifiers mods, quint32 scanCode,
                                 const QString& text);
// Shift sum 1 Shift + 2 Ctrl + 4 Alt. A modifier key's own event carries its bit on press,
// not on release.
int shiftOf(Qt::KeyboardModifiers mods, int qtKey = 0, bool press = true);
// The KeyPress code (below 256), or nothing.
std::optional<int16_t> keyAsciiOf(int qtKey, Qt::KeyboardModifiers mods, const QString& text);
// A character typed with Alt held: a menu or access key, never text in a box that takes
// text. AltGr is not Alt: X11 reports it as the group switch, and its characters type.
bool typedWithAlt(const QKeyEvent* e);
// 1 left, 2 right, 4 middle; 0 for any other button.
int buttonOf(Qt::MouseButton b);
int buttonsOf(Qt::MouseButtons bs);

// Key handling of a form: preview, the control's events, F1, Enter/Esc and KeyPress.
// control is nullptr for keys that reach the form itself. True when the key is consumed.
bool handleKeyPress(Form* form, Control* control, QKeyEvent* e, QWidget* receiver);
bool handleKeyRelease(Form* form, Control* control, QKeyEvent* e);
// A key event a control has handled; Qt may still pass it up to the form's window when the
// control's widget ignores it, and it must not count as the form's own then.
void noteControlKey(const QKeyEvent* e);
// Whether a control inside has handled this key already (the mark stays).
bool controlKeyNoted(const QKeyEvent* e);
// True for the key event a control handled last (and forgets it): the form's window then
// leaves it alone.
bool takeControlKey(const QKeyEvent* e);

// ---- Forms ------------------------------------------------------------------------------
class FormWindow;
class ClientArea;

struct FormImpl {
  Form* self = nullptr;
  FormSlot* slot = nullptr;
  FormWindow* window = nullptr;
  QMenuBar* menuBar = nullptr;
  ClientArea* client = nullptr;
  bool isLoaded = false;
  bool unloaded = false;

  int16_t borderStyle = 2;
  bool controlBox = true, minButton = true, maxButton = true;
  bool flagsDirty = true;
  bool autoRedraw = false;
  bool keyPreview = false;
  int32_t helpContextID = 0;
  bool wasShown = false;
  // Set when the window shows: the first focus a control gets then is a getting of the focus
  // (GotFocus), also when it comes with the window's activation.
  bool firstFocusDue = false;
  std::string caption;  // as set; the window's own title may differ (windowTitleFor)

  // Geometry: a rectangle set before the window was framed, applied again once it is; a
  // window framed maximised takes it on returning to normal. The window manager may announce
  // the normal frame only after that, so for a while the rectangle is applied again whenever
  // the frame differs from the one it was applied with (settleOuter, settleMargins).
  bool framed = false;
  std::optional<QRect> pendingOuter;
  std::optional<QRect> settleOuter;
  QMargins settleMargins;
  QTimer* settleTimer = nullptr;  // the frame may be announced with no event: look again
  int settleChecks = 0;
  // An inner size asked for before framing, applied again with the frame's real size at the
  // rectangle's corner, or about its middle along the axes code centred the window on.
  std::optional<QSize> pendingInner;
  bool pendingCentredAcross = false, pendingCentredDown = false;
  // The corner a centring asked for, in pixels and not yet rounded: the middle is worked out
  // from it once the frame is known, so the place is rounded only once.
  QPointF pendingCentredCorner;
  bool suppressResize = false;

  // Painting.
  bool systemPaintDue = true;
  bool inPaint = false;

  // Modal showing.
  QEventLoop* modalLoop = nullptr;
  // QueryUnload or Unload runs: a close from the window manager meanwhile is refused.
  bool unloading = false;

  std::vector<Control*> controls;  // in creation order
  std::vector<Menu*> barMenus;
  std::vector<Timer*> timers;
  int16_t nextTabIndex = 0;

  QMargins margins() const;
  // The frame the window manager has drawn, as the window system reports it now.
  QMargins frameMargins() const;
  QRect outerPixels() const;
  void setOuterPixels(const QRect& outer);
  // Back in the normal state: the rectangle waiting for it, with the frame known now.
  void applyNormalRectangle();
  // A move or resize of the normal window: the rectangle again if the frame changed.
  void settleNormalRectangle();
  void applyFlags();
  void layoutChildren();
  void noteFramed();
  void fireResize();
  void applyTabOrder();
  void resolveBuddies();
  CommandButton* defaultButton() const;
  CommandButton* cancelButton() const;
  Control* controlOfWidget(QWidget* w) const;
  QMenuBar* ensureMenuBar();
};

class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form* form);
  Form* form;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

// Mouse handling shared by the form's client area and picture boxes: the double-click
// sequence Down, Up, Click, DblClick, Up.
struct MouseSequence {
  bool inDoubleClick = false;
  bool pressed = false;
};

class ClientArea : public QWidget {
 public:
  explicit ClientArea(Form* form, QWidget* parent);
  Form* form;
  MouseSequence mouse;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
};

// ---- Controls ---------------------------------------------------------------------------
enum class Kind {
  Label,
  Button,
  Check,
  Option,
  Text,
  Combo,
  Scroll,
  Frame,
  Picture,
  Drive,
  Dir,
  File
};

class ControlFilter;

struct ControlImpl {
  Control* self = nullptr;
  Container* container = nullptr;
  Form* form = nullptr;
  QPointer<QWidget> widget;
  QPointer<QWidget> keyWidget;
  ControlFilter* filter = nullptr;
  Kind kind = Kind::Label;
  float l = 0, t = 0, w = 0, h = 0;
  std::string tag, toolTip;
  int16_t tabIndex = 0;
  bool tabStop = true;
  int32_t helpContextID = 0;
  int index = -1;
  int32_t foreColor = 0;
  int32_t backColor = 0xFFFFFF;
  bool mouseInTwips = true;     // pictures report pixels
  int mouseInset = 0;           // a bordered picture reports pixels of its inner image
  bool hasDblClick = false;     // labels, pictures, lists swallow the second press
  bool clickOnRelease = false;  // labels, pictures, frames raise Click from the mouse
  MouseSequence mouse;
  bool enabled = true;
  bool focusByMouse = false;      // the last focus came from a mouse press
  bool swallowNextPress = false;  // keep a selection made in GotFocus
  bool swallowRelease = false;
  SurfaceState fontState;  // the font fields of a surface state
  bool fontItalic = false;
  std::function<std::pair<int, int>()> selection;  // text boxes: start and length
  std::function<bool(int16_t keyCode)> takesKey;   // a key the control handles before Enter/Esc
  std::function<void()> onResized;
  std::function<void()> onFontChanged;
  std::function<void()> onColorsChanged;

  void applyGeometry();
  void applyColors();
  void applyFont();
};

// Installed on a control's widgets: keys, mouse and focus events become the control's.
class ControlFilter : public QObject {
 public:
  explicit ControlFilter(ControlImpl* c) : c_(c) {}
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  ControlImpl* c_;
};

// The form's client area widget of any container.
QWidget* parentWidgetOf(Container* c);

// Makes a one-line edit (a text box, a combo box's edit field, the input box's) take what is
// pasted, dropped or committed by an input method only up to the first NUL, CR or LF of its
// text, as a classic one-line edit control does: QLineEdit would keep the break in its text
// and show it as a space, so the text on screen would not be the text read. A paste is one
// undo step. limit gives the box's limit (0 none): what is typed, pasted, dropped or committed
// is cut to the room it leaves, and a drop cut so is a copy, so its source keeps its text.
// QLineEdit's own limit stays off: setting it sets the text again, which moves the caret and
// clears the undo history. keyWidget is a widget that hands its keys to the edit itself (a
// combo box). Calling it again on the same edit does nothing.
void takeOneLineInput(QLineEdit* edit, QWidget* keyWidget = nullptr,
                      std::function<int32_t()> limit = {});
// Takes the filter of takeOneLineInput off the edits in the widget, the widget itself included.
void dropOneLineInput(QWidget* widget);

// Help for F1 at a context (0: the default page).
void openHelpAt(Form* form, int32_t context);

// The mouse rules shared by client areas and controls: buttons 1/2/4 (others dropped),
// Click on a left release inside, and a left double click that gives DblClick instead of a
// second MouseDown. p is the position in the receiver's units.
using MouseHandler = std::function<void(int Button, int Shift, float X, float Y)>;
void mousePress(MouseSequence& seq, QMouseEvent* e, QPointF p, const MouseHandler& down);
void mouseRelease(MouseSequence& seq, QMouseEvent* e, QPointF p, bool inside, const MouseHandler& up,
                  const std::function<void()>& click);
// True when the press was a DblClick (no dblClick handler: a plain press).
bool mouseDouble(MouseSequence& seq, QMouseEvent* e, QPointF p, const MouseHandler& down,
                 const std::function<void()>& dblClick);

// Closes an open menu (before a modal box shows).
void closeOpenMenus();

// Raises a run-time error of that number.
[[noreturn]] void raise(int32_t number);

}  // namespace detail
}  // namespace forms
