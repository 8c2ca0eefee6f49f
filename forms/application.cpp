// The application object, the program's entry point, DoEvents and End.
#include <QApplication>
#include <QSessionManager>

#include <algorithm>
#include <cstdlib>

#include "forms/application.h"
#include "forms/forms_p.h"
#include "forms/testing/testing.h"

namespace forms {
namespace detail {

namespace {
// Set by End and cleared only by testing::resetForms; every entry point here checks it first, so
// nothing starts once End has run.
bool g_ended = false;
// Event loops started after the application's own, held as plain pointers that are not owned;
// exitAllLoops calls exit on each one still listed.
std::vector<QEventLoop*> g_loops;
// The form asked at session end. It is set even when Form_Load unloaded that form, so users check
// loadedForms before touching it.
Form* g_startupForm = nullptr;
}  // namespace

void registerLoop(QEventLoop* loop) { g_loops.push_back(loop); }
void unregisterLoop(QEventLoop* loop) {
  // Erase-remove drops every copy of the pointer, so a loop registered twice is fully forgotten.
  g_loops.erase(std::remove(g_loops.begin(), g_loops.end(), loop), g_loops.end());
}
void exitAllLoops() {
  // exit only asks each loop to stop; each loop's exec returns once control comes back to it.
  for (QEventLoop* l : g_loops) l->exit(0);
}

}  // namespace detail

std::optional<std::string> testing::platformToSet(const char* qpa, const char* waylandDisplay,
                                                  const char* sessionType) {
  // A non-empty QT_QPA_PLATFORM always wins. A null or empty value counts as unset.
  if (qpa && *qpa) return std::nullopt;
  // Either a non-empty WAYLAND_DISPLAY or XDG_SESSION_TYPE equal to "wayland" marks a Wayland
  // session.
  bool wayland = (waylandDisplay && *waylandDisplay) ||
                 (sessionType && std::string(sessionType) == "wayland");
  if (!wayland) return std::nullopt;
  // Qt tries the listed platforms in order, so xcb is used when it is available and wayland
  // otherwise.
  return std::string("xcb;wayland");
}

namespace detail {

// The session ends: the start-up form's QueryUnload runs with mode 2 and may veto.
void sessionEnds(QSessionManager* manager) {
  Form* f = g_startupForm;
  // The pointer may point at a form that is already gone, so it is compared against loadedForms
  // before anything is called on it.
  if (!f || g_ended) return;
  auto& forms = loadedForms();
  if (std::find(forms.begin(), forms.end(), f) == forms.end()) return;
  // unloadForm returns false on a veto. The logout is cancelled only when there is a manager that
  // allows interaction, so testing::simulateSessionEnd (null manager) cancels nothing.
  if (!unloadForm(f, vbAppWindows) && manager && manager->allowsInteraction()) manager->cancel();
}


int runProgram(int& argc, char** argv, const std::function<Form*()>& loadStartupForm) {
  // The Application lives in this frame, so its destructor forgets all forms when runProgram
  // returns.
  Application app(argc, argv);
  Form* f = nullptr;
  {
    HandlerScope scope;
    f = loadStartupForm();
    g_startupForm = f;
  }
  // End called during Form_Load: return 0 without showing anything or entering the loop.
  if (g_ended) return 0;
  auto& forms = loadedForms();
  // Form_Load may unload its own form, so f is only dereferenced after it is found still loaded.
  bool stillLoaded = std::find(forms.begin(), forms.end(), f) != forms.end();
  if (stillLoaded && !f->visible()) f->show(0);
  // Showing runs handlers that may call End or unload every form.
  if (g_ended) return 0;
  if (loadedForms().empty()) return 0;
  return app.exec();
}

}  // namespace detail

struct detail::ApplicationImpl {
  std::unique_ptr<QApplication> app;
};

// The platform variable must be set before QApplication is constructed, because the platform
// plugin is chosen then.
Application::Application(int& argc, char** argv) : impl_(std::make_unique<detail::ApplicationImpl>()) {
  if (auto v = testing::platformToSet(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
                                      std::getenv("XDG_SESSION_TYPE")))
    setenv("QT_QPA_PLATFORM", v->c_str(), 1);
  // An existing QApplication is reused and not owned, so destroying this object leaves it alive.
  if (!qApp) impl_->app = std::make_unique<QApplication>(argc, argv);
  // Closing the last window must not quit the loop; the program ends through End or when no form
  // is loaded.
  QApplication::setQuitOnLastWindowClosed(false);
  // Qt emits commitDataRequest when the session is about to end; sessionEnds may cancel that
  // through the manager.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                   [](QSessionManager& m) { detail::sessionEnds(&m); });
}

Application::~Application() {
  // Runs before impl_ is destroyed, so the QApplication still exists while the forms are
  // forgotten.
  detail::forgetAllForms();
  detail::g_startupForm = nullptr;
}

int Application::exec() {
  if (detail::g_ended) return 0;
  // Tells End whether QCoreApplication::exit has a running loop to stop.
  detail::appLoopRunning = true;
  int rc = QApplication::exec();
  detail::appLoopRunning = false;
  return detail::g_ended ? 0 : rc;
}

void DoEvents() {
  if (detail::g_ended || !qApp) return;
  // Called from a Paint handler, DoEvents does nothing.
  for (Form* f : detail::loadedForms())
    if (f->impl().inPaint) return;
  detail::HandlerScope scope;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Also delivers the events posted while the first pass ran.
  QCoreApplication::sendPostedEvents();
}

void End() {
  if (detail::g_ended) return;
  // Set before anything else, so handlers run by the steps below already see ended() as true.
  detail::g_ended = true;
  detail::closeOpenMenus();
  // Forms are only hidden, not unloaded, so no QueryUnload or Unload handler runs.
  for (Form* f : detail::loadedForms()) f->impl().window->hide();
  detail::exitAllLoops();
  // Exiting the application's loop also stops every loop started later, so only while it
  // runs.
  if (qApp && detail::appLoopRunning) QCoreApplication::exit(0);
}

bool ended() { return detail::g_ended; }

void testing::resetForms() {
  // The loop list is cleared without exiting the loops, leaving the state of a fresh program for
  // the next test.
  testing::failFormBuilds(0, 0);
  detail::forgetAllForms();
  detail::g_ended = false;
  detail::g_loops.clear();
}

void testing::setStartupForm(Form* f) { detail::g_startupForm = f; }

// A null manager means a veto cancels nothing; only the effects of unloadForm show.
void testing::simulateSessionEnd() { detail::sessionEnds(nullptr); }

}  // namespace forms
