// The install-folder chooser in a temporary home: typed folders with real typing and clicks,
// the load's lists, the Alt keys, the folder list's clicks and the resize thresholds.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "forms/environment.h"
#include "forms/filelists.h"
#include "installer/folder_chooser.h"
#include "installer/installer_state.h"
#include "installer/message_box.h"
#include "installer_fixture.h"
#include "support/unreadable_folder.h"

using namespace MORVCNST;
using insttest::InstallerTest;
using insttest::WindowScript;
namespace fs = std::filesystem;

namespace {

class FolderChooserTest : public InstallerTest {
 protected:
  // Types a folder, presses Install and answers the message that may follow; returns the
  // message's title ("" when none came).
  std::string tryFolder(const std::string& typed, bool expectMessage) {
    std::string title;
    WindowScript script;
    script.when<frmFile>([&](frmFile& f) {
      insttest::typeInto(f.txtInstallFolder, typed);
      insttest::click(f.cmdOK);
    });
    if (expectMessage) {
      script.when<frmMsg>([&](frmMsg& m) {
        title = m.caption();
        insttest::click(m.cmdButton(0));
      });
      script.again<frmFile>([](frmFile& f) { insttest::click(f.cmdCancel); });
    }
    script.start();
    forms::form<frmFile>().show(1);
    return title;
  }
  // What a refused folder brings: the message's title and text, and whether the chooser came
  // back (it is then cancelled).
  struct Refusal {
    std::string title, text;
    bool stayed = false;
  };
  // Runs the chooser: enter puts a folder in and presses Install; atMessage runs as the
  // message comes up, before it is answered.
  Refusal refusal(const std::function<void(frmFile&)>& enter, const std::function<void()>& atMessage = {}) {
    Refusal r;
    WindowScript script;
    script.when<frmFile>(enter);
    script.when<frmMsg>([&](frmMsg& m) {
      if (atMessage) atMessage();
      r.title = m.caption();
      r.text = MessageText;
      insttest::click(m.cmdButton(0));
    });
    script.again<frmFile>([&](frmFile& f) {
      r.stayed = true;
      insttest::click(f.cmdCancel);
    });
    script.start();
    forms::form<frmFile>().show(1);
    return r;
  }
};

TEST_F(FolderChooserTest, TypedFolders) {
  insttest::writeFile(home + "/afile", "x");
  fs::create_directories(home + "/Games/K");
  fs::remove_all(home + "/Games");
  fs::create_directory_symlink(SourceFolder, home + "/srclink");

  // Blanks around a "~" folder: accepted and made.
  EXPECT_EQ(tryFolder("  ~/Kestrovan  ", false), "");
  EXPECT_EQ(MessageResult, 1);
  EXPECT_EQ(InstallFolder, home + "/Kestrovan/");
  EXPECT_TRUE(fs::is_directory(home + "/Kestrovan"));

  struct Case {
    std::string typed;
    std::string title;
    bool appended;  // "cmdOK frmFile" added to LastErrorText
  };
  const Case cases[] = {
      {"~/Games/K", "Folder error", true},
      {"", "Missing folder name", false},
      {"   ", "Missing folder name", false},
      {home + "/afile", "Folder error", true},
      {"Kestrovan", "Folder error", true},
      {SourceFolder, "Folder error", false},
      {home + "/srclink", "Folder error", false},
      {home + "/srclink/./", "Folder error", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    LastErrorText.clear();
    InstallFolder.clear();
    EXPECT_EQ(tryFolder(c.typed, true), c.title);
    EXPECT_EQ(MessageResult, 2);  // it stayed open until Cancel
    EXPECT_EQ(InstallFolder, "");
    EXPECT_EQ(LastErrorText.find("occurred, at: cmdOK frmFile\r") != std::string::npos, c.appended)
        << LastErrorText;
  }
  EXPECT_FALSE(fs::exists(home + "/Games"));
}

// A folder that cannot be read or entered is refused with "Folder error" and the error
// appended to LastErrorText; the chooser stays open until Cancel.
TEST_F(FolderChooserTest, AFolderThatCannotBeReadIsRefusedAndTheChooserStays) {
  for (const testsupport::UnreadableFolder& row : testsupport::kUnreadableFolders) {
    SCOPED_TRACE(row.what);
    const std::string target = root + "/" + row.target;
    LastErrorText.clear();
    InstallFolder.clear();
    Refusal r;
    {
      testsupport::LockedFolder locked(root, row);
      std::optional<testsupport::UnprivilegedFileAccess> as;
      r = refusal(
          [&](frmFile& f) {
            insttest::typeInto(f.txtInstallFolder, target);
            as.emplace();
            insttest::click(f.cmdOK);
          },
          [&] { as.reset(); });
    }
    EXPECT_EQ(r.title, "Folder error");
    EXPECT_EQ(r.text, "Unable to create the folder entered.\rPlease choose another.");
    EXPECT_TRUE(r.stayed);
    EXPECT_EQ(MessageResult, 2);
    EXPECT_EQ(InstallFolder, "");
    EXPECT_EQ(LastErrorText, testsupport::kDeniedError + " occurred, at: cmdOK frmFile\r");
  }
}

TEST_F(FolderChooserTest, OddButValidNamesAreMade) {
  for (const std::string& name : std::vector<std::string>{"a b", "q\"uote", "d$ollar", "pe%rcent", "back\\slash", "e=q",
                                                          "caf\xC3\xA9"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(tryFolder(home + "/" + name, false), "");
    EXPECT_EQ(MessageResult, 1);
    EXPECT_EQ(InstallFolder, home + "/" + name + "/");
    EXPECT_TRUE(fs::is_directory(home + "/" + name));
  }
}

TEST_F(FolderChooserTest, EscCancelsAndEnterInstalls) {
  WindowScript script;
  script.when<frmFile>([](frmFile& f) { forms::testing::keyPress(f, insttest::kEsc); });
  script.start();
  forms::form<frmFile>().show(1);
  EXPECT_EQ(MessageResult, 2);

  WindowScript enter;
  enter.when<frmFile>([](frmFile& f) {
    // Enter in the folder list opens a folder; elsewhere it presses Install.
    f.drvDrive.setFocus();
    forms::testing::keyPress(f, insttest::kEnter);
  });
  enter.start();
  forms::form<frmFile>().show(1);
  EXPECT_EQ(MessageResult, 1);
  EXPECT_EQ(InstallFolder, home + "/Kestrovan/");
}

// A folder pasted into the folder box is its first line only, whichever line break ends
// it: the folder made is the one the box shows.
TEST_F(FolderChooserTest, APasteOfSeveralLinesGivesTheFolderOfItsFirstLine) {
  for (const char* lineBreak : {"\r", "\n", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(lineBreak));
    fs::remove_all(home + "/Pasted");
    forms::Clipboard::setText(home + "/Pasted" + lineBreak + "second line");
    std::string shown;
    WindowScript script;
    script.when<frmFile>([&](frmFile& f) {
      forms::testing::accessKey(f, 'N');  // selects the folder box's text
      forms::testing::keyPress(f, 'V', forms::vbCtrlMask);
      shown = f.txtInstallFolder.text();
      insttest::click(f.cmdOK);
    });
    script.start();
    forms::form<frmFile>().show(1);
    EXPECT_EQ(shown, home + "/Pasted");
    EXPECT_EQ(MessageResult, 1);
    EXPECT_EQ(InstallFolder, home + "/Pasted/");
    EXPECT_TRUE(fs::is_directory(home + "/Pasted"));
    for (const auto& e : fs::directory_iterator(home))
      EXPECT_EQ(e.path().filename().string().find_first_of("\r\n"), std::string::npos) << e.path();
  }
}

// A folder name holding a NUL names no folder: Install says the folder cannot be made, the
// chooser stays, and nothing is made (not the folder the part before the NUL names either).
TEST_F(FolderChooserTest, AFolderNameHoldingANulMakesNothingAndSaysSo) {
  const std::string nul(1, '\0');
  for (const std::string& name : {home + "/nul12" + nul + "tail", "~/nul12" + nul + "tail",
                                  home + "/nul12" + nul + "/below", home + "/nul12/" + nul}) {
    SCOPED_TRACE(testing::PrintToString(name));
    const std::vector<std::string> before = insttest::treeOf(home);
    LastErrorText.clear();
    InstallFolder.clear();
    const Refusal r = refusal([&](frmFile& f) {
      f.txtInstallFolder.setText(name);  // by code: a paste or a drop stops at the NUL
      insttest::click(f.cmdOK);
    });
    EXPECT_EQ(r.title, "Folder error");
    EXPECT_EQ(r.text, "Unable to create the folder entered.\rPlease choose another.");
    EXPECT_TRUE(r.stayed);
    EXPECT_EQ(MessageResult, 2);
    EXPECT_EQ(InstallFolder, "");
    EXPECT_NE(LastErrorText.find("occurred, at: cmdOK frmFile\r"), std::string::npos) << LastErrorText;
    EXPECT_EQ(insttest::treeOf(home), before);
  }
}

TEST_F(FolderChooserTest, LoadOpensTheDefaultFolderOrTheHomeFolder) {
  {
    frmFile& f = forms::form<frmFile>();
    EXPECT_EQ(f.dirDirectory.path(), home);
    EXPECT_EQ(f.txtInstallFolder.text(), home + "/Kestrovan");
    EXPECT_EQ(MessageResult, 2);
    EXPECT_FALSE(f.Loading);
    EXPECT_EQ(f.lblDefaultFolderEntered.caption(),
              "The default folder ~/Kestrovan may already be entered below but you may choose "
              "another or enter a new one if you like.");
    f.Unload();
    forms::testing::resetForms();
  }
  fs::create_directory(home + "/Kestrovan");
  frmFile& f = forms::form<frmFile>();
  EXPECT_EQ(f.dirDirectory.path(), home + "/Kestrovan");
  EXPECT_EQ(f.txtInstallFolder.text(), home + "/Kestrovan");
}

TEST_F(FolderChooserTest, FolderListClicksAndOpeningsFillTheTextBox) {
  fs::create_directories(home + "/one");
  fs::create_directories(home + "/two");
  frmFile& f = forms::form<frmFile>();
  f.show(0);
  ASSERT_TRUE(insttest::waitShown(f));
  ASSERT_EQ(f.dirDirectory.path(), home);
  // A single click selects only: the text box gets the open folder.
  f.txtInstallFolder.setText("typed");
  int row = -1;
  for (int i = 0; i < f.dirDirectory.listCount(); ++i)
    if (f.dirDirectory.list(i) == home + "/two") row = i;
  ASSERT_GE(row, 0);
  // Rows are 15 pixels: the open folder's ancestors and itself, then its subfolders.
  int ancestors = 0;
  while (!f.dirDirectory.list(-(ancestors + 1)).empty()) ++ancestors;
  const int y = (ancestors + row) * 15 + 7;
  forms::testing::click(f.dirDirectory, 20, y);
  EXPECT_EQ(f.dirDirectory.listIndex(), row);
  EXPECT_EQ(f.txtInstallFolder.text(), home);
  // A double click opens it, and the opened folder goes in.
  forms::testing::doubleClick(f.dirDirectory, 20, y);
  EXPECT_EQ(f.dirDirectory.path(), home + "/two");
  EXPECT_EQ(f.txtInstallFolder.text(), home + "/two");
}

TEST_F(FolderChooserTest, AltKeysMoveTheFocusOnlyWithAltAlone) {
  frmFile& f = forms::form<frmFile>();
  f.show(0);
  ASSERT_TRUE(insttest::waitShown(f));
  struct Case {
    int16_t key;
    forms::Control* target;
  };
  const Case cases[] = {{'D', &f.dirDirectory}, {'V', &f.drvDrive}, {'N', &f.txtInstallFolder}};
  for (const Case& c : cases) {
    // With Shift or Ctrl held as well, nothing moves.
    for (const int extra : {forms::vbShiftMask, forms::vbCtrlMask}) {
      f.cmdCancel.setFocus();
      forms::testing::processEvents();
      forms::testing::keyPress(f, c.key, forms::vbAltMask | extra);
      forms::testing::processEvents();
      EXPECT_EQ(f.activeControl(), &f.cmdCancel) << char(c.key) << " with " << extra;
    }
    f.cmdCancel.setFocus();
    forms::testing::processEvents();
    forms::testing::keyPress(f, c.key, forms::vbAltMask);
    forms::testing::processEvents();
    EXPECT_EQ(f.activeControl(), c.target) << char(c.key);
  }
}

TEST_F(FolderChooserTest, AltChordsTypeNothingIntoTheFolderBox) {
  frmFile& f = forms::form<frmFile>();
  f.show(0);
  ASSERT_TRUE(insttest::waitShown(f));
  const std::string folder = f.txtInstallFolder.text();
  struct Chord {
    int16_t key;
    int shift;
  };
  const int alt = forms::vbAltMask, shift = forms::vbShiftMask, ctrl = forms::vbCtrlMask;
  // clang-format off
  const Chord chords[] = {{'D', alt | shift}, {'D', alt | ctrl}, {'V', alt | shift},
                          {'N', alt | ctrl},  {'X', alt},        {'Q', alt},
                          {'7', alt}};
  // clang-format on
  for (const Chord& c : chords) {
    SCOPED_TRACE(std::string(1, char(c.key)) + " with shift " + std::to_string(c.shift));
    f.txtInstallFolder.setFocus();
    f.txtInstallFolder.setSelStart(int32_t(folder.size()));
    forms::testing::processEvents();
    forms::testing::keyPress(f, c.key, c.shift);
    forms::testing::processEvents();
    EXPECT_EQ(f.txtInstallFolder.text(), folder);
    EXPECT_EQ(f.activeControl(), &f.txtInstallFolder);
  }
  // Without Alt the letters type as ever.
  forms::testing::keyPress(f, 'X');
  EXPECT_EQ(f.txtInstallFolder.text(), folder + "x");
}

TEST_F(FolderChooserTest, ResizeMovesControlsPastTheThresholds) {
  frmFile& f = forms::form<frmFile>();
  f.show(0);
  ASSERT_TRUE(insttest::waitShown(f));
  const float okLeft = f.cmdOK.left(), textTop = f.txtInstallFolder.top();
  const double frameW = f.width() - f.scaleWidth() * forms::Screen::twipsPerPixelX();
  const double frameH = f.height() - f.scaleHeight() * forms::Screen::twipsPerPixelY();
  auto sizeTo = [&](int w, int h) {
    f.move(f.left(), f.top(), float(w * forms::Screen::twipsPerPixelX() + frameW),
           float(h * forms::Screen::twipsPerPixelY() + frameH));
    forms::testing::processEvents();
  };
  sizeTo(490, 360);
  EXPECT_EQ(f.cmdOK.left(), okLeft);
  EXPECT_EQ(f.txtInstallFolder.top(), textTop);
  sizeTo(491, 361);
  EXPECT_EQ(f.cmdOK.left(), 491 - f.cmdOK.width() - 15);
  EXPECT_EQ(f.cmdCancel.left(), f.cmdOK.left());
  EXPECT_EQ(f.picInstructions.left(), 491 - f.picInstructions.width() - 15);
  EXPECT_EQ(f.dirDirectory.width(), f.picInstructions.left() - f.dirDirectory.left() - 15);
  EXPECT_EQ(f.drvDrive.width(), f.dirDirectory.width());
  EXPECT_EQ(f.txtInstallFolder.width(), 491 - f.txtInstallFolder.left() - 15);
  EXPECT_EQ(f.txtInstallFolder.top(), 361 - f.txtInstallFolder.height() - 15);
  EXPECT_EQ(f.Label1.top(), f.txtInstallFolder.top() - 17);
  EXPECT_EQ(f.dirDirectory.height(), f.Label1.top() - f.dirDirectory.top() - 10);
}

TEST_F(FolderChooserTest, PaintDrawsThreeSunkenFrames) {
  frmFile& f = forms::form<frmFile>();
  f.show(0);
  ASSERT_TRUE(insttest::waitShown(f));
  f.refresh();
  forms::testing::processEvents();
  for (forms::Control* c : std::initializer_list<forms::Control*>{&f.txtInstallFolder, &f.drvDrive, &f.dirDirectory}) {
    const int l = int(std::nearbyint(c->left())), t = int(std::nearbyint(c->top()));
    const int r = l + int(std::nearbyint(c->width())), b = t + int(std::nearbyint(c->height()));
    EXPECT_EQ(f.point(l - 1, t - 1), 0x808080);
    EXPECT_EQ(f.point(r + 1, b + 1), 0xFFFFFF);
    EXPECT_EQ(f.point(r, t - 1), 0x808080);
  }
  const forms::testing::Image grab = forms::testing::grab(f);
  grab.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/frmFile.png");
  const forms::testing::Rect text = forms::testing::controlRect(f.txtInstallFolder);
  EXPECT_EQ(grab.pixel(text.left - 1, text.top - 1), 0x808080);
  EXPECT_EQ(grab.pixel(text.left + text.width + 1, text.top + text.height + 1), 0xFFFFFF);
}

}  // namespace
