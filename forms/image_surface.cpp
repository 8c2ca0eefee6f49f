// Image surfaces: persistent QImage drawing with the classic pixel rules.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstring>

#include "forms/surface_internal.h"

namespace forms {

namespace {

// Every image side is clamped to this value. clampSide maps zero or negative sides to 0, which
// yields a null image.
constexpr int kMaxSide = 16384;

int clampSide(int v) { return v <= 0 ? 0 : std::min(v, kMaxSide); }

// A side of 0 returns a null QImage, which every drawing method treats as an empty surface. The
// resolution is stored in dots per metre: 96 dpi / 0.0254 ≈ 3779.5, rounded to 3780.
QImage makeImage(int w, int h, double dpi, int32_t fill) {
  w = clampSide(w);
  h = clampSide(h);
  if (w == 0 || h == 0) return QImage();
  QImage img(w, h, QImage::Format_RGB32);
  img.setDevicePixelRatio(1.0);
  int dpm = int(std::nearbyint(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(toRgb(fill));
  return img;
}

// Liang-Barsky clip of a segment to a rectangle; false when nothing is left.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                 double right, double bottom, bool& endClipped) {
  // t0..t1 is the part of the segment still inside. For each edge, p == 0 means the segment runs
  // parallel to it and lies wholly outside when q < 0. A negative p raises the entry t0; a
  // positive p lowers the exit t1.
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      double t = q[i] / p[i];
      if (p[i] < 0) {
        if (t > t1) return false;
        t0 = std::max(t0, t);
      } else {
        if (t < t0) return false;
        t1 = std::min(t1, t);
      }
    }
  }
  // This is set when the far end was cut off. doLine then draws the end pixel, because the true
  // end lies beyond the cut.
  endClipped = t1 < 1;
  double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = nx1;
  y1 = ny1;
  return true;
}

// Dotted lines: three pixels on, three off.
constexpr int kDotRun = 3;

// Writes RGB32 pixels straight into the image's memory. The stride is given in pixels
// (bytesPerLine / 4), because each pixel takes four bytes.
class PixelWriter {
 public:
  explicit PixelWriter(QImage& img)
      : w_(img.width()), h_(img.height()), stride_(img.bytesPerLine() / 4),
        bits_(reinterpret_cast<QRgb*>(img.bits())) {}
  void set(int x, int y, QRgb c) {
    // Writes that fall outside the image are silently dropped.
    if (x >= 0 && y >= 0 && x < w_ && y < h_) bits_[size_t(y) * size_t(stride_) + size_t(x)] = c;
  }
  void fillRect(int x1, int y1, int x2, int y2, QRgb c) {  // inclusive, clipped
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, w_ - 1);
    y2 = std::min(y2, h_ - 1);
    // After clipping, a box that lies wholly outside leaves an empty range and nothing is written.
    if (x1 > x2 || y1 > y2) return;
    for (int y = y1; y <= y2; ++y) {
      QRgb* row = bits_ + size_t(y) * size_t(stride_);
      std::fill(row + x1, row + x2 + 1, c);
    }
  }

 private:
  int w_, h_, stride_;
  QRgb* bits_;
};

// Bresenham from (x0, y0) towards (x1, y1); the end pixel is drawn only when asked.
void thinLine(PixelWriter& px, int x0, int y0, int x1, int y1, QRgb c, bool dotted,
              bool withEnd) {
  // The differences are 64-bit so endpoints near the int limits cannot overflow. dy is negated so
  // one error term, err = dx + dy, serves all eight directions.
  const int64_t dx = std::abs(int64_t(x1) - x0), dy = -std::abs(int64_t(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int64_t err = dx + dy;
  int x = x0, y = y0;
  int64_t n = 0;
  for (;;) {
    const bool atEnd = x == x1 && y == y1;
    // When the end pixel is not wanted, the loop stops before drawing it. Without this, touching
    // lines would draw their shared point twice.
    if (atEnd && !withEnd) break;
    // The dot pattern counts pixels along the line: steps 0–2 are drawn, 3–5 skipped, 6–8 drawn,
    // and so on.
    if (!dotted || (n / kDotRun) % 2 == 0) px.set(x, y, c);
    ++n;
    if (atEnd) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Antialiasing and smooth scaling are off so painter output has hard pixel edges, like the direct
// pixel writes.
void setupPainter(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace

// Draws the image in 16-row strips, shifted by offset on both axes. A height of 40 gives strips at
// rows 0–15, 16–31 and 32–39.
void drawImageInBands(QPainter& p, const QImage& image, int offset) {
  constexpr int Rows = 16;
  for (int y = 0; y < image.height(); y += Rows)
    p.drawImage(QPoint(offset, offset + y), image, QRect(0, y, image.width(), std::min(Rows, image.height() - y)));
}

// CR, LF and CRLF each end one line. The result always has at least one entry: "" gives {""}, and
// "a\r\nb\n" gives {"a", "b", ""}.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  return lines;
}

// Names are trimmed and compared without regard to case. Only the two listed names are replaced;
// any other name passes through trimmed.
QString mapFontName(const std::string& name) {
  QString n = toQString(name).trimmed();
  if (n.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Sans");
  if (n.compare(QLatin1String("MS Serif"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Serif");
  return n;
}

QFont makeFont(const SurfaceState& s, double dpi) {
  QFont f(mapFontName(s.fontName));
  f.setPixelSize(fontPixelSize(s.fontSize, dpi));
  f.setBold(s.fontBold);
  f.setUnderline(s.fontUnderline);
  return f;
}

// Falls back to 96 when there is no GUI application or no primary screen, or when the screen
// reports a non-positive value.
double logicalDpi() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      double dpi = screen->logicalDotsPerInchY();
      if (dpi > 0) return dpi;
    }
  }
  return 96.0;
}

// Rebuilds only when the pixel size, name, bold, underline or integral mode changed, or when no
// metrics exist yet. Exactly one metrics object is kept: integer metrics when integral, floating
// metrics otherwise. Ascent and descent are read from that one. Rebuilding empties the cache of
// measured widths, since those belong to the old font.
void FontCache::update(const SurfaceState& s, double dpi, const QPaintDevice* device,
                       bool integral) {
  const int px = fontPixelSize(s.fontSize, dpi);
  if ((metrics_ || intMetrics_) && px == px_ && s.fontName == name_ && s.fontBold == bold_ &&
      s.fontUnderline == underline_ && integral == integral_)
    return;
  font_ = makeFont(s, dpi);
  px_ = px;
  name_ = s.fontName;
  bold_ = s.fontBold;
  underline_ = s.fontUnderline;
  integral_ = integral;
  advances_.clear();
  QPaintDevice* pd = const_cast<QPaintDevice*>(device);
  metrics_ = integral ? nullptr : std::make_unique<QFontMetricsF>(font_, pd);
  intMetrics_ = integral ? std::make_unique<QFontMetrics>(font_, pd) : nullptr;
  ascent_ = integral ? intMetrics_->ascent() : metrics_->ascent();
  descent_ = integral ? intMetrics_->descent() : metrics_->descent();
}

// Measured widths are memoized by text. When 512 entries are reached, the whole map is emptied
// rather than evicting single entries.
double FontCache::advance(const QString& text) const {
  if (auto it = advances_.find(text); it != advances_.end()) return it->second;
  const double width = intMetrics_ ? intMetrics_->horizontalAdvance(text) : metrics_->horizontalAdvance(text);
  if (advances_.size() >= 512) advances_.clear();
  advances_.emplace(text, width);
  return width;
}

// topLeft is the top of the text cell, and the baseline sits one ascent below it. An opaque
// background fills a box of the text's advance by the font height before drawing.
void paintText(QPainter& p, QPointF topLeft, const QString& text, const FontCache& font,
               const SurfaceState& s) {
  p.setFont(font.font());
  if (!s.fontTransparent)
    p.fillRect(QRectF(topLeft.x(), topLeft.y(), font.advance(text), font.height()),
               toQColor(s.backColor));
  p.setPen(toQColor(s.foreColor));
  p.drawText(QPointF(topLeft.x(), topLeft.y() + font.ascent()), text);
}

// The pen width is split around each edge: (w - 1) / 2 pixels inward, the rest outward. For w = 4,
// in = 1 and out = 2, so the top band covers rows t-2 to t+1. For w = 1, each band is just the
// edge line.
std::array<QRect, 4> outlineBands(int l, int t, int r, int b, int w) {
  const int in = (w - 1) / 2, out = w - 1 - in;
  return {QRect(QPoint(l - out, t - out), QPoint(r + out, t + in)),
          QRect(QPoint(l - out, b - in), QPoint(r + out, b + out)),
          QRect(QPoint(l - out, t - out), QPoint(l + in, b + out)),
          QRect(QPoint(r - in, t - out), QPoint(r + out, b + out))};
}

// A 1×1 probe image built at the surface's dpi serves as the paint device, so text is measured at
// that resolution even when the surface itself is empty.
const FontCache& ImageSurface::Impl::fontFor(const SurfaceState& s) {
  if (probe.isNull()) probe = makeImage(1, 1, dpi, 0xFFFFFF);
  font.update(s, dpi, &probe, true);
  return font;
}

// The dpi is read once here and is used for every image and font this surface makes later.
ImageSurface::ImageSurface() : impl_(std::make_unique<Impl>()) { impl_->dpi = logicalDpi(); }

// The back color is set before the image is made, so the new image starts filled with it.
ImageSurface::ImageSurface(int width, int height, int32_t backColor) : ImageSurface() {
  setBackColor(backColor);
  impl_->image = makeImage(width, height, impl_->dpi, state_.backColor);
}

ImageSurface::~ImageSurface() = default;

int ImageSurface::width() const { return impl_->image.width(); }
int ImageSurface::height() const { return impl_->image.height(); }
bool ImageSurface::isEmpty() const { return impl_->image.isNull(); }
double ImageSurface::scaleWidth() const { return width(); }
double ImageSurface::scaleHeight() const { return height(); }
double ImageSurface::dpiX() const { return impl_->dpi; }
double ImageSurface::dpiY() const { return impl_->dpi; }

// An unchanged size does nothing. Otherwise the top-left overlap of the old pixels is copied row
// by row (cw × 4 bytes), and any new area takes the back color. A side of 0 leaves an empty
// surface.
void ImageSurface::resize(int w, int h) {
  w = clampSide(w);
  h = clampSide(h);
  if (w == width() && h == height()) return;
  QImage next = makeImage(w, h, impl_->dpi, state_.backColor);
  if (!next.isNull() && !impl_->image.isNull()) {
    const int cw = std::min(w, width()), ch = std::min(h, height());
    for (int y = 0; y < ch; ++y)
      std::memcpy(next.scanLine(y), impl_->image.constScanLine(y), size_t(cw) * 4);
  }
  impl_->image = std::move(next);
  drawn();
}

void ImageSurface::assignPicture(const ImageSurface& other) {
  impl_->image = other.impl_->image;
  drawn();
}

// Oversized pictures are refused rather than clamped. The loaded picture is painted onto a white
// RGB32 image at the surface's dpi, so transparent areas come out white. On any failure the
// current picture is kept.
bool ImageSurface::loadPicture(const std::string& path) {
  QImage loaded;
  if (!loaded.load(toQString(path))) return false;
  if (loaded.width() > kMaxSide || loaded.height() > kMaxSide) return false;
  QImage img = makeImage(loaded.width(), loaded.height(), impl_->dpi, 0xFFFFFF);
  if (img.isNull()) return false;
  {
    QPainter p(&img);
    p.drawImage(0, 0, loaded.convertToFormat(QImage::Format_RGB32));
  }
  impl_->image = std::move(img);
  drawn();
  return true;
}

bool ImageSurface::savePicture(const std::string& path) const {
  return !impl_->image.isNull() && impl_->image.save(toQString(path));
}

void ImageSurface::doCls() {
  if (!impl_->image.isNull()) impl_->image.fill(toRgb(state_.backColor));
}

// Endpoints are snapped to whole pixels. A line whose ends snap to the same pixel draws nothing.
void ImageSurface::doLine(double x1, double y1, double x2, double y2, int32_t c) {
  QImage& img = impl_->image;
  if (img.isNull()) return;
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  int ix1 = snapToInt(x1), iy1 = snapToInt(y1), ix2 = snapToInt(x2), iy2 = snapToInt(y2);
  if (ix1 == ix2 && iy1 == iy2) return;
  // Far-reaching segments are cut to the image (with a margin for wide pens) first.
  const int w = state_.drawWidth;
  // Clipping happens only when an end lies beyond ±65536. This bounds the number of Bresenham
  // steps, and the 2 + width margin keeps wide round caps that reach into the image.
  const double margin = 2.0 + w;
  bool endClipped = false;
  const double lim = 65536;
  if (std::abs(double(ix1)) > lim || std::abs(double(iy1)) > lim ||
      std::abs(double(ix2)) > lim || std::abs(double(iy2)) > lim) {
    double a = ix1, b = iy1, cx = ix2, cy = iy2;
    if (!clipSegment(a, b, cx, cy, -margin, -margin, img.width() + margin,
                     img.height() + margin, endClipped))
      return;
    ix1 = snapToInt(a);
    iy1 = snapToInt(b);
    ix2 = snapToInt(cx);
    iy2 = snapToInt(cy);
    if (ix1 == ix2 && iy1 == iy2) return;
  }
  // Thin lines use Bresenham, are dotted when the style asks, and leave out the end pixel unless
  // clipped. Wider lines are painted solid with round caps, so the dot style has no effect on
  // them.
  if (w <= 1) {
    PixelWriter px(img);
    thinLine(px, ix1, iy1, ix2, iy2, toRgb(c), state_.drawStyle == DrawDot, endClipped);
    return;
  }
  QPainter p(&img);
  setupPainter(p);
  p.setPen(QPen(toQColor(c), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPoint(ix1, iy1), QPoint(ix2, iy2));
}

// Corners may be given in any order and are swapped into left/top/right/bottom.
void ImageSurface::doBox(double x1, double y1, double x2, double y2, int32_t c, bool filled) {
  QImage& img = impl_->image;
  if (img.isNull()) return;
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  int l = snapToInt(x1), t = snapToInt(y1), r = snapToInt(x2), b = snapToInt(y2);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  PixelWriter px(img);
  // A filled box paints its whole area, border included, in the line color c.
  if (filled) {
    px.fillRect(l, t, r, b, toRgb(c));
    return;
  }
  // For a solid fill style, the interior one pixel inside the edges gets the fill color before the
  // outline is drawn over the border.
  if (state_.fillStyle == FillSolid) px.fillRect(l + 1, t + 1, r - 1, b - 1, toRgb(state_.fillColor));
  const int w = state_.drawWidth;
  if (w <= 1 && state_.drawStyle == DrawDot) {
    const QRgb rgb = toRgb(c);
    // Each dotted edge includes its end pixel, so the corners are drawn. Each edge restarts the
    // three-on, three-off count.
    thinLine(px, l, t, r, t, rgb, true, true);
    thinLine(px, r, t, r, b, rgb, true, true);
    thinLine(px, r, b, l, b, rgb, true, true);
    thinLine(px, l, b, l, t, rgb, true, true);
    return;
  }
  for (const QRect& band : outlineBands(l, t, r, b, w))
    px.fillRect(band.left(), band.top(), band.right(), band.bottom(), toRgb(c));
}

// Width 1 or less sets a single pixel. Wider pens paint a round dot, skipped when the point lies
// more than the width outside the image.
void ImageSurface::doPset(double x, double y, int32_t c) {
  QImage& img = impl_->image;
  if (img.isNull() || std::isnan(x) || std::isnan(y)) return;
  const int ix = snapToInt(x), iy = snapToInt(y);
  const int w = state_.drawWidth;
  if (w <= 1) {
    PixelWriter px(img);
    px.set(ix, iy, toRgb(c));
    return;
  }
  if (ix < -w || iy < -w || ix > img.width() + w || iy > img.height() + w) return;
  QPainter p(&img);
  setupPainter(p);
  p.setPen(QPen(toQColor(c), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPoint(QPoint(ix, iy));
}

void ImageSurface::doCircle(double cx, double cy, double r, int32_t c, double aspect) {
  QImage& img = impl_->image;
  if (img.isNull() || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return;
  if (r <= 0 || r > kFarAway) return;
  // A missing, non-positive or infinite aspect counts as 1. Below 1 it shrinks the vertical
  // radius, above 1 the horizontal one: r = 10 with aspect 2 gives rx = 5, ry = 10.
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1.0;
  double rx = r, ry = r;
  if (aspect <= 1)
    ry = r * aspect;
  else
    rx = r / aspect;
  const int ix = snapToInt(cx), iy = snapToInt(cy);
  const double reach = r + state_.drawWidth;
  // The circle is skipped when its reach (radius plus pen width) cannot touch the image.
  if (ix + reach < 0 || iy + reach < 0 || ix - reach > img.width() || iy - reach > img.height())
    return;
  QPainter p(&img);
  setupPainter(p);
  const int w = state_.drawWidth;
  Qt::PenStyle style = (w <= 1 && state_.drawStyle == DrawDot) ? Qt::DotLine : Qt::SolidLine;
  // Thin pens get width 0, which Qt draws as a one-pixel cosmetic line. A solid fill style also
  // fills the interior with the fill color.
  p.setPen(QPen(toQColor(c), w <= 1 ? 0 : w, style, Qt::RoundCap, Qt::RoundJoin));
  if (state_.fillStyle == FillSolid)
    p.setBrush(toQColor(state_.fillColor));
  else
    p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(ix, iy), rx, ry);
}

// Draws one line with its top-left at the snapped current position. An empty line or empty surface
// draws nothing.
void ImageSurface::doPrint(const std::string& line) {
  QImage& img = impl_->image;
  if (img.isNull() || line.empty()) return;
  if (!std::isfinite(state_.currentX) || !std::isfinite(state_.currentY)) return;
  const FontCache& font = impl_->fontFor(state_);
  QPainter p(&img);
  paintText(p, QPointF(snapToInt(state_.currentX), snapToInt(state_.currentY)), toQString(line),
            font, state_);
}

double ImageSurface::doTextWidth(const std::string& line) {
  return impl_->fontFor(state_).advance(toQString(line));
}

double ImageSurface::doTextHeight() {
  return impl_->fontFor(state_).height();
}

// Returns -1 for an empty surface, NaN coordinates, or a point outside the image.
int32_t ImageSurface::doPoint(double x, double y) {
  const QImage& img = impl_->image;
  if (img.isNull() || std::isnan(x) || std::isnan(y)) return -1;
  const int ix = snapToInt(x), iy = snapToInt(y);
  if (ix < 0 || iy < 0 || ix >= img.width() || iy >= img.height()) return -1;
  return fromRgb(img.pixel(ix, iy));
}

// Replaces the 4-connected area of the seed pixel's color with the fill color. The alpha byte is
// forced to 0xFF on both sides, so only RGB is compared.
void ImageSurface::doFloodFill(double x, double y) {
  QImage& img = impl_->image;
  if (img.isNull() || std::isnan(x) || std::isnan(y)) return;
  const int sx = snapToInt(x), sy = snapToInt(y);
  const int w = img.width(), h = img.height();
  if (sx < 0 || sy < 0 || sx >= w || sy >= h) return;
  const int stride = img.bytesPerLine() / 4;
  QRgb* bits = reinterpret_cast<QRgb*>(img.bits());
  auto at = [&](int px, int py) -> QRgb& { return bits[size_t(py) * size_t(stride) + size_t(px)]; };
  const QRgb target = at(sx, sy) | 0xFF000000u;
  const QRgb fill = toRgb(state_.fillColor);
  // When the seed already has the fill color, the method returns at once. Otherwise filled pixels
  // would still match and be pushed again without end.
  if (target == (fill | 0xFF000000u)) return;
  auto matches = [&](int px, int py) { return (at(px, py) | 0xFF000000u) == target; };
  // Scanline fill: each seed fills its run, then seeds the runs above and below it.
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    if (!matches(px, py)) continue;
    int l = px, r = px;
    while (l > 0 && matches(l - 1, py)) --l;
    while (r < w - 1 && matches(r + 1, py)) ++r;
    for (int i = l; i <= r; ++i) at(i, py) = fill;
    // The rows above and below the filled run get one seed for each stretch of matching pixels,
    // not one per pixel.
    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inRun = false;
      for (int i = l; i <= r; ++i) {
        if (matches(i, ny)) {
          if (!inRun) stack.emplace_back(i, ny);
          inRun = true;
        } else {
          inRun = false;
        }
      }
    }
  }
}

// op selects the operation: SrcAnd ANDs colors with alpha kept opaque, and any other value copies.
void ImageSurface::doBitBlt(int x, int y, int w, int h, ImageSurface& src, int sx, int sy,
                            uint32_t op) {
  QImage& dst = impl_->image;
  const QImage& from = src.impl_->image;
  if (dst.isNull() || from.isNull() || w <= 0 || h <= 0) return;
  // Clip the rectangle to both images.
  int64_t dx0 = x, dy0 = y, sx0 = sx, sy0 = sy, cw = w, ch = h;
  // clang-format off
  if (dx0 < 0) { sx0 -= dx0; cw += dx0; dx0 = 0; }
  // A negative origin on either image moves both origins and shortens the copy. With x = -3 and w
  // = 10, sx0 grows by 3, cw becomes 7 and dx0 becomes 0. The width and height are then cut to
  // what remains in both images.
  if (dy0 < 0) { sy0 -= dy0; ch += dy0; dy0 = 0; }
  if (sx0 < 0) { dx0 -= sx0; cw += sx0; sx0 = 0; }
  if (sy0 < 0) { dy0 -= sy0; ch += sy0; sy0 = 0; }
  // clang-format on
  cw = std::min({cw, int64_t(dst.width()) - dx0, int64_t(from.width()) - sx0});
  ch = std::min({ch, int64_t(dst.height()) - dy0, int64_t(from.height()) - sy0});
  if (cw <= 0 || ch <= 0) return;
  // Copying within one image: work from a copy of the source rows.
  QImage tmp;
  const QImage* source = &from;
  // When copying within one surface, the source rectangle is copied first, so overlapping areas
  // read original pixels rather than ones already overwritten.
  if (&src == this) {
    tmp = from.copy(int(sx0), int(sy0), int(cw), int(ch));
    source = &tmp;
    sx0 = 0;
    sy0 = 0;
  }
  for (int64_t row = 0; row < ch; ++row) {
    const QRgb* s = reinterpret_cast<const QRgb*>(source->constScanLine(int(sy0 + row))) + sx0;
    QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(int(dy0 + row))) + dx0;
    if (op == SrcAnd) {
      for (int64_t i = 0; i < cw; ++i) d[i] = (d[i] & s[i]) | 0xFF000000u;
    } else {
      std::memcpy(d, s, size_t(cw) * 4);
    }
  }
}

// Nearest-neighbour scaling samples at pixel centres, using column ssx + (2i + 1) × ssw / (2dw).
// For dw = 4 and ssw = 2 this gives columns 0, 0, 1, 1. The source is copied first when it is this
// surface, so reads never see written pixels.
void ImageSurface::doStretchBlt(int x, int y, int w, int h, ImageSurface& src, int sx, int sy,
                                int sw, int sh) {
  QImage& dst = impl_->image;
  if (dst.isNull() || src.impl_->image.isNull() || w == 0 || h == 0 || sw == 0 || sh == 0)
    return;
  const QImage from = (&src == this) ? src.impl_->image.copy() : src.impl_->image;
  // Negative sizes mirror, as with the classic call.
  bool mirrorX = false, mirrorY = false;
  int64_t dx = x, dy = y, dw = w, dh = h, ssx = sx, ssy = sy, ssw = sw, ssh = sh;
  // clang-format off
  if (dw < 0) { dx += dw + 1; dw = -dw; mirrorX = !mirrorX; }
  // A negative size anchors its far edge at the given point: x = 10, w = -4 gives dx = 7, dw = 4,
  // covering columns 7 to 10. Negative sizes on both the destination and the source cancel each
  // other's mirroring.
  if (dh < 0) { dy += dh + 1; dh = -dh; mirrorY = !mirrorY; }
  if (ssw < 0) { ssx += ssw + 1; ssw = -ssw; mirrorX = !mirrorX; }
  if (ssh < 0) { ssy += ssh + 1; ssh = -ssh; mirrorY = !mirrorY; }
  // clang-format on
  const int64_t x0 = std::max<int64_t>(dx, 0), x1 = std::min<int64_t>(dx + dw, dst.width());
  const int64_t y0 = std::max<int64_t>(dy, 0), y1 = std::min<int64_t>(dy + dh, dst.height());
  if (x0 >= x1 || y0 >= y1) return;
  std::vector<int64_t> srcCol(size_t(x1 - x0));
  for (int64_t px = x0; px < x1; ++px) {
    int64_t i = px - dx;
    if (mirrorX) i = dw - 1 - i;
    srcCol[size_t(px - x0)] = ssx + (2 * i + 1) * ssw / (2 * dw);
  }
  for (int64_t py = y0; py < y1; ++py) {
    int64_t j = py - dy;
    if (mirrorY) j = dh - 1 - j;
    const int64_t syRow = ssy + (2 * j + 1) * ssh / (2 * dh);
    // Source rows or columns that fall outside the source image leave the destination pixel as it
    // was.
    if (syRow < 0 || syRow >= from.height()) continue;
    const QRgb* s = reinterpret_cast<const QRgb*>(from.constScanLine(int(syRow)));
    QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(int(py)));
    for (int64_t px = x0; px < x1; ++px) {
      const int64_t c = srcCol[size_t(px - x0)];
      if (c >= 0 && c < from.width()) d[px] = s[c];
    }
  }
}

}  // namespace forms
