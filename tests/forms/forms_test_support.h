// Shared helpers of the forms-layer tests: a fixture that leaves no form loaded, and
// helpers that show a form and wait for the window system.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/forms_p.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"

namespace formstest {

// A wait for the window system gives up only after this long: a guard against a hang.
using forms::testing::kWaitLimitMs;

class FormsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    forms::testing::resetForms();
    QCoreApplication::processEvents();
  }
};

inline QWidget* windowOf(forms::Form& f) { return f.impl().window; }
inline QWidget* clientOf(forms::Form& f) { return f.impl().client; }

// Shows a form modeless and waits until it is exposed and active.
inline void showAndWait(forms::Form& f) {
  f.show(0);
  ASSERT_TRUE(forms::testing::waitShown(f));
}

inline QWidget* widgetOf(forms::Control& c) { return c.impl().widget; }

// A real double click (as the window system sends it) on a row of a list control.
inline void doubleClickRow(forms::Control& list, int row) {
  auto* w = static_cast<QListWidget*>(widgetOf(list));
  const QPoint p = w->viewport()->mapTo(w, w->visualItemRect(w->item(row)).center());
  forms::testing::doubleClick(list, p.x(), p.y());
}

// A text dropped on a widget as a drag brings it, a copy: the drag enters, moves over the
// widget and drops at `at`. True when the widget took the drop.
inline bool dropText(QWidget* w, QPoint at, const QString& text) {
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &drop);
  return drop.isAccepted();
}

}  // namespace formstest
