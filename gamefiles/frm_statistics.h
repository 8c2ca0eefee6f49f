// The statistics window.
#pragma once

#include "forms/form.h"

// stand-in until the real statistics window exists: an empty window that keeps its place and
// its open flag.
class frmStatistics : public forms::Form {
 public:
  frmStatistics();
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_Paint() override;
  // Stores the window's position unless it is minimised.
  void CloseForm();
  // stand-in until the real statistics window exists: refilling its tables does nothing but
  // count the calls.
  void LoadStatisticsScreen();
  int LoadStatisticsScreenCalls = 0;
};
