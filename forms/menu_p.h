// Internal to forms/: the Qt side of menus.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <string>

#include "forms/menu.h"

namespace forms::detail {

// Where a menu array stands: an invisible marker its elements are inserted before.
struct MenuAnchor {
  QPointer<QWidget> host;  // the QMenu or QMenuBar
  QAction* marker = nullptr;
};

struct MenuImpl {
  Menu* self = nullptr;
  Form* form = nullptr;
  Menu* parentMenu = nullptr;
  QPointer<QAction> action;
  QPointer<QMenu> submenu;
  QPointer<QAction> justifySeparator;
  std::string caption;
  bool checked = false;
  bool rightJustified = false;
  int index = -1;

  // The menu of this entry's items (created with the first item, or for a popup).
  QMenu* ensureSubmenu();
  void showCaption();
  void relayoutBar();
};

// The menu bar's style: separators right-justify what follows them.
void installMenuBarStyle(QMenuBar* bar);

}  // namespace forms::detail
