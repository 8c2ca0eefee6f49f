// The live modifier query and its seam, the focus-returned event, and forms built without
// their Load event.
#include <QFocusEvent>

#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/keyboard.h"
#include "forms/picturebox.h"
#include "forms/testing/form_without_load.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;

std::vector<std::string> g_focus;

struct frmFocusBack : forms::Form {
  forms::PictureBox picBoard{this};
  forms::TextBox txtOther{this};
  int loads = 0;
  frmFocusBack() {
    move(0, 0, 6000, 4500);
    picBoard.move(0, 0, 100, 100);
    txtOther.move(110, 0, 100, 24);
    picBoard.onGotFocus = [] { g_focus.push_back("got"); };
    picBoard.onFocusReturned = [] { g_focus.push_back("returned"); };
  }
  void Form_Load() override { ++loads; }
};

struct frmElsewhere : forms::Form {
  forms::TextBox txtName{this};
  frmElsewhere() { move(7000, 0, 3000, 2000); }
};

class KeyboardFocus : public FormsTest {
 protected:
  void SetUp() override { g_focus.clear(); }
  void TearDown() override {
    forms::testing::setShiftStateQuery(nullptr);
    FormsTest::TearDown();
  }
};

TEST_F(KeyboardFocus, TheShiftStateComesFromTheSeamWhileOneIsSet) {
  for (int state : {0, 1, 2, 3, 4, 7}) {
    forms::testing::setShiftStateQuery([state] { return state; });
    EXPECT_EQ(forms::Keyboard::shiftState(), state);
  }
  forms::testing::setShiftStateQuery(nullptr);
  const int live = forms::Keyboard::shiftState();
  EXPECT_GE(live, 0);
  EXPECT_LE(live, 7);
}

TEST_F(KeyboardFocus, FocusReturnedFiresForEveryReasonAndGotFocusSkipsActivationAndPopups) {
  frmFocusBack& f = forms::form<frmFocusBack>();
  showAndWait(f);
  f.txtOther.setFocus();
  g_focus.clear();
  f.picBoard.setFocus();
  EXPECT_EQ(g_focus, (std::vector<std::string>{"got", "returned"}));
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    g_focus.clear();
    QFocusEvent back(QEvent::FocusIn, reason);
    QApplication::sendEvent(widgetOf(f.picBoard), &back);
    EXPECT_EQ(g_focus, std::vector<std::string>{"returned"}) << reason;
  }
}

TEST_F(KeyboardFocus, FocusComingBackFromAnotherWindowIsReturnedNotGot) {
  frmFocusBack& f = forms::form<frmFocusBack>();
  showAndWait(f);
  f.picBoard.setFocus();
  frmElsewhere& other = forms::form<frmElsewhere>();
  showAndWait(other);
  other.txtName.setFocus();
  g_focus.clear();
  windowOf(f)->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(windowOf(f), 1000));
  QCoreApplication::processEvents();
  EXPECT_EQ(g_focus, std::vector<std::string>{"returned"});
}

TEST_F(KeyboardFocus, AFormBuiltWithoutLoadIsTheLoadedInstanceUntilReset) {
  frmFocusBack& f = forms::testing::formWithoutLoad<frmFocusBack>();
  EXPECT_EQ(f.loads, 0);
  EXPECT_TRUE(forms::loaded<frmFocusBack>());
  EXPECT_EQ(&forms::form<frmFocusBack>(), &f);
  EXPECT_EQ(&forms::testing::formWithoutLoad<frmFocusBack>(), &f);
  EXPECT_EQ(f.loads, 0);
  forms::testing::resetForms();
  EXPECT_FALSE(forms::loaded<frmFocusBack>());
}

}  // namespace
