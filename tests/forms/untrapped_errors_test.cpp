// Errors that a handler does not trap never leave it into Qt: the layer records them at the
// one place it calls window code, and the program carries on.
#include <QAction>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>

#include "forms/controls.h"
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
