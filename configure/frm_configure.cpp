#include "configure/frm_configure.h"

#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"

frmConfigure::frmConfigure() {
  setCaption("Configuration");
  move(0, 0, 9000, 7000);
}

void frmConfigure::Form_Load() {
  CNST::ConfigureFormOpen = true;
  CNST::PlaceForm(*this, CNST::ConfigureFormLeft, CNST::ConfigureFormTop,
                  CNST::ConfigureFormWidth, CNST::ConfigureFormHeight);
}

void frmConfigure::Form_Unload(int&) { CNST::ConfigureFormOpen = false; }

void frmConfigure::Form_Paint() { CNST::DrawFormBevel(*this); }

void frmConfigure::CloseForm() {
  CNST::RememberFormRectangle(*this, CNST::ConfigureFormLeft, CNST::ConfigureFormTop);
}
