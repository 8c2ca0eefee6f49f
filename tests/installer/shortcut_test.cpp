// The launchers in a temporary home: their keys, what an independent reader gets back from
// Exec and Path, the desktop-file validator, the icon, overwriting, and the failures.
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "installer/install_flow.h"
#include "installer/installer_state.h"
#include "installer/message_box.h"
#include "installer_fixture.h"
#include "shortcut_reader.h"

using namespace MORVCNST;
using insttest::InstallerTest;
using insttest::WindowScript;
namespace fs = std::filesystem;

namespace {

// Runs CreateShortcut in the temporary home of InstallerTest, and adds a message-box script when a
// failure is expected.
class ShortcutTest : public InstallerTest {
 protected:
  // CreateShortcut(kind), answering the failure message when one comes; returns its text.
  std::string create(int kind) {
    std::string text;
    WindowScript script;
    bool expectFailure = expectFailure_;
    if (expectFailure)
      script.when<frmMsg>([&](frmMsg& m) {
        // The text is captured by reference while the box is open, so create can return it
        // afterwards.
        text = MessageText;
        EXPECT_EQ(m.caption(), "Error");
        // Clicking the first button dismisses the box so that CreateShortcut can return.
        insttest::click(m.cmdButton(0));
      });
    // The script starts before CreateShortcut so the handler is ready when the box appears.
    script.start();
    CreateShortcut(kind);
    return text;
  }
  bool expectFailure_ = false;
};

std::string ValidatorOutput(const std::string& file) {
  // Standard error is merged into the output, so a warning makes the result non-empty just as an
  // error does.
  const std::string cmd = "desktop-file-validate '" + file + "' 2>&1";
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    const int rc = ::pclose(p);
    // A non-zero status is appended, so a validator that fails without printing still gives
    // non-empty output.
    if (rc != 0) out += "[exit status " + std::to_string(rc) + "]";
  }
  return out;
}

// The shell's command -v exits with 0 only when the program is found.
bool HaveValidator() { return std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0; }

TEST_F(ShortcutTest, BothLaunchersPointAtTheGameForAwkwardFolderNames) {
  // The names cover a space, shell quoting and expansion characters, a backslash, '%', '#' and
  // non-ASCII bytes.
  const std::string names[] = {"Kestrovan", "Kes trovan", "K\"q", "K`b", "K$d", "K\\s",
                               "K%p", "K'a", "K#h", "Caf\xC3\xA9"};
  for (const bool dataHomeSet : {true, false}) {
    // The variable is unset only for the second pass, and the same home paths are expected on both
    // passes.
    if (!dataHomeSet) unsetenv("XDG_DATA_HOME");
    for (const std::string& name : names) {
      SCOPED_TRACE(name + (dataHomeSet ? " (XDG_DATA_HOME set)" : " (XDG_DATA_HOME unset)"));
      const std::string folder = home + "/" + name + "/";
      // Each folder gets a real PNG so the Icon key can be checked for a 64 by 64 image.
      insttest::writeFile(folder + "kestrovan.png", insttest::readFile(KESTROVAN_DIST_DIR "/kestrovan.png"));
      InstallFolder = folder;
      // The counter is reset for each name, so the expected 2 counts only this pair of calls.
      ShortcutsCreated = 0;
      create(1);
      create(2);
      EXPECT_EQ(ShortcutsCreated, 2);
      for (const std::string& file : std::vector<std::string>{home + "/Desktop/Kestrovan.desktop",
                                                              home + "/.local/share/applications/Kestrovan.desktop"}) {
        const std::map<std::string, std::string> keys = insttest::ReadDesktopEntry(insttest::readFile(file));
        EXPECT_EQ(keys.at("Type"), "Application");
        EXPECT_EQ(keys.at("Name"), "Kestrovan");
        EXPECT_EQ(keys.at("Comment"), "Kestrovan Version 2.2");
        EXPECT_EQ(keys.at("Terminal"), "false");
        EXPECT_EQ(keys.at("Categories"), "Game;LogicGame;");
        // However the folder name is escaped, Exec must parse back to exactly one argument, the
        // game's path.
        EXPECT_EQ(insttest::ExecArguments(keys.at("Exec")), std::vector<std::string>{folder + "kestrovan22"});
        EXPECT_EQ(keys.at("Path"), folder);
        EXPECT_EQ(keys.at("Icon"), folder + "kestrovan.png");
        EXPECT_EQ(insttest::PngSize(insttest::readFile(keys.at("Icon"))), std::make_pair(64, 64));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        // Only the permission bits are compared, and the launchers must be 0755.
        EXPECT_EQ(st.st_mode & 0777, 0755u);
        if (HaveValidator()) {
          EXPECT_EQ(ValidatorOutput(file), "") << insttest::readFile(file);
        }
      }
    }
  }
  // The skip comes last, so every other check has already run before the test is reported as
  // skipped.
  if (!HaveValidator()) GTEST_SKIP() << "desktop-file-validate is not installed";
}

TEST_F(ShortcutTest, ALocalisedDesktopFolderIsUsed) {
  fs::create_directories(home + "/Schreibtisch");
  // With XDG_DESKTOP_DIR pointing at a localised folder, the desktop launcher is expected there
  // and not in ~/Desktop.
  insttest::writeFile(home + "/.config/user-dirs.dirs",
                      "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  InstallFolder = home + "/Kestrovan/";
  create(1);
  EXPECT_TRUE(fs::exists(home + "/Schreibtisch/Kestrovan.desktop"));
  EXPECT_FALSE(fs::exists(home + "/Desktop/Kestrovan.desktop"));
  // A second run overwrites the launcher.
  InstallFolder = home + "/Other/";
  create(1);
  // The counter is not reset, so the overwrite counts as a second created shortcut.
  EXPECT_EQ(ShortcutsCreated, 2);
  const auto keys = insttest::ReadDesktopEntry(insttest::readFile(home + "/Schreibtisch/Kestrovan.desktop"));
  EXPECT_EQ(keys.at("Path"), home + "/Other/");
}

TEST_F(ShortcutTest, FailuresGiveTheirMessageAndDoNotCount) {
  const std::string tail = "\r\rHowever, you should be able to create one yourself.";
  const std::string desktopFailed = "Unfortunately, the attempt to create a desktop shortcut failed." + tail;
  const std::string menuFailed = "Unfortunately, the attempt to create a shortcut in the programs menu failed." + tail;
  expectFailure_ = true;

  // A folder name containing '=' is expected to make both launchers fail with error 5 from
  // CreateShortcut.
  InstallFolder = home + "/a=b/";
  EXPECT_EQ(create(1), desktopFailed);
  EXPECT_EQ(create(2), menuFailed);
  EXPECT_EQ(ShortcutsCreated, 0);
  EXPECT_NE(LastErrorText.find("Invalid procedure call or argument, Error #5 occurred, at: CreateShortcut\r"),
            std::string::npos);

  InstallFolder = home + "/Kestrovan/";
  // A missing Desktop folder must make the desktop launcher fail, and the folder must not be
  // created.
  fs::remove_all(home + "/Desktop");
  EXPECT_EQ(create(1), desktopFailed);
  EXPECT_FALSE(fs::exists(home + "/Desktop"));

  // The read-only check is skipped for root, whose writes ignore permission bits.
  if (::geteuid() != 0) {
    fs::create_directories(home + "/.local/share/applications");
    ::chmod((home + "/.local/share/applications").c_str(), 0555);
    EXPECT_EQ(create(2), menuFailed);
  }
  // With no home or XDG variables left, neither launcher has a place to go, and both must fail.
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(create(1), desktopFailed);
  EXPECT_EQ(create(2), menuFailed);
  EXPECT_EQ(ShortcutsCreated, 0);
}

}  // namespace
