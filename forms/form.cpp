// Forms: lifecycle, showing, geometry in twips, painting, activation and the form's own
// mouse and key events.
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/environment.h"
#include "forms/forms_p.h"
#include "forms/menu.h"
#include "forms/menu_p.h"
#include "forms/testing/testing.h"

namespace forms {
namespace detail {

namespace {
int g_depth = 0;
bool g_releaseQueued = false;
std::vector<Form*> g_loaded;
std::vector<Form*> g_unloaded;
Form* g_lastActive = nullptr;
// The frames of the windows framed so far in the normal state: the last one of each kind of
// frame, and the last one of any kind for a kind not framed yet. A window manager draws a
// sizable window's frame with a handle a fixed one lacks, a tool window's with a smaller title.
enum FrameKind {
  FixedFrame,
  SizableFrame,
  FixedToolFrame,
  SizableToolFrame,
  FrameKinds
};
std::optional<QMargins> g_kindMargins[FrameKinds];
QMargins g_lastMargins;
std::function<forms::testing::FrameMargins(const Form&)> g_marginsHook;
// Builds a test has asked to fail, and with which error.
int g_failingBuilds = 0;
std::exception_ptr g_failingBuildError;

FrameKind frameKindOf(int16_t borderStyle) {
  switch (borderStyle) {
    case 2: return SizableFrame;
    case 4: return FixedToolFrame;
    case 5: return SizableToolFrame;
    default: return FixedFrame;
  }
}

void rememberFrame(int16_t borderStyle, const QMargins& frame) {
  if (frame.isNull() || borderStyle == 0) return;
  g_kindMargins[frameKindOf(borderStyle)] = frame;
  g_lastMargins = frame;
}

void queueRelease() {
  if (g_releaseQueued || g_unloaded.empty() || !qApp) return;
  g_releaseQueued = true;
  QTimer::singleShot(0, qApp, [] { releaseUnloadedForms(); });
}
}  // namespace

HandlerScope::HandlerScope() { ++g_depth; }
HandlerScope::~HandlerScope() {
  if (--g_depth == 0) queueRelease();
}
int HandlerScope::depth() { return g_depth; }

namespace {
// A drag that started in the widget, or in a widget inside it, and is still under way. Qt's
// drag runs its own event loop inside the source widget's mouse handler and uses the source
// (the drag object is its child) until that handler returns; the drag object goes afterwards.
QDrag* dragUnderWay(QWidget* widget) { return widget ? widget->findChild<QDrag*>() : nullptr; }

// Releases the unloaded forms again once the drag is over.
void releaseAfter(QDrag* drag) {
  const char* const watched = "kestrovanReleaseAfter";
  if (drag->property(watched).toBool()) return;
  drag->setProperty(watched, true);
  QObject::connect(drag, &QObject::destroyed, qApp, [] { queueRelease(); });
}
}  // namespace

void releaseWidget(QWidget* widget) {
  if (!widget) return;
  widget->blockSignals(true);
  if (QDrag* drag = dragUnderWay(widget)) {
    // The control is gone, so nothing of it may run for the widget the drag still uses: its
    // own filter went with it, the one-line filter goes, and no widget inside signals (a combo
    // box's edit field).
    widget->hide();
    dropOneLineInput(widget);
    for (QWidget* inside : widget->findChildren<QWidget*>()) inside->blockSignals(true);
    // Not from inside the drag's own destruction: the widget is its parent.
    QPointer<QWidget> later(widget);
    QObject::connect(drag, &QObject::destroyed, qApp, [later] {
      if (later) later->deleteLater();
    });
    return;
  }
  delete widget;
}

void releaseUnloadedForms() {
  g_releaseQueued = false;
  if (g_depth > 0) return;  // queued again when the last handler returns
  std::vector<Form*> forms;
  forms.swap(g_unloaded);
  for (Form* f : forms) {
    if (QDrag* drag = dragUnderWay(f->impl().window)) {
      g_unloaded.push_back(f);  // released once the drag is over
      releaseAfter(drag);
      continue;
    }
    delete f;
  }
}

const std::vector<Form*>& loadedForms() { return g_loaded; }

bool appLoopRunning = false;

void registerForm(Form* form, FormSlot* slot) {
  FormImpl& d = form->impl();
  d.slot = slot;
  slot->instance = form;
  d.isLoaded = true;
  g_loaded.push_back(form);
}

void loadForm(Form* form, FormSlot* slot) {
  registerForm(form, slot);
  call([&] { form->Form_Load(); });
}

void noteBuildError(std::exception_ptr error) {
  guarded([&] { std::rethrow_exception(error); });
}

// Marks a form unloaded: it leaves its slot at once and is released later.
void finishUnload(Form* f) {
  FormImpl& d = f->impl();
  d.unloaded = true;
  d.isLoaded = false;
  if (d.slot && d.slot->instance == f) d.slot->instance = nullptr;
  g_loaded.erase(std::remove(g_loaded.begin(), g_loaded.end(), f), g_loaded.end());
  if (g_lastActive == f) g_lastActive = nullptr;
  for (Timer* t : d.timers) t->setEnabled(false);
  d.window->hide();
  if (d.modalLoop) d.modalLoop->quit();
  g_unloaded.push_back(f);
  if (g_depth == 0) queueRelease();
  if (g_loaded.empty() && appLoopRunning) QCoreApplication::exit(0);
}

bool unloadForm(Form* f, int mode) {
  FormImpl& d = f->impl();
  if (d.unloaded || !d.isLoaded || ended()) return false;
  HandlerScope scope;
  // Set while QueryUnload and Unload run, however they end; an unload from inside keeps it.
  struct Unloading {
    bool& flag;
    const bool outer;
    explicit Unloading(bool& running) : flag(running), outer(running) { flag = true; }
    ~Unloading() { flag = outer; }
  } unloading(d.unloading);
  int cancel = 0;
  call([&] { f->Form_QueryUnload(cancel, mode); });
  if (ended() || d.unloaded) return true;
  if (cancel) return false;
  cancel = 0;
  call([&] { f->Form_Unload(cancel); });
  if (ended() || d.unloaded) return true;
  if (cancel) return false;
  finishUnload(f);
  return true;
}

void forgetAllForms() {
  std::vector<Form*> forms = g_loaded;
  for (Form* f : forms) finishUnload(f);
  g_releaseQueued = false;
  std::vector<Form*> dead;
  dead.swap(g_unloaded);
  for (Form* f : dead) delete f;
  g_lastActive = nullptr;
}

Form* lastActiveForm() { return g_lastActive; }

double twipsPerPixelX() { return Screen::twipsPerPixelX(); }
double twipsPerPixelY() { return Screen::twipsPerPixelY(); }

QColor colorOf(int32_t c) { return toQColor(c); }

QString toDisplayLines(const std::string& text) {
  QString s = toQString(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QString windowTitleFor(const std::string& caption) {
  return caption.empty() ? QStringLiteral(" ") : toQString(caption);
}

QString stripMnemonics(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

void raise(int32_t number) { throw RuntimeError::of(number); }

QWidget* parentWidgetOf(Container* c) { return c->containerWidget(); }

// ---- FormImpl ------------------------------------------------------------------------

QMargins FormImpl::margins() const {
  if (borderStyle == 0) return {};
  if (framed) return frameMargins();
  // Not framed yet: the frame of the last window framed with the same kind of frame.
  if (const std::optional<QMargins>& kind = g_kindMargins[frameKindOf(borderStyle)]) return *kind;
  return g_lastMargins;
}

QMargins FormImpl::frameMargins() const {
  if (g_marginsHook) {
    const forms::testing::FrameMargins m = g_marginsHook(*self);
    return QMargins(m.left, m.top, m.right, m.bottom);
  }
  // The window's own frame is current as soon as the window manager announces it; the
  // widget's frame geometry is updated only at the next move, so right after a change of
  // state it may still hold the frame of the state before.
  if (QWindow* h = window->windowHandle()) return h->frameMargins();
  QRect fg = window->frameGeometry(), g = window->geometry();
  return QMargins(g.left() - fg.left(), g.top() - fg.top(), fg.right() - g.right(),
                  fg.bottom() - g.bottom());
}

QRect FormImpl::outerPixels() const { return window->geometry().marginsAdded(margins()); }

static bool isFixed(int16_t style) { return style == 1 || style == 3 || style == 4; }
// Neither maximised, minimised nor full screen.
static bool inNormalState(const QWidget* w) {
  return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

void FormImpl::setOuterPixels(const QRect& outer) {
  if (!framed)
    pendingOuter = outer;
  else
    pendingOuter.reset();
  settleOuter.reset();
  QRect inner = outer.marginsRemoved(margins());
  if (inner.width() < 1) inner.setWidth(1);
  if (inner.height() < 1) inner.setHeight(1);
  if (isFixed(borderStyle)) {
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  Qt::WindowStates st = window->windowState();
  if (st & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
    // Qt's setGeometry would restore the window: set the normal rectangle, then the state.
    QSize before = client->size();
    suppressResize = true;
    window->setWindowState(Qt::WindowNoState);
    window->setGeometry(inner);
    window->setWindowState(st);
    suppressResize = false;
    if (client->size() != before) fireResize();
  } else {
    window->setGeometry(inner);
  }
  if (isFixed(borderStyle)) window->setFixedSize(inner.size());
  // A hidden window gets no resize event until it is shown: its client area (and with it
  // ScaleWidth and ScaleHeight) takes the new size now, so a load handler can lay out.
  if (!window->isVisible()) layoutChildren();
}

void FormImpl::applyFlags() {
  if (!flagsDirty) return;
  flagsDirty = false;
  Qt::WindowFlags f = (borderStyle == 4 || borderStyle == 5) ? Qt::Tool : Qt::Window;
  if (borderStyle == 0) {
    f |= Qt::FramelessWindowHint;
  } else {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox) {
      f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (minButton) f |= Qt::WindowMinimizeButtonHint;
      if (maxButton && !isFixed(borderStyle)) f |= Qt::WindowMaximizeButtonHint;
    }
  }
  QRect g = window->geometry();
  bool visible = window->isVisible();
  window->setWindowFlags(f);
  window->setGeometry(g);
  if (isFixed(borderStyle)) window->setFixedSize(g.size());
  if (visible) window->show();
}

void FormImpl::layoutChildren() {
  int w = window->width(), h = window->height();
  int mb = 0;
  if (menuBar) {
    bool any = false;
    for (QAction* a : menuBar->actions())
      if (a->isVisible() && !a->isSeparator()) any = true;
    menuBar->setVisible(any);
    if (any) {
      mb = menuBar->heightForWidth(w);
      if (mb <= 0) mb = menuBar->sizeHint().height();
      menuBar->setGeometry(0, 0, w, mb);
    }
  }
  client->setGeometry(0, mb, w, std::max(0, h - mb));
  int cw = w, ch = std::max(0, h - mb);
  if (self->ImageSurface::width() != cw || self->ImageSurface::height() != ch) self->resize(cw, ch);
}

void FormImpl::noteFramed() {
  if (framed || !window->isVisible()) return;
  const QMargins frame = frameMargins();
  if (frame.isNull() && borderStyle != 0 &&
      (g_marginsHook || QGuiApplication::platformName() != QLatin1String("offscreen"))) {
    // The window manager has not framed the window yet.
    return;
  }
  framed = true;
  // A maximised frame (often without borders) is no guess for a normal window.
  if (inNormalState(window)) rememberFrame(borderStyle, frame);
  // A maximised or minimised window takes the rectangle when it returns to the normal state:
  // setting it now would pass through the normal state and report it.
  applyNormalRectangle();
}

// How long, after a return to the normal state, a late frame still corrects the rectangle.
constexpr int kSettleInterval = 50;  // ms
constexpr int kSettleChecks = 20;

void FormImpl::applyNormalRectangle() {
  if (!framed || !pendingOuter || !inNormalState(window)) return;
  QRect o = *pendingOuter;
  if (pendingInner) {
    // The inner size asked for before the frame was known: at the same corner, or about the
    // exact middle along an axis code centred the window on with the frame guessed.
    const QSize outer = pendingInner->grownBy(margins());
    const auto edge = [](int at, double exact, int was, int now, bool centred) {
      return centred ? roundPixel(exact + (was - now) / 2.0) : at;
    };
    const QPointF exact = pendingCentredCorner;
    o = QRect(edge(o.x(), exact.x(), o.width(), outer.width(), pendingCentredAcross),
              edge(o.y(), exact.y(), o.height(), outer.height(), pendingCentredDown), outer.width(),
              outer.height());
    pendingInner.reset();
  }
  setOuterPixels(o);
  settleOuter = o;
  settleMargins = margins();
  if (!settleTimer) {
    settleTimer = new QTimer(window);
    settleTimer->setInterval(kSettleInterval);
    QObject::connect(settleTimer, &QTimer::timeout, window, [this] {
      settleNormalRectangle();
      if (++settleChecks >= kSettleChecks || !settleOuter) {
        settleTimer->stop();
        settleOuter.reset();
      }
    });
  }
  settleChecks = 0;
  settleTimer->start();
}

void FormImpl::settleNormalRectangle() {
  if (!settleOuter || !inNormalState(window)) return;
  const QMargins now = margins();
  if (now == settleMargins) return;
  // The frame has changed since the rectangle was applied: apply it with this one.
  const QRect o = *settleOuter;
  setOuterPixels(o);
  settleOuter = o;
  settleMargins = now;
  rememberFrame(borderStyle, now);
}

void FormImpl::fireResize() {
  if (suppressResize || !isLoaded || unloaded) return;
  call([&] { self->Form_Resize(); });
}

void FormImpl::applyTabOrder() {
  std::vector<Control*> order = controls;
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
  QWidget* prev = nullptr;
  for (Control* c : order) {
    QWidget* w = c->impl().keyWidget ? c->impl().keyWidget.data() : c->impl().widget.data();
    if (!w || w->focusPolicy() == Qt::NoFocus) continue;
    if (prev) QWidget::setTabOrder(prev, w);
    prev = w;
  }
}

Control* FormImpl::controlOfWidget(QWidget* w) const {
  for (; w; w = w->parentWidget()) {
    for (Control* c : controls)
      if (c->impl().widget == w || c->impl().keyWidget == w) return c;
    if (w == window) break;
  }
  return nullptr;
}

QMenuBar* FormImpl::ensureMenuBar() {
  if (!menuBar) {
    menuBar = new QMenuBar(window);
    menuBar->setNativeMenuBar(false);
    installMenuBarStyle(menuBar);
    layoutChildren();
  }
  return menuBar;
}

CommandButton* FormImpl::defaultButton() const {
  for (Control* c : controls)
    if (c->impl().kind == Kind::Button) {
      auto* b = static_cast<CommandButton*>(c);
      if (b->isDefault()) return b;
    }
  return nullptr;
}

CommandButton* FormImpl::cancelButton() const {
  for (Control* c : controls)
    if (c->impl().kind == Kind::Button) {
      auto* b = static_cast<CommandButton*>(c);
      if (b->cancel()) return b;
    }
  return nullptr;
}

// ---- FormWindow ----------------------------------------------------------------------

FormWindow::FormWindow(Form* f) : QWidget(nullptr, Qt::Window), form(f) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setFocusPolicy(Qt::NoFocus);
}

bool FormWindow::event(QEvent* e) {
  FormImpl& d = form->impl();
  switch (e->type()) {
    case QEvent::WindowActivate:
      // Activate only when activation moves between our forms (not after message boxes or
      // other programs).
      if (!d.unloaded && d.isLoaded && g_lastActive != form) {
        g_lastActive = form;
        call([&] { form->Form_Activate(); });
      }
      break;
    case QEvent::Move:
      d.noteFramed();
      d.settleNormalRectangle();
      break;
    case QEvent::WinIdChange:
      if (windowHandle()) windowHandle()->installEventFilter(this);
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

bool FormWindow::eventFilter(QObject* o, QEvent* e) {
  if (o != windowHandle()) return false;
  if (e->type() == QEvent::Expose && windowHandle()->isExposed()) {
    form->impl().systemPaintDue = true;
    form->impl().noteFramed();
  }
  // A close from the window manager while the form's QueryUnload or Unload runs (its question,
  // a dialog it opened, an event pass) is refused. Qt would take it as the close already under
  // way and destroy the window behind the handler, with no closeEvent to stop it.
  if (e->type() == QEvent::Close && form->impl().unloading) {
    e->ignore();
    return true;
  }
  return false;
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // Nothing closes a form but its own unload.
  e->ignore();
  if (ended()) return;
  unloadForm(form, vbFormControlMenu);
}

void FormWindow::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange) {
    FormImpl& d = form->impl();
    if (!inNormalState(this)) d.settleOuter.reset();
    d.applyNormalRectangle();
    form->impl().systemPaintDue = true;
    form->impl().fireResize();
  }
  QWidget::changeEvent(e);
}

void FormWindow::resizeEvent(QResizeEvent* e) {
  form->impl().settleNormalRectangle();
  form->impl().layoutChildren();
  QWidget::resizeEvent(e);
}

void FormWindow::showEvent(QShowEvent* e) {
  FormImpl& d = form->impl();
  d.systemPaintDue = true;
  if (windowHandle()) windowHandle()->installEventFilter(this);
  QWidget::showEvent(e);
}

void FormWindow::hideEvent(QHideEvent* e) {
  FormImpl& d = form->impl();
  if (d.modalLoop && !e->spontaneous()) d.modalLoop->quit();
  QWidget::hideEvent(e);
}

// Keys reach the form itself only when no control has the focus; a key a control handled or
// ignored and Qt passed up to its parent is not the form's, also when the control's handler
// moved the focus away meanwhile (a message box, a dialog). Nor is a key typed while the menu
// bar or an open menu has the keyboard: Qt passes the keys they do not use up to the window.
static bool keyIsForForm(Form* form, const QKeyEvent* e) {
  if (takeControlKey(e)) return false;
  if (QApplication::activePopupWidget()) return false;
  QWidget* fw = QApplication::focusWidget();
  if (!fw) return true;
  if (auto* bar = qobject_cast<QMenuBar*>(fw); bar && bar->activeAction()) return false;
  return form->impl().controlOfWidget(fw) == nullptr;
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
  if (keyIsForForm(form, e) && handleKeyPress(form, nullptr, e, this)) return;
  e->accept();
}

void FormWindow::keyReleaseEvent(QKeyEvent* e) {
  if (keyIsForForm(form, e)) handleKeyRelease(form, nullptr, e);
  e->accept();
}

// ---- ClientArea ----------------------------------------------------------------------

ClientArea::ClientArea(Form* f, QWidget* parent) : QWidget(parent), form(f) {
  setMouseTracking(true);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void ClientArea::paintEvent(QPaintEvent*) {
  FormImpl& d = form->impl();
  if (d.autoRedraw) {
    d.systemPaintDue = false;
  } else if (d.systemPaintDue && d.isLoaded && !ended()) {
    d.systemPaintDue = false;
    qimage(*form).fill(toRgb(form->backColor()));
    d.inPaint = true;
    call([&] { form->Form_Paint(); });
    d.inPaint = false;
  }
  if (d.unloaded) return;
  QPainter p(this);
  drawImageInBands(p, qimage(*form), 0);
}

void ClientArea::resizeEvent(QResizeEvent* e) {
  FormImpl& d = form->impl();
  d.layoutChildren();
  d.systemPaintDue = true;
  QWidget::resizeEvent(e);
  d.fireResize();
}

void ClientArea::mousePressEvent(QMouseEvent* e) {
  mousePress(mouse, e, e->position(), [this](int b, int s, float x, float y) {
    call([&] { form->Form_MouseDown(b, s, x, y); });
  });
}

void ClientArea::mouseReleaseEvent(QMouseEvent* e) {
  mouseRelease(
      mouse, e, e->position(), rect().contains(e->position().toPoint()),
      [this](int b, int s, float x, float y) { call([&] { form->Form_MouseUp(b, s, x, y); }); },
      [this] { call([&] { form->Form_Click(); }); });
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* e) {
  mouseDouble(
      mouse, e, e->position(),
      [this](int b, int s, float x, float y) { call([&] { form->Form_MouseDown(b, s, x, y); }); },
      [this] { call([&] { form->Form_DblClick(); }); });
}

void ClientArea::mouseMoveEvent(QMouseEvent* e) {
  int b = buttonsOf(e->buttons());
  int s = shiftOf(e->modifiers());
  float x = float(e->position().x()), y = float(e->position().y());
  call([&] { form->Form_MouseMove(b, s, x, y); });
}

void ClientArea::keyPressEvent(QKeyEvent* e) {
  if (keyIsForForm(form, e) && handleKeyPress(form, nullptr, e, this)) return;
  e->accept();
}

void ClientArea::keyReleaseEvent(QKeyEvent* e) {
  if (keyIsForForm(form, e)) handleKeyRelease(form, nullptr, e);
  e->accept();
}

// ---- Mouse sequence -------------------------------------------------------------------

void mousePress(MouseSequence& seq, QMouseEvent* e, QPointF p, const MouseHandler& down) {
  int b = buttonOf(e->button());
  if (!b) return;
  seq.pressed = true;
  down(b, shiftOf(e->modifiers()), float(p.x()), float(p.y()));
}

void mouseRelease(MouseSequence& seq, QMouseEvent* e, QPointF p, bool inside, const MouseHandler& up,
                  const std::function<void()>& click) {
  int b = buttonOf(e->button());
  if (!b) return;
  bool wasDouble = seq.inDoubleClick;
  seq.inDoubleClick = false;
  seq.pressed = false;
  up(b, shiftOf(e->modifiers()), float(p.x()), float(p.y()));
  if (b == vbLeftButton && !wasDouble && inside && click) click();
}

bool mouseDouble(MouseSequence& seq, QMouseEvent* e, QPointF p, const MouseHandler& down,
                 const std::function<void()>& dblClick) {
  int b = buttonOf(e->button());
  if (!b) return false;
  if (b == vbLeftButton && dblClick) {
    seq.inDoubleClick = true;
    seq.pressed = true;
    dblClick();
    return true;
  }
  mousePress(seq, e, p, down);
  return false;
}

}  // namespace detail

// ---- Form ------------------------------------------------------------------------------

using namespace detail;

Form::Form() : impl_(std::make_unique<FormImpl>()) {
  if (g_failingBuilds > 0) {
    --g_failingBuilds;
    std::rethrow_exception(g_failingBuildError);
  }
  FormImpl& d = *impl_;
  d.self = this;
  d.window = new FormWindow(this);
  d.client = new ClientArea(this, d.window);
  widget_ = d.client;
  ImageSurface::setBackColor(0xC0C0C0);
  d.window->resize(320, 240);
  d.window->setWindowTitle(windowTitleFor(d.caption));
  d.layoutChildren();
  qimage(*this).fill(toRgb(backColor()));
  // Drawing in the Paint handler lands in the image that the same paint then shows: asking
  // for another paint from inside it would only paint the whole window again.
  onDraw = [this] {
    if (!impl_->unloaded && !impl_->inPaint) impl_->client->update();
  };
}

Form::~Form() {
  FormImpl& d = *impl_;
  onDraw = nullptr;
  if (!d.unloaded) {
    g_loaded.erase(std::remove(g_loaded.begin(), g_loaded.end(), this), g_loaded.end());
    if (d.slot && d.slot->instance == this) d.slot->instance = nullptr;
  }
  g_unloaded.erase(std::remove(g_unloaded.begin(), g_unloaded.end(), this), g_unloaded.end());
  if (g_lastActive == this) g_lastActive = nullptr;
  if (d.modalLoop) d.modalLoop->quit();
  delete d.window;
}

namespace {
// The loop of a modal showing, known to the form and to End() while it runs. However the loop
// ends, an error passing through it included, the form no longer points at it.
class ModalLoopScope {
 public:
  ModalLoopScope(FormImpl& form, QEventLoop& loop) : form_(form), loop_(loop), outer_(form.modalLoop) {
    form_.modalLoop = &loop_;
    registerLoop(&loop_);
  }
  ~ModalLoopScope() {
    unregisterLoop(&loop_);
    form_.modalLoop = outer_;
  }
  ModalLoopScope(const ModalLoopScope&) = delete;
  ModalLoopScope& operator=(const ModalLoopScope&) = delete;

 private:
  FormImpl& form_;
  QEventLoop& loop_;
  QEventLoop* outer_;
};
}  // namespace

void Form::show(int modal, Form* owner) {
  FormImpl& d = *impl_;
  if (d.unloaded || ended()) return;
  HandlerScope scope;
  if (modal) closeOpenMenus();
  Form* over = owner ? owner : g_lastActive;
  if (!d.window->isVisible()) {
    d.applyFlags();
    d.resolveBuddies();
    d.applyTabOrder();
    if (modal) {
      d.window->setWindowModality(Qt::ApplicationModal);
      if (over && over != this && !over->impl().unloaded) {
        d.window->winId();
        over->impl().window->winId();
        d.window->windowHandle()->setTransientParent(over->impl().window->windowHandle());
      }
    } else {
      d.window->setWindowModality(Qt::NonModal);
    }
    d.wasShown = true;
    d.firstFocusDue = true;
    d.window->show();
    d.noteFramed();
  }
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) d.window->raise();
  d.window->activateWindow();
  if (modal && !d.unloaded && d.window->isVisible()) {
    {
      QEventLoop loop;
      const ModalLoopScope running(d, loop);
      loop.exec();
    }
    if (!d.unloaded) d.window->setWindowModality(Qt::NonModal);
    // Activation goes back to the form the modal one stood over.
    if (!ended() && over && over != this && !over->impl().unloaded && over->impl().window->isVisible())
      over->impl().window->activateWindow();
  }
}

void Form::hide() { impl_->window->hide(); }

void Form::Unload() { unloadForm(this, vbFormCode); }

void Form::refresh() {
  FormImpl& d = *impl_;
  d.systemPaintDue = true;
  if (d.window->isVisible()) d.client->repaint();
}

void Form::move(float l, float t, float w, float h) {
  FormImpl& d = *impl_;
  double tx = twipsPerPixelX(), ty = twipsPerPixelY();
  QRect base = d.outerPixels();
  if (d.window->windowState() != Qt::WindowNoState && d.window->normalGeometry().isValid())
    base = d.window->normalGeometry().marginsAdded(d.margins());
  QRect r(roundPixel(l / tx), roundPixel(t / ty), base.width(), base.height());
  if (w >= 0) r.setWidth(std::max(1, roundPixel(w / tx)));
  if (h >= 0) r.setHeight(std::max(1, roundPixel(h / ty)));
  // A new outer size given by code wins over an inner size asked for before the frame was
  // known; the size the window has (read back with the frame guessed) keeps that inner size.
  if ((w >= 0 || h >= 0) && r.size() != base.size()) d.pendingInner.reset();
  d.pendingCentredAcross = d.pendingCentredDown = false;
  d.setOuterPixels(r);
}

void Form::moveCentred(float l, float t, bool across, bool down) {
  move(l, t);
  impl_->pendingCentredAcross = across;
  impl_->pendingCentredDown = down;
  impl_->pendingCentredCorner = QPointF(l / twipsPerPixelX(), t / twipsPerPixelY());
}

void Form::setClientSize(float width, float height) {
  FormImpl& d = *impl_;
  const QSize inner(std::max(1, roundPixel(width / twipsPerPixelX())),
                    std::max(1, roundPixel(height / twipsPerPixelY())));
  const QRect outer = d.outerPixels();
  const QSize size = inner.grownBy(d.margins());
  d.setOuterPixels(QRect(outer.topLeft(), size));
  if (!d.framed) {
    d.pendingInner = inner;
    d.pendingCentredAcross = d.pendingCentredDown = false;
  }
}

float Form::left() const { return float(impl_->outerPixels().x() * twipsPerPixelX()); }
float Form::top() const { return float(impl_->outerPixels().y() * twipsPerPixelY()); }
float Form::width() const { return float(impl_->outerPixels().width() * twipsPerPixelX()); }
float Form::height() const { return float(impl_->outerPixels().height() * twipsPerPixelY()); }
void Form::setLeft(float v) { move(v, top()); }
void Form::setTop(float v) { move(left(), v); }
void Form::setWidth(float v) { move(left(), top(), v, -1); }
void Form::setHeight(float v) { move(left(), top(), -1, v); }

double Form::scaleWidth() const { return impl_->client->width(); }
double Form::scaleHeight() const { return impl_->client->height(); }

int16_t Form::windowState() const {
  Qt::WindowStates s = impl_->window->windowState();
  if (s & Qt::WindowMinimized) return vbMinimized;
  if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return vbMaximized;
  return vbNormal;
}

void Form::setWindowState(int16_t state) {
  Qt::WindowState s;
  switch (state) {
    case vbNormal: s = Qt::WindowNoState; break;
    case vbMinimized: s = Qt::WindowMinimized; break;
    case vbMaximized: s = Qt::WindowMaximized; break;
    default: raise(380);
  }
  if (windowState() == state) return;
  impl_->window->setWindowState(s);
}

std::string Form::caption() const { return impl_->caption; }
void Form::setCaption(const std::string& text) {
  impl_->caption = text;
  impl_->window->setWindowTitle(windowTitleFor(text));
}

void Form::setBackColor(int32_t color) {
  ImageSurface::setBackColor(color);
  qimage(*this).fill(toRgb(backColor()));
  impl_->client->update();
}

bool Form::visible() const { return impl_->window->isVisible(); }
void Form::setVisible(bool v) {
  if (v)
    show(0);
  else
    hide();
}
bool Form::enabled() const { return impl_->window->isEnabled(); }
void Form::setEnabled(bool v) { impl_->window->setEnabled(v); }
bool Form::autoRedraw() const { return impl_->autoRedraw; }
void Form::setAutoRedraw(bool on) { impl_->autoRedraw = on; }
bool Form::keyPreview() const { return impl_->keyPreview; }
void Form::setKeyPreview(bool on) { impl_->keyPreview = on; }
int16_t Form::borderStyle() const { return impl_->borderStyle; }
void Form::setBorderStyle(int16_t style) {
  if (style < 0 || style > 5) raise(380);
  impl_->borderStyle = style;
  impl_->flagsDirty = true;
  if (!impl_->window->isVisible()) impl_->applyFlags();
}
bool Form::controlBox() const { return impl_->controlBox; }
void Form::setControlBox(bool on) {
  impl_->controlBox = on;
  impl_->flagsDirty = true;
}
bool Form::minButton() const { return impl_->minButton; }
void Form::setMinButton(bool on) {
  impl_->minButton = on;
  impl_->flagsDirty = true;
}
bool Form::maxButton() const { return impl_->maxButton; }
void Form::setMaxButton(bool on) {
  impl_->maxButton = on;
  impl_->flagsDirty = true;
}
int32_t Form::helpContextID() const { return impl_->helpContextID; }
void Form::setHelpContextID(int32_t id) { impl_->helpContextID = id; }

Control* Form::activeControl() const {
  QWidget* fw = impl_->window->focusWidget();
  return fw ? impl_->controlOfWidget(fw) : nullptr;
}

std::vector<Control*> Form::controls() const { return impl_->controls; }

void Form::setFocus() {
  impl_->window->activateWindow();
  impl_->window->setFocus();
}

void Form::popupMenu(Menu& menu, float x, float y) {
  FormImpl& d = *impl_;
  HandlerScope scope;
  QMenu* m = menu.impl().ensureSubmenu();
  QPoint at = d.client->mapToGlobal(QPoint(roundPixel(x), roundPixel(y)));
  m->exec(at);
}

void testing::setFrameMarginsHook(std::function<FrameMargins(const Form& form)> hook) {
  g_marginsHook = std::move(hook);
}

void testing::forgetFrameMargins() {
  for (std::optional<QMargins>& m : g_kindMargins) m.reset();
  g_lastMargins = QMargins();
}

void testing::failFormBuilds(int number, int count) {
  failFormBuilds(std::make_exception_ptr(RuntimeError::of(number)), count);
}

void testing::failFormBuilds(std::exception_ptr error, int count) {
  g_failingBuildError = error;
  g_failingBuilds = error ? count : 0;
}

}  // namespace forms
