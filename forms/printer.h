// The printer object: the system's default printer, else a PDF file printer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/surface.h"

namespace forms {

// ScaleMode values of the printer.
constexpr int16_t ScaleTwips = 1;
constexpr int16_t ScalePixels = 3;
constexpr int16_t ScaleInches = 5;

// A document begins at the first drawing call. newPage() only marks a break that the next
// drawing call takes, so endDoc() right after newPage() prints no empty page. Each document
// has its own device. A failing call raises 482. Coordinates, CurrentX/Y, ScaleWidth/Height
// and text measures are in the ScaleMode unit; the origin is the printable area's top-left.
// Block copies onto the printer take device pixels; SrcAnd, point() and floodFill() raise 5.
class PrinterSurface : public Surface {
 public:
  PrinterSurface();
  ~PrinterSurface() override;

  int16_t scaleMode() const { return scaleMode_; }
  // 1 twips, 3 pixels, 5 inches; other values raise 380.
  void setScaleMode(int16_t mode);
  double scaleWidth() const override;
  double scaleHeight() const override;
  double twipsPerPixelX() const;
  double twipsPerPixelY() const;
  double dpiX() const override;
  double dpiY() const override;
  // The printer's name, or "PDF file" for the PDF file printer.
  std::string deviceName() const;
  bool isPdf() const;

  void newPage();
  void endDoc();
  void killDoc();
  // The file the current (or last) PDF document went to; "" for a real printer.
  std::string lastPdfPath() const;

  struct Impl;

 protected:
  void logCall(SurfaceCall&& call) override;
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
  double unitsPerPixelX() const;
  double unitsPerPixelY() const;
  int16_t scaleMode_ = ScaleTwips;
  std::unique_ptr<Impl> impl_;
};

// The one printer object.
PrinterSurface& Printer();

namespace testing {
// Where PDF documents go ("" = the documents folder).
void setPdfFolder(const std::string& folder);
// Replaces the default-printer query (its result is the default printer's name, "" for none);
// nullptr restores the system's. The printer object is rebuilt at the next Printer().
void setDefaultPrinterQuery(std::function<std::string()> query);
// Drops the printer object (ending nothing), so the next Printer() starts afresh.
void resetPrinter();
// Logs every printer call into *calls (nullptr stops logging): the drawing calls with their
// arguments and drawing state, the texts with their positions, the copies with their
// rectangles (the text of a stretchBlt entry is imageDigest() of its source), and the entries
// "newPage", "endDoc" and "killDoc". With draw false nothing is drawn: no document or file
// is made. The printer object is rebuilt at the next Printer().
void recordPrinterCalls(std::vector<SurfaceCall>* calls, bool draw);
// The k-th printer call from now (drawing calls, newPage and endDoc; k >= 1) raises 482;
// 0 clears a pending failure.
void failPrinterCall(int k);
// A digest of an image's size and pixels, as the record of a stretchBlt gives it.
std::string imageDigest(const ImageSurface& image);
}  // namespace testing

}  // namespace forms
