// The configuration window.
#pragma once

#include "forms/controls.h"
#include "forms/form.h"

// stand-in until the real configuration window exists: an empty window that keeps its place
// and its open flag.
class frmConfigure : public forms::Form {
 public:
  frmConfigure();
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_Paint() override;
  // Stores the window's position unless it is minimised (the print sizes stay as loaded).
  void CloseForm();

  // stand-ins until the real configuration window exists, with the behaviour the main window
  // relies on.
  // Shows the page numbered ConfigTab (loads the window; records the page asked for).
  void ShowTab();
  int32_t ShownTab = -1;
  // The Grid page's margin scroll bar, 0..100 pixels.
  forms::HScrollBar hsbExtMarginThickness{this};
  // Stores the margin, lays out and redraws the main window; nothing while the window fills
  // its own controls.
  void hsbExtMarginThickness_Change();

 private:
  bool fillingControls_ = false;
};
