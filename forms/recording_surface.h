// A surface that logs every drawing call with its arguments and the drawing state, for tests
// of window code; optionally it also draws into an image.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/surface.h"

namespace forms {

class RecordingSurface : public Surface {
 public:
  // Logging only: a drawable area of width x height pixels; point() is -1 everywhere.
  RecordingSurface(int width, int height);
  // Logging over an image of that size, which receives every drawing.
  RecordingSurface(int width, int height, int32_t backColor, bool withImage);
  ~RecordingSurface() override;

  const std::vector<SurfaceCall>& calls() const { return calls_; }
  // The calls of one name, in order.
  std::vector<SurfaceCall> callsNamed(const std::string& name) const;
  void clearCalls() { calls_.clear(); }

  double scaleWidth() const override { return width_; }
  double scaleHeight() const override { return height_; }
  double dpiX() const override;
  double dpiY() const override;
  ImageSurface* image() override { return image_.get(); }

 protected:
  void logCall(SurfaceCall&& call) override { calls_.push_back(std::move(call)); }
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
  // The surface that draws (the image) or measures (a one-pixel scratch image).
  ImageSurface& target();
  int width_, height_;
  std::unique_ptr<ImageSurface> image_;
  std::unique_ptr<ImageSurface> scratch_;
  std::vector<SurfaceCall> calls_;
};

}  // namespace forms
