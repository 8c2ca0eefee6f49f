// Shared set-up of the installer tests: a temporary home with its XDG folders, the recorded
// pointer moves, and a script that acts on windows as they come up inside modal loops.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/controls.h"
#include "forms/environment.h"
#include "forms/form.h"
#include "forms/testing/testing.h"
#include "forms/testing/driver.h"

namespace insttest {

// A temporary folder holding HOME and the XDG folders; the environment comes back after.
class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string root;  // the temporary folder itself
  std::string home;  // root + "/home"

  std::vector<std::pair<int32_t, int32_t>> pointerMoves;

 private:
  std::vector<std::pair<std::string, std::string>> savedEnv_;
};

// Acts on windows in order as each comes up (also inside nested modal loops). A step is ready
// when its form is loaded and shown, the installer waits for input there (no modal window
// stands over it), and (unless it is an again step) no earlier step acted on that window while
// it was loaded. A step that raises or fails fatally fails the test and ends every loop; so
// does a wait for input that no running script's next step gives, at once.
class WindowScript {
 public:
  // A script whose next step has waited limitMs of the event loop's waiting (see HangGuard)
  // fails and ends every loop.
  explicit WindowScript(int limitMs = forms::testing::kWaitLimitMs);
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
  // Starts polling; each step runs from the event loop that waits for input when its window
  // is up (a modal loop of its own or of a window above it).
  void start();

 private:
  struct Step {
    bool again = false;
    std::function<forms::Form*()> form;  // the loaded instance, or nullptr
    std::function<void()> act;
  };
  struct Handled {
    std::function<forms::Form*()> form;
    forms::Form* instance;
  };
  template <class T>
  WindowScript& add(std::function<void(T&)> action, bool again) {
    Step s;
    s.again = again;
    s.form = []() -> forms::Form* { return forms::loaded<T>() ? &forms::form<T>() : nullptr; };
    s.act = [action] { action(forms::form<T>()); };
    steps_.push_back(std::move(s));
    return *this;
  }
  // The window of the next step when it can act now (the installer waits for input there).
  forms::Form* readyWindow();
  void poll();
  std::deque<Step> steps_;
  std::vector<Handled> handled_;
  std::unique_ptr<forms::testing::Ticker> ticker_;
  std::vector<std::unique_ptr<forms::testing::Ticker>> spent_;  // tickers whose steps ran
  std::unique_ptr<forms::testing::HangGuard> hang_;
  int limitMs_;
  int idleTurns_ = 0;  // turns of the loop in a row that waited for input no step gives
};

// Lets events run until the form is shown (or, as a guard against a hang, a long time passes).
bool waitShown(forms::Form& f);
// A real left click in the middle of a control.
void click(forms::Control& c);
// Replaces a text box's text by typing, as a user would.
void typeInto(forms::TextBox& box, const std::string& text);

// Writes a file (parents made), with a mode.
void writeFile(const std::string& path, const std::string& bytes, unsigned mode = 0644);
std::string readFile(const std::string& path);
// The relative paths of every entry below a folder (folders end in "/"), sorted.
std::vector<std::string> treeOf(const std::string& folder);

// Key codes of the keys the tests press.
constexpr int16_t kEnter = 13, kEsc = 27;

}  // namespace insttest
