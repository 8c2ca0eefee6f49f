// Forms: loading on first use, the unload order and its cancels, modal showing, activation,
// painting and geometry in twips.
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <set>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/picturebox.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;

std::vector<std::string> g_log;

struct frmLife : forms::Form {
  forms::CommandButton cmdClose{this};
  forms::Label lblInfo{this};
  int cancelQuery = 0, cancelUnload = 0;
  frmLife() {
    cmdClose.placeTwips(120, 120, 1200, 375);
    cmdClose.onClick = [this] { cmdClose_Click(); };
  }
  void cmdClose_Click() {
    g_log.push_back("click");
    Unload();
    g_log.push_back("after unload");
  }
  void Form_Load() override { g_log.push_back("load"); }
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    g_log.push_back("query " + std::to_string(UnloadMode));
    Cancel = cancelQuery;
  }
  void Form_Unload(int& Cancel) override {
    g_log.push_back("unload");
    Cancel = cancelUnload;
  }
  void Form_Activate() override { g_log.push_back("activate life"); }
};

struct frmOther : forms::Form {
  void Form_Activate() override { g_log.push_back("activate other"); }
};

// A form whose Load refers to itself again.
struct frmNested : forms::Form {
  int loads = 0;
  void Form_Load() override {
    ++loads;
    forms::form<frmNested>().setCaption("nested");
  }
};

class FormLifecycle : public FormsTest {
 protected:
  void SetUp() override { g_log.clear(); }
};

TEST_F(FormLifecycle, LoadRunsOnceAndTouchingAControlLoadsWithoutShowing) {
  EXPECT_FALSE(forms::loaded<frmLife>());
  forms::form<frmLife>().lblInfo.setCaption("x");
  EXPECT_TRUE(forms::loaded<frmLife>());
  EXPECT_FALSE(forms::form<frmLife>().visible());
  forms::form<frmLife>().show();
  EXPECT_EQ(g_log, (std::vector<std::string>{"load"}));
}

TEST_F(FormLifecycle, NestedReferenceDuringLoadGetsTheSameInstance) {
  frmNested& f = forms::form<frmNested>();
  EXPECT_EQ(f.loads, 1);
  EXPECT_EQ(f.caption(), "nested");
}

TEST_F(FormLifecycle, UnloadRunsQueryUnloadThenUnloadAndEitherMayCancel) {
  struct Case {
    int cancelQuery, cancelUnload;
    std::vector<std::string> log;
    bool stillLoaded;
  } cases[] = {
      {0, 0, {"load", "query 1", "unload"}, false},
      {1, 0, {"load", "query 1"}, true},
      {0, 1, {"load", "query 1", "unload"}, true},
  };
  for (const Case& c : cases) {
    g_log.clear();
    frmLife& f = forms::form<frmLife>();
    f.cancelQuery = c.cancelQuery;
    f.cancelUnload = c.cancelUnload;
    forms::unload<frmLife>();
    EXPECT_EQ(g_log, c.log);
    EXPECT_EQ(forms::loaded<frmLife>(), c.stillLoaded);
    forms::testing::resetForms();
  }
}

TEST_F(FormLifecycle, NextUseAfterUnloadBuildsAFreshForm) {
  forms::form<frmLife>().lblInfo.setCaption("changed");
  forms::unload<frmLife>();
  EXPECT_EQ(forms::form<frmLife>().lblInfo.caption(), "");
  EXPECT_EQ(g_log, (std::vector<std::string>{"load", "query 1", "unload", "load"}));
}

TEST_F(FormLifecycle, CloseBoxUnloadsWithModeZeroAndCancelKeepsTheWindow) {
  frmLife& f = forms::form<frmLife>();
  f.cancelQuery = 1;
  showAndWait(f);
  windowOf(f)->close();
  EXPECT_TRUE(forms::loaded<frmLife>());
  EXPECT_TRUE(f.visible());
  f.cancelQuery = 0;
  windowOf(f)->close();
  EXPECT_FALSE(forms::loaded<frmLife>());
  EXPECT_EQ(g_log, (std::vector<std::string>{"load", "activate life", "query 0", "query 0", "unload"}));
}

// A form whose QueryUnload waits in a loop of events (inside), and notes whether its window
// was still on screen, with its native window, once inside had run.
struct frmAsking : forms::Form {
  std::function<void()> inside;
  int cancelQuery = 1;
  bool stayed = false;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    g_log.push_back("query " + std::to_string(UnloadMode));
    if (inside) inside();
    QWindow* handle = impl().window->windowHandle();
    stayed = impl().window->isVisible() && handle && handle->handle() && handle->isExposed();
    g_log.push_back("query goes on");
    Cancel = cancelQuery;
  }
  void Form_Unload(int&) override { g_log.push_back("unload"); }
};
struct frmStanding : forms::Form {};

// Closes from the window manager while a close of the form is under way, its QueryUnload
// waiting in a message box, a modal window or a pass of events, are refused: the window stays,
// no second QueryUnload runs, and the handler goes on. A close once it has returned goes ahead.
TEST_F(FormLifecycle, AWindowManagerCloseDuringTheFormsQueryUnloadIsRefused) {
  const auto twoCloses = [](frmAsking& f) {
    forms::testing::closeByWindowManager(f);
    forms::testing::closeByWindowManager(f);
    QCoreApplication::processEvents();
  };
  struct Case {
    const char* what;
    std::function<void(frmAsking&)> inside;
  };
  const Case cases[] = {
      {"a message box",
       [&](frmAsking& f) {
         bool acted = false;
         forms::testing::Ticker poll(5, [&] {
           QWidget* box = QApplication::activeModalWidget();
           if (acted || box == nullptr || !forms::testing::waitingForInput()) return;
           acted = true;
           twoCloses(f);
           QTest::keyClick(box, Qt::Key_Escape);
         });
         forms::MsgBox("Would you like to save this game first?", forms::vbYesNoCancel);
         EXPECT_TRUE(acted);
       }},
      {"a modal window",
       [&](frmAsking& f) {
         frmStanding& modal = forms::form<frmStanding>();
         bool acted = false;
         forms::testing::Ticker poll(5, [&] {
           if (acted || forms::testing::topModalForm() != &modal || !forms::testing::waitingForInputIn(modal))
             return;
           acted = true;
           twoCloses(f);
           modal.Unload();
         });
         modal.show(1, &f);
         EXPECT_TRUE(acted);
       }},
      {"a pass of events",
       [&](frmAsking& f) {
         forms::testing::later([&] { twoCloses(f); });
         forms::DoEvents();
       }},
  };
  for (const Case& c : cases) {
    g_log.clear();
    frmAsking& f = forms::form<frmAsking>();
    f.inside = [&] { c.inside(f); };
    showAndWait(f);
    forms::testing::closeByWindowManager(f);
    EXPECT_TRUE(f.stayed) << c.what;
    EXPECT_EQ(g_log, (std::vector<std::string>{"query 0", "query goes on"})) << c.what;
    ASSERT_TRUE(forms::loaded<frmAsking>()) << c.what;
    EXPECT_TRUE(f.visible()) << c.what;
    f.inside = nullptr;
    f.cancelQuery = 0;
    forms::testing::closeByWindowManager(f);
    EXPECT_FALSE(forms::loaded<frmAsking>()) << c.what;
    EXPECT_EQ(g_log, (std::vector<std::string>{"query 0", "query goes on", "query 0", "query goes on", "unload"}))
        << c.what;
    forms::testing::resetForms();
  }
}

// A form that asks once, as the main window's save question does: a close that comes while
// its question stands is cancelled at once.
struct frmAskingOnce : forms::Form {
  std::function<void()> inside;
  bool asking = false;
  bool stayed = false;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    g_log.push_back("query " + std::to_string(UnloadMode));
    Cancel = 1;
    if (asking) return;
    asking = true;
    if (inside) inside();
    asking = false;
    QWindow* handle = impl().window->windowHandle();
    stayed = impl().window->isVisible() && handle && handle->handle() && handle->isExposed();
  }
  void Form_Unload(int&) override { g_log.push_back("unload"); }
};

// The session ends while the form's close waits in its question: the unload from inside is
// cancelled and returns, and the close under way still refuses closes from the window manager.
TEST_F(FormLifecycle, ACloseStaysRefusedAfterAnUnloadFromInsideItReturns) {
  frmAskingOnce& f = forms::form<frmAskingOnce>();
  forms::testing::setStartupForm(&f);
  bool acted = false;
  f.inside = [&] {
    forms::testing::Ticker poll(5, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (acted || box == nullptr || !forms::testing::waitingForInput()) return;
      acted = true;
      forms::testing::simulateSessionEnd();
      forms::testing::closeByWindowManager(f);
      QCoreApplication::processEvents();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    forms::MsgBox("Would you like to save this game first?", forms::vbYesNoCancel);
  };
  showAndWait(f);
  forms::testing::closeByWindowManager(f);
  EXPECT_TRUE(acted);
  EXPECT_TRUE(f.stayed);
  EXPECT_EQ(g_log, (std::vector<std::string>{"query 0", "query 2"}));
  EXPECT_TRUE(forms::loaded<frmAskingOnce>());
  forms::testing::setStartupForm(nullptr);
}

TEST_F(FormLifecycle, ModalShowReturnsAfterTheFormUnloadsItselfFromItsButton) {
  frmLife& f = forms::form<frmLife>();
  QTimer::singleShot(50, [&] {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(windowOf(f), kWaitLimitMs));
    QTest::mouseClick(widgetOf(f.cmdClose), Qt::LeftButton);
  });
  f.show(1);
  g_log.push_back("show returned");
  EXPECT_FALSE(forms::loaded<frmLife>());
  EXPECT_EQ(g_log, (std::vector<std::string>{"load", "activate life", "click", "query 1", "unload",
                                             "after unload", "show returned"}));
}

TEST_F(FormLifecycle, ModalShowReturnsWhenTheFormIsHidden) {
  frmLife& f = forms::form<frmLife>();
  QTimer::singleShot(30, [&] { f.hide(); });
  f.show(1);
  EXPECT_TRUE(forms::loaded<frmLife>());
  EXPECT_FALSE(f.visible());
}

TEST_F(FormLifecycle, ShowingAnOpenFormAgainOnlyRaisesIt) {
  frmLife& f = forms::form<frmLife>();
  showAndWait(f);
  f.show();
  f.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(g_log, (std::vector<std::string>{"load", "activate life"}));
}

TEST_F(FormLifecycle, ActivateFiresOnlyWhenActivationMovesBetweenOurForms) {
  frmLife& a = forms::form<frmLife>();
  showAndWait(a);
  frmOther& b = forms::form<frmOther>();
  showAndWait(b);
  // A window that is not a form (a message box, another program) and back.
  QWidget stranger;
  stranger.show();
  stranger.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&stranger, kWaitLimitMs));
  windowOf(b)->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(windowOf(b), kWaitLimitMs));
  windowOf(a)->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(windowOf(a), kWaitLimitMs));
  EXPECT_EQ(g_log, (std::vector<std::string>{"load", "activate life", "activate other", "activate life"}));
}

TEST_F(FormLifecycle, ActivateFiresWhenAModalFormOverItCloses) {
  frmOther& owner = forms::form<frmOther>();
  showAndWait(owner);
  frmLife& f = forms::form<frmLife>();
  QTimer::singleShot(50, [&] { f.Unload(); });
  f.show(1);
  EXPECT_TRUE(QTest::qWaitForWindowActive(windowOf(owner), kWaitLimitMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(g_log.back(), "activate other");
}

struct frmPaint : forms::Form {
  int paints = 0, resizes = 0;
  void Form_Paint() override {
    ++paints;
    pset(1, 1, 0x0000FF);
  }
  void Form_Resize() override { ++resizes; }
};

TEST_F(FormLifecycle, RefreshRaisesPaintAtOnceOnAClearedImage) {
  frmPaint& f = forms::form<frmPaint>();
  showAndWait(f);
  QCoreApplication::processEvents();
  int before = f.paints;
  EXPECT_GE(before, 1);
  f.pset(5, 5, 0x00FF00);
  EXPECT_EQ(f.point(5, 5), 0x00FF00);
  f.refresh();
  EXPECT_EQ(f.paints, before + 1);
  EXPECT_EQ(f.point(5, 5), f.backColor());  // drawn outside Paint: gone after a repaint
  EXPECT_EQ(f.point(1, 1), 0x0000FF);
}

// Counts the paint events of some widgets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(std::vector<QWidget*> watched) : watched_(std::move(watched)), counts(watched_.size()) {
    for (QWidget* w : watched_) w->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      for (size_t i = 0; i < watched_.size(); ++i)
        if (o == watched_[i]) ++counts[i];
    return false;
  }

 private:
  std::vector<QWidget*> watched_;

 public:
  std::vector<int> counts;
};

struct frmPaintAndPicture : frmPaint {
  forms::PictureBox picShown{this};
  int picturePaints = 0;
  frmPaintAndPicture() {
    picShown.move(10, 10, 40, 30);
    picShown.onPaint = [this] {
      ++picturePaints;
      picShown.pset(2, 2, 0xFF0000);
    };
  }
};

// What a Paint handler draws is shown by the paint it runs in: nothing is left to paint
// after it, on a form or a picture. A picture already on screen is painted again only when
// it has something new to show.
TEST_F(FormLifecycle, ARefreshPaintsOnceAndAPictureOnlyWhenItChanged) {
  frmPaintAndPicture& f = forms::form<frmPaintAndPicture>();
  showAndWait(f);
  QCoreApplication::processEvents();
  PaintCounter counter({clientOf(f), widgetOf(f.picShown)});
  f.refresh();
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.counts, (std::vector<int>{1, 0}));
  EXPECT_EQ(f.point(1, 1), 0x0000FF);

  f.picShown.refresh();
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.counts, (std::vector<int>{1, 1}));
  EXPECT_EQ(f.picShown.point(2, 2), 0xFF0000);

  // A picture drawn on outside its Paint handler is painted too, by the next pass at the latest.
  f.picShown.setAutoRedraw(true);
  f.picShown.pset(5, 5, 0x00FF00);
  f.refresh();
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.counts, (std::vector<int>{2, 2}));
}

struct frmStripes : forms::Form {
  forms::PictureBox picInside{this};
  frmStripes() { picInside.move(25, 40, 60, 50); }
  void Form_Paint() override {
    for (int y = 0; y < int(scaleHeight()); ++y) line(0, y, scaleWidth(), y, (y * 37) & 0xFFFFFF);
  }
};

// The window shows every row of the form's image around a picture, down to the last rows of
// a height that is no multiple of anything.
TEST_F(FormLifecycle, TheWindowShowsTheFormsImageAroundItsPictures) {
  frmStripes& f = forms::form<frmStripes>();
  showAndWait(f);
  ASSERT_TRUE(forms::testing::resizeClient(f, 151, 203));
  f.refresh();
  const QImage shown = clientOf(f)->grab().toImage();
  ASSERT_EQ(shown.height(), 203);
  const QRect picture = widgetOf(f.picInside)->geometry();
  int differ = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (!picture.contains(x, y)) {
        const QRgb c = shown.pixel(x, y);  // the form's colours are 0xBBGGRR
        differ += (qRed(c) | qGreen(c) << 8 | qBlue(c) << 16) != f.point(x, y);
      }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(f.point(3, 202), (202 * 37) & 0xFFFFFF);
}

TEST_F(FormLifecycle, AutoRedrawKeepsTheImageAndNeverRaisesPaint) {
  frmPaint& f = forms::form<frmPaint>();
  f.setAutoRedraw(true);
  f.pset(5, 5, 0x00FF00);
  showAndWait(f);
  f.refresh();
  f.setWidth(f.width() + 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.paints, 0);
  EXPECT_EQ(f.point(5, 5), 0x00FF00);
}

TEST_F(FormLifecycle, ResizeFiresOnEveryWindowStateChangeMinimisingIncluded) {
  frmPaint& f = forms::form<frmPaint>();
  showAndWait(f);
  QCoreApplication::processEvents();
  for (int16_t state : {forms::vbMinimized, forms::vbNormal, forms::vbMaximized, forms::vbNormal}) {
    int before = f.resizes;
    f.setWindowState(state);
    QCoreApplication::processEvents();
    EXPECT_GT(f.resizes, before) << "state " << state;
    EXPECT_EQ(f.windowState(), state);
  }
}

TEST_F(FormLifecycle, TwipsRoundTripBeforeAndAfterShow) {
  frmPaint& f = forms::form<frmPaint>();
  f.move(1500, 900, 4500, 3000);
  EXPECT_EQ(f.left(), 1500);
  EXPECT_EQ(f.top(), 900);
  EXPECT_EQ(f.width(), 4500);
  EXPECT_EQ(f.height(), 3000);
  showAndWait(f);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.left(), 1500);
  EXPECT_EQ(f.top(), 900);
  EXPECT_EQ(f.width(), 4500);
  EXPECT_EQ(f.height(), 3000);
  // The outer frame encloses the client area.
  EXPECT_LT(f.scaleWidth(), 4500 / 15);
  f.setWidth(6000);
  EXPECT_EQ(f.width(), 6000);
  // Design twips snap to whole pixels and read back from the window.
  f.setWidth(9852);
  EXPECT_EQ(f.width(), 9855);
}

TEST_F(FormLifecycle, AFormFramedLaterTakesTheMarginsOfTheLastFramedWindow) {
  frmPaint& first = forms::form<frmPaint>();
  showAndWait(first);
  frmOther& second = forms::form<frmOther>();
  second.move(0, 0, 3000, 2400);
  QRect inner = windowOf(second)->geometry();
  EXPECT_LT(inner.width(), 200);  // 3000 twips less the assumed frame
  showAndWait(second);
  EXPECT_EQ(second.width(), 3000);
  EXPECT_EQ(second.height(), 2400);
}

TEST_F(FormLifecycle, AMaximisedWindowStaysMaximisedWhenARectangleIsSet) {
  frmPaint& f = forms::form<frmPaint>();
  showAndWait(f);
  f.setWindowState(forms::vbMaximized);
  QCoreApplication::processEvents();
  float maxWidth = f.width();
  f.move(300, 300, 3000, 3000);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.windowState(), forms::vbMaximized);
  EXPECT_EQ(f.width(), maxWidth);
  f.setWindowState(forms::vbNormal);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.width(), 3000);
  EXPECT_EQ(f.left(), 300);
}

// A window that notes the state of every Resize.
struct frmStates : forms::Form {
  std::vector<int16_t> states;
  void Form_Resize() override { states.push_back(windowState()); }
};

TEST_F(FormLifecycle, AWindowMaximisedBeforeItsFirstShowNeverReportsTheNormalState) {
  frmStates& f = forms::form<frmStates>();
  f.move(1200, 300, 4500, 3000);
  f.setWindowState(forms::vbMaximized);
  f.states.clear();
  showAndWait(f);
  QTest::qWait(50);
  EXPECT_EQ(f.windowState(), forms::vbMaximized);
  for (int16_t s : f.states) EXPECT_EQ(s, forms::vbMaximized);
  // Back in the normal state it has the rectangle set before.
  f.setWindowState(forms::vbNormal);
  QCoreApplication::processEvents();
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.left() == 1200 && f.width() == 4500; }, kWaitLimitMs));
  EXPECT_EQ(f.left(), 1200);
  EXPECT_EQ(f.top(), 300);
  EXPECT_EQ(f.width(), 4500);
  EXPECT_EQ(f.height(), 3000);
}

// A window manager's frame, injected: 1-pixel borders, a 20-pixel title bar and a 5-pixel
// handle in the normal state, only the title bar when maximised. Before any window is
// framed, the layer can only guess (no frame at all). The window starts maximised with a
// rectangle set before its first show; returning to normal must give exactly that rectangle,
// also when the window system tells the normal frame only after the change of state.
TEST_F(FormLifecycle, AWindowStartedMaximisedReturnsToItsRectangleWithTheRealFrame) {
  enum Late {
    No,
    WithAMove,
    WithNoEvent
  };
  struct Case {
    const char* what;
    Late late;  // when the window system tells the normal frame
  } cases[] = {{"frame known at the change of state", No},
               {"frame known at the next move", WithAMove},
               {"frame known later, with no event", WithNoEvent}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const forms::testing::FrameMargins normal{1, 20, 1, 5}, maximised{0, 19, 0, 0};
    bool announced = c.late == No;
    forms::testing::setFrameMarginsHook([&](const forms::Form& f) {
      if (f.windowState() == forms::vbMaximized) return maximised;
      if (!announced && windowOf(const_cast<forms::Form&>(f))->isVisible()) return maximised;
      return normal;
    });
    for (int cycle = 0; cycle < 3; ++cycle) {
      SCOPED_TRACE(cycle);
      frmStates& f = forms::form<frmStates>();
      f.move(4680, 0, 10530, 9375);  // 312, 0, 702 x 625 pixels
      f.setWindowState(forms::vbMaximized);
      showAndWait(f);
      QCoreApplication::processEvents();
      EXPECT_EQ(f.windowState(), forms::vbMaximized);
      f.setWindowState(forms::vbNormal);
      QCoreApplication::processEvents();
      if (c.late == WithAMove) {
        announced = true;
        // The window manager's configure after it drew the normal frame.
        QMoveEvent moved(windowOf(f)->pos(), windowOf(f)->pos());
        QApplication::sendEvent(windowOf(f), &moved);
        QCoreApplication::processEvents();
      } else if (c.late == WithNoEvent) {
        announced = true;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return windowOf(f)->geometry() == QRect(313, 20, 700, 600); }, kWaitLimitMs));
      }
      EXPECT_EQ(windowOf(f)->geometry(), QRect(313, 20, 700, 600)) << "the inside: the rectangle less the frame";
      EXPECT_EQ(f.left(), 4680);
      EXPECT_EQ(f.top(), 0);
      EXPECT_EQ(f.width(), 10530);
      EXPECT_EQ(f.height(), 9375);
      forms::testing::resetForms();
      announced = c.late == No;
    }
    forms::testing::setFrameMarginsHook(nullptr);
  }
}

// Windows shaped as the program's: a fixed window that asks for its inside (the statistics
// window), a fixed dialog that lays itself out from the frame it reads (the installer's
// message window), a sizable window (the main window, the folder chooser).
struct frmFixedInside : forms::Form {
  frmFixedInside() {
    setBorderStyle(1);
    setMaxButton(false);
    setClientSize(6450, 5280);  // 430 x 352 pixels
  }
};
struct frmFixedDialog : forms::Form {
  frmFixedDialog() {
    setBorderStyle(3);
    setControlBox(false);
    move(0, 0, 6600, 2400);
  }
};
struct frmSizable : forms::Form {};
struct frmFixedBefore : frmFixedInside {};
// A fixed window whose outer sides, framed, are of even length: 432 x 372 pixels.
struct frmFixedEven : forms::Form {
  frmFixedEven() {
    setBorderStyle(1);
    setMaxButton(false);
    setClientSize(6450, 5265);  // 430 x 351 pixels
  }
};

// A window manager like openbox: 1-pixel borders and a 20-pixel title bar, and 4 pixels more
// at the bottom of a sizable window for its handle. It frames a window some time after the
// window is shown and tells it with a move.
class LateFrames {
 public:
  LateFrames() {
    forms::testing::forgetFrameMargins();
    forms::testing::setFrameMarginsHook([this](const forms::Form& f) -> forms::testing::FrameMargins {
      if (!framed_.count(&f)) return {};
      if (f.borderStyle() == 2) return {1, 20, 1, 5};
      return {1, 20, 1, 1};
    });
  }
  ~LateFrames() {
    forms::testing::setFrameMarginsHook(nullptr);
    forms::testing::forgetFrameMargins();
  }
  LateFrames(const LateFrames&) = delete;
  LateFrames& operator=(const LateFrames&) = delete;
  void frame(forms::Form& f) {
    framed_.insert(&f);
    QMoveEvent moved(windowOf(f)->pos(), windowOf(f)->pos());
    QApplication::sendEvent(windowOf(f), &moved);
    QCoreApplication::processEvents();
  }
  void showAndFrame(forms::Form& f) {
    showAndWait(f);
    frame(f);
  }

 private:
  std::set<const forms::Form*> framed_;
};

// Until the window manager has framed a window, the layer can only guess its frame, and a
// size that code computes from what the window reports then must still give the inside it
// meant once the real frame is known: on the first showing as on any later one.
TEST_F(FormLifecycle, AFirstShowingGetsTheInsideItsCodeComputedWithTheRealFrame) {
  const double tx = forms::Screen::twipsPerPixelX(), ty = forms::Screen::twipsPerPixelY();
  enum Before {
    Nothing,
    Fixed,
    Sizable,
    FixedThenSizable
  };
  enum Window {
    PlacedKeepingItsSize,  // PlaceForm with the size the window has
    HeightFromItsFrame,    // the frame height read, the inside added
    PlacedAtARememberedRectangle,
    PlacedByItsCorner,  // a place computed from the inside (the about box)
    Centred             // centred with the size it reports (the installer's windows)
  };
  struct Case {
    const char* what;
    Before before;
    Window window;
    double centreX = 400, centreY = 400;  // where a centred window's middle goes, in pixels
  } cases[] = {
      {"reopened at start-up, no window framed yet", Nothing, PlacedKeepingItsSize},
      {"after a fixed window", Fixed, PlacedKeepingItsSize},
      {"after a sizable window", Sizable, PlacedKeepingItsSize},
      {"a dialog after a fixed and then a sizable window", FixedThenSizable, HeightFromItsFrame},
      {"a dialog after a fixed window", Fixed, HeightFromItsFrame},
      {"a remembered rectangle, no window framed yet", Nothing, PlacedAtARememberedRectangle},
      {"a remembered rectangle after a fixed window", Fixed, PlacedAtARememberedRectangle},
      {"placed by its corner, no window framed yet", Nothing, PlacedByItsCorner},
      {"placed by its corner after a sizable window", Sizable, PlacedByItsCorner},
      {"centred, no window framed yet", Nothing, Centred},
      {"centred after a fixed window", Fixed, Centred},
      {"centred after a sizable window", Sizable, Centred},
      // Both the corner asked for and the frame's correction of it fall between pixels: the
      // place is rounded once, from the exact middle.
      {"centred between pixels, no window framed yet", Nothing, Centred, 400, 401},
      {"centred between pixels, the other way", Nothing, Centred, 399.5, 399},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      LateFrames wm;
      if (c.before == Fixed || c.before == FixedThenSizable)
        wm.showAndFrame(forms::form<frmFixedBefore>());
      if (c.before == Sizable || c.before == FixedThenSizable) wm.showAndFrame(forms::form<frmSizable>());
      switch (c.window) {
        case PlacedKeepingItsSize: {
          frmFixedInside& f = forms::form<frmFixedInside>();
          f.move(1500, 900, f.width(), f.height());
          wm.showAndFrame(f);
          EXPECT_EQ(f.scaleWidth(), 430);
          EXPECT_EQ(f.scaleHeight(), 352);
          EXPECT_EQ(windowOf(f)->geometry(), QRect(101, 80, 430, 352)) << "at its place";
          EXPECT_EQ(f.left(), 1500);
          EXPECT_EQ(f.top(), 900);
          break;
        }
        case HeightFromItsFrame: {
          frmFixedDialog& f = forms::form<frmFixedDialog>();
          const double frame = f.height() - f.scaleHeight() * ty;
          f.setHeight(float(120 * ty + frame));
          wm.showAndFrame(f);
          EXPECT_EQ(f.scaleHeight(), 120);
          EXPECT_EQ(f.width(), 6600);
          break;
        }
        case PlacedAtARememberedRectangle: {
          frmSizable& f = forms::form<frmSizable>();
          f.move(1500, 900, 6000, 4500);
          wm.showAndFrame(f);
          EXPECT_EQ(f.left(), 1500);
          EXPECT_EQ(f.top(), 900);
          EXPECT_EQ(f.width(), 6000) << "the outer rectangle as remembered";
          EXPECT_EQ(f.height(), 4500);
          EXPECT_EQ(f.scaleWidth(), 6000 / tx - 2);
          EXPECT_EQ(f.scaleHeight(), 4500 / ty - 25);
          break;
        }
        case PlacedByItsCorner: {
          frmFixedInside& f = forms::form<frmFixedInside>();
          f.move(1500, 900);
          wm.showAndFrame(f);
          EXPECT_EQ(f.left(), 1500) << "the corner stays";
          EXPECT_EQ(f.top(), 900);
          EXPECT_EQ(windowOf(f)->geometry(), QRect(101, 80, 430, 352));
          break;
        }
        case Centred: {
          // The framed window's middle stands at the centre, to the nearest whole pixel (a
          // half to even).
          frmFixedEven& f = forms::form<frmFixedEven>();
          f.moveCentred(float(c.centreX * tx - f.width() / 2), float(c.centreY * ty - f.height() / 2));
          wm.showAndFrame(f);
          EXPECT_EQ(f.left(), std::nearbyint(c.centreX - 216) * tx);
          EXPECT_EQ(f.top(), std::nearbyint(c.centreY - 186) * ty);
          EXPECT_EQ(f.width(), 432 * tx);
          EXPECT_EQ(f.height(), 372 * ty);
          EXPECT_EQ(f.scaleWidth(), 430);
          EXPECT_EQ(f.scaleHeight(), 351);
          break;
        }
      }
    }
    forms::testing::resetForms();
    QCoreApplication::processEvents();
  }
}

TEST_F(FormLifecycle, EndReturnsFromEveryModalLoopAndRunsNoFurtherUnload) {
  frmOther& outer = forms::form<frmOther>();
  frmLife& inner = forms::form<frmLife>();
  QTimer::singleShot(30, [&] {
    QTimer::singleShot(30, [] { forms::End(); });
    inner.show(1);
    g_log.push_back("inner returned");
  });
  outer.show(1);
  g_log.push_back("outer returned");
  EXPECT_TRUE(forms::ended());
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "unload"), 0);
  EXPECT_EQ(g_log.back(), "outer returned");
  inner.Unload();  // after End nothing runs
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "query 1"), 0);
}

TEST_F(FormLifecycle, SessionEndAsksTheStartupFormWithModeTwo) {
  frmLife& f = forms::form<frmLife>();
  forms::testing::setStartupForm(&f);
  f.cancelQuery = 1;
  forms::testing::simulateSessionEnd();
  EXPECT_TRUE(forms::loaded<frmLife>());
  f.cancelQuery = 0;
  forms::testing::simulateSessionEnd();
  EXPECT_FALSE(forms::loaded<frmLife>());
  EXPECT_EQ(g_log, (std::vector<std::string>{"load", "query 2", "query 2", "unload"}));
  forms::testing::setStartupForm(nullptr);
}

// A form that unloads itself and then lets events run inside the same handler.
struct frmSelfUnload : forms::Form {
  forms::CommandButton cmdOK{this};
  std::string after;
  frmSelfUnload() {
    cmdOK.move(0, 0, 80, 24);
    cmdOK.onClick = [this] {
      Unload();
      forms::DoEvents();
      after = "still here";  // the instance lives until the handler returns
      g_log.push_back(after);
    };
  }
};

TEST_F(FormLifecycle, AFormThatUnloadsItselfLivesUntilItsHandlerReturns) {
  frmSelfUnload& f = forms::form<frmSelfUnload>();
  showAndWait(f);
  QTest::mouseClick(widgetOf(f.cmdOK), Qt::LeftButton);
  EXPECT_FALSE(forms::loaded<frmSelfUnload>());
  QCoreApplication::processEvents();
  EXPECT_EQ(g_log, (std::vector<std::string>{"still here"}));
}

// A window with boxes a text drag can start in, and a window that closes it as it goes (as the
// main window closes the solutions window).
struct frmDragSource : forms::Form {
  forms::TextBox txtSolutions{this};
  forms::ControlArray<forms::TextBox> txtCell{this};
  forms::ControlArray<forms::ComboBox> cmbCell{this};
  frmDragSource() {
    txtSolutions.setMultiLine(true);
    txtSolutions.move(0, 0, 200, 120);
    txtSolutions.setText("line 1\r\nline 2");
    txtCell.load(1).move(0, 130, 80, 24);
    cmbCell.load(1).move(100, 130, 80, 24);
  }
  void Form_Unload(int&) override { g_log.push_back("unload source"); }
};

struct frmDragOwner : forms::Form {
  void Form_Unload(int&) override {
    forms::unload<frmDragSource>();
    g_log.push_back("unload owner");
  }
};

// What Qt's text drag does with its source: the drag object, a child of the widget the drag
// started in, lives while the drag's own event loop runs inside that widget's mouse handler,
// and the widget is used again when the loop returns; the drag object goes later. Offscreen,
// QDrag::exec returns at once, so the drag's loop is run here, and `during` runs inside it;
// `returning` is what the source does with itself as its drag returns (a move takes out the
// text it gave).
void dragFrom(QWidget* source, const std::function<void()>& during,
              const std::function<void()>& returning = {}) {
  QPointer<QWidget> widget(source);
  QPointer<QDrag> drag(new QDrag(source));
  auto* data = new QMimeData;
  data->setText(QStringLiteral("line 1"));
  drag->setMimeData(data);
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    during();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    loop.quit();
  });
  loop.exec();
  ASSERT_TRUE(widget && drag) << "the drag's source was freed while its drag ran";
  (void)drag->target();
  if (returning) returning();
  widget->update();
  drag->deleteLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(widget) << "the drag's source lives on after its drag";
}

// A window closed while a drag from one of its boxes runs goes through its QueryUnload and
// Unload at once, but is freed only once the drag's loop has returned, however it goes; so is
// a control unloaded meanwhile.
TEST_F(FormLifecycle, AWindowOrControlGoneDuringADragFromItIsFreedAfterTheDrag) {
  enum class Way {
    CloseBox,
    OwnerCloses,
    SessionEnds,
    ControlUnloaded
  };
  const std::pair<Way, const char*> ways[] = {{Way::CloseBox, "its close box"},
                                              {Way::OwnerCloses, "the window that owns it closing"},
                                              {Way::SessionEnds, "the end of the session"},
                                              {Way::ControlUnloaded, "its box unloaded"}};
  for (auto [way, name] : ways) {
    for (bool multiLine : {true, false}) {
      if (way == Way::ControlUnloaded && multiLine) continue;  // the one-line array element
      SCOPED_TRACE(std::string(name) + (multiLine ? ", the multi-line box" : ", a one-line box"));
      g_log.clear();
      frmDragOwner& owner = forms::form<frmDragOwner>();
      frmDragSource& f = forms::form<frmDragSource>();
      showAndWait(f);
      forms::testing::setStartupForm(&owner);
      QWidget* source = multiLine ? static_cast<QPlainTextEdit*>(widgetOf(f.txtSolutions))->viewport()
                                  : widgetOf(f.txtCell(1));
      dragFrom(source, [&] {
        switch (way) {
          case Way::CloseBox: forms::testing::closeByCloseBox(f); break;
          case Way::OwnerCloses: forms::testing::closeByCloseBox(owner); break;
          case Way::SessionEnds: forms::testing::endSession(); break;
          case Way::ControlUnloaded: f.txtCell.unload(1); break;
        }
        if (way != Way::ControlUnloaded) {
          EXPECT_FALSE(forms::loaded<frmDragSource>());
          EXPECT_EQ(g_log.front(), "unload source");
        }
      });
      if (way == Way::ControlUnloaded) {
        EXPECT_TRUE(forms::loaded<frmDragSource>());
      }
      forms::testing::setStartupForm(nullptr);
      forms::testing::resetForms();
      QCoreApplication::processEvents();
    }
  }
}

// What still reaches a box's edit while a drag from it runs: a key, an input method's commit,
// a drop or a middle-button release.
enum class EditInput {
  None,
  Key,
  Commit,
  Drop,
  MiddleRelease
};

void sendTo(QLineEdit* edit, EditInput input) {
  const QPoint at(4, 4);
  switch (input) {
    case EditInput::None: break;
    case EditInput::Key: {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
      QApplication::sendEvent(edit, &key);
      break;
    }
    case EditInput::Commit: {
      QInputMethodEvent commit;
      commit.setCommitString(QStringLiteral("x"));
      QApplication::sendEvent(edit, &commit);
      break;
    }
    case EditInput::Drop:
      EXPECT_TRUE(dropText(edit, at, QStringLiteral("x"))) << "the edit takes the drop itself";
      break;
    case EditInput::MiddleRelease: {
      QGuiApplication::clipboard()->setText(QStringLiteral("x"), QClipboard::Selection);
      QMouseEvent release(QEvent::MouseButtonRelease, at, edit->mapToGlobal(at), Qt::MiddleButton,
                          Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(edit, &release);
      break;
    }
  }
}

// A one-line box unloaded while a drag from it runs keeps its widget, hidden, until the drag is
// over, and nothing of the freed box runs for that widget any more: not for what still reaches
// it meanwhile, nor for the move that takes the dragged text out of it as the drag returns.
// (A middle-button release pastes only where the platform has a selection, not offscreen.)
TEST_F(FormLifecycle, AWidgetKeptForItsDragRunsNothingOfItsUnloadedBox) {
  const std::pair<EditInput, const char*> inputs[] = {
      {EditInput::None, "nothing"},
      {EditInput::Key, "a key"},
      {EditInput::Commit, "an input method's commit"},
      {EditInput::Drop, "a drop"},
      {EditInput::MiddleRelease, "a middle-button release"},
  };
  for (bool combo : {false, true}) {
    for (auto [input, name] : inputs) {
      SCOPED_TRACE(std::string(combo ? "a combo box" : "a text box") + " gets " + name);
      g_log.clear();
      frmDragSource& f = forms::form<frmDragSource>();
      showAndWait(f);
      forms::Control* box = nullptr;
      QLineEdit* edit = nullptr;
      if (combo) {
        forms::ComboBox& c = f.cmbCell(1);
        c.setText("cell");
        c.onChange = [] { g_log.push_back("change"); };
        box = &c;
        edit = static_cast<QComboBox*>(widgetOf(c))->lineEdit();
      } else {
        forms::TextBox& t = f.txtCell(1);
        t.setMaxLength(8);
        t.setText("cell");
        t.onChange = [] { g_log.push_back("change"); };
        box = &t;
        edit = static_cast<QLineEdit*>(widgetOf(t));
      }
      QWidget* kept = widgetOf(*box);
      edit->selectAll();
      const auto during = [&, input = input] {
        if (combo)
          f.cmbCell.unload(1);
        else
          f.txtCell.unload(1);
        EXPECT_TRUE(kept->isHidden());
        sendTo(edit, input);
      };
      const auto moved = [&] {
        edit->selectAll();
        edit->del();
      };
      dragFrom(edit, during, moved);
      EXPECT_EQ(g_log, std::vector<std::string>{});
      forms::testing::resetForms();
      QCoreApplication::processEvents();
    }
  }
  QGuiApplication::clipboard()->clear(QClipboard::Selection);
}

struct frmFixed : forms::Form {
  frmFixed() {
    setBorderStyle(1);
    setMaxButton(false);
    move(300, 300, 4692, 5388);
  }
};

TEST_F(FormLifecycle, AFixedWindowKeepsItsOuterDesignSize) {
  frmFixed& f = forms::form<frmFixed>();
  showAndWait(f);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.width(), 4695);   // 312.8 pixels snap to 313
  EXPECT_EQ(f.height(), 5385);  // 359.2 pixels snap to 359
  EXPECT_EQ(windowOf(f)->minimumSize(), windowOf(f)->maximumSize());
}

// Qt puts the application's name in a title bar whose title is empty; an explicit "" must
// show an empty bar, so the window gets a blank title while the caption reads "".
TEST_F(FormLifecycle, AnEmptyCaptionShowsAnEmptyTitleBar) {
  frmOther& f = forms::form<frmOther>();
  for (const std::string caption : {"", "Kestrovan", " Solutions ", ""}) {
    f.setCaption(caption);
    showAndWait(f);
    EXPECT_EQ(f.caption(), caption);
    const QString shown = windowOf(f)->windowHandle()->title();
    if (caption.empty()) {
      EXPECT_FALSE(shown.isEmpty());
      EXPECT_TRUE(shown.trimmed().isEmpty()) << shown.toStdString();
    } else {
      EXPECT_EQ(shown.toStdString(), caption);
    }
  }
}

TEST(Platform, WaylandDesktopGetsXcbFirstUnlessThePlatformIsSet) {
  using forms::testing::platformToSet;
  EXPECT_EQ(platformToSet(nullptr, "wayland-0", nullptr), "xcb;wayland");
  EXPECT_EQ(platformToSet(nullptr, nullptr, "wayland"), "xcb;wayland");
  EXPECT_EQ(platformToSet("offscreen", "wayland-0", "wayland"), std::nullopt);
  EXPECT_EQ(platformToSet(nullptr, nullptr, "x11"), std::nullopt);
  EXPECT_EQ(platformToSet("", "", ""), std::nullopt);
}

}  // namespace
