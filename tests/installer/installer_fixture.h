// Shared set-up of the installer tests: a temporary home with its XDG folders, the recorded
// pointer moves, and a script that acts on windows as they come up inside modal loops.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/environment.h"
#include "forms/form.h"
#include "forms/forms_p.h"
#include "forms/testing.h"

namespace insttest {

inline QWidget* windowOf(forms::Form& f) { return f.impl().window; }
inline QWidget* widgetOf(forms::Control& c) { return c.impl().widget; }

// A temporary folder holding HOME and the XDG folders; the environment comes back after.
class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Paths inside the temporary folder.
  std::string root;  // the temporary folder itself
  std::string home;  // root + "/home"
  std::string path(const std::string& rel) const { return root + "/" + rel; }

  std::vector<std::pair<int32_t, int32_t>> pointerMoves;

 private:
  std::vector<std::pair<std::string, std::string>> savedEnv_;
  std::vector<std::string> unsetEnv_;
  void setEnv(const char* name, const std::string& value);
  void saveEnv(const char* name);
};

// Acts on windows in order as each comes up (also inside nested modal loops). A step is ready
// when its form is loaded and shown, and (unless it is an again step) no earlier step acted
// on that window.
class WindowScript {
 public:
  explicit WindowScript(int timeoutMs = 20000);
  ~WindowScript();

  template <class T>
  WindowScript& when(std::function<void(T&)> action) {
    return add<T>(std::move(action), false);
  }
  // The same, also on a window an earlier step acted on (one that came back to the front).
  template <class T>
  WindowScript& again(std::function<void(T&)> action) {
    return add<T>(std::move(action), true);
  }
  // Starts polling; the steps run inside whatever event loop is running.
  void start();
  bool done() const { return steps_.empty(); }
  size_t left() const { return steps_.size(); }

 private:
  template <class T>
  WindowScript& add(std::function<void(T&)> action, bool again) {
    Step s;
    s.again = again;
    s.window = [] () -> QWidget* {
      if (!forms::loaded<T>()) return nullptr;
      return windowOf(forms::form<T>());
    };
    s.act = [action] { action(forms::form<T>()); };
    steps_.push_back(std::move(s));
    return *this;
  }
  struct Step {
    bool again = false;
    std::function<QWidget*()> window;
    std::function<void()> act;
  };
  void poll();
  std::deque<Step> steps_;
  std::vector<QPointer<QWidget>> handled_;
  int timeoutMs_;
  bool stopped_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A real left click on a control.
void click(forms::Control& c);
// Replaces a text box's text by typing, as a user would.
void typeInto(forms::TextBox& box, const std::string& text);
// A key on the focused widget of a form's window.
void pressKey(forms::Form& f, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Writes a file (parents made), with a mode.
void writeFile(const std::string& path, const std::string& bytes, unsigned mode = 0644);
std::string readFile(const std::string& path);
// The relative paths of every entry below a folder (folders end in "/"), sorted.
std::vector<std::string> treeOf(const std::string& folder);

}  // namespace insttest
