#include "configure/frm_configure.h"

#include <algorithm>
#include <cmath>

#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"

frmConfigure::frmConfigure() {
  setCaption("Configuration");
  move(0, 0, 9000, 7000);
  hsbExtMarginThickness.setMin(0);
  hsbExtMarginThickness.setMax(100);
  hsbExtMarginThickness.onChange = [this] { hsbExtMarginThickness_Change(); };
}

void frmConfigure::Form_Load() {
  CNST::ConfigureFormOpen = true;
  CNST::PlaceForm(*this, CNST::ConfigureFormLeft, CNST::ConfigureFormTop,
                  CNST::ConfigureFormWidth, CNST::ConfigureFormHeight);
  fillingControls_ = true;
  hsbExtMarginThickness.setValue(std::clamp(CNST::ExtMarginThickness, 0, 100));
  fillingControls_ = false;
}

void frmConfigure::ShowTab() { ShownTab = CNST::ConfigTab; }

void frmConfigure::hsbExtMarginThickness_Change() {
  if (fillingControls_) return;
  CNST::ExtMarginThickness = hsbExtMarginThickness.value();
  CNST::LayoutMainForm();
  CNST::DrawBoard();
  forms::form<frmMain>().refresh();
}

void frmConfigure::Form_Unload(int&) { CNST::ConfigureFormOpen = false; }

void frmConfigure::Form_Paint() { CNST::DrawFormBevel(*this); }

void frmConfigure::CloseForm() {
  if (windowState() == forms::vbMinimized) return;
  CNST::ConfigureFormLeft = int32_t(std::nearbyint(left()));
  CNST::ConfigureFormTop = int32_t(std::nearbyint(top()));
}
