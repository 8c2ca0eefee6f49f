// Internal to forms/ and its tests: the Qt side of the drawing surfaces. Window code never
// includes this header.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "forms/surface.h"

namespace forms {

// Coordinates beyond this magnitude are outside every device; clamping to it keeps the
// conversion to int defined.
constexpr double kFarAway = 1 << 29;

// The whole pixel of a coordinate: nearest, halves to even. NaN and huge values land far
// outside every image.
inline int snapToInt(double v) {
  if (std::isnan(v)) return -int(kFarAway);
  if (v > kFarAway) v = kFarAway;
  if (v < -kFarAway) v = -kFarAway;
  return int(std::nearbyint(v));
}

// nearbyint(points * dpi / 72), at least 1 pixel; NaN and sizes <= 0 give 1.
inline int fontPixelSize(double points, double dpi) {
  double px = points * dpi / 72.0;
  if (!(px > 0)) return 1;
  px = std::nearbyint(px);
  if (px < 1) return 1;
  if (px > 4096) return 4096;
  return int(px);
}

// &H00BBGGRR to a Qt colour and back.
inline QColor toQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline QRgb toRgb(int32_t c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline int32_t fromRgb(QRgb p) { return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16); }

// The lines of a text: CR LF, CR or LF break lines.
std::vector<std::string> splitLines(const std::string& text);

inline QString toQString(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string toStdString(const QString& s) {
  QByteArray b = s.toUtf8();
  return std::string(b.constData(), size_t(b.size()));
}

// The family Qt should ask for: the classic bitmap faces map to the Liberation fonts.
QString mapFontName(const std::string& name);
// A Qt font for the state at a device resolution (whole-pixel size).
QFont makeFont(const SurfaceState& s, double dpi);

// The logical DPI of the primary screen (96 without a screen).
double logicalDpi();

// The Qt font of a drawing state with its metrics on one device, rebuilt only when the font
// part of the state changes. Integral metrics are whole pixels, as a screen measures.
class FontCache {
 public:
  void update(const SurfaceState& s, double dpi, const QPaintDevice* device, bool integral);
  const QFont& font() const { return font_; }
  double ascent() const { return ascent_; }
  double height() const { return ascent_ + descent_; }
  double advance(const QString& text) const;

 private:
  std::string name_;
  int px_ = -1;
  bool bold_ = false, underline_ = false, integral_ = false;
  QFont font_;
  std::unique_ptr<QFontMetricsF> metrics_;
  std::unique_ptr<QFontMetrics> intMetrics_;
  double ascent_ = 0, descent_ = 0;
  // Widths already measured in this font: the same short texts (digits, labels) are measured
  // over and over, and each measure shapes the text again.
  mutable std::unordered_map<QString, double> advances_;
};

// One line of text with its top-left at (x, y) in device pixels, in ForeColor, on a BackColor
// box unless FontTransparent.
void paintText(QPainter& p, QPointF topLeft, const QString& text, const FontCache& font,
               const SurfaceState& s);

// Draws an image at (offset, offset) in bands of a few rows. A window's paint is clipped to
// the window less its opaque children, and under such a clip Qt's raster engine hands any
// drawing of more than a few dozen row pieces to its thread pool: for a window-sized copy
// the hand-over costs ten times the copy.
void drawImageInBands(QPainter& p, const QImage& image, int offset);

// The outline of a box at pen width w: four inclusive bands w pixels thick, centred on the
// edges of (l, t)-(r, b).
std::array<QRect, 4> outlineBands(int l, int t, int r, int b, int w);

struct ImageSurface::Impl {
  QImage image;
  double dpi = 96;
  FontCache font;
  QImage probe;  // measures at the image's resolution, even when the image is empty
  const FontCache& fontFor(const SurfaceState& s);
};

// Direct access to an image surface's pixels.
inline QImage& qimage(ImageSurface& s) { return s.impl().image; }
inline const QImage& qimage(const ImageSurface& s) { return s.impl().image; }

}  // namespace forms
