#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"

// stand-in until the window frame's coordinate labels and status line exist: only the bevel
// along the inner edge is drawn.
void frmMain::Form_Paint() { CNST::DrawFormBevel(*this); }

void frmMain::Form_Resize() {
  using namespace CNST;
  if (windowState() == forms::vbMinimized) return;
  if (windowState() == forms::vbNormal)
    RememberFormRectangle(*this, MainFormLeft, MainFormTop, MainFormWidth, MainFormHeight);
  LayoutMainForm();
  DrawBoard();
  refresh();
}
