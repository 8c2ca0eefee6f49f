// Drawing surfaces: the one drawing API of the program (pictures, client areas, the printer).
//
// Coordinates are doubles in the surface's scale (pixels for images), snapped to whole pixels
// with std::nearbyint (halves to even). Colours are &H00BBGGRR; bits above 24 are ignored.
// The drawing state (colours, fill, pen, font, current point) persists between calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace forms {

class ImageSurface;

// Raster operations of bitBlt (the classic codes).
enum RasterOp : uint32_t {
  SrcCopy = 0x00CC0020,
  SrcAnd = 0x008800C6,
};

// FillStyle and DrawStyle values.
constexpr int16_t FillSolid = 0;
constexpr int16_t FillTransparent = 1;
constexpr int16_t DrawSolid = 0;
constexpr int16_t DrawDot = 2;

// The persistent drawing state of a surface.
struct SurfaceState {
  int32_t foreColor = 0;
  int32_t backColor = 0xFFFFFF;
  int32_t fillColor = 0;
  int16_t fillStyle = FillTransparent;
  int16_t drawWidth = 1;
  int16_t drawStyle = DrawSolid;
  std::string fontName = "MS Sans Serif";
  double fontSize = 8.25;  // as set; fontSize() reports the size the device realises
  bool fontBold = false;
  bool fontUnderline = false;
  bool fontTransparent = true;
  double currentX = 0;
  double currentY = 0;
};

// One logged drawing call (see RecordingSurface): its name, numeric arguments, text argument
// and the drawing state when it was made.
struct SurfaceCall {
  std::string name;
  std::vector<double> args;
  std::string text;
  SurfaceState state;
};

class Surface {
 public:
  Surface();
  virtual ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // --- State ---
  int32_t foreColor() const { return state_.foreColor; }
  void setForeColor(int32_t c) { state_.foreColor = c & 0xFFFFFF; }
  int32_t backColor() const { return state_.backColor; }
  void setBackColor(int32_t c) { state_.backColor = c & 0xFFFFFF; }
  int32_t fillColor() const { return state_.fillColor; }
  void setFillColor(int32_t c) { state_.fillColor = c & 0xFFFFFF; }
  int16_t fillStyle() const { return state_.fillStyle; }
  void setFillStyle(int16_t s) { state_.fillStyle = s; }
  int16_t drawWidth() const { return state_.drawWidth; }
  void setDrawWidth(int16_t w) { state_.drawWidth = w < 1 ? int16_t(1) : w; }
  int16_t drawStyle() const { return state_.drawStyle; }
  void setDrawStyle(int16_t s) { state_.drawStyle = s; }
  const std::string& fontName() const { return state_.fontName; }
  void setFontName(const std::string& name) { state_.fontName = name; }
  // The size in points the device realises: a whole number of pixels at its resolution.
  double fontSize() const;
  void setFontSize(double points) { state_.fontSize = points; }
  bool fontBold() const { return state_.fontBold; }
  void setFontBold(bool b) { state_.fontBold = b; }
  bool fontUnderline() const { return state_.fontUnderline; }
  void setFontUnderline(bool b) { state_.fontUnderline = b; }
  bool fontTransparent() const { return state_.fontTransparent; }
  void setFontTransparent(bool b) { state_.fontTransparent = b; }
  double currentX() const { return state_.currentX; }
  void setCurrentX(double x) { state_.currentX = x; }
  double currentY() const { return state_.currentY; }
  void setCurrentY(double y) { state_.currentY = y; }
  const SurfaceState& state() const { return state_; }
  void setState(const SurfaceState& s) { state_ = s; }

  // The drawable area in the surface's scale (pixels for images).
  virtual double scaleWidth() const = 0;
  virtual double scaleHeight() const = 0;
  // Resolution of the device in dots per inch (font sizes, twips).
  virtual double dpiX() const = 0;
  virtual double dpiY() const = 0;

  // --- Drawing ---
  // Fills with BackColor and moves the current point to (0, 0).
  void cls();
  // A line in ForeColor (or c). At DrawWidth 1 the end pixel is not drawn and a zero-length
  // line draws nothing. The current point becomes (x2, y2).
  void line(double x1, double y1, double x2, double y2);
  void line(double x1, double y1, double x2, double y2, int32_t c);
  // "Line -(x, y)": from the current point.
  void lineTo(double x, double y);
  void lineTo(double x, double y, int32_t c);
  // Outlined box, both corners included, in any corner order; the inside follows
  // FillStyle/FillColor. The current point becomes (x2, y2).
  void box(double x1, double y1, double x2, double y2);
  void box(double x1, double y1, double x2, double y2, int32_t c);
  // Filled box in ForeColor (or c), both corners included.
  void boxFill(double x1, double y1, double x2, double y2);
  void boxFill(double x1, double y1, double x2, double y2, int32_t c);
  // A dot DrawWidth across; the current point moves there.
  void pset(double x, double y);
  void pset(double x, double y, int32_t c);
  // Circle or ellipse, aspect = ry / rx; r lies on the longer axis. Outline at DrawWidth in
  // ForeColor (or c), inside by FillStyle/FillColor; the centre becomes the current point.
  void circle(double cx, double cy, double r, std::optional<int32_t> c = std::nullopt,
              double aspect = 1.0);
  // Text with its top-left at the current point. newline: CurrentX = 0 and
  // CurrentY += textHeight; otherwise CurrentX += textWidth.
  void print(const std::string& text, bool newline = true);
  // The advance (widest line) and ascent + descent (times the lines) in the surface's scale.
  double textWidth(const std::string& text);
  double textHeight(const std::string& text);
  // &H00BBGGRR of a pixel, or -1 outside the image.
  int32_t point(double x, double y);
  // Surface-mode flood fill: the 4-connected area of the start pixel's colour becomes
  // FillColor.
  void floodFill(double x, double y);

  // The image behind this surface, if it has one (source of block copies).
  virtual ImageSurface* image() { return nullptr; }

  // Called after every drawing call that changes pixels, e.g. to schedule a repaint.
  std::function<void()> onDraw;

 protected:
  // Device operations, all coordinates already in the surface's scale, colours masked.
  virtual void doCls() = 0;
  virtual void doLine(double x1, double y1, double x2, double y2, int32_t c) = 0;
  virtual void doBox(double x1, double y1, double x2, double y2, int32_t c, bool filled) = 0;
  virtual void doPset(double x, double y, int32_t c) = 0;
  virtual void doCircle(double cx, double cy, double r, int32_t c, double aspect) = 0;
  virtual void doPrint(const std::string& line) = 0;  // one line, at the current point
  virtual double doTextWidth(const std::string& line) = 0;
  virtual double doTextHeight() = 0;
  virtual int32_t doPoint(double x, double y) = 0;
  virtual void doFloodFill(double x, double y) = 0;
  void drawn() {
    if (onDraw) onDraw();
  }
  // Logging of the public calls, for RecordingSurface; off unless a subclass turns it on.
  bool logging_ = false;
  virtual void logCall(SurfaceCall&&) {}
  void log(const char* name, std::initializer_list<double> args, const std::string& text = {});
  // Block copies onto this surface, in device pixels.
  virtual void doBitBlt(int x, int y, int w, int h, ImageSurface& src, int sx, int sy,
                        uint32_t op) = 0;
  virtual void doStretchBlt(int x, int y, int w, int h, ImageSurface& src, int sx, int sy,
                            int sw, int sh) = 0;

  SurfaceState state_;

 private:
  void drawBox(const char* name, double x1, double y1, double x2, double y2, int32_t c,
               bool filled);
  friend void bitBlt(Surface&, double, double, double, double, Surface&, double, double,
                     uint32_t);
  friend void stretchBlt(Surface&, double, double, double, double, Surface&, double, double,
                         double, double);
};

// A persistent image: QImage Format_RGB32 at device pixel ratio 1, with the dots per metre of
// the logical DPI. A size <= 0 gives an empty surface; sides are clamped to 16384 pixels.
class ImageSurface : public Surface {
 public:
  ImageSurface();
  ImageSurface(int width, int height, int32_t backColor = 0xFFFFFF);
  ~ImageSurface() override;

  int width() const;
  int height() const;
  bool isEmpty() const;
  // New size, keeping the top-left content; new area in BackColor.
  void resize(int width, int height);
  // Copies the pixels (and size) of another image; the drawing state stays.
  void assignPicture(const ImageSurface& other);
  // Loads a picture file (BMP, PNG, ...); false (and unchanged) when it cannot be read.
  bool loadPicture(const std::string& path);
  bool savePicture(const std::string& path) const;

  double scaleWidth() const override;
  double scaleHeight() const override;
  double dpiX() const override;
  double dpiY() const override;
  ImageSurface* image() override { return this; }

  struct Impl;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 protected:
  void doCls() override;
  void doLine(double x1, double y1, double x2, double y2, int32_t c) override;
  void doBox(double x1, double y1, double x2, double y2, int32_t c, bool filled) override;
  void doPset(double x, double y, int32_t c) override;
  void doCircle(double cx, double cy, double r, int32_t c, double aspect) override;
  void doPrint(const std::string& line) override;
  double doTextWidth(const std::string& line) override;
  double doTextHeight() override;
  int32_t doPoint(double x, double y) override;
  void doFloodFill(double x, double y) override;
  void doBitBlt(int x, int y, int w, int h, ImageSurface& src, int sx, int sy,
                uint32_t op) override;
  void doStretchBlt(int x, int y, int w, int h, ImageSurface& src, int sx, int sy, int sw,
                    int sh) override;

 private:
  std::unique_ptr<Impl> impl_;
};

// Block copy from an image (src) onto dst; SrcCopy, or SrcAnd (per-channel AND, images only).
// Clipped to both images. Any other operation raises 5. As with the classic calls, the
// rectangles are in device pixels whatever the destination's scale.
void bitBlt(Surface& dst, double x, double y, double w, double h, Surface& src, double sx,
            double sy, uint32_t op);
// Scaled copy by nearest neighbour, clipped to both images.
void stretchBlt(Surface& dst, double x, double y, double w, double h, Surface& src, double sx,
                double sy, double sw, double sh);

}  // namespace forms
