// The standard controls over Qt widgets, with the classic event rules: code changes raise
// Click/Change at once and only on a real change; Qt's own extra or missing signals are
// corrected here.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/forms_p.h"

namespace forms {

using namespace detail;

// ---- Captions -----------------------------------------------------------------------------

namespace {
// A disabled caption is drawn etched, as the classic look draws it whatever the control's
// colours: the text in white one pixel right and down, then the text in dark grey over it.
// Qt's own disabled text is a light grey that vanishes on the grey of the windows.
class CaptionStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  // Enabled text, and any empty text, is drawn by the base style unchanged. Only disabled captions
  // with text are etched.
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                    bool enabled, const QString& text, QPalette::ColorRole textRole) const override {
    if (enabled || text.isEmpty()) {
      QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
      return;
    }
    // save and restore keep the pen changes from leaking into the style's later drawing.
    painter->save();
    painter->setPen(QColor(255, 255, 255));
    painter->drawText(rect.translated(1, 1), flags, text);
    painter->setPen(QColor(128, 128, 128));
    painter->drawText(rect, flags, text);
    painter->restore();
  }
};

// Labels, buttons, check boxes, option buttons and frames draw their captions this way.
void useCaptionStyle(QWidget* w) {
  // A single style is shared by every caption. The QPointer turns null once the style is deleted
  // with the application, so a later QApplication gets a new one.
  static QPointer<CaptionStyle> style;
  if (!style) {
    // The proxy wraps a fresh instance of the application's current style, so everything but
    // disabled text looks as usual.
    style = new CaptionStyle(QApplication::style()->name());
    style->setParent(qApp);
  }
  w->setStyle(style);
}
}  // namespace

// ---- Label ---------------------------------------------------------------------------

struct Label::Impl {
  QLabel* w = nullptr;
  std::string caption;
  int16_t alignment = 0;
  bool autoSize = false;
  bool wordWrap = false;
  int16_t backStyle = 1;
  int16_t borderStyle = 0;
  // Set by resolveBuddies; decides whether the caption keeps its access-key marks.
  bool hasBuddy = false;
};

namespace {
void showLabelText(Label& label, Label::Impl& d) {
  QString text = keepPathsOnOneLine(toDisplayLines(d.caption));
  // Without a buddy nothing can receive the access key, so the text goes through stripMnemonics.
  d.w->setText(d.hasBuddy ? text : stripMnemonics(text));
  // With word wrap, only the height follows the text at the current width; without it, both width
  // and height come from sizeHint.
  if (d.autoSize) {
    if (d.wordWrap) {
      int h = d.w->heightForWidth(roundPixel(label.width()));
      // A height of 0 or less from heightForWidth leaves the label's height as it was.
      if (h > 0) label.setHeight(float(h));
    } else {
      QSize s = d.w->sizeHint();
      label.move(label.left(), label.top(), float(s.width()), float(s.height()));
    }
  }
}

// Picks the focusable control with the smallest tab index greater than that of after. For example,
// after index 3 with a text box at 5 and a NoFocus button at 4, the text box is chosen.
Control* nextInTabOrder(FormImpl& f, Control* after) {
  Control* best = nullptr;
  for (Control* c : f.controls) {
    // Controls with an equal tab index are passed over as well, so ties never become buddies.
    if (c == after || c->tabIndex() <= after->tabIndex()) continue;
    Kind k = c->impl().kind;
    if (k == Kind::Label || k == Kind::Frame) continue;
    QWidget* w = c->impl().keyWidget ? c->impl().keyWidget.data() : c->impl().widget.data();
    if (!w || w->focusPolicy() == Qt::NoFocus) continue;
    if (!best || c->tabIndex() < best->tabIndex()) best = c;
  }
  return best;
}
}  // namespace

// Each label's buddy is recomputed from the current tab order, and its text is shown again, since
// whether the marks are kept depends on the buddy.
void detail::FormImpl::resolveBuddies() {
  for (Control* c : controls) {
    if (c->impl().kind != Kind::Label) continue;
    auto* label = static_cast<Label*>(c);
    Label::Impl& d = *label->d_;
    Control* buddy = nextInTabOrder(*this, c);
    QWidget* bw = buddy ? (buddy->impl().keyWidget ? buddy->impl().keyWidget.data() : buddy->impl().widget.data()) : nullptr;
    d.w->setBuddy(bw);
    d.hasBuddy = bw != nullptr;
    showLabelText(*label, d);
  }
}

Label::Label(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Label;
  impl().hasDblClick = true;
  impl().clickOnRelease = true;
  impl().backColor = 0xC0C0C0;
  d_->w = new QLabel(parentWidgetOf(parent));
  useCaptionStyle(d_->w);
  d_->w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  d_->w->setAutoFillBackground(true);
  // Labels never take focus, which is also why nextInTabOrder skips them.
  d_->w->setFocusPolicy(Qt::NoFocus);
  attachWidget(d_->w);
  // A label sets only the text and window colours, so its background fill uses backColor.
  impl().onColorsChanged = [this] {
    QPalette p = d_->w->palette();
    p.setColor(QPalette::WindowText, toQColor(impl().foreColor));
    p.setColor(QPalette::Window, toQColor(impl().backColor));
    d_->w->setPalette(p);
  };
  // A new font changes the text size, so an autosized label is measured again.
  impl().onFontChanged = [this] { showLabelText(*this, *d_); };
  // attachWidget does not apply colours, so the constructor does it once.
  impl().applyColors();
}
Label::~Label() = default;

std::string Label::caption() const { return d_->caption; }
void Label::setCaption(const std::string& text) {
  d_->caption = text;
  showLabelText(*this, *d_);
}
int16_t Label::alignment() const { return d_->alignment; }
void Label::setAlignment(int16_t a) {
  if (a < 0 || a > 2) raise(380);
  d_->alignment = a;
  // 1 is right, 2 is centre and 0 is left; the text always sits at the top.
  Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
  d_->w->setAlignment(h | Qt::AlignTop);
}
bool Label::autoSize() const { return d_->autoSize; }
void Label::setAutoSize(bool on) {
  d_->autoSize = on;
  showLabelText(*this, *d_);
}
bool Label::wordWrap() const { return d_->wordWrap; }
void Label::setWordWrap(bool on) {
  d_->wordWrap = on;
  d_->w->setWordWrap(on);
  showLabelText(*this, *d_);
}
int16_t Label::backStyle() const { return d_->backStyle; }
void Label::setBackStyle(int16_t s) {
  if (s < 0 || s > 1) raise(380);
  d_->backStyle = s;
  // Style 0 stops filling the background, so the container shows through.
  d_->w->setAutoFillBackground(s == 1);
}
int16_t Label::borderStyle() const { return d_->borderStyle; }
void Label::setBorderStyle(int16_t s) {
  if (s < 0 || s > 1) raise(380);
  d_->borderStyle = s;
  d_->w->setFrameStyle(s ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
  d_->w->setLineWidth(1);
}

// ---- CommandButton ---------------------------------------------------------------------

namespace {
class ButtonWidget : public QPushButton {
 public:
  ButtonWidget(CommandButton* b, QWidget* parent) : QPushButton(parent), button(b) {}
  CommandButton* button;

 protected:
  bool event(QEvent* e) override {
    // The access key clicks at once (Qt animates the click and delivers it later), also
    // for a button placed outside the visible client area.
    if (e->type() == QEvent::Shortcut) {
      if (isEnabled()) {
        // The focus moves only to a button that can take it; the click happens either way.
        if (focusPolicy() != Qt::NoFocus) setFocus(Qt::ShortcutFocusReason);
        button->click();
      }
      // The shortcut is consumed even when the button is disabled, so it goes no further.
      return true;
    }
    return QPushButton::event(e);
  }
};
}  // namespace

struct CommandButton::Impl {
  ButtonWidget* w = nullptr;
  std::string caption;
  bool isDefault = false;
  bool cancel = false;
  int16_t style = 0;
};

CommandButton::CommandButton(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Button;
  impl().backColor = 0xC0C0C0;
  d_->w = new ButtonWidget(this, parentWidgetOf(parent));
  useCaptionStyle(d_->w);
  // Qt's own default-button handling stays off. isDefault and cancel are only flags kept here.
  d_->w->setAutoDefault(false);
  d_->w->setDefault(false);
  d_->w->setFocusPolicy(Qt::StrongFocus);
  attachWidget(d_->w);
  QObject::connect(d_->w, &QPushButton::clicked, d_->w, [this] { fire(onClick); });
  impl().onColorsChanged = [this] {
    QColor fg = toQColor(impl().foreColor), bg = toQColor(impl().backColor);
    // Style 1 draws the button with a style sheet in the chosen colours. Style 0 clears the sheet
    // and sets only the text colour, so the platform draws the face.
    if (d_->style == 1) {
      d_->w->setStyleSheet(QString("QPushButton{background-color:%1;color:%2;border:2px outset %3;}"
                                   "QPushButton:pressed{border-style:inset;}"
                                   "QPushButton:focus{border-color:%4;}")
                               .arg(bg.name(), fg.name(), bg.lighter(130).name(), bg.darker(160).name()));
    } else {
      d_->w->setStyleSheet({});
      QPalette p = d_->w->palette();
      p.setColor(QPalette::ButtonText, fg);
      d_->w->setPalette(p);
    }
  };
}
CommandButton::~CommandButton() = default;

std::string CommandButton::caption() const { return d_->caption; }
void CommandButton::setCaption(const std::string& text) {
  d_->caption = text;
  d_->w->setText(toDisplayLines(text));
}
bool CommandButton::isDefault() const { return d_->isDefault; }
void CommandButton::setDefault(bool on) {
  // At most one button on the form is the default; setting one clears the flag on the others
  // without events. Cancel works the same way below.
  if (on)
    for (Control* c : form().impl().controls)
      if (c != this && c->impl().kind == Kind::Button) static_cast<CommandButton*>(c)->d_->isDefault = false;
  d_->isDefault = on;
}
bool CommandButton::cancel() const { return d_->cancel; }
void CommandButton::setCancel(bool on) {
  if (on)
    for (Control* c : form().impl().controls)
      if (c != this && c->impl().kind == Kind::Button) static_cast<CommandButton*>(c)->d_->cancel = false;
  d_->cancel = on;
}
int16_t CommandButton::style() const { return d_->style; }
void CommandButton::setStyle(int16_t s) {
  if (s < 0 || s > 1) raise(380);
  d_->style = s;
  impl().applyColors();
}
bool CommandButton::takesFocus() const { return d_->w->focusPolicy() != Qt::NoFocus; }
void CommandButton::setTakesFocus(bool on) {
  // Turned back on, the button takes StrongFocus or ClickFocus depending on its tab stop.
  d_->w->setFocusPolicy(on ? (tabStop() ? Qt::StrongFocus : Qt::ClickFocus) : Qt::NoFocus);
}
void CommandButton::setValue(bool v) {
  // Only true clicks; false does nothing.
  if (v) click();
}
// Fires Click directly, without touching the widget.
void CommandButton::click() { fire(onClick); }

// ---- CheckBox ---------------------------------------------------------------------------

struct CheckBox::Impl {
  QCheckBox* w = nullptr;
  std::string caption;
  int16_t value = 0;
  void show() {
    // The blocker keeps the widget's own signals quiet while code sets the state.
    QSignalBlocker block(w);
    // Tristate is on only while the value is 2, so the user's clicks never reach the partial
    // state.
    w->setTristate(value == 2);
    w->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked
                                                           : Qt::Unchecked);
  }
};

CheckBox::CheckBox(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Check;
  impl().backColor = 0xC0C0C0;
  d_->w = new QCheckBox(parentWidgetOf(parent));
  useCaptionStyle(d_->w);
  d_->w->setFocusPolicy(Qt::StrongFocus);
  attachWidget(d_->w);
  // The user's click: Value goes to 1 from 0 and to 0 otherwise, and Click runs.
  QObject::connect(d_->w, &QCheckBox::clicked, d_->w, [this] {
    // Qt's own toggle is overwritten by show, which also turns a value of 2 back into a two-state
    // box.
    d_->value = d_->value == 0 ? 1 : 0;
    d_->show();
    fire(onClick);
  });
}
CheckBox::~CheckBox() = default;

std::string CheckBox::caption() const { return d_->caption; }
void CheckBox::setCaption(const std::string& text) {
  d_->caption = text;
  d_->w->setText(toDisplayLines(text));
}
int16_t CheckBox::value() const { return d_->value; }
void CheckBox::setValue(int16_t v) {
  if (v < 0 || v > 2) raise(380);
  // Setting the current value again fires nothing; a real change fires Click, as a user click
  // does.
  if (v == d_->value) return;
  d_->value = v;
  d_->show();
  fire(onClick);
}

// ---- OptionButton -----------------------------------------------------------------------

struct OptionButton::Impl {
  QRadioButton* w = nullptr;
  std::string caption;
  bool value = false;
  void show() {
    QSignalBlocker block(w);
    w->setChecked(value);
  }
};

namespace {
// The option button an arrow key goes to from one of its container's group: the next (step 1)
// or the previous (-1) in tab order, round the ends, passing over hidden and disabled ones.
OptionButton* nextInGroup(OptionButton& from, int step) {
  std::vector<OptionButton*> group;
  for (Control* c : from.form().impl().controls)
    if (c->impl().kind == Kind::Option && &c->container() == &from.container())
      group.push_back(static_cast<OptionButton*>(c));
  // stable_sort keeps creation order among options with equal tab indexes.
  std::stable_sort(group.begin(), group.end(),
                   [](OptionButton* a, OptionButton* b) { return a->tabIndex() < b->tabIndex(); });
  const int n = int(group.size());
  const int at = int(std::find(group.begin(), group.end(), &from) - group.begin());
  for (int k = 1; k < n; ++k) {
    // Wraps in both directions. For example, with n = 4, at = 0 and step = -1, k = 1 gives
    // ((0-1)%4+4)%4 = 3, the last option.
    OptionButton* o = group[size_t(((at + step * k) % n + n) % n)];
    QWidget* w = o->impl().widget;
    // isVisibleTo the form's window skips options hidden by themselves or by a parent frame, even
    // while the window itself is hidden.
    if (w && w->isEnabled() && w->isVisibleTo(from.form().impl().window)) return o;
  }
  // Null when no other option qualifies, including a group of one.
  return nullptr;
}
}  // namespace

OptionButton::OptionButton(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Option;
  impl().backColor = 0xC0C0C0;
  d_->w = new QRadioButton(parentWidgetOf(parent));
  useCaptionStyle(d_->w);
  // Qt's exclusivity by parent widget is off; setValue keeps one option on per container instead.
  d_->w->setAutoExclusive(false);
  d_->w->setFocusPolicy(Qt::StrongFocus);
  attachWidget(d_->w);
  QObject::connect(d_->w, &QRadioButton::clicked, d_->w, [this] {
    if (d_->value) {
      // With auto-exclusivity off, Qt unchecks the option on a click; show puts the check back.
      d_->show();  // a click on the option that is on changes nothing
      return;
    }
    setValue(true);
  });
  // An arrow key moves the focus within the group (Down and Right forward, Up and Left back)
  // and switches on the button it comes to.
  impl().takesKey = [this](int16_t key) {
    // Any other key returns false, so normal key handling goes on.
    if (key < 37 || key > 40) return false;
    if (OptionButton* next = nextInGroup(*this, key >= 39 ? 1 : -1)) {
      next->setFocus();
      // setFocus runs focus handlers that may unload the form or call End, and then nothing is
      // switched on.
      if (!next->form().impl().unloaded && !ended()) next->setValue(true);
    }
    // True even when no other option was found, so the arrow key is consumed.
    return true;
  };
}
OptionButton::~OptionButton() = default;

std::string OptionButton::caption() const { return d_->caption; }
void OptionButton::setCaption(const std::string& text) {
  d_->caption = text;
  d_->w->setText(toDisplayLines(text));
}
bool OptionButton::value() const { return d_->value; }
void OptionButton::setValue(bool on) {
  if (on == d_->value) return;
  // Switching an option off fires no event.
  if (!on) {
    d_->value = false;
    d_->show();
    return;
  }
  // One option on per container: the others go off without an event.
  for (Control* c : form().impl().controls) {
    // The group is the options that share this container on the same form.
    if (c == this || c->impl().kind != Kind::Option || &c->container() != &container()) continue;
    auto* o = static_cast<OptionButton*>(c);
    if (o->d_->value) {
      o->d_->value = false;
      o->d_->show();
    }
  }
  d_->value = true;
  d_->show();
  fire(onClick);
}

// ---- One-line input ---------------------------------------------------------------------------

namespace {
QString upToFirstBreak(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == QChar(0) || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
      return text.left(i);
  return text;
}

// Ends the undo step under way, as QLineEdit's own paste does before and after what it
// inserts: a move of the cursor ends the step, and in an empty edit clear() does. The edit has
// no selection; its cursor stays where it was.
void endUndoStep(QLineEdit* edit) {
  // The blocker keeps the cursor moves below from emitting cursor signals.
  QSignalBlocker b(edit);
  const int at = edit->cursorPosition();
  if (edit->text().isEmpty()) {
    edit->clear();
    return;
  }
  // The cursor steps to a neighbour and back: 0 goes to 1, and 3 goes to 2. A neighbour exists
  // because the text is not empty.
  edit->setCursorPosition(at > 0 ? at - 1 : at + 1);
  edit->setCursorPosition(at);
}

// Text that typing a key inserts, as QLineEdit decides it (Ctrl chords type nothing).
bool typesText(const QKeyEvent* e) {
  const QString t = e->text();
  if (t.isEmpty()) return false;
  const QChar c = t.at(0);
  // Format characters count as typed whatever the modifiers.
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers m = e->modifiers();
  if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
  // Printable characters, private-use characters and a complete surrogate pair count as typed.
  return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && t.size() > 1 && t.at(1).isLowSurrogate());
}

// Does for the edit what QLineEdit's typing, paste, middle click, drop and input method do,
// with the first line of the text only and within the box's limit.
class OneLineInput : public QObject {
 public:
  // Parented to the edit, so it is destroyed with the edit unless drop deletes it sooner.
  OneLineInput(QLineEdit* edit, QWidget* keyWidget, std::function<int32_t()> limit)
      : QObject(edit), edit_(edit), keyWidget_(keyWidget), limit_(std::move(limit)) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    // Other events come also while the edit is destroyed, when it is no QLineEdit any more.
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::Drop &&
        type != QEvent::ContextMenu && type != QEvent::InputMethod)
      return false;
    // The key widget is followed only for key presses, which the combo box passes on to its edit.
    if (o != edit_ && !(o == keyWidget_ && type == QEvent::KeyPress)) return false;
    // The drop re-sent below must reach QLineEdit unfiltered; a read-only edit keeps Qt's own
    // handling.
    if (redelivering_ || edit_->isReadOnly()) return false;
    switch (type) {
      case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->matches(QKeySequence::Paste)) {
          // Under X11, Ctrl+Shift+Insert pastes the selection.
          const bool selection = QGuiApplication::platformName() == QLatin1String("xcb") &&
                                 ke->key() == Qt::Key_Insert &&
                                 ke->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
          paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
          return true;
        }
        if (!typesText(ke)) return false;
        // A key types what fits: the selection it replaces goes in any case.
        const int room = roomFor(edit_->selectionLength());
        // What fits is left to QLineEdit to type, with its usual undo and signals.
        if (ke->text().size() <= room) return false;
        // With no room and no selection, nothing changes, but the key is still consumed.
        if (room > 0 || edit_->hasSelectedText()) edit_->insert(ke->text().left(room));
        return true;
      }
      case QEvent::InputMethod: {
        auto* ie = static_cast<QInputMethodEvent*>(e);
        const QString commit = ie->commitString();
        if (commit.isEmpty()) return false;
        // Both the selected text and the span the input method replaces free room.
        const int replaced = edit_->selectionLength() + ie->replacementLength();
        const QString taken = upToFirstBreak(commit).left(roomFor(replaced));
        // The commit string is rewritten only when it was shortened; the event then goes on to
        // QLineEdit.
        if (taken.size() != commit.size())
          ie->setCommitString(taken, ie->replacementStart(), ie->replacementLength());
        return false;
      }
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        // Only a middle release on a platform with a selection clipboard is handled here.
        if (me->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
        // Deselected first, so the middle-button paste replaces nothing.
        edit_->deselect();
        paste(QClipboard::Selection);
        return true;
      }
      case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(e);
        const QMimeData* data = de->mimeData();
        if (!data || !data->hasText()) return false;
        const QString text = data->text();
        // The edit drops at the point of the drop and replaces nothing.
        const QString taken = upToFirstBreak(text).left(roomFor(0));
        // When the whole text fits, Qt's own drop runs untouched.
        if (taken.size() == text.size()) return false;
        // The edit drops what it takes as it drops any text; the source keeps what it gave.
        QMimeData cut;
        cut.setText(taken);
        // The copy keeps the position, actions, buttons and modifiers; only the data is cut.
        QDropEvent again(de->position(), de->possibleActions(), &cut, de->buttons(), de->modifiers());
        again.setDropAction(de->dropAction());
        // The flag is set around sendEvent so this filter lets the copy pass.
        redelivering_ = true;
        QCoreApplication::sendEvent(edit_, &again);
        redelivering_ = false;
        const bool copy = again.isAccepted() && (de->possibleActions() & Qt::CopyAction);
        de->setDropAction(copy ? Qt::CopyAction : again.dropAction());
        de->setAccepted(again.isAccepted());
        return true;
      }
      case QEvent::ContextMenu: {
        // The edit's own menu, its Paste pasting the first line.
        QMenu* menu = edit_->createStandardContextMenu();
        if (!menu) return false;
        for (QAction* a : menu->actions()) {
          // Paste is found by its object name or by text starting "&Paste".
          if (a->objectName() != QLatin1String("edit-paste") && !a->text().startsWith(QLatin1String("&Paste")))
            continue;
          // The edit's own paste slot is disconnected, so only the first-line paste runs.
          QObject::disconnect(a, &QAction::triggered, edit_, nullptr);
          QObject::connect(a, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
        }
        // The menu deletes itself once it closes after popup.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
      }
      default:
        return false;
    }
  }

  // Stops filtering at once and forgets the limit, whose owner may be gone; the object goes
  // later, as this may run inside its own eventFilter.
  void drop() {
    edit_->removeEventFilter(this);
    if (keyWidget_) keyWidget_->removeEventFilter(this);
    // With the limit gone, roomFor returns INT_MAX if anything still calls it before deletion.
    limit_ = nullptr;
    deleteLater();
  }

 private:
  // How much an insert may bring when it replaces that many characters.
  int roomFor(int replaced) const {
    const int32_t limit = limit_ ? limit_() : 0;
    // A limit of 0 or less means no limit.
    if (limit <= 0) return INT_MAX;
    // A box filled beyond its limit by code leaves no room; for example, with a limit of 5 and 7
    // characters of text, max(0, 5-7) = 0.
    return std::max(0, int(limit) - (int(edit_->text().size()) - replaced));
  }
  // One undo step, as QLineEdit's own paste is.
  void paste(QClipboard::Mode mode) {
    const bool replaces = edit_->hasSelectedText();
    const QString text =
        upToFirstBreak(QGuiApplication::clipboard()->text(mode)).left(roomFor(edit_->selectionLength()));
    // With nothing to insert and nothing to replace, no undo step is made.
    if (text.isEmpty() && !replaces) return;
    if (!replaces) endUndoStep(edit_);  // replacing a selection ends the step itself
    edit_->insert(text);
    // The step also ends after the insert, so later typing is undone separately.
    endUndoStep(edit_);
  }

  QLineEdit* edit_;
  // Guarded, because the key widget may be destroyed before the edit that owns this filter.
  QPointer<QWidget> keyWidget_;
  std::function<int32_t()> limit_;
  bool redelivering_ = false;
};

// The object name is how takeOneLineInput and dropOneLineInput find the filter among the edit's
// children.
const char kOneLineInput[] = "oneLineInput";  // the filter's object name
}  // namespace

void detail::takeOneLineInput(QLineEdit* edit, QWidget* keyWidget, std::function<int32_t()> limit) {
  const QString name = QLatin1String(kOneLineInput);
  // At most one filter per edit; a second call keeps the first filter and its limit.
  if (edit->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* filter = new OneLineInput(edit, keyWidget, std::move(limit));
  filter->setObjectName(name);
  edit->installEventFilter(filter);
  if (keyWidget) keyWidget->installEventFilter(filter);
}

void detail::dropOneLineInput(QWidget* widget) {
  // findChildren searches recursively by default, so filters on edits inside the widget are
  // dropped too.
  for (QObject* filter : widget->findChildren<QObject*>(QLatin1String(kOneLineInput)))
    static_cast<OneLineInput*>(filter)->drop();
}

// ---- TextBox ----------------------------------------------------------------------------

struct TextBox::Impl {
  TextBox* self = nullptr;
  QLineEdit* line = nullptr;
  // Exactly one of line and multi is non-null once buildTextWidget has run.
  QPlainTextEdit* multi = nullptr;
  std::string last;  // the text as Change last reported it
  int32_t maxLength = 0;
  int16_t scrollBars = 0;
  int16_t alignment = 0;
  bool locked = false;
  // True while put writes the widget, so changed ignores what the code itself set.
  bool changing = false;

  // Multi-line positions count CR LF as two characters; Qt's text has one LF.
  QString qtext() const { return multi ? multi->toPlainText() : line->text(); }
  // Walks Qt characters until the classic position is reached. For example, with "a\nb" and pos 2,
  // 'a' gives 1 and the LF gives 3, so q = 2: a position inside CR LF lands after the LF.
  static int toQtPos(const QString& t, int32_t pos) {
    int q = 0, p = 0;
    while (q < t.size() && p < pos) {
      p += t[q] == QLatin1Char('\n') ? 2 : 1;
      ++q;
    }
    return q;
  }
  static int32_t fromQtPos(const QString& t, int q) {
    int32_t p = 0;
    // For example, "a\nb" with q = 2 gives 1 + 2 = 3.
    for (int i = 0; i < q && i < t.size(); ++i) p += t[i] == QLatin1Char('\n') ? 2 : 1;
    return p;
  }
  std::string text() const {
    if (!multi) return toStdString(line->text());
    QString t = multi->toPlainText();
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return toStdString(t);
  }
  void put(const std::string& s) {
    changing = true;
    if (multi) {
      // The blockers keep textChanged from firing, so a code write raises no Change through
      // changed.
      QSignalBlocker b(multi);
      multi->setPlainText(toDisplayLines(s));
    } else {
      QSignalBlocker b(line);
      line->setText(toQString(s));
    }
    changing = false;
  }
  std::string cut(const std::string& s) const {
    // A limit of 0 or less keeps the text whole.
    if (maxLength <= 0) return s;
    QString q = toQString(s);
    if (multi) {
      // Count as the box does: CR LF is two characters.
      QString shown = toDisplayLines(s);
      int qpos = toQtPos(shown, maxLength);
      if (qpos >= shown.size()) return s;
      QString t = shown.left(qpos);
      t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
      return toStdString(t);
    }
    // A single-line box counts UTF-16 units of the QString.
    if (q.size() <= maxLength) return s;
    return toStdString(q.left(maxLength));
  }
  void changed() {
    if (changing) return;
    // User edits that push a multi-line box past its limit are cut back, and the cursor is kept
    // where it was, clamped to the shorter text.
    if (multi && maxLength > 0) {
      std::string now = text();
      std::string c = cut(now);
      if (c != now) {
        int pos = cursorQt();
        put(c);
        setCursorQt(std::min(pos, int(qtext().size())));
      }
    }
    std::string now = text();
    // Change fires only when the text really differs from what it last reported.
    if (now == last) return;
    last = now;
    fire(self->onChange);
  }
  int cursorQt() const { return multi ? multi->textCursor().position() : line->cursorPosition(); }
  void setCursorQt(int q) {
    if (multi) {
      QTextCursor c = multi->textCursor();
      c.setPosition(q);
      multi->setTextCursor(c);
    } else {
      line->setCursorPosition(q);
    }
  }
  // Returns the start and length in Qt positions, with LF counted as one character.
  std::pair<int, int> selection() const {
    if (multi) {
      QTextCursor c = multi->textCursor();
      return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    }
    if (line->hasSelectedText()) return {line->selectionStart(), line->selectionLength()};
    return {line->cursorPosition(), 0};
  }
  void select(int start, int length) {
    if (multi) {
      QTextCursor c = multi->textCursor();
      c.setPosition(start);
      c.setPosition(start + length, QTextCursor::KeepAnchor);
      multi->setTextCursor(c);
    } else {
      line->setSelection(start, length);
      // An empty selection also moves the cursor to start.
      if (length == 0) line->setCursorPosition(start);
    }
  }
  void applyLook() {
    Qt::Alignment a = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
    if (multi) {
      multi->setReadOnly(locked);
      // Bit 1 turns on the horizontal bar and also stops wrapping; bit 2 turns on the vertical
      // bar. For example, 3 gives both bars and no wrap.
      multi->setHorizontalScrollBarPolicy((scrollBars & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      multi->setVerticalScrollBarPolicy((scrollBars & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      multi->setLineWrapMode((scrollBars & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    } else {
      line->setReadOnly(locked);
      // Alignment is applied only to the one-line edit.
      line->setAlignment(a | Qt::AlignVCenter);
    }
  }
};

namespace {
// The multi-line box takes only plain text from a paste, a middle click or a drop. Data that
// holds no text is ignored: Qt 6.4's own insertion reads the first format of the data even
// when there is none (an X11 clipboard that nobody owns) and crashes.
class PlainTextBox : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override {
    // Empty text is refused too, so such data inserts nothing.
    return source && source->hasText() && !source->text().isEmpty();
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (!canInsertFromMimeData(source)) return;
    // Only the text is copied into fresh data, so no other format reaches QPlainTextEdit.
    QMimeData plain;
    plain.setText(source->text());
    QPlainTextEdit::insertFromMimeData(&plain);
  }
};

// Keeps the current text, builds the new widget and hands it to attachWidget, which releases the
// old one. The text is then written back with put, which raises no Change.
void buildTextWidget(TextBox& box, TextBox::Impl& d, bool multi, QWidget* parent,
                     const std::function<void(QWidget*)>& attach) {
  // On the first build there is no widget yet, so the text starts empty.
  std::string keep = d.line || d.multi ? d.text() : std::string();
  if (multi) {
    d.multi = new PlainTextBox(parent);
    // Tab moves the focus instead of typing a tab character.
    d.multi->setTabChangesFocus(true);
    d.line = nullptr;
    QObject::connect(d.multi, &QPlainTextEdit::textChanged, d.multi, [&d] { d.changed(); });
    attach(d.multi);
  } else {
    d.line = new QLineEdit(parent);
    // The box keeps its own limit (see takeOneLineInput); Qt's stays off.
    d.line->setMaxLength(INT_MAX / 2);
    // The limit is read live through d, so a change of MaxLength needs no rebuild.
    takeOneLineInput(d.line, nullptr, [&d] { return d.maxLength; });
    d.multi = nullptr;
    QObject::connect(d.line, &QLineEdit::textChanged, d.line, [&d] { d.changed(); });
    attach(d.line);
  }
  (void)box;
  d.applyLook();
  d.put(keep);
}
}  // namespace

TextBox::TextBox(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Text;
  d_->self = this;
  buildTextWidget(*this, *d_, false, parentWidgetOf(parent), [this](QWidget* w) { attachWidget(w); });
  // Lets the control filter tell whether GotFocus changed the selection.
  impl().selection = [this] { return d_->selection(); };
}
TextBox::~TextBox() = default;

std::string TextBox::text() const { return d_->text(); }
void TextBox::setText(const std::string& text) {
  std::string t = d_->cut(text);
  // A text equal to the current one after cutting fires nothing and leaves the cursor where it is.
  if (t == d_->text()) return;
  d_->put(t);
  d_->setCursorQt(0);
  // last is refreshed so the next user edit is compared against this text.
  d_->last = d_->text();
  fire(onChange);
}
int32_t TextBox::maxLength() const { return d_->maxLength; }
void TextBox::setMaxLength(int32_t n) {
  if (n < 0) raise(380);
  d_->maxLength = n;
  d_->applyLook();
}
int32_t TextBox::selStart() const { return Impl::fromQtPos(d_->qtext(), d_->selection().first); }
void TextBox::setSelStart(int32_t n) {
  if (n < 0) raise(380);
  QString t = d_->qtext();
  // A start past the end selects at the end instead.
  d_->select(std::min<int>(Impl::toQtPos(t, n), int(t.size())), 0);
}
int32_t TextBox::selLength() const {
  auto [s, l] = d_->selection();
  QString t = d_->qtext();
  return Impl::fromQtPos(t, s + l) - Impl::fromQtPos(t, s);
}
void TextBox::setSelLength(int32_t n) {
  if (n < 0) raise(380);
  QString t = d_->qtext();
  int start = d_->selection().first;
  // Counted from start in the classic way; for example, with "a\nb", start 0 and n = 2, end
  // becomes toQtPos(t, 2) = 2, which selects "a\n".
  int end = Impl::toQtPos(t, Impl::fromQtPos(t, start) + n);
  d_->select(start, std::min<int>(end, int(t.size())) - start);
}
std::string TextBox::selText() const {
  auto [s, l] = d_->selection();
  QString part = d_->qtext().mid(s, l);
  if (d_->multi) part.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return toStdString(part);
}
void TextBox::setSelText(const std::string& text) {
  auto [s, l] = d_->selection();
  QString t = d_->qtext();
  QString ins = d_->multi ? toDisplayLines(text) : toQString(text);
  if (!d_->multi) {
    // What is inserted is cut to the room the limit leaves; the rest of the text stays whole.
    // A box that code filled beyond its limit takes it whole, as it took that text.
    const int32_t rest = int32_t(t.size()) - l;
    // For example, with a limit of 5, "abc" and nothing selected, rest is 3 and only 2 characters
    // of the insert go in.
    if (d_->maxLength > 0 && rest <= d_->maxLength) ins = ins.left(d_->maxLength - rest);
  }
  t.replace(s, l, ins);
  std::string whole = toStdString(t);
  if (d_->multi) {
    QString crlf = t;
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // For a multi-line box, the whole result is cut to the limit, so text after the insertion
    // point may be lost.
    whole = d_->cut(toStdString(crlf));
  }
  if (whole != d_->text()) {
    d_->put(whole);
    // The cursor lands after what was inserted, clamped to the text's end.
    d_->setCursorQt(std::min<int>(s + int(ins.size()), int(d_->qtext().size())));
    d_->last = d_->text();
    fire(onChange);
  }
}
bool TextBox::multiLine() const { return d_->multi != nullptr; }
void TextBox::setMultiLine(bool on) {
  if (on == multiLine()) return;
  buildTextWidget(*this, *d_, on, parentWidgetOf(&container()), [this](QWidget* w) { attachWidget(w); });
  // attachWidget applies font, place and state but not colours, so the new widget gets them here.
  impl().applyColors();
}
int16_t TextBox::scrollBars() const { return d_->scrollBars; }
void TextBox::setScrollBars(int16_t s) {
  if (s < 0 || s > 3) raise(380);
  d_->scrollBars = s;
  d_->applyLook();
}
bool TextBox::locked() const { return d_->locked; }
void TextBox::setLocked(bool on) {
  d_->locked = on;
  d_->applyLook();
}
int16_t TextBox::alignment() const { return d_->alignment; }
void TextBox::setAlignment(int16_t a) {
  if (a < 0 || a > 2) raise(380);
  d_->alignment = a;
  d_->applyLook();
}

// ---- ComboBox ---------------------------------------------------------------------------

struct ComboBox::Impl {
  ComboBox* self = nullptr;
  QComboBox* w = nullptr;
  int16_t style = 0;
  // Kept here rather than read from the widget; -1 means no item.
  int listIndex = -1;
  std::string last;  // the text as Change last reported it
  // Set while code updates the widget, so currentIndexChanged raises no Click.
  bool byCode = false;
  // Stored because setEditable(true) brings a new line edit that needs the filters and signal
  // again.
  std::function<void()> wireEdit;

  std::string text() const {
    if (w->isEditable()) return toStdString(w->lineEdit()->text());
    // A non-editable box shows the item at listIndex, or nothing for -1.
    return listIndex >= 0 ? toStdString(w->itemText(listIndex)) : std::string();
  }
  // Shows listIndex in the widget without signals; an editable text stays as given.
  void showIndex(const std::optional<QString>& keepText = std::nullopt) {
    byCode = true;
    {
      QSignalBlocker b(w);
      w->setCurrentIndex(listIndex);
      if (w->isEditable()) {
        QSignalBlocker bl(w->lineEdit());
        if (keepText)
          w->lineEdit()->setText(*keepText);
        else
          w->lineEdit()->setText(listIndex >= 0 ? w->itemText(listIndex) : QString());
      }
    }
    byCode = false;
  }
};

ComboBox::ComboBox(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Combo;
  d_->self = this;
  d_->w = new QComboBox(parentWidgetOf(parent));
  d_->w->setEditable(true);
  d_->w->setInsertPolicy(QComboBox::NoInsert);
  d_->w->setFocusPolicy(Qt::StrongFocus);
  d_->w->setMaxVisibleItems(8);
  attachWidget(d_->w);
  auto wireEdit = [this] {
    if (!d_->w->lineEdit()) return;
    // The combo box passes its keys on to its edit field itself. Installed before the
    // control's own filter (installed again, it comes first), so that filter sees keys first.
    takeOneLineInput(d_->w->lineEdit(), d_->w);
    d_->w->installEventFilter(impl().filter);
    d_->w->lineEdit()->installEventFilter(impl().filter);
    // textEdited comes only from the user, so text set by code raises no Change here.
    QObject::connect(d_->w->lineEdit(), &QLineEdit::textEdited, d_->w, [this] {
      std::string now = d_->text();
      if (now == d_->last) return;
      d_->last = now;
      fire(onChange);
    });
  };
  wireEdit();
  d_->wireEdit = wireEdit;
  // A selection by the user (mouse or keys): Click when the index really changes.
  QObject::connect(d_->w, &QComboBox::currentIndexChanged, d_->w, [this](int i) {
    // Changes made by code, and signals for the index already held, are ignored.
    if (d_->byCode || i == d_->listIndex) return;
    d_->listIndex = i;
    // last is refreshed, so the text a selection brings does not also count as a Change.
    if (d_->w->isEditable()) d_->last = d_->text();
    fire(onClick);
  });
}
ComboBox::~ComboBox() = default;

int16_t ComboBox::style() const { return d_->style; }
void ComboBox::setStyle(int16_t s) {
  if (s < 0 || s > 2) raise(380);
  d_->style = s;
  // Styles 0 and 1 are both editable, so switching between them leaves the widget alone.
  bool editable = s != 2;
  if (editable == d_->w->isEditable()) return;
  // Going to editable, the old widget had no edit, so keep is empty and the new edit starts blank.
  QString keep = d_->w->isEditable() ? d_->w->lineEdit()->text() : QString();
  {
    QSignalBlocker b(d_->w);
    d_->w->setEditable(editable);
    if (editable) d_->w->setInsertPolicy(QComboBox::NoInsert);
  }
  if (editable) d_->wireEdit();
  d_->showIndex(editable ? std::optional<QString>(keep) : std::nullopt);
}
void ComboBox::addItem(const std::string& item, int index) {
  int n = d_->w->count();
  // An index of -1 appends; anything outside -1..count raises 5.
  if (index < -1 || index > n) raise(5);
  if (index == -1) index = n;
  QString keep = d_->w->isEditable() ? d_->w->lineEdit()->text() : QString();
  {
    QSignalBlocker b(d_->w);
    d_->w->insertItem(index, toQString(item));
  }
  // For example, with listIndex 2, inserting at 1 moves the selection to 3.
  if (d_->listIndex >= index) ++d_->listIndex;
  d_->showIndex(d_->w->isEditable() ? std::optional<QString>(keep) : std::nullopt);
}
void ComboBox::removeItem(int index) {
  if (index < 0 || index >= d_->w->count()) raise(5);
  QString keep = d_->w->isEditable() ? d_->w->lineEdit()->text() : QString();
  {
    QSignalBlocker b(d_->w);
    d_->w->removeItem(index);
  }
  // Removing the selected item clears the selection without a Click.
  if (d_->listIndex == index)
    d_->listIndex = -1;
  else if (d_->listIndex > index)
    --d_->listIndex;
  d_->showIndex(d_->w->isEditable() ? std::optional<QString>(keep) : std::nullopt);
}
void ComboBox::clear() {
  {
    QSignalBlocker b(d_->w);
    d_->w->clear();
  }
  d_->listIndex = -1;
  d_->showIndex(QString());
  // Clearing fires no event, and last starts again from the empty text.
  d_->last = d_->text();
}
std::string ComboBox::list(int index) const {
  // Out of range gives an empty string instead of raising.
  if (index < 0 || index >= d_->w->count()) return {};
  return toStdString(d_->w->itemText(index));
}
void ComboBox::setList(int index, const std::string& item) {
  if (index < 0 || index >= d_->w->count()) raise(381);
  // The edit text is left as it was even when this is the selected item.
  QSignalBlocker b(d_->w);
  d_->w->setItemText(index, toQString(item));
}
int ComboBox::listCount() const { return d_->w->count(); }
int ComboBox::listIndex() const { return d_->listIndex; }
void ComboBox::setListIndex(int index) {
  if (index < -1 || index >= d_->w->count()) raise(380);
  if (index == d_->listIndex) return;
  d_->listIndex = index;
  d_->showIndex();
  if (d_->w->isEditable()) d_->last = d_->text();
  fire(onClick);
}
std::string ComboBox::text() const { return d_->text(); }
void ComboBox::setText(const std::string& text) {
  if (!d_->w->isEditable()) {
    // MatchFixedString compares without regard to case; no match raises 383.
    int found = d_->w->findText(toQString(text), Qt::MatchFixedString);
    if (found < 0) raise(383);
    setListIndex(found);
    return;
  }
  if (text == d_->text()) return;
  {
    QSignalBlocker b(d_->w->lineEdit());
    d_->w->lineEdit()->setText(toQString(text));
  }
  // Code changes fire Change at once, and last is kept so an equal user edit later fires nothing.
  d_->last = text;
  fire(onChange);
}

// ---- ScrollBar --------------------------------------------------------------------------

struct ScrollBar::Impl {
  ScrollBar* self = nullptr;
  QScrollBar* w = nullptr;
  // min may be greater than max, which gives a reversed bar.
  int16_t min = 0, max = 32767, value = 0, small = 1, large = 1;
  int16_t atPress = 0;
  bool byCode = false;
  void show() {
    byCode = true;
    QSignalBlocker b(w);
    // For example, min 10 and max 0 give the range 0..10 with appearance and controls reversed, so
    // 10 sits at the start.
    w->setInvertedAppearance(min > max);
    w->setInvertedControls(min > max);
    w->setRange(std::min(min, max), std::max(min, max));
    w->setValue(value);
    byCode = false;
  }
  // The check works in either order of min and max.
  bool inRange(int v) const { return v >= std::min(min, max) && v <= std::max(min, max); }
  void clampAfterRange() {
    if (inRange(value)) {
      show();
      return;
    }
    // A value outside the new range moves to the nearer end and Change fires. For example, value
    // 150 with max set to 50 becomes 50.
    value = value < std::min(min, max) ? std::min(min, max) : std::max(min, max);
    show();
    fire(self->onChange);
  }
};

ScrollBar::ScrollBar(Container* parent, bool horizontal) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Scroll;
  d_->self = this;
  d_->w = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, parentWidgetOf(parent));
  // Tracking makes sliderMoved report every position while dragging.
  d_->w->setTracking(true);
  d_->w->setFocusPolicy(Qt::StrongFocus);
  attachWidget(d_->w);
  d_->show();
  // Dragging: Scroll with Value at the thumb; the release gives one Change.
  QObject::connect(d_->w, &QScrollBar::sliderPressed, d_->w, [this] { d_->atPress = d_->value; });
  QObject::connect(d_->w, &QScrollBar::sliderMoved, d_->w, [this](int v) {
    if (v == d_->value) return;
    d_->value = int16_t(v);
    fire(onScroll);
  });
  QObject::connect(d_->w, &QScrollBar::sliderReleased, d_->w, [this] {
    d_->value = int16_t(d_->w->value());
    // Compared with the value at press, so a drag that ends where it began gives Scroll only.
    if (d_->value != d_->atPress) fire(onChange);
  });
  // Arrows, the track and keys: Change at once.
  QObject::connect(d_->w, &QScrollBar::valueChanged, d_->w, [this](int v) {
    // While the thumb is held, sliderMoved and sliderReleased report the value instead.
    if (d_->byCode || d_->w->isSliderDown()) return;
    if (v == d_->value) return;
    d_->value = int16_t(v);
    fire(onChange);
  });
}
ScrollBar::~ScrollBar() = default;

int16_t ScrollBar::min() const { return d_->min; }
void ScrollBar::setMin(int16_t v) {
  d_->min = v;
  d_->clampAfterRange();
}
int16_t ScrollBar::max() const { return d_->max; }
void ScrollBar::setMax(int16_t v) {
  d_->max = v;
  d_->clampAfterRange();
}
int16_t ScrollBar::value() const { return d_->value; }
void ScrollBar::setValue(int16_t v) { setValue(int(v)); }
void ScrollBar::setValue(int v) {
  if (!d_->inRange(v)) raise(380);
  if (v == d_->value) return;
  d_->value = int16_t(v);
  d_->show();
  fire(onChange);
}
void ScrollBar::setValue(double v) {
  // NaN fails the comparison and raises 380. nearbyint uses the current rounding mode, which is to
  // nearest-even by default, so 2.5 gives 2.
  if (!(v >= -32768.5 && v <= 32767.5)) raise(380);
  setValue(int(std::nearbyint(v)));
}
int16_t ScrollBar::smallChange() const { return d_->small; }
void ScrollBar::setSmallChange(int16_t v) {
  // Both steps must be at least 1; they are passed straight to the widget.
  if (v < 1) raise(380);
  d_->small = v;
  d_->w->setSingleStep(v);
}
int16_t ScrollBar::largeChange() const { return d_->large; }
void ScrollBar::setLargeChange(int16_t v) {
  if (v < 1) raise(380);
  d_->large = v;
  d_->w->setPageStep(v);
}

// ---- Frame ------------------------------------------------------------------------------

struct Frame::Impl {
  QGroupBox* w = nullptr;
  std::string caption;
  int16_t borderStyle = 1;
};

Frame::Frame(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Frame;
  impl().clickOnRelease = true;
  impl().backColor = 0xC0C0C0;
  d_->w = new QGroupBox(parentWidgetOf(parent));
  useCaptionStyle(d_->w);
  d_->w->setFocusPolicy(Qt::NoFocus);
  attachWidget(d_->w);
  widget_ = d_->w;
}
Frame::~Frame() = default;

std::string Frame::caption() const { return d_->caption; }
void Frame::setCaption(const std::string& text) {
  d_->caption = text;
  d_->w->setTitle(toDisplayLines(text));
}
int16_t Frame::borderStyle() const { return d_->borderStyle; }
void Frame::setBorderStyle(int16_t s) {
  if (s < 0 || s > 1) raise(380);
  d_->borderStyle = s;
  // Style 0 draws the frame flat.
  d_->w->setFlat(s == 0);
}

// ---- Timer ------------------------------------------------------------------------------

struct Timer::Impl {
  Form* form = nullptr;
  QTimer timer;
  int32_t interval = 0;
  bool enabled = true;
  std::string tag;
  int index = -1;
  // Stopping first makes any change restart the countdown. The timer runs only when enabled, with
  // a positive interval, on a loaded form, so an interval of 0 stops it.
  void restart() {
    timer.stop();
    if (enabled && interval > 0 && !form->impl().unloaded) timer.start(interval);
  }
};

Timer::Timer(Container* parent) : d_(std::make_unique<Impl>()) {
  d_->form = &parent->ownerForm();
  // The form's list holds plain pointers; the destructor removes this timer again.
  d_->form->impl().timers.push_back(this);
  d_->timer.setTimerType(Qt::CoarseTimer);
  QObject::connect(&d_->timer, &QTimer::timeout, &d_->timer, [this] {
    // A tick that arrives after the form is unloaded does nothing.
    if (d_->form->impl().unloaded) return;
    fire(onTimer);
  });
}
Timer::~Timer() {
  auto& list = d_->form->impl().timers;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
int32_t Timer::interval() const { return d_->interval; }
void Timer::setInterval(int32_t ms) {
  if (ms < 0) raise(380);
  d_->interval = ms;
  d_->restart();
}
bool Timer::enabled() const { return d_->enabled; }
void Timer::setEnabled(bool on) {
  d_->enabled = on;
  d_->restart();
}
const std::string& Timer::tag() const { return d_->tag; }
void Timer::setTag(const std::string& t) { d_->tag = t; }
int Timer::index() const { return d_->index; }

void detail::setElementIndex(Timer& t, int index) { t.impl().index = index; }

}  // namespace forms
