// Captions keep a path on one line: the joiner after "/" in the display text, and the lines a
// wrapping label really draws with it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QTextItem>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/controls.h"
#include "forms/forms_p.h"
#include "forms_test_support.h"

namespace {

const QChar kJoiner(0x200D);

// A paint engine that keeps only the text drawn, by baseline, each line's pieces left to right.
class TextEngine : public QPaintEngine {
 public:
  TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QPointF at = state->transform().map(p);
    lines[qRound(at.y())].emplace_back(at.x(), item.text());
  }
  Type type() const override { return QPaintEngine::User; }
  std::map<int, std::vector<std::pair<qreal, QString>>> lines;
};

class TextDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return engine_.get(); }
  // The lines drawn, top to bottom.
  QStringList lines() const {
    QStringList out;
    for (auto [y, pieces] : engine_->lines) {
      std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      QString line;
      for (const auto& piece : pieces) line += piece.second;
      out.push_back(line);
    }
    return out;
  }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight: return 1000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  std::unique_ptr<TextEngine> engine_ = std::make_unique<TextEngine>();
};

// The lines a widget draws, without the joiners, which draw nothing.
QStringList drawnLines(QWidget& widget) {
  TextDevice device;
  widget.render(&device);
  QStringList lines = device.lines();
  for (QString& line : lines) line.remove(kJoiner);
  return lines;
}

// The lines a label draws for a caption, wrapped at the width, in the font of the installer's
// panel (Arial 9 pt bold, centred).
QStringList drawnLines(const QString& text, int width) {
  QLabel label;
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setBold(true);
  label.setFont(font);
  label.setWordWrap(true);
  label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label.setGeometry(0, 0, width, 400);
  label.setText(text);
  return drawnLines(label);
}

TEST(LineBreaks, AJoinerFollowsEachSlashThatABlankDoesNotFollow) {
  const QString j = kJoiner;
  const std::pair<QString, QString> cases[] = {
      {"~/Kestrovan", "~/" + j + "Kestrovan"},
      {"/usr/share/games", "/" + j + "usr/" + j + "share/" + j + "games"},
      {"and/or", "and/" + j + "or"},
      {"//", "/" + j + "/"},
      {"a / b", "a / b"},
      {"end/", "end/"},
      {"line/\nnext", "line/\nnext"},
      {"~/" + j + "Kestrovan", "~/" + j + "Kestrovan"},  // one joiner, however often applied
      {"", ""},
  };
  for (const auto& [text, shown] : cases) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(forms::detail::keepPathsOnOneLine(text), shown);
  }
}

// A wrapping label still breaks its lines at blanks, but never inside a path: each path stands
// whole on one line, and the lines hold the whole caption.
TEST(LineBreaks, AWrappingLabelDrawsEachPathOnOneLine) {
  const struct {
    QString text;
    int width;
    QStringList paths;
  } cases[] = {
      // The installer's panel, 2055 twips wide.
      {"The default folder ~/Kestrovan may already be entered below but you may choose another or "
       "enter a new one if you like.",
       137,
       {"~/Kestrovan"}},
      {"Your games are kept in ~/Documents/games unless you choose another folder.", 190, {"~/Documents/games"}},
      {"Copy it to /usr/local/share or to ~/.local/share as you like.", 120, {"/usr/local/share", "~/.local/share"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.width));
    const QStringList lines = drawnLines(forms::detail::keepPathsOnOneLine(c.text), c.width);
    EXPECT_GT(lines.size(), 2) << "it wraps";
    EXPECT_EQ(lines.join(' ').toStdString(), c.text.toStdString());
    for (const QString& path : c.paths) {
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(path); }))
          << path.toStdString() << " in " << lines.join('|').toStdString();
    }
  }
}

// The same through the layer's own label, as the installer's panel has it: the caption reads
// back as it was set.
struct frmPanel : forms::Form {
  forms::Label lblDefaultFolder{this};
  frmPanel() {
    lblDefaultFolder.move(0, 0, 137, 97);
    lblDefaultFolder.setFontName("Arial");
    lblDefaultFolder.setFontSize(9);
    lblDefaultFolder.setFontBold(true);
    lblDefaultFolder.setAlignment(2);
    lblDefaultFolder.setWordWrap(true);
  }
};

class LabelLineBreaks : public formstest::FormsTest {};

TEST_F(LabelLineBreaks, APathInAWrappingCaptionStaysOnOneLine) {
  const std::string caption =
      "The default folder ~/Kestrovan may already be entered below but you may choose another or "
      "enter a new one if you like.";
  frmPanel& f = forms::form<frmPanel>();
  f.lblDefaultFolder.setCaption(caption);
  const QStringList lines = drawnLines(*formstest::widgetOf(f.lblDefaultFolder));
  EXPECT_EQ(lines.filter(QStringLiteral("~/Kestrovan")).size(), 1) << lines.join('|').toStdString();
  EXPECT_EQ(lines.join(' ').toStdString(), caption);
  EXPECT_EQ(f.lblDefaultFolder.caption(), caption);
}

}  // namespace
