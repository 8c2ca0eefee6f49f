// The recording surface: the public calls are logged by the base; the device operations are
// passed on to the image (or only measured).
#include "forms/recording_surface.h"

#include "forms/surface_internal.h"

namespace forms {

RecordingSurface::RecordingSurface(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // Logging is always on; there is no way to draw without recording.
  logging_ = true;
}

RecordingSurface::RecordingSurface(int width, int height, int32_t backColor, bool withImage)
    : RecordingSurface(width, height) {
  // The back colour goes into the surface's own state before the image exists; the image gets the
  // same colour directly.
  setBackColor(backColor);
  if (withImage) {
    image_ = std::make_unique<ImageSurface>(width, height, backColor);
    // The size is taken back from the image, so scaleWidth() and scaleHeight() match whatever size
    // the image actually has.
    width_ = image_->width();
    height_ = image_->height();
  }
}

RecordingSurface::~RecordingSurface() = default;

std::vector<SurfaceCall> RecordingSurface::callsNamed(const std::string& name) const {
  std::vector<SurfaceCall> out;
  for (const SurfaceCall& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

double RecordingSurface::dpiX() const { return image_ ? image_->dpiX() : logicalDpi(); }
double RecordingSurface::dpiY() const { return image_ ? image_->dpiY() : logicalDpi(); }

ImageSurface& RecordingSurface::target() {
  ImageSurface* t = image_.get();
  if (t == nullptr) {
    if (!scratch_) scratch_ = std::make_unique<ImageSurface>(1, 1);
    t = scratch_.get();
  }
  // The surface's current colours, font and position are copied into the target before each use,
  // so the image draws and measures with the state of the call being logged.
  t->setState(state_);
  return *t;
}

void RecordingSurface::doCls() {
  // Without an image, drawing calls are only logged (by the base) and have no effect here.
  if (image_) target().cls();
}

void RecordingSurface::doLine(double x1, double y1, double x2, double y2, int32_t c) {
  if (image_) target().line(x1, y1, x2, y2, c);
}

void RecordingSurface::doBox(double x1, double y1, double x2, double y2, int32_t c,
                             bool filled) {
  if (!image_) return;
  if (filled)
    target().boxFill(x1, y1, x2, y2, c);
  else
    target().box(x1, y1, x2, y2, c);
}

void RecordingSurface::doPset(double x, double y, int32_t c) {
  if (image_) target().pset(x, y, c);
}

void RecordingSurface::doCircle(double cx, double cy, double r, int32_t c, double aspect) {
  if (image_) target().circle(cx, cy, r, c, aspect);
}

void RecordingSurface::doPrint(const std::string& line) {
  if (image_) target().print(line, false);
}

double RecordingSurface::doTextWidth(const std::string& line) {
  // Measuring works without an image too, through the one-pixel scratch image.
  return target().textWidth(line);
}

double RecordingSurface::doTextHeight() { return target().textHeight(std::string()); }

int32_t RecordingSurface::doPoint(double x, double y) {
  // The pixel is read from the image directly, since no drawing state is needed to read it.
  return image_ ? image_->point(x, y) : -1;
}

void RecordingSurface::doFloodFill(double x, double y) {
  if (image_) target().floodFill(x, y);
}

void RecordingSurface::doBitBlt(int x, int y, int w, int h, ImageSurface& src, int sx, int sy,
                                uint32_t op) {
  if (image_) bitBlt(target(), x, y, w, h, src, sx, sy, op);
}

void RecordingSurface::doStretchBlt(int x, int y, int w, int h, ImageSurface& src, int sx,
                                    int sy, int sw, int sh) {
  if (image_) stretchBlt(target(), x, y, w, h, src, sx, sy, sw, sh);
}

}  // namespace forms
