// Forms: the program's windows. A window is a class derived from forms::Form with its
// controls as members; forms::form<T>() gives its one instance, loading it on first use.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/surface.h"

class QWidget;

namespace forms {

class Control;
class CommandButton;
class Form;
class Menu;

namespace detail {
struct FormImpl;
struct FormSlot {
  Form* instance = nullptr;
};
template <class T>
FormSlot& slotOf() {
  static FormSlot slot;
  return slot;
}
// Runs Form_Load of a freshly built form registered in its slot.
void loadForm(Form* form, FormSlot* slot);
// Records an error that left a form's build as untrapped, as one in its Form_Load is; an
// exception that is no run-time or standard error goes on.
void noteBuildError(std::exception_ptr error);
// Builds form T. An error raised while it is built counts as untrapped, like one in its
// Form_Load, and the form is built once more (what failed, such as a folder gone between a
// check and its listing, has passed), so the caller goes on with it. An error in that second
// build reaches the caller.
template <class T>
T* buildForm() {
  try {
    return new T();
  } catch (...) {
    noteBuildError(std::current_exception());
  }
  return new T();
}
// Registers a freshly built form in its slot as loaded, without its Load event.
void registerForm(Form* form, FormSlot* slot);
}  // namespace detail

// Something controls sit in: a form's client area, a picture box or a frame. Control
// positions are in the container's scale: pixels for forms and pictures.
class Container {
 public:
  Container() = default;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  virtual ~Container() = default;

  // The form this container belongs to.
  virtual Form& ownerForm() = 0;
  // The Qt widget the controls are children of (internal to the layer).
  QWidget* containerWidget() const { return widget_; }

 protected:
  QWidget* widget_ = nullptr;
};

// Unload modes passed to Form_QueryUnload.
constexpr int vbFormControlMenu = 0;  // the close box
constexpr int vbFormCode = 1;         // Unload called by code
constexpr int vbAppWindows = 2;       // the session ends (log-out)

// Window states.
constexpr int16_t vbNormal = 0;
constexpr int16_t vbMinimized = 1;
constexpr int16_t vbMaximized = 2;

// A window. Its client area is a persistent image (the form is an ImageSurface), below the
// menu bar, and the parent of its controls. Left/Top/Width/Height are the outer rectangle
// in twips; everything inside is in pixels.
class Form : public Container, public ImageSurface {
 public:
  Form();
  ~Form() override;

  Form& ownerForm() override { return *this; }

  // --- Events (override the ones the window handles) ---
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Paint() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
  }
  virtual void Form_Unload(int& Cancel) { (void)Cancel; }
  virtual void Form_KeyDown(int16_t& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
  }
  virtual void Form_KeyUp(int16_t& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
  }
  virtual void Form_KeyPress(int16_t& KeyAscii) { (void)KeyAscii; }
  virtual void Form_MouseDown(int Button, int Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  virtual void Form_MouseMove(int Button, int Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  virtual void Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  virtual void Form_Click() {}
  virtual void Form_DblClick() {}

  // --- Methods ---
  // 0: modeless (an open form is only raised). 1: modal over the active form; returns when
  // the form is unloaded or hidden. The owner is optional.
  void show(int modal = 0, Form* owner = nullptr);
  void hide();
  // QueryUnload (mode 1) and Unload run; either may cancel. The form is released later, so
  // a handler may unload its own form.
  void Unload();
  // A system repaint, at once: with AutoRedraw off the image is cleared and Form_Paint runs.
  void refresh();
  // The outer rectangle in twips; a negative width or height keeps that size. Before the
  // window is first framed, its corner stays where it was put once the frame's size is known.
  void move(float left, float top, float width = -1, float height = -1);
  // As move(left, top), for a place computed to centre the window with the size it has now:
  // across (left from its width), down (top from its height), or both. Should the frame's
  // size, known only once the window is first framed, change the window's, the window keeps
  // its middle along those and its edge along the others.
  void moveCentred(float left, float top, bool across = true, bool down = true);
  // Sizes the window so that its inner area is width x height twips (a design size); before
  // the window is first framed, the frame's size is taken into account once it is known.
  void setClientSize(float width, float height);
  // Pops a menu up at form pixels (x, y) and returns when it closes; the chosen item's
  // onClick has run by then.
  void popupMenu(Menu& menu, float x, float y);
  void setFocus();

  // --- Properties ---
  float left() const;
  void setLeft(float twips);
  float top() const;
  void setTop(float twips);
  float width() const;
  void setWidth(float twips);
  float height() const;
  void setHeight(float twips);
  // The client area in pixels, also while it is 0 wide or high (its image is then empty).
  double scaleWidth() const override;
  double scaleHeight() const override;

  int16_t windowState() const;
  void setWindowState(int16_t state);
  std::string caption() const;
  void setCaption(const std::string& text);
  // Setting BackColor also clears the drawing.
  void setBackColor(int32_t color);
  bool visible() const;
  void setVisible(bool visible);
  bool enabled() const;
  void setEnabled(bool enabled);
  bool autoRedraw() const;
  void setAutoRedraw(bool on);
  bool keyPreview() const;
  void setKeyPreview(bool on);
  // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed tool window, 5 sizable tool
  // window. Fixed styles keep their outer size.
  int16_t borderStyle() const;
  void setBorderStyle(int16_t style);
  bool controlBox() const;
  void setControlBox(bool on);
  bool minButton() const;
  void setMinButton(bool on);
  bool maxButton() const;
  void setMaxButton(bool on);
  int32_t helpContextID() const;
  void setHelpContextID(int32_t id);
  // The control that has the focus, or nullptr.
  Control* activeControl() const;
  // Every control of the form, in the order they were made (the Controls collection).
  std::vector<Control*> controls() const;

  detail::FormImpl& impl() { return *impl_; }
  const detail::FormImpl& impl() const { return *impl_; }

 private:
  std::unique_ptr<detail::FormImpl> impl_;
};

// The one instance of form T, created and loaded on first use.
template <class T>
T& form() {
  detail::FormSlot& slot = detail::slotOf<T>();
  if (!slot.instance) {
    T* f = detail::buildForm<T>();
    detail::loadForm(f, &slot);
    return *f;
  }
  return static_cast<T&>(*slot.instance);
}

// Whether form T is loaded, without loading it.
template <class T>
bool loaded() {
  return detail::slotOf<T>().instance != nullptr;
}

// Unloads form T when it is loaded (QueryUnload with mode 1, then Unload).
template <class T>
void unload() {
  if (Form* f = detail::slotOf<T>().instance) f->Unload();
}

}  // namespace forms
