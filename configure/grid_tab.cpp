// The Grid page: the thickness bars re-lay out the main window and redraw the board, the
// 3D and pencilmark switches redraw the board. The value labels follow their bars always,
// also while the window fills or sets its own controls.
#include <string>

#include "configure/configure_hooks.h"
#include "configure/frm_configure.h"
#include "mainwindow/settings_store.h"

using namespace CNST;

void frmConfigure::WireGrid() {
  hsbPrimGridThick.onChange = [this] { hsbPrimGridThick_Change(); };
  hsbPrimGridThick.onScroll = [this] { hsbPrimGridThick_Change(); };
  hsbSecGridThick.onChange = [this] { hsbSecGridThick_Change(); };
  hsbSecGridThick.onScroll = [this] { hsbSecGridThick_Change(); };
  hsbThicknessExt3dBorder.onChange = [this] { hsbThicknessExt3dBorder_Change(); };
  hsbThicknessExt3dBorder.onScroll = [this] { hsbThicknessExt3dBorder_Change(); };
  hsbExtMarginThickness.onChange = [this] { hsbExtMarginThickness_Change(); };
  hsbExtMarginThickness.onScroll = [this] { hsbExtMarginThickness_Change(); };
  chk3DPrimGrid.onClick = [this] { chk3DPrimGrid_Click(); };
  chk3DSecGrid.onClick = [this] { chk3DSecGrid_Click(); };
  chk3DExposedCells.onClick = [this] { chk3DExposedCells_Click(); };
  chk3DUnknownCells.onClick = [this] { chk3DUnknownCells_Click(); };
  chk3DSelectedCells.onClick = [this] { chk3DSelectedCells_Click(); };
  chkPencilmarkGridLines.onClick = [this] { chkPencilmarkGridLines_Click(); };
  optPencilmarkGrid.connect(&forms::OptionButton::onClick,
                            [this](int i) { optPencilmarkGrid_Click(i); });
}

void frmConfigure::GridBarChange(forms::HScrollBar& bar, forms::Label& label, int32_t& setting) {
  label.setCaption(std::to_string(bar.value()));
  if (SuppressEvents || Busy) return;
  setting = bar.value();
  ConfigureCalls().LayoutMainForm();
  ConfigureCalls().DrawBoard();
  ConfigureCalls().RefreshMainForm();
}

void frmConfigure::hsbPrimGridThick_Change() {
  GridBarChange(hsbPrimGridThick, lblPrimGridThick, PrimaryGridThickness);
}

void frmConfigure::hsbSecGridThick_Change() {
  GridBarChange(hsbSecGridThick, lblSecGridThick, SecondaryGridThickness);
}

void frmConfigure::hsbThicknessExt3dBorder_Change() {
  GridBarChange(hsbThicknessExt3dBorder, lblThicknessExt3DBorder, Ext3DBorderThickness);
}

// Public: the View menu's Coordinates sets this bar to widen the margin while the window is open.
void frmConfigure::hsbExtMarginThickness_Change() {
  GridBarChange(hsbExtMarginThickness, lblExtMarginThickness, ExtMarginThickness);
}

void frmConfigure::Grid3DClick(forms::CheckBox& box, bool& setting) {
  if (SuppressEvents || Busy) return;
  setting = box.value() != 0;
  ConfigureCalls().DrawBoard();
}

void frmConfigure::chk3DPrimGrid_Click() { Grid3DClick(chk3DPrimGrid, PrimGrid3D); }
void frmConfigure::chk3DSecGrid_Click() { Grid3DClick(chk3DSecGrid, SecGrid3D); }
void frmConfigure::chk3DExposedCells_Click() { Grid3DClick(chk3DExposedCells, ExposedCells3D); }
void frmConfigure::chk3DUnknownCells_Click() { Grid3DClick(chk3DUnknownCells, UnknownCells3D); }
void frmConfigure::chk3DSelectedCells_Click() {
  Grid3DClick(chk3DSelectedCells, SelectedCells3D);
}

// Only the load quiets this box: nothing the window does sets it while it is busy.
void frmConfigure::chkPencilmarkGridLines_Click() {
  if (SuppressEvents) return;
  PencilmarkGridLines = chkPencilmarkGridLines.value() != 0;
  ConfigureCalls().DrawBoard();
}

void frmConfigure::optPencilmarkGrid_Click(int Index) {
  if (SuppressEvents) return;
  PencilmarkGrid = Index;
  ConfigureCalls().DrawBoard();
}
