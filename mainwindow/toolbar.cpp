#include "mainwindow/toolbar.h"

#include <string>

#include "engine/cells.h"
#include "forms/form.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_store.h"

namespace CNST {

int32_t ToolbarMode = ToolbarEdit;
int32_t ToolbarAction = ActionSet;
int32_t DigitFilter = CandidateMask;

void ResetToolbar() {
  ToolbarMode = ToolbarEdit;
  ToolbarAction = ActionSet;
  DigitFilter = CandidateMask;
}

// stand-in until the toolbar's pages exist: the tips of the Edit page with the set action.
void SetToolbarTips() {
  frmMain& f = forms::form<frmMain>();
  if (!ShowToolTips) {
    for (int i = 0; i <= 11; ++i) f.cmdTool(i).setToolTipText("");
    return;
  }
  f.cmdTool(0).setToolTipText("View all, select all, & clear all highlights");
  for (int n = 1; n <= 9; ++n) f.cmdTool(n).setToolTipText("Set selected cells to #" + std::to_string(n));
  f.cmdTool(10).setToolTipText("Enter all numbers in selected cells");
  f.cmdTool(11).setToolTipText("Toggle buttons to set, add, or remove");
}

}  // namespace CNST
