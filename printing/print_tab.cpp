// The Print page of the configuration window: what to print, the size boxes and the rules
// that couple them, the games count and the page preview.
#include <cmath>
#include <string>

#include "configure/frm_configure.h"
#include "forms/numbers.h"
#include "forms/surface.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "printing/print_board.h"
#include "printing/print_run.h"

using namespace CNST;

namespace {

// Keeps Busy set for a while and puts back the value it had, on every exit.
class HoldBusy {
 public:
  explicit HoldBusy(bool& busy) : busy_(busy), was_(busy) { busy_ = true; }
  ~HoldBusy() { busy_ = was_; }
  HoldBusy(const HoldBusy&) = delete;
  HoldBusy& operator=(const HoldBusy&) = delete;

 private:
  bool& busy_;
  bool was_;
};

double Number(const forms::TextBox& box) { return forms::leadingNumber(box.text()); }

void Write(forms::TextBox& box, double value) {
  box.setText(forms::formatOneOrTwoDecimals(value));
}

bool Ticked(const forms::CheckBox& box) { return box.value() == 1; }

// Whether the screen board image has been built, so that it has a shape. Until the first
// drawing (the window reopened at start-up fills its boxes before that) there is nothing to
// derive one size from the other by, and the kept sizes stay as they are.
bool BoardShapeKnown() {
  if (!forms::loaded<frmMain>()) return false;
  frmMain& f = forms::form<frmMain>();
  return f.picBoardBuild.ImageSurface::width() > 0 && f.picBoardBuild.ImageSurface::height() > 0;
}

// The board's shape: the screen board image's height over its width (1 while it is empty).
double Aspect() {
  if (!BoardShapeKnown()) return 1.0;
  frmMain& f = forms::form<frmMain>();
  const int w = f.picBoardBuild.ImageSurface::width(), h = f.picBoardBuild.ImageSurface::height();
  return double(h) / double(w);
}

// The size boxes fitted to the printable area, the second value taken from the first as
// it is shown.
void FitToPrintableArea(frmConfigure& f) {
  if (PrintAspect) {
    if (!BoardShapeKnown()) return;
    const double a = Aspect();
    if (a * PrintableWidth > PrintableHeight) {
      Write(f.txtPrintWidth, PrintableHeight / a);
      Write(f.txtPrintHeight, a * Number(f.txtPrintWidth));
    } else {
      Write(f.txtPrintHeight, a * PrintableWidth);
      Write(f.txtPrintWidth, Number(f.txtPrintHeight) / a);
    }
  } else {
    Write(f.txtPrintWidth, PrintableWidth);
    Write(f.txtPrintHeight, PrintableHeight);
  }
}

void ShowGamesCount(frmConfigure& f) {
  const int32_t index = f.cmbGamesPerPage.listIndex();
  const int32_t pages = PrintPageCount(f.txtNumPages.text());
  if (index == 0 && pages == 1) {
    f.lblNumGames.setCaption("1 game");
  } else {
    const int64_t games = int64_t(pages) * GamesPerPage(index);
    f.lblNumGames.setCaption(std::to_string(games) + " games");
  }
}

int32_t Whole(double v) {
  const double n = std::nearbyint(v);
  if (!(n > -2147483648.0)) return INT32_MIN;
  if (!(n < 2147483647.0)) return INT32_MAX;
  return int32_t(n);
}

// The current game on the preview page, scaled from the printable area.
void PreviewCurrentGame(frmConfigure& f) {
  forms::PictureBox& preview = f.picPrintPreview;
  const int pw = preview.ImageSurface::width(), ph = preview.ImageSurface::height();
  f.lblPrintableArea.setCaption("Printable area:  " + forms::formatOneDecimal(PrintableWidth) +
                                " x " + forms::formatOneDecimal(PrintableHeight));
  const double width = Number(f.txtPrintWidth), height = Number(f.txtPrintHeight);
  if (PrintCenter) {
    Write(f.txtPrintLeft, PrintableWidth / 2 - width / 2);
    Write(f.txtPrintTop, PrintableHeight / 2 - height / 2);
  }
  forms::ImageSurface page(pw, ph, 0xFFFFFF);
  // With no printable area there is nothing to scale to: the page stays white.
  if (PrintableWidth > 0 && PrintableHeight > 0) {
    const double kx = pw / PrintableWidth, ky = ph / PrintableHeight;
    const int32_t x = Whole(Number(f.txtPrintLeft) * kx), w = Whole(kx * width);
    const int32_t y = Whole(Number(f.txtPrintTop) * ky), h = Whole(ky * height);
    frmMain& m = forms::form<frmMain>();
    forms::stretchBlt(page, x, y, w, h, m.picBoardBuild, 0, 0, m.picBoardBuild.ImageSurface::width(),
                      m.picBoardBuild.ImageSurface::height());
  }
  forms::bitBlt(preview, 0, 0, pw, ph, page, 0, 0, forms::SrcCopy);
}

// The sample page of new games: the empty board in every slot of the chosen layout.
void PreviewNewGames(frmConfigure& f) {
  forms::PictureBox& preview = f.picPrintPreview;
  DrawPrintBoard(false);
  frmMain& m = forms::form<frmMain>();
  const int n = m.picPrint.ImageSurface::width();
  const PageSlots slots = PageSlotLayout(preview.ImageSurface::width(),
                                         preview.ImageSurface::height(),
                                         f.cmbGamesPerPage.listIndex());
  for (int32_t i = 0; i < slots.count(); ++i)
    forms::stretchBlt(preview, slots.slotX(i), slots.slotY(i), slots.s, slots.s, m.picPrint, 0, 0,
                      n, m.picPrint.ImageSurface::height());
}

}  // namespace

void frmConfigure::WirePrintTab() {
  picPrintPreview.onPaint = [this] { picPrintPreview_Paint(); };
  chkAspect.onClick = [this] { chkAspect_Click(); };
  chkFullPage.onClick = [this] { chkFullPage_Click(); };
  chkPrintCenter.onClick = [this] { chkPrintCenter_Click(); };
  chkIncludeSolutions.onClick = [this] { chkIncludeSolutions_Click(); };
  chkGreyScale.onClick = [this] { chkGreyScale_Click(); };
  cmbGamesPerPage.onClick = [this] { cmbGamesPerPage_Click(); };
  optPrintGame.connect(&forms::OptionButton::onClick, [this](int i) { optPrintGame_Click(i); });
  txtNumPages.onChange = [this] { txtNumPages_Change(); };
  txtPrintWidth.onChange = [this] { txtPrintWidth_Change(); };
  txtPrintHeight.onChange = [this] { txtPrintHeight_Change(); };
  txtPrintLeft.onChange = [this] { txtPrintLeft_Change(); };
  txtPrintTop.onChange = [this] { txtPrintTop_Change(); };
  for (forms::TextBox* box : {&txtPrintWidth, &txtPrintHeight, &txtPrintLeft, &txtPrintTop,
                              &txtNumPages}) {
    box->onGotFocus = [this, box] { PrintBox_GotFocus(*box); };
    box->onKeyPress = [this, box](int16_t& KeyAscii) { PrintBox_KeyPress(*box, KeyAscii); };
  }
  cmdPrint.onClick = [this] { cmdPrint_Click(); };
}

void frmConfigure::chkAspect_Click() {
  PrintAspect = Ticked(chkAspect);
  if (PrintFullPage) {
    HoldBusy busy(Busy);
    FitToPrintableArea(*this);
  } else {
    if (!Ticked(chkAspect)) return;
    if (BoardShapeKnown()) {
      HoldBusy busy(Busy);
      const double a = Aspect();
      Write(txtPrintHeight, Number(txtPrintWidth) * a);
      Write(txtPrintWidth, Number(txtPrintHeight) / a);
    }
  }
  if (optPrintGame(0).value()) picPrintPreview_Paint();
}

void frmConfigure::chkFullPage_Click() {
  PrintFullPage = Ticked(chkFullPage);
  if (!PrintFullPage) {
    txtPrintWidth.setEnabled(true);
    txtPrintHeight.setEnabled(true);
    txtPrintLeft.setEnabled(!PrintCenter);
    txtPrintTop.setEnabled(!PrintCenter);
    chkPrintCenter.setEnabled(true);
    return;
  }
  {
    HoldBusy busy(Busy);
    txtPrintWidth.setEnabled(false);
    txtPrintHeight.setEnabled(false);
    FitToPrintableArea(*this);
    chkPrintCenter.setValue(1);
    chkPrintCenter.setEnabled(false);
  }
  picPrintPreview_Paint();
}

void frmConfigure::chkPrintCenter_Click() {
  PrintCenter = Ticked(chkPrintCenter);
  if (PrintCenter) {
    txtPrintLeft.setEnabled(false);
    txtPrintTop.setEnabled(false);
    picPrintPreview_Paint();
  } else {
    txtPrintLeft.setEnabled(!PrintFullPage);
    txtPrintTop.setEnabled(!PrintFullPage);
  }
}

void frmConfigure::chkIncludeSolutions_Click() { PrintSolutions = Ticked(chkIncludeSolutions); }

void frmConfigure::chkGreyScale_Click() { PrintGreyScale = Ticked(chkGreyScale); }

void frmConfigure::optPrintGame_Click(int) {
  const bool current = optPrintGame(0).value();
  frameDimens.setVisible(current);
  framePages.setVisible(!current);
  picPrintPreview.refresh();
}

void frmConfigure::cmbGamesPerPage_Click() {
  ShowGamesCount(*this);
  picPrintPreview.refresh();
}

void frmConfigure::txtNumPages_Change() { ShowGamesCount(*this); }

void frmConfigure::txtPrintWidth_Change() {
  if (Busy) return;
  if (PrintAspect && BoardShapeKnown()) {
    HoldBusy busy(Busy);
    Write(txtPrintHeight, Number(txtPrintWidth) * Aspect());
  }
  picPrintPreview_Paint();
}

void frmConfigure::txtPrintHeight_Change() {
  if (Busy) return;
  if (PrintAspect && BoardShapeKnown()) {
    HoldBusy busy(Busy);
    Write(txtPrintWidth, Number(txtPrintHeight) / Aspect());
  }
  picPrintPreview_Paint();
}

void frmConfigure::txtPrintLeft_Change() {
  if (!Busy) picPrintPreview_Paint();
}

void frmConfigure::txtPrintTop_Change() {
  if (!Busy) picPrintPreview_Paint();
}

void frmConfigure::PrintBox_GotFocus(forms::TextBox& box) {
  box.setSelStart(0);
  box.setSelLength(int32_t(box.text().size()));
}

void frmConfigure::PrintBox_KeyPress(forms::TextBox& box, int16_t& KeyAscii) {
  if (&box == &txtNumPages)
    FilterNumericKey(box, KeyAscii, 0, false);
  else
    FilterNumericKey(box, KeyAscii, 3, true);
}

void frmConfigure::picPrintPreview_Paint() {
  if (ConfigTab != TabPrint) return;
  // The pictures the preview copies from belong to the main window (always loaded in the
  // program; a window test may have the configuration window alone).
  if (!forms::loaded<frmMain>()) return;
  // While a run has the board, the preview keeps its banner.
  if (PrintRunHoldsBoard()) {
    DrawSearchingBanner(picPrintPreview);
    return;
  }
  if (optPrintGame(0).value()) {
    if (!(Number(txtPrintWidth) > 0) || !(Number(txtPrintHeight) > 0)) return;
    HoldBusy busy(Busy);
    PreviewCurrentGame(*this);
  } else {
    HoldBusy busy(Busy);
    PreviewNewGames(*this);
  }
}
