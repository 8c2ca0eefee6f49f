// Clipboard, screen, pointer seam, clock seam and the program folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

#include <utility>
#include <vector>

#include "forms/environment.h"

namespace {

// The three texts hold CR LF, a lone CR and UTF-8 bytes, so equality shows the clipboard does no
// line-ending conversion or re-encoding. Clearing before each write makes every read see only its
// own text.
TEST(Clipboard, TextRoundTripsByteExact) {
  for (const char* text : {"12.\r\n", "\xC3\xA9t\xC3\xA9\r", "+-1-+\r\n| 5 |\r\n"}) {
    forms::Clipboard::clear();
    forms::Clipboard::setText(text);
    EXPECT_EQ(forms::Clipboard::getText(), text);
  }
  forms::Clipboard::clear();
  EXPECT_EQ(forms::Clipboard::getText(), "");
}

TEST(Screen, NinetySixDpiIsFifteenTwipsPerPixel) {
  // At 96 dpi, 1440 twips per inch divided by 96 pixels gives 15 twips per pixel, so the 800-pixel
  // offscreen screen measures 800 x 15 = 12000 twips each way.
  EXPECT_DOUBLE_EQ(forms::Screen::twipsPerPixelX(), 15);
  EXPECT_DOUBLE_EQ(forms::Screen::twipsPerPixelY(), 15);
  EXPECT_EQ(forms::Screen::width(), 12000);  // the 800 x 800 offscreen screen
  EXPECT_EQ(forms::Screen::height(), 12000);
  // Unlike width() and height(), the work area is measured in pixels, not twips.
  forms::Screen::Rect work = forms::Screen::workArea();
  EXPECT_EQ(work.right - work.left, 800);
  EXPECT_EQ(work.bottom - work.top, 800);
}

TEST(Screen, PointerMovesGoThroughTheSeam) {
  std::vector<std::pair<int32_t, int32_t>> moves;
  // While the hook is set it receives every move in place of the platform. After it is removed,
  // moves go to the offscreen platform, so only the first pair is recorded.
  forms::testing::setCursorPosHook([&](int32_t x, int32_t y) { moves.emplace_back(x, y); });
  forms::Screen::setCursorPos(120, 45);
  forms::testing::setCursorPosHook(nullptr);
  forms::Screen::setCursorPos(1, 1);  // offscreen: no effect, no failure
  EXPECT_EQ(moves, (std::vector<std::pair<int32_t, int32_t>>{{120, 45}}));
}

TEST(Clock, TimerAndDateComeFromTheSeam) {
  // 45296.25 seconds is 12 h 34 min 56.25 s after midnight. Timer hands the value back narrowed to
  // float.
  forms::testing::setClock([] { return forms::testing::LocalTime{{2023, 8, 20}, 45296.25}; });
  EXPECT_FLOAT_EQ(forms::Clock::Timer(), 45296.25f);
  forms::Clock::CalendarDate d = forms::Clock::Date();
  EXPECT_EQ(d.year, 2023);
  EXPECT_EQ(d.month, 8);
  EXPECT_EQ(d.day, 20);
  forms::testing::setClock(nullptr);
  // With the seam cleared the real clock answers, so only a range within one day can be checked.
  const float t = forms::Clock::Timer();
  EXPECT_GE(t, 0.0f);
  EXPECT_LT(t, 86400.0f);
  EXPECT_GE(forms::Clock::Date().year, 2023);
}

TEST(App, PathIsTheExecutableFolderWithoutTrailingSlash) {
  const std::string path = forms::App::path();
  EXPECT_EQ(path, QCoreApplication::applicationDirPath().toStdString());
  EXPECT_NE(path.back(), '/');
  // The test binary itself must lie in that folder, which shows the folder is the executable's and
  // not the working folder.
  EXPECT_TRUE(QFileInfo(QString::fromStdString(path + "/kestrovan_forms_tests")).isFile());
  EXPECT_EQ(forms::App::title(), "Kestrovan");
  forms::App::setHelpFile(path + "/Kestrovan.chm");
  EXPECT_EQ(forms::App::helpFile(), path + "/Kestrovan.chm");
}

TEST(App, TestsCanInjectTheProgramFolder) {
  const std::string real = forms::App::path();
  // The injected folder may hold blanks. Setting an empty path again makes path() answer the real
  // folder.
  forms::testing::setAppPath("/tmp/Some Folder/KV");
  EXPECT_EQ(forms::App::path(), "/tmp/Some Folder/KV");
  forms::testing::setAppPath("");
  EXPECT_EQ(forms::App::path(), real);
}

}  // namespace

namespace {

TEST(SystemColors, WindowTextIsThePalettesWindowTextAsBgr) {
  const QColor c = QGuiApplication::palette().color(QPalette::WindowText);
  // The palette colour is packed with red in the low byte, green in the next and blue in the
  // third, so offscreen black packs to 0.
  EXPECT_EQ(forms::SystemColors::windowText(), int32_t(c.red() | (c.green() << 8) | (c.blue() << 16)));
  EXPECT_EQ(forms::SystemColors::windowText(), 0) << "black offscreen";
}

}  // namespace
