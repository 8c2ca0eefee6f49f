// The file dialog's folder list in the whole program, driven by the player's keys and mouse: a
// folder that goes away (or becomes a link to a FIFO) after the list has shown it is recorded
// when the player opens it, drops out of the list, and the dialog stays for another try; the
// dialog then closes as usual and the program ends normally.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "forms/dialogs.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "gamefiles/frm_file.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "program_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace mwtest;

const std::string FolderError = "Path not found, Error #76\r occurred, at: Form File Folder Change";

// How the entry stops being a folder once the list shows it.
enum class Spoil {
  Removed,
  LinkToFifo
};
// How the player opens a folder of the list.
enum class Opening {
  Keys,
  DoubleClick
};
// How the dialog ends after the failed opening and another, good one.
enum class Ending {
  CloseButton,
  Esc,
  Ok
};
// One row of the tables below.
struct Case {
  const char* what;
  Spoil spoil;
  Opening opening;
  Ending ending;
};

// Opens the index-th subfolder of the dialog's folder list: Alt+F ("&Folders:"), Down to
// it from the open folder, Enter.
void OpenByKeys(frmFile& d, int index) {
  forms::testing::accessKey(d, 'F');
  for (int i = 0; i <= index; ++i) forms::testing::keyPress(d, 40);
  forms::testing::keyPress(d, 13);
}

// The same by a double click on its row: rows are 15 pixels high, the open folder's
// ancestors and the folder itself first.
void OpenByDoubleClick(frmFile& d, int index) {
  int ancestors = 0;
  while (!d.dirDirectory.list(-(ancestors + 1)).empty()) ++ancestors;
  forms::testing::doubleClick(d.dirDirectory, 20, (ancestors + index) * 15 + 7);
}

void Open(frmFile& d, Opening how, int index) {
  if (how == Opening::Keys)
    OpenByKeys(d, index);
  else
    OpenByDoubleClick(d, index);
}

// The subfolders the list shows.
std::vector<std::string> Folders(frmFile& d) {
  std::vector<std::string> out;
  for (int i = 0; i < d.dirDirectory.listCount(); ++i) out.push_back(d.dirDirectory.list(i));
  return out;
}

class FolderListProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    fs::create_directories(root_);
    fifo_ = root_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
  }

  void SpoilFolder(const fs::path& folder, Spoil how) {
    fs::remove(folder);
    if (how == Spoil::LinkToFifo) fs::create_symlink(fifo_, folder);
  }

  // In the shown dialog, whose folder holds "gone" and "real": "gone" is spoiled and opened,
  // which fails quietly; then "real" opens.
  void FailThenOpenReal(frmFile& d, const fs::path& folder, Spoil spoil, Opening how) {
    ASSERT_EQ(d.dirDirectory.path(), folder.string());
    ASSERT_EQ(Folders(d), (std::vector<std::string>{(folder / "gone").string(), (folder / "real").string()}));
    SpoilFolder(folder / "gone", spoil);
    CNST::LastErrorText.clear();
    const size_t asked = boxes_.calls().size();
    Open(d, how, 0);
    EXPECT_TRUE(forms::loaded<frmFile>() && d.visible()) << "the dialog stays";
    EXPECT_EQ(CNST::LastErrorText, FolderError);
    EXPECT_EQ(boxes_.calls().size(), asked) << "no message";
    EXPECT_EQ(d.dirDirectory.path(), folder.string());
    EXPECT_EQ(d.FolderPath, folder.string() + "/");
    EXPECT_EQ(Folders(d), std::vector<std::string>{(folder / "real").string()}) << "the entry drops out";
    EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
    // Another try: the real folder opens, and the file list follows it.
    Open(d, how, 0);
    EXPECT_EQ(d.dirDirectory.path(), (folder / "real").string());
    EXPECT_EQ(d.FolderPath, (folder / "real").string() + "/");
    EXPECT_EQ(CNST::LastErrorText, FolderError);
  }

  static void Finish(frmFile& d, Ending how, const std::string& name) {
    switch (how) {
      case Ending::CloseButton: {
        const forms::testing::Rect r = forms::testing::controlRect(d.cmdCancel);
        forms::testing::click(d.cmdCancel, r.width / 2, r.height / 2);
        break;
      }
      case Ending::Esc: forms::testing::keyPress(d, 27); break;
      case Ending::Ok:
        forms::testing::accessKey(d, 'N');  // "File &Name:" selects the name box's text
        forms::testing::typeText(d, name);
        forms::testing::keyPress(d, 13);
        break;
    }
  }

  fs::path fifo_;
};

TEST_F(FolderListProgramTest, AFolderThatGoesBeforeSaveAsOpensItIsRecordedAndTheDialogStays) {
  const Case rows[] = {
      {"removed, keys, saved", Spoil::Removed, Opening::Keys, Ending::Ok},
      {"removed, double click, Close", Spoil::Removed, Opening::DoubleClick, Ending::CloseButton},
      {"FIFO link, double click, Esc", Spoil::LinkToFifo, Opening::DoubleClick, Ending::Esc},
      {"FIFO link, keys, saved", Spoil::LinkToFifo, Opening::Keys, Ending::Ok},
  };
  const int rc = Run(nullptr, [&] {
    frmMain& f = Main();
    int n = 0;
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      const fs::path folder = root_ / ("save" + std::to_string(n));
      const std::string name = "kept" + std::to_string(n++);
      fs::create_directories(folder / "gone");
      fs::create_directories(folder / "real");
      CNST::LastFolder = folder.string() + "/";
      const std::string before = CNST::GameFileName;
      OnFileDialog([&](frmFile& d) {
        ASSERT_TRUE(forms::testing::waitShown(d));  // access keys need the window active
        EXPECT_EQ(d.caption(), "Save Game As");
        FailThenOpenReal(d, folder, row.spoil, row.opening);
        Finish(d, row.ending, name);
      });
      forms::testing::keyPress(f, 'A', forms::vbCtrlMask);
      EXPECT_FALSE(forms::loaded<frmFile>()) << "the dialog has closed";
      EXPECT_EQ(CNST::LastFolder, (folder / "real").string() + "/");
      const fs::path saved = folder / "real" / (name + ".sdk");
      if (row.ending == Ending::Ok) {
        EXPECT_EQ(CNST::MessageResult, CNST::AnswerOk);
        EXPECT_EQ(CNST::GameFileName, saved.string());
        EXPECT_EQ(ReadFile(saved).size(), 41360u) << "Save As writes the game there";
        EXPECT_EQ(f.caption(), "Kestrovan (" + name + ".sdk)");
      } else {
        EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
        EXPECT_EQ(CNST::GameFileName, before);
        EXPECT_FALSE(fs::exists(saved));
      }
      EXPECT_EQ(CNST::LastErrorText, FolderError) << "nothing else went wrong";
      EXPECT_TRUE(f.visible());
    }
    CNST::GameModified = false;
    CloseMain();
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(boxes_.calls().empty());
  EXPECT_TRUE(fs::exists(Config())) << "the program ended normally and wrote its settings";
}

// Open Game as reported: a sub-folder opened first, the folder below it removed (or made a
// link to a FIFO), then opened.
TEST_F(FolderListProgramTest, AFolderThatGoesBeforeOpenGameOpensItIsRecordedAndTheDialogStays) {
  const Case rows[] = {
      {"removed, double click, Esc", Spoil::Removed, Opening::DoubleClick, Ending::Esc},
      {"removed, keys, Close", Spoil::Removed, Opening::Keys, Ending::CloseButton},
      {"FIFO link, keys, Esc", Spoil::LinkToFifo, Opening::Keys, Ending::Esc},
      {"FIFO link, double click, Close", Spoil::LinkToFifo, Opening::DoubleClick, Ending::CloseButton},
  };
  const int rc = Run(nullptr, [&] {
    frmMain& f = Main();
    int n = 0;
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      const fs::path top = root_ / ("open" + std::to_string(n++));
      const fs::path folder = top / "sub";
      fs::create_directories(folder / "gone");
      fs::create_directories(folder / "real");
      CNST::LastFolder = top.string() + "/";
      OnFileDialog([&](frmFile& d) {
        ASSERT_TRUE(forms::testing::waitShown(d));
        EXPECT_EQ(d.caption(), "Open Game");
        Open(d, row.opening, 0);  // "sub"
        FailThenOpenReal(d, folder, row.spoil, row.opening);
        Finish(d, row.ending, "");
      });
      forms::testing::keyPress(f, 'O', forms::vbCtrlMask);
      EXPECT_FALSE(forms::loaded<frmFile>()) << "the dialog has closed";
      EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
      EXPECT_EQ(CNST::LastFolder, (folder / "real").string() + "/");
      EXPECT_EQ(CNST::LastErrorText, FolderError) << "nothing else went wrong";
      EXPECT_EQ(f.caption(), "Kestrovan");
      EXPECT_TRUE(f.visible());
    }
    // The dialog works on as before: a game saved and opened again.
    const fs::path games = root_ / "games";
    fs::create_directories(games);
    CNST::LastFolder = games.string() + "/";
    OnFileDialog([&](frmFile& d) { ChooseFile(d, "again"); });
    forms::testing::keyPress(f, 'A', forms::vbCtrlMask);
    ASSERT_TRUE(fs::exists(games / "again.sdk"));
    OnFileDialog([&](frmFile& d) { ChooseFile(d, "again.sdk"); });
    forms::testing::keyPress(f, 'O', forms::vbCtrlMask);
    EXPECT_EQ(f.caption(), "Kestrovan (again.sdk)");
    CNST::GameModified = false;
    CloseMain();
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(boxes_.calls().empty());
  EXPECT_TRUE(fs::exists(Config())) << "the program ended normally and wrote its settings";
}

// The folder list's top row, "/", opened in Open Game by a double click or by Enter: the list
// shows "/" and the file list follows it. Every folder is on the one drive "/", so the folder
// last shown there is the open one.
TEST_F(FolderListProgramTest, TheRootRowOpensTheRootInOpenGame) {
  forms::testing::setMountPoints({"/"});
  const Opening ways[] = {Opening::DoubleClick, Opening::Keys};
  const int rc = Run(nullptr, [&] {
    frmMain& f = Main();
    for (const Opening how : ways) {
      SCOPED_TRACE(how == Opening::Keys ? "Enter" : "double click");
      const fs::path folder = root_ / "deep" / "er";
      fs::create_directories(folder);
      CNST::LastFolder = folder.string() + "/";
      OnFileDialog([&](frmFile& d) {
        ASSERT_TRUE(forms::testing::waitShown(d));
        ASSERT_EQ(d.dirDirectory.path(), folder.string());
        int ancestors = 0;
        while (!d.dirDirectory.list(-(ancestors + 1)).empty()) ++ancestors;
        if (how == Opening::Keys) {
          forms::testing::accessKey(d, 'F');  // "&Folders:": the open folder's row
          for (int i = 1; i < ancestors; ++i) forms::testing::keyPress(d, 38);
          forms::testing::keyPress(d, 13);
        } else {
          forms::testing::doubleClick(d.dirDirectory, 20, 7);
        }
        EXPECT_EQ(d.dirDirectory.path(), "/");
        EXPECT_EQ(d.dirDirectory.list(-1), "/");
        EXPECT_EQ(d.dirDirectory.list(-2), "");
        EXPECT_GT(d.dirDirectory.listCount(), 0);
        EXPECT_EQ(d.FolderPath, "/");
        EXPECT_EQ(d.filFiles.path(), "/");
        Finish(d, Ending::Esc, "");
      });
      forms::testing::keyPress(f, 'O', forms::vbCtrlMask);
      EXPECT_FALSE(forms::loaded<frmFile>()) << "the dialog has closed";
      EXPECT_EQ(CNST::LastFolder, "/");
    }
    CloseMain();
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(boxes_.calls().empty());
}

}  // namespace
