// The main window's frame (bevel, coordinate labels, status line), its resize, the View menu
// and the items that open the other windows.
#include <cmath>
#include <string>

#include "configure/frm_configure.h"
#include "engine/cnst.h"
#include "forms/help.h"
#include "forms/surface.h"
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
  static const char* const words[8] = {"No rating", "Easy", "Medium", "Hard", "Very hard",
                                       "Extreme", "Multiple solutions", "Impossible"};
  if (level < 0 || level > 7) return {};
  return words[level];
}

void PaintMarginTexts(forms::Surface& s, const PictureRect& pic) {
  // Below a 28-pixel margin nothing is drawn; mnuViewCoordinates_Click raises the margin to 28
  // when coordinates are turned on.
  if (ExtMarginThickness < 28) return;
  // The margin text, labels and status line alike, in TextColor at the label size, so it
  // stays readable on any margin colour.
  s.setForeColor(TextColor);
  // The font is capped at 12 points.
  s.setFontSize(ValueFontSize > 12 ? 12 : ValueFontSize);
  if (ShowCoordinates) {
    for (int32_t k = 1; k <= 9; ++k) {
      const std::string label = CoordinateLabel(ColumnNotation, k);
      // Column labels sit one text height above the picture, centred on their column; the label
      // width is rounded and halved with integer division, so a width of 7.4 gives an offset of 3.
      s.setCurrentY(pic.top - s.textHeight(" "));
      s.setCurrentX(pic.left + ColumnLeft(k) + CellWidth / 2.0 -
                    double(int32_t(std::nearbyint(s.textWidth(label))) / 2));
      s.print(label, false);
    }
    for (int32_t k = 1; k <= 9; ++k) {
      const std::string label = CoordinateLabel(RowNotation, k);
      // Row labels end 4 pixels left of the picture and are centred on their row the same way.
      s.setCurrentX(pic.left - s.textWidth(label) - 4);
      s.setCurrentY(pic.top + RowTop(k) + CellHeight / 2.0 -
                    double(int32_t(std::nearbyint(s.textHeight(label))) / 2));
      s.print(label, false);
    }
  }
  const std::string word = RatingWord(GameLevel);
  const double y = pic.top + pic.height + 4;
  s.setCurrentX(pic.left);
  s.setCurrentY(y);
  // The rating word, padded with 17 spaces, starts at the picture's left edge 4 pixels below it.
  MessageText = word + std::string(17, ' ');
  s.print(MessageText, false);
  // The given count is right-aligned under the picture only when it and the rating word fit
  // together within the picture width; MessageText keeps the count text afterwards.
  MessageText = "# given cells: " + std::to_string(GivenCount);
  const double w = s.textWidth(MessageText);
  if (w + std::nearbyint(s.textWidth(word)) <= pic.width) {
    s.setCurrentX(pic.left + pic.width - w);
    s.setCurrentY(y);
    s.print(MessageText, false);
  }
}

}  // namespace CNST

void frmMain::Form_Paint() {
  CNST::DrawFormBevel(*this);
  CNST::PaintMarginTexts(*this, {picBoard.left(), picBoard.top(), picBoard.width(), picBoard.height()});
}

void frmMain::Form_Resize() {
  using namespace CNST;
  // A minimized window is neither remembered nor laid out.
  if (windowState() == forms::vbMinimized) return;
  // Only a normal window's rectangle is stored, so a maximized size never replaces it.
  if (windowState() == forms::vbNormal)
    RememberFormRectangle(*this, MainFormLeft, MainFormTop, MainFormWidth, MainFormHeight);
  LayoutMainForm();
  DrawBoard();
  refresh();
}

void frmMain::mnuView_Click() {
  using namespace CNST;
  if (OfferStopSearch()) return;
  StopWinAnimation();
  // Before the View menu opens, its digit and strong-link items are checked to match the current
  // state.
  for (int i = 0; i <= 9; ++i) mnuGridView(i).setChecked((DigitFilter & Bit[i]) != 0);
  for (int i = 0; i <= 2; ++i) mnuStrongLinks(i).setChecked(i == StrongLinksMode);
}

void frmMain::mnuViewCoordinates_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  const bool on = !mnuViewCoordinates.checked();
  mnuViewCoordinates.setChecked(on);
  ShowCoordinates = on;
  // Coordinates need a margin of at least 28 pixels, because PaintMarginTexts draws nothing below
  // that.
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
  // The tool tips item is offered only while the toolbar is shown.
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
  // ConfigTab is set before ShowTab so the configure window opens on the chosen tab.
  ConfigTab = TabLogic;
  forms::form<frmConfigure>().ShowTab();
  forms::form<frmConfigure>().show(0);
}

void frmMain::mnuPrint_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  ConfigTab = TabPrint;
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
