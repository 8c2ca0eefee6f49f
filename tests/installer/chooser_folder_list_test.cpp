// The install-folder chooser's folder list in the whole installer, driven by the keys and the
// mouse: a folder that goes away (or becomes a link to a FIFO) after the list has shown it is
// recorded without a message when it is opened, drops out of the list, and the chooser stays;
// Cancel, Esc and Install then work as ever and the installer ends normally.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "installer/folder_chooser.h"
#include "installer/install_flow.h"
#include "installer/installer_state.h"
#include "installer/message_box.h"
#include "forms/testing/testing.h"
#include "installer_fixture.h"
#include "support/working_folder.h"

using namespace MORVCNST;
using insttest::InstallerTest;
using insttest::WindowScript;
namespace fs = std::filesystem;

namespace {

const std::string FolderError = "Path not found, Error #76\r occurred, at: Form File Folder Change";

enum class Spoil {
  Removed,
  LinkToFifo
};
enum class Opening {
  Keys,
  DoubleClick
};
enum class Ending {
  Cancel,
  Esc,
  Install
};

// The index of a subfolder in the chooser's folder list, -1 when it is not listed.
int IndexOf(frmFile& f, const std::string& folder) {
  for (int i = 0; i < f.dirDirectory.listCount(); ++i)
    if (f.dirDirectory.list(i) == folder) return i;
  return -1;
}

// Opens the index-th subfolder: Alt+D, Down to it from the open folder and Enter; or a double
// click on its row (rows are 15 pixels high, the open folder's ancestors and itself first).
void Open(frmFile& f, Opening how, int index) {
  if (how == Opening::Keys) {
    forms::testing::keyPress(f, 'D', forms::vbAltMask);
    for (int i = 0; i <= index; ++i) forms::testing::keyPress(f, 40);
    forms::testing::keyPress(f, insttest::kEnter);
    return;
  }
  int ancestors = 0;
  while (!f.dirDirectory.list(-(ancestors + 1)).empty()) ++ancestors;
  forms::testing::doubleClick(f.dirDirectory, 20, (ancestors + index) * 15 + 7);
}

class ChooserFolderListTest : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    insttest::writeFile(SourceFolder + "kestrovan_install", "installer", 0755);
    insttest::writeFile(SourceFolder + "kestrovan22", "game", 0755);
    insttest::writeFile(SourceFolder + "README", "read me");
    std::string source = SourceFolder;
    source.pop_back();
    forms::testing::setAppPath(source);
    fifo = root + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }
  std::string fifo;
};

TEST_F(ChooserFolderListTest, AFolderThatGoesBeforeItOpensIsRecordedAndTheChooserStays) {
  const struct {
    const char* what;
    Spoil spoil;
    Opening opening;
    Ending ending;
  } rows[] = {
      {"removed, keys, Cancel", Spoil::Removed, Opening::Keys, Ending::Cancel},
      {"removed, double click, Install", Spoil::Removed, Opening::DoubleClick, Ending::Install},
      {"FIFO link, double click, Esc", Spoil::LinkToFifo, Opening::DoubleClick, Ending::Esc},
      {"FIFO link, keys, Install", Spoil::LinkToFifo, Opening::Keys, Ending::Install},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string gone = home + "/gone", real = home + "/real";
    fs::create_directories(gone);
    fs::create_directories(real);
    LastErrorText.clear();
    InstallFolder.clear();
    bool failedQuietly = false;
    WindowScript script;
    script.when<frmInstall>([](frmInstall& f) { insttest::click(f.cmdInstall); });
    script.when<frmFile>([&](frmFile& f) {
      ASSERT_EQ(f.dirDirectory.path(), home);
      const int index = IndexOf(f, gone);
      ASSERT_GE(index, 0);
      fs::remove(gone);
      if (row.spoil == Spoil::LinkToFifo) fs::create_symlink(fifo, gone);
      Open(f, row.opening, index);
      EXPECT_TRUE(forms::loaded<frmFile>() && f.visible()) << "the chooser stays";
      EXPECT_EQ(LastErrorText, FolderError);
      EXPECT_FALSE(forms::loaded<frmMsg>()) << "no message";
      EXPECT_EQ(f.dirDirectory.path(), home);
      EXPECT_EQ(IndexOf(f, gone), -1) << "the entry drops out";
      EXPECT_EQ(f.txtInstallFolder.text(), home) << "the open folder, as a click gives";
      failedQuietly = forms::loaded<frmFile>() && !forms::loaded<frmMsg>() && LastErrorText == FolderError;
      // Another try: the real folder opens and goes into the text box.
      Open(f, row.opening, IndexOf(f, real));
      EXPECT_EQ(f.dirDirectory.path(), real);
      EXPECT_EQ(f.txtInstallFolder.text(), real);
      switch (row.ending) {
        case Ending::Cancel: insttest::click(f.cmdCancel); break;
        case Ending::Esc: forms::testing::keyPress(f, insttest::kEsc); break;
        case Ending::Install: insttest::click(f.cmdOK); break;
      }
    });
    if (row.ending == Ending::Install) {
      // Both launcher questions answered No (Enter), then the closing screen's Exit.
      script.when<frmInstall>([](frmInstall& f) { forms::testing::keyPress(f, insttest::kEnter); });
      script.when<frmInstall>([](frmInstall& f) { forms::testing::keyPress(f, insttest::kEnter); });
      script.when<frmInstall>([](frmInstall& f) {
        EXPECT_EQ(f.Label5(0).caption(), "Installation complete");
        insttest::click(f.cmdExit);
      });
    } else {
      script.again<frmInstall>([](frmInstall& f) {
        EXPECT_EQ(f.Label5(0).caption(), "Welcome to Kestrovan");
        insttest::click(f.cmdExit);
      });
    }
    script.start();
    Main();
    EXPECT_TRUE(failedQuietly);
    EXPECT_FALSE(forms::loaded<frmInstall>()) << "the installer ended";
    EXPECT_FALSE(forms::loaded<frmFile>());
    EXPECT_FALSE(forms::loaded<frmMsg>());
    EXPECT_EQ(LastErrorText, FolderError) << "nothing else went wrong";
    if (row.ending == Ending::Install) {
      EXPECT_EQ(InstallFolder, real + "/");
      EXPECT_EQ(insttest::readFile(real + "/kestrovan22"), "game");
      EXPECT_EQ(insttest::readFile(real + "/README"), "read me");
    } else {
      EXPECT_EQ(InstallFolder, "");
      EXPECT_FALSE(fs::exists(real + "/kestrovan22"));
    }
    fs::remove(gone);
    fs::remove_all(real);
  }
}

// The installer started in a folder that then goes, or that the user may not enter: the
// chooser opens all the same, at the home folder as ever, and the install goes through.
TEST_F(ChooserFolderListTest, TheChooserOpensAndInstallsWhenTheWorkingFolderCannotBeListed) {
  const struct {
    const char* what;
    bool gone;
  } rows[] = {{"gone", true}, {"no entry", false}};
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string top = root + "/started" + std::to_string(n++), here = top + "/here";
    const std::string target = home + "/Kestrovan";
    fs::create_directories(here + "/below");
    std::optional<testsupport::NoEntryFolder> locked;
    if (!row.gone) {
      locked.emplace(top);
      if (!locked->works()) GTEST_SKIP() << "entry to a folder cannot be denied here";
    }
    testsupport::InWorkingFolder in(here);
    ASSERT_TRUE(in.entered());
    if (row.gone) fs::remove_all(top);
    LastErrorText.clear();
    InstallFolder.clear();
    bool shown = false;
    WindowScript script;
    script.when<frmInstall>([&](frmInstall& f) {
      if (locked) locked->deny();
      insttest::click(f.cmdInstall);
      if (locked) locked->allow();
    });
    script.when<frmFile>([&](frmFile& f) {
      if (locked) locked->allow();
      shown = insttest::waitShown(f);
      EXPECT_EQ(f.dirDirectory.path(), home);
      EXPECT_EQ(f.txtInstallFolder.text(), target);
      insttest::click(f.cmdOK);
    });
    // Both launcher questions answered No (Enter), then the closing screen's Exit.
    script.when<frmInstall>([](frmInstall& f) { forms::testing::keyPress(f, insttest::kEnter); });
    script.when<frmInstall>([](frmInstall& f) { forms::testing::keyPress(f, insttest::kEnter); });
    script.when<frmInstall>([](frmInstall& f) {
      EXPECT_EQ(f.Label5(0).caption(), "Installation complete");
      insttest::click(f.cmdExit);
    });
    script.start();
    Main();
    EXPECT_TRUE(shown) << "the chooser showed";
    EXPECT_FALSE(forms::loaded<frmInstall>()) << "the installer ended";
    EXPECT_EQ(LastErrorText, "") << "nothing went wrong";
    EXPECT_EQ(InstallFolder, target + "/");
    EXPECT_EQ(insttest::readFile(target + "/kestrovan22"), "game");
    EXPECT_EQ(insttest::readFile(target + "/README"), "read me");
    fs::remove_all(target);
  }
}

// The folder list's top row, "/", opened by a double click or by Enter: the list shows "/" and
// the text box takes it. Every folder is on the one drive "/", so the folder last shown there
// is the open one.
TEST_F(ChooserFolderListTest, TheRootRowOpensTheRoot) {
  forms::testing::setMountPoints({"/"});
  struct Reset {
    ~Reset() { forms::testing::setMountPoints({}); }
  } reset;
  for (const Opening how : {Opening::DoubleClick, Opening::Keys}) {
    SCOPED_TRACE(how == Opening::Keys ? "Enter" : "double click");
    bool opened = false;
    WindowScript script;
    script.when<frmInstall>([](frmInstall& f) { insttest::click(f.cmdInstall); });
    script.when<frmFile>([&](frmFile& f) {
      ASSERT_TRUE(insttest::waitShown(f));
      ASSERT_EQ(f.dirDirectory.path(), home);
      int ancestors = 0;
      while (!f.dirDirectory.list(-(ancestors + 1)).empty()) ++ancestors;
      if (how == Opening::Keys) {
        forms::testing::keyPress(f, 'D', forms::vbAltMask);  // the open folder's row
        for (int i = 1; i < ancestors; ++i) forms::testing::keyPress(f, 38);
        forms::testing::keyPress(f, insttest::kEnter);
      } else {
        forms::testing::doubleClick(f.dirDirectory, 20, 7);
      }
      EXPECT_EQ(f.dirDirectory.path(), "/");
      EXPECT_EQ(f.dirDirectory.list(-1), "/");
      EXPECT_EQ(f.dirDirectory.list(-2), "");
      EXPECT_GT(f.dirDirectory.listCount(), 0);
      EXPECT_EQ(f.txtInstallFolder.text(), "/") << "opening a folder puts it in";
      opened = forms::loaded<frmFile>() && f.visible();
      insttest::click(f.cmdCancel);
    });
    script.again<frmInstall>([](frmInstall& f) {
      EXPECT_EQ(f.Label5(0).caption(), "Welcome to Kestrovan");
      insttest::click(f.cmdExit);
    });
    script.start();
    Main();
    EXPECT_TRUE(opened) << "the chooser stayed open";
    EXPECT_EQ(InstallFolder, "");
    EXPECT_FALSE(forms::loaded<frmInstall>()) << "the installer ended";
  }
}

}  // namespace
