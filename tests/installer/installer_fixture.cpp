#include "installer_fixture.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "forms/testing.h"
#include "installer/install_flow.h"
#include "installer/installer_state.h"

namespace fs = std::filesystem;

namespace insttest {

void InstallerTest::saveEnv(const char* name) {
  if (const char* v = std::getenv(name)) savedEnv_.emplace_back(name, v);
  else unsetEnv_.emplace_back(name);
}

void InstallerTest::setEnv(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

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
  for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                        "XDG_DESKTOP_DIR"})
    saveEnv(v);
  setEnv("HOME", home);
  setEnv("XDG_CONFIG_HOME", home + "/.config");
  setEnv("XDG_DATA_HOME", home + "/.local/share");
  setEnv("XDG_CACHE_HOME", root + "/cache");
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
  QCoreApplication::processEvents();
  forms::testing::setCursorPosHook(nullptr);
  forms::testing::setWorkArea(nullptr);
  forms::testing::setAppPath("");
  MORVCNST::SetGridRandomSource(nullptr);
  MORVCNST::SetMainFaultForTest(nullptr);
  MORVCNST::ResetInstallerState();
  for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                        "XDG_DESKTOP_DIR"})
    unsetenv(v);
  for (auto& [k, v] : savedEnv_) setenv(k.c_str(), v.c_str(), 1);
  savedEnv_.clear();
  unsetEnv_.clear();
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

WindowScript::WindowScript(int timeoutMs) : timeoutMs_(timeoutMs) {}

WindowScript::~WindowScript() {
  *alive_ = false;
  EXPECT_TRUE(steps_.empty()) << steps_.size() << " window step(s) never ran";
}

void WindowScript::start() {
  std::shared_ptr<bool> alive = alive_;
  QTimer::singleShot(0, [this, alive] {
    if (*alive) poll();
  });
  // A stuck window ends every loop, so the test fails instead of hanging.
  QTimer::singleShot(timeoutMs_, [this, alive] {
    if (!*alive || steps_.empty()) return;
    ADD_FAILURE() << "window script timed out with " << steps_.size() << " step(s) left";
    stopped_ = true;
    forms::End();
  });
}

void WindowScript::poll() {
  if (stopped_ || steps_.empty()) return;
  std::shared_ptr<bool> alive = alive_;
  QWidget* w = steps_.front().window();
  bool ready = w != nullptr && w->isVisible() && w->windowHandle() != nullptr &&
               w->windowHandle()->isExposed();
  if (!steps_.front().again)
    for (const QPointer<QWidget>& h : handled_)
      if (h.data() == w) ready = false;
  if (!ready) {
    QTimer::singleShot(5, [this, alive] {
      if (*alive) poll();
    });
    return;
  }
  Step s = std::move(steps_.front());
  steps_.pop_front();
  handled_.push_back(QPointer<QWidget>(w));
  // The next poll is armed first: the action may run a modal loop of its own.
  QTimer::singleShot(5, [this, alive] {
    if (*alive) poll();
  });
  (void)QTest::qWaitForWindowActive(w, 200);
  s.act();
}

void click(forms::Control& c) {
  QWidget* w = widgetOf(c);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

void typeInto(forms::TextBox& box, const std::string& text) {
  QWidget* w = widgetOf(box);
  box.setFocus();
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_Delete);
  for (const QChar ch : QString::fromStdString(text)) {
    if (ch.unicode() < 128)
      QTest::keyClick(w, char(ch.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

void pressKey(forms::Form& f, Qt::Key key, Qt::KeyboardModifiers mods) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr || target->window() != windowOf(f)) target = windowOf(f);
  QTest::keyClick(target, key, mods);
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
