// The assembled distribution folder, its assembly, the installer's symbols, and whole runs:
// Main on the distribution into a temporary home, the launcher started as a person would
// start it, the uninstall steps, and the installer program itself.
#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "installer/folder_chooser.h"
#include "installer/install_flow.h"
#include "installer/installer_state.h"
#include "installer_fixture.h"
#include "shortcut_reader.h"

using namespace MORVCNST;
using insttest::InstallerTest;
using insttest::WindowScript;
namespace fs = std::filesystem;

namespace {

// Every distribution check reads this folder, whose path comes from the build as a macro.
const std::string kDist = KESTROVAN_DIST_DIR;
// The icon's bytes are fixed: tools/icongen draws it as an uncompressed PNG.
const char* const kIconSha256 = "cb3822c998cfc60e69e862124478e713db9f0023c47ab630ef5a8279715cae37";

// Runs the command through the shell and returns everything it printed on standard output, read in
// 4096-byte chunks. The exit status is dropped, and if the pipe cannot be opened the result is an
// empty string.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// Entries from treeOf that end in '/' are folders, so only file paths are kept, in the order
// treeOf lists them.
std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> out;
  for (const std::string& e : insttest::treeOf(folder))
    if (e.back() != '/') out.push_back(e);
  return out;
}

// Every shipped file must match the file it was built or copied from, in bytes and in permissions.
// No name may start with a dot, and the two .sdu files must not be present.
TEST(Distribution, HoldsTheProgramsAndTheShippedFilesOnly) {
  const std::vector<std::string> files = FilesOf(kDist);
  EXPECT_THAT(files, ::testing::Contains("kestrovan22"));
  EXPECT_THAT(files, ::testing::Contains("kestrovan_install"));
  EXPECT_THAT(files, ::testing::Contains("kestrovan.png"));
  const std::string bin = fs::path(KESTROVAN_GAME_BIN).parent_path().string();
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    EXPECT_NE(fs::path(f).filename().string().front(), '.');
    EXPECT_NE(f, "config.sdu");
    EXPECT_NE(f, "stats.sdu");
    // The game and the installer come from their own binary paths; any other file is looked up
    // beside the game binary. For example, "kestrovan.png" maps to bin + "/kestrovan.png".
    const std::string built = f == "kestrovan22"         ? std::string(KESTROVAN_GAME_BIN)
                              : f == "kestrovan_install" ? std::string(KESTROVAN_INSTALLER_BIN)
                                                         : bin + "/" + f;
    EXPECT_EQ(insttest::readFile(kDist + "/" + f), insttest::readFile(built));
    EXPECT_EQ(fs::status(kDist + "/" + f).permissions(), fs::status(built).permissions());
  }
  // sha256sum prints the 64 hex digits of the digest first, so the first 64 characters are
  // compared with kIconSha256.
  EXPECT_EQ(RunCommand("sha256sum '" + kDist + "/kestrovan.png'").substr(0, 64), kIconSha256);
  // PngSize gives the width and height as a pair, so the icon must be 64 by 64.
  EXPECT_EQ(insttest::PngSize(insttest::readFile(kDist + "/kestrovan.png")), std::make_pair(64, 64));
}

// The installer's screens send questions to a file: it is shipped, so the install has it.
TEST(Distribution, HoldsTheFileTheInstallerPointsTo) {
  // The file name is whatever follows the last space in the welcome screen's email line. With no
  // space at all, rfind returns npos, npos + 1 wraps to 0 and the whole line is taken.
  const std::string line = kWelcomeTexts.email;
  const std::string name = line.substr(line.rfind(' ') + 1);
  ASSERT_EQ(name, "README.md");
  EXPECT_TRUE(fs::is_regular_file(kDist + "/" + name));
  EXPECT_EQ(insttest::readFile(kDist + "/" + name), insttest::readFile(KESTROVAN_SOURCE_DIR "/README.md"));
}

// Runs the assembly script twice into the same folder. The second run must delete a stray file and
// a hidden file added in between, leaving exactly the files of the real distribution.
TEST_F(InstallerTest, TheAssemblyEmptiesTheFolderFirst) {
  const std::string dist = root + "/dist";
  // The list file is looked for two folders above the game binary.
  const std::string list = fs::path(KESTROVAN_GAME_BIN).parent_path().parent_path().string() + "/dist_files.cmake";
  const std::string cmd = "cmake -DLIST='" + list + "' -DDIST='" + dist +
                          "' -P '" KESTROVAN_SOURCE_DIR "/cmake/AssembleDist.cmake' 2>&1";
  // This first run's output is ignored; the assertion after it checks that the folder was actually
  // filled.
  RunCommand(cmd);
  ASSERT_TRUE(fs::exists(dist + "/kestrovan22"));
  insttest::writeFile(dist + "/stray.txt", "x");
  insttest::writeFile(dist + "/.hidden", "x");
  RunCommand(cmd);
  EXPECT_FALSE(fs::exists(dist + "/stray.txt"));
  EXPECT_FALSE(fs::exists(dist + "/.hidden"));
  EXPECT_EQ(FilesOf(dist), FilesOf(kDist));
}

// nm -C prints demangled symbols. Any line holding "CNST::" counts as a game symbol unless that
// match is directly preceded by "MORV". The at >= 4 test keeps the compare inside the line.
TEST(Distribution, TheInstallerLinksOnlyTheBevelAndPaletteOfTheGame) {
  const std::string symbols = RunCommand("nm -C '" KESTROVAN_INSTALLER_BIN "'");
  ASSERT_FALSE(symbols.empty());
  std::set<std::string> gameSymbols;
  std::istringstream in(symbols);
  std::string line;
  while (std::getline(in, line)) {
    const size_t at = line.find("CNST::");
    if (at == std::string::npos || (at >= 4 && line.compare(at - 4, 4, "MORV") == 0)) continue;
    gameSymbols.insert(line.substr(at));
  }
  // Only the bevel drawing and the 16-colour palette may come from the game.
  for (const std::string& s : gameSymbols)
    EXPECT_TRUE(s.rfind("CNST::DrawFormBevel(", 0) == 0 || s.rfind("CNST::Palette16", 0) == 0 ||
                s.rfind("CNST::(anonymous namespace)::BevelEdge", 0) == 0)
        << s;
  // No symbol may mention the engine library or the solver.
  EXPECT_EQ(symbols.find("kestrovan_engine"), std::string::npos);
  EXPECT_EQ(symbols.find("SolveGame"), std::string::npos);
}

// A child process in a folder, with the temporary home; ended by its id.
class Child {
 public:
  // The child changes into cwd, exiting with 126 if it cannot, and uses the offscreen Qt platform
  // so no display is needed. It then execs argv[0] as a path, with no PATH search, and exits with
  // 127 if the exec fails. If fork fails, pid_ stays -1.
  Child(const std::vector<std::string>& argv, const std::string& cwd) {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(cwd.c_str()) != 0) ::_exit(126);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
  }
  // A child still running at scope exit is killed and reaped.
  ~Child() { stop(); }
  // Waits until the child runs the program (it is through its exec) or has ended; true when
  // it runs it. As a guard against a hang the wait gives up after a long time.
  bool runs(const fs::path& program) {
    // Polls every 20 ms until the deadline. Before the exec, /proc/<pid>/exe points at the test
    // binary; after it, the link points at the program. If the link cannot be read, an empty path
    // comes back and the loop keeps polling.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(forms::testing::kWaitLimitMs);
    const fs::path exe = "/proc/" + std::to_string(pid_) + "/exe";
    while (std::chrono::steady_clock::now() < end) {
      std::error_code ec;
      if (fs::read_symlink(exe, ec) == program) return true;
      int status = 0;
      // An ended child is reaped here, and pid_ is set to -1 so stop() will not signal that id
      // again.
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // Whether it still runs after the time, checked as it goes.
  bool runsFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  pid_t pid() const { return pid_; }
  // Does nothing when no child was started or it has already been reaped. Otherwise it sends
  // SIGKILL and blocks until the child is reaped.
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

class EndToEndTest : public InstallerTest {
 protected:
  // Scripts one whole install from the distribution: Install, then the folder typed as
  // "~/Kestrovan" and OK. The desktop and menu questions get the given keys, and then Exit is
  // clicked. ShortcutsCreated is reset first.
  void runMain(int16_t desktop, int16_t menu) {
    forms::testing::setAppPath(kDist);
    ShortcutsCreated = 0;
    WindowScript script;
    script.when<frmInstall>([](frmInstall& f) { insttest::click(f.cmdInstall); });
    script.when<frmFile>([](frmFile& f) {
      insttest::typeInto(f.txtInstallFolder, "~/Kestrovan");
      insttest::click(f.cmdOK);
    });
    script.when<frmInstall>([desktop](frmInstall& f) { forms::testing::keyPress(f, desktop); });
    script.when<frmInstall>([menu](frmInstall& f) { forms::testing::keyPress(f, menu); });
    script.when<frmInstall>([](frmInstall& f) { insttest::click(f.cmdExit); });
    script.start();
    Main();
  }
};

TEST_F(EndToEndTest, InstallsTheDistributionStartsTheGameAndUninstalls) {
  const std::vector<std::string> before = insttest::treeOf(home);
  const std::string target = home + "/Kestrovan";
  const std::string desktopEntry = home + "/Desktop/Kestrovan.desktop";
  const std::string menuEntry = home + "/.local/share/applications/Kestrovan.desktop";
  runMain(insttest::kEsc, insttest::kEnter);  // Yes to the desktop, No to the menu
  std::vector<std::string> expected = FilesOf(kDist);
  // The installer program is shipped but not installed, so it is removed from the expected list.
  expected.erase(std::remove(expected.begin(), expected.end(), "kestrovan_install"), expected.end());
  EXPECT_EQ(FilesOf(target), expected);
  EXPECT_TRUE(fs::exists(desktopEntry));
  EXPECT_FALSE(fs::exists(menuEntry));
  // A second install answering Esc to both questions adds the menu entry and keeps the desktop
  // entry.
  runMain(insttest::kEsc, insttest::kEsc);
  EXPECT_TRUE(fs::exists(desktopEntry));
  EXPECT_TRUE(fs::exists(menuEntry));

  // Everything new in HOME is the install, an entry, or a folder on the way to one.
  const std::set<std::string> old(before.begin(), before.end());
  // treeOf paths are relative to home, with folders ending in '/'.
  for (const std::string& p : insttest::treeOf(home)) {
    if (old.count(p)) continue;
    const bool inside = p.rfind("Kestrovan/", 0) == 0;
    const bool entry = p == "Desktop/Kestrovan.desktop" || p == ".local/share/applications/Kestrovan.desktop";
    const bool parent = p == ".local/" || p == ".local/share/" || p == ".local/share/applications/";
    EXPECT_TRUE(inside || entry || parent) << p;
  }

  // The launcher's command, started as a desktop would: in Path, with the temporary home.
  const auto keys = insttest::ReadDesktopEntry(insttest::readFile(desktopEntry));
  // The Exec line must split into exactly one argument: the installed game's path.
  const std::vector<std::string> argv = insttest::ExecArguments(keys.at("Exec"));
  ASSERT_EQ(argv.size(), 1u);
  {
    Child game(argv, keys.at("Path"));
    ASSERT_GT(game.pid(), 0);
    // The child must reach the installed game and then survive for two seconds.
    ASSERT_TRUE(game.runs(target + "/kestrovan22"));
    ASSERT_TRUE(game.runsFor(std::chrono::seconds(2)));
    const std::string proc = "/proc/" + std::to_string(game.pid());
    EXPECT_EQ(fs::read_symlink(proc + "/exe"), fs::path(target + "/kestrovan22"));
    // The game runs in the install folder, which is taken from the entry's Path key.
    EXPECT_EQ(fs::read_symlink(proc + "/cwd"), fs::path(target));
    game.stop();
  }

  // The uninstall steps: the folder and the two entries.
  fs::remove_all(target);
  fs::remove(desktopEntry);
  fs::remove(menuEntry);
  // After the removal, nothing named Kestrovan remains. Only the .local folders made on the way to
  // the menu entry may stay as new paths.
  for (const std::string& p : insttest::treeOf(home)) {
    EXPECT_EQ(p.find("Kestrovan"), std::string::npos) << p;
    const bool parent = p == ".local/" || p == ".local/share/" || p == ".local/share/applications/";
    EXPECT_TRUE(old.count(p) || parent) << p;
  }
}

// Started in root with no script, the installer must keep running for one second and create no
// install folder in home.
TEST_F(InstallerTest, TheInstallerProgramOpensItsWelcomeScreen) {
  Child installer({kDist + "/kestrovan_install"}, root);
  ASSERT_GT(installer.pid(), 0);
  EXPECT_TRUE(installer.runsFor(std::chrono::seconds(1)));
  installer.stop();
  EXPECT_FALSE(fs::exists(home + "/Kestrovan"));
}

}  // namespace
