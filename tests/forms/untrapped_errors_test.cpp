// Errors that a handler does not trap never leave it into Qt: the layer records them at the
// one place it calls window code, and the program carries on.
#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "forms/controls.h"
#include "forms/filelists.h"
#include "forms/menu.h"
#include "forms/menu_p.h"
#include "forms/picturebox.h"
#include "forms/runtime_error.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;

// Which handler throws, and what.
std::string g_throwIn;
std::function<void()> g_throw;
int g_after = 0;  // handler calls that ran after the error

void maybeThrow(const char* where) {
  if (g_throwIn == where) g_throw();
}

struct frmFailing : forms::Form {
  forms::CommandButton cmdGo{this};
  forms::TextBox txtName{this};
  forms::PictureBox picBoard{this};
  forms::Timer tmrTick{this};
  forms::Menu mnuGame{this, "&Game"};
  forms::Menu mnuNew{&mnuGame, "&New"};
  frmFailing() {
    // A build that raises once, as one whose folder goes between its check and its listing.
    if (g_throwIn == "build") {
      g_throwIn = "built";
      g_throw();
    }
    move(0, 0, 6000, 4500);
    cmdGo.move(10, 10, 80, 24);
    txtName.move(10, 40, 80, 24);
    picBoard.move(100, 10, 100, 100);
    tmrTick.setEnabled(false);
    cmdGo.onClick = [] {
      maybeThrow("click");
      ++g_after;
    };
    txtName.onKeyDown = [](int16_t&, int) { maybeThrow("key"); };
    picBoard.onPaint = [] { maybeThrow("picture paint"); };
    tmrTick.onTimer = [this] {
      tmrTick.setEnabled(false);
      ++ticks;
      maybeThrow("timer");
    };
    mnuNew.onClick = [] { maybeThrow("menu"); };
  }
  int ticks = 0;
  void Form_Load() override { maybeThrow("load"); }
  void Form_Resize() override { maybeThrow("resize"); }
  void Form_Paint() override { maybeThrow("paint"); }
};

class UntrappedErrors : public FormsTest {
 protected:
  void SetUp() override {
    text_ = "old";
    forms::setUntrappedErrorText(&text_);
    g_after = 0;
  }
  void TearDown() override {
    FormsTest::TearDown();
    forms::setUntrappedErrorText(nullptr);
    g_throwIn.clear();
  }
  std::string text_;
};

TEST_F(UntrappedErrors, EveryKindOfDispatchRecordsTheErrorAndCarriesOn) {
  struct Case {
    const char* where;
    std::function<void(frmFailing&)> trigger;
  } cases[] = {
      {"build", [](frmFailing&) {}},
      {"load", [](frmFailing&) {}},
      {"resize", [](frmFailing& f) { windowOf(f)->resize(333, 222); }},
      {"paint", [](frmFailing& f) { f.refresh(); }},
      {"picture paint", [](frmFailing& f) { f.picBoard.refresh(); }},
      {"click", [](frmFailing& f) { QTest::mouseClick(widgetOf(f.cmdGo), Qt::LeftButton); }},
      {"key",
       [](frmFailing& f) {
         f.txtName.setFocus();
         QTest::keyClick(widgetOf(f.txtName), Qt::Key_A);
       }},
      {"timer",
       [](frmFailing& f) {
         f.tmrTick.setInterval(1);
         f.tmrTick.setEnabled(true);
         EXPECT_TRUE(QTest::qWaitFor([&] { return f.ticks > 0; }, kWaitLimitMs));
       }},
      {"menu", [](frmFailing& f) { f.mnuNew.impl().action->trigger(); }},
  };
  struct Error {
    const char* what;
    std::function<void()> raise;
    const char* text;
  } errors[] = {
      {"run-time error", [] { throw forms::RuntimeError::of(380); },
       "Invalid property value, Error #380\r occurred, at: event handler"},
      {"out_of_range", [] { throw std::out_of_range("vector"); },
       "Subscript out of range, Error #9\r occurred, at: event handler"},
      {"other standard error", [] { throw std::runtime_error("broken"); },
       "broken, Error #5\r occurred, at: event handler"},
  };
  for (const Error& e : errors) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(e.what) + " in " + c.where);
      text_ = "old";
      g_throwIn = c.where;
      g_throw = e.raise;
      testing::internal::CaptureStderr();
      frmFailing& f = forms::form<frmFailing>();
      showAndWait(f);
      c.trigger(f);
      QCoreApplication::processEvents();
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(text_, e.text);
      std::string line = e.text;
      line.replace(line.find('\r'), 1, " ");
      EXPECT_NE(err.find(line), std::string::npos) << err;
      // The form is loaded and shown, and its handlers keep working.
      g_throwIn.clear();
      ASSERT_TRUE(forms::loaded<frmFailing>());
      EXPECT_TRUE(f.visible());
      g_after = 0;
      QTest::mouseClick(widgetOf(f.cmdGo), Qt::LeftButton);
      EXPECT_EQ(g_after, 1);
      forms::testing::resetForms();
    }
  }
}

// A build that fails again when the form is built once more leaves the error to the caller,
// and the form stays unloaded; the next use builds it afresh.
TEST_F(UntrappedErrors, ABuildThatFailsTwiceReachesTheCaller) {
  testing::internal::CaptureStderr();
  forms::testing::failFormBuilds(380, 2);
  int number = 0;
  try {
    forms::form<frmFailing>();
  } catch (const forms::RuntimeError& e) {
    number = e.number;
  }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(number, 380);
  EXPECT_EQ(text_, "Invalid property value, Error #380\r occurred, at: event handler")
      << "the first build's";
  EXPECT_FALSE(forms::loaded<frmFailing>());
  frmFailing& f = forms::form<frmFailing>();
  showAndWait(f);
  QTest::mouseClick(widgetOf(f.cmdGo), Qt::LeftButton);
  EXPECT_EQ(g_after, 1);
}

// A modal window with a folder list that has no OpenFailed handler.
struct frmModal : forms::Form {
  forms::DirListBox dirDirectory{this};
  forms::TextBox txtName{this};
  forms::CommandButton cmdClose{this};
  frmModal() {
    move(0, 0, 6000, 4500);
    dirDirectory.move(10, 10, 200, 150);
    txtName.move(10, 170, 80, 24);
    cmdClose.move(220, 10, 80, 24);
    cmdClose.setCaption("&Close");
    cmdClose.setCancel(true);
    cmdClose.onClick = [this] { Unload(); };
  }
};

// An error raised by the layer itself, not by a handler, while a modal window is up: it is
// recorded as untrapped, the window stays with its loop running, and Close then ends it.
TEST_F(UntrappedErrors, AnErrorOfTheLayerInAModalWindowIsRecordedAndTheLoopRunsOn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString gone = dir.filePath("gone");
  // The folder list at the temporary folder, showing "gone", which is then removed.
  auto listGone = [&](frmModal& f) -> QListWidget* {
    EXPECT_TRUE(QDir().mkdir(gone));
    f.dirDirectory.setPath(dir.path().toStdString());
    EXPECT_EQ(f.dirDirectory.listCount(), 1);
    EXPECT_TRUE(QDir().rmdir(gone));
    return static_cast<QListWidget*>(widgetOf(f.dirDirectory));
  };
  const std::string folderError = "Path not found, Error #76\r occurred, at: event handler";
  struct Case {
    const char* what;
    std::function<void(frmModal&)> fail;
    std::string text;
  } cases[] = {
      {"a double click on a folder that has gone",
       [&](frmModal& f) {
         QListWidget* w = listGone(f);
         doubleClickRow(f.dirDirectory, w->count() - 1);
       },
       folderError},
      {"Enter on a folder that has gone",
       [&](frmModal& f) {
         QListWidget* w = listGone(f);
         f.dirDirectory.setFocus();
         w->setCurrentRow(w->count() - 1);
         QTest::keyClick(w, Qt::Key_Return);
       },
       folderError},
      {"a control's key hook",
       [](frmModal& f) {
         f.txtName.impl().takesKey = [](int16_t key) -> bool {
           if (key == 13) throw std::out_of_range("hook");
           return false;
         };
         f.txtName.setFocus();
         QTest::keyClick(widgetOf(f.txtName), Qt::Key_Return);
       },
       "Subscript out of range, Error #9\r occurred, at: event handler"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    text_ = "old";
    frmModal& f = forms::form<frmModal>();
    bool returned = false, stillUp = false;
    std::string recorded;
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(windowOf(f), kWaitLimitMs));
      c.fail(f);
      QCoreApplication::processEvents();
      recorded = text_;
      stillUp = !returned && forms::loaded<frmModal>() && f.visible();
      QTest::mouseClick(widgetOf(f.cmdClose), Qt::LeftButton);
    });
    testing::internal::CaptureStderr();
    f.show(1);
    returned = true;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(recorded, c.text);
    EXPECT_TRUE(stillUp) << "the window and its loop outlive the error";
    EXPECT_FALSE(forms::loaded<frmModal>()) << "Close ended the modal showing";
    EXPECT_EQ(err.find("Qt has caught an exception"), std::string::npos) << err;
    forms::testing::resetForms();
  }
}

// However a modal loop ends, an error that code outside the layer throws through it
// included, the form keeps no pointer to it: unloading the window afterwards is safe. (The
// error passes through Qt, so it runs in a process of its own.)
TEST_F(UntrappedErrors, AnErrorThatEndsAModalLoopLeavesNoLoopBehind) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        frmModal& f = forms::form<frmModal>();
        QTimer::singleShot(0, [] { throw forms::RuntimeError::of(5); });
        bool thrown = false;
        try {
          f.show(1);
        } catch (const forms::RuntimeError&) {
          thrown = true;
        }
        const bool cleared = f.impl().modalLoop == nullptr;
        f.Unload();
        std::_Exit(thrown && cleared && !forms::loaded<frmModal>() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Code that calls the layer outside any handler still sees the error.
TEST_F(UntrappedErrors, AnErrorOutsideAHandlerStillReachesTheCaller) {
  frmFailing& f = forms::form<frmFailing>();
  int number = 0;
  try {
    f.cmdGo.move(0, 0, -1, 10);
  } catch (const forms::RuntimeError& e) {
    number = e.number;
  }
  EXPECT_EQ(number, 380);
  EXPECT_EQ(text_, "old");
}

}  // namespace
