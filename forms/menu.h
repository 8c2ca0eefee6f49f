// Menus: top-level menus of a form's menu bar, their items and submenus, and popups.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "forms/form.h"

namespace forms {

namespace detail {
struct MenuImpl;
struct MenuAnchor;
}  // namespace detail

// A menu entry. With a Form parent it stands on the menu bar, with a Menu parent it is an
// item of that menu (which then opens as a submenu). A caption of "-" is a separator line.
// Captions take an "&" mnemonic ("&&" shows "&"); text after a tab is shown right-aligned
// and registers no shortcut.
class Menu {
 public:
  explicit Menu(Form* parent, const std::string& caption = {});
  explicit Menu(Menu* parent, const std::string& caption = {});
  // An element of a menu array: inserted where the array stands in its parent.
  Menu(Menu* parent, detail::MenuAnchor* anchor);
  Menu(Form* parent, detail::MenuAnchor* anchor);
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  std::string caption() const;
  void setCaption(const std::string& text);
  // Checks change only by code, never by a click.
  bool checked() const;
  void setChecked(bool on);
  bool enabled() const;
  void setEnabled(bool on);
  bool visible() const;
  void setVisible(bool on);
  // A real accelerator, window-wide (e.g. "F12").
  void setShortcut(const std::string& keys);
  // Keeps a top-level menu at the bar's right end through every caption change.
  void setRightJustified(bool on);
  bool rightJustified() const;
  int index() const;

  // A menu with items runs onClick when it opens, before its items show; an item without
  // items runs it when chosen.
  std::function<void()> onClick;

  Form& form() const;
  detail::MenuImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<detail::MenuImpl> impl_;
};

}  // namespace forms
