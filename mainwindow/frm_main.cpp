#include "mainwindow/frm_main.h"

#include "configure/frm_configure.h"
#include "engine/host.h"
#include "engine/solver.h"
#include "forms/application.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/texture_tiles.h"

namespace {

constexpr int32_t ToolGrey = 0xC0C0C0;
constexpr int32_t ToolBlue = 50 | (163 << 8) | (255 << 16);

}  // namespace

frmMain::frmMain() {
  // The window's design.
  setCaption("Kestrovan");
  setBackColor(0xC0C0C0);
  setFontName("Arial");
  setFontSize(12);
  setFontBold(true);
  setBorderStyle(2);
  setKeyPreview(false);
  move(0, 0, 9852, 10404);

  picToolbar.placeTwips(15, 0, 9822, 810);
  picToolbar.setBorderStyle(0);
  picToolbar.setAutoRedraw(true);
  cmdTool.load(0, 14);
  const char* captions[15] = {"Esc", "1", "2", "3", "4", "5", "6", "7",
                              "8", "9", "All", "+/-", "Select singles", "Edit", "View"};
  for (int i = 0; i < 15; ++i) {
    forms::CommandButton& b = cmdTool(i);
    b.setStyle(1);
    b.setCaption(captions[i]);
    b.setBackColor((i >= 1 && i <= 10) || i == 13 ? ToolBlue : ToolGrey);
    if (i < 12) {
      b.placeTwips(15 + 600 * i, 45, 600, 390);
      b.setFontName("Arial");
      b.setFontSize(12);
      b.setFontBold(true);
    } else {
      b.placeTwips(15 + 2400 * (i - 12), 480, 2400, 270);
      b.setFontName("Arial");
      b.setFontSize(8.4);
      b.setFontBold(false);
    }
  }
  cmdTool(12).setTag("10");
  cmdTool(13).setTag("0");
  cmdTool(14).setTag("20");

  picBoard.setBorderStyle(0);
  picBoard.setAutoRedraw(true);
  picBoard.setFillStyle(forms::FillSolid);
  picBoard.placeTwips(0, 810, 7500, 7500);

  // Hidden pictures: the off-screen board (cleared to black whenever its size changes), the
  // texture tiles and the print image.
  picBoardBuild.setVisible(false);
  picBoardBuild.setBorderStyle(0);
  picBoardBuild.setAutoRedraw(true);
  picBoardBuild.setBackColor(0);
  picBoardBuild.setFontName("Arial");
  picBoardBuild.setFontSize(12);
  picBoardBuild.setFontBold(false);

  picTexture.setVisible(false);
  picTexture.setBorderStyle(0);
  picTexture.setAutoRedraw(true);
  picTexture.move(0, 0, CNST::TextureTileSize, CNST::TextureTileSize * CNST::TextureTileCount);
  CNST::PaintTextureStrip(picTexture);

  picPrint.setVisible(false);
  picPrint.setBorderStyle(0);
  picPrint.setAutoRedraw(true);
  picPrint.placeTwips(0, 0, 7500, 7500);
  picPrint.setBackColor(0xFFFFFF);
  picPrint.setFontName("Arial");
  picPrint.setFontSize(12);

  tmrSolveTime.setInterval(1000);
  tmrSolveTime.setEnabled(true);
  tmrGameWon.setInterval(40);
  tmrGameWon.setEnabled(false);

  // The menu arrays and the design state of the items.
  mnuSetNumbers.load(1, 9);
  mnuInsertNumber.load(0, 9);
  mnuDeleteNumber.load(0, 9);
  mnuStrongLinks.load(0, 2);
  mnuGridView.load(0, 9);
  for (int i = 1; i <= 9; ++i) {
    const std::string digit(1, char('0' + i));
    mnuSetNumbers(i).setCaption("&" + digit);
    mnuInsertNumber(i).setCaption("&" + digit);
    mnuDeleteNumber(i).setCaption("&" + digit);
    mnuGridView(i).setCaption("&" + digit + "'s");
  }
  mnuInsertNumber(0).setCaption("&All");
  mnuDeleteNumber(0).setCaption("&All");
  mnuGridView(0).setCaption("&All");
  mnuStrongLinks(0).setCaption("&Never");
  mnuStrongLinks(1).setCaption("&Only in isolated views");
  mnuStrongLinks(2).setCaption("&Always");
  mnuUseSnapshot.setEnabled(false);
  mnuViewToolBar.setChecked(true);
  mnuViewToolTips.setChecked(true);
  mnuViewCoordinates.setChecked(true);
  mnuPauseTime.setShortcut("F12");

  WireEvents();
}

void frmMain::WireEvents() {
  using forms::CommandButton;
  using forms::Control;
  picToolbar.onMouseDown = [this](int b, int s, float x, float y) { picToolbar_MouseDown(b, s, x, y); };
  cmdTool.connect(&Control::onMouseDown,
                  [this](int i, int b, int s, float x, float y) { cmdTool_MouseDown(i, b, s, x, y); });
  cmdTool.connect(&Control::onKeyDown, [this](int i, int16_t& k, int s) { cmdTool_KeyDown(i, k, s); });
  cmdTool.connect(&Control::onMouseMove,
                  [this](int i, int b, int s, float x, float y) { cmdTool_MouseMove(i, b, s, x, y); });
  picBoard.onDblClick = [this] { picBoard_DblClick(); };
  picBoard.onKeyDown = [this](int16_t& k, int s) { picBoard_KeyDown(k, s); };
  picBoard.onKeyUp = [this](int16_t& k, int s) { picBoard_KeyUp(k, s); };
  picBoard.onMouseDown = [this](int b, int s, float x, float y) { picBoard_MouseDown(b, s, x, y); };
  picBoard.onMouseMove = [this](int b, int s, float x, float y) { picBoard_MouseMove(b, s, x, y); };
  picBoard.onPaint = [this] { picBoard_Paint(); };
  tmrSolveTime.onTimer = [this] { tmrSolveTime_Timer(); };
  tmrGameWon.onTimer = [this] { tmrGameWon_Timer(); };

  mnuGame.onClick = [this] { mnuGame_Click(); };
  mnuGameRandom.onClick = [this] { mnuGameRandom_Click(); };
  mnuGameClipboard.onClick = [this] { mnuGameClipboard_Click(); };
  mnuGameTextString.onClick = [this] { mnuGameTextString_Click(); };
  mnuGameBlankGrid.onClick = [this] { mnuGameBlankGrid_Click(); };
  mnuRestartSameGame.onClick = [this] { mnuRestartSameGame_Click(); };
  mnuOpen.onClick = [this] { mnuOpen_Click(); };
  mnuSave.onClick = [this] { mnuSave_Click(); };
  mnuSaveAs.onClick = [this] { mnuSaveAs_Click(); };
  mnuCopyGridFormat.onClick = [this] { mnuCopyGridFormat_Click(); };
  mnuCopySingleLineFormat.onClick = [this] { mnuCopySingleLineFormat_Click(); };
  mnuPrint.onClick = [this] { mnuPrint_Click(); };
  mnuConfigure.onClick = [this] { mnuConfigure_Click(); };
  mnuAction.onClick = [this] { mnuAction_Click(); };
  mnuUndo.onClick = [this] { mnuUndo_Click(); };
  mnuReDo.onClick = [this] { mnuReDo_Click(); };
  mnuSetNumbers.connect(&forms::Menu::onClick, [this](int i) { mnuSetNumbers_Click(i); });
  mnuInsertNumber.connect(&forms::Menu::onClick, [this](int i) { mnuInsertNumber_Click(i); });
  mnuDeleteNumber.connect(&forms::Menu::onClick, [this](int i) { mnuDeleteNumber_Click(i); });
  mnuTakeSnapshot.onClick = [this] { mnuTakeSnapshot_Click(); };
  mnuUseSnapshot.onClick = [this] { mnuUseSnapshot_Click(); };
  mnuSelectColumn.onClick = [this] { mnuSelectColumn_Click(); };
  mnuSelectRow.onClick = [this] { mnuSelectRow_Click(); };
  mnuSelectBox.onClick = [this] { mnuSelectBox_Click(); };
  mnuSelectDomain.onClick = [this] { mnuSelectDomain_Click(); };
  mnuSelectPeers.onClick = [this] { mnuSelectPeers_Click(); };
  mnuSelectIntersection.onClick = [this] { mnuSelectIntersection_Click(); };
  mnuSelectWholeGrid.onClick = [this] { mnuSelectWholeGrid_Click(); };
  mnuRotateGrid90Left.onClick = [this] { mnuRotateGrid90Left_Click(); };
  mnuRotateGrid90Right.onClick = [this] { mnuRotateGrid90Right_Click(); };
  mnuMirrorGrid.onClick = [this] { mnuMirrorGrid_Click(); };
  mnuFlipGrid.onClick = [this] { mnuFlipGrid_Click(); };
  mnuView.onClick = [this] { mnuView_Click(); };
  mnuViewToolBar.onClick = [this] { mnuViewToolBar_Click(); };
  mnuViewToolTips.onClick = [this] { mnuViewToolTips_Click(); };
  mnuViewCoordinates.onClick = [this] { mnuViewCoordinates_Click(); };
  mnuAlerts.onClick = [this] { mnuAlerts_Click(); };
  mnuStrongLinks.connect(&forms::Menu::onClick, [this](int i) { mnuStrongLinks_Click(i); });
  mnuGridView.connect(&forms::Menu::onClick, [this](int i) { mnuGridView_Click(i); });
  mnuStatistics.onClick = [this] { mnuStatistics_Click(); };
  mnuHelp.onClick = [this] { mnuHelp_Click(); };
  mnuHelpContents.onClick = [this] { mnuHelpContents_Click(); };
  mnuHint.onClick = [this] { mnuHint_Click(); };
  mnuShowAlertReason.onClick = [this] { mnuShowAlertReason_Click(); };
  mnuShowLogicNeeded.onClick = [this] { mnuShowLogicNeeded_Click(); };
  mnuApplyLogic.onClick = [this] { mnuApplyLogic_Click(); };
  mnuShowSolution.onClick = [this] { mnuShowSolution_Click(); };
  mnuSolveGame.onClick = [this] { mnuSolveGame_Click(); };
  mnuHideSelectedCellsConditional.onClick = [this] { mnuHideSelectedCellsConditional_Click(); };
  mnuHideSelectedCellsForce.onClick = [this] { mnuHideSelectedCellsForce_Click(); };
  mnuExposeSelectedCells.onClick = [this] { mnuExposeSelectedCells_Click(); };
  mnuMakeGiven.onClick = [this] { mnuMakeGiven_Click(); };
  mnuAbout.onClick = [this] { mnuAbout_Click(); };
  mnuTime.onClick = [this] { mnuTime_Click(); };
  mnuPauseTime.onClick = [this] { mnuPauseTime_Click(); };
  mnuResetTime.onClick = [this] { mnuResetTime_Click(); };
}

// stand-ins until board input, the toolbar, the clock and the menu commands exist: the
// events are wired and do nothing yet.
void frmMain::Form_KeyDown(int16_t&, int) {}
void frmMain::Form_KeyUp(int16_t&, int) {}
void frmMain::Form_MouseDown(int, int, float, float) {}
void frmMain::Form_MouseMove(int, int, float, float) {}
void frmMain::mnuShowSolution_Click() {}
void frmMain::picToolbar_MouseDown(int, int, float, float) {}
void frmMain::cmdTool_MouseDown(int, int, int, float, float) {}
void frmMain::cmdTool_KeyDown(int, int16_t&, int) {}
void frmMain::cmdTool_MouseMove(int, int, int, float, float) {}
void frmMain::picBoard_DblClick() {}
void frmMain::picBoard_KeyDown(int16_t&, int) {}
void frmMain::picBoard_KeyUp(int16_t&, int) {}
void frmMain::picBoard_MouseDown(int, int, float, float) {}
void frmMain::picBoard_MouseMove(int, int, float, float) {}
void frmMain::picBoard_Paint() {}
void frmMain::tmrSolveTime_Timer() {}
void frmMain::tmrGameWon_Timer() {}
void frmMain::mnuGame_Click() {}
void frmMain::mnuGameRandom_Click() {}
void frmMain::mnuGameClipboard_Click() {}
void frmMain::mnuGameTextString_Click() {}
void frmMain::mnuGameBlankGrid_Click() {}
void frmMain::mnuRestartSameGame_Click() {}
void frmMain::mnuOpen_Click() {}
void frmMain::mnuSave_Click() {}
void frmMain::mnuSaveAs_Click() {}
void frmMain::mnuCopyGridFormat_Click() {}
void frmMain::mnuCopySingleLineFormat_Click() {}
// The configuration window opens modeless, without an owner; not while a search runs.
void frmMain::mnuPrint_Click() {
  if (CNST::SearchRunning || CNST::EngineBusy()) return;
  CNST::ConfigTab = TabPrint;
  forms::form<frmConfigure>().ShowTab();
  forms::form<frmConfigure>().show(0);
}
void frmMain::mnuConfigure_Click() {
  if (CNST::SearchRunning || CNST::EngineBusy()) return;
  forms::form<frmConfigure>().show(0);
}
void frmMain::mnuAction_Click() {}
void frmMain::mnuUndo_Click() {}
void frmMain::mnuReDo_Click() {}
void frmMain::mnuSetNumbers_Click(int) {}
void frmMain::mnuInsertNumber_Click(int) {}
void frmMain::mnuDeleteNumber_Click(int) {}
void frmMain::mnuTakeSnapshot_Click() {}
void frmMain::mnuUseSnapshot_Click() {}
void frmMain::mnuSelectColumn_Click() {}
void frmMain::mnuSelectRow_Click() {}
void frmMain::mnuSelectBox_Click() {}
void frmMain::mnuSelectDomain_Click() {}
void frmMain::mnuSelectPeers_Click() {}
void frmMain::mnuSelectIntersection_Click() {}
void frmMain::mnuSelectWholeGrid_Click() {}
void frmMain::mnuRotateGrid90Left_Click() {}
void frmMain::mnuRotateGrid90Right_Click() {}
void frmMain::mnuMirrorGrid_Click() {}
void frmMain::mnuFlipGrid_Click() {}
void frmMain::mnuView_Click() {}
void frmMain::mnuViewToolBar_Click() {}
void frmMain::mnuViewToolTips_Click() {}
void frmMain::mnuViewCoordinates_Click() {}
void frmMain::mnuAlerts_Click() {
  if (CNST::SearchRunning || CNST::EngineBusy()) return;
  CNST::ConfigTab = TabLogic;
  forms::form<frmConfigure>().ShowTab();
  forms::form<frmConfigure>().show(0);
}
void frmMain::mnuStrongLinks_Click(int) {}
void frmMain::mnuGridView_Click(int) {}
void frmMain::mnuStatistics_Click() {}
void frmMain::mnuHelp_Click() {}
void frmMain::mnuHelpContents_Click() {}
void frmMain::mnuHint_Click() {}
void frmMain::mnuShowAlertReason_Click() {}
void frmMain::mnuShowLogicNeeded_Click() {}
void frmMain::mnuApplyLogic_Click() {}
void frmMain::mnuSolveGame_Click() {}
void frmMain::mnuHideSelectedCellsConditional_Click() {}
void frmMain::mnuHideSelectedCellsForce_Click() {}
void frmMain::mnuExposeSelectedCells_Click() {}
void frmMain::mnuMakeGiven_Click() {}
void frmMain::mnuAbout_Click() {}
void frmMain::mnuTime_Click() {}
void frmMain::mnuPauseTime_Click() {}
void frmMain::mnuResetTime_Click() {}
