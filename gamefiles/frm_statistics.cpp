#include "gamefiles/frm_statistics.h"

#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"

frmStatistics::frmStatistics() {
  setCaption("Statistics");
  setBorderStyle(3);
  move(0, 0, 6000, 4000);
}

void frmStatistics::Form_Load() {
  int32_t width = 0, height = 0;
  CNST::PlaceForm(*this, CNST::StatisticsFormLeft, CNST::StatisticsFormTop, width, height);
  CNST::StatisticsFormOpen = true;
}

void frmStatistics::Form_Unload(int&) {
  CloseForm();
  CNST::StatisticsFormOpen = false;
}

void frmStatistics::Form_Paint() { CNST::DrawFormBevel(*this); }

void frmStatistics::CloseForm() {
  CNST::RememberFormRectangle(*this, CNST::StatisticsFormLeft, CNST::StatisticsFormTop);
}
