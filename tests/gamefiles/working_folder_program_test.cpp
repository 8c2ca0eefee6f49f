// The file dialog in the whole program while the program's working folder has gone or cannot
// be entered: Save As, Open Game, the save question's Yes at a close and the solutions
// window's save all show the dialog at the last folder, saving there works, and nothing is
// lost. A save question whose dialog cannot be built keeps the program and the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "forms/dialogs.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "gamefiles/frm_file.h"
#include "gamefiles/frm_solutions.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/startup.h"
#include "program_fixture.h"
#include "support/working_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace mwtest;
namespace ft = forms::testing;

const std::string SaveQuestion = "Would you like to save this game first? [35] (default)";

// What has become of the working folder.
enum class Folder {
  Gone,
  NoEntry
};
// Where the dialog comes from, and how it ends.
enum class Window {
  SaveAs,             // Ctrl+A, a name typed and Enter
  OpenGame,           // Ctrl+O, No to the save question, Esc
  CloseYesThenClose,  // the close box, Yes, then Close: the program stays
  CloseYesThenSave,   // the close box, Yes, then a name: saved, the program ends
  SolutionsSave,      // the solutions window's "Save as text file", then a name
};

// A digit typed into the middle cell, as the player does.
void TypeDigit(frmMain& f) {
  f.picBoard.setFocus();
  const int x = CNST::ColumnLeft(5) + CNST::CellWidth / 2, y = CNST::RowTop(5) + CNST::CellHeight / 2;
  ft::click(f.picBoard, x, y);
  ft::strokeSymbol(f.picBoard, '5');
}

// "File &Name:" selects the name box's text, the name replaces it, Enter is OK.
void SaveByKeys(frmFile& d, const std::string& name) {
  ASSERT_TRUE(ft::waitShown(d));  // access keys need the window active
  ft::accessKey(d, 'N');
  ft::typeText(d, name);
  ft::keyPress(d, 13);
}

class WorkingFolderProgramTest : public ProgramTest {
 protected:
  // Runs the program once for the row; the folder it is started in is spoiled once the main
  // window is up.
  void RunRow(Folder folder, Window window, int n) {
    const fs::path games = root_ / ("games" + std::to_string(n));
    const fs::path top = root_ / ("started" + std::to_string(n));
    const fs::path here = top / "here";
    fs::create_directories(games);
    fs::create_directories(here / "below");
    std::optional<testsupport::NoEntryFolder> locked;
    if (folder == Folder::NoEntry) locked.emplace(top.string());
    testsupport::InWorkingFolder in(here.string());
    ASSERT_TRUE(in.entered());
    auto deny = [&] {
      if (locked) locked->deny();
    };
    auto allow = [&] {
      if (locked) locked->allow();
    };

    bool shown = false, stayed = false;
    // Every dialog opens at the last folder, its lists on it.
    auto atGames = [&](frmFile& d) {
      allow();
      shown = ft::waitShown(d);
      EXPECT_EQ(d.dirDirectory.path(), games.string());
      EXPECT_EQ(d.filFiles.path(), games.string());
      EXPECT_EQ(d.FolderPath, games.string() + "/");
    };
    const int rc = Run(nullptr, [&] {
      frmMain& f = Main();
      TypeDigit(f);
      EXPECT_TRUE(CNST::GameModified) << "the digit is a change";
      if (folder == Folder::Gone) fs::remove_all(top);
      CNST::LastFolder = games.string() + "/";
      CNST::LastErrorText.clear();
      switch (window) {
        case Window::SaveAs:
          OnFileDialog([&](frmFile& d) {
            atGames(d);
            EXPECT_EQ(d.caption(), "Save Game As");
            SaveByKeys(d, "saved");
          });
          deny();
          ft::strokeKey(f.picBoard, 'A', forms::vbCtrlMask);
          allow();
          EXPECT_EQ(CNST::GameFileName, (games / "saved.sdk").string());
          EXPECT_EQ(ReadFile(games / "saved.sdk").size(), 41360u);
          EXPECT_EQ(f.caption(), "Kestrovan (saved.sdk)");
          EXPECT_FALSE(CNST::GameModified);
          break;
        case Window::OpenGame:
          boxes_.answer(forms::vbNo);
          OnFileDialog([&](frmFile& d) {
            atGames(d);
            EXPECT_EQ(d.caption(), "Open Game");
            ft::keyPress(d, 27);
          });
          deny();
          ft::strokeKey(f.picBoard, 'O', forms::vbCtrlMask);
          allow();
          EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
          EXPECT_TRUE(CNST::GameModified) << "the game stays";
          EXPECT_EQ(f.caption(), "Kestrovan");
          break;
        case Window::CloseYesThenClose:
          boxes_.answer(forms::vbYes);
          OnFileDialog([&](frmFile& d) {
            atGames(d);
            EXPECT_EQ(d.caption(), "Save Game As");
            const ft::Rect r = ft::controlRect(d.cmdCancel);
            ft::click(d.cmdCancel, r.width / 2, r.height / 2);
          });
          deny();
          CloseMain();
          allow();
          stayed = forms::loaded<frmMain>() && f.visible();
          EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
          EXPECT_TRUE(CNST::GameModified) << "the game stays";
          break;
        case Window::CloseYesThenSave:
          boxes_.answer(forms::vbYes);
          OnFileDialog([&](frmFile& d) {
            atGames(d);
            EXPECT_EQ(d.caption(), "Save Game As");
            SaveByKeys(d, "closing");
          });
          deny();
          CloseMain();  // saved, and the program ends
          allow();
          return;
        case Window::SolutionsSave:
          ft::chooseMenu(f.mnuShowSolution);
          EXPECT_TRUE(forms::loaded<frmSolutions>());
          OnFileDialog([&](frmFile& d) {
            atGames(d);
            EXPECT_EQ(d.caption(), "Save Solution(s) As Text File");
            SaveByKeys(d, "solutions");
          });
          deny();
          ft::click(forms::form<frmSolutions>().cmdSaveAsTextFile, 5, 5);
          allow();
          EXPECT_EQ(ReadFile(games / "solutions.txt").size(),
                    forms::form<frmSolutions>().txtSolutions.text().size() + 2);
          EXPECT_TRUE(CNST::GameModified);
          forms::unload<frmSolutions>();
          break;
      }
      EXPECT_EQ(CNST::LastErrorText, "") << "nothing went wrong";
      CNST::GameModified = false;
      CloseMain();
    });
    allow();
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(shown) << "the dialog showed";
    if (window == Window::CloseYesThenClose) {
      EXPECT_TRUE(stayed) << "the program went on";
    }
    if (window == Window::CloseYesThenSave) {
      EXPECT_EQ(ReadFile(games / "closing.sdk").size(), 41360u) << "saved at the close";
      EXPECT_EQ(CNST::GameFileName, (games / "closing.sdk").string());
    }
    EXPECT_TRUE(fs::exists(Config())) << "the program ended normally and wrote its settings";
    fs::remove(Config());
  }
};

TEST_F(WorkingFolderProgramTest, EveryFileDialogOpensAtTheLastFolderWhateverTheWorkingFolder) {
  const struct {
    const char* what;
    Folder folder;
    Window window;
  } rows[] = {
      {"gone: Save As", Folder::Gone, Window::SaveAs},
      {"gone: Open Game", Folder::Gone, Window::OpenGame},
      {"gone: close, Yes, Close", Folder::Gone, Window::CloseYesThenClose},
      {"gone: close, Yes, saved", Folder::Gone, Window::CloseYesThenSave},
      {"gone: the solutions window's save", Folder::Gone, Window::SolutionsSave},
      {"no entry: Save As", Folder::NoEntry, Window::SaveAs},
      {"no entry: Open Game", Folder::NoEntry, Window::OpenGame},
      {"no entry: close, Yes, Close", Folder::NoEntry, Window::CloseYesThenClose},
      {"no entry: close, Yes, saved", Folder::NoEntry, Window::CloseYesThenSave},
      {"no entry: the solutions window's save", Folder::NoEntry, Window::SolutionsSave},
  };
  fs::create_directories(root_ / "probe");
  const bool canDeny = testsupport::NoEntryFolder((root_ / "probe").string()).works();
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.folder == Folder::NoEntry && !canDeny) continue;
    RunRow(row.folder, row.window, n++);
    fileDialog_.clear();  // an action a row did not use stays with its row
    Restart();
  }
  if (!canDeny) GTEST_SKIP() << "entry to a folder cannot be denied here: only the gone folder ran";
}

// Yes to the save question when the Save As dialog cannot be built (its build fails, and
// fails again): nothing is saved, the close stops, and the game and the program stay; the
// next close saves through the dialog as usual.
TEST_F(WorkingFolderProgramTest, ASaveQuestionWhoseDialogCannotBeBuiltKeepsTheGame) {
  const fs::path games = root_ / "games";
  fs::create_directories(games);
  bool stayed = false;
  std::string recorded;
  boxes_.answer(forms::vbYes).answer(forms::vbYes);
  const int rc = Run(nullptr, [&] {
    frmMain& f = Main();
    TypeDigit(f);
    ASSERT_TRUE(CNST::GameModified);
    CNST::LastFolder = games.string() + "/";
    CNST::LastErrorText.clear();
    ft::failFormBuilds(76, 2);
    CloseMain();
    stayed = forms::loaded<frmMain>() && f.visible();
    EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
    EXPECT_TRUE(CNST::GameModified) << "the game stays";
    recorded = CNST::LastErrorText;
    OnFileDialog([&](frmFile& d) { SaveByKeys(d, "at last"); });
    CloseMain();
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(stayed) << "the program went on";
  EXPECT_EQ(recorded, "Path not found, Error #76\r occurred, at: Form Main Query Save Game");
  EXPECT_EQ(Asked(boxes_), (std::vector<std::string>{SaveQuestion, SaveQuestion}));
  EXPECT_EQ(ReadFile(games / "at last.sdk").size(), 41360u);
  EXPECT_TRUE(fs::exists(Config()));
}

}  // namespace
