// Input translation: Qt key and mouse events become the classic key codes, shift sums and
// button values, and the key rules of a form (preview, Default/Cancel, F1).
#include <QApplication>

#include "forms/controls.h"
#include "forms/forms_p.h"

namespace forms::detail {

namespace {

// Main-row keys by X keycode (position), whatever the layout prints on them.
std::optional<int16_t> mainRowByScanCode(quint32 sc) {
  if (sc >= 10 && sc <= 18) return int16_t(49 + (sc - 10));  // 1..9
  switch (sc) {
    case 19: return 48;   // 0
    case 20: return 189;  // -
    case 21: return 187;  // =
    case 34: return 219;  // [
    case 35: return 221;  // ]
    case 47: return 186;  // ;
    case 48: return 222;  // '
    case 49: return 192;  // `
    case 51: return 220;  // backslash
    case 59: return 188;  // ,
    case 60: return 190;  // .
    case 61: return 191;  // /
    default: return std::nullopt;
  }
}

std::optional<int16_t> letterByScanCode(quint32 sc) {
  static const char row1[] = "QWERTYUIOP";
  static const char row2[] = "ASDFGHJKL";
  static const char row3[] = "ZXCVBNM";
  if (sc >= 24 && sc <= 33) return int16_t(row1[sc - 24]);
  if (sc >= 38 && sc <= 46) return int16_t(row2[sc - 38]);
  if (sc >= 52 && sc <= 58) return int16_t(row3[sc - 52]);
  return std::nullopt;
}

// Without a keycode (offscreen): the character, with the US shifted symbols standing in for
// their keys.
std::optional<int16_t> mainRowByCharacter(int key) {
  switch (key) {
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    default: break;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return int16_t(48 + (key - Qt::Key_0));
  return std::nullopt;
}

// Keys that are not characters, and the keypad.
std::optional<int16_t> namedKey(int key, bool keypad) {
  if (keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return int16_t(96 + (key - Qt::Key_0));
    switch (key) {
      case Qt::Key_Asterisk: return 106;
      case Qt::Key_Plus: return 107;
      case Qt::Key_Minus: return 109;
      case Qt::Key_Period:
      case Qt::Key_Comma: return 110;
      case Qt::Key_Slash: return 111;
      default: break;  // Num Lock off: the navigation keys below
    }
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return int16_t(112 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Super_L:
    case Qt::Key_Meta: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<int16_t> keyCodeOf(int key, Qt::KeyboardModifiers mods, quint32 scanCode,
                                 const QString& text) {
  (void)text;
  bool keypad = mods & Qt::KeypadModifier;
  if (keypad || key > 0xFF || key == Qt::Key_Space) {
    if (auto c = namedKey(key, keypad)) return c;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return int16_t(key);
  if (scanCode) {
    if (auto c = mainRowByScanCode(scanCode)) return c;
    if (auto c = letterByScanCode(scanCode)) return c;
  }
  if (key <= 0xFF) {
    if (auto c = mainRowByCharacter(key)) return c;
  }
  return std::nullopt;
}

int shiftOf(Qt::KeyboardModifiers mods, int key, bool press) {
  int s = 0;
  if (mods & Qt::ShiftModifier) s |= vbShiftMask;
  if (mods & Qt::ControlModifier) s |= vbCtrlMask;
  if (mods & Qt::AltModifier) s |= vbAltMask;
  int own = key == Qt::Key_Shift ? vbShiftMask : key == Qt::Key_Control ? vbCtrlMask
                                             : key == Qt::Key_Alt       ? vbAltMask
                                                                        : 0;
  if (own) s = press ? (s | own) : (s & ~own);
  return s;
}

std::optional<int16_t> keyAsciiOf(int key, Qt::KeyboardModifiers mods, const QString& text) {
  // Alt chords are menu and access keys, not characters.
  if (mods & Qt::AltModifier) return std::nullopt;
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
  }
  if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
    return int16_t(key - Qt::Key_A + 1);
  if (text.size() == 1) {
    char16_t u = text[0].unicode();
    if (u >= 32 && u < 256 && u != 127) return int16_t(u);
    if (u >= 1 && u <= 26) return int16_t(u);
  }
  return std::nullopt;
}

bool typedWithAlt(const QKeyEvent* e) {
  if (!(e->modifiers() & Qt::AltModifier)) return false;
  return !e->text().isEmpty() && e->text().at(0).isPrint();
}

int buttonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
  }
}

int buttonsOf(Qt::MouseButtons bs) {
  int m = 0;
  if (bs & Qt::LeftButton) m |= vbLeftButton;
  if (bs & Qt::RightButton) m |= vbRightButton;
  if (bs & Qt::MiddleButton) m |= vbMiddleButton;
  return m;
}

namespace {
// A replacement key event sent by KeyPress handling passes through untouched.
const QKeyEvent* g_replacement = nullptr;

bool usable(CommandButton* b) {
  return b && b->enabled() && b->impl().widget && b->impl().widget->isVisibleTo(b->impl().form->impl().window);
}

// Tab or Shift+Tab on a control while another control of the form can take the focus: the
// key only moves the focus (Qt does it once the key passes on) and raises no key events.
bool tabMovesFocus(Form* form, Control* control, QKeyEvent* e) {
  if (!control || (e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab)) return false;
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  FormImpl& d = form->impl();
  QWidget* own = control->impl().keyWidget ? control->impl().keyWidget.data() : control->impl().widget.data();
  for (Control* c : d.controls) {
    QWidget* w = c->impl().keyWidget ? c->impl().keyWidget.data() : c->impl().widget.data();
    if (c == control || !w || w == own) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(d.window)) return true;
  }
  return false;
}

// Whether the control handles the key itself (a list opening a folder on Enter). What the
// control runs for it is guarded as a handler is, and a key whose handling failed goes no
// further.
bool controlTakesKey(Control* control, int16_t kc) {
  if (!control || !control->impl().takesKey) return false;
  bool taken = true;
  call([&] { taken = control->impl().takesKey(kc); });
  return taken;
}

// A character typed with Alt held that no shortcut took never reaches a text box (nor a
// combo box's text) as text.
bool typedWithAltInto(Control* control, const QKeyEvent* e) {
  if (!control) return false;
  const Kind k = control->impl().kind;
  return (k == Kind::Text || k == Kind::Combo) && typedWithAlt(e);
}

// The Default button an Enter, or the Cancel button an Esc, goes to: such a key clicks the
// button and raises no key events. A focused command button takes Enter itself, and a
// control that handles the key first (a list opening a folder) keeps it.
CommandButton* buttonTaking(FormImpl& d, Control* control, int16_t kc) {
  if (kc != 13 && kc != 27) return nullptr;
  if (controlTakesKey(control, kc)) return nullptr;
  if (kc == 13 && control && control->impl().kind == Kind::Button) return nullptr;
  CommandButton* b = kc == 13 ? d.defaultButton() : d.cancelButton();
  return usable(b) ? b : nullptr;
}
}  // namespace

bool handleKeyPress(Form* form, Control* control, QKeyEvent* e, QWidget* receiver) {
  if (e == g_replacement) return false;
  if (ended()) return true;
  FormImpl& d = form->impl();
  if (tabMovesFocus(form, control, e)) return false;
  auto code = keyCodeOf(e->key(), e->modifiers(), e->nativeScanCode(), e->text());
  bool toForm = d.keyPreview || control == nullptr;
  if (code) {
    int16_t kc = *code;
    if (CommandButton* b = buttonTaking(d, control, kc)) {
      // A held key clicks once.
      if (!e->isAutoRepeat()) b->click();
      return true;
    }
    int shift = shiftOf(e->modifiers(), e->key(), true);
    if (toForm) {
      call([&] { form->Form_KeyDown(kc, shift); });
      if (kc == 0 || d.unloaded || ended()) return true;
    }
    if (control) {
      fire(control->onKeyDown, kc, shift);
      if (kc == 0 || d.unloaded || ended()) return true;
    }
    if (controlTakesKey(control, kc)) return true;
    if (kc == 112) {  // F1
      int32_t ctx = control && control->helpContextID() ? control->helpContextID() : d.helpContextID;
      call([&] { openHelpAt(form, ctx); });
      return true;
    }
    if (kc == 13 && !e->isAutoRepeat() && control && control->impl().kind == Kind::Button) {
      static_cast<CommandButton*>(control)->click();
      return true;
    }
  }
  auto ascii = keyAsciiOf(e->key(), e->modifiers(), e->text());
  if (ascii) {
    int16_t ka = *ascii;
    if (toForm) {
      call([&] { form->Form_KeyPress(ka); });
      if (ka == 0 || d.unloaded || ended()) return true;
    }
    if (control) {
      fire(control->onKeyPress, ka);
      if (ka == 0 || d.unloaded || ended()) return true;
      if (ka != *ascii && receiver) {
        // Type the changed character instead.
        QString t{QChar(char16_t(ka))};
        QKeyEvent replacement(QEvent::KeyPress, ka >= 32 ? 0 : e->key(), Qt::NoModifier, t);
        g_replacement = &replacement;
        QApplication::sendEvent(receiver, &replacement);
        g_replacement = nullptr;
        return true;
      }
    }
  }
  return typedWithAltInto(control, e);
}

namespace {
// The key event a control handled last: its address and what it says, since events sent one
// after the other may reuse an address.
struct ControlKey {
  const QKeyEvent* event = nullptr;
  QEvent::Type type = QEvent::None;
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  quint64 timestamp = 0;
};
ControlKey g_controlKey;
}  // namespace

void noteControlKey(const QKeyEvent* e) {
  // Qt passes an ignored key up the parents within the same delivery. The mark goes when the
  // form's window sees the event, or once the event loop runs again.
  if (!g_controlKey.event)
    QMetaObject::invokeMethod(
        qApp, [] { g_controlKey = {}; }, Qt::QueuedConnection);
  g_controlKey = {e, e->type(), e->key(), e->modifiers(), e->timestamp()};
}

bool controlKeyNoted(const QKeyEvent* e) {
  const ControlKey& m = g_controlKey;
  return m.event == e && m.type == e->type() && m.key == e->key() && m.modifiers == e->modifiers() &&
         m.timestamp == e->timestamp();
}

bool takeControlKey(const QKeyEvent* e) {
  const bool same = controlKeyNoted(e);
  g_controlKey.event = nullptr;
  return same;
}

bool handleKeyRelease(Form* form, Control* control, QKeyEvent* e) {
  if (ended()) return true;
  if (e->isAutoRepeat()) return true;  // X11 sends a release with every repeat
  FormImpl& d = form->impl();
  auto code = keyCodeOf(e->key(), e->modifiers(), e->nativeScanCode(), e->text());
  if (!code) return false;
  int16_t kc = *code;
  int shift = shiftOf(e->modifiers(), e->key(), false);
  if (d.keyPreview || control == nullptr) {
    call([&] { form->Form_KeyUp(kc, shift); });
    if (kc == 0 || d.unloaded || ended()) return true;
  }
  if (control) {
    fire(control->onKeyUp, kc, shift);
    if (kc == 0) return true;
  }
  return false;
}

}  // namespace forms::detail
