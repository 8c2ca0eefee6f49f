// Help: page resolution, the recording port, and the one help window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "forms/help.h"
#include "forms/testing/driver.h"

namespace {

// Creates or truncates the file at path and writes the bytes. A failed open is reported by
// ASSERT_TRUE, which returns only from this helper, so the caller goes on to its next step.
void writeFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// Finds the help window among the top-level widgets by its object name. It returns the first
// match, or null when no help window has been made.
QWidget* helpWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("helpWindow")) return w;
  return nullptr;
}

// Counts the top-level widgets that carry the help window's name, so a test can check that asking
// for help again reuses the one window and makes no second one.
int helpWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("helpWindow")) ++n;
  return n;
}

// Each test gets a fresh temporary folder holding a help subfolder with an index page that links
// to 600.html, and page 600 itself. The help file path points into the same folder but is never
// created: pages are found through the folder beside it.
class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkdir(QStringLiteral("help"));
    writeFile(dir_.filePath(QStringLiteral("help/index.html")), "<h1>Contents</h1><a href=\"600.html\">Files</a>");
    writeFile(dir_.filePath(QStringLiteral("help/600.html")), "<h1>Opening games</h1>");
    helpFile_ = dir_.filePath(QStringLiteral("Kestrovan.chm")).toStdString();
  }
  // Closes any help window and clears the port, so the next test starts with the real window path
  // and no window left over.
  void TearDown() override {
    forms::closeHelp();
    forms::setHelpPort(nullptr);
  }
  // Builds the expected full path of a page in the help folder; for example, page("600.html")
  // gives the temporary folder followed by help/600.html.
  std::string page(const char* name) const { return dir_.filePath(QStringLiteral("help/") + name).toStdString(); }
  QTemporaryDir dir_;
  std::string helpFile_;
};

// Context 600 maps to its own page, and the display topic maps to the index. A context with no
// page (204) falls back to the index. A help file whose folder does not exist gives an empty path.
TEST_F(HelpTest, PagesComeFromTheHelpFolderBesideTheHelpFile) {
  EXPECT_EQ(forms::helpPagePath(helpFile_, forms::HelpDisplayTopic, 0), page("index.html"));
  EXPECT_EQ(forms::helpPagePath(helpFile_, forms::HelpContext, 600), page("600.html"));
  EXPECT_EQ(forms::helpPagePath(helpFile_, forms::HelpContext, 204), page("index.html"));
  EXPECT_EQ(forms::helpPagePath("/no/such/folder/Kestrovan.chm", forms::HelpContext, 600), "");
}

// With a recording port set, each HtmlHelp call is recorded in order with its help file, command
// and data, and no help window opens. HelpContext is expected to arrive as command 15.
TEST_F(HelpTest, RequestsGoThroughThePort) {
  forms::testing::RecordingHelpPort port;
  forms::setHelpPort(&port);
  forms::HtmlHelp(nullptr, helpFile_, forms::HelpContext, 600);
  forms::HtmlHelp(nullptr, helpFile_, forms::HelpDisplayTopic, 0);
  ASSERT_EQ(port.requests.size(), 2u);
  EXPECT_EQ(port.requests[0].command, 15);
  EXPECT_EQ(port.requests[0].data, 600);
  EXPECT_EQ(port.requests[1].helpFile, helpFile_);
  EXPECT_EQ(helpWindow(), nullptr);
}

// The window opens at page 600 with Back disabled because there is no history yet. Contents goes
// to the index and enables Back, and Back returns to page 600. After the window is hidden, a
// second request raises the same window (the count stays 1) and shows the index.
TEST_F(HelpTest, OneModelessWindowWithContentsAndBack) {
  forms::HtmlHelp(nullptr, helpFile_, forms::HelpContext, 600);
  QWidget* w = helpWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  auto* browser = w->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
  auto* contents = w->findChild<QPushButton*>(QStringLiteral("helpContents"));
  auto* back = w->findChild<QPushButton*>(QStringLiteral("helpBack"));
  ASSERT_TRUE(browser && contents && back);
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Opening games")));
  EXPECT_FALSE(back->isEnabled());
  QTest::mouseClick(contents, Qt::LeftButton);
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Contents")));
  ASSERT_TRUE(back->isEnabled());
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Opening games")));
  w->hide();
  forms::HtmlHelp(nullptr, helpFile_, forms::HelpDisplayTopic, 0);  // raised again, same window
  EXPECT_EQ(helpWindows(), 1);
  EXPECT_TRUE(helpWindow()->isVisible());
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Contents")));
}

// The click is sent through the QWindow the way the window system delivers it. If the help window
// were still blocked by the application-modal dialog, the click would be dropped and the page
// would stay at 600.
TEST_F(HelpTest, HelpAskedForFromAModalWindowTakesThePlayersClicks) {
  // Open before the modal window as well: asking again from the modal window frees it.
  forms::HtmlHelp(nullptr, helpFile_, forms::HelpDisplayTopic, 0);
  QWidget dialog;
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.resize(200, 100);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, forms::testing::kWaitLimitMs));
  forms::HtmlHelp(nullptr, helpFile_, forms::HelpContext, 600);
  QWidget* w = helpWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, forms::testing::kWaitLimitMs));
  auto* browser = w->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
  auto* contents = w->findChild<QPushButton*>(QStringLiteral("helpContents"));
  ASSERT_TRUE(browser && contents);
  // A click as the window system delivers it, which a window blocked by the modal one drops.
  QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    contents->mapTo(w, contents->rect().center()));
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Contents")));
  dialog.hide();
}

// A help file in a missing folder still opens the help window, and its text tells that help is not
// installed.
TEST_F(HelpTest, MissingFolderShowsThatHelpIsNotInstalled) {
  forms::HtmlHelp(nullptr, "/no/such/folder/Kestrovan.chm", forms::HelpContext, 600);
  QWidget* w = helpWindow();
  ASSERT_NE(w, nullptr);
  auto* browser = w->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("not installed")));
}

}  // namespace
