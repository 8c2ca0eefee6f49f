// Menus over QMenuBar, QMenu and QAction: checks set by code only, top-level Click on
// opening, display-only shortcut texts, the right-justified menu, array positions.
#include <QApplication>
#include <QProxyStyle>
#include <QSignalBlocker>

#include "forms/control_array.h"
#include "forms/forms_p.h"
#include "forms/menu_p.h"

namespace forms {
namespace detail {

namespace {
class MenuBarStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    // With this hint on, QMenuBar places the actions that follow a separator at the bar's right
    // end, which is what setRightJustified relies on.
    if (hint == QStyle::SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};

// Inserts an action into a menu or the menu bar, before a marker when given.
void insertInto(QWidget* host, QAction* a, QAction* before) {
  if (before)
    host->insertAction(before, a);
  else
    host->addAction(a);
}
}  // namespace

void installMenuBarStyle(QMenuBar* bar) {
  // QWidget::setStyle takes no ownership of the style, so making the bar its parent deletes the
  // style along with the bar.
  auto* style = new MenuBarStyle;
  style->setParent(bar);
  bar->setStyle(style);
}

QMenu* MenuImpl::ensureSubmenu() {
  // The submenu is made only when a first item or an anchor needs it, with the form's window as
  // parent; attaching it through setMenu is what turns this entry into one that opens.
  if (!submenu) {
    QWidget* parent = form->impl().window;
    submenu = new QMenu(parent);
    QMenu* m = submenu;
    // The menu's onClick runs here, when it opens and before its items show; wireAction skips
    // entries that have a submenu, so onClick does not run twice.
    QObject::connect(m, &QMenu::aboutToShow, m, [this] { fire(self->onClick); });
    if (action) action->setMenu(m);
  }
  return submenu;
}

void MenuImpl::showCaption() {
  if (!action) return;
  if (caption == "-") {
    action->setSeparator(true);
    return;
  }
  // Clearing the separator flag lets a caption changed away from "-" show as a normal entry again.
  action->setSeparator(false);
  action->setText(toQString(caption));
}

void MenuImpl::relayoutBar() {
  // Only top-level menus sit on the bar, and a caption or visibility change there can alter the
  // bar's height, so the form lays out its children again.
  if (!parentMenu && form) form->impl().layoutChildren();
}

MenuAnchor* makeMenuAnchor(Menu* parent) {
  auto* a = new MenuAnchor;
  // The hidden marker goes to the end of the host, and the array's elements are inserted before
  // it, so they stay together where the array stands even when later entries are added after it.
  a->host = parent->impl().ensureSubmenu();
  a->marker = new QAction(a->host);
  a->marker->setVisible(false);
  a->host->addAction(a->marker);
  return a;
}

MenuAnchor* makeMenuAnchor(Form* parent) {
  auto* a = new MenuAnchor;
  a->host = parent->impl().ensureMenuBar();
  a->marker = new QAction(a->host);
  a->marker->setVisible(false);
  a->host->addAction(a->marker);
  return a;
}

void dropMenuAnchor(MenuAnchor* anchor) {
  // The marker is a child of the host, so a host already deleted has taken the marker with it; the
  // QPointer is then null and the marker is not deleted a second time.
  if (anchor->host) delete anchor->marker;
  delete anchor;
}

void setElementIndex(Menu& m, int index) { m.impl().index = index; }

void closeOpenMenus() {
  // At most 16 popups are closed, so a popup that does not close, or keeps reopening, cannot hold
  // this loop forever.
  for (int guard = 0; guard < 16; ++guard) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) break;
    popup->close();
  }
}

}  // namespace detail

using namespace detail;

namespace {
void wireAction(MenuImpl& d) {
  QAction* a = d.action;
  // The connection's context is the action, so the handler goes away when the action is deleted.
  QObject::connect(a, &QAction::triggered, a, [&d] {
    if (d.action) {
      // A click never changes the check.
      QSignalBlocker block(d.action);
      // A checkable QAction toggles itself on a click; putting d.checked back with signals blocked
      // keeps the check under code control only.
      d.action->setChecked(d.checked);
    }
    // Entries with a submenu have already fired onClick from aboutToShow.
    if (!d.submenu) fire(d.self->onClick);
  });
}
}  // namespace

// A null anchor appends the entry after everything already in the bar or menu.
Menu::Menu(Form* parent, const std::string& caption) : Menu(parent, static_cast<MenuAnchor*>(nullptr)) {
  setCaption(caption);
}

Menu::Menu(Menu* parent, const std::string& caption) : Menu(parent, static_cast<MenuAnchor*>(nullptr)) {
  setCaption(caption);
}

Menu::Menu(Form* parent, MenuAnchor* anchor) : impl_(std::make_unique<MenuImpl>()) {
  MenuImpl& d = *impl_;
  d.self = this;
  d.form = parent;
  QMenuBar* bar = parent->impl().ensureMenuBar();
  d.action = new QAction(bar);
  wireAction(d);
  insertInto(bar, d.action, anchor ? anchor->marker : nullptr);
  // This registration in barMenus is undone in the destructor.
  parent->impl().barMenus.push_back(this);
  d.relayoutBar();
}

Menu::Menu(Menu* parent, MenuAnchor* anchor) : impl_(std::make_unique<MenuImpl>()) {
  MenuImpl& d = *impl_;
  d.self = this;
  d.form = &parent->form();
  d.parentMenu = parent;
  QMenu* host = parent->impl().ensureSubmenu();
  d.action = new QAction(host);
  wireAction(d);
  insertInto(host, d.action, anchor ? anchor->marker : nullptr);
}

Menu::~Menu() {
  MenuImpl& d = *impl_;
  // Only top-level menus were registered in barMenus.
  if (!d.parentMenu && d.form) {
    auto& bar = d.form->impl().barMenus;
    bar.erase(std::remove(bar.begin(), bar.end(), this), bar.end());
  }
  delete d.justifySeparator.data();
  if (d.action) {
    // Blocking signals before the delete keeps anything the action or submenu emits during
    // teardown from running handlers that use this impl.
    d.action->blockSignals(true);
    delete d.action.data();
  }
  if (d.submenu) {
    d.submenu->blockSignals(true);
    delete d.submenu.data();
  }
}

std::string Menu::caption() const { return impl_->caption; }
void Menu::setCaption(const std::string& text) {
  impl_->caption = text;
  impl_->showCaption();
  impl_->relayoutBar();
}
bool Menu::checked() const { return impl_->checked; }
void Menu::setChecked(bool on) {
  MenuImpl& d = *impl_;
  d.checked = on;
  if (!d.action) return;
  QSignalBlocker block(d.action);
  // The action is checkable only while checked, so an unchecked entry shows no check box.
  d.action->setCheckable(on);
  d.action->setChecked(on);
}
bool Menu::enabled() const { return impl_->action && impl_->action->isEnabled(); }
void Menu::setEnabled(bool on) {
  if (impl_->action) impl_->action->setEnabled(on);
}
bool Menu::visible() const { return impl_->action && impl_->action->isVisible(); }
void Menu::setVisible(bool on) {
  MenuImpl& d = *impl_;
  if (d.action) d.action->setVisible(on);
  // A hidden right-justified menu also hides its separator, so the menus after it do not move to
  // the right.
  if (d.justifySeparator) d.justifySeparator->setVisible(on);
  d.relayoutBar();
}
void Menu::setShortcut(const std::string& keys) {
  MenuImpl& d = *impl_;
  if (!d.action) return;
  d.action->setShortcut(QKeySequence(toQString(keys)));
  d.action->setShortcutContext(Qt::WindowShortcut);
  // Active while the menu is closed: the window carries the action too.
  d.form->impl().window->addAction(d.action);
}
void Menu::setRightJustified(bool on) {
  MenuImpl& d = *impl_;
  // Items inside a menu are ignored, and an unchanged value returns early so no second separator
  // gets inserted.
  if (d.parentMenu || on == d.rightJustified) return;
  d.rightJustified = on;
  QMenuBar* bar = d.form->impl().ensureMenuBar();
  if (on) {
    d.justifySeparator = new QAction(bar);
    d.justifySeparator->setSeparator(true);
    // The separator sits directly before this menu's action, so this menu and every bar entry
    // after it move to the right end.
    bar->insertAction(d.action, d.justifySeparator);
  } else {
    delete d.justifySeparator.data();
  }
  d.relayoutBar();
}
bool Menu::rightJustified() const { return impl_->rightJustified; }
int Menu::index() const { return impl_->index; }
Form& Menu::form() const { return *impl_->form; }

}  // namespace forms
