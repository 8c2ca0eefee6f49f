// The window-test driver: the close box and the session end, menus opened as a person opens
// them, keys with modifiers, typed text, clicks, double clicks and drags at pixel places,
// grabs and rectangles, and the hang guard.
#include <QEventLoop>
#include <QTimer>

#include <set>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/menu.h"
#include "forms/picturebox.h"
#include "forms/testing/driver.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;
namespace drv = forms::testing;

std::vector<std::string> g_events;

void Note(const std::string& what) { g_events.push_back(what); }
std::string Mouse(const char* what, int button, int shift, float x, float y) {
  return std::string(what) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
         std::to_string(int(x)) + "," + std::to_string(int(y));
}

class frmDriven : public forms::Form {
 public:
  forms::Menu mnuFile{this, "&File"};
  forms::Menu mnuRecent{&mnuFile, "&Recent"};
  forms::Menu mnuRecentFirst{&mnuRecent, "&First"};
  forms::Menu mnuQuit{&mnuFile, "&Quit\tCtrl+Q"};
  forms::Menu mnuRun{this, "&Run"};
  forms::PictureBox picBoard{this};
  forms::TextBox txtName{this};

  frmDriven() {
    move(0, 0, 6000, 5000);
    setBackColor(0x102030);
    picBoard.move(10, 20, 100, 80);
    picBoard.setBorderStyle(0);
    picBoard.setAutoRedraw(true);
    picBoard.setBackColor(0x00FF00);
    txtName.move(10, 120, 120, 24);
    mnuRun.setShortcut("F5");
    mnuFile.onClick = [] { Note("File opens"); };
    mnuRecent.onClick = [] { Note("Recent opens"); };
    mnuRecentFirst.onClick = [] { Note("First"); };
    mnuQuit.onClick = [] { Note("Quit"); };
    mnuRun.onClick = [] { Note("Run"); };
    picBoard.onMouseDown = [](int b, int s, float x, float y) { Note(Mouse("down", b, s, x, y)); };
    picBoard.onMouseUp = [](int b, int s, float x, float y) { Note(Mouse("up", b, s, x, y)); };
    picBoard.onMouseMove = [](int b, int s, float x, float y) {
      if (b) Note(Mouse("move", b, s, x, y));
    };
    picBoard.onClick = [] { Note("click"); };
    picBoard.onDblClick = [] { Note("dblclick"); };
    picBoard.onKeyDown = [](int16_t& k, int s) { Note("key down " + std::to_string(k) + " " + std::to_string(s)); };
    picBoard.onKeyUp = [](int16_t& k, int s) { Note("key up " + std::to_string(k) + " " + std::to_string(s)); };
  }
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    Note("query " + std::to_string(UnloadMode));
    Cancel = cancel;
  }
  int cancel = 0;
};

// A plain window to stand under or over another.
class frmPlain : public forms::Form {
 public:
  frmPlain() { move(0, 0, 3000, 2000); }
};

// A start-up form that, as the game's does, shows a modal box from its Load and lets events
// run after it; g_startup says where the start-up stands.
std::string g_startup;
class frmStartup : public forms::Form {
 public:
  frmStartup() { move(0, 0, 3000, 2000); }
  void Form_Load() override {
    show();
    g_startup = "the box's loop";
    forms::form<frmPlain>().show(1, this);
    g_startup = "the Load's DoEvents";
    forms::DoEvents();
    g_startup = "the program's loop";
  }
};

class Driver : public FormsTest {
 protected:
  void SetUp() override { g_events.clear(); }
};

TEST_F(Driver, TheCloseBoxAsksWithModeZeroAndTheSessionEndWithModeTwo) {
  frmDriven& f = forms::form<frmDriven>();
  showAndWait(f);
  f.cancel = 1;
  drv::closeByCloseBox(f);
  EXPECT_TRUE(forms::loaded<frmDriven>());
  forms::testing::setStartupForm(&f);
  drv::endSession();
  EXPECT_TRUE(forms::loaded<frmDriven>());
  f.cancel = 0;
  drv::closeByCloseBox(f);
  EXPECT_FALSE(forms::loaded<frmDriven>());
  forms::testing::setStartupForm(nullptr);
  EXPECT_EQ(g_events, (std::vector<std::string>{"query 0", "query 2", "query 0"}));
}

TEST_F(Driver, MenusOpenFromTheTopAsAPersonOpensThem) {
  frmDriven& f = forms::form<frmDriven>();
  showAndWait(f);
  drv::chooseMenu(f.mnuRecentFirst);
  drv::chooseMenu(f.mnuQuit);
  drv::chooseMenu(f.mnuRun);
  drv::chooseMenu(f.mnuRecent);  // a menu with items only opens
  EXPECT_EQ(g_events, (std::vector<std::string>{"File opens", "Recent opens", "First", "File opens",
                                                "Quit", "Run", "File opens", "Recent opens"}));
  EXPECT_TRUE(drv::opensMenu(f.mnuFile));
  EXPECT_TRUE(drv::opensMenu(f.mnuRecent));
  EXPECT_FALSE(drv::opensMenu(f.mnuRun));
  const std::vector<drv::MenuEntry> bar = drv::menuBar(f);
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_EQ(bar[0].text, "&File");
  ASSERT_EQ(bar[0].items.size(), 2u);
  EXPECT_EQ(bar[0].items[0].items.size(), 1u);
  EXPECT_EQ(bar[0].items[1].shortcut, "") << "the text after the tab is shown only";
  EXPECT_EQ(bar[1].shortcut, "F5");
}

TEST_F(Driver, KeysReachTheFocusedControlWithTheirShiftSum) {
  frmDriven& f = forms::form<frmDriven>();
  showAndWait(f);
  f.picBoard.setFocus();
  drv::processEvents();
  drv::keyPressFocused(37, 1);       // Shift+Left to the focused picture
  drv::keyDown(f.picBoard, 'E', 6);  // Ctrl+Alt+E: Ctrl and Alt go down first
  drv::keyDown(f.picBoard, 100);     // keypad 4
  EXPECT_EQ(g_events, (std::vector<std::string>{"key down 16 1", "key down 37 1", "key up 37 1",
                                                "key up 16 0", "key down 17 2", "key down 18 6",
                                                "key down 69 6", "key down 100 0"}));
  g_events.clear();
  f.txtName.setFocus();
  drv::processEvents();
  drv::typeText(f.txtName, "Ab 1");
  EXPECT_EQ(f.txtName.text(), "Ab 1");
  drv::keyPress(f.txtName, 8);
  EXPECT_EQ(f.txtName.text(), "Ab ");
  drv::typeTextFocused("c");
  EXPECT_EQ(f.txtName.text(), "Ab c");
}

TEST_F(Driver, KeysTypedAsAPersonTypesThemMeetTheShortcutsFirst) {
  frmDriven& f = forms::form<frmDriven>();
  showAndWait(f);
  f.picBoard.setFocus();
  drv::processEvents();
  // The accelerator and the menu-bar mnemonic take their keys before the control.
  drv::strokeKey(f.picBoard, 116);
  drv::strokeKey(f.picBoard, 'F', 4);
  drv::processEvents();
  drv::closePopups();
  // Only the releases reach the control.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Run", "key up 116 0", "key down 18 4", "File opens", "key up 70 4",
                                                "key up 18 0"}));
  g_events.clear();
  f.picBoard.setFocus();
  drv::processEvents();
  // Symbols as the offscreen platform reports them, the modifiers pressed around them.
  drv::strokeSymbol(f.picBoard, '!', 1);
  drv::strokeSymbol(f.picBoard, '-', 2, true);
  drv::holdModifier(f.picBoard, 17);
  drv::releaseModifier(f.picBoard, 17);
  EXPECT_EQ(g_events, (std::vector<std::string>{"key down 16 1", "key down 49 1", "key up 49 1", "key up 16 0",
                                                "key down 17 2", "key down 109 2", "key up 109 2",
                                                "key up 17 0", "key down 17 2", "key up 17 0"}));
}

TEST_F(Driver, ClicksDoubleClicksAndDragsAtPixelPlaces) {
  frmDriven& f = forms::form<frmDriven>();
  showAndWait(f);
  drv::click(f.picBoard, 5, 6);
  drv::click(f.picBoard, 7, 8, 2, 2);
  EXPECT_EQ(g_events, (std::vector<std::string>{"down 1 0 5,6", "up 1 0 5,6", "click", "down 2 2 7,8",
                                                "up 2 2 7,8"}));
  g_events.clear();
  drv::doubleClick(f.picBoard, 30, 40);
  EXPECT_EQ(g_events, (std::vector<std::string>{"down 1 0 30,40", "up 1 0 30,40", "click", "dblclick",
                                                "up 1 0 30,40"}));
  g_events.clear();
  drv::drag(f.picBoard, 0, 0, 40, 20);
  ASSERT_GE(g_events.size(), 4u);
  EXPECT_EQ(g_events.front(), "down 1 0 0,0");
  EXPECT_EQ(g_events[g_events.size() - 3], "move 1 0 40,20");
  EXPECT_EQ(g_events[g_events.size() - 2], "up 1 0 40,20");
  EXPECT_EQ(g_events.back(), "click") << "released inside the picture";
}

TEST_F(Driver, GrabsAndRectanglesInPixels) {
  frmDriven& f = forms::form<frmDriven>();
  showAndWait(f);
  EXPECT_EQ(drv::controlRect(f.picBoard), (drv::Rect{10, 20, 100, 80}));
  const drv::Image client = drv::grab(f);
  EXPECT_EQ(client.width(), int(f.scaleWidth()));
  EXPECT_EQ(client.pixel(50, 50), 0x00FF00);
  EXPECT_EQ(client.pixel(5, 5), 0x102030);
  const drv::Image picture = drv::grab(f.picBoard);
  EXPECT_EQ(picture.width(), 100);
  EXPECT_EQ(picture.pixel(99, 79), 0x00FF00);
  f.picBoard.pset(3, 4, 0x0000FF);
  EXPECT_EQ(drv::imageOf(f.picBoard).pixel(3, 4), 0x0000FF);
  EXPECT_FALSE(drv::imageOf(f.picBoard) == picture);
  const drv::Rect outer = drv::windowRect(f);
  EXPECT_EQ(outer.width, 400) << "6000 twips";
  EXPECT_GE(drv::grabWindow(f).height(), client.height());
}

// A hang guard counts the event loop's waiting only: not the time the thread spends away from
// the loop (a slow step, a starved process), not a loop of a step's own while it is stopped.
TEST_F(Driver, AHangGuardCountsOnlyTheLoopsWaiting) {
  bool hung = false;
  drv::HangGuard guard([&] { hung = true; }, 300);
  QTest::qSleep(600);
  QCoreApplication::processEvents();
  EXPECT_FALSE(hung) << "twice the limit away from the loop is one tick";
  guard.stop();
  QEventLoop own;
  QTimer::singleShot(600, &own, &QEventLoop::quit);
  own.exec();
  EXPECT_FALSE(hung) << "stopped";
  guard.reset();
  EXPECT_TRUE(drv::waitUntil([&] { return hung; }));
}

// A tick finds the program waiting for input only when it comes from a loop that waits: the
// modal box's, the program's own once the start-up has returned; never in the start-up's last
// DoEvents, though the box is gone and a tick is overdue then, nor in a step's own pass of
// events.
TEST_F(Driver, ATickFindsTheProgramWaitingOnlyInALoopThatWaits) {
  std::set<std::string> seen;
  drv::Ticker ticker(1, [&] {
    const bool waiting = drv::waitingForInput(), program = drv::programWaitingForInput();
    seen.insert(g_startup + (waiting ? ": waiting" : ": busy") + (program ? ", the program's" : ""));
    if (g_startup == "the box's loop" && waiting && forms::loaded<frmPlain>()) {
      drv::Ticker inner(1, [&] {
        seen.insert(std::string("a step's own pass: ") + (drv::waitingForInput() ? "waiting" : "busy"));
      });
      EXPECT_TRUE(drv::letTicksPass(1, 2));
      inner.stop();
      forms::unload<frmPlain>();
      QTest::qSleep(20);  // overdue when the box's loop has returned
    }
    if (g_startup == "the program's loop" && program) forms::End();
  });
  g_startup = "before";
  int argc = 1;
  char name[] = "driver";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(forms::run<frmStartup>(argc, argv), 0);
  EXPECT_TRUE(seen.count("the box's loop: waiting"));
  EXPECT_TRUE(seen.count("a step's own pass: busy"));
  EXPECT_FALSE(seen.count("a step's own pass: waiting"));
  EXPECT_TRUE(seen.count("the Load's DoEvents: busy"));
  EXPECT_FALSE(seen.count("the Load's DoEvents: waiting"));
  EXPECT_TRUE(seen.count("the program's loop: waiting, the program's"));
  for (const std::string& s : seen) {
    EXPECT_EQ(s.find("before"), std::string::npos) << s;
    if (s.find(", the program's") != std::string::npos) {
      EXPECT_EQ(s, "the program's loop: waiting, the program's") << "only in the program's loop";
    }
  }
}

// A window that a modal window of another form comes over is not active again while that
// stays up: waitShown waits for it to be on screen, not for an activation that may never
// come. (Should it wait, the modal window closes after a while of waiting, letting it come.)
TEST_F(Driver, WaitShownUnderAModalWindowDoesNotWaitForTheModalWindowToGo) {
  frmPlain& under = forms::form<frmPlain>();
  showAndWait(under);
  frmDriven& modal = forms::form<frmDriven>();
  bool shown = false, modalStillUp = false, active = true;
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(drv::waitUntil([&] { return windowOf(modal)->isActiveWindow(); }));
    drv::HangGuard closer([&] { modal.hide(); }, 3000);
    shown = drv::waitShown(under);
    modalStillUp = modal.visible();
    active = windowOf(under)->isActiveWindow();
    closer.stop();
    modal.hide();
  });
  modal.show(1);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(modalStillUp) << "waitShown waited for the modal window to go";
  EXPECT_FALSE(active);
  // Over no modal window it waits for the activation, which comes.
  windowOf(under)->activateWindow();
  EXPECT_TRUE(drv::waitShown(under));
  EXPECT_TRUE(windowOf(under)->isActiveWindow());
}

}  // namespace
