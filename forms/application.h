// The program's entry point into the window toolkit, and the calls that steer the event loop.
#pragma once

#include <functional>
#include <memory>

#include "forms/form.h"

namespace forms {

namespace detail {
struct ApplicationImpl;
int runProgram(int& argc, char** argv, const std::function<Form*()>& loadStartupForm);
}  // namespace detail

// The toolkit's application object. run<T>() makes one; tests that need the whole program
// life (End, the event loop) may make one too.
class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  // Runs the event loop until End() or until no form is loaded; 0 after End().
  int exec();

 private:
  std::unique_ptr<detail::ApplicationImpl> impl_;
};

// Each program's main(): creates the application, loads the start-up form T (its Form_Load
// runs) and shows it unless it was unloaded or is already visible, runs the event loop and
// returns the exit code (0 after End()).
template <class T>
int run(int argc, char** argv) {
  return detail::runProgram(argc, argv, [] { return static_cast<Form*>(&form<T>()); });
}

// Lets waiting events run (paints, input, timers). Not from a Paint handler.
void DoEvents();

// Ends the program at once: no further QueryUnload or Unload runs, every event loop (modal
// ones too) returns, and run() returns 0. The calling handler should return right after.
void End();
// Whether End() was called.
bool ended();

}  // namespace forms
