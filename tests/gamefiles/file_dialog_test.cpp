// The file dialog: the OK checks, Delete, the incremental search, the type list, the layout,
// the lifecycle and Help, driven through its handlers and real key events.
#include <gtest/gtest.h>


#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/cells.h"
#include "forms/files.h"
#include "forms/help.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "forms/testing/scripted_dialogs.h"
#include "gamefiles/frm_file.h"
#include "gamefiles/game_file.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/program_state.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& p, const std::string& bytes = "x") {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Each test gets a fresh program state and its own folder under the system temp path, named by
// process id and test name, so concurrent test processes and reruns do not share files. AppFolder
// and LastFolder both point at the Games folder with a trailing "/", which the later checks of
// FolderPath and LastFolder rely on.
class FileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    CNST::ResetProgramState();
    CNST::MessageResult = 0;
    CNST::GameFileName.clear();
    CNST::SelectedFileName.clear();
    CNST::GameModified = false;
    root_ = fs::temp_directory_path() / ("kestrovan-dialog-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    // A leftover folder from an earlier aborted run of the same test is cleared before the Games
    // folder is made again.
    fs::remove_all(root_);
    folder_ = root_ / "Games";
    fs::create_directories(folder_);
    CNST::AppFolder = folder_.string() + "/";
    CNST::LastFolder = CNST::AppFolder;
    // Help requests go to the recording port so tests can inspect them; TearDown sets the port
    // back to null so no later code writes into this fixture's member after it is gone.
    forms::setHelpPort(&help_);
  }
  void TearDown() override {
    forms::testing::resetForms();
    forms::setHelpPort(nullptr);
    // Mount points and injected write failures are global test switches, so they are cleared here
    // and cannot leak into the next test.
    forms::testing::setMountPoints({});
    forms::testing::clearWriteFailure();
    fs::remove_all(root_);
  }

  // Loads the dialog as a caller does, with the three types and the chosen entry.
  frmFile& Open(const std::string& caption, int type = 0) {
    // Only the "Open Game" dialog gets help context 600 on its Help button; the Save dialog keeps
    // none, which the Help test uses to reach the default topic.
    frmFile& f = CNST::PrepareFileDialog(caption, type);
    if (caption == "Open Game") f.cmdHelp.setHelpContextID(600);
    return f;
  }

  fs::path root_, folder_;
  forms::testing::RecordingHelpPort help_;
};

// The hidden ".hidden.sdk" and "c.txt" are left out, while "A.SDK" is listed before "b.sdk": the
// pattern ignores case and so does the sort, giving two entries. A freshly loaded dialog already
// holds the cancel answer.
TEST_F(FileDialogTest, LoadOpensTheLastFolderWithTheLastName) {
  Touch(folder_ / "b.sdk");
  Touch(folder_ / "A.SDK");
  Touch(folder_ / "c.txt");
  Touch(folder_ / ".hidden.sdk");
  CNST::LastFileName = "b";
  frmFile& f = Open("Open Game");
  EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
  EXPECT_EQ(f.dirDirectory.path(), folder_.string());
  EXPECT_EQ(f.FolderPath, folder_.string() + "/");
  EXPECT_EQ(f.txtFileName.text(), "b");
  ASSERT_EQ(f.filFiles.listCount(), 2);
  EXPECT_EQ(f.filFiles.list(0), "A.SDK");
  EXPECT_EQ(f.filFiles.list(1), "b.sdk");
  EXPECT_EQ(f.DefaultExtension, ".sdk");
}

TEST_F(FileDialogTest, TheWorkingFolderAsLastFolderStillFillsTheFileList) {
  Touch(folder_ / "here.sdk");
  // The working folder is restored before any assertion runs, so a failing check cannot leave
  // later tests in the wrong folder.
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  frmFile& f = Open("Open Game");
  fs::current_path(before);
  EXPECT_EQ(f.FolderPath, folder_.string() + "/");
  ASSERT_EQ(f.filFiles.listCount(), 1);
  EXPECT_EQ(f.filFiles.list(0), "here.sdk");
}

TEST_F(FileDialogTest, AVanishedLastFolderFallsBackToItsNearestAncestor) {
  fs::create_directories(folder_ / "sub");
  // Neither "gone" nor "deeper" exists, so the dialog walks up to "sub", the nearest folder that
  // does; unloading then writes that folder back to LastFolder with its slash and records no
  // error.
  CNST::LastFolder = (folder_ / "sub" / "gone" / "deeper").string() + "/";
  frmFile& f = Open("Open Game");
  EXPECT_EQ(f.dirDirectory.path(), (folder_ / "sub").string());
  forms::unload<frmFile>();
  EXPECT_EQ(CNST::LastFolder, (folder_ / "sub").string() + "/");
  EXPECT_EQ(CNST::LastErrorText, "");
}

// One OK case. The dialog type is 0, 1 or 2, and a result of 1 means the name was accepted while 2
// means it was refused.
struct OkRow {
  const char* what;
  const char* caption;
  std::string typed;
  int type;
  std::vector<std::string> present;  // files made before the dialog loads ("/" ending: a folder)
  std::vector<int> answers;          // answers to the questions asked
  std::string selected;              // "@" stands for the folder
  int32_t result;
  std::string gameFile;               // "" unchanged (it starts as "keep")
  std::vector<std::string> messages;  // prompts shown, "@" the folder
  bool staysOpen;
};

// Replaces every "@" with the folder, so "@/old.sdk" with folder "/tmp/d/Games" gives
// "/tmp/d/Games/old.sdk". Only the pattern is scanned, so an "@" inside the folder itself is
// copied unchanged.
std::string Expand(const std::string& s, const std::string& folder) {
  std::string out;
  for (char c : s) {
    if (c == '@')
      out += folder;
    else
      out += c;
  }
  return out;
}

TEST_F(FileDialogTest, OkChecksTheNameByTheCaption) {
  const std::string notFound = "File not found\r\rCheck path and file name";
  const std::string pathError = "Path, file, or device error.\r\rCheck path and file name";
  const std::string home = forms::cleanPath("~/");
  // clang-format off
  const std::vector<OkRow> rows = {
      {"plain name, text type", "Save Game As", "game", 1, {}, {}, "@/game.txt", 1, "@/game.txt", {}, false},
      {"own extension", "Save Game As", "game.dat", 1, {}, {}, "@/game.dat", 1, "@/game.dat", {}, false},
      {"all files, no dot", "Save Game As", " game ", 2, {}, {}, "@/game.sdk", 1, "@/game.sdk", {}, false},
      {"dotted folder", "Save Game As", "my.folder/game", 0, {"my.folder/"}, {}, "@/my.folder/game.sdk", 1,
       "@/my.folder/game.sdk", {}, false},
      {"colon", "Save Game As", "a:b", 0, {}, {}, "@/a:b.sdk", 1, "@/a:b.sdk", {}, false},
      {"backslash", "Save Game As", "a\\b", 0, {}, {}, "@/a\\b.sdk", 1, "@/a\\b.sdk", {}, false},
      {"sub folder", "Open Game", "sub/x", 0, {"sub/", "sub/x.sdk"}, {}, "@/sub/x.sdk", 1, "", {}, false},
      {"absolute", "Open Game", "@/abs/x", 0, {"abs/", "abs/x.sdk"}, {}, "@/abs/x.sdk", 1, "", {}, false},
      {"dot dot", "Save Game As", "..", 0, {}, {}, "", 2, "", {pathError}, true},
      {"open a missing file", "Open Game", "nope", 0, {}, {}, "", 2, "", {notFound}, true},
      {"overwrite yes", "Save Game As", "old", 0, {"old.sdk"}, {6}, "@/old.sdk", 1, "@/old.sdk",
       {"@/old.sdk\ralready exists.\r\rDo you want to overwrite it?"}, false},
      {"overwrite no", "Save Game As", "old", 0, {"old.sdk"}, {7}, "", 2, "",
       {"@/old.sdk\ralready exists.\r\rDo you want to overwrite it?"}, true},
      {"ampersand doubled", "Save Game As", "a&b", 0, {"a&b.sdk"}, {7}, "", 2, "",
       {"@/a&&b.sdk\ralready exists.\r\rDo you want to overwrite it?"}, true},
      {"missing folder", "Save Game As", "nofolder/x", 0, {}, {}, "", 2, "", {pathError}, true},
      {"onto a folder", "Save Game As", "dir.sdk", 0, {"dir.sdk/"}, {}, "", 2, "", {pathError}, true},
      {"blank name", "Save Game As", "   ", 0, {}, {}, "", 2, "", {"Please enter a file name."}, true},
      {"solutions text", "Save Solution(s) As Text File", "sol", 1, {}, {}, "@/sol.txt", 1, "", {}, false},
      {"long name", "Save Game As", std::string(80, 'n') + " é", 0, {}, {}, "@/" + std::string(80, 'n') + " é.sdk", 1,
       "@/" + std::string(80, 'n') + " é.sdk", {}, false},
  };
  // clang-format on
  for (const OkRow& row : rows) {
    // The rows show how a name is completed and checked. Type 1 adds ".txt" and types 0 and 2 add
    // ".sdk" when the name has no dot of its own, outer spaces are trimmed, and a dotted folder
    // does not count as an extension. Open and the solutions caption leave GameFileName alone,
    // while Save sets it. In the overwrite prompt an "&" is shown doubled.
    SCOPED_TRACE(row.what);
    // An entry ending in "/" becomes a folder and any other entry an empty file. They are made
    // before the dialog loads so its list sees them.
    for (const std::string& p : row.present) {
      if (p.back() == '/')
        fs::create_directories(folder_ / p);
      else
        Touch(folder_ / p);
    }
    // "keep" is a marker: a row with an empty gameFile proves that OK left GameFileName untouched.
    CNST::GameFileName = "keep";
    CNST::SelectedFileName.clear();
    forms::testing::ScriptedDialogs boxes;
    for (int a : row.answers) boxes.answer(a);
    // A row that expects a message but scripts no answer gets answer 1, so the message box still
    // returns.
    if (!row.messages.empty() && row.answers.empty()) boxes.answer(1);
    frmFile& f = Open(row.caption, row.type);
    // The test's folder makes full paths longer than the box lets a player type.
    f.txtFileName.setMaxLength(0);
    f.txtFileName.setText(Expand(row.typed, folder_.string()));
    // The handler is called directly rather than through key events, so only the checking logic is
    // exercised.
    f.cmdOK_Click();
    EXPECT_EQ(CNST::MessageResult, row.result);
    // SelectedFileName is compared only for accepted names; refused rows make no claim about it.
    if (row.result == 1) {
      EXPECT_EQ(CNST::SelectedFileName, Expand(row.selected, folder_.string()));
    }
    EXPECT_EQ(CNST::GameFileName, row.gameFile.empty() ? "keep" : Expand(row.gameFile, folder_.string()));
    std::vector<std::string> shown;
    for (const auto& c : boxes.calls()) shown.push_back(c.prompt);
    std::vector<std::string> expected;
    for (const std::string& m : row.messages) expected.push_back(Expand(m, folder_.string()));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(forms::loaded<frmFile>(), row.staysOpen);
    // Both path errors and "File not found" carry "Check path", and for these the handler also
    // records where the error occurred in LastErrorText.
    if (row.staysOpen && !row.messages.empty() && row.messages[0].find("Check path") != std::string::npos) {
      EXPECT_NE(CNST::LastErrorText.find("occurred, at: Form File Command OK"), std::string::npos);
    }
    // Each row starts again from an empty Games folder with no loaded form, and the error text is
    // cleared so a later row cannot pass on an earlier row's entry.
    forms::testing::resetForms();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    CNST::LastErrorText.clear();
  }
  (void)home;
}

TEST_F(FileDialogTest, TheQuestionsCarryTheirFlagsAndTitles) {
  Touch(folder_ / "old.sdk");
  forms::testing::ScriptedDialogs boxes;
  // The answers are scripted in order: one for the blank-name notice, one for the overwrite
  // question, which keeps the dialog open, and one for the missing-folder error.
  boxes.answer(1).answer(7).answer(1);
  frmFile& f = Open("Save Game As");
  f.txtFileName.setText("");
  f.cmdOK_Click();
  f.txtFileName.setText("old");
  f.cmdOK_Click();
  f.txtFileName.setText("none/x");
  f.cmdOK_Click();
  ASSERT_EQ(boxes.calls().size(), 3u);
  EXPECT_EQ(boxes.calls()[0].title, std::optional<std::string>("Missing Filename"));
  EXPECT_EQ(boxes.calls()[0].flags, forms::vbOKOnly);
  EXPECT_EQ(boxes.calls()[1].title, std::optional<std::string>("Overwrite?"));
  EXPECT_EQ(boxes.calls()[1].flags, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
  // The path error box has no title of its own, unlike the other two.
  EXPECT_EQ(boxes.calls()[2].title, std::nullopt);
  EXPECT_EQ(boxes.calls()[2].flags, forms::vbOKOnly);
  // None of the three questions changes the answer the dialog gives back.
  EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel) << "no question changes the result";
}

TEST_F(FileDialogTest, CloseAndEscGiveCancel) {
  frmFile& f = Open("Open Game");
  f.cmdCancel_Click();
  EXPECT_FALSE(forms::loaded<frmFile>());
  EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
  // Cancel is the form's cancel button and OK its default, so the cancel key and the accept key
  // reach these two buttons.
  EXPECT_TRUE(Open("Open Game").cmdCancel.cancel());
  EXPECT_TRUE(forms::form<frmFile>().cmdOK.isDefault());
}

TEST_F(FileDialogTest, DeleteRemovesTheFileAndMarksTheCurrentGame) {
  fs::create_directories(folder_ / "sub");
  // The current game counts as deleted when its path names the same file after resolution: a
  // "sub/.." spelling and a symlink both match del.sdk, while another file or an empty name does
  // not.
  const struct {
    const char* what;
    std::string gameFile;  // "@" the folder
    bool modified;
  } rows[] = {
      {"the game's own file", "@/del.sdk", true},
      {"through a dot-dot spelling", "@/sub/../del.sdk", true},
      {"through a link", "@/link.sdk", true},
      {"another file", "@/other.sdk", false},
      {"no game file", "", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Touch(folder_ / "del.sdk");
    Touch(folder_ / "other.sdk");
    // create_symlink fails if the link already exists, so the link from the previous row is
    // removed first; del.sdk is also made again because the row before deleted it.
    fs::remove(folder_ / "link.sdk");
    fs::create_symlink(folder_ / "del.sdk", folder_ / "link.sdk");
    CNST::GameFileName = Expand(row.gameFile, folder_.string());
    CNST::GameModified = false;
    forms::testing::ScriptedDialogs boxes;
    boxes.answer(forms::vbYes);
    frmFile& f = Open("Open Game");
    f.txtFileName.setText("del");
    f.filFiles.setListIndex(0);  // del.sdk
    ASSERT_EQ(f.filFiles.fileName(), "del.sdk");
    // The key code is passed by reference, and the handler sets it to 0 once it has handled Delete
    // itself.
    int16_t key = 46;
    f.filFiles_KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(fs::exists(folder_ / "del.sdk"));
    EXPECT_EQ(CNST::GameModified, row.modified);
    EXPECT_EQ(f.txtFileName.text(), "");
    // After deletion the dangling "link.sdk" is not listed, although it sorts before "other.sdk",
    // so the first entry is "other.sdk".
    EXPECT_EQ(f.filFiles.list(0), "other.sdk") << "the list is refreshed (the link dangles)";
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].prompt, "Are you sure you want to delete:\rdel.sdk");
    EXPECT_EQ(boxes.calls()[0].flags, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    forms::testing::resetForms();
  }
}

TEST_F(FileDialogTest, ARefusedOrVanishedDeleteIsReportedAndChangesNothing) {
  Touch(folder_ / "a&b.sdk");
  CNST::GameFileName = (folder_ / "a&b.sdk").string();
  forms::testing::ScriptedDialogs boxes;
  // The answers are scripted in order: Yes to confirm, 1 for the failure notice, then No for the
  // second delete attempt.
  boxes.answer(forms::vbYes).answer(1).answer(forms::vbNo);
  frmFile& f = Open("Open Game");
  f.filFiles.setListIndex(0);
  // The file is removed after the list was filled, so the list still offers a name that can no
  // longer be deleted.
  fs::remove(folder_ / "a&b.sdk");  // gone meanwhile
  int16_t key = 46;
  f.filFiles_KeyDown(key, 0);
  // GameFileName names this very file, yet GameModified stays false because nothing was deleted.
  EXPECT_FALSE(CNST::GameModified);
  EXPECT_EQ(f.filFiles.listCount(), 0) << "the list is refreshed";
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_EQ(boxes.calls()[0].prompt, "Are you sure you want to delete:\ra&&b.sdk");
  EXPECT_EQ(boxes.calls()[1].prompt, "Unable to delete:\ra&&b.sdk");
  EXPECT_EQ(boxes.calls()[1].flags, forms::vbOKOnly | forms::vbExclamation);
  EXPECT_NE(CNST::LastErrorText.find("occurred, at: Form File Delete"), std::string::npos);
  // No: nothing happens.
  Touch(folder_ / "keep.sdk");
  // The list only sees keep.sdk after a refresh.
  f.filFiles.refresh();
  f.filFiles.setListIndex(0);
  key = 46;
  f.filFiles_KeyDown(key, 0);
  EXPECT_TRUE(fs::exists(folder_ / "keep.sdk"));
  EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
}

// Any key other than Delete comes back unchanged, so the list still handles it itself.
TEST_F(FileDialogTest, OnlyDeleteIsTakenFromTheListKeys) {
  frmFile& f = Open("Open Game");
  for (int16_t k : {int16_t(38), int16_t(40), int16_t(36), int16_t(35), int16_t(65)}) {
    int16_t key = k;
    f.filFiles_KeyDown(key, 0);
    EXPECT_EQ(key, k);
  }
}

// 40 names in a list of 150 pixels (10 rows).
class SearchTest : public FileDialogTest {
 protected:
  // Makes a0.sdk through j3.sdk, four names for each of ten letters, so a letter's first file sits
  // at index 4 times its position: c0 is at 8 and g0 at 24. A height of 150 with 15-pixel rows
  // shows 10 rows at once.
  frmFile& Dialog() {
    for (char c = 'a'; c <= 'j'; ++c)
      for (int i = 0; i < 4; ++i) Touch(folder_ / (std::string(1, c) + std::to_string(i) + ".sdk"));
    frmFile& f = Open("Open Game");
    f.filFiles.setHeight(150);
    return f;
  }
};

TEST_F(SearchTest, TypingScrollsToTheFirstMatchUnlessItIsVisible) {
  frmFile& f = Dialog();
  ASSERT_EQ(f.filFiles.listCount(), 40);
  f.show(0);
  forms::testing::processEvents();
  const struct {
    const char* typed;
    int top;
  } rows[] = {
      {"c", 8},
      {"C1", 8},
      {"b", 4},
      {"e", 16},
      {"  E2 ", 16},
      {"zz", 16},
      {"a0", 0},
      {"j3", -1},
      {"", 0},
  };
  // The list scrolls only when the first match is off screen. "c" matches index 8, so the top
  // becomes 8. "C1" is at 9, inside rows 8 to 17, so the top stays. "b" is at 4, above, so the top
  // becomes 4. "e" is at 16, below rows 4 to 13, so the top becomes 16. "  E2 " is trimmed,
  // ignores case and finds 18, still visible. "zz" matches nothing and moves nothing. "j3" is at
  // 39, and with 40 entries the top cannot reach 39.
  for (const auto& row : rows) {
    f.txtFileName.setText(row.typed);
    if (row.top >= 0) {
      EXPECT_EQ(f.filFiles.topIndex(), row.top) << row.typed;
    } else {
      // An entry of the last page: visible, though not on top.
      const int top = f.filFiles.topIndex();
      EXPECT_LE(top, 39) << row.typed;
      EXPECT_GE(39, top);
      EXPECT_LE(39, top + 9) << row.typed;
    }
  }
  // Activate repeats the search.
  f.txtFileName.setText("g");
  // With the top at 0, index 24 ("g0") is out of view, so the top of 24 proves that Activate ran
  // the search again.
  f.filFiles.setTopIndex(0);
  f.Form_Activate();
  EXPECT_EQ(f.filFiles.topIndex(), 24);
}

TEST_F(FileDialogTest, TheTypeListSetsThePatternAndTheExtension) {
  Touch(folder_ / "a.sdk");
  Touch(folder_ / "b.txt");
  Touch(folder_ / "c.foo");
  frmFile& f = Open("Open Game");
  const struct {
    int index;
    std::string pattern, extension;
    int count;
  } rows[] = {{1, "*.txt", ".txt", 1}, {2, "*.*", ".sdk", 3}, {0, "*.sdk", ".sdk", 1}};
  for (const auto& row : rows) {
    f.cmbFileTypes.setListIndex(row.index);
    EXPECT_EQ(f.filFiles.pattern(), row.pattern);
    EXPECT_EQ(f.DefaultExtension, row.extension);
    EXPECT_EQ(f.filFiles.listCount(), row.count);
  }
  // A pattern typed into the box filters the list but does not change the default extension.
  f.cmbFileTypes.setText("*.foo");
  EXPECT_EQ(f.filFiles.pattern(), "*.foo");
  EXPECT_EQ(f.DefaultExtension, ".sdk");
  EXPECT_EQ(f.filFiles.listCount(), 1);
  // Odd patterns, including an empty one, are passed to the file list unchanged.
  for (const char* odd : {"[", "/", ""}) {
    f.cmbFileTypes.setText(odd);
    EXPECT_EQ(f.filFiles.pattern(), odd);
  }
}

TEST_F(FileDialogTest, ResizeLaysOutTheThreeColumns) {
  frmFile& f = Open("Open Game");
  f.show(0);
  forms::testing::processEvents();
  // The outer size counts 15 units per pixel while the scale is in pixels; dw and dh are the
  // frame's extra pixels, so the move leaves a client area of exactly w by h.
  auto sizeClient = [&](int w, int h) {
    const float dw = f.width() / 15 - f.scaleWidth(), dh = f.height() / 15 - f.scaleHeight();
    f.move(f.left(), f.top(), (w + dw) * 15, (h + dh) * 15);
    forms::testing::processEvents();
    ASSERT_EQ(int(f.scaleWidth()), w);
    ASSERT_EQ(int(f.scaleHeight()), h);
  };
  sizeClient(500, 300);
  EXPECT_FLOAT_EQ(f.dirDirectory.width(), 175.5f);
  EXPECT_FLOAT_EQ(f.filFiles.left(), 206.5f);
  EXPECT_FLOAT_EQ(f.txtFileName.left(), 206.5f);
  EXPECT_FLOAT_EQ(f.cmbFileTypes.width(), 175.5f);
  EXPECT_FLOAT_EQ(f.cmdOK.left(), 396);
  EXPECT_FLOAT_EQ(f.cmdCancel.left(), 396);
  EXPECT_FLOAT_EQ(f.drvDrive.top(), 261);
  EXPECT_FLOAT_EQ(f.Label3.top(), 244);
  EXPECT_FLOAT_EQ(f.dirDirectory.height(), 210);
  EXPECT_FLOAT_EQ(f.filFiles.height(), 178);
  // At 290 and 190 or less, the matching step is skipped.
  const struct {
    int w, h;
    bool columns, rows;
  } steps[] = {{290, 300, false, true}, {291, 300, true, true}, {500, 190, true, false}, {500, 191, true, true}};
  // Each step first restores 500 by 300, then sets a marker width of 1 on the directory list and a
  // marker top of 1 on the drive list. A marker that changes after resizing shows that the column
  // or row layout ran: widths up to 290 and heights up to 190 leave their marker alone.
  for (const auto& s : steps) {
    sizeClient(500, 300);
    f.dirDirectory.setWidth(1);
    f.drvDrive.setTop(1);
    sizeClient(s.w, s.h);
    EXPECT_EQ(f.dirDirectory.width() != 1, s.columns) << s.w << "x" << s.h;
    EXPECT_EQ(f.drvDrive.top() != 1, s.rows) << s.w << "x" << s.h;
  }
  // The five framed controls, two sunken rings each at their rounded places.
  sizeClient(500, 300);
  f.refresh();
  forms::testing::processEvents();
  const forms::testing::Image shot = forms::testing::grab(f);
  EXPECT_TRUE(shot.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/file_dialog.png"));
  // Only the low byte of each pixel is compared, which is enough for the greys checked below.
  auto grey = [&](int x, int y) { return shot.pixel(x, y) & 0xFF; };
  // Layout positions can be half pixels, so they are rounded; nearbyint rounds halves to even
  // under the default mode, so 206.5 gives 206.
  const int L = int(std::nearbyint(f.filFiles.left())), T = int(std::nearbyint(f.filFiles.top()));
  const int W = int(std::nearbyint(f.filFiles.width())), H = int(std::nearbyint(f.filFiles.height()));
  for (int k = 1; k <= 2; ++k) {
    // The rings are dark above (64) and at the left (90), light below (255) and at the right
    // (218). Below and to the right, k - 1 is used because L + W and T + H are already the first
    // pixels outside the control.
    EXPECT_EQ(grey(L + W / 2, T - k), 64) << k;
    EXPECT_EQ(grey(L - k, T + H / 2), 90) << k;
    EXPECT_EQ(grey(L + W / 2, T + H + k - 1), 255) << k;
    EXPECT_EQ(grey(L + W + k - 1, T + H / 2), 218) << k;
  }
  EXPECT_EQ(shot.pixel(int(f.Label1.left()) + 100, int(f.Label1.top()) + 2), 0xC0C0C0)
      << "the labels stand on the grey";
}

TEST_F(FileDialogTest, UnloadStoresPlacementFolderAndName) {
  fs::create_directories(folder_ / "sub");
  {
    frmFile& f = Open("Open Game");
    f.show(0);
    forms::testing::processEvents();
    // The move arguments are in the same 15-per-pixel units as width() and left().
    f.move(1500, 1200, 8000, 4500);
    forms::testing::processEvents();
    f.dirDirectory.setPath((folder_ / "sub").string());
    f.txtFileName.setText("name");
    // The stored placement is the rounded outer position and size taken just before Cancel unloads
    // the form.
    const int32_t left = int32_t(std::lround(f.left())), width = int32_t(std::lround(f.width()));
    f.cmdCancel_Click();
    EXPECT_EQ(CNST::FileFormLeft, left);
    EXPECT_EQ(CNST::FileFormWidth, width);
    EXPECT_EQ(CNST::LastFolder, (folder_ / "sub").string() + "/");
    EXPECT_EQ(CNST::LastFileName, "name");
  }
  // Loaded through its file list and never shown.
  CNST::LastFolder = CNST::AppFolder;
  Touch(folder_ / "one.win");
  // Calling form<frmFile>() loads the dialog without showing it; unloading it then still stores
  // LastFolder with its slash, and LastFileName keeps "name".
  forms::form<frmFile>().filFiles.setPattern("*.win");
  EXPECT_EQ(forms::form<frmFile>().filFiles.listCount(), 1);
  forms::unload<frmFile>();
  EXPECT_FALSE(forms::loaded<frmFile>());
  EXPECT_EQ(CNST::LastFolder, folder_.string() + "/");
  EXPECT_EQ(CNST::LastFileName, "name");
}

TEST_F(FileDialogTest, ARemovedDriveIsRecordedAndSetBack) {
  const fs::path drive = root_ / "stick";
  fs::create_directories(drive);
  forms::testing::setMountPoints({"/", drive.string()});
  frmFile& f = Open("Open Game");
  ASSERT_EQ(f.drvDrive.drive(), "/");
  ASSERT_GE(f.drvDrive.listCount(), 2);
  f.drvDrive.setDrive(drive.string());
  EXPECT_EQ(f.dirDirectory.path(), drive.string());
  // Choosing a path on "/" again returns the directory list to folder_.
  f.drvDrive.setDrive(folder_.string());
  EXPECT_EQ(f.dirDirectory.path(), folder_.string()) << "the folder last shown on that drive";
  fs::remove_all(drive);
  forms::testing::ScriptedDialogs boxes;  // no message
  // The drive's folder is gone; with no answers scripted, this change must pass without showing a
  // message.
  f.dirDirectory_Change();
  // The drive list still offers the stick; choosing it fails and goes back.
  int stick = -1;
  for (int i = 0; i < f.drvDrive.listCount(); ++i)
    if (f.drvDrive.list(i) == drive.string()) stick = i;
  ASSERT_GE(stick, 0);
  // The stick sits directly after the current entry, so a single step down the list selects it.
  ASSERT_EQ(stick, f.drvDrive.listIndex() + 1);
  forms::testing::keyPress(f.drvDrive, 40);  // the next drive down the list
  // Selecting the vanished drive logs an error and puts the previous drive and folder back.
  EXPECT_NE(CNST::LastErrorText.find("occurred, at: Form File Drive Change"), std::string::npos);
  EXPECT_EQ(f.drvDrive.drive(), "/");
  EXPECT_EQ(f.dirDirectory.path(), folder_.string());
}

TEST_F(FileDialogTest, HelpOpensTheContextOfTheButtonElseTheDefaultPage) {
  frmFile& open = Open("Open Game");
  open.cmdHelp_Click();
  open.cmdCancel_Click();
  frmFile& save = Open("Save Game As");
  save.cmdHelp_Click();
  // The Open dialog's button has context 600 and asks for that context. The Save dialog's button
  // has none, so it asks for the default topic with data 0.
  ASSERT_EQ(help_.requests.size(), 2u);
  EXPECT_EQ(help_.requests[0].helpFile, CNST::AppFolder + "Kestrovan.chm");
  EXPECT_EQ(help_.requests[0].command, forms::HelpContext);
  EXPECT_EQ(help_.requests[0].data, 600);
  EXPECT_EQ(help_.requests[1].command, forms::HelpDisplayTopic);
  EXPECT_EQ(help_.requests[1].data, 0);
  // F1 in the window opens its own context.
  save.show(0);
  forms::testing::processEvents();
  save.txtFileName.setFocus();
  // F1 in the Save dialog still asks for context 600, even though its Help button has none.
  forms::testing::keyPress(save.txtFileName, 112);
  ASSERT_EQ(help_.requests.size(), 3u);
  EXPECT_EQ(help_.requests[2].command, forms::HelpContext);
  EXPECT_EQ(help_.requests[2].data, 600);
}

TEST_F(FileDialogTest, AModalDialogAnswersThroughMessageResult) {
  Touch(folder_ / "game.sdk");
  frmFile& f = Open("Open Game");
  // later() runs the lambda while show(1) is inside its modal loop; the key press accepts the
  // typed name, which unloads the form and lets show(1) return.
  forms::testing::later([&] {
    f.txtFileName.setText("");
    forms::testing::typeText(f.txtFileName, "game");
    forms::testing::keyPress(f.txtFileName, 13);
  });
  f.show(1);
  EXPECT_FALSE(forms::loaded<frmFile>());
  EXPECT_EQ(CNST::MessageResult, CNST::AnswerOk);
  EXPECT_EQ(CNST::SelectedFileName, (folder_ / "game.sdk").string());
  frmFile& again = Open("Open Game");
  // The second dialog starts with the name accepted last time.
  EXPECT_EQ(again.txtFileName.text(), "game");
  forms::testing::later([&] { forms::testing::keyPress(again.txtFileName, 27); });
  again.show(1);
  EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
}

}  // namespace

namespace {

TEST_F(FileDialogTest, ThePlayersKeysAndClicksInTheShownDialog) {
  Touch(folder_ / "alpha.sdk");
  Touch(folder_ / "beta.sdk");
  Touch(folder_ / "gamma.sdk");
  CNST::GameFileName = (folder_ / "beta.sdk").string();
  frmFile& f = Open("Open Game");
  f.show(0);
  forms::testing::processEvents();
  // When the dialog opens, the focus goes to the name box.
  EXPECT_EQ(f.activeControl(), &f.txtFileName) << "the name box has the focus";
  // Arrows move the selection, which fills the name box.
  f.filFiles.setFocus();
  forms::testing::processEvents();
  f.filFiles.setListIndex(0);
  forms::testing::keyPress(f.filFiles, 40);
  EXPECT_EQ(f.filFiles.listIndex(), 1);
  EXPECT_EQ(f.txtFileName.text(), "beta.sdk");
  // Delete asks, deletes and empties the name box.
  {
    // Each ScriptedDialogs lives only in its own scope. The later one, "none", scripts no answers,
    // so the double click must open the file without asking anything.
    forms::testing::ScriptedDialogs boxes;
    boxes.answer(forms::vbYes);
    forms::testing::keyPress(f.filFiles, 46);
    EXPECT_EQ(boxes.calls().size(), 1u);
  }
  EXPECT_FALSE(fs::exists(folder_ / "beta.sdk"));
  EXPECT_TRUE(CNST::GameModified);
  EXPECT_EQ(f.txtFileName.text(), "");
  // Once beta.sdk is deleted, the list holds alpha and gamma, so the second row (y 15 to 29) is
  // gamma.sdk.
  ASSERT_EQ(f.filFiles.listCount(), 2);
  // A double click on an entry opens it.
  forms::testing::ScriptedDialogs none;
  // Rows are 15 pixels high: the second entry's middle.
  forms::testing::click(f.filFiles, 30, 15 + 8);
  EXPECT_EQ(f.txtFileName.text(), "gamma.sdk") << "the click fills the name box";
  forms::testing::doubleClick(f.filFiles, 30, 15 + 8);
  forms::testing::processEvents();
  EXPECT_EQ(CNST::MessageResult, CNST::AnswerOk);
  EXPECT_EQ(CNST::SelectedFileName, (folder_ / "gamma.sdk").string());
  EXPECT_FALSE(forms::loaded<frmFile>());
}

// Only a choice in the file list takes its name: Tab from the name box into the list keeps
// what the player typed, and an arrow key or a click then takes a file's name.
TEST_F(FileDialogTest, TabIntoTheFileListKeepsTheTypedName) {
  Touch(folder_ / "alpha.sdk");
  Touch(folder_ / "game one.sdk");
  Touch(folder_ / "game two.sdk");
  frmFile& f = Open("Open Game");
  f.show(0);
  ASSERT_TRUE(forms::testing::waitShown(f));
  forms::testing::processEvents();
  ASSERT_EQ(f.activeControl(), &f.txtFileName);
  // Tab leaves the typed "gam" in place and the list has no selection (-1), so the first Down
  // selects index 0, alpha.sdk, and the next selects index 1.
  forms::testing::typeText(f, "gam");
  forms::testing::keyPress(f, 9);
  forms::testing::processEvents();
  EXPECT_EQ(f.activeControl(), &f.filFiles) << "Tab goes on to the file list";
  EXPECT_EQ(f.txtFileName.text(), "gam");
  EXPECT_EQ(f.filFiles.listIndex(), -1);
  // Down chooses the first file, the next Down the second.
  forms::testing::keyPress(f, 40);
  EXPECT_EQ(f.txtFileName.text(), "alpha.sdk");
  forms::testing::keyPress(f, 40);
  EXPECT_EQ(f.txtFileName.text(), "game one.sdk");
  // Back to the name box and in again: the list keeps its choice and the typed name stays.
  forms::testing::keyPress(f, 9, forms::vbShiftMask);
  forms::testing::processEvents();
  ASSERT_EQ(f.activeControl(), &f.txtFileName);
  forms::testing::typeText(f, "gam");
  forms::testing::keyPress(f, 9);
  forms::testing::processEvents();
  EXPECT_EQ(f.activeControl(), &f.filFiles);
  EXPECT_EQ(f.txtFileName.text(), "gam");
  // A click on a row takes its name; rows are 15 pixels high.
  forms::testing::click(f.filFiles, 30, 2 * 15 + 8);
  EXPECT_EQ(f.txtFileName.text(), "game two.sdk");
}

TEST_F(FileDialogTest, TypingIntoTheShownDialogReplacesTheRememberedName) {
  // The name box takes the focus as the dialog opens, with its whole text selected, so what
  // the player types replaces the last name instead of running into it.
  CNST::LastFileName = "old game";
  frmFile& f = Open("Save Game As");
  int32_t selStart = -1, selLength = -1;
  // The checks run inside the modal loop, and their values are copied out so they can be compared
  // after show(1) returns.
  forms::testing::later([&] {
    EXPECT_TRUE(forms::testing::waitShown(f));
    forms::testing::processEvents();
    ASSERT_EQ(f.activeControl(), &f.txtFileName);
    selStart = f.txtFileName.selStart();
    selLength = f.txtFileName.selLength();
    forms::testing::typeText(f, "fresh");
    forms::testing::keyPress(f, 13);
  });
  f.show(1);
  EXPECT_EQ(selStart, 0);
  // The whole remembered name, 8 characters long, is selected from 0, so typing replaces it.
  EXPECT_EQ(selLength, int32_t(std::string("old game").size()));
  EXPECT_EQ(CNST::MessageResult, CNST::AnswerOk);
  EXPECT_EQ(CNST::GameFileName, (folder_ / "fresh.sdk").string());
  // The remembered name is the one typed, without the ".sdk" that Save added to GameFileName.
  EXPECT_EQ(CNST::LastFileName, "fresh");
}

// A name longer than the box's 60 characters, taken from the list, shows from its start with
// the caret there; a double click on it opens that file.
TEST_F(FileDialogTest, ALongNameFromTheListShowsItsStartAndADoubleClickOpensIt) {
  // 40 characters plus the 30 of the suffix give 70, more than the 60 the box shows at once. The
  // name starts with "a" and so sorts before short.sdk, into the first row.
  const std::string longName = std::string(40, 'a') + " puzzle from the newspaper.sdk";
  ASSERT_GT(longName.size(), 60u);
  Touch(folder_ / longName);
  Touch(folder_ / "short.sdk");
  frmFile& f = Open("Open Game");
  f.show(0);
  ASSERT_TRUE(forms::testing::waitShown(f));
  forms::testing::processEvents();
  forms::testing::click(f.filFiles, 30, 8);  // the first row
  EXPECT_EQ(f.txtFileName.text(), longName);
  EXPECT_EQ(f.txtFileName.selStart(), 0) << "the caret at the start, which the box shows";
  EXPECT_EQ(f.txtFileName.selLength(), 0);
  forms::testing::ScriptedDialogs none;
  forms::testing::doubleClick(f.filFiles, 30, 8);
  forms::testing::processEvents();
  EXPECT_EQ(CNST::MessageResult, CNST::AnswerOk);
  EXPECT_EQ(CNST::SelectedFileName, (folder_ / longName).string());
  EXPECT_FALSE(forms::loaded<frmFile>());
}

TEST_F(FileDialogTest, TheCloseBoxOfTheModalDialogGivesCancel) {
  Touch(folder_ / "x.sdk");
  frmFile& f = Open("Save Game As");
  forms::testing::later([&] {
    // Choosing an entry only fills the name box, so closing by the close box still yields cancel.
    f.filFiles.setListIndex(0);  // a click fills the name box; the answer stays 2
    forms::testing::closeByCloseBox(f);
  });
  f.show(1);
  EXPECT_FALSE(forms::loaded<frmFile>());
  EXPECT_EQ(CNST::MessageResult, CNST::AnswerCancel);
  // Unloading remembers the filled name with its extension, while the cancelled Save leaves
  // GameFileName empty, as SetUp left it.
  EXPECT_EQ(CNST::LastFileName, "x.sdk");
  EXPECT_EQ(CNST::GameFileName, "");
}

}  // namespace
