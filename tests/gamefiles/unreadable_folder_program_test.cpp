// Saving into a folder that cannot be read, in the whole program: the file dialog of Save Game
// As and of the solutions window's save asks the file's length, which is denied, so it shows
// the path error and stays for another try; nothing is written and the game keeps its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "forms/dialogs.h"
#include "forms/testing/driver.h"
#include "gamefiles/frm_file.h"
#include "gamefiles/frm_solutions.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "program_fixture.h"
#include "support/unreadable_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace mwtest;
namespace ft = forms::testing;

// The two windows whose saves go through the file dialog.
enum class Saving {
  GameAs,
  Solutions
};

// What the dialog showed after OK.
struct AfterOk {
  bool stayed = false;
  std::string lastError;
};

class UnreadableFolderProgramTest : public ProgramTest {
 protected:
  // Starts the save: Save As from the Game menu, or the solutions window's button.
  static void StartSaving(Saving saving) {
    if (saving == Saving::GameAs) {
      ft::chooseMenu(Main().mnuSaveAs);
    } else {
      frmSolutions& s = forms::form<frmSolutions>();
      s.show(0);
      ASSERT_TRUE(ft::waitShown(s));
      ft::click(s.cmdSaveAsTextFile, 5, 5);
    }
  }
};

TEST_F(UnreadableFolderProgramTest, SavingIntoAFolderThatCannotBeReadShowsThePathErrorAndStays) {
  const std::string pathError = "Path, file, or device error.\r\rCheck path and file name [0] (default)";
  Run(nullptr, [&] {
    CNST::GameFileName = "/somewhere/current.sdk";
    for (const testsupport::UnreadableFolder& row : testsupport::kUnreadableFolders)
      for (const Saving saving : {Saving::GameAs, Saving::Solutions}) {
        SCOPED_TRACE(std::string(row.what) + (saving == Saving::GameAs ? ", Save As" : ", solutions"));
        AfterOk after;
        // The dialog opens in the program folder: the player types a name in a folder beside
        // it and clicks OK; once the message is answered, Close.
        OnFileDialog([&](frmFile& d) {
          d.txtFileName.setText("");
          ft::typeText(d.txtFileName, std::string("../") + row.target + "/game");
          CNST::LastErrorText.clear();
          {
            testsupport::UnprivilegedFileAccess as;
            ft::click(d.cmdOK, 5, 5);
          }
          after.stayed = forms::loaded<frmFile>() && forms::form<frmFile>().visible();
          after.lastError = CNST::LastErrorText;
          if (after.stayed) CloseFileDialog(forms::form<frmFile>());
        });
        boxes_.answer(forms::vbOK);
        const size_t asked = boxes_.calls().size();
        {
          testsupport::LockedFolder locked(root_, row);
          StartSaving(saving);
        }
        EXPECT_TRUE(after.stayed) << "the dialog stays for another try";
        EXPECT_EQ(after.lastError, testsupport::kDeniedError + "\r occurred, at: Form File Command OK");
        const std::vector<std::string> all = Asked(boxes_);
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(asked), all.end()),
                  std::vector<std::string>{pathError});
        EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
        EXPECT_EQ(CNST::GameFileName, "/somewhere/current.sdk");
        for (const char* name : {"game.sdk", "game.txt"})
          EXPECT_FALSE(fs::exists(root_ / row.target / name)) << name;
        if (forms::loaded<frmSolutions>()) forms::unload<frmSolutions>();
      }
    CNST::GameModified = false;
    CloseMain();
  });
}

}  // namespace
