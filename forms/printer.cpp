// The printer over Qt Print Support: default printer or PDF file, deferred page breaks,
// one QPrinter per document.
#include "forms/printer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "forms/runtime_error.h"
#include "forms/surface_internal.h"

namespace forms {

namespace {

// Every PDF document is drawn at this resolution, so at 600 the printer's dpiX() and dpiY() are
// 600 and one twip is 1440 / 600 = 2.4 device pixels.
constexpr int kPdfResolution = 600;
const char* const kPdfDeviceName = "PDF file";

// Empty means the user's documents folder, then the home folder (see pdfFolder()).
std::string g_pdfFolder;
// When set, this replaces the system's default-printer query; the printer object reads it only
// when it is constructed.
std::function<std::string()> g_defaultQuery;
// Created lazily by Printer() and dropped by the testing functions and at application quit.
std::unique_ptr<PrinterSurface> g_printer;
// The log of printer calls; a printer built while this is non-null logs into it (logging_ is fixed
// in the constructor).
std::vector<SurfaceCall>* g_record = nullptr;
bool g_recordDraw = true;
// Counts down the counted printer calls; the call that brings it from 1 to 0 raises 482. For
// example, k = 2 lets one call pass and fails the second.
int g_failCountdown = 0;

// One printer call: raises 482 when it is the one a test asked to fail.
void countCall() {
  if (g_failCountdown > 0 && --g_failCountdown == 0) throw RuntimeError::of(482);
}

// Whether the calls only go to the record.
bool recordOnly() { return g_record != nullptr && !g_recordDraw; }

std::string defaultPrinterName() {
  if (g_defaultQuery) return g_defaultQuery();
  return toStdString(QPrinterInfo::defaultPrinterName());
}

QString pdfFolder() {
  QString folder = toQString(g_pdfFolder);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return folder;
}

// A new file name that no existing file has; the empty file reserves it.
QString reservePdfPath() {
  const QString folder = pdfFolder();
  QDir().mkpath(folder);
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
  // The first try uses the bare time stamp; a second print within the same second gets " (2)",
  // then " (3)" and so on. Opening with NewOnly fails when the name exists, so the file created
  // here reserves the name against a later document.
  for (int n = 1; n < 10000; ++n) {
    QString name = QStringLiteral("Kestrovan print ") + stamp;
    if (n > 1) name += QStringLiteral(" (%1)").arg(n);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
    // A failed open of a name that does not exist means the folder itself cannot be written, so no
    // later number would succeed either.
    if (!f.exists()) break;  // the folder cannot be written
  }
  // Reached when the folder is not writable or all 9999 names of this second are taken.
  throw RuntimeError::of(482);
}

void setupPdf(QPrinter& p) {
  p.setOutputFormat(QPrinter::PdfFormat);
  p.setResolution(kPdfResolution);
  // Without full page, coordinates start at the top-left of the quarter-inch margins, which is the
  // origin the header promises.
  p.setFullPage(false);
  p.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                              QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
}

}  // namespace

struct PrinterSurface::Impl {
  std::string name;  // the default printer's name, "" for the PDF printer
  // A device that is never painted on; resolution, page layout and font metrics come from it, so
  // measuring works before any document starts.
  std::unique_ptr<QPrinter> probe;
  // The device of the open document, non-null only while painter is.
  std::unique_ptr<QPrinter> doc;
  std::unique_ptr<QPainter> painter;
  // Set by newPage() while a document is open; the next drawing call turns it into a real page
  // break.
  bool pendingPage = false;
  // Keeps the last PDF path after the document ends, so lastPdfPath() can still report it.
  QString pdfPath;
  FontCache font;

  std::unique_ptr<QPrinter> makeDevice() const {
    // An empty name selects the PDF printer (see the constructor).
    if (name.empty()) {
      auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
      setupPdf(*p);
      return p;
    }
    QPrinterInfo info = QPrinterInfo::printerInfo(toQString(name));
    auto p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    p->setFullPage(false);
    // Every document is portrait: the page layouts assume a page taller than wide.
    p->setPageOrientation(QPageLayout::Portrait);
    return p;
  }

  const FontCache& fontFor(const SurfaceState& s) {
    font.update(s, probe->resolution(), probe.get(), false);
    return font;
  }

  // The painter of the current document, starting one and taking a pending page break.
  QPainter& page() {
    if (!painter) {
      // A new document starts on a fresh first page, so a break left from an earlier document is
      // dropped.
      pendingPage = false;
      auto device = makeDevice();
      device->setDocName(QStringLiteral("Kestrovan"));
      if (name.empty()) {
        pdfPath = reservePdfPath();
        device->setOutputFileName(pdfPath);
      }
      auto p = std::make_unique<QPainter>();
      // If begin fails, the device is destroyed when this scope unwinds, and the empty file
      // reserved for a PDF is removed so no stray zero-byte file is left behind.
      if (!p->begin(device.get())) {
        if (!pdfPath.isEmpty()) QFile::remove(pdfPath);
        throw RuntimeError::of(482);
      }
      p->setRenderHint(QPainter::Antialiasing, false);
      p->setRenderHint(QPainter::SmoothPixmapTransform, false);
      p->setRenderHint(QPainter::LosslessImageRendering, true);  // no JPEG in PDF files
      // The device and painter are stored only after begin succeeded, so a null painter always
      // means no open document.
      doc = std::move(device);
      painter = std::move(p);
    }
    if (pendingPage) {
      pendingPage = false;
      // newPage() comes from the device rather than the painter; a refusal raises 482 like any
      // other printer failure.
      if (!doc->newPage()) throw RuntimeError::of(482);
    }
    return *painter;
  }

  QRect paintRect() const {
    // The printable area in device pixels. For the PDF printer that is 8 by 10.5 inches at 600
    // dpi, about 4800 by 6300 pixels.
    return probe->pageLayout().paintRectPixels(probe->resolution());
  }
};

PrinterSurface::PrinterSurface() : impl_(std::make_unique<Impl>()) {
  impl_->name = defaultPrinterName();
  // A default name that no installed printer matches falls back to the PDF printer.
  if (!impl_->name.empty() && QPrinterInfo::printerInfo(toQString(impl_->name)).isNull())
    impl_->name.clear();
  impl_->probe = impl_->makeDevice();
  state_.fontName = "Arial";
  state_.fontSize = 10;
  state_.foreColor = 0;
  state_.backColor = 0xFFFFFF;
  state_.fontTransparent = true;
  // Fixed here, which is why recordPrinterCalls() drops the printer so the next one picks up the
  // new setting.
  logging_ = g_record != nullptr;
}

void PrinterSurface::logCall(SurfaceCall&& call) {
  if (g_record) g_record->push_back(std::move(call));
}

PrinterSurface::~PrinterSurface() {
  // Ending the painter finishes a document still open when the printer is dropped.
  if (impl_->painter) impl_->painter->end();
}

void PrinterSurface::setScaleMode(int16_t mode) {
  if (mode != ScaleTwips && mode != ScalePixels && mode != ScaleInches)
    throw RuntimeError::of(380);
  if (mode == scaleMode_) return;
  // The current point stays where it is on the page.
  const double px = state_.currentX / unitsPerPixelX(), py = state_.currentY / unitsPerPixelY();
  scaleMode_ = mode;
  state_.currentX = px * unitsPerPixelX();
  state_.currentY = py * unitsPerPixelY();
}

double PrinterSurface::dpiX() const { return impl_->probe->resolution(); }
double PrinterSurface::dpiY() const { return impl_->probe->resolution(); }
double PrinterSurface::twipsPerPixelX() const { return 1440.0 / dpiX(); }
double PrinterSurface::twipsPerPixelY() const { return 1440.0 / dpiY(); }

double PrinterSurface::unitsPerPixelX() const {
  switch (scaleMode_) {
    case ScalePixels: return 1.0;
    case ScaleInches: return 1.0 / dpiX();
    // Only the three modes accepted by setScaleMode() exist, so the default case is twips.
    default: return twipsPerPixelX();
  }
}

double PrinterSurface::unitsPerPixelY() const {
  switch (scaleMode_) {
    case ScalePixels: return 1.0;
    case ScaleInches: return 1.0 / dpiY();
    default: return twipsPerPixelY();
  }
}

// For the PDF printer in twips this is about 4800 × 2.4 = 11520, that is eight inches.
double PrinterSurface::scaleWidth() const { return impl_->paintRect().width() * unitsPerPixelX(); }
double PrinterSurface::scaleHeight() const {
  return impl_->paintRect().height() * unitsPerPixelY();
}

std::string PrinterSurface::deviceName() const {
  return impl_->name.empty() ? std::string(kPdfDeviceName) : impl_->name;
}

bool PrinterSurface::isPdf() const { return impl_->name.empty(); }

std::string PrinterSurface::lastPdfPath() const { return toStdString(impl_->pdfPath); }

void PrinterSurface::newPage() {
  if (logging_) log("newPage", {});
  countCall();
  // Before the first drawing call there is no document, so a newPage() then has no effect; it
  // still counts toward failPrinterCall().
  if (impl_->painter) impl_->pendingPage = true;
}

void PrinterSurface::endDoc() {
  if (logging_) log("endDoc", {});
  countCall();
  // Clearing the pending break here means endDoc() right after newPage() prints no empty trailing
  // page. The current point returns to the origin even when no document was open.
  impl_->pendingPage = false;
  state_.currentX = 0;
  state_.currentY = 0;
  if (!impl_->painter) return;
  const bool ok = impl_->painter->end();
  // The painter and device are dropped before the error is raised, so a failed end still leaves
  // the printer ready for a fresh document.
  impl_->painter.reset();
  impl_->doc.reset();
  if (!ok) throw RuntimeError::of(482);
}

// killDoc() is not counted, so failPrinterCall() never makes it fail.
void PrinterSurface::killDoc() {
  if (logging_) log("killDoc", {});
  impl_->pendingPage = false;
  state_.currentX = 0;
  state_.currentY = 0;
  if (!impl_->painter) return;
  // A real printer job is aborted; a PDF document is ended and its file is then deleted.
  if (!impl_->name.empty()) impl_->doc->abort();
  impl_->painter->end();
  impl_->painter.reset();
  impl_->doc.reset();
  if (impl_->name.empty() && !impl_->pdfPath.isEmpty()) QFile::remove(impl_->pdfPath);
}

// Cls has no meaning on paper, so it draws nothing.
void PrinterSurface::doCls() {}

void PrinterSurface::doLine(double x1, double y1, double x2, double y2, int32_t c) {
  countCall();
  if (recordOnly()) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  // The page is taken before the zero-length check, so even a degenerate line starts a document
  // and takes a pending break.
  QPainter& p = impl_->page();
  const QPoint a(snapToInt(x1 / unitsPerPixelX()), snapToInt(y1 / unitsPerPixelY()));
  const QPoint b(snapToInt(x2 / unitsPerPixelX()), snapToInt(y2 / unitsPerPixelY()));
  if (a == b) return;
  // Dotted lines are used only at width 1 or less; wider pens draw solid.
  Qt::PenStyle style = (state_.drawWidth <= 1 && state_.drawStyle == DrawDot) ? Qt::DotLine : Qt::SolidLine;
  p.setPen(QPen(toQColor(c), state_.drawWidth, style, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(a, b);
}

void PrinterSurface::doBox(double x1, double y1, double x2, double y2, int32_t c, bool filled) {
  countCall();
  if (recordOnly()) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  QPainter& p = impl_->page();
  int l = snapToInt(x1 / unitsPerPixelX()), t = snapToInt(y1 / unitsPerPixelY());
  int r = snapToInt(x2 / unitsPerPixelX()), b = snapToInt(y2 / unitsPerPixelY());
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const QRect rect(QPoint(l, t), QPoint(r, b));
  if (filled) {
    p.fillRect(rect, toQColor(c));
    return;
  }
  // The fill stays one pixel inside the outline. For example, with l = 10 and r = 11 there is no
  // interior, so only the outline bands are drawn.
  if (state_.fillStyle == FillSolid && r - l > 1 && b - t > 1)
    p.fillRect(rect.adjusted(1, 1, -1, -1), toQColor(state_.fillColor));
  for (const QRect& band : outlineBands(l, t, r, b, state_.drawWidth)) p.fillRect(band, toQColor(c));
}

void PrinterSurface::doPset(double x, double y, int32_t c) {
  countCall();
  if (recordOnly()) return;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  QPainter& p = impl_->page();
  p.setPen(QPen(toQColor(c), state_.drawWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPoint(QPoint(snapToInt(x / unitsPerPixelX()), snapToInt(y / unitsPerPixelY())));
}

void PrinterSurface::doCircle(double cx, double cy, double r, int32_t c, double aspect) {
  countCall();
  if (recordOnly()) return;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || r <= 0) return;
  // A zero, negative, NaN or infinite aspect is treated as 1, a circle.
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1.0;
  const double rpx = r / unitsPerPixelX();
  if (rpx > kFarAway) return;
  double rx = rpx, ry = rpx;
  // The radius is in X units; an aspect at or below 1 shrinks the height, above 1 it shrinks the
  // width. For example, r = 100 pixels gives rx 100 and ry 50 at aspect 0.5, and rx 50 and ry 100
  // at aspect 2.
  if (aspect <= 1)
    ry = rpx * aspect;
  else
    rx = rpx / aspect;
  QPainter& p = impl_->page();
  Qt::PenStyle style = (state_.drawWidth <= 1 && state_.drawStyle == DrawDot) ? Qt::DotLine : Qt::SolidLine;
  p.setPen(QPen(toQColor(c), state_.drawWidth, style, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(state_.fillStyle == FillSolid ? QBrush(toQColor(state_.fillColor)) : QBrush());
  // Only the centre is snapped to whole pixels; the radii stay fractional.
  p.drawEllipse(QPointF(snapToInt(cx / unitsPerPixelX()), snapToInt(cy / unitsPerPixelY())), rx, ry);
}

void PrinterSurface::doPrint(const std::string& line) {
  countCall();
  if (recordOnly()) return;
  if (!std::isfinite(state_.currentX) || !std::isfinite(state_.currentY)) return;
  QPainter& p = impl_->page();
  // An empty line still starts the document and takes a pending break, because page() runs before
  // this check.
  if (line.empty()) return;
  paintText(p, QPointF(state_.currentX / unitsPerPixelX(), state_.currentY / unitsPerPixelY()),
            toQString(line), impl_->fontFor(state_), state_);
}

double PrinterSurface::doTextWidth(const std::string& line) {
  // Measured with the probe's resolution, so no document is needed and none is started.
  return impl_->fontFor(state_).advance(toQString(line)) * unitsPerPixelX();
}

double PrinterSurface::doTextHeight() {
  return impl_->fontFor(state_).height() * unitsPerPixelY();
}

// Reading pixels and flood fill are not possible on a printer; they raise 5 and are not counted.
int32_t PrinterSurface::doPoint(double, double) { throw RuntimeError::of(5); }

void PrinterSurface::doFloodFill(double, double) { throw RuntimeError::of(5); }

void PrinterSurface::doBitBlt(int x, int y, int w, int h, ImageSurface& src, int sx, int sy,
                              uint32_t op) {
  // An unsupported operation raises 5 before countCall(), so it does not use up a pending
  // failPrinterCall() countdown.
  if (op != SrcCopy) throw RuntimeError::of(5);
  countCall();
  if (recordOnly()) return;
  const QImage& img = qimage(src);
  if (img.isNull() || w <= 0 || h <= 0) return;
  // Clip the source rectangle to the image; the destination moves with it.
  QRect from = QRect(sx, sy, w, h).intersected(img.rect());
  if (from.isEmpty()) return;
  QPainter& p = impl_->page();
  // For example, sx = -5 with a 10-pixel-wide image clips the source to start at 0 and moves the
  // destination right by 5, so each source pixel lands where it would have unclipped.
  p.drawImage(QPoint(x + (from.x() - sx), y + (from.y() - sy)), img, from);
}

void PrinterSurface::doStretchBlt(int x, int y, int w, int h, ImageSurface& src, int sx, int sy,
                                  int sw, int sh) {
  // When the last logged entry is a stretchBlt, its text becomes the source image's digest. This
  // happens before countCall(), so even a call made to fail carries it.
  if (g_record && !g_record->empty() && g_record->back().name == "stretchBlt")
    g_record->back().text = testing::imageDigest(src);
  countCall();
  if (recordOnly()) return;
  const QImage& img = qimage(src);
  if (img.isNull() || w == 0 || h == 0 || sw == 0 || sh == 0) return;
  QPainter& p = impl_->page();
  // The usual case, a source inside its image: the device scales it, without smoothing (the
  // PDF image carries no interpolation flag).
  const QRect from(sx, sy, sw, sh);
  if (w > 0 && h > 0 && sw > 0 && sh > 0 && img.rect().contains(from)) {
    p.drawImage(QRect(x, y, w, h), img, from);
    return;
  }
  // Mirrored or partly outside the image: scale here by nearest neighbour, leaving the part
  // without source pixels white.
  ImageSurface scaled(std::abs(w), std::abs(h));
  if (scaled.isEmpty()) return;
  stretchBlt(scaled, w < 0 ? std::abs(w) - 1 : 0, h < 0 ? std::abs(h) - 1 : 0, w, h, src, sx, sy,
             sw, sh);
  // For example, with w = -10 and x = 50 the mirrored image is placed at 41 and covers 41 to 50,
  // ending at x as the mirrored call asks.
  p.drawImage(QPoint(w < 0 ? x + w + 1 : x, h < 0 ? y + h + 1 : y), qimage(scaled));
}

PrinterSurface& Printer() {
  if (!g_printer) {
    g_printer = std::make_unique<PrinterSurface>();
    // Qt objects must not outlive the application: drop the printer when it quits.
    static bool hooked = false;
    // The hooks are connected once, and only when an application object exists; a printer made
    // before that has no quit hook.
    if (!hooked && QCoreApplication::instance() != nullptr) {
      hooked = true;
      QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                       [] { g_printer.reset(); });
      qAddPostRoutine([] { g_printer.reset(); });
    }
  }
  return *g_printer;
}

namespace testing {

void setPdfFolder(const std::string& folder) { g_pdfFolder = folder; }

void setDefaultPrinterQuery(std::function<std::string()> query) {
  g_defaultQuery = std::move(query);
  // The printer is dropped because the default name is read only in the constructor.
  g_printer.reset();
}

void resetPrinter() { g_printer.reset(); }

void recordPrinterCalls(std::vector<SurfaceCall>* calls, bool draw) {
  g_record = calls;
  g_recordDraw = draw;
  g_printer.reset();
}

// A zero or negative k clears any pending failure.
void failPrinterCall(int k) { g_failCountdown = k > 0 ? k : 0; }

std::string imageDigest(const ImageSurface& image) {
  const QImage& img = qimage(image);
  // Each of the four bytes of every value, lowest byte first, is XORed into the hash, which is
  // then multiplied by the prime. The width and height are mixed first, then every pixel row by
  // row.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  mix(uint32_t(img.width()));
  mix(uint32_t(img.height()));
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
    // Only the low 24 bits of each pixel are mixed, so the top byte never changes the digest.
    for (int x = 0; x < img.width(); ++x) mix(line[x] & 0xFFFFFFu);
  }
  return QString::number(qulonglong(h), 16).toStdString();
}

}  // namespace testing

}  // namespace forms
