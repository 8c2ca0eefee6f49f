// The install flow in a temporary home: the welcome window, the copy over a fixture folder,
// the launchers, the questions and the closing screen, the hidden error display and the fatal
// box, the hot areas and the animation's drawing.
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "forms/runtime_error.h"
#include "forms/surface.h"
#include "forms/testing/scripted_dialogs.h"
#include "installer/folder_chooser.h"
#include "installer/install_flow.h"
#include "installer/installer_state.h"
#include "installer/message_box.h"
#include "installer_fixture.h"
#include "mainwindow/form_bevel.h"
#include "support/read_only_folder.h"

using namespace MORVCNST;
using insttest::InstallerTest;
using insttest::WindowScript;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

// Adds two helpers to InstallerTest: makeFixture fills SourceFolder with a small distribution, and
// installTo scripts the welcome window's Install click and the chooser's typed folder.
// SourceFolder ends in a slash, so names are joined to it by plain concatenation.
class InstallFlowTest : public InstallerTest {
 protected:
  // The fixture distribution: the installer, both autorun spellings, five game files, a hidden
  // file, a sub-folder, help/ with two pages, a link to a file, a dangling link, a FIFO and a
  // link to it.
  void makeFixture() {
    const std::string s = SourceFolder;
    // The installer itself, made executable. It is not in kCopied, so the copy is expected to
    // leave it behind.
    insttest::writeFile(s + "kestrovan_install", "installer", 0755);
    // Both spellings are written, but only AUTORUN.INF is in kCopied, so the lower-case one is
    // expected to be skipped.
    insttest::writeFile(s + "autorun.inf", "a");
    insttest::writeFile(s + "AUTORUN.INF", "A");
    insttest::writeFile(s + "kestrovan22", "game", 0755);
    // The mode here is 0444. The copy test expects 0644 at the target, which is the owner's write
    // bit added.
    insttest::writeFile(s + "readonly.alr", "ro", 0444);
    insttest::writeFile(s + "README", "no dot");
    insttest::writeFile(s + "win.wav", "wav");
    insttest::writeFile(s + "kestrovan.png", "png");
    // Neither .hidden nor anything under sub/ appears in kCopied.
    insttest::writeFile(s + ".hidden", "h");
    insttest::writeFile(s + "sub/inner.txt", "inner");
    insttest::writeFile(s + "help/index.html", "index");
    insttest::writeFile(s + "help/rules.html", "rules");
    fs::create_symlink(s + "win.wav", s + "link.wav");
    // The dangling link, the FIFO and the link to the FIFO are all absent from kCopied, so none of
    // them is expected to be copied.
    fs::create_symlink(s + "missing", s + "dangling");
    // An ASSERT in a void helper returns only from the helper; the calling test keeps running with
    // the failure recorded.
    ASSERT_EQ(::mkfifo((s + "pipe").c_str(), 0644), 0);
    fs::create_symlink(s + "pipe", s + "piped");
  }
  // Welcome: Install, the chooser with a typed folder; then the script's own further steps.
  void installTo(WindowScript& script, const std::string& folder, bool again = false) {
    // The second round, after the welcome window has come back, is scripted with again, as
    // ACopyErrorKeepsTheWelcomeScreenAndInstallAgainFinishes does.
    if (again)
      script.again<frmInstall>([](frmInstall& f) { insttest::click(f.cmdInstall); });
    else
      script.when<frmInstall>([](frmInstall& f) { insttest::click(f.cmdInstall); });
    // folder is captured by value because the step runs only after script.start. runMain passes a
    // temporary string that is gone by then.
    script.when<frmFile>([folder](frmFile& f) {
      insttest::typeInto(f.txtInstallFolder, folder);
      insttest::click(f.cmdOK);
    });
  }
};

// These are the relative paths treeOf is expected to give for a full install. They are in byte
// order, so upper case comes first and "kestrovan.png" comes before "kestrovan22". Folders carry a
// trailing slash. That gives nine files plus the help/ folder.
const std::vector<std::string> kCopied = {"AUTORUN.INF", "README", "help/", "help/index.html",
                                          "help/rules.html", "kestrovan.png", "kestrovan22", "link.wav",
                                          "readonly.alr", "win.wav"};

TEST_F(InstallFlowTest, TheCopyTakesTheOrdinaryFilesAndHelpWithABarPerFile) {
  makeFixture();
  const std::string target = home + "/Kestrovan";
  frmInstall& f = forms::form<frmInstall>();
  WindowScript script;
  script.when<frmFile>([&](frmFile& c) {
    insttest::typeInto(c.txtInstallFolder, target);
    // Recording starts on the welcome panel just before OK, so the calls taken later are only the
    // copy's drawing.
    f.picWelcome.startRecording();
    insttest::click(c.cmdOK);
  });
  script.start();
  // A second script drives the welcome window; both scripts are started before the modal show.
  WindowScript welcome;
  welcome.when<frmInstall>([](frmInstall& w) { insttest::click(w.cmdInstall); });
  welcome.start();
  // Cleared so that the value checked next can only come from this run.
  MessageResult = 0;
  f.show(1);
  // Every test whose copy finishes expects 6 here. The Exit path in
  // AReadOnlyTargetFileIsReplacedAndAReadOnlyFolderFails expects 7.
  EXPECT_EQ(MessageResult, 6);
  EXPECT_EQ(insttest::treeOf(target), kCopied);
  // Modes are kept, plus the owner's write bit; a link is copied as its file.
  struct stat st {};
  ASSERT_EQ(::stat((target + "/kestrovan22").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  ASSERT_EQ(::stat((target + "/readonly.alr").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // lstat is used, not stat, so a link left at the target would not read as S_ISREG.
  ASSERT_EQ(::lstat((target + "/link.wav").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(insttest::readFile(target + "/help/rules.html"), "rules");
  // One bar per file, the last reaching the right edge.
  std::vector<forms::SurfaceCall> bars;
  for (forms::SurfaceCall& c : f.picWelcome.takeRecording())
    if (c.name == "boxFill") bars.push_back(c);
  // n is 9, the kCopied entries less the help/ folder. w is 4215 / 15 = 281 pixels.
  const double n = double(kCopied.size() - 1), w = 281;  // the panel is 4215 twips wide
  ASSERT_EQ(bars.size(), size_t(n));
  for (size_t j = 0; j < bars.size(); ++j) {
    EXPECT_EQ(bars[j].args[0], 0);
    EXPECT_EQ(bars[j].args[1], 0);
    // Bar j's right edge is 281 × (j + 1) / 9: about 31.2 for the first bar and 281 for the ninth.
    // Every bar starts at 0,0.
    EXPECT_DOUBLE_EQ(bars[j].args[2], w * double(j + 1) / n);
    EXPECT_EQ(bars[j].args[4], double(CNST::Palette16[11]));
  }
  EXPECT_DOUBLE_EQ(bars.back().args[2], w);
}

TEST_F(InstallFlowTest, ACopyErrorKeepsTheWelcomeScreenAndInstallAgainFinishes) {
  makeFixture();
  const std::string target = home + "/Kestrovan";
  // The m_ name sorts between kestrovan22 and readonly.alr, which is what the checks inside the
  // message step rely on.
  const std::string middle = SourceFolder + "m_unreadable.dat";
  // Mode 0000, so an unprivileged run cannot read it.
  insttest::writeFile(middle, "secret", 0000);
  // Root reads every file: there a folder in the way makes the same file fail to be written.
  const bool root = ::geteuid() == 0;
  // As root the read succeeds, so a folder at the file's target name makes its write fail instead.
  if (root) fs::create_directories(target + "/m_unreadable.dat");
  std::string message;
  WindowScript script;
  installTo(script, target);
  script.when<frmMsg>([&](frmMsg& m) {
    message = MessageText;
    EXPECT_EQ(m.caption(), "Error");
    // The same flags value that the folder-error message uses in TheStopMessageAsAPersonSeesIt.
    EXPECT_EQ(MessageFlags, 0x201);
    // The files before the failing one stay; none after it came.
    EXPECT_TRUE(fs::exists(target + "/kestrovan22"));
    EXPECT_FALSE(fs::exists(target + "/readonly.alr"));
    ::chmod(middle.c_str(), 0644);
    fs::remove_all(target + "/m_unreadable.dat");
    insttest::click(m.cmdButton(0));
  });
  // These are the Install click and chooser step for the welcome window's return after the message
  // is answered.
  installTo(script, target, true);
  script.start();
  MessageResult = 0;
  forms::form<frmInstall>().show(1);
  EXPECT_EQ(message, "File, folder, or device error.\r\rCheck drive and path.\r\r");
  // The recorded error depends on which failure the run met: the unreadable source or the folder
  // in the way.
  EXPECT_EQ(LastErrorText, root ? "Path/File access error, Error #75\r occurred, at: Form File Command OK"
                                : "Permission denied, Error #70\r occurred, at: Form File Command OK");
  EXPECT_EQ(MessageResult, 6);
  EXPECT_TRUE(fs::exists(target + "/readonly.alr"));
  // The once-unreadable file arrives whole on the second pass.
  EXPECT_EQ(insttest::readFile(target + "/m_unreadable.dat"), "secret");
}

TEST_F(InstallFlowTest, AReadOnlyTargetFileIsReplacedAndAReadOnlyFolderFails) {
  insttest::writeFile(SourceFolder + "a.txt", "new");
  const std::string target = home + "/K";
  // A read-only file already sits at the target, and the copy still puts the new bytes in its
  // place.
  insttest::writeFile(target + "/a.txt", "old", 0444);
  WindowScript script;
  installTo(script, target);
  script.start();
  forms::form<frmInstall>().show(1);
  EXPECT_EQ(insttest::readFile(target + "/a.txt"), "new");

  // The folder is read-only from the chooser's OK until the failure is told.
  const std::string locked = home + "/locked";
  fs::create_directories(locked);
  // The guard is held in an optional so it can start inside the chooser step, after typing, and
  // end inside the message step. The check after the run shows it was ended, which proves the
  // message came.
  std::optional<testsupport::ReadOnlyFolder> guard;
  WindowScript again;
  again.when<frmInstall>([](frmInstall& f) { insttest::click(f.cmdInstall); });
  again.when<frmFile>([&](frmFile& f) {
    insttest::typeInto(f.txtInstallFolder, locked);
    guard.emplace(locked);
    insttest::click(f.cmdOK);
  });
  again.when<frmMsg>([&](frmMsg& m) {
    guard.reset();
    // The copy's failure, not the chooser's refusal of the folder (which keeps the chooser up).
    ASSERT_EQ(m.caption(), "Error") << MessageText;
    insttest::click(m.cmdButton(0));
  });
  // After the failure the welcome window returns, and Exit ends the run, which is expected to give
  // 7.
  again.again<frmInstall>([](frmInstall& f) { insttest::click(f.cmdExit); });
  again.start();
  forms::form<frmInstall>().show(1);
  EXPECT_FALSE(guard.has_value()) << "the failure was told";
  EXPECT_EQ(MessageResult, 7);
  // The read-only folder received nothing.
  EXPECT_FALSE(fs::exists(locked + "/a.txt"));
}

// Every entry below a folder, links not followed: its path, kind and bytes or link target.
std::vector<std::string> snapshotOf(const std::string& folder) {
  std::vector<std::string> out;
  for (const std::string& rel : insttest::treeOf(folder)) {
    const fs::path p = fs::path(folder) / rel;
    // symlink_status describes a link itself rather than its target, so a link that is replaced or
    // re-pointed changes its line.
    const fs::file_status st = fs::symlink_status(p);
    // Type and permission bits are written as integers, so a chmod also shows.
    std::string line =
        rel + " " + std::to_string(int(st.type())) + " " + std::to_string(int(st.permissions()));
    if (fs::is_symlink(st)) line += " -> " + fs::read_symlink(p).string();
    // Contents are read only for regular files, so a write through a link into an outside file
    // shows up as changed bytes.
    if (fs::is_regular_file(st)) line += " " + insttest::readFile(p.string());
    out.push_back(line);
  }
  return out;
}

// Links planted in the chosen folder under the game's file names and under help: the install
// replaces each by a file (help by a folder) of its own and never writes where a link points,
// outside the folder or back into the distribution.
TEST_F(InstallFlowTest, AnInstallReplacesLinksInTheFolderNeverWhatTheyPointAt) {
  makeFixture();
  const std::string outside = root + "/outside";
  insttest::writeFile(outside + "/files/help", "victim help", 0600);
  insttest::writeFile(outside + "/folder/inside", "victim inside", 0600);
  insttest::writeFile(outside + "/pages/index.html", "victim page", 0600);
  // There are seven names: the kCopied entries without a slash, with help/ left out.
  std::vector<std::string> names;  // the copied names at the folder's top
  for (const std::string& rel : kCopied)
    if (rel.find('/') == std::string::npos) names.push_back(rel);
  // Each outside file gets known bytes, so a write through a planted link would change the
  // snapshot.
  for (const std::string& n : names)
    insttest::writeFile(outside + "/files/" + n, "victim " + n, 0600);
  // create_symlink(to, at) makes a link at "at" that points to "to".
  const auto link = [](const std::string& to, const std::string& at) {
    fs::create_symlink(to, at);
  };
  // Each row is one way of filling the folder before the install, and each row gets a fresh
  // folder.
  struct Row {
    const char* what;
    // What is planted at a file's name, and at help.
    std::function<void(const std::string& name, const std::string& at)> file;
    std::function<void(const std::string& at)> help;
  } rows[] = {
      {"links to regular files elsewhere",
       [&](const std::string& n, const std::string& at) { link(outside + "/files/" + n, at); },
       [&](const std::string& at) { link(outside + "/files/help", at); }},
      {"dangling links",
       [&](const std::string& n, const std::string& at) { link(outside + "/missing/" + n, at); },
       [&](const std::string& at) { link(outside + "/missing/help", at); }},
      {"links to a folder",
       [&](const std::string&, const std::string& at) { link(outside + "/folder", at); },
       [&](const std::string& at) { link(outside + "/pages", at); }},
      {"links to the distribution's own files",
       [&](const std::string& n, const std::string& at) { link(SourceFolder + n, at); },
       [&](const std::string& at) { link(SourceFolder + "help", at); }},
      {"regular files, and links inside a help folder",
       [](const std::string&, const std::string& at) { insttest::writeFile(at, "old", 0444); },
       [&](const std::string& at) {
         // A real help folder, holding a regular file and a link that points out to the outside
         // page.
         insttest::writeFile(at + "/index.html", "old page");
         link(outside + "/pages/index.html", at + "/rules.html");
       }},
      {"nothing", [](const std::string&, const std::string&) {}, [](const std::string&) {}},
  };
  // Both snapshots are taken once, before any row; every row must leave both trees exactly as they
  // were.
  const std::vector<std::string> outsideBefore = snapshotOf(outside);
  const std::vector<std::string> sourceBefore = snapshotOf(SourceFolder);
  int k = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // K0 to K5, one folder per row, so no row sees another row's leftovers.
    const std::string target = home + "/K" + std::to_string(k++);
    fs::create_directories(target);
    for (const std::string& n : names) row.file(n, target + "/" + n);
    row.help(target + "/help");
    WindowScript script;
    installTo(script, target);
    script.start();
    MessageResult = 0;
    forms::form<frmInstall>().show(1);
    EXPECT_EQ(MessageResult, 6);
    EXPECT_EQ(LastErrorText, "");
    EXPECT_EQ(insttest::treeOf(target), kCopied);
    // symlink_status is used here, so help must be a real folder and not a link to one.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(target + "/help")));
    for (const std::string& rel : kCopied) {
      // Folder entries end with a slash and are checked above.
      if (rel.back() == '/') continue;
      // symlink_status again, so a planted link left in place fails here even if it points at the
      // right bytes.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target + "/" + rel))) << rel;
      EXPECT_EQ(insttest::readFile(target + "/" + rel), insttest::readFile(SourceFolder + rel))
          << rel;
    }
    EXPECT_EQ(snapshotOf(outside), outsideBefore);
    EXPECT_EQ(snapshotOf(SourceFolder), sourceBefore);
  }
}

TEST_F(InstallFlowTest, TheSourceFolderAsTargetChangesNothing) {
  makeFixture();
  const auto before = insttest::treeOf(SourceFolder);
  std::string text;
  WindowScript script;
  // SourceFolder is typed with its trailing slash, and the chooser still refuses it.
  installTo(script, SourceFolder);
  script.when<frmMsg>([&](frmMsg& m) {
    text = MessageText;
    insttest::click(m.cmdButton(0));
  });
  // The refusal brings the chooser back. Cancel returns to the welcome window, where Exit ends the
  // run.
  script.again<frmFile>([](frmFile& f) { insttest::click(f.cmdCancel); });
  script.again<frmInstall>([](frmInstall& f) { insttest::click(f.cmdExit); });
  script.start();
  forms::form<frmInstall>().show(1);
  EXPECT_EQ(text, "This is the folder the installer runs from.\rPlease choose another.");
  // The distribution is untouched, down to the game file's bytes.
  EXPECT_EQ(insttest::treeOf(SourceFolder), before);
  EXPECT_EQ(insttest::readFile(SourceFolder + "kestrovan22"), "game");
}

// Main in-process, with the installer's folder set to the fixture.
class MainFlowTest : public InstallFlowTest {
 protected:
  // Every MainFlowTest starts with the fixture distribution in place.
  void SetUp() override {
    InstallFlowTest::SetUp();
    makeFixture();
    std::string src = SourceFolder;
    // The app path is given without the trailing slash and Main adds one, as the Exit test shows
    // SourceFolder equal to root + "/source/".
    src.pop_back();
    forms::testing::setAppPath(src);
  }
  // Runs Main answering Install into ~/Kestrovan, then the two questions.
  std::vector<std::string> runMain(int16_t desktop, int16_t menu) {
    std::vector<std::string> closing;
    WindowScript script;
    // The folder is typed with ~, and the closing text shows it expanded to home + "/Kestrovan/".
    installTo(script, "~/Kestrovan");
    // After the copy, the welcome window asks its first question with Yes and No on its two
    // buttons, and the key given answers it.
    script.when<frmInstall>([desktop](frmInstall& f) {
      EXPECT_EQ(f.Label5(3).caption(), "to your desktop?");
      EXPECT_EQ(f.cmdInstall.caption(), "&Yes");
      EXPECT_EQ(f.cmdExit.caption(), "&No");
      forms::testing::keyPress(f, desktop);
    });
    script.when<frmInstall>([menu](frmInstall& f) {
      EXPECT_EQ(f.Label5(3).caption(), "to your programs menu?");
      forms::testing::keyPress(f, menu);
    });
    // On the closing screen its five lines are collected, Install is hidden, and Exit spans the
    // window with 16 pixels on each side.
    script.when<frmInstall>([&](frmInstall& f) {
      for (int k = 0; k < 5; ++k) closing.push_back(f.Label5(k).caption());
      EXPECT_FALSE(f.cmdInstall.visible());
      EXPECT_EQ(f.cmdExit.caption(), "E&xit");
      EXPECT_EQ(f.cmdExit.left(), 16);
      EXPECT_EQ(f.cmdExit.width(), f.scaleWidth() - 32);
      insttest::click(f.cmdExit);
    });
    script.start();
    // Main runs the whole flow, and the script drives each window it shows.
    Main();
    return closing;
  }
};

TEST_F(MainFlowTest, ExitOrTheCloseBoxOnTheWelcomeScreenCopiesNothing) {
  WindowScript script;
  script.when<frmInstall>([](frmInstall& f) { insttest::click(f.cmdExit); });
  script.start();
  Main();
  EXPECT_EQ(SourceFolder, root + "/source/");
  // After Main returns, the welcome window is unloaded.
  EXPECT_FALSE(forms::loaded<frmInstall>());
  WindowScript close;
  close.when<frmInstall>([](frmInstall& f) { forms::testing::closeByCloseBox(f); });
  close.start();
  // A second Main runs in the same test, closed this time by the close box.
  Main();
  EXPECT_FALSE(fs::exists(home + "/Kestrovan"));
}

TEST_F(MainFlowTest, ACancelledChooserKeepsTheWelcomeScreen) {
  WindowScript script;
  script.when<frmInstall>([](frmInstall& f) { insttest::click(f.cmdInstall); });
  script.when<frmFile>([](frmFile& f) { forms::testing::keyPress(f, insttest::kEsc); });
  script.again<frmInstall>([](frmInstall& f) {
    EXPECT_EQ(f.Label5(0).caption(), "Welcome to Kestrovan");
    insttest::click(f.cmdExit);
  });
  script.start();
  Main();
  EXPECT_FALSE(fs::exists(home + "/Kestrovan"));
}

TEST_F(MainFlowTest, NoLauncherNamesTheFolderAndTheGame) {
  const auto closing = runMain(insttest::kEnter, insttest::kEnter);  // Enter answers No
  EXPECT_THAT(closing, ElementsAre("Installation complete", "To play Kestrovan navigate to ",
                                   home + "/Kestrovan/", "and run the file named kestrovan22", "Enjoy!"));
  // ShortcutsCreated counts the launchers made, which is none when both answers are No.
  EXPECT_EQ(ShortcutsCreated, 0);
  EXPECT_FALSE(fs::exists(home + "/Desktop/Kestrovan.desktop"));
  EXPECT_FALSE(fs::exists(home + "/.local/share/applications/Kestrovan.desktop"));
}

TEST_F(MainFlowTest, OneOrTwoLaunchersEndWithEnjoy) {
  auto closing = runMain(insttest::kEsc, insttest::kEnter);  // Esc answers Yes
  // With any launcher the directions go away: the five lines are the title, a blank, Enjoy! and
  // two more blanks.
  EXPECT_THAT(closing, ElementsAre("Installation complete", "", "Enjoy!", "", ""));
  EXPECT_EQ(ShortcutsCreated, 1);
  EXPECT_TRUE(fs::exists(home + "/Desktop/Kestrovan.desktop"));
  EXPECT_FALSE(fs::exists(home + "/.local/share/applications/Kestrovan.desktop"));
  // Reset so that the next count belongs to this run alone; the same ~/Kestrovan is installed
  // again.
  ShortcutsCreated = 0;
  // This run answers Yes to both. The desktop launcher from the first run is still there, so only
  // the menu launcher is checked.
  closing = runMain(insttest::kEsc, insttest::kEsc);
  EXPECT_THAT(closing, ElementsAre("Installation complete", "", "Enjoy!", "", ""));
  EXPECT_EQ(ShortcutsCreated, 2);
  EXPECT_TRUE(fs::exists(home + "/.local/share/applications/Kestrovan.desktop"));
}

TEST_F(MainFlowTest, CtrlAltEShowsTheLastErrorOnlyWithExactlyCtrlAndAlt) {
  // Records each message box that is asked for and answers it with 1, so no real box opens.
  forms::testing::ScriptedDialogs boxes;
  boxes.answer(1);
  WindowScript script;
  script.when<frmInstall>([](frmInstall& f) {
    // Only the last of the three presses brings a box. The first finds LastErrorText empty, and
    // the mask 7 holds more than Ctrl and Alt.
    forms::testing::keyPress(f, 'E', 6);  // nothing recorded
    LastErrorText = "Something, Error #5\r occurred, at: Here";
    forms::testing::keyPress(f, 'E', 7);
    forms::testing::keyPress(f, 'E', 6);
    insttest::click(f.cmdExit);
  });
  script.start();
  Main();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].prompt, "Something, Error #5\r occurred, at: Here");
  EXPECT_EQ(boxes.calls()[0].flags, forms::vbInformation);
  EXPECT_EQ(boxes.calls()[0].title, "Last Error");
}

TEST_F(MainFlowTest, AFailureInMainShowsTheFatalBox) {
  forms::testing::ScriptedDialogs boxes;
  boxes.answer(1);
  LastErrorText = "before\r";
  // Makes Main throw runtime error 7 so that the fatal path runs.
  SetMainFaultForTest([] { throw forms::RuntimeError::of(7); });
  Main();
  // The error is appended to what LastErrorText already held, not written over it.
  EXPECT_EQ(LastErrorText, "before\rOut of memory, Error #7 occurred, at: Sub Main\r");
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].prompt,
            "Unfortunately, an error has occurred which prevents automatic installation of Kestrovan.\r\r"
            "However, if you're attempting to install from a Kestrovan CD, you can manually copy the game "
            "files and create shortcuts yourself.\r\r"
            "If you're attempting to install from a Kestrovan self-extracting zip file such as "
            "Kestrovan.exe, you can extract the game files using any standard zip program and create "
            "shortcuts yourself.\r\r"
            "Place all game files in a single folder, then run the file kestrovan22 to play Kestrovan.");
  EXPECT_EQ(boxes.calls()[0].flags, forms::vbCritical);
  EXPECT_EQ(boxes.calls()[0].title, "Installation error");
  // The fatal path leaves no welcome window loaded.
  EXPECT_FALSE(forms::loaded<frmInstall>());
}

TEST_F(MainFlowTest, ARootFolderGivesOneSlash) {
  // With the app path at the filesystem root, SourceFolder gets no second slash.
  forms::testing::setAppPath("/");
  WindowScript script;
  script.when<frmInstall>([](frmInstall& f) { insttest::click(f.cmdExit); });
  script.start();
  Main();
  EXPECT_EQ(SourceFolder, "/");
}

TEST_F(InstallFlowTest, ActivationPutsThePointerOnExitAndStartsTheTimer) {
  // Set to -1 before the first activation, which is then expected to have moved the pointer, as
  // recorded in pointerMoves.
  SnapCursorToDefault = -1;
  frmInstall& f = forms::form<frmInstall>();
  f.show(0);
  ASSERT_TRUE(insttest::waitShown(f));
  forms::testing::processEvents();
  ASSERT_FALSE(pointerMoves.empty());
  auto R = [](double v) { return std::nearbyint(v); };
  // Expected pointer x in pixels, rounded as the code rounds. It is the button's left, plus the
  // window's left (twips / 15), plus half of the window's extra width over its inner width, plus
  // half the button's width.
  const double x = R(R(f.cmdExit.left() + double(int64_t(R(f.left())) / 15) +
                       (double(int64_t(R(f.width())) / 15) - f.scaleWidth()) / 2) +
                     f.cmdExit.width() / 2);
  // Expected y is the button's top plus the window's top, plus the whole of its extra height over
  // the inner height, plus half the button's height.
  const double y = R(R(f.cmdExit.top() + double(int64_t(R(f.top())) / 15) + double(int64_t(R(f.height())) / 15) -
                       f.scaleHeight()) +
                     f.cmdExit.height() / 2);
  EXPECT_EQ(pointerMoves.back(), std::make_pair(int32_t(x), int32_t(y)));
  EXPECT_TRUE(f.Timer1.enabled());
  // The activation enables the timer at 80 ms.
  EXPECT_EQ(f.Timer1.interval(), 80);
  // Each activation puts the speed back at 80 ms.
  f.Timer1.setInterval(20);
  f.Form_Activate();
  EXPECT_EQ(f.Timer1.interval(), 80);
}

TEST(HotAreas, ChangeTheSpeedAndTurn) {
  auto run = [](int area, int clicks) {
    std::vector<int32_t> seen;
    // Starts at interval 80 ms and direction 1, as after activation.
    AnimationSpeed s{80, 1};
    for (int i = 0; i < clicks; ++i) {
      const int32_t before = s.direction;
      s = HotAreaSpeed(s, area);
      seen.push_back(s.direction != before ? -1 : s.interval);  // -1 marks the turn
    }
    return seen;
  };
  // Area 1 from direction 1 first slows to 110, then turns, then each click takes 30 off (80, 50,
  // 20). After 20 the interval becomes 30 and stays there.
  EXPECT_THAT(run(1, 7), ElementsAre(110, -1, 80, 50, 20, 30, 30));
  // Area 2 from direction 1 speeds up at once: 50, then 20, then 30.
  EXPECT_THAT(run(2, 3), ElementsAre(50, 20, 30));
  // The right area's turn, from direction -1 and a slow interval; then it slows down.
  AnimationSpeed s = HotAreaSpeed({110, -1}, 2);
  EXPECT_EQ(s.direction, 1);
  EXPECT_EQ(s.interval, 110);
  s = HotAreaSpeed({80, -1}, 2);
  EXPECT_EQ(s.interval, 110);
  EXPECT_EQ(s.direction, -1);
  // The areas' edges.
  EXPECT_EQ(HotAreaAt(32, 20), 1);
  EXPECT_EQ(HotAreaAt(31, 20), 0);
  EXPECT_EQ(HotAreaAt(53, 61), 1);
  EXPECT_EQ(HotAreaAt(54, 30), 2);
  EXPECT_EQ(HotAreaAt(73, 30), 2);
  EXPECT_EQ(HotAreaAt(74, 30), 0);
  EXPECT_EQ(HotAreaAt(40, 19), 0);
  EXPECT_EQ(HotAreaAt(40, 62), 0);
}

TEST_F(InstallFlowTest, APressOnTheWindowChangesTheTimer) {
  frmInstall& f = forms::form<frmInstall>();
  f.show(0);
  ASSERT_TRUE(insttest::waitShown(f));
  f.Form_Activate();
  // (40, 30) lies in area 1, so from 80 and direction 1 the interval slows to 110, as in the first
  // step of run(1, 7).
  forms::testing::click(f, 40, 30, 1);
  EXPECT_EQ(f.Timer1.interval(), 110);
  // (60, 30) lies in area 2, and the interval goes back to 80.
  forms::testing::click(f, 60, 30, 2);
  EXPECT_EQ(f.Timer1.interval(), 80);
  // y 70 lies outside the areas, so nothing changes.
  forms::testing::click(f, 40, 70, 1);  // outside
  EXPECT_EQ(f.Timer1.interval(), 80);
}

TEST(GridColours, RawNumbersMapOntoPaletteOneToFifteen) {
  EXPECT_EQ(GridCellColor(0), 1);
  // 153391689 is still colour 1 and one more gives 2; the largest 32-bit value gives 15.
  EXPECT_EQ(GridCellColor(153391689u), 1);
  EXPECT_EQ(GridCellColor(153391690u), 2);
  EXPECT_EQ(GridCellColor(4294967295u), 15);
}

TEST_F(InstallFlowTest, ATickDrawsTwoRaisedMiniGrids) {
  uint32_t next = 0;
  // The grid draws from this generator: 0 first, then 306783378 more on each call, wrapping as
  // uint32_t.
  SetGridRandomSource([&] {
    const uint32_t v = next;
    next += 306783378u;  // one palette step per cell
    return v;
  });
  frmInstall& f = forms::form<frmInstall>();
  f.show(0);
  ASSERT_TRUE(insttest::waitShown(f));
  // The timer is turned off so that only the tick called next draws.
  f.Timer1.setEnabled(false);
  f.Timer1_Timer();
  const int a = int(std::nearbyint(f.picWelcome.left()));
  // The two grids: one at the panel's left, and one 28 pixels in from its right edge.
  const int b = int(std::nearbyint(f.picWelcome.left() + f.picWelcome.width() - 28));
  for (int x : {a, b}) {
    // White on the top and left edges and black on the right and bottom give the raised look.
    EXPECT_EQ(f.point(x, 19), 0xFFFFFF);
    EXPECT_EQ(f.point(x, 47), 0xFFFFFF);
    EXPECT_EQ(f.point(x + 29, 19), 0);
    EXPECT_EQ(f.point(x + 15, 48), 0);
    EXPECT_EQ(f.point(x + 1, 20), 0);
    EXPECT_EQ(f.point(x + 10, 30), 0);
    EXPECT_EQ(f.point(x + 5, 29), 0);
  }
  // Cells column by column, each of palette 1..15 in the generator's order.
  std::vector<int32_t> cells;
  // Cell centres are at x + 9i + 5 and y 9j + 24, with i outer, so the eighteen cells are read
  // column by column, grid a first and then grid b.
  for (int x : {a, b})
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) cells.push_back(f.point(x + 9 * i + 5, 9 * j + 24));
  for (size_t k = 0; k < cells.size(); ++k) {
    // k * 306783378 is computed in size_t and cast to uint32_t, so it wraps just as the
    // generator's own sum does. That way k = 17 matches the eighteenth value drawn.
    const int32_t expected = CNST::Palette16[GridCellColor(uint32_t(k * 306783378u))];
    EXPECT_EQ(cells[k], expected) << k;
  }
  EXPECT_EQ(f.point(a + 2, 21), CNST::Palette16[1]);
}

TEST_F(InstallFlowTest, TheWelcomeScreenAsAPersonSeesIt) {
  frmInstall& f = forms::form<frmInstall>();
  f.show(0);
  ASSERT_TRUE(insttest::waitShown(f));
  // The timer is turned off so the animation does not draw over the pixels being read.
  f.Timer1.setEnabled(false);
  f.refresh();
  forms::testing::processEvents();
  EXPECT_EQ(f.caption(), "Kestrovan Installation");
  EXPECT_EQ(f.lblVersion.caption(), "Version 2.2");
  // Centred on the inner width known at load; the first window of a run learns the frame's
  // size only once it is framed, which may take a few pixels off the width.
  EXPECT_NEAR(f.lblKestrovan.left(), (f.scaleWidth() - f.lblKestrovan.width()) / 2, 2.5);
  EXPECT_EQ(f.lblTM.left(), f.lblKestrovan.left() + f.lblKestrovan.width());
  EXPECT_EQ(f.lblTM.caption(), "\xE2\x84\xA2");
  const forms::testing::Image grab = forms::testing::grab(f);
  grab.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/frmInstall.png");
  // The panel, its frame rings, the bevel and the etched line.
  const int pl = int(std::nearbyint(f.picWelcome.left())), pt = int(std::nearbyint(f.picWelcome.top()));
  const int pw = int(std::nearbyint(f.picWelcome.width())), ph = int(std::nearbyint(f.picWelcome.height()));
  // Colours are packed with red in the low byte, as the split further down shows. So 0xFF0000 is
  // blue here, and 0x0000FF in the stop message is red.
  EXPECT_EQ(grab.pixel(pl + pw - 3, pt + ph - 3), 0xFF0000);  // RGB(0, 0, 255)
  // The sunken ring: gray above and to the left of the panel, white below and to the right.
  EXPECT_EQ(f.point(pl - 1, pt - 1), 0x808080);
  EXPECT_EQ(f.point(pl + pw + 1, pt + ph + 1), 0xFFFFFF);
  // The form's bevel: white at the top-left corner, gray at the top-right.
  EXPECT_EQ(f.point(0, 0), 0xFFFFFF);
  EXPECT_EQ(f.point(f.scaleWidth() - 1, 0), 0x808080);
  // Halfway between the version label's bottom and lblWWW's top there is a black line with white
  // just below it, giving the etched look.
  const int y = int(std::nearbyint((f.lblVersion.top() + f.lblVersion.height() + f.lblWWW.top()) / 2));
  EXPECT_EQ(f.point(f.lblWWW.left() + 5, y), 0);
  EXPECT_EQ(f.point(f.lblWWW.left() + 5, y + 1), 0xFFFFFF);
  // The title is centred: its blue pixels balance around the middle.
  const forms::testing::Rect title = forms::testing::controlRect(f.lblKestrovan);
  int minX = grab.width(), maxX = -1;
  // Scans every pixel in the title's rows, from x 0 to its right edge, and keeps the leftmost and
  // rightmost strongly blue ones.
  for (int yy = title.top; yy < title.top + title.height; ++yy)
    for (int xx = 0; xx < title.left + title.width; ++xx) {
      const int32_t px = grab.pixel(xx, yy);
      const int r = px & 0xFF, g = (px >> 8) & 0xFF, b = (px >> 16) & 0xFF;
      if (b > 200 && r < 80 && g < 80) {
        minX = std::min(minX, xx);
        maxX = std::max(maxX, xx);
      }
    }
  ASSERT_GE(maxX, 0);
  // The middle of the blue span must be within 6 pixels of the middle of the inner width.
  EXPECT_NEAR((minX + maxX) / 2.0, f.scaleWidth() / 2.0, 6);
}

TEST_F(InstallerTest, TheStopMessageAsAPersonSeesIt) {
  MessageText = "Unable to create the folder entered.\rPlease choose another.";
  MessageTitle = "Folder error";
  MessageFlags = 0x201;
  // The message globals are set first, and then the box is shown.
  ShowMessage(0);
  frmMsg& f = forms::form<frmMsg>();
  ASSERT_TRUE(insttest::waitShown(f));
  forms::testing::processEvents();
  const forms::testing::Image grab = forms::testing::grab(f);
  grab.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/frmMsg.png");
  const forms::testing::Rect icon = forms::testing::controlRect(f.picDisplay);
  EXPECT_EQ(grab.pixel(icon.left + 4, icon.top + 12), 0x0000FF)  // the red disc
  ;
  // The icon sits to the right of the message text.
  EXPECT_GT(f.picDisplay.left(), f.lblMsg.left() + f.lblMsg.width() - 1);
  // Near its top-left corner the box is white, as the welcome window's top-left corner is.
  EXPECT_EQ(grab.pixel(2, 2), 0xFFFFFF);
}

}  // namespace
