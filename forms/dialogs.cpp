// Message and input boxes: the classic flags, answers, titles and text rules over Qt boxes.
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <map>

#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/forms_p.h"

namespace forms {

namespace {

QWidget* activeFormWindow() {
  Form* f = detail::lastActiveForm();
  // A form that is unloaded or hidden gives no parent, so the box then stands alone.
  if (f && !f->impl().unloaded && f->impl().window->isVisible()) return f->impl().window;
  return nullptr;
}

// The arrow pointer over a box, even while the program shows the hourglass.
struct ArrowPointer {
  bool pushed = false;
  ArrowPointer() {
    // Pushes the arrow only when an override cursor is active, so the destructor restores exactly
    // what it pushed.
    if (QApplication::overrideCursor()) {
      QApplication::setOverrideCursor(Qt::ArrowCursor);
      pushed = true;
    }
  }
  ~ArrowPointer() {
    if (pushed) QApplication::restoreOverrideCursor();
  }
};

// Shows a box application-modal, over the last active form, and runs it in a loop that End()
// can end. While it is up no other window of the program takes input or a close, whichever
// window it stands over (QDialog::open() would make it modal to that window only).
int runDialog(QDialog& box) {
  QEventLoop loop;
  // finished ends the loop. Registering it lets End() quit the loop without the box finishing.
  QObject::connect(&box, &QDialog::finished, &loop, [&loop] { loop.quit(); });
  detail::registerLoop(&loop);
  box.setWindowModality(Qt::ApplicationModal);
  // Resetting the result first means a loop ended some other way returns 0, not a stale answer.
  box.setResult(0);
  box.show();
  loop.exec();
  detail::unregisterLoop(&loop);
  // The loop can end while the box is still shown, for example through End(), so it is hidden
  // here.
  if (box.isVisible()) box.hide();
  return box.result();
}

// The input box's text takes no character typed with Alt held, as the text boxes of forms.
class NoAltCharacters : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    // Swallows Alt-held key presses. Every other event goes on to normal handling.
    if (e->type() == QEvent::KeyPress && detail::typedWithAlt(static_cast<QKeyEvent*>(e))) return true;
    return QObject::eventFilter(o, e);
  }
};

class QtDialogs : public Dialogs {
 public:
  int msgBox(const std::string& prompt, int flags, const std::optional<std::string>& title) override {
    // Once the program has ended, no box is shown and the answer is Cancel.
    if (ended()) return vbCancel;
    detail::closeOpenMenus();
    detail::HandlerScope scope;
    // The look is worked out by msgBoxLook, the same function tests call, so the tests see what
    // this box shows.
    MsgBoxLook look = msgBoxLook(prompt, flags, title);
    QMessageBox box(activeFormWindow());
    // Plain text keeps markup such as "<b>" visible as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(toQString(look.text));
    box.setWindowTitle(detail::windowTitleFor(look.title));
    switch (look.icon) {
      case vbCritical: box.setIcon(QMessageBox::Critical); break;
      case vbQuestion: box.setIcon(QMessageBox::Question); break;
      case vbExclamation: box.setIcon(QMessageBox::Warning); break;
      case vbInformation: box.setIcon(QMessageBox::Information); break;
      default: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::map<QAbstractButton*, int> answers;
    QAbstractButton* def = nullptr;
    QAbstractButton* esc = nullptr;
    for (int i = 0; i < look.buttonCount; ++i) {
      int a = look.buttons[i];
      // Any answer other than OK, Cancel or Yes maps to No.
      QMessageBox::StandardButton sb = a == vbOK       ? QMessageBox::Ok
                                       : a == vbCancel ? QMessageBox::Cancel
                                       : a == vbYes    ? QMessageBox::Yes
                                                       : QMessageBox::No;
      QAbstractButton* b = box.addButton(sb);
      answers[b] = a;
      if (a == look.defaultAnswer) def = b;
      if (a == look.escapeAnswer) esc = b;
    }
    if (def) box.setDefaultButton(static_cast<QPushButton*>(def));
    // Every button set from msgBoxLook contains its escape answer, so esc is set whenever the set
    // has buttons.
    box.setEscapeButton(esc);
    ArrowPointer arrow;
    runDialog(box);
    auto it = answers.find(box.clickedButton());
    // A button not in the map, including none when the loop was ended early, gives the escape
    // answer.
    return it != answers.end() ? it->second : look.escapeAnswer;
  }

  std::string inputBox(const std::string& prompt, const std::optional<std::string>& title,
                       const std::string& defaultText) override {
    if (ended()) return {};
    detail::closeOpenMenus();
    detail::HandlerScope scope;
    QInputDialog box(activeFormWindow());
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(detail::stripMnemonics(detail::toDisplayLines(prompt)));
    box.setWindowTitle(detail::windowTitleFor(title ? *title : App::title()));
    box.setTextValue(toQString(defaultText));
    NoAltCharacters noAlt;
    // Each line edit inside the dialog gets the Alt filter and the one-line input setup.
    for (QLineEdit* edit : box.findChildren<QLineEdit*>()) {
      edit->installEventFilter(&noAlt);
      detail::takeOneLineInput(edit);
    }
    ArrowPointer arrow;
    // Cancel, the close box and an ended loop all give "".
    if (runDialog(box) != QDialog::Accepted) return {};
    return toStdString(box.textValue());
  }
};

QtDialogs g_qtDialogs;
// Null means the Qt boxes in g_qtDialogs are used.
Dialogs* g_dialogs = nullptr;
}  // namespace

Dialogs* setDialogs(Dialogs* d) {
  // Returns the replaced implementation, so a test can put it back afterwards.
  Dialogs* old = g_dialogs;
  g_dialogs = d;
  return old;
}

Dialogs& dialogs() { return g_dialogs ? *g_dialogs : g_qtDialogs; }

MsgBoxLook msgBoxLook(const std::string& prompt, int flags, const std::optional<std::string>& title) {
  MsgBoxLook look;
  look.text = toStdString(detail::stripMnemonics(detail::toDisplayLines(prompt)));
  look.title = title ? *title : App::title();
  // The low three bits pick the buttons. vbOKOnly and any unlisted value, such as 2, give OK only.
  switch (flags & 7) {
    case vbOKCancel:
      look.buttons[0] = vbOK;
      look.buttons[1] = vbCancel;
      look.buttonCount = 2;
      look.escapeAnswer = vbCancel;
      break;
    case vbYesNoCancel:
      look.buttons[0] = vbYes;
      look.buttons[1] = vbNo;
      look.buttons[2] = vbCancel;
      look.buttonCount = 3;
      look.escapeAnswer = vbCancel;
      break;
    case vbYesNo:
      look.buttons[0] = vbYes;
      look.buttons[1] = vbNo;
      look.buttonCount = 2;
      look.escapeAnswer = vbNo;
      break;
    default:
      look.buttons[0] = vbOK;
      look.buttonCount = 1;
      look.escapeAnswer = vbOK;
      break;
  }
  // Bits 8 and 9 pick the default button. vbDefaultButton3 (512) with Yes/No gives index 2, which
  // is out of range, so Yes becomes the default.
  int defIndex = (flags >> 8) & 3;
  if (defIndex >= look.buttonCount) defIndex = 0;
  look.defaultAnswer = look.buttons[defIndex];
  // An icon value that is a sum, such as 80 (16 + 64), matches no single icon and shows none.
  int icon = flags & 0x70;
  look.icon = (icon == vbCritical || icon == vbQuestion || icon == vbExclamation || icon == vbInformation) ? icon : 0;
  return look;
}

int MsgBox(const std::string& prompt, int flags, const std::optional<std::string>& title) {
  return dialogs().msgBox(prompt, flags, title);
}

std::string InputBox(const std::string& prompt, const std::optional<std::string>& title,
                     const std::string& defaultText) {
  return dialogs().inputBox(prompt, title, defaultText);
}

}  // namespace forms
