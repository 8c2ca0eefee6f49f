// The standard controls. When code changes a control's value, its Click or Change runs at
// once, inside the changing call, and only if the value really changes; user changes raise
// the same events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "forms/control.h"

namespace forms {

// A caption. "&" marks the access key that moves the focus to the next control in tab order
// ("&&" shows "&"); CR and CR LF break lines.
class Label : public Control {
 public:
  explicit Label(Container* parent);
  ~Label() override;
  std::string caption() const;
  void setCaption(const std::string& text);
  // 0 left, 1 right, 2 centre.
  int16_t alignment() const;
  void setAlignment(int16_t a);
  bool autoSize() const;
  void setAutoSize(bool on);
  bool wordWrap() const;
  void setWordWrap(bool on);
  // 0 transparent, 1 opaque.
  int16_t backStyle() const;
  void setBackStyle(int16_t s);
  // 0 none, 1 fixed single.
  int16_t borderStyle() const;
  void setBorderStyle(int16_t s);

  struct Impl;

 private:
  friend struct detail::FormImpl;
  std::unique_ptr<Impl> d_;
};

class CommandButton : public Control {
 public:
  explicit CommandButton(Container* parent);
  ~CommandButton() override;
  std::string caption() const;
  void setCaption(const std::string& text);
  // Enter clicks the Default button (unless another button has the focus); Esc clicks the
  // Cancel button. One button may be both.
  bool isDefault() const;
  void setDefault(bool on);
  bool cancel() const;
  void setCancel(bool on);
  // 0 standard, 1 graphical (shows BackColor).
  int16_t style() const;
  void setStyle(int16_t s);
  // Setting Value to true clicks the button.
  void setValue(bool v);
  // A button that never takes the keyboard focus: its access key and clicks still work,
  // and the focus stays where it was.
  bool takesFocus() const;
  void setTakesFocus(bool on);
  // Clicks the button as the user would (Click runs).
  void click();

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

// Value 0 unchecked, 1 checked, 2 grey. Click on every change of Value.
class CheckBox : public Control {
 public:
  explicit CheckBox(Container* parent);
  ~CheckBox() override;
  std::string caption() const;
  void setCaption(const std::string& text);
  int16_t value() const;
  void setValue(int16_t v);  // outside 0..2 raises 380

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

// One option of a group: at most one is on per container. Click only for the one that
// comes on; setting the one already on raises nothing.
class OptionButton : public Control {
 public:
  explicit OptionButton(Container* parent);
  ~OptionButton() override;
  std::string caption() const;
  void setCaption(const std::string& text);
  bool value() const;
  void setValue(bool on);

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

// A text box. Single-line, or multi-line (set before the text) with Text in CR LF.
class TextBox : public Control {
 public:
  explicit TextBox(Container* parent);
  ~TextBox() override;
  std::string text() const;
  void setText(const std::string& text);
  // 0: no limit. Text set by code is cut to it; a new limit keeps the text already there, the
  // caret and the selection, and limits what is typed, pasted or dropped from then on, as a
  // classic edit control's does. SelText in a one-line box never cuts the text around it.
  int32_t maxLength() const;
  void setMaxLength(int32_t n);
  int32_t selStart() const;
  void setSelStart(int32_t n);
  int32_t selLength() const;
  void setSelLength(int32_t n);
  std::string selText() const;
  void setSelText(const std::string& text);
  bool multiLine() const;
  void setMultiLine(bool on);
  // 0 none, 1 horizontal, 2 vertical, 3 both (multi-line boxes).
  int16_t scrollBars() const;
  void setScrollBars(int16_t s);
  bool locked() const;
  void setLocked(bool on);
  // 0 left, 1 right, 2 centre.
  int16_t alignment() const;
  void setAlignment(int16_t a);

  std::function<void()> onChange;

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

// A combo box: style 0 with an editable text, 2 a drop-down list. ListIndex is -1 after
// filling; outside -1..ListCount-1 it raises 380. Click on every ListIndex change; Change
// on user edits of the text and when code sets Text to a new value.
class ComboBox : public Control {
 public:
  explicit ComboBox(Container* parent);
  ~ComboBox() override;
  int16_t style() const;
  void setStyle(int16_t s);
  void addItem(const std::string& item, int index = -1);
  void removeItem(int index);
  void clear();
  std::string list(int index) const;  // "" outside the list
  void setList(int index, const std::string& item);
  int listCount() const;
  int listIndex() const;
  void setListIndex(int index);
  std::string text() const;
  void setText(const std::string& text);

  std::function<void()> onChange;

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

// A scroll bar. Value, Min and Max are 16-bit; an out-of-range Value raises 380 and keeps
// the old value. Scroll while the thumb is dragged (Value reads the thumb), Change at the
// release, on a click, a key step or a code change.
class ScrollBar : public Control {
 public:
  ~ScrollBar() override;
  int16_t min() const;
  void setMin(int16_t v);
  int16_t max() const;
  void setMax(int16_t v);
  int16_t value() const;
  void setValue(int16_t v);
  // Integer overloads check the 16-bit range as well (380).
  void setValue(int v);
  void setValue(long v) { setValue(int(v)); }
  void setValue(double v);
  int16_t smallChange() const;
  void setSmallChange(int16_t v);
  int16_t largeChange() const;
  void setLargeChange(int16_t v);

  std::function<void()> onChange;
  std::function<void()> onScroll;

  struct Impl;

 protected:
  ScrollBar(Container* parent, bool horizontal);

 private:
  std::unique_ptr<Impl> d_;
};

class HScrollBar : public ScrollBar {
 public:
  explicit HScrollBar(Container* parent) : ScrollBar(parent, true) {}
};

class VScrollBar : public ScrollBar {
 public:
  explicit VScrollBar(Container* parent) : ScrollBar(parent, false) {}
};

// A captioned container. Its controls are placed in pixels inside it.
class Frame : public Control, public Container {
 public:
  explicit Frame(Container* parent);
  ~Frame() override;
  Form& ownerForm() override { return form(); }
  std::string caption() const;
  void setCaption(const std::string& text);
  // 0 none, 1 fixed single.
  int16_t borderStyle() const;
  void setBorderStyle(int16_t s);

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

// A timer: ticks every Interval ms while Enabled and events run. Interval 0 never ticks;
// setting either property restarts the count.
class Timer {
 public:
  explicit Timer(Container* parent);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  int32_t interval() const;
  void setInterval(int32_t ms);
  bool enabled() const;
  void setEnabled(bool on);
  const std::string& tag() const;
  void setTag(const std::string& t);
  int index() const;

  std::function<void()> onTimer;

  struct Impl;
  Impl& impl() { return *d_; }

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace forms
