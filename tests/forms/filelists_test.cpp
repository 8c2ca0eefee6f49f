// Drive, folder and file lists on a scratch folder.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "forms/filelists.h"
#include "forms_test_support.h"
#include "support/working_folder.h"

namespace {

using namespace formstest;

// Three file-list controls on one form. Each handler appends a line to log, so a test can check
// which events were raised and in what order.
struct frmFile : forms::Form {
  forms::DirListBox dirDirectory{this};
  forms::DriveListBox drvDrive{this};
  forms::FileListBox filFiles{this};
  std::vector<std::string> log;
  frmFile() {
    move(0, 0, 7332, 3816);
    dirDirectory.move(16, 24, 161, 159);
    drvDrive.move(16, 216, 161, 23);
    filFiles.move(200, 56, 161, 131);
    // OpenFailed hands over the error rather than throwing, so the log records its number.
    dirDirectory.onChange = [this] { log.push_back("dir change"); };
    dirDirectory.onClick = [this] { log.push_back("dir click"); };
    dirDirectory.onOpenFailed = [this](const forms::RuntimeError& e) {
      log.push_back("dir open failed " + std::to_string(e.number));
    };
    filFiles.onClick = [this] { log.push_back("file click"); };
    filFiles.onDblClick = [this] { log.push_back("file dblclick"); };
  }
};

class FileLists : public FormsTest {
 protected:
  // Each name becomes an empty file. The dot-led file and ".git" test hidden entries, mixed case
  // tests ordering, and "sub one" tests a folder name with a blank.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString();
    for (const char* name : {"README", "ring 2.alr", "Ring 3.ALR", ".hidden.alr", "b.sdk", "A.sdk", "c.txt"}) {
      QFile f(dir.filePath(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(dir.path()).mkdir("sub one");
    QDir(dir.path()).mkdir(".git");
  }
  QTemporaryDir dir;
  std::string root;
};

// Reads rows 0 to listCount() - 1 through the control's own interface, not the widget.
std::vector<std::string> names(forms::FileListBox& l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.listCount(); ++i) out.push_back(l.list(i));
  return out;
}

TEST_F(FileLists, PatternsOrderAndHiddenFiles) {
  frmFile& f = forms::form<frmFile>();
  f.filFiles.setPath(root);
  struct Case {
    const char* pattern;
    std::vector<std::string> files;
  } cases[] = {
      {"*.*", {"A.sdk", "b.sdk", "c.txt", "README", "ring 2.alr", "Ring 3.ALR"}},
      {"*.alr", {"ring 2.alr", "Ring 3.ALR"}},
      {"*.sdk;*.txt", {"A.sdk", "b.sdk", "c.txt"}},
      {"*.win", {}},
  };
  for (const Case& c : cases) {
    f.filFiles.setPattern(c.pattern);
    EXPECT_EQ(names(f.filFiles), c.files) << c.pattern;
    // Every new pattern refills the list and leaves no row selected.
    EXPECT_EQ(f.filFiles.listIndex(), -1);
    EXPECT_EQ(f.filFiles.fileName(), "");
  }
}

TEST_F(FileLists, FileListSelectionRowsAndErrors) {
  frmFile& f = forms::form<frmFile>();
  f.filFiles.setPath(root);
  // Under the default pattern row 2 is the third name, "c.txt"; choosing it by code raises Click
  // once.
  f.filFiles.setListIndex(2);
  EXPECT_EQ(f.filFiles.fileName(), "c.txt");
  EXPECT_EQ(f.log, (std::vector<std::string>{"file click"}));
  // Choosing the row that is already selected raises no second Click.
  f.filFiles.setListIndex(2);
  EXPECT_EQ(f.log.size(), 1u);
  // Index 6 is one past the six visible files, so it raises instead of clearing the selection.
  EXPECT_THROW(f.filFiles.setListIndex(6), forms::RuntimeError);
  auto* w = static_cast<QListWidget*>(widgetOf(f.filFiles));
  // Rows are 15 pixels high.
  EXPECT_EQ(w->visualItemRect(w->item(0)).height(), 15);
  try {
    // A missing folder raises 76 and the list keeps the folder it had.
    f.filFiles.setPath(root + "/missing");
    ADD_FAILURE();
  } catch (const forms::RuntimeError& e) {
    EXPECT_EQ(e.number, 76);
  }
  EXPECT_EQ(f.filFiles.path(), root);
}

// However the focus comes to the file list (Tab, Shift+Tab, code), no file becomes selected
// and no Click is raised; then an arrow key or a click chooses a file as ever.
TEST_F(FileLists, TheFileListGetsTheFocusWithNothingSelected) {
  frmFile& f = forms::form<frmFile>();
  f.filFiles.setPath(root);
  f.filFiles.setPattern("*.sdk");
  ASSERT_EQ(names(f.filFiles), (std::vector<std::string>{"A.sdk", "b.sdk"}));
  showAndWait(f);
  // Each way of arriving starts from the same state: selection cleared by refresh, focus on the
  // drive list, empty log. That way any Click seen can only come from the arrival.
  const struct {
    const char* how;
    std::function<void()> arrive;
  } ways[] = {
      {"Tab from the drive list", [&] { forms::testing::keyPress(f.drvDrive, 9); }},
      {"Shift+Tab from the folder list",
       [&] {
         // The folder list must hold the focus before Shift+Tab is pressed in it, so pending focus
         // events are processed first.
         f.dirDirectory.setFocus();
         forms::testing::processEvents();
         forms::testing::keyPress(f.dirDirectory, 9, forms::vbShiftMask);
       }},
      {"code", [&] { f.filFiles.setFocus(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    f.filFiles.refresh();  // nothing selected
    f.drvDrive.setFocus();
    forms::testing::processEvents();
    f.log.clear();
    way.arrive();
    forms::testing::processEvents();
    EXPECT_EQ(f.activeControl(), &f.filFiles);
    EXPECT_EQ(f.filFiles.listIndex(), -1);
    EXPECT_EQ(f.filFiles.fileName(), "");
    EXPECT_EQ(f.log, std::vector<std::string>{});
    // Down takes the first file, and the next Down the second.
    forms::testing::keyPress(f.filFiles, 40);
    // Key code 40 is Down, as the comment above says.
    EXPECT_EQ(f.filFiles.fileName(), "A.sdk");
    forms::testing::keyPress(f.filFiles, 40);
    EXPECT_EQ(f.filFiles.fileName(), "b.sdk");
    EXPECT_EQ(f.log, (std::vector<std::string>{"file click", "file click"}));
  }
  // A click on a row chooses it, also as the click brings the focus.
  f.filFiles.refresh();
  f.drvDrive.setFocus();
  forms::testing::processEvents();
  f.log.clear();
  auto* w = static_cast<QListWidget*>(widgetOf(f.filFiles));
  // visualItemRect is in viewport coordinates while click() takes coordinates in the list widget,
  // so the row's centre is mapped from the viewport to the widget.
  const QPoint second = w->viewport()->mapTo(w, w->visualItemRect(w->item(1)).center());
  forms::testing::click(f.filFiles, second.x(), second.y());
  EXPECT_EQ(f.activeControl(), &f.filFiles);
  EXPECT_EQ(f.filFiles.fileName(), "b.sdk");
  EXPECT_EQ(f.log, (std::vector<std::string>{"file click"}));
}

TEST_F(FileLists, FolderListShowsAncestorsThenSubfoldersAndOpensOnDoubleClickOrEnter) {
  frmFile& f = forms::form<frmFile>();
  f.dirDirectory.setPath(root);
  f.log.clear();
  EXPECT_EQ(f.dirDirectory.path(), root);
  // The list counts only subfolders, so ".git" (hidden) leaves one entry. The ancestor rows are in
  // the widget but not in listCount().
  ASSERT_EQ(f.dirDirectory.listCount(), 1);  // ".git" is hidden
  EXPECT_EQ(f.dirDirectory.list(0), root + "/sub one");
  // Index -1 names the open folder itself, while index 0 is its first subfolder.
  EXPECT_EQ(f.dirDirectory.list(-1), root);
  showAndWait(f);
  auto* w = static_cast<QListWidget*>(widgetOf(f.dirDirectory));
  // The last widget row is the subfolder. A single click on it only raises Click and leaves the
  // open folder unchanged.
  QRect r = w->visualItemRect(w->item(w->count() - 1));
  QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  EXPECT_EQ(f.log, (std::vector<std::string>{"dir click"}));
  EXPECT_EQ(f.dirDirectory.path(), root);
  f.dirDirectory.setFocus();
  // Return opens the selected row and raises Change.
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(f.dirDirectory.path(), root + "/sub one");
  EXPECT_EQ(f.log.back(), "dir change");
  try {
    f.dirDirectory.setPath(root + "/nope");
    ADD_FAILURE();
  } catch (const forms::RuntimeError& e) {
    EXPECT_EQ(e.number, 76);
  }
}

// Same reading as names(), for the folder list.
std::vector<std::string> folders(forms::DirListBox& l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.listCount(); ++i) out.push_back(l.list(i));
  return out;
}

// A working folder that has gone, or that cannot be entered: the window builds all the same,
// its folder list at the nearest ancestor that can be listed, its file list empty, and nothing
// is recorded.
TEST_F(FileLists, ListsBuiltInAWorkingFolderThatCannotBeListedStartAtTheNearestOneThatCan) {
  std::string untrapped;
  // Errors that no handler traps are written into this string. The Forget guard detaches it on any
  // way out of the test, GTEST_SKIP and failed asserts included.
  forms::setUntrappedErrorText(&untrapped);
  struct Forget {
    ~Forget() { forms::setUntrappedErrorText(nullptr); }
  } forget;
  struct Row {
    const char* what;
    bool gone;
  } rows[] = {{"gone, with its parent", true}, {"no entry", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // "here" lies two levels below root. In the first row its parent is removed after the test
    // enters it; in the second row the parent is made unenterable, so "here" cannot be listed
    // either way.
    const std::string top = root + (row.gone ? "/gone" : "/locked");
    const std::string here = top + "/inside";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(here + "/below")));
    QFile file(QString::fromStdString(here + "/game.sdk"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Locking is only tried on systems where denying entry works; otherwise the row is skipped.
    std::optional<testsupport::NoEntryFolder> locked;
    if (!row.gone) {
      locked.emplace(top);
      if (!locked->works()) GTEST_SKIP() << "entry to a folder cannot be denied here";
    }
    // The working folder is entered while it still exists, before it is removed or locked.
    testsupport::InWorkingFolder in(here);
    ASSERT_TRUE(in.entered());
    if (row.gone)
      ASSERT_TRUE(QDir(QString::fromStdString(top)).removeRecursively());
    else
      locked->deny();
    untrapped.clear();
    // The form is built while the working folder cannot be listed. Entry is allowed again right
    // after, so the later checks can read the folders.
    frmFile& f = forms::form<frmFile>();
    if (locked) locked->allow();
    EXPECT_EQ(untrapped, "");
    EXPECT_EQ(f.dirDirectory.path(), root);
    EXPECT_EQ(f.dirDirectory.list(-1), root);
    std::vector<std::string> listed{root + "/sub one"};
    // In the locked row, "locked" still exists under root and sorts before "sub one".
    if (!row.gone) listed.insert(listed.begin(), top);
    EXPECT_EQ(folders(f.dirDirectory), listed);
    EXPECT_EQ(f.filFiles.listCount(), 0);
    // Pointed elsewhere, both lists work as ever.
    const std::string elsewhere = row.gone ? root : here;
    f.dirDirectory.setPath(elsewhere);
    f.filFiles.setPath(elsewhere);
    const std::string below = row.gone ? root + "/sub one" : here + "/below";
    EXPECT_EQ(folders(f.dirDirectory), std::vector<std::string>{below});
    // root holds six visible files and "here" holds only game.sdk.
    EXPECT_EQ(f.filFiles.listCount(), row.gone ? 6 : 1);
    // Resetting the forms makes the next row build a fresh form inside its own working folder.
    forms::testing::resetForms();
  }
}

TEST_F(FileLists, FolderListShowsOnlyWhatOpensAsAFolder) {
  const std::string fifo = root + "/fifo";
  // Only the link to "sub one" and the real folder open as folders. The FIFO, the link to it and
  // the dangling link are all left out.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::symlink(fifo.c_str(), (root + "/pipe").c_str()), 0);
  ASSERT_EQ(::symlink((root + "/sub one").c_str(), (root + "/linked").c_str()), 0);
  ASSERT_EQ(::symlink((root + "/missing").c_str(), (root + "/dangling").c_str()), 0);
  frmFile& f = forms::form<frmFile>();
  f.dirDirectory.setPath(root);
  EXPECT_EQ(folders(f.dirDirectory), (std::vector<std::string>{root + "/linked", root + "/sub one"}));
}

// A folder of the list that has gone, or an entry that is no folder any more, when the player
// opens it: the open folder stays, the list is filled again without it, and OpenFailed has the
// error; the list then opens a real folder as before.
TEST_F(FileLists, OpeningAnEntryThatIsNoFolderKeepsTheOpenFolder) {
  const std::string fifo = root + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::function<void(const std::string& entry)> spoil;
  } spoils[] = {
      {"removed", [](const std::string& e) { ASSERT_TRUE(QDir().rmdir(QString::fromStdString(e))); }},
      {"a link to a FIFO now",
       [&](const std::string& e) {
         ASSERT_TRUE(QDir().rmdir(QString::fromStdString(e)));
         ASSERT_EQ(::symlink(fifo.c_str(), e.c_str()), 0);
       }},
  };
  // Both ways select the row of the spoiled entry and then try to open it.
  struct Way {
    const char* what;
    std::function<void(frmFile& f, int row)> open;
  } ways[] = {
      {"double click",
       [](frmFile& f, int row) {
         doubleClickRow(f.dirDirectory, row);
       }},
      {"Enter",
       [](frmFile& f, int row) {
         auto* w = static_cast<QListWidget*>(widgetOf(f.dirDirectory));
         w->setCurrentRow(row);
         f.dirDirectory.setFocus();
         QTest::keyClick(w, Qt::Key_Return);
       }},
  };
  frmFile& f = forms::form<frmFile>();
  showAndWait(f);
  auto* w = static_cast<QListWidget*>(widgetOf(f.dirDirectory));
  for (const Case& c : spoils) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(c.what) + " by " + way.what);
      const std::string gone = root + "/gone";
      // Each round makes "gone" afresh. The unlink at the end of a round removes the link left by
      // the second spoil, so mkdir can succeed again.
      ASSERT_TRUE(QDir().mkdir(QString::fromStdString(gone)));
      f.dirDirectory.setPath(root);
      ASSERT_EQ(folders(f.dirDirectory), (std::vector<std::string>{gone, root + "/sub one"}));
      c.spoil(gone);
      f.log.clear();
      // Subfolders follow the ancestor rows and sort "gone" before "sub one", so the second-last
      // row is "gone".
      const int row = w->count() - 2;  // "gone", before "sub one"
      way.open(f, row);
      // The click on the row comes first, then the failed open reports 76 through OpenFailed
      // rather than throwing.
      EXPECT_EQ(f.log, (std::vector<std::string>{"dir click", "dir open failed 76"}));
      EXPECT_EQ(f.dirDirectory.path(), root);
      EXPECT_EQ(folders(f.dirDirectory), (std::vector<std::string>{root + "/sub one"}));
      // After the refill the open folder is the selected row, which the list reports as index -1.
      EXPECT_EQ(f.dirDirectory.listIndex(), -1) << "the open folder is selected";
      // Another try opens a real folder.
      f.log.clear();
      // After the refill "sub one" is the last row.
      way.open(f, w->count() - 1);
      EXPECT_EQ(f.dirDirectory.path(), root + "/sub one");
      EXPECT_EQ(f.log.back(), "dir change");
      ::unlink(gone.c_str());
    }
  }
  // The open folder has gone with its subfolder: the list keeps the open folder's ancestors.
  const std::string outer = root + "/outer";
  // outer is opened first and removed afterwards, so the list still shows it with its one
  // subfolder.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(outer + "/inner")));
  f.dirDirectory.setPath(outer);
  ASSERT_EQ(f.dirDirectory.listCount(), 1);
  ASSERT_TRUE(QDir(QString::fromStdString(outer)).removeRecursively());
  f.log.clear();
  const int rows = w->count();
  doubleClickRow(f.dirDirectory, rows - 1);
  EXPECT_EQ(f.log, (std::vector<std::string>{"dir click", "dir open failed 76"}));
  EXPECT_EQ(f.dirDirectory.path(), outer);
  // The refill finds no subfolders and drops the "inner" row, yet the ancestors and outer stay
  // listed as the open folder.
  EXPECT_EQ(f.dirDirectory.listCount(), 0);
  EXPECT_EQ(w->count(), rows - 1);
  EXPECT_EQ(f.dirDirectory.list(-1), outer);
}

TEST_F(FileLists, DriveListTakesAPathsDriveAndRejectsAMissingOne) {
  frmFile& f = forms::form<frmFile>();
  ASSERT_GT(f.drvDrive.listCount(), 0);
  // setDrive accepts a whole path and keeps only the drive it lies on.
  f.drvDrive.setDrive(root);
  EXPECT_FALSE(f.drvDrive.drive().empty());
  // rfind(x, 0) == 0 tests that root starts with the drive. The "/" case is spelled out so that a
  // root drive also passes.
  EXPECT_EQ(root.rfind(f.drvDrive.drive() == "/" ? "/" : f.drvDrive.drive(), 0), 0u);
  try {
    // A relative path names no drive and raises 68.
    f.drvDrive.setDrive("relative/path");
    ADD_FAILURE();
  } catch (const forms::RuntimeError& e) {
    EXPECT_EQ(e.number, 68);
  }
}

}  // namespace

namespace {

TEST_F(FileLists, OfferedMountPointsAreTheDrivesWhileTheirFoldersExist) {
  QDir(dir.path()).mkdir("stick");
  const std::string stick = root + "/stick";
  // Injected mount points stand in for the system's list. The trailing "/" on the second is
  // dropped in the list rows.
  forms::testing::setMountPoints({"/", stick + "/"});
  {
    frmFile& f = forms::form<frmFile>();
    ASSERT_EQ(f.drvDrive.listCount(), 2);
    EXPECT_EQ(f.drvDrive.list(0), "/");
    EXPECT_EQ(f.drvDrive.list(1), stick);
    // A path below the stick maps to the stick, not to "/", although both are prefixes of it.
    f.drvDrive.setDrive(stick + "/sub");
    EXPECT_EQ(f.drvDrive.drive(), stick);
    f.drvDrive.setDrive(root);
    EXPECT_EQ(f.drvDrive.drive(), "/");
    QDir(dir.path()).rmdir("stick");
    // Once the stick's folder is gone the drive is refused, and the drive chosen before stays.
    try {
      f.drvDrive.setDrive(stick);
      ADD_FAILURE() << "a drive whose folder is gone is not ready";
    } catch (const forms::RuntimeError& e) {
      EXPECT_EQ(e.number, 68);
    }
    EXPECT_EQ(f.drvDrive.drive(), "/");
  }
  // The injection is cleared, so later tests see the system's mount points again.
  forms::testing::setMountPoints({});
}

// A mount point opened as a folder (the root row by double click or Enter, or by code) shows
// that folder; only choosing its drive opens the folder last shown there.
TEST_F(FileLists, AMountPointOpensAsItselfAndItsDriveOpensTheFolderLastShownThere) {
  QDir(dir.path()).mkpath("stick/sub");
  const std::string stick = root + "/stick";
  forms::testing::setMountPoints({"/", stick});
  // Reset clears the injected mount points on any way out of the test, failed asserts included.
  struct Reset {
    ~Reset() { forms::testing::setMountPoints({}); }
  } reset;
  frmFile& f = forms::form<frmFile>();
  showAndWait(f);
  auto* w = static_cast<QListWidget*>(widgetOf(f.dirDirectory));
  const struct {
    const char* what;
    std::function<void()> openTopRow;
  } ways[] = {
      {"double click", [&] { doubleClickRow(f.dirDirectory, 0); }},
      {"Enter",
       [&] {
         w->setCurrentRow(0);
         f.dirDirectory.setFocus();
         QTest::keyClick(w, Qt::Key_Return);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    f.dirDirectory.setPath(root + "/sub one");
    f.log.clear();
    // The first widget row is the topmost ancestor, the root mount point.
    ASSERT_EQ(w->item(0)->text().toStdString(), "/");
    way.openTopRow();
    EXPECT_EQ(f.dirDirectory.path(), "/");
    EXPECT_EQ(f.dirDirectory.list(-1), "/");
    // Nothing stands above "/", so index -2 reads empty.
    EXPECT_EQ(f.dirDirectory.list(-2), "");
    EXPECT_EQ(f.log.back(), "dir change");
  }
  // By code: the mount point itself, whatever was shown on its drive before.
  f.dirDirectory.setPath(stick + "/sub");
  // Setting a path by code goes exactly there. The folder shown on the stick before has no effect.
  f.dirDirectory.setPath(root);
  f.dirDirectory.setPath(stick);
  EXPECT_EQ(f.dirDirectory.path(), stick);
  // Choosing a drive: the folder last shown there, else the mount point.
  f.dirDirectory.setPath(stick + "/sub");
  f.dirDirectory.setPath(root + "/sub one");
  // The folder list remembers, per drive, the folder last shown there: stick/sub on the stick and
  // "sub one" on "/".
  f.dirDirectory.setDrive(stick);
  EXPECT_EQ(f.dirDirectory.path(), stick + "/sub");
  f.dirDirectory.setDrive("/");
  EXPECT_EQ(f.dirDirectory.path(), root + "/sub one");
  QDir(dir.path()).rmdir("stick/sub");
  // The remembered folder no longer exists, so the drive falls back to its mount point.
  f.dirDirectory.setDrive(stick);
  EXPECT_EQ(f.dirDirectory.path(), stick) << "the last folder has gone";
}

}  // namespace
