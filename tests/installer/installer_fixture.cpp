#include "installer_fixture.h"

#include <sys/stat.h>


#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

#include "forms/testing/testing.h"
#include "forms/application.h"
#include "installer/install_flow.h"
#include "installer/installer_state.h"
#include "support/step_error.h"

namespace fs = std::filesystem;

namespace insttest {

namespace {
const char* const kEnvironment[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                    "XDG_DESKTOP_DIR"};
}  // namespace

void InstallerTest::SetUp() {
  std::string base = fs::temp_directory_path().string() + "/kestrovan-installer-XXXXXX";
  std::vector<char> buf(base.begin(), base.end());
  buf.push_back('\0');
  ASSERT_NE(mkdtemp(buf.data()), nullptr);
  root = buf.data();
  home = root + "/home";
  fs::create_directories(home + "/Desktop");
  fs::create_directories(home + "/.config");
  fs::create_directories(root + "/cache");
  for (const char* v : kEnvironment)
    if (const char* old = std::getenv(v)) savedEnv_.emplace_back(v, old);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  unsetenv("XDG_DESKTOP_DIR");
  MORVCNST::ResetInstallerState();
  MORVCNST::TwipsPerPixelX = 15;
  MORVCNST::TwipsPerPixelY = 15;
  MORVCNST::SourceFolder = root + "/source/";
  fs::create_directories(MORVCNST::SourceFolder);
  pointerMoves.clear();
  forms::testing::setCursorPosHook([this](int32_t x, int32_t y) { pointerMoves.emplace_back(x, y); });
}

void InstallerTest::TearDown() {
  forms::testing::resetForms();
  forms::testing::processEvents();
  forms::testing::setCursorPosHook(nullptr);
  forms::testing::setWorkArea(nullptr);
  forms::testing::setAppPath("");
  MORVCNST::SetGridRandomSource(nullptr);
  MORVCNST::SetMainFaultForTest(nullptr);
  MORVCNST::ResetInstallerState();
  for (const char* v : kEnvironment) unsetenv(v);
  for (auto& [k, v] : savedEnv_) setenv(k.c_str(), v.c_str(), 1);
  savedEnv_.clear();
  // Read-only folders left by a test would stop the removal.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root, ec);
}

namespace {
// The scripts that poll: any of them may have the step for the window up.
std::vector<WindowScript*> g_running;
}  // namespace

WindowScript::WindowScript(int limitMs) : limitMs_(limitMs) {}

WindowScript::~WindowScript() {
  std::erase(g_running, this);
  ticker_.reset();
  spent_.clear();
  hang_.reset();
  EXPECT_TRUE(steps_.empty()) << steps_.size() << " window step(s) never ran";
}

void WindowScript::start() {
  g_running.push_back(this);
  ticker_ = std::make_unique<forms::testing::Ticker>(5, [this] { poll(); });
  // A stuck window ends every loop, so the test fails instead of hanging. Each step that runs
  // starts the count again: only waiting for the next window counts, never the steps' work.
  hang_ = std::make_unique<forms::testing::HangGuard>(
      [this] {
        ADD_FAILURE() << "window script timed out with " << steps_.size() << " step(s) left";
        steps_.clear();
        forms::End();
      },
      limitMs_);
}

forms::Form* WindowScript::readyWindow() {
  if (steps_.empty()) return nullptr;
  // A window acted on counts as handled only while that instance is still loaded.
  std::erase_if(handled_, [](const Handled& h) { return h.form() != h.instance; });
  forms::Form* f = steps_.front().form();
  if (f == nullptr || !f->visible() || !forms::testing::waitingForInputIn(*f)) return nullptr;
  if (!steps_.front().again)
    for (const Handled& h : handled_)
      if (h.instance == f) return nullptr;
  return f;
}

void WindowScript::poll() {
  // A step acts only while the installer waits for input in its window's loop, as a person
  // does: never inside a handler's DoEvents (a message box's Activate, a click that unloads),
  // nor on a window that a modal one stands over.
  if (steps_.empty() || !forms::testing::waitingForInput()) return;
  forms::Form* f = readyWindow();
  if (f == nullptr) {
    // Waiting for input that no script's next step gives, the installer would wait for good
    // (a step that went another way than the test meant): the test fails at once.
    const auto ready = [](WindowScript* s) { return s->readyWindow() != nullptr; };
    if (std::any_of(g_running.begin(), g_running.end(), ready)) {
      idleTurns_ = 0;
    } else if (++idleTurns_ >= 3) {
      const forms::Form* up = forms::testing::topModalForm();
      ADD_FAILURE() << "the installer waits for input in "
                    << (up ? "\"" + up->caption() + "\"" : "no window")
                    << ", which no window step is for; " << steps_.size()
                    << " step(s) left: the installer is ended";
      steps_.clear();
      forms::End();
    }
    return;
  }
  idleTurns_ = 0;
  Step s = std::move(steps_.front());
  steps_.pop_front();
  handled_.push_back({s.form, f});
  // The step runs in this tick and may run a modal loop, in which later steps run: a timer
  // does not tick again inside its own tick, so a new ticker polls from here on.
  ticker_->stop();
  spent_.push_back(std::move(ticker_));
  ticker_ = std::make_unique<forms::testing::Ticker>(5, [this] { poll(); });
  // The window's first paint (which may pick its default button) comes first.
  forms::testing::processEvents();
  forms::testing::processEvents();
  hang_->reset();
  // Nothing may escape into Qt: an error the step raises fails the test and ends every loop,
  // as does a fatal failure in the step (an ASSERT that returned from it, leaving the window
  // up), and the rest of the script does not run.
  const bool failedBefore = ::testing::Test::HasFatalFailure();
  if (const auto error = testsupport::ErrorOfStep(s.act)) {
    ADD_FAILURE() << "a window step raised " << *error << ": the installer is ended";
    steps_.clear();
    forms::End();
  } else if (!failedBefore && ::testing::Test::HasFatalFailure()) {
    steps_.clear();
    forms::End();
  }
}

bool waitShown(forms::Form& f) {
  const bool shown = forms::testing::waitUntil([&f] { return f.visible(); });
  forms::testing::processEvents();
  return shown && f.visible();
}

void click(forms::Control& c) {
  const forms::testing::Rect r = forms::testing::controlRect(c);
  forms::testing::click(c, r.width / 2, r.height / 2);
}

void typeInto(forms::TextBox& box, const std::string& text) {
  box.setFocus();
  box.setText("");
  // The driver types printable ASCII; other text goes in as a paste would put it.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; });
  if (ascii)
    forms::testing::typeText(box, text);
  else
    box.setText(text);
}

void writeFile(const std::string& path, const std::string& bytes, unsigned mode) {
  fs::create_directories(fs::path(path).parent_path());
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  ::chmod(path.c_str(), mode);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> treeOf(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string rel = fs::relative(it->path(), folder).string();
    if (it->is_directory() && !it->is_symlink()) rel += "/";
    out.push_back(rel);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace insttest
