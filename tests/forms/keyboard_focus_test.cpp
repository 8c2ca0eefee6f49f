// The live modifier query and its seam, the focus-returned event, and forms built without
// their Load event.
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/keyboard.h"
#include "forms/menu.h"
#include "forms/menu_p.h"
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

// Two text boxes, the first one first in the tab order, that note every GotFocus; the load
// may give the focus to the second one before the window shows.
bool g_secondFocusedInLoad = false;

struct frmFirstFocus : forms::Form {
  forms::TextBox txtFirst{this};
  forms::TextBox txtSecond{this};
  frmFirstFocus() {
    move(0, 0, 4500, 3000);
    txtFirst.move(0, 0, 100, 24);
    txtSecond.move(0, 30, 100, 24);
    txtFirst.onGotFocus = [] { g_focus.push_back("first got"); };
    txtSecond.onGotFocus = [] { g_focus.push_back("second got"); };
  }
  void Form_Load() override {
    if (g_secondFocusedInLoad) txtSecond.setFocus();
  }
};

struct frmOtherWindow : forms::Form {
  forms::TextBox txtName{this};
  frmOtherWindow() {
    move(7000, 0, 3000, 2000);
    txtName.onGotFocus = [] { g_focus.push_back("other got"); };
  }
};

// A board whose key handler may take the focus elsewhere, and a form KeyDown that counts.
struct frmKeyAway : forms::Form {
  forms::PictureBox picBoard{this};
  int boardKeys = 0, formKeys = 0;
  std::function<void()> onBoardKey;
  frmKeyAway() {
    move(0, 0, 6000, 4500);
    picBoard.move(0, 0, 100, 100);
    // The Shift that goes down first is not counted.
    picBoard.onKeyDown = [this](int16_t& k, int) {
      if (k == 16) return;
      ++boardKeys;
      if (onBoardKey) onBoardKey();
    };
  }
  void Form_KeyDown(int16_t& k, int) override { formKeys += k != 16; }
};

// A board with the focus under a menu bar whose menus have items without a submenu, and an
// item-less menu to the right of them.
struct frmMenuKeys : forms::Form {
  forms::Menu mnuView{this, "&View"};
  forms::Menu mnuViewToolBar{&mnuView, "&Toolbar"};
  forms::Menu mnuAlerts{&mnuView, "&Alerts ..."};
  forms::Menu mnuStatistics{this, "&Statistics"};
  forms::PictureBox picBoard{this};
  int boardKeys = 0, formKeys = 0;
  frmMenuKeys() {
    move(0, 0, 6000, 4500);
    picBoard.move(0, 0, 100, 100);
    picBoard.onKeyDown = [this](int16_t&, int) { ++boardKeys; };
  }
  void Form_KeyDown(int16_t&, int) override { ++formKeys; }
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
  ASSERT_TRUE(QTest::qWaitForWindowActive(windowOf(f), kWaitLimitMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(g_focus, std::vector<std::string>{"returned"});
}

TEST_F(KeyboardFocus, TheFirstFocusOfAShowingWindowIsGotOnceHoweverItComes) {
  enum When {
    NoCode,        // the window hands the focus out as it is activated
    InLoad,        // Form_Load sets it, before the window shows
    BeforeActive,  // set right after the showing, before the activation arrives
    AfterActive    // set once the window is active
  };
  struct Case {
    const char* what;
    When when;
    bool second;  // the focus set by code goes to the second box (else the first)
    std::vector<std::string> got;
  };
  const Case cases[] = {
      {"the window's own first focus", NoCode, false, {"first got"}},
      {"a focus set in Form_Load", InLoad, true, {"second got"}},
      {"a focus set before the activation", BeforeActive, true, {"second got"}},
      {"a focus moved after the activation", AfterActive, true, {"first got", "second got"}},
      {"a focus set where the window put it", AfterActive, false, {"first got"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_focus.clear();
    g_secondFocusedInLoad = c.when == InLoad;
    frmFirstFocus& f = forms::form<frmFirstFocus>();
    g_secondFocusedInLoad = false;
    forms::TextBox& box = c.second ? f.txtSecond : f.txtFirst;
    f.show(0);
    if (c.when == BeforeActive) {
      ASSERT_NE(QApplication::activeWindow(), windowOf(f));
      box.setFocus();
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(windowOf(f), kWaitLimitMs));
    QCoreApplication::processEvents();
    if (c.when == AfterActive) box.setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(g_focus, c.got);
    // A window shown later gets its own first focus; coming back to either window only gives
    // the focus back.
    frmOtherWindow& other = forms::form<frmOtherWindow>();
    other.show(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(windowOf(other), kWaitLimitMs));
    QCoreApplication::processEvents();
    std::vector<std::string> got = c.got;
    got.push_back("other got");
    EXPECT_EQ(g_focus, got);
    for (forms::Form* back : std::initializer_list<forms::Form*>{&f, &other, &f}) {
      windowOf(*back)->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(windowOf(*back), kWaitLimitMs));
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(g_focus, got);
    forms::testing::resetForms();
    QCoreApplication::processEvents();
  }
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

TEST_F(KeyboardFocus, AKeyWhoseHandlerTakesTheFocusToAnotherWindowRunsOnce) {
  frmKeyAway& f = forms::form<frmKeyAway>();
  showAndWait(f);
  f.picBoard.setFocus();
  frmElsewhere& other = forms::form<frmElsewhere>();
  // The handler brings another window up and its text box takes the focus, as a box or a
  // window shown by a command does.
  f.onBoardKey = [&] {
    showAndWait(other);
    windowOf(other)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windowOf(other), kWaitLimitMs));
    other.txtName.setFocus();
  };
  QTest::keyClick(widgetOf(f.picBoard), Qt::Key_L, Qt::ShiftModifier);
  EXPECT_EQ(f.boardKeys, 1);
  EXPECT_EQ(f.formKeys, 0) << "the key ran again through the form";
  // A handler that keeps the focus passes the key on as before: the form does not see it.
  f.onBoardKey = nullptr;
  windowOf(f)->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(windowOf(f), kWaitLimitMs));
  f.picBoard.setFocus();
  QTest::keyClick(widgetOf(f.picBoard), Qt::Key_L, Qt::ShiftModifier);
  EXPECT_EQ(f.boardKeys, 2);
  EXPECT_EQ(f.formKeys, 0);
}

// Keys that an open menu, or the menu bar while it has the keyboard, do not use: letters that
// no item answers, a digit, and Right on an item without a submenu.
constexpr Qt::Key kMenuIgnoredKeys[] = {Qt::Key_D, Qt::Key_W, Qt::Key_5, Qt::Key_Right};

TEST_F(KeyboardFocus, KeysTypedIntoAnOpenMenuOrTheMenuBarStayThere) {
  frmMenuKeys& f = forms::form<frmMenuKeys>();
  showAndWait(f);
  // The keyboard is with the window itself, as in the main window between clicks on the board.
  windowOf(f)->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), windowOf(f));
  QMenuBar* bar = f.impl().menuBar;
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                    bar->actionGeometry(f.mnuView.impl().action).center());
  QCoreApplication::processEvents();
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  // Qt passes the keys a menu does not use on to the menu bar and from there up to the window,
  // whose handlers must not see them.
  for (Qt::Key key : kMenuIgnoredKeys) {
    if (QWidget* open = QApplication::activePopupWidget()) QTest::keyClick(open, key);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(f.formKeys, 0) << "a key typed into the open menu ran on the window";
  EXPECT_EQ(f.boardKeys, 0);
  // Escape closes the menu and leaves the menu bar holding the keyboard, its title lit.
  if (QWidget* open = QApplication::activePopupWidget()) QTest::keyClick(open, Qt::Key_Escape);
  QCoreApplication::processEvents();
  while (QWidget* open = QApplication::activePopupWidget()) open->close();
  bar->setActiveAction(f.mnuView.impl().action);
  bar->setFocus(Qt::MenuBarFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), bar);
  for (Qt::Key key : {Qt::Key_D, Qt::Key_W, Qt::Key_5}) QTest::keyClick(bar, key);
  EXPECT_EQ(f.formKeys, 0) << "a key typed into the menu bar ran on the window";
  while (QWidget* open = QApplication::activePopupWidget()) open->close();
  QCoreApplication::processEvents();
  // With the menus left the board and the window take their keys again.
  f.picBoard.setFocus();
  QTest::keyClick(widgetOf(f.picBoard), Qt::Key_D);
  EXPECT_EQ(f.boardKeys, 1);
  windowOf(f)->setFocus();
  QTest::keyClick(windowOf(f), Qt::Key_D);
  EXPECT_EQ(f.formKeys, 1);
}

}  // namespace
