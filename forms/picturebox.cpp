// Picture boxes: a persistent image shown in a widget, painting like a form.
#include <QPainter>
#include <QPaintEvent>

#include "forms/forms_p.h"
#include "forms/picturebox.h"

namespace forms {

using namespace detail;

namespace {
class PictureWidget : public QWidget {
 public:
  // Opaque painting tells Qt the widget covers every pixel, so no background erase comes before
  // paintEvent; StrongFocus lets the box take focus by Tab and by click.
  PictureWidget(PictureBox* p, QWidget* parent) : QWidget(parent), pic(p) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::StrongFocus);
  }
  PictureBox* pic;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
  }
  // Coming into view again (also with its container) is a system repaint, as for a form.
  void showEvent(QShowEvent* e) override;
};
}  // namespace

// systemPaintDue starts true, so the first paint runs the Paint handler; inPaint stops onDraw from
// scheduling updates during that handler; log collects calls only while recording is set.
struct PictureBox::Impl {
  PictureWidget* w = nullptr;
  bool autoRedraw = false;
  bool autoSize = false;
  int16_t borderStyle = 0;
  bool systemPaintDue = true;
  bool inPaint = false;
  bool recording = false;
  std::vector<SurfaceCall> log;
  // A border style of 1 takes 2 pixels on each side, style 0 takes none.
  int border() const { return borderStyle ? 2 : 0; }
};

void PictureWidget::showEvent(QShowEvent* e) {
  pic->pimpl().systemPaintDue = true;
  QWidget::showEvent(e);
}

void PictureWidget::paintEvent(QPaintEvent*) {
  PictureBox::Impl& d = pic->pimpl();
  Form& f = pic->form();
  // With autoRedraw the image is kept and shown as it is, so no Paint handler runs and any pending
  // system repaint is simply dropped.
  if (d.autoRedraw) {
    d.systemPaintDue = false;
  } else if (d.systemPaintDue && !ended() && !f.impl().unloaded) {
    d.systemPaintDue = false;
    qimage(*pic).fill(toRgb(pic->backColor()));
    d.inPaint = true;
    fire(pic->onPaint);
    d.inPaint = false;
  }
  QPainter p(this);
  int b = d.border();
  // A 2-pixel sunken edge: gray above and left and white below and right on the outer ring, then
  // black and light gray on the inner ring.
  if (b) {
    QRect r = rect();
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(QColor(255, 255, 255));
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.setPen(QColor(0, 0, 0));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    // The inner light edge, so no pixel of the border is left to what lies beneath.
    p.setPen(QColor(192, 192, 192));
    p.drawLine(r.left() + 2, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 2, r.right() - 1, r.bottom() - 1);
  }
  drawImageInBands(p, qimage(*pic), b);
}

PictureBox::PictureBox(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Picture;
  impl().mouseInTwips = false;
  impl().hasDblClick = true;
  impl().clickOnRelease = true;
  ImageSurface::setBackColor(0xC0C0C0);
  d_->w = new PictureWidget(this, parentWidgetOf(parent));
  widget_ = d_->w;
  // The image is the control's size in pixels minus the border on both sides, never below 0; for
  // example a 100 by 50 box with a border gets a 96 by 46 image.
  impl().onResized = [this] {
    int b = d_->border();
    int w = std::max(0, roundPixel(Control::width()) - 2 * b);
    int h = std::max(0, roundPixel(Control::height()) - 2 * b);
    // Only a real change resizes the image, marks a system repaint due and fires onResize.
    if (w != ImageSurface::width() || h != ImageSurface::height()) {
      resize(w, h);
      d_->systemPaintDue = true;
      d_->w->update();
      fire(onResize);
    }
  };
  impl().onColorsChanged = [] {};
  attachWidget(d_->w);
  // As on a form: what the Paint handler draws is shown by the paint it runs in.
  onDraw = [this] {
    // A draw made outside a paint schedules one; a draw made inside the Paint handler is shown by
    // the paint that is already running.
    if (!d_->inPaint) d_->w->update();
  };
}

// d_ is destroyed before the base classes are, so the lambda that uses it must not run from their
// teardown.
PictureBox::~PictureBox() { onDraw = nullptr; }

void PictureBox::setBackColor(int32_t c) {
  ImageSurface::setBackColor(c);
  // A new back color also clears the whole image to that color.
  qimage(*this).fill(toRgb(backColor()));
  d_->w->update();
}

bool PictureBox::autoRedraw() const { return d_->autoRedraw; }
void PictureBox::setAutoRedraw(bool on) { d_->autoRedraw = on; }
bool PictureBox::autoSize() const { return d_->autoSize; }
void PictureBox::setAutoSize(bool on) { d_->autoSize = on; }
int16_t PictureBox::borderStyle() const { return d_->borderStyle; }
void PictureBox::setBorderStyle(int16_t s) {
  if (s < 0 || s > 1) raise(380);
  d_->borderStyle = s;
  // The mouse inset follows the border, and onResized recomputes the image size for it; with an
  // unchanged 100-pixel width, turning the border on shrinks the image to 96.
  impl().mouseInset = d_->border();
  impl().onResized();
  d_->w->update();
}

void PictureBox::setPicture(const ImageSurface& picture) {
  // Assigning the box's own image to itself would read from what it is replacing.
  if (&picture == this) return;
  int b = d_->border();
  if (d_->autoSize) {
    assignPicture(picture);
    // With autoSize the control grows to the picture plus the border on both sides.
    Control::move(left(), top(), float(picture.width() + 2 * b), float(picture.height() + 2 * b));
  } else {
    // The picture shows at the top left; the box keeps its size.
    int w = ImageSurface::width(), h = ImageSurface::height();
    assignPicture(picture);
    // Without autoSize the image size from before the assignment is restored.
    resize(w, h);
  }
  d_->w->update();
}

bool PictureBox::loadPictureFile(const std::string& path) {
  ImageSurface loaded;
  // A failed load leaves the current picture untouched.
  if (!loaded.loadPicture(path)) return false;
  setPicture(loaded);
  return true;
}

void PictureBox::refresh() {
  d_->systemPaintDue = true;
  // Marking the repaint due and repainting right away runs the Paint handler before refresh
  // returns, unless autoRedraw is on; while hidden, the flag waits for the next paint.
  if (d_->w->isVisible()) d_->w->repaint();
}

void PictureBox::showNow() {
  if (!d_->w->isVisible()) return;
  // The widget paints from the image; a system repaint still due stays due.
  const bool due = d_->systemPaintDue;
  d_->systemPaintDue = false;
  d_->w->repaint();
  d_->systemPaintDue = due;
}

void PictureBox::startRecording() {
  d_->recording = true;
  d_->log.clear();
  // logging_ makes drawing calls pass through logCall.
  logging_ = true;
}

std::vector<SurfaceCall> PictureBox::takeRecording() {
  std::vector<SurfaceCall> out;
  // The swap hands over the log and leaves it empty, but recording stays on.
  out.swap(d_->log);
  return out;
}

void PictureBox::logCall(SurfaceCall&& call) {
  // Calls made outside recording are dropped.
  if (d_->recording) d_->log.push_back(std::move(call));
}

}  // namespace forms
