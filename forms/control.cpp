// The common part of every control: place, look, focus, and key, mouse and focus events.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>

#include <algorithm>
#include <utility>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/forms_p.h"

namespace forms {
namespace detail {

void ControlImpl::applyGeometry() {
  if (!widget) return;
  // The stored place keeps its fractions and is rounded only here. Width and height are floored at
  // 0, so setGeometry never gets a negative size.
  widget->setGeometry(roundPixel(l), roundPixel(t), std::max(0, roundPixel(w)), std::max(0, roundPixel(h)));
}

bool ControlFilter::eventFilter(QObject* o, QEvent* e) {
  ControlImpl& c = *c_;
  Control* self = c.self;
  Form* form = c.form;
  // After End, or once the form is unloaded, every event goes on to the widget and no handler
  // runs.
  if (ended() || form->impl().unloaded) return false;
  // Maps a press on a child widget (viewport or key widget) into the control's widget, removes the
  // inset, and converts to twips when asked. For example, (12,7) with inset 2 and 15 twips per
  // pixel gives (150,75).
  auto pos = [&](QMouseEvent* me) {
    QPointF p = me->position();
    if (auto* w = qobject_cast<QWidget*>(o); w && c.widget && w != c.widget) p = w->mapTo(c.widget, p);
    p -= QPointF(c.mouseInset, c.mouseInset);
    if (c.mouseInTwips) return QPointF(p.x() * twipsPerPixelX(), p.y() * twipsPerPixelY());
    return p;
  };
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(e);
      // A key a control inside (a frame's check box) has handled climbs on to the window.
      if (controlKeyNoted(ke)) return false;
      // True means the handlers took the key, so the widget never sees it.
      if (handleKeyPress(form, self, ke, qobject_cast<QWidget*>(o))) return true;
      noteControlKey(ke);
      return false;
    }
    case QEvent::KeyRelease: {
      auto* ke = static_cast<QKeyEvent*>(e);
      if (controlKeyNoted(ke)) return false;
      if (handleKeyRelease(form, self, ke)) return true;
      noteControlKey(ke);
      return false;
    }
    case QEvent::FocusIn: {
      auto* fe = static_cast<QFocusEvent*>(e);
      // The focus a window hands out as it shows, or one set before it was active, is the
      // control's getting of the focus; later activations only give it back.
      const bool first = std::exchange(form->impl().firstFocusDue, false);
      const bool back =
          fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason;
      if (back && !first) {
        fire(self->onFocusReturned);
        break;
      }
      c.focusByMouse = fe->reason() == Qt::MouseFocusReason;
      // This snapshot is compared after GotFocus. A control with no selection callback compares
      // nothing and never swallows a press.
      std::pair<int, int> before = c.selection ? c.selection() : std::pair<int, int>();
      fire(self->onGotFocus);
      // A selection made in GotFocus survives the press that gave the focus.
      if (c.focusByMouse && c.selection && c.selection() != before) c.swallowNextPress = true;
      // GotFocus may unload the form or call End; FocusReturned is then skipped.
      if (!form->impl().unloaded && !ended()) fire(self->onFocusReturned);
      break;
    }
    case QEvent::FocusOut: {
      auto* fe = static_cast<QFocusEvent*>(e);
      // Losing the focus because the window deactivates or a popup opens is not a LostFocus.
      if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason) break;
      fire(self->onLostFocus);
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(e);
      if (!buttonOf(me->button())) return true;  // other buttons are dropped
      QPointF p = pos(me);
      auto down = [&](int b, int s, float x, float y) { fire(self->onMouseDown, b, s, x, y); };
      if (e->type() == QEvent::MouseButtonPress) {
        // MouseDown has already fired when the press is swallowed. The matching release is then
        // swallowed too, so the widget sees neither half of the click.
        mousePress(c.mouse, me, p, down);
        if (c.swallowNextPress) {
          c.swallowNextPress = false;
          c.swallowRelease = true;
          return true;
        }
      } else if (e->type() == QEvent::MouseButtonDblClick) {
        std::function<void()> dbl;
        if (c.hasDblClick) dbl = [&] { fire(self->onDblClick); };
        // Lists keep Qt's own double click; others must not take it as a second press.
        if (mouseDouble(c.mouse, me, p, down, dbl)) return c.kind != Kind::File && c.kind != Kind::Dir;
      } else {
        // Hit-tested from the global position, because p may come from a child widget and is
        // shifted by the inset.
        bool inside = c.widget && c.widget->rect().contains(c.widget->mapFromGlobal(me->globalPosition().toPoint()));
        std::function<void()> click;
        // Only kinds that set clickOnRelease, such as labels and frames, get Click here; the
        // others raise Click from their own widget signals.
        if (c.clickOnRelease) click = [&] { fire(self->onClick); };
        mouseRelease(
            c.mouse, me, p, inside, [&](int b, int s, float x, float y) { fire(self->onMouseUp, b, s, x, y); },
            click);
        // The release is swallowed only after MouseUp and Click have fired.
        if (c.swallowRelease) {
          c.swallowRelease = false;
          return true;
        }
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      QPointF p = pos(me);
      // Move passes the mask of all buttons held, not a single button.
      fire(self->onMouseMove, buttonsOf(me->buttons()), shiftOf(me->modifiers()), float(p.x()), float(p.y()));
      break;
    }
    case QEvent::ContextMenu:
      // Pictures consume the context-menu event, so no widget menu appears.
      if (c.kind == Kind::Picture) return true;
      break;
    default:
      break;
  }
  return false;
}

void raiseMissingElement() { raise(340); }
void setElementIndex(Control& c, int index) { c.impl().index = index; }

}  // namespace detail

using namespace detail;

// Each new control takes the next tab index of its form, so tab order follows creation order until
// setTabIndex changes it.
Control::Control(Container* parent) : impl_(std::make_unique<ControlImpl>()) {
  ControlImpl& d = *impl_;
  d.self = this;
  d.container = parent;
  d.form = &parent->ownerForm();
  FormImpl& f = d.form->impl();
  // The form's list holds plain pointers; the destructor removes this control again.
  f.controls.push_back(this);
  d.tabIndex = f.nextTabIndex++;
}

Control::~Control() {
  ControlImpl& d = *impl_;
  auto& list = d.form->impl().controls;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  delete d.filter;  // removes itself from the widgets it filters
  d.filter = nullptr;
  releaseWidget(d.widget);
}

// Can be called again to swap the widget, as TextBox does when MultiLine changes. The old filter
// and widget go, and the hidden and enabled state carries over to the new one.
void Control::attachWidget(QWidget* widget, QWidget* keyWidget) {
  ControlImpl& d = *impl_;
  bool replacing = d.widget != nullptr;
  // Only a replacement can carry a hidden state; a first widget is always made visible.
  bool wasHidden = replacing && d.widget->isHidden();
  // Taken from the stored flag rather than the widget, because setEnabled writes it there.
  bool wasEnabled = d.enabled;
  delete d.filter;
  releaseWidget(d.widget);
  d.widget = widget;
  d.keyWidget = keyWidget ? keyWidget : widget;
  // One filter serves the widget, the key widget and a scroll area's viewport, all reporting to
  // the same ControlImpl.
  d.filter = new ControlFilter(&d);
  widget->installEventFilter(d.filter);
  if (d.keyWidget != widget) d.keyWidget->installEventFilter(d.filter);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    // A scroll area's mouse events arrive at its viewport. Tracking lets MouseMove fire with no
    // button held.
    area->viewport()->installEventFilter(d.filter);
    area->viewport()->setMouseTracking(true);
  }
  // Keeps mouse events the widget ignores from reaching its container, whose own filter would fire
  // that container's mouse handlers.
  widget->setAttribute(Qt::WA_NoMousePropagation);
  widget->setMouseTracking(true);
  // The default font is set only for the first widget; a replacement keeps the font already
  // chosen.
  if (!replacing) {
    d.fontState.fontName = "MS Sans Serif";
    d.fontState.fontSize = 8.25;
  }
  d.applyFont();
  d.applyGeometry();
  widget->setToolTip(toQString(d.toolTip));
  widget->setEnabled(wasEnabled);
  widget->setVisible(!wasHidden);
}

float Control::left() const { return impl_->l; }
float Control::top() const { return impl_->t; }
float Control::width() const { return impl_->w; }
float Control::height() const { return impl_->h; }
void Control::setLeft(float v) { move(v, impl_->t, impl_->w, impl_->h); }
void Control::setTop(float v) { move(impl_->l, v, impl_->w, impl_->h); }
void Control::setWidth(float v) { move(impl_->l, impl_->t, v, impl_->h); }
void Control::setHeight(float v) { move(impl_->l, impl_->t, impl_->w, v); }
void Control::move(float l, float t) { move(l, t, impl_->w, impl_->h); }
void Control::move(float l, float t, float w, float h) {
  ControlImpl& d = *impl_;
  // Checks all four values before storing any. A NaN or a negative size raises 380 and leaves the
  // place unchanged; negative left and top are accepted.
  if (std::isnan(l) || std::isnan(t) || std::isnan(w) || std::isnan(h) || w < 0 || h < 0) raise(380);
  float before_w = d.w, before_h = d.h;
  d.l = l;
  d.t = t;
  d.w = w;
  d.h = h;
  d.applyGeometry();
  // onResized fires only when the size changes; a move alone does not fire it.
  if (d.onResized && (before_w != w || before_h != h)) d.onResized();
}
void Control::placeTwips(float l, float t, float w, float h) {
  double tx = twipsPerPixelX(), ty = twipsPerPixelY();
  // Each value is divided by the screen's twips per pixel; for example, 1200 twips at 15 twips per
  // pixel gives 80 pixels.
  move(float(l / tx), float(t / ty), float(w / tx), float(h / ty));
}

// isHidden is true only for an explicit hide, so a control on a form not yet shown still counts as
// visible.
bool Control::visible() const { return impl_->widget && !impl_->widget->isHidden(); }
void Control::setVisible(bool v) {
  if (impl_->widget) impl_->widget->setVisible(v);
}
bool Control::enabled() const { return impl_->enabled; }
void Control::setEnabled(bool v) {
  // Stored apart from the widget, so the flag holds even with no widget and survives a widget
  // swap.
  impl_->enabled = v;
  if (impl_->widget) impl_->widget->setEnabled(v);
}

void ControlImpl::applyFont() {
  if (!widget) return;
  QFont f = makeFont(fontState, logicalDpi());
  // Italic lives outside fontState, so it is applied on top of what makeFont builds.
  f.setItalic(fontItalic);
  widget->setFont(f);
  if (onFontChanged) onFontChanged();
}

std::string Control::fontName() const { return impl_->fontState.fontName; }
void Control::setFontName(const std::string& name) {
  impl_->fontState.fontName = name;
  impl_->applyFont();
}
double Control::fontSize() const {
  int px = fontPixelSize(impl_->fontState.fontSize, logicalDpi());
  // Reports the size the font really gets after pixel rounding. For example, if fontPixelSize
  // gives 11 at 96 dpi, the result is 11*72/96 = 8.25.
  return px * 72.0 / logicalDpi();
}
void Control::setFontSize(double points) {
  impl_->fontState.fontSize = points;
  impl_->applyFont();
}
bool Control::fontBold() const { return impl_->fontState.fontBold; }
void Control::setFontBold(bool b) {
  impl_->fontState.fontBold = b;
  impl_->applyFont();
}
bool Control::fontItalic() const { return impl_->fontItalic; }
void Control::setFontItalic(bool b) {
  impl_->fontItalic = b;
  impl_->applyFont();
}
bool Control::fontUnderline() const { return impl_->fontState.fontUnderline; }
void Control::setFontUnderline(bool b) {
  impl_->fontState.fontUnderline = b;
  impl_->applyFont();
}

void ControlImpl::applyColors() {
  if (!widget) return;
  // A kind that sets onColorsChanged replaces this palette handling entirely.
  if (onColorsChanged) {
    onColorsChanged();
    return;
  }
  QPalette p = widget->palette();
  QColor fg = toQColor(foreColor), bg = toQColor(backColor);
  p.setColor(QPalette::WindowText, fg);
  p.setColor(QPalette::Text, fg);
  p.setColor(QPalette::ButtonText, fg);
  p.setColor(QPalette::Window, bg);
  p.setColor(QPalette::Base, bg);
  p.setColor(QPalette::Button, bg);
  widget->setPalette(p);
}

int32_t Control::foreColor() const { return impl_->foreColor; }
void Control::setForeColor(int32_t c) {
  // Only the low 24 bits are kept; for example, 0x80000005 is stored as 0x000005.
  impl_->foreColor = c & 0xFFFFFF;
  impl_->applyColors();
}
int32_t Control::backColor() const { return impl_->backColor; }
void Control::setBackColor(int32_t c) {
  impl_->backColor = c & 0xFFFFFF;
  impl_->applyColors();
}

const std::string& Control::tag() const { return impl_->tag; }
void Control::setTag(const std::string& t) { impl_->tag = t; }
const std::string& Control::toolTipText() const { return impl_->toolTip; }
void Control::setToolTipText(const std::string& t) {
  impl_->toolTip = t;
  if (impl_->widget) impl_->widget->setToolTip(toQString(t));
}
int16_t Control::tabIndex() const { return impl_->tabIndex; }
void Control::setTabIndex(int16_t i) {
  // Other controls' indexes are left as they are when this one changes.
  if (i < 0) raise(380);
  impl_->tabIndex = i;
}
bool Control::tabStop() const { return impl_->tabStop; }
void Control::setTabStop(bool on) {
  ControlImpl& d = *impl_;
  d.tabStop = on;
  QWidget* w = d.keyWidget ? d.keyWidget.data() : d.widget.data();
  // A widget that never takes focus stays NoFocus. Otherwise, turning the tab stop off still
  // leaves click focus.
  if (w && w->focusPolicy() != Qt::NoFocus) w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}
int32_t Control::helpContextID() const { return impl_->helpContextID; }
void Control::setHelpContextID(int32_t id) { impl_->helpContextID = id; }
void Control::setFocus() {
  QWidget* w = impl_->keyWidget ? impl_->keyWidget.data() : impl_->widget.data();
  // OtherFocusReason is not an activation or popup reason, so the filter treats the focus as got,
  // and GotFocus fires.
  if (w) w->setFocus(Qt::OtherFocusReason);
}
int Control::index() const { return impl_->index; }
Form& Control::form() const { return *impl_->form; }
Container& Control::container() const { return *impl_->container; }

}  // namespace forms
