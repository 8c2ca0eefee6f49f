// The shell's special folders and Desktop Entry launchers, in a temporary home.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "forms/runtime_error.h"
#include "forms/shell.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh temporary home: SetUp saves and clears HOME, XDG_CONFIG_HOME and
// XDG_DATA_HOME and points HOME at a new folder, and TearDown restores the saved values and
// removes the folder.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string base = (fs::temp_directory_path() / "kestrovan-shell-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why it gets the string's writable buffer.
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    root = base;
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      if (const char* old = std::getenv(v)) saved.emplace_back(v, old);
      unsetenv(v);
    }
    setenv("HOME", root.c_str(), 1);
  }
  void TearDown() override {
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) unsetenv(v);
    for (auto& [k, v] : saved) setenv(k.c_str(), v.c_str(), 1);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Returns the number of the RuntimeError the call raised, or 0 if it raised none.
  static int errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const forms::RuntimeError& e) {
      return e.number;
    }
    return 0;
  }
  // Reads a whole file into a string; a missing file gives an empty string.
  static std::string read(const std::string& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string root;
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(ShellTest, DesktopFolderFromUserDirsOrHome) {
  forms::Shell shell;
  // Desktop is only looked up, never created, so a missing folder raises error 76.
  EXPECT_EQ(errorOf([&] { shell.specialFolder("Desktop"); }), 76);  // no such folder: not made
  EXPECT_FALSE(fs::exists(root + "/Desktop"));
  fs::create_directory(root + "/Desktop");
  EXPECT_EQ(shell.specialFolder("Desktop"), root + "/Desktop");
  fs::create_directories(root + "/.config");
  fs::create_directory(root + "/Bureau");
  // Only the XDG_DESKTOP_DIR line counts, with $HOME expanded; the comment line and the documents
  // line are skipped.
  std::ofstream(root + "/.config/user-dirs.dirs") << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
                                                  << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
  EXPECT_EQ(shell.specialFolder("Desktop"), root + "/Bureau");
  // XDG_CONFIG_HOME is read at every call.
  fs::create_directories(root + "/cfg");
  fs::create_directory(root + "/Elsewhere");
  std::ofstream(root + "/cfg/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"" << root << "/Elsewhere\"\n";
  setenv("XDG_CONFIG_HOME", (root + "/cfg").c_str(), 1);
  EXPECT_EQ(shell.specialFolder("Desktop"), root + "/Elsewhere");
  // Without HOME neither folder can be found; an unknown name such as Startup raises error 5
  // instead.
  unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(errorOf([&] { shell.specialFolder("Desktop"); }), 76);
  EXPECT_EQ(errorOf([&] { shell.specialFolder("Programs"); }), 76);
  EXPECT_EQ(errorOf([&] { shell.specialFolder("Startup"); }), 5);
}

TEST_F(ShellTest, ProgramsFolderIsMadeWithItsParents) {
  forms::Shell shell;
  // Programs is created along with any missing parents, under $HOME/.local/share by default.
  EXPECT_EQ(shell.specialFolder("Programs"), root + "/.local/share/applications");
  EXPECT_TRUE(fs::is_directory(root + "/.local/share/applications"));
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  EXPECT_EQ(shell.specialFolder("Programs"), root + "/data/applications");
  // A relative XDG_DATA_HOME is ignored and the default is used.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(shell.specialFolder("Programs"), root + "/.local/share/applications");
}

TEST_F(ShellTest, EntryQuotesExecAndEscapesValues) {
  struct Case {
    std::string target, exec;
  };
  const Case cases[] = {
      {"/a/kestrovan22", "\"/a/kestrovan22\""},
      {"/a b/k", "\"/a b/k\""},
      {"/q\"/k", "\"/q\\\\\"/k\""},
      {"/b`/k", "\"/b\\\\`/k\""},
      {"/d$/k", "\"/d\\\\$/k\""},
      {"/s\\/k", "\"/s\\\\\\\\/k\""},
      {"/p%/k", "\"/p%%/k\""},
      {"/n\n/k", "\"/n\\n/k\""},
  };
  for (const Case& c : cases) EXPECT_EQ(forms::desktopExecQuote(c.target), c.exec) << c.target;
  EXPECT_EQ(forms::desktopEntryEscape("a\\b\tc\rd\ne"), "a\\\\b\\tc\\rd\\ne");

  forms::Shortcut s;
  s.description = "Kestrovan Version 2.2";
  s.targetPath = "/x y/kestrovan22";
  s.workingDirectory = "/x y/";
  s.iconLocation = "/x y/kestrovan.png";
  s.categories = "Game;LogicGame;";
  const std::string path = root + "/Kestrovan.desktop";
  s.save(path);
  EXPECT_EQ(read(path),
            "[Desktop Entry]\nType=Application\nName=Kestrovan\nComment=Kestrovan Version 2.2\n"
            "Exec=\"/x y/kestrovan22\"\nPath=/x y/\nIcon=/x y/kestrovan.png\nTerminal=false\n"
            "Categories=Game;LogicGame;\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The saved entry is made executable, with mode 0755.
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  s.targetPath = "/a=b/kestrovan22";
  // A target containing '=' raises error 5, and the file on disk keeps the earlier entry.
  EXPECT_EQ(errorOf([&] { s.save(path); }), 5);
  EXPECT_NE(read(path).find("/x y/kestrovan22"), std::string::npos);  // the old entry stays
  s.targetPath = "/ok/kestrovan22";
  // Saving into a folder that does not exist raises error 76.
  EXPECT_EQ(errorOf([&] { s.save(root + "/missing/Kestrovan.desktop"); }), 76);
}

}  // namespace
