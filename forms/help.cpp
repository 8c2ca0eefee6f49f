// The help window: a QTextBrowser with Contents and Back, one for the whole program.
#include "forms/help.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "forms/environment.h"
#include "forms/surface_internal.h"

namespace forms {

namespace {

class HelpWindow : public QWidget {
 public:
  // Builds the window once: Contents and Back sit in a row above the browser, which takes all
  // spare height. Back starts disabled and then follows the browser's history. Links are handled
  // by the browser itself rather than handed to the desktop.
  HelpWindow() {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(toQString(App::title() + " Help"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    contents_ = new QPushButton(QStringLiteral("Contents"), this);
    contents_->setObjectName(QStringLiteral("helpContents"));
    back_ = new QPushButton(QStringLiteral("Back"), this);
    back_->setObjectName(QStringLiteral("helpBack"));
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(false);
    layout->addWidget(browser_, 1);
    back_->setEnabled(false);
    // Contents reloads whichever index page the last open call stored. When that is empty,
    // showPage ignores it and the click does nothing.
    connect(contents_, &QPushButton::clicked, this, [this] { showPage(index_); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    resize(640, 520);
  }

  // An empty page means helpPagePath found no page. In that case the history is cleared and a
  // message naming the folder is shown, with the folder HTML-escaped so a path containing '<' or
  // '&' shows as text. Every call stores index, which may be empty, for the Contents button.
  void open(const std::string& page, const std::string& index, const std::string& folder) {
    index_ = index;
    if (page.empty()) {
      browser_->clearHistory();
      browser_->setHtml(QStringLiteral("<h2>Help is not installed</h2><p>The help pages were "
                                       "not found in ") +
                        toQString(folder).toHtmlEscaped() + QStringLiteral(".</p>"));
    } else {
      showPage(page);
    }
    show();
    // A minimized window is restored, so each request leaves the pages visible.
    if (isMinimized()) showNormal();
    // Help asked for from a modal window (the file dialog's Help button, F1 there) stands over
    // that window, so the modal window does not block it and the player can read and follow
    // the pages while the modal window stays open.
    if (QWindow* modal = QGuiApplication::modalWindow(); modal && windowHandle() && modal != windowHandle())
      windowHandle()->setTransientParent(modal);
    // Each request brings the window to the front and gives it focus, even when it was already
    // open.
    raise();
    activateWindow();
  }

 private:
  // setSource adds the page to the browser's history, which is what enables Back after a second
  // page.
  void showPage(const std::string& page) {
    if (page.empty()) return;
    browser_->setSource(QUrl::fromLocalFile(toQString(page)));
  }
  QPushButton* contents_;
  QPushButton* back_;
  QTextBrowser* browser_;
  std::string index_;
};

// QPointer turns null when the window is deleted, for example by closeHelp, so the next request
// builds a new window.
QPointer<HelpWindow> g_window;
// When null, HtmlHelp sends requests to its own WindowPort. setHelpPort does not take ownership.
HelpPort* g_port = nullptr;

// Returns the "help" folder beside the help file: "/games/x.hlp" gives "/games/help".
QString helpFolder(const std::string& helpFile) {
  return QFileInfo(toQString(helpFile)).absolutePath() + QStringLiteral("/help");
}

class WindowPort : public HelpPort {
 public:
  // Does nothing without a widget application, since a plain core application cannot show windows.
  // The window is created on first use. The static flag links the quit hook only once per process,
  // even when the window is rebuilt after closeHelp.
  void show(const std::string& helpFile, int32_t command, int32_t data) override {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    if (!g_window) {
      g_window = new HelpWindow;
      static bool hooked = false;
      if (!hooked) QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { closeHelp(); });
      hooked = true;
    }
    const QString folder = helpFolder(helpFile);
    const QString index = folder + QStringLiteral("/index.html");
    // The index is passed only when index.html exists, so Contents stays inert when there is no
    // contents page.
    g_window->open(helpPagePath(helpFile, command, data),
                   QFileInfo(index).isFile() ? toStdString(index) : std::string(),
                   toStdString(folder));
  }
};

}  // namespace

// For HelpContext with data 42, this gives folder/42.html when that file exists. Otherwise, and
// for any other command, it gives folder/index.html. It gives "" when neither exists, which the
// window shows as "not installed".
std::string helpPagePath(const std::string& helpFile, int32_t command, int32_t data) {
  const QString folder = helpFolder(helpFile);
  const QString index = folder + QStringLiteral("/index.html");
  if (command == HelpContext) {
    const QString page = folder + QStringLiteral("/%1.html").arg(data);
    if (QFileInfo(page).isFile()) return toStdString(page);
  }
  if (QFileInfo(index).isFile()) return toStdString(index);
  return std::string();
}

int32_t HtmlHelp(Form*, const std::string& helpFile, int32_t command, int32_t data) {
  static WindowPort windowPort;
  // An installed port, such as a test recorder, takes every request. The result is always 0.
  HelpPort& port = g_port != nullptr ? *g_port : windowPort;
  port.show(helpFile, command, data);
  return 0;
}

void closeHelp() { delete g_window.data(); }

void setHelpPort(HelpPort* port) { g_port = port; }

}  // namespace forms
