// The main window's frame (bevel, coordinate labels, status line), its resize, the View menu
// and the items that open the other windows.
#include <cmath>
#include <string>

#include "configure/frm_configure.h"
#include "engine/cnst.h"
#include "forms/help.h"
#include "gamefiles/frm_about.h"
#include "gamefiles/frm_statistics.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"
#include "mainwindow/window_frame.h"

namespace CNST {

std::string CoordinateLabel(int32_t notation, int32_t i) {
  if (i < 1 || i > 9) return {};
  switch (notation) {
    case 0:
    case 3:
    case 4: return std::string(1, char('0' + i));
    case 1: return std::string(1, "ABCDEFGHJ"[i - 1]);
    case 2: return std::string(1, "abcdefghj"[i - 1]);
    default: return {};
  }
}

std::string RatingWord(int32_t level) {
  static const char* const words[8] = {"No rating", "Easy",    "Medium",   "Hard", "Very hard",
                                       "Extreme",   "Multiple solutions", "Impossible"};
  if (level < 0 || level > 7) return {};
  return words[level];
}

}  // namespace CNST

void frmMain::Form_Paint() {
  using namespace CNST;
  DrawFormBevel(*this);
  if (ExtMarginThickness < 28) return;
  // The margin text, labels and status line alike, in TextColor at the label size, so it
  // stays readable on any margin colour.
  setForeColor(TextColor);
  setFontSize(ValueFontSize > 12 ? 12 : ValueFontSize);
  const double picLeft = picBoard.left(), picTop = picBoard.top();
  const double picWidth = picBoard.width(), picHeight = picBoard.height();
  if (ShowCoordinates) {
    for (int32_t k = 1; k <= 9; ++k) {
      const std::string label = CoordinateLabel(ColumnNotation, k);
      setCurrentY(picTop - textHeight(" "));
      setCurrentX(picLeft + ColumnLeft(k) + CellWidth / 2.0 -
                  double(int32_t(std::nearbyint(textWidth(label))) / 2));
      print(label, false);
    }
    for (int32_t k = 1; k <= 9; ++k) {
      const std::string label = CoordinateLabel(RowNotation, k);
      setCurrentX(picLeft - textWidth(label) - 4);
      setCurrentY(picTop + RowTop(k) + CellHeight / 2.0 -
                  double(int32_t(std::nearbyint(textHeight(label))) / 2));
      print(label, false);
    }
  }
  const std::string word = RatingWord(GameLevel);
  const double y = picTop + picHeight + 4;
  setCurrentX(picLeft);
  setCurrentY(y);
  MessageText = word + std::string(17, ' ');
  print(MessageText, false);
  MessageText = "# given cells: " + std::to_string(GivenCount);
  const double w = textWidth(MessageText);
  if (w + std::nearbyint(textWidth(word)) <= picWidth) {
    setCurrentX(picLeft + picWidth - w);
    setCurrentY(y);
    print(MessageText, false);
  }
}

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

void frmMain::mnuView_Click() {
  using namespace CNST;
  if (OfferStopSearch()) return;
  StopWinAnimation();
  for (int i = 0; i <= 9; ++i) mnuGridView(i).setChecked((DigitFilter & Bit[i]) != 0);
  for (int i = 0; i <= 2; ++i) mnuStrongLinks(i).setChecked(i == StrongLinksMode);
}

void frmMain::mnuViewCoordinates_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  const bool on = !mnuViewCoordinates.checked();
  mnuViewCoordinates.setChecked(on);
  ShowCoordinates = on;
  if (on && ExtMarginThickness < 28) {
    if (ConfigureFormOpen) {
      // Its change handler stores the margin, lays out, redraws and refreshes.
      forms::form<frmConfigure>().hsbExtMarginThickness.setValue(28);
      return;
    }
    ExtMarginThickness = 28;
  }
  Form_Resize();
}

void frmMain::mnuViewToolBar_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  const bool on = !mnuViewToolBar.checked();
  mnuViewToolBar.setChecked(on);
  ToolbarVisible = on;
  mnuViewToolTips.setVisible(on);
  picToolbar.setVisible(on);
  Form_Resize();
}

void frmMain::mnuViewToolTips_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  const bool on = !mnuViewToolTips.checked();
  mnuViewToolTips.setChecked(on);
  ShowToolTips = on;
  SetToolbarTips();
}

void frmMain::mnuStrongLinks_Click(int Index) {
  using namespace CNST;
  if (SearchLocked()) return;
  StrongLinksMode = Index;
  DrawBoard();
}

void frmMain::mnuAlerts_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  ConfigTab = 3;
  forms::form<frmConfigure>().ShowTab();
  forms::form<frmConfigure>().show(0);
}

void frmMain::mnuPrint_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  ConfigTab = 2;
  forms::form<frmConfigure>().ShowTab();
  forms::form<frmConfigure>().show(0);
}

void frmMain::mnuConfigure_Click() {
  if (CNST::SearchLocked()) return;
  forms::form<frmConfigure>().show(0);
}

void frmMain::mnuAbout_Click() {
  if (CNST::SearchLocked()) return;
  forms::form<frmAbout>().show(1, this);
}

void frmMain::mnuStatistics_Click() {
  if (OfferStopSearch()) return;
  CNST::StopWinAnimation();
  forms::form<frmStatistics>().show(0);
}

void frmMain::mnuHelpContents_Click() {
  if (CNST::SearchLocked()) return;
  forms::HtmlHelp(this, CNST::AppFolder + "Kestrovan.chm", forms::HelpDisplayTopic, 0);
}
