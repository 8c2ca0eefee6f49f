// Menus (display-only shortcut texts, F12, checks, top-level Click on opening, the
// right-justified menu, popups) and the message and input boxes with their scripted seam.
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/help.h"
#include "forms/menu.h"
#include "forms/menu_p.h"
#include "forms/pointer.h"
#include "forms/testing/scripted_dialogs.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;
// Records, in order, what each menu handler and the text box's KeyDown ran; Menus::SetUp clears
// it, so every test starts from an empty list.
std::vector<std::string> g_menu;

// A form whose menu bar holds each feature the tests check: a tab-separated shortcut text, a
// checked item, a top-level Click that retitles an item, a right-justified title, a hidden menu
// used only as a popup, and a nine-item array.
struct frmMenus : forms::Form {
  forms::Menu mnuGame{this, "&Game"};
  forms::Menu mnuRestartSameGame{&mnuGame, "&Restart"};
  forms::Menu mnuSep{&mnuGame, "-"};
  forms::Menu mnuViewToolBar{&mnuGame, "&Toolbar"};
  forms::Menu mnuAction{this, "&Action"};
  forms::Menu mnuSet{&mnuAction, "Place ca&ndidates"};
  // The array's items are created by load(1, 9) in the constructor and stand under Place
  // candidates in index order.
  forms::ControlArray<forms::Menu> mnuSetNumbers{&mnuSet};
  forms::Menu mnuUndo{&mnuAction, "&UnDo"};
  forms::Menu mnuStatistics{this, "&Statistics"};
  forms::Menu mnuTime{this, "&Time"};
  forms::Menu mnuPauseTime{&mnuTime, "&Pause"};
  forms::Menu mnuRatings{this, "Ratings"};
  forms::Menu mnuEasy{&mnuRatings, "Easy"};
  forms::TextBox txtEdit{this};
  std::string captionSeenByItems;
  frmMenus() {
    move(0, 0, 9000, 6000);
    txtEdit.move(10, 10, 200, 24);
    mnuSetNumbers.load(1, 9);
    for (int i = 1; i <= 9; ++i) mnuSetNumbers(i).setCaption("&" + std::to_string(i));
    // One handler serves the whole array and receives the index of the clicked item, so triggering
    // item 7 records "set 7".
    mnuSetNumbers.connect(&forms::Menu::onClick, [](int Index) { g_menu.push_back("set " + std::to_string(Index)); });
    // The text after the tab is only shown beside the caption;
    // ShortcutTextRegistersNothingAndF12Fires checks that no key sequence is bound to the action.
    mnuRestartSameGame.setCaption(std::string("&Restart") + '\t' + "Ctrl+R");
    mnuRestartSameGame.onClick = [] { g_menu.push_back("restart"); };
    mnuViewToolBar.setChecked(true);
    mnuViewToolBar.onClick = [] { g_menu.push_back("toolbar"); };
    // Runs as the Game menu opens. The retitle here must already show when the items appear, which
    // OpeningATopLevelMenuRunsClickBeforeTheItemsShow checks.
    mnuGame.onClick = [this] {
      g_menu.push_back("game opens");
      mnuRestartSameGame.setCaption(std::string("Re&start") + '\t' + "Ctrl+R");
    };
    mnuStatistics.onClick = [] { g_menu.push_back("statistics"); };
    // Unlike the tab text, setShortcut binds a real key, so F12 typed in the text box fires Pause.
    mnuPauseTime.setShortcut("F12");
    mnuPauseTime.onClick = [] { g_menu.push_back("pause"); };
    // Keeps Time at the bar's right edge, even after its caption changes length.
    mnuTime.setRightJustified(true);
    // Kept off the bar but still usable through popupMenu.
    mnuRatings.setVisible(false);
    mnuEasy.onClick = [] { g_menu.push_back("easy"); };
    // Logs each KeyDown with its key code and shift state, so a test can tell whether a key
    // reached the box or was taken by a menu shortcut.
    txtEdit.onKeyDown = [](int16_t& k, int s) { g_menu.push_back("txt " + std::to_string(k) + "/" + std::to_string(s)); };
  }
};

// These reach into the private impl of a form or menu for the Qt objects behind them; menuOf gives
// the submenu that holds the menu's items.
QMenuBar* barOf(forms::Form& f) { return f.impl().menuBar; }
QAction* actionOf(forms::Menu& m) { return m.impl().action; }
QMenu* menuOf(forms::Menu& m) { return m.impl().submenu; }

class Menus : public FormsTest {
 protected:
  void SetUp() override { g_menu.clear(); }
};

// Ctrl+R must reach the text box as two ordinary KeyDowns, both with shift state 2, because the
// caption's tab text registers nothing. F12, bound through setShortcut, fires Pause, and the box
// logs nothing.
TEST_F(Menus, ShortcutTextRegistersNothingAndF12Fires) {
  frmMenus& f = forms::form<frmMenus>();
  showAndWait(f);
  EXPECT_TRUE(actionOf(f.mnuRestartSameGame)->shortcut().isEmpty());
  f.txtEdit.setFocus();
  QTest::keyClick(widgetOf(f.txtEdit), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(g_menu, (std::vector<std::string>{"txt 17/2", "txt 82/2"}));
  g_menu.clear();
  QTest::keyClick(widgetOf(f.txtEdit), Qt::Key_F12);
  EXPECT_EQ(g_menu, (std::vector<std::string>{"pause"}));
}

// Triggering an item must not toggle its check: the flag stays as code set it, in the layer and on
// the QAction alike, whether true or false.
TEST_F(Menus, CheckedStaysAfterAClick) {
  frmMenus& f = forms::form<frmMenus>();
  showAndWait(f);
  actionOf(f.mnuViewToolBar)->trigger();
  EXPECT_TRUE(f.mnuViewToolBar.checked());
  EXPECT_TRUE(actionOf(f.mnuViewToolBar)->isChecked());
  EXPECT_EQ(g_menu, (std::vector<std::string>{"toolbar"}));
  f.mnuViewToolBar.setChecked(false);
  actionOf(f.mnuViewToolBar)->trigger();
  EXPECT_FALSE(f.mnuViewToolBar.checked());
  EXPECT_FALSE(actionOf(f.mnuViewToolBar)->isChecked());
}

// The zero-delay timer runs inside the menu's own event loop once the menu is up, so it sees the
// items as shown; the expected "Re&start" proves Click ran and retitled the item before then.
TEST_F(Menus, OpeningATopLevelMenuRunsClickBeforeTheItemsShow) {
  frmMenus& f = forms::form<frmMenus>();
  showAndWait(f);
  QMenu* game = menuOf(f.mnuGame);
  QTimer::singleShot(0, [&] {
    g_menu.push_back("items show: " + actionOf(f.mnuRestartSameGame)->text().toStdString());
    game->close();
  });
  QTest::mouseClick(barOf(f), Qt::LeftButton, Qt::NoModifier, barOf(f)->actionGeometry(actionOf(f.mnuGame)).center());
  // Gives the click and the queued timer time to run before the log is checked.
  QTest::qWait(20);
  ASSERT_EQ(g_menu.size(), 2u);
  EXPECT_EQ(g_menu[0], "game opens");
  EXPECT_EQ(g_menu[1], "items show: Re&start\tCtrl+R");
}

// Statistics has no items, so a click on its title in the bar must run its Click directly.
TEST_F(Menus, ATopLevelItemWithoutItemsActsOnTheBar) {
  frmMenus& f = forms::form<frmMenus>();
  showAndWait(f);
  QTest::mouseClick(barOf(f), Qt::LeftButton, Qt::NoModifier,
                    barOf(f)->actionGeometry(actionOf(f.mnuStatistics)).center());
  EXPECT_EQ(g_menu, (std::vector<std::string>{"statistics"}));
}

TEST_F(Menus, TheRightJustifiedMenuStaysFlushRightAfterARetitle) {
  frmMenus& f = forms::form<frmMenus>();
  showAndWait(f);
  QMenuBar* bar = barOf(f);
  // The captions differ in length, so each retitle must move the title again; 20 and 12 pixels are
  // slack for the gap after Statistics and for the bar's right margin.
  for (const char* caption : {"&Time", "12:34:56 ", "Paused at 1:02:03:04 "}) {
    f.mnuTime.setCaption(caption);
    QCoreApplication::processEvents();
    QRect r = bar->actionGeometry(actionOf(f.mnuTime));
    QRect stats = bar->actionGeometry(actionOf(f.mnuStatistics));
    EXPECT_GT(r.left(), stats.right() + 20) << caption;
    EXPECT_GE(r.right(), bar->width() - 12) << caption;
  }
}

// Runs without showing the form: the visible actions under Place candidates must be the nine
// captions in index order.
TEST_F(Menus, ArrayItemsStandInOrderAndPassTheirIndex) {
  frmMenus& f = forms::form<frmMenus>();
  QList<QAction*> items = menuOf(f.mnuSet)->actions();
  std::vector<std::string> shown;
  for (QAction* a : items)
    if (a->isVisible()) shown.push_back(a->text().toStdString());
  EXPECT_EQ(shown, (std::vector<std::string>{"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9"}));
  actionOf(f.mnuSetNumbers(7))->trigger();
  EXPECT_EQ(g_menu, (std::vector<std::string>{"set 7"}));
}

// popupMenu blocks until the menu closes. The timer triggers Easy and closes the menu from inside
// that wait, so "easy" must be recorded before the call returns.
TEST_F(Menus, APopupClosedByATimerReturnsAfterItsOnClick) {
  frmMenus& f = forms::form<frmMenus>();
  showAndWait(f);
  QTimer::singleShot(20, [&] { actionOf(f.mnuEasy)->trigger(); menuOf(f.mnuRatings)->close(); });
  f.popupMenu(f.mnuRatings, 100, 50);
  g_menu.push_back("returned");
  EXPECT_EQ(g_menu, (std::vector<std::string>{"easy", "returned"}));
  // The hidden Ratings menu must still not stand on the bar after serving as a popup.
  EXPECT_FALSE(barOf(f)->actionGeometry(actionOf(f.mnuRatings)).isValid() &&
               actionOf(f.mnuRatings)->isVisible());
}

// ---- Message and input boxes ------------------------------------------------------------

TEST(MsgBoxLook, FlagsGiveButtonsIconDefaultAndEscAnswer) {
  // Each row gives the flags, the button answers in order, the icon, and the answers for Enter
  // (def) and Escape (esc). For example, 4+32+256 expects buttons {6, 7}, icon 32 and the default
  // on the second button, 7.
  struct Case {
    int flags;
    std::vector<int> buttons;
    int icon, def, esc;
  } cases[] = {
      {0, {1}, 0, 1, 1},
      {1, {1, 2}, 0, 1, 2},
      {3 + 32, {6, 7, 2}, 32, 6, 2},
      {4 + 32 + 256, {6, 7}, 32, 7, 7},
      {3 + 512, {6, 7, 2}, 0, 2, 2},
      {4 + 512, {6, 7}, 0, 6, 7},  // no third button: the first is the default
      {16, {1}, 16, 1, 1},
      {48, {1}, 48, 1, 1},
      {64, {1}, 64, 1, 1},
  };
  for (const Case& c : cases) {
    // msgBoxLook works out the box's look without showing anything; a nullopt title leaves the
    // choice of title to it.
    forms::MsgBoxLook look = forms::msgBoxLook("x", c.flags, std::nullopt);
    EXPECT_EQ(std::vector<int>(look.buttons, look.buttons + look.buttonCount), c.buttons) << c.flags;
    EXPECT_EQ(look.icon, c.icon) << c.flags;
    EXPECT_EQ(look.defaultAnswer, c.def) << c.flags;
    EXPECT_EQ(look.escapeAnswer, c.esc) << c.flags;
  }
}

// A missing title takes the application's title, while an empty string stays empty. Every form of
// line break becomes "\n", a doubled ampersand becomes one, and markup-like text passes unchanged.
TEST(MsgBoxLook, TitleRulesLineBreaksAmpersandsAndPlainText) {
  EXPECT_EQ(forms::msgBoxLook("a", 0, std::nullopt).title, forms::App::title());
  EXPECT_EQ(forms::msgBoxLook("a", 0, std::string()).title, "");
  EXPECT_EQ(forms::msgBoxLook("a", 0, std::string("Last Error")).title, "Last Error");
  EXPECT_EQ(forms::msgBoxLook("one\r\ntwo\rthree\nfour", 0, std::nullopt).text, "one\ntwo\nthree\nfour");
  EXPECT_EQ(forms::msgBoxLook("Tom && Jerry.sdk", 0, std::nullopt).text, "Tom & Jerry.sdk");
  EXPECT_EQ(forms::msgBoxLook("Cell <h1> can't be 5", 0, std::nullopt).text, "Cell <h1> can't be 5");
}

class Boxes : public FormsTest {};

// Answers the box that opens next with a key, from inside its own loop.
void pressInNextBox(Qt::Key key, std::string* seenText = nullptr, std::string* seenTitle = nullptr) {
  // The 20 ms delay lets the call that opens the box reach the box's modal loop before the timer
  // fires.
  QTimer::singleShot(20, [=] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    if (auto* mb = qobject_cast<QMessageBox*>(box)) {
      if (seenText) *seenText = mb->text().toStdString();
      if (seenTitle) *seenTitle = mb->windowTitle().toStdString();
      // The box must show plain text, so markup in a message is not interpreted.
      EXPECT_EQ(mb->textFormat(), Qt::PlainText);
    }
    // Keys go to the focused child, such as a default button, when there is one.
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, key);
  });
}

// Enter picks the default answer and Escape the escape answer, by the same rules msgBoxLook gives.
// The text comes through with "&&" collapsed, markup left as written and the lone "\r" turned into
// "\n".
TEST_F(Boxes, RealMessageBoxAnswersEnterAndEscByTheClassicRules) {
  struct Case {
    int flags;
    Qt::Key key;
    int answer;
  } cases[] = {
      {forms::vbYesNo + forms::vbDefaultButton2, Qt::Key_Return, forms::vbNo},
      {forms::vbYesNo, Qt::Key_Escape, forms::vbNo},
      {forms::vbYesNoCancel, Qt::Key_Escape, forms::vbCancel},
      {forms::vbOKOnly, Qt::Key_Escape, forms::vbOK},
      {forms::vbOKCancel, Qt::Key_Return, forms::vbOK},
  };
  for (const Case& c : cases) {
    std::string text, title;
    // The timer is queued before MsgBox because MsgBox does not return until the box is answered.
    pressInNextBox(c.key, &text, &title);
    EXPECT_EQ(forms::MsgBox("Fish && <b>chips</b>\rnext", c.flags), c.answer) << c.flags;
    EXPECT_EQ(text, "Fish & <b>chips</b>\nnext");
    EXPECT_EQ(title, "Kestrovan");
  }
}

// No title means the program's name; an explicit "" an empty title bar, which Qt would fill
// with the application's name if the box's title were really empty.
TEST_F(Boxes, AnExplicitEmptyTitleShowsAnEmptyTitleBar) {
  // An explicit empty title must show as a non-empty, all-blank title, while a missing title shows
  // the program's name; the loop checks the same for the input box.
  std::string title;
  pressInNextBox(Qt::Key_Escape, nullptr, &title);
  forms::MsgBox("x", forms::vbOKOnly, std::string());
  EXPECT_FALSE(title.empty());
  EXPECT_EQ(title.find_first_not_of(' '), std::string::npos) << title;
  pressInNextBox(Qt::Key_Escape, nullptr, &title);
  forms::MsgBox("x", forms::vbOKOnly);
  EXPECT_EQ(title, "Kestrovan");
  for (const std::optional<std::string>& given : {std::optional<std::string>(std::string()),
                                                  std::optional<std::string>(std::nullopt)}) {
    std::string seen;
    QTimer::singleShot(20, [&] {
      auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = box->windowTitle().toStdString();
      // Rejecting closes the input box, so InputBox returns and the loop goes on.
      box->reject();
    });
    forms::InputBox("Enter desired text:", given);
    if (given) {
      EXPECT_FALSE(seen.empty());
      EXPECT_EQ(seen.find_first_not_of(' '), std::string::npos) << seen;
    } else {
      EXPECT_EQ(seen, "Kestrovan");
    }
  }
}

// The Game menu is open when MsgBox is called; the timer, running inside the box's loop, must find
// the menu already closed.
TEST_F(Boxes, AMessageBoxClosesAnOpenMenuFirst) {
  frmMenus& f = forms::form<frmMenus>();
  showAndWait(f);
  QMenu* game = menuOf(f.mnuGame);
  game->popup(QPoint(10, 10));
  ASSERT_TRUE(game->isVisible());
  bool menuOpenDuringBox = true;
  QTimer::singleShot(20, [&] {
    menuOpenDuringBox = game->isVisible();
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
  });
  forms::MsgBox("x");
  EXPECT_FALSE(menuOpenDuringBox);
  EXPECT_FALSE(game->isVisible());
}

// The first call checks that the default text is prefilled and that accept returns the edited
// text. The second rejects, and InputBox then returns an empty string.
TEST_F(Boxes, InputBoxReturnsTheTextOrEmptyOnCancel) {
  QTimer::singleShot(20, [] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textValue().toStdString(), "seed");
    box->setTextValue("12.");
    box->accept();
  });
  EXPECT_EQ(forms::InputBox("Enter desired text:", std::nullopt, "seed"), "12.");
  QTimer::singleShot(20, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
  EXPECT_EQ(forms::InputBox("Enter desired text:"), "");
}

// Keys reach the input box through its window as the window system delivers them: the
// characters typed with Alt held are menu keys, not text; AltGr's characters type.
TEST_F(Boxes, TheInputBoxTakesNoCharacterTypedWithAltHeld) {
  // Strokes go to the box's QWindow rather than a widget, so they take the same path as keys from
  // the window system. Only the plain digits and the group-switch character may reach the line
  // edit, giving "12@".
  struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  };
  // clang-format off
  const Stroke strokes[] = {
      {Qt::Key_1, Qt::NoModifier}, {Qt::Key_2, Qt::NoModifier},
      {Qt::Key_X, Qt::AltModifier}, {Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier},
      {Qt::Key_3, Qt::AltModifier},
      // AltGr is the group switch, with the character of the key's third level.
      {Qt::Key_At, Qt::GroupSwitchModifier},
  };
  // clang-format on
  std::string shown;
  QTimer::singleShot(20, [&] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QWindow* window = box->windowHandle();
    for (const Stroke& s : strokes) QTest::keyClick(window, s.key, s.mods);
    // The line edit is read before Return, so the test checks what was typed apart from what
    // InputBox returns.
    shown = box->findChild<QLineEdit*>()->text().toStdString();
    QTest::keyClick(window, Qt::Key_Return);
  });
  EXPECT_EQ(forms::InputBox("Enter desired text:"), "12@");
  EXPECT_EQ(shown, "12@");
}

// While the pointer is the hourglass, the box must show the arrow, and once the box closes the
// wait cursor is back. Resetting to vbDefault at the end keeps later tests from inheriting the
// busy pointer.
TEST_F(Boxes, TheArrowShowsOverABoxWhileThePointerIsBusy) {
  forms::Screen::setMousePointer(forms::Screen::vbHourglass);
  Qt::CursorShape during = Qt::BlankCursor;
  QTimer::singleShot(20, [&] {
    during = QApplication::overrideCursor()->shape();
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
  });
  forms::MsgBox("busy");
  EXPECT_EQ(during, Qt::ArrowCursor);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  forms::Screen::setMousePointer(forms::Screen::vbDefault);
}

// A window that notes the presses, clicks and keys that reach it.
struct frmBehind : forms::Form {
  // Filled by the overrides below in arrival order; the box test expects down, click, then the key
  // record for A.
  std::vector<std::string> seen;
  void Form_MouseDown(int, int, float, float) override { seen.push_back("down"); }
  void Form_Click() override { seen.push_back("click"); }
  void Form_KeyDown(int16_t& KeyCode, int) override { seen.push_back("key " + std::to_string(KeyCode)); }
};
// Shown last, so it is the active window when a box opens.
struct frmFront : forms::Form {};

// A box, message or input, opens over the window active last, and while it is up no other
// window takes a click or a key sent as the window system delivers them (through the window's
// handle); once the box is gone, the same click and key reach that window.
TEST_F(Boxes, ABoxOverOneWindowKeepsEveryOtherWindowFromInput) {
  // Each case opens a blocking box; the ticker, polling every 5 ms, acts from inside the box's
  // loop.
  struct Case {
    const char* what;
    std::function<void()> ask;
  } cases[] = {
      {"message box", [] { forms::MsgBox("Would you like to stop searching?", forms::vbYesNo); }},
      {"input box", [] { forms::InputBox("Enter desired text:"); }},
  };
  frmBehind& behind = forms::form<frmBehind>();
  frmFront& front = forms::form<frmFront>();
  behind.move(0, 0, 4500, 3000);
  front.move(6000, 0, 4500, 3000);
  showAndWait(behind);
  showAndWait(front);
  // Input goes to the native window handle rather than the widget, so it meets the same modal
  // blocking as input from the window system.
  QWindow* handle = windowOf(behind)->windowHandle();
  const QPoint inside = clientOf(behind)->mapTo(windowOf(behind), QPoint(20, 20));
  const auto clickAndKey = [&] {
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::keyClick(handle, Qt::Key_A);
    QCoreApplication::processEvents();
  };
  for (const Case& c : cases) {
    behind.seen.clear();
    bool stood = false;
    QWidget* over = nullptr;
    std::vector<std::string> seenWhileUp;
    // The stood flag makes the probe act once per box. It waits until the box is visible and the
    // layer is waiting for input, records the box's parent, sends the click and key, copies what
    // the window behind saw, then closes the box with Escape.
    forms::testing::Ticker poll(5, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (stood || box == nullptr || !box->isVisible() || !forms::testing::waitingForInput()) return;
      stood = true;
      over = box->parentWidget();
      clickAndKey();
      seenWhileUp = behind.seen;
      QTest::keyClick(box, Qt::Key_Escape);
    });
    // Returns only after the ticker has closed the box.
    c.ask();
    ASSERT_TRUE(stood) << c.what;
    EXPECT_EQ(over, windowOf(front)) << c.what << " stands over the window active last";
    EXPECT_EQ(seenWhileUp, std::vector<std::string>{}) << c.what;
    // With the box gone, the same input must now reach the window behind in full.
    clickAndKey();
    EXPECT_EQ(behind.seen, (std::vector<std::string>{"down", "click", "key 65"})) << c.what << " gone";
  }
}

// Setting the same pointer twice and then 0 must clear the override cursor, so each call replaces
// the pointer rather than pushing another one.
TEST(MousePointer, IsAPropertyNotAStack) {
  forms::Screen::setMousePointer(11);
  forms::Screen::setMousePointer(11);
  forms::Screen::setMousePointer(0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(forms::Screen::mousePointer(), 0);
}

// While the script lives, MsgBox and InputBox show nothing: they take the queued answer and text
// in order and record each call's flags, title and default text.
TEST_F(Boxes, ScriptedDialogsRecordCallsAndReturnQueuedAnswers) {
  forms::testing::ScriptedDialogs script;
  script.answer(forms::vbYes).type("123");
  EXPECT_EQ(forms::MsgBox("Overwrite?", forms::vbYesNo + forms::vbQuestion, std::string("Overwrite?")), forms::vbYes);
  EXPECT_EQ(forms::InputBox("Enter desired text:", std::nullopt, "d"), "123");
  ASSERT_EQ(script.calls().size(), 2u);
  // The flags are recorded as the summed value passed to MsgBox.
  EXPECT_EQ(script.calls()[0].flags, 36);
  EXPECT_EQ(script.calls()[0].title, std::optional<std::string>("Overwrite?"));
  EXPECT_TRUE(script.calls()[1].input);
  EXPECT_EQ(script.calls()[1].defaultText, "d");
  // A title left out is recorded as nullopt, not as an empty string.
  EXPECT_EQ(script.calls()[1].title, std::nullopt);
}

// ---- F1 -----------------------------------------------------------------------------------

struct frmHelp : forms::Form {
  forms::TextBox txtFileName{this};
  forms::CommandButton cmdHelp{this};
  frmHelp() {
    txtFileName.move(0, 0, 100, 24);
    cmdHelp.move(0, 30, 80, 24);
    // The form's context, used when the focused control has none of its own.
    setHelpContextID(600);
  }
};

// F1 requests go to the recording port. The button's own context 212 comes first; the text box has
// none, so it falls back to the form's 600; and with the form's context set to 0, the request
// becomes a display-topic request.
TEST_F(Boxes, F1OpensHelpAtTheFocusedControlsContextElseTheFormsElseTheDefaultPage) {
  forms::testing::RecordingHelpPort port;
  forms::setHelpPort(&port);
  frmHelp& f = forms::form<frmHelp>();
  showAndWait(f);
  f.cmdHelp.setHelpContextID(212);
  f.cmdHelp.setFocus();
  QTest::keyClick(widgetOf(f.cmdHelp), Qt::Key_F1);
  f.txtFileName.setFocus();
  QTest::keyClick(widgetOf(f.txtFileName), Qt::Key_F1);
  // Zero means no context, so F1 falls back to the default page.
  f.setHelpContextID(0);
  QTest::keyClick(widgetOf(f.txtFileName), Qt::Key_F1);
  // Clears the port, so no later request goes to this local recorder after it is destroyed.
  forms::setHelpPort(nullptr);
  ASSERT_EQ(port.requests.size(), 3u);
  EXPECT_EQ(port.requests[0].command, forms::HelpContext);
  EXPECT_EQ(port.requests[0].data, 212);
  EXPECT_EQ(port.requests[1].data, 600);
  EXPECT_EQ(port.requests[2].command, forms::HelpDisplayTopic);
}

}  // namespace
