/*
 * Test helpers that drive and inspect the Qt side of the forms: they drag a scroll bar's thumb,
 * find which sound files fail to load, read an HTML page through a QTextBrowser, find the help
 * window's title and compare an enabled caption image with its disabled form. The helpers share no
 * state; each builds or finds the Qt objects it needs. The widget-based ones need a running
 * QApplication, as Qt widgets always do.
 */
#include "forms/testing/content_check.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QSoundEffect>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <memory>

#include "forms/controls.h"
#include "forms/forms_p.h"

namespace forms::testing {

void dragThumb(ScrollBar& bar, const std::vector<int>& positions) {
  auto* widget = qobject_cast<QScrollBar*>(bar.impl().widget.data());
  // A bar whose widget is not a QScrollBar is left untouched.
  if (widget == nullptr) return;
  // Holding the slider down makes each position a drag step, as a user's thumb would, until the
  // release after the last one.
  widget->setSliderDown(true);
  for (int p : positions) widget->setSliderPosition(p);
  widget->setSliderDown(false);
}

std::vector<std::string> soundsNotReady(const std::vector<std::string>& paths, int timeoutMs) {
  std::vector<std::unique_ptr<QSoundEffect>> effects;
  for (const std::string& p : paths) {
    effects.push_back(std::make_unique<QSoundEffect>());
    effects.back()->setSource(QUrl::fromLocalFile(QString::fromStdString(p)));
  }
  auto settled = [&] {
    for (const auto& e : effects)
      if (e->status() != QSoundEffect::Ready && e->status() != QSoundEffect::Error) return false;
    return true;
  };
  // The effects load on threads of their own: the wait sleeps between its looks.
  (void)waitUntil(settled, timeoutMs);
  std::vector<std::string> failed;
  for (size_t i = 0; i < paths.size(); ++i)
    if (effects[i]->status() != QSoundEffect::Ready) failed.push_back(paths[i]);
  return failed;
}

HtmlPage readHtmlPage(const std::string& path) {
  HtmlPage page;
  QFile file(QString::fromStdString(path));
  // An unreadable file gives a page with loaded false and every other field empty.
  if (!file.open(QIODevice::ReadOnly)) return page;
  const QString html = QString::fromUtf8(file.readAll());
  page.loaded = true;
  QTextBrowser browser;
  browser.setOpenLinks(false);
  // The base URL lets relative image sources resolve against the page's own folder.
  browser.document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
  browser.setHtml(html);
  QTextDocument* doc = browser.document();
  page.title = doc->metaInformation(QTextDocument::DocumentTitle).toStdString();
  page.plainText = doc->toPlainText().toStdString();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid()) continue;
      const QTextCharFormat fmt = f.charFormat();
      if (fmt.isImageFormat()) page.hasImages = true;
      if (fmt.isAnchor() && !fmt.anchorHref().isEmpty()) {
        const std::string href = fmt.anchorHref().toStdString();
        // Only repeats in a row are dropped, so a link split over several fragments is listed
        // once, while the same href after another link is listed again.
        if (page.links.empty() || page.links.back() != href) page.links.push_back(href);
      }
    }
  return page;
}

std::string helpWindowTitle() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = w->findChild<QTextBrowser*>(QStringLiteral("helpBrowser")))
      return b->documentTitle().toStdString();
  return {};
}

EtchedCaption compareCaptions(const Image& enabled, const Image& disabled) {
  auto luminance = [](int32_t p) {
    // Luminance is the plain mean of the three channels, 0..255.
    return ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3;
  };
  auto text = [&](int x, int y) {
    // A pixel counts as text when it is dark (below 80) in the enabled image; positions outside
    // the image are never text.
    return x >= 0 && y >= 0 && x < enabled.width() && y < enabled.height() &&
           luminance(enabled.pixel(x, y)) < 80;
  };
  EtchedCaption c;
  for (int y = 0; y < enabled.height(); ++y)
    for (int x = 0; x < enabled.width(); ++x) {
      if (text(x, y)) {
        ++c.text;
        const int v = luminance(disabled.pixel(x, y));
        // A text pixel is grey in the disabled image when its luminance lies in 100..165.
        c.grey += v >= 100 && v <= 165;
      } else if (text(x - 1, y - 1)) {
        ++c.shadows;
        c.lit += luminance(disabled.pixel(x, y)) > luminance(enabled.pixel(x, y)) + 8;
      }
    }
  return c;
}

}  // namespace forms::testing
