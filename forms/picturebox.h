// A picture box: a control that owns a persistent image (it is an ImageSurface), a container
// for other controls, and a drawing target. Visible false keeps it off screen only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/surface.h"

namespace forms {

class PictureBox : public Control, public Container, public ImageSurface {
 public:
  explicit PictureBox(Container* parent);
  ~PictureBox() override;
  Form& ownerForm() override { return form(); }

  // The drawing state is the picture's: its colours and font are the surface's.
  using ImageSurface::backColor;
  using ImageSurface::fontBold;
  using ImageSurface::fontName;
  using ImageSurface::fontSize;
  using ImageSurface::fontUnderline;
  using ImageSurface::foreColor;
  using ImageSurface::setFontBold;
  using ImageSurface::setFontName;
  using ImageSurface::setFontSize;
  using ImageSurface::setFontUnderline;
  using ImageSurface::setForeColor;
  // Setting BackColor also clears the picture.
  void setBackColor(int32_t c);

  // The control's place (pixels of its container); the image follows the inner size,
  // keeping its top-left content (new area in BackColor).
  using Control::impl;
  using Control::height;
  using Control::left;
  using Control::move;
  using Control::top;
  using Control::width;

  bool autoRedraw() const;
  void setAutoRedraw(bool on);
  // With a picture assigned, AutoSize sizes the control to it.
  bool autoSize() const;
  void setAutoSize(bool on);
  // 0 none, 1 fixed single.
  int16_t borderStyle() const;
  void setBorderStyle(int16_t s);
  // Assigns a picture (pixels and size of another image, e.g. another picture box).
  void setPicture(const ImageSurface& picture);
  // Loads a picture file; false when it cannot be read.
  bool loadPictureFile(const std::string& path);
  // A system repaint, at once (see Form::refresh).
  void refresh();
  // Shows the picture's present image on screen at once, without Paint or any other event
  // (a drawing made inside a long handler becomes visible).
  void showNow();

  // Paint runs on a system repaint while AutoRedraw is off; Resize on every size change.
  std::function<void()> onPaint;
  std::function<void()> onResize;

  // Window tests: logs every drawing call made on the picture (pixels are still drawn).
  void startRecording();
  std::vector<SurfaceCall> takeRecording();

  struct Impl;
  Impl& pimpl() { return *d_; }

 protected:
  void logCall(SurfaceCall&& call) override;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace forms
