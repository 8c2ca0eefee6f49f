// The device-independent half of the drawing API: state rules, the current point, logging.
#include "forms/surface.h"

#include <cmath>

#include "forms/runtime_error.h"
#include "forms/surface_internal.h"

namespace forms {

Surface::Surface() = default;
Surface::~Surface() = default;

double Surface::fontSize() const {
  // The realised size goes through whole pixels: 8.25 points at 120 dpi is 13.75 px, rounded to
  // 14, reported as 8.4 points.
  return fontPixelSize(state_.fontSize, dpiY()) * 72.0 / dpiY();
}

void Surface::log(const char* name, std::initializer_list<double> args,
                  const std::string& text) {
  // The log entry copies the state as it is before the call moves the current point.
  logCall(SurfaceCall{name, std::vector<double>(args), text, state_});
}

void Surface::cls() {
  // Logging comes first, so the entry holds the current point from before the clear.
  if (logging_) log("cls", {});
  doCls();
  state_.currentX = 0;
  state_.currentY = 0;
  drawn();
}

void Surface::line(double x1, double y1, double x2, double y2) {
  line(x1, y1, x2, y2, state_.foreColor);
}

void Surface::line(double x1, double y1, double x2, double y2, int32_t c) {
  // The colour is masked to 24 bits once, so the log and the device see the same value.
  if (logging_) log("line", {x1, y1, x2, y2, double(c & 0xFFFFFF)});
  doLine(x1, y1, x2, y2, c & 0xFFFFFF);
  // The current point moves only after drawing, so doLine still sees the old one.
  state_.currentX = x2;
  state_.currentY = y2;
  drawn();
}

// Each lineTo leaves the current point at its end, so successive calls draw a connected path.
void Surface::lineTo(double x, double y) { line(state_.currentX, state_.currentY, x, y); }

void Surface::lineTo(double x, double y, int32_t c) {
  line(state_.currentX, state_.currentY, x, y, c);
}

void Surface::box(double x1, double y1, double x2, double y2) {
  box(x1, y1, x2, y2, state_.foreColor);
}

void Surface::box(double x1, double y1, double x2, double y2, int32_t c) {
  // box and boxFill share drawBox and differ only in the filled flag and the logged name.
  drawBox("box", x1, y1, x2, y2, c, false);
}

void Surface::drawBox(const char* name, double x1, double y1, double x2, double y2, int32_t c,
                      bool filled) {
  if (logging_) log(name, {x1, y1, x2, y2, double(c & 0xFFFFFF)});
  doBox(x1, y1, x2, y2, c & 0xFFFFFF, filled);
  state_.currentX = x2;
  state_.currentY = y2;
  drawn();
}

void Surface::boxFill(double x1, double y1, double x2, double y2) {
  boxFill(x1, y1, x2, y2, state_.foreColor);
}

void Surface::boxFill(double x1, double y1, double x2, double y2, int32_t c) {
  drawBox("boxFill", x1, y1, x2, y2, c, true);
}

void Surface::pset(double x, double y) { pset(x, y, state_.foreColor); }

void Surface::pset(double x, double y, int32_t c) {
  if (logging_) log("pset", {x, y, double(c & 0xFFFFFF)});
  doPset(x, y, c & 0xFFFFFF);
  state_.currentX = x;
  state_.currentY = y;
  drawn();
}

void Surface::circle(double cx, double cy, double r, std::optional<int32_t> c, double aspect) {
  // Without a colour the current ForeColor is used, masked like an explicit one.
  int32_t colour = c.value_or(state_.foreColor) & 0xFFFFFF;
  if (logging_) log("circle", {cx, cy, r, double(colour), aspect});
  doCircle(cx, cy, r, colour, aspect);
  state_.currentX = cx;
  state_.currentY = cy;
  drawn();
}

void Surface::print(const std::string& text, bool newline) {
  if (logging_) log("print", {newline ? 1.0 : 0.0}, text);
  // For "ab\ncd" with newline false, "ab" prints at the current point, then X resets to 0 and Y
  // drops one text height for "cd", and X ends at the width of "cd".
  std::vector<std::string> lines = splitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {  // an embedded line break starts the next line at the left edge
      state_.currentX = 0;
      state_.currentY += doTextHeight();
    }
    // doPrint reads the current point, so the moves for a line must come before it.
    doPrint(lines[i]);
    if (i + 1 == lines.size()) {
      if (newline) {
        state_.currentX = 0;
        state_.currentY += doTextHeight();
      } else {
        state_.currentX += doTextWidth(lines[i]);
      }
    }
  }
  // onDraw runs once per print, however many lines it holds.
  drawn();
}

double Surface::textWidth(const std::string& text) {
  double widest = 0;
  // The width is that of the widest line, not the sum.
  for (const std::string& l : splitLines(text)) widest = std::max(widest, doTextWidth(l));
  return widest;
}

double Surface::textHeight(const std::string& text) {
  // Every line counts one text height, including empty ones.
  return doTextHeight() * double(splitLines(text).size());
}

// Reading a pixel is neither logged nor reported to onDraw.
int32_t Surface::point(double x, double y) { return doPoint(x, y); }

void Surface::floodFill(double x, double y) {
  if (logging_) log("floodFill", {x, y});
  doFloodFill(x, y);
  drawn();
}

void bitBlt(Surface& dst, double x, double y, double w, double h, Surface& src, double sx,
            double sy, uint32_t op) {
  // The operation is checked before logging, so a rejected copy leaves no log entry.
  if (op != SrcCopy && op != SrcAnd) throw RuntimeError::of(5);
  if (dst.logging_) dst.log("bitBlt", {x, y, w, h, sx, sy, double(op)});
  ImageSurface* image = src.image();
  // A source with no image copies nothing, yet the call is still logged and onDraw still runs; the
  // current point never moves.
  if (image != nullptr) {
    dst.doBitBlt(snapToInt(x), snapToInt(y), snapToInt(w), snapToInt(h), *image,
                 snapToInt(sx), snapToInt(sy), op);
  }
  dst.drawn();
}

void stretchBlt(Surface& dst, double x, double y, double w, double h, Surface& src, double sx,
                double sy, double sw, double sh) {
  // Unlike bitBlt, no operation code is checked here.
  if (dst.logging_) dst.log("stretchBlt", {x, y, w, h, sx, sy, sw, sh});
  ImageSurface* image = src.image();
  if (image != nullptr) {
    dst.doStretchBlt(snapToInt(x), snapToInt(y), snapToInt(w), snapToInt(h), *image,
                     snapToInt(sx), snapToInt(sy), snapToInt(sw), snapToInt(sh));
  }
  dst.drawn();
}

}  // namespace forms
