#include <cmath>

#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"

// stand-in until the window frame's coordinate labels and status line exist: only the bevel
// along the inner edge is drawn.
void frmMain::Form_Paint() { CNST::DrawFormBevel(*this); }

void frmMain::Form_Resize() {
  if (windowState() == forms::vbMinimized) return;
  if (windowState() == forms::vbNormal) RememberNormalRectangle();
  CNST::LayoutMainForm();
  CNST::DrawBoard();
  refresh();
}

void frmMain::RememberNormalRectangle() {
  CNST::MainFormLeft = int32_t(std::nearbyint(left()));
  CNST::MainFormTop = int32_t(std::nearbyint(top()));
  CNST::MainFormWidth = int32_t(std::nearbyint(width()));
  CNST::MainFormHeight = int32_t(std::nearbyint(height()));
}
