// The message window: layout from the flags and the text, the default button and the pointer,
// the answers, and the window procedures (placement, sunken frame, currency conversion).
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <cmath>

#include "forms/application.h"
#include "forms/runtime_error.h"
#include "forms/surface.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "installer/folder_chooser.h"
#include "installer/install_flow.h"
#include "installer/installer_state.h"
#include "installer/message_box.h"
#include "installer_fixture.h"
#include "mainwindow/form_bevel.h"

using namespace MORVCNST;
using insttest::InstallerTest;

namespace {

class MessageBoxTest : public InstallerTest {};

// While it lives, the window manager's frames differ by kind, as openbox's do: 1-pixel borders
// and a 20-pixel title bar, and 4 pixels more at the bottom of a sizable window for its handle.
// No window has been framed yet, as at the installer's start.
struct FramesByKind {
  FramesByKind() {
    forms::testing::forgetFrameMargins();
    forms::testing::setFrameMarginsHook([](const forms::Form& f) -> forms::testing::FrameMargins {
      if (f.borderStyle() == 2) return {1, 20, 1, 5};
      return {1, 20, 1, 1};
    });
  }
  ~FramesByKind() {
    forms::testing::setFrameMarginsHook(nullptr);
    forms::testing::forgetFrameMargins();
  }
  FramesByKind(const FramesByKind&) = delete;
  FramesByKind& operator=(const FramesByKind&) = delete;
};

void Prepare(const std::string& text, int32_t flags) {
  MessageText = text;
  MessageTitle = "Title";
  MessageFlags = flags;
  MessageHelpContext = 0;
}

TEST(ConvertToCurrency, ReadsWholeDecimalTextsInTheCLocale) {
  struct Case {
    const char* text;
    int64_t value;
    const char* error;
  };
  const Case cases[] = {
      {"12", 120000, ""},
      {"abc", 0, ""},
      {"", 0, ""},
      {"12abc", 0, "Type mismatch, Error #13\r occurred, at: Currency conversion function"},
      {" 3.5", 35000, ""},
      {"-2.25 ", -22500, ""},
      {"0.00005", 0, ""},
      {"0.00015", 2, ""},
      {"0.000051", 1, ""},
      {"1,5", 0, "Type mismatch, Error #13\r occurred, at: Currency conversion function"},
      {"99999999999999999", 0, "Overflow, Error #6\r occurred, at: Currency conversion function"},
      {"922337203685477.5807", INT64_MAX, ""},
      {"-922337203685477.5808", INT64_MIN, ""},
      {"1e3", 10000000, ""},
  };
  for (const Case& c : cases) {
    LastErrorText.clear();
    EXPECT_EQ(ConvertToCurrency(c.text), c.value) << c.text;
    EXPECT_EQ(LastErrorText, c.error) << c.text;
  }
}

TEST(DefaultButton, ComesFromTheWholeFlagsValue) {
  struct Case {
    int32_t flags;
    bool okShown;
    int button;
  };
  // clang-format off
  const Case cases[] = {{0, true, 0},       {0, false, -1},      {0xFFF, true, 0},
                        {0xFFF, false, -1}, {0x1000, true, 1},   {0x2ABC, true, 2},
                        {0x3000, false, 3}, {0x4FFF, true, 4},   {0x5000, true, -1},
                        {-1, true, -1},     {INT32_MIN, true, -1}};
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(DefaultButtonIndex(c.flags, c.okShown), c.button) << c.flags;
}

TEST_F(MessageBoxTest, LaysItselfOutFromTheFlagsAndTheMeasuredText) {
  const std::string shortText = "Hi";
  // Texts just under and just over 5000 twips (about 333 pixels) on one line.
  std::string under, over;
  {
    frmMsg& probe = forms::form<frmMsg>();
    // Once a window has been framed, the layer knows the frame's size before showing the next.
    probe.show(0);
    ASSERT_TRUE(insttest::waitShown(probe));
    std::string t = "word";
    while (true) {
      probe.lblMsg.setCaption(t + " word");
      if (probe.lblMsg.width() * 15 > 5000) break;
      t += " word";
    }
    under = t;
    over = t + " word";
    probe.Unload();
    forms::testing::resetForms();
  }
  struct Case {
    int32_t flags;
    int buttons;        // bits of the shown buttons
    int icon;           // 0 none, 1 OK, 2 stop, 3 question
    int fields;         // shown input fields
    int defaultButton;  // -1 none
  };
  // clang-format off
  const Case cases[] = {{0x201, 0x1, 2, 0, 0},  {0x101, 0x1, 1, 0, 0}, {0, 0, 0, 0, -1},
                        {0xC0, 0, 0, 2, -1},    {0x80, 0, 0, 0, -1},   {0x1F, 0x1F, 0, 0, 0},
                        {0x40E, 0xE, 3, 0, -1}, {0x304, 0x4, 1, 0, -1}};
  // clang-format on
  for (const std::string* text : std::vector<const std::string*>{&shortText, &under, &over}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("flags " + std::to_string(c.flags) + ", text of " + std::to_string(text->size()));
      Prepare(*text, c.flags);
      ShowMessage(0);
      frmMsg& f = forms::form<frmMsg>();
      ASSERT_TRUE(insttest::waitShown(f));
      forms::testing::processEvents();
      EXPECT_EQ(f.caption(), "Title");
      int n = 0;
      for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(f.cmdButton(k).visible(), ((c.buttons >> k) & 1) != 0) << k;
        n += (c.buttons >> k) & 1;
      }
      EXPECT_EQ(f.picDisplay.visible(), c.icon != 0);
      EXPECT_EQ(f.txtInput(0).visible(), c.fields >= 1);
      EXPECT_EQ(f.txtInput(1).visible(), c.fields == 2);
      const bool wraps = text == &over;
      EXPECT_EQ(f.lblMsg.wordWrap(), wraps);
      if (wraps) {
        EXPECT_NEAR(f.lblMsg.width(), 5000.0 / 15, 0.01);
      }
      if (wraps) {
        EXPECT_GT(f.lblMsg.height(), 20);
      }
      // W from the measured label, the icon, the button row and the fields.
      double W = std::max(f.lblMsg.width() * 15.0 + 1300, 2445.0);
      if (c.icon != 0) W += (f.picDisplay.width() + (c.icon == 2 ? 20 : 15)) * 15.0;
      W = std::max(W, f.cmdButton(0).width() * n * 15.0);
      if (c.fields == 2) W = std::max(W, (2 * f.txtInput(0).width() + 4) * 15.0);
      EXPECT_NEAR(f.width(), W, 15) << "outer width";
      if (c.icon == 1) {
        EXPECT_EQ(f.picDisplay.width(), 26);
      }
      if (c.icon == 2) {
        EXPECT_EQ(f.picDisplay.width(), 26);
      }
      if (c.icon == 3) {
        EXPECT_EQ(f.picDisplay.width(), 34);
      }
      if (c.icon != 0) {
        EXPECT_NEAR(f.picDisplay.left(), f.scaleWidth() - f.picDisplay.width() - 15, 1);
      }
      if (c.fields == 2) {
        EXPECT_NEAR(f.txtInput(0).left(), f.width() / 45 - f.txtInput(0).width() / 2, 1);
        EXPECT_NEAR(f.txtInput(1).left(), 2 * f.width() / 45 - f.txtInput(0).width() / 2, 1);
      }
      // The height ends 15 pixels below the last row.
      const double F = f.height() - f.scaleHeight() * 15;
      const double G = c.fields ? 13 : 0;
      const double bottom = n > 0 ? f.cmdButton(0).top() + f.cmdButton(0).height()
                                  : f.lblMsg.top() + f.lblMsg.height() + G;
      EXPECT_NEAR(f.height(), (bottom + 15) * 15 + F, 15) << "height";
      if (n > 0) {
        EXPECT_EQ(f.cmdButton(0).top(), f.lblMsg.top() + f.lblMsg.height() + G + 25);
        // The row is centred on half the outer width.
        const double x0 = std::nearbyint(f.width()) / 30 - std::nearbyint((f.cmdButton(0).width() + 7) * n) / 2;
        int first = 0;
        while (!((c.buttons >> first) & 1)) ++first;
        EXPECT_NEAR(f.cmdButton(first).left(), x0 + 4, 1);
      }
      if (c.defaultButton >= 0) {
        EXPECT_TRUE(f.cmdButton(c.defaultButton).isDefault());
        EXPECT_EQ(f.activeControl(), &f.cmdButton(c.defaultButton));
      } else {
        for (int k = 0; k < 5; ++k) EXPECT_FALSE(f.cmdButton(k).isDefault()) << k;
      }
      f.Unload();
      forms::testing::processEvents();
      forms::testing::resetForms();
    }
  }
}

// The messages of the folder chooser (a sizable window, shown over the fixed welcome window)
// end 15 pixels below their button with the frame of their own, fixed kind. The window
// manager's frames differ by kind: 1-pixel borders and a 20-pixel title bar, and 4 pixels
// more at the bottom of a sizable window for its handle.
TEST_F(MessageBoxTest, AMessageAfterTheFolderChooserEndsFifteenPixelsBelowItsButton) {
  struct Case {
    const char* typed;
    const char* title;
  } cases[] = {{"", "Missing folder name"}, {"~/missing/parent/folder", "Folder error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    FramesByKind wm;
    std::string title;
    double inside = 0, below = 0;
    insttest::WindowScript script;
    script.when<frmInstall>([](frmInstall& f) { insttest::click(f.cmdInstall); });
    script.when<frmFile>([&](frmFile& f) {
      insttest::typeInto(f.txtInstallFolder, c.typed);
      insttest::click(f.cmdOK);
    });
    script.when<frmMsg>([&](frmMsg& m) {
      forms::testing::processEvents();
      title = m.caption();
      inside = m.scaleHeight();
      below = m.cmdButton(0).top() + m.cmdButton(0).height() + 15;
      insttest::click(m.cmdButton(0));
    });
    script.again<frmFile>([](frmFile& f) { forms::testing::keyPress(f, insttest::kEsc); });
    script.again<frmInstall>([](frmInstall& f) { insttest::click(f.cmdExit); });
    script.start();
    forms::form<frmInstall>().show(1);
    EXPECT_EQ(title, c.title);
    EXPECT_GT(below, 15);
    EXPECT_EQ(inside, below);
    forms::testing::resetForms();
  }
}

TEST_F(MessageBoxTest, AFocusedButtonPullsThePointerOntoItsCentre) {
  SnapCursorToDefault = -1;
  Prepare("Pick one", 0x1006);  // Yes and No, Yes the default
  ShowMessage(0);
  frmMsg& f = forms::form<frmMsg>();
  ASSERT_TRUE(insttest::waitShown(f));
  forms::testing::processEvents();
  ASSERT_FALSE(pointerMoves.empty());
  auto expected = [&](int k) {
    const forms::CommandButton& b = f.cmdButton(k);
    const double x = f.left() / 15 + b.left() + b.width() / 2 + (f.width() / 15 - f.scaleWidth()) / 2;
    const double y = f.top() / 15 + b.top() + f.height() / 15 - f.scaleHeight() + b.height() / 2;
    return std::make_pair(int32_t(std::nearbyint(x)), int32_t(std::nearbyint(y)));
  };
  EXPECT_EQ(pointerMoves.back(), expected(1));
  f.cmdButton(2).setFocus();
  forms::testing::processEvents();
  EXPECT_EQ(pointerMoves.back(), expected(2));
  // Without the flag a focused button leaves the pointer alone.
  SnapCursorToDefault = 0;
  const size_t moves = pointerMoves.size();
  f.cmdButton(1).setFocus();
  forms::testing::processEvents();
  EXPECT_EQ(pointerMoves.size(), moves);
}

TEST_F(MessageBoxTest, TheDefaultButtonPullsThePointerOnceAsTheWindowShows) {
  SnapCursorToDefault = -1;
  struct Case {
    int32_t flags;
    int button;
  };
  // clang-format off
  const Case cases[] = {{0x201, 0}, {0x101, 0}, {0x1006, 1}, {0x2006, 2}, {0x300F, 3}, {0x4011, 4}};
  // clang-format on
  // A window system may expose the window, and so paint it, before it activates it (X11
  // does): the paint then gives the button the focus while the window is not active yet.
  for (const bool paintedFirst : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("flags " + std::to_string(c.flags) + (paintedFirst ? ", painted first" : ""));
      pointerMoves.clear();
      Prepare("Pick one", c.flags);
      ShowMessage(0);
      frmMsg& f = forms::form<frmMsg>();
      if (paintedFirst) f.refresh();
      ASSERT_TRUE(insttest::waitShown(f));
      forms::testing::processEvents();
      ASSERT_EQ(f.activeControl(), &f.cmdButton(c.button));
      const forms::CommandButton& b = f.cmdButton(c.button);
      const double x =
          f.left() / 15 + b.left() + b.width() / 2 + (f.width() / 15 - f.scaleWidth()) / 2;
      const double y = f.top() / 15 + b.top() + f.height() / 15 - f.scaleHeight() + b.height() / 2;
      const std::vector<std::pair<int32_t, int32_t>> once{
          {int32_t(std::nearbyint(x)), int32_t(std::nearbyint(y))}};
      EXPECT_EQ(pointerMoves, once);
      // Repaints keep the focus where it is and leave the pointer alone.
      f.refresh();
      forms::testing::processEvents();
      EXPECT_EQ(pointerMoves, once);
      f.Unload();
      forms::testing::processEvents();
      forms::testing::resetForms();
    }
  }
}

TEST_F(MessageBoxTest, AClickAnswersConvertsTheInputsAndCloses) {
  struct Case {
    int button;
    int32_t result;
  };
  for (const Case c : {Case{0, 1}, Case{1, 6}, Case{2, 7}, Case{3, 2}, Case{4, 1}}) {
    Prepare("Numbers?", 0xDF);
    MessageResult = 0;
    insttest::WindowScript script;
    script.when<frmMsg>([&](frmMsg& f) {
      insttest::typeInto(f.txtInput(0), "12");
      insttest::typeInto(f.txtInput(1), "2.5");
      insttest::click(f.cmdButton(c.button));
    });
    script.start();
    ShowMessage(1);
    EXPECT_EQ(MessageResult, c.result) << c.button;
    EXPECT_EQ(MessageInput1, 120000);
    EXPECT_EQ(MessageInput2, 25000);
    EXPECT_FALSE(forms::loaded<frmMsg>());
  }
}

TEST_F(MessageBoxTest, EnterPressesTheDefaultButton) {
  Prepare("Really?", 0x2006);  // Yes and No, No the default
  insttest::WindowScript script;
  script.when<frmMsg>([](frmMsg& f) { forms::testing::keyPress(f, insttest::kEnter); });
  script.start();
  ShowMessage(1);
  EXPECT_EQ(MessageResult, 7);
}

// A window step that raises fails its test once, naming the error, and ends the modal loop
// it ran in: nothing is thrown through Qt and nothing is left waiting.
TEST_F(MessageBoxTest, AWindowStepThatRaisesFailsTheTestNamingTheErrorAndEndsTheLoops) {
  Prepare("Really?", 0x2006);
  EXPECT_NONFATAL_FAILURE(
      {
        insttest::WindowScript script;
        script.when<frmMsg>([](frmMsg&) { throw forms::RuntimeError::of(76); });
        script.start();
        ShowMessage(1);
      },
      "a window step raised Path not found, Error #76: the installer is ended");
  EXPECT_TRUE(forms::ended());
}

TEST_F(MessageBoxTest, PositionFormCentresInTheWorkAreaAndLeavesMaximisedWindowsAlone) {
  const forms::Screen::Rect area{100, 50, 900, 650};  // 800 x 600 pixels at (100, 50)
  forms::testing::setWorkArea(&area);
  frmMsg& f = forms::form<frmMsg>();
  f.move(0, 0, 3000, 1500);
  PositionForm(f);
  const double tx = forms::Screen::twipsPerPixelX(), ty = forms::Screen::twipsPerPixelY();
  EXPECT_NEAR(f.left(), std::nearbyint(100 * tx) + (std::nearbyint(800 * tx) - 3000) / 2, 15);
  EXPECT_NEAR(f.top(), std::nearbyint(50 * ty) + (std::nearbyint(600 * ty) - 1500) / 2, 15);
  f.setWindowState(forms::vbMaximized);
  const float l = f.left(), t = f.top();
  PositionForm(f);
  EXPECT_EQ(f.left(), l);
  EXPECT_EQ(f.top(), t);
}

// The installer's first window is centred before any window is framed, the folder chooser
// with the frame of a fixed window guessed for its sizable one: once framed, each stands with
// its middle at the work area's, to the pixel. The window manager's frames differ by kind:
// 1-pixel borders and a 20-pixel title bar, and 4 pixels more at the bottom of a sizable one.
TEST_F(MessageBoxTest, PositionFormCentresTheWindowsWithTheirRealFrames) {
  FramesByKind wm;
  const forms::Screen::Rect area{100, 50, 900, 650};  // 800 x 600 pixels at (100, 50)
  forms::testing::setWorkArea(&area);
  struct Seen {
    std::string what;
    double left, top, width, height;
  };
  std::vector<Seen> seen;
  const auto look = [&](const std::string& what, forms::Form& f) {
    forms::testing::processEvents();
    seen.push_back({what, f.left(), f.top(), f.width(), f.height()});
  };
  insttest::WindowScript script;
  script.when<frmInstall>([&](frmInstall& f) {
    look("the welcome window", f);
    insttest::click(f.cmdInstall);
  });
  script.when<frmFile>([&](frmFile& f) {
    look("the folder chooser", f);
    forms::testing::keyPress(f, insttest::kEsc);
  });
  script.again<frmInstall>([](frmInstall& f) { insttest::click(f.cmdExit); });
  script.start();
  forms::form<frmInstall>().show(1);
  ASSERT_EQ(seen.size(), 2u);
  const double tx = forms::Screen::twipsPerPixelX(), ty = forms::Screen::twipsPerPixelY();
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.what);
    EXPECT_NEAR(s.left + s.width / 2, 500 * tx, tx / 2);
    EXPECT_NEAR(s.top + s.height / 2, 350 * ty, ty / 2);
  }
}

TEST(WindowDrawing, SunkenFrameAndBevelCorners) {
  forms::ImageSurface img(40, 30, 0x123456);
  DrawSunkenFrame(img, 2, 10, 20, 8, 10);
  // Ring 0 just outside (10..29, 8..17); ring 1 one further out.
  EXPECT_EQ(img.point(9, 7), 0x808080);    // top-left
  EXPECT_EQ(img.point(30, 7), 0x808080);   // top-right ends grey
  EXPECT_EQ(img.point(9, 18), 0x808080);   // bottom-left ends grey
  EXPECT_EQ(img.point(30, 18), 0xFFFFFF);  // bottom-right
  EXPECT_EQ(img.point(20, 18), 0xFFFFFF);
  EXPECT_EQ(img.point(30, 12), 0xFFFFFF);
  EXPECT_EQ(img.point(8, 6), 0x808080);
  EXPECT_EQ(img.point(31, 19), 0xFFFFFF);
  EXPECT_EQ(img.point(10, 8), 0x123456);  // the inside stays
  EXPECT_EQ(img.point(7, 5), 0x123456);   // nothing past the rings

  forms::ImageSurface win(20, 10, 0xC0C0C0);
  CNST::DrawFormBevel(win);
  EXPECT_EQ(win.point(0, 0), 0xFFFFFF);
  EXPECT_EQ(win.point(19, 0), 0x808080);
  EXPECT_EQ(win.point(0, 9), 0x808080);
  EXPECT_EQ(win.point(19, 9), 0x808080);
  EXPECT_EQ(win.point(0, 8), 0xFFFFFF);
  EXPECT_EQ(win.point(1, 1), 0xC0C0C0);
}

}  // namespace
