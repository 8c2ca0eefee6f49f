// The Preset Grids page: eight pictures of ready-made board looks. Choosing one writes the
// look, brings the Grid page's controls in line under Busy, lays out and redraws the board,
// recolours the main window and refreshes the Colors page.
#include <cstdlib>

#include "configure/board_looks.h"
#include "configure/keep_set.h"
#include "configure/configure_hooks.h"
#include "configure/frm_configure.h"
#include "mainwindow/settings_store.h"

using namespace CNST;

void frmConfigure::WirePresetGrids() {
  picPresetGrid.connect(&forms::PictureBox::onClick, [this](int i) { picPresetGrid_Click(i); });
  picPresetGrid.connect(&forms::PictureBox::onGotFocus,
                        [this](int i) { picPresetGrid_GotFocus(i); });
  picPresetGrid.connect(&forms::PictureBox::onKeyPress,
                        [this](int i, int16_t& key) { picPresetGrid_KeyPress(i, key); });
}

// The focus mark: the page cleared, then a dotted box round the picture (the page's drawing
// style is dotted and its colour the system's window text). The page keeps its image, so
// the mark stays until the page is cleared again.
void frmConfigure::picPresetGrid_GotFocus(int Index) {
  forms::PictureBox& page = picTabPresetGrids;
  forms::PictureBox& p = picPresetGrid(Index);
  page.cls();
  page.box(double(p.left()) - 5, double(p.top()) - 5, double(p.left() + p.width()) + 4,
           double(p.top() + p.height()) + 4);
}

void frmConfigure::picPresetGrid_KeyPress(int Index, int16_t& KeyAscii) {
  if (KeyAscii == 32 || KeyAscii == 13) picPresetGrid_Click(Index);
}

void frmConfigure::picPresetGrid_Click(int Index) {
  picPresetGrid_GotFocus(Index);
  if (Index == DefaultPresetLook)
    ConfigureCalls().SetDefaultLook();
  else
    WriteBoardLook(PresetLook(Index));
  {
    // The Grid page follows; its handlers only update their value labels meanwhile.
    KeepSet busy(Busy);
    chk3DExposedCells.setValue(int16_t(ExposedCells3D ? 1 : 0));
    chk3DUnknownCells.setValue(int16_t(UnknownCells3D ? 1 : 0));
    chk3DSelectedCells.setValue(int16_t(SelectedCells3D ? 1 : 0));
    hsbPrimGridThick.setValue(int(PrimaryGridThickness));
    chk3DPrimGrid.setValue(int16_t(PrimGrid3D ? 1 : 0));
    hsbSecGridThick.setValue(int(SecondaryGridThickness));
    chk3DSecGrid.setValue(int16_t(SecGrid3D ? 1 : 0));
    hsbThicknessExt3dBorder.setValue(int(Ext3DBorderThickness));
    hsbExtMarginThickness.setValue(int(ExtMarginThickness));
  }
  ConfigureCalls().LayoutMainForm();
  ConfigureCalls().DrawBoard();
  ConfigureCalls().SetMainBackColor(Colors[ColorExteriorMargins]);
  ConfigureCalls().SetContrastTextColor();
  ConfigureCalls().RefreshMainForm();
  picTabTableColors.refresh();
}
