#include "gamefiles/frm_statistics.h"

#include <cmath>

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
  if (windowState() == forms::vbMinimized) return;
  CNST::StatisticsFormLeft = int32_t(std::nearbyint(left()));
  CNST::StatisticsFormTop = int32_t(std::nearbyint(top()));
}

void frmStatistics::LoadStatisticsScreen() { ++LoadStatisticsScreenCalls; }
