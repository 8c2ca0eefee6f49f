// The common part of every control: place, look, focus, and the key and mouse events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "forms/form.h"

namespace forms {

namespace detail {
struct ControlImpl;
}

// Mouse buttons and shift bits as handlers receive them.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // --- Place, in the container's scale (pixels); fractions are kept, the widget sits at
  // the rounded pixel, and negative positions are allowed ---
  float left() const;
  void setLeft(float v);
  float top() const;
  void setTop(float v);
  float width() const;
  void setWidth(float v);
  float height() const;
  void setHeight(float v);
  void move(float left, float top);
  void move(float left, float top, float width, float height);
  // The design rectangle in twips (converted at the screen's twips per pixel).
  void placeTwips(float left, float top, float width, float height);

  // --- Look and state ---
  bool visible() const;
  void setVisible(bool v);
  bool enabled() const;
  void setEnabled(bool v);
  std::string fontName() const;
  void setFontName(const std::string& name);
  double fontSize() const;
  void setFontSize(double points);
  bool fontBold() const;
  void setFontBold(bool b);
  bool fontItalic() const;
  void setFontItalic(bool b);
  bool fontUnderline() const;
  void setFontUnderline(bool b);
  int32_t foreColor() const;
  void setForeColor(int32_t c);
  int32_t backColor() const;
  void setBackColor(int32_t c);
  const std::string& tag() const;
  void setTag(const std::string& t);
  const std::string& toolTipText() const;
  void setToolTipText(const std::string& t);
  int16_t tabIndex() const;
  void setTabIndex(int16_t i);
  bool tabStop() const;
  void setTabStop(bool on);
  int32_t helpContextID() const;
  void setHelpContextID(int32_t id);
  // Moves the keyboard focus here (the form is shown first if needed by the caller).
  void setFocus();
  // The index within its control array, or -1.
  int index() const;

  Form& form() const;
  Container& container() const;

  // --- Events ---
  // GotFocus skips focus that comes back with a window activation or a closing popup (the
  // first focus of a window at its showing is got, however it comes); FocusReturned fires
  // whenever the focus comes here, for any reason, after GotFocus.
  std::function<void()> onGotFocus;
  std::function<void()> onFocusReturned;
  std::function<void()> onLostFocus;
  std::function<void(int16_t& KeyCode, int Shift)> onKeyDown;
  std::function<void(int16_t& KeyCode, int Shift)> onKeyUp;
  std::function<void(int16_t& KeyAscii)> onKeyPress;
  // X, Y in twips on controls without a scale, in pixels on pictures: pixels of the inner
  // image, so a bordered picture gives -2..-1 or the image size and beyond on its border.
  std::function<void(int Button, int Shift, float X, float Y)> onMouseDown;
  std::function<void(int Button, int Shift, float X, float Y)> onMouseMove;
  std::function<void(int Button, int Shift, float X, float Y)> onMouseUp;
  std::function<void()> onClick;
  std::function<void()> onDblClick;

  detail::ControlImpl& impl() { return *impl_; }
  const detail::ControlImpl& impl() const { return *impl_; }

 protected:
  explicit Control(Container* parent);
  // Called by each kind once its widget exists.
  void attachWidget(QWidget* widget, QWidget* keyWidget = nullptr);

 private:
  std::unique_ptr<detail::ControlImpl> impl_;
};

}  // namespace forms
