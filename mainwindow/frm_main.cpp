/*
 * Builds the main window at construction: window style, a 15-button toolbar, the visible board
 * picture, three hidden pictures, three timers and the menu arrays. The constructor ends by
 * calling WireEvents, which connects each control and menu event to its frmMain handler. Most menu
 * items are wrapped by Locked or LockedIndex, which drop the event while SearchLocked() is true.
 * The board, toolbar, timer and top-level menu events are connected unwrapped. Placements here are
 * in twips, while LayoutMainForm later sets pixel sizes from the window's inner size.
 */
#include "mainwindow/frm_main.h"

#include "configure/frm_configure.h"
#include "engine/host.h"
#include "engine/solver.h"
#include "forms/application.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/texture_tiles.h"

namespace {

constexpr int32_t ToolGrey = 0xC0C0C0;
// Packs three components low byte first, the &H00BBGGRR order of Palette16, so 255 is the blue
// byte.
constexpr int32_t ToolBlue = 50 | (163 << 8) | (255 << 16);

// The lock is tested on each event, not when the handler is wired, so the same handler works again
// once the search ends.
template <typename F>
std::function<void()> Locked(F handler) {
  return [handler] {
    if (!CNST::SearchLocked()) handler();
  };
}
// The same guard for control arrays; the element index is passed through.
template <typename F>
std::function<void(int)> LockedIndex(F handler) {
  return [handler](int i) {
    if (!CNST::SearchLocked()) handler(i);
  };
}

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
  // The keyboard belongs to the board: the toolbar picture is never the first stop of the
  // window's focus, so keys typed before any click reach the board's key table.
  picToolbar.setTabStop(false);
  // Elements 0..14, matching the fifteen captions and ToolbarButtonCount.
  cmdTool.load(0, 14);
  const char* captions[15] = {"Esc", "1", "2", "3", "4", "5", "6", "7",
                              "8", "9", "All", "+/-", "Select singles", "Edit", "View"};
  for (int i = 0; i < 15; ++i) {
    forms::CommandButton& b = cmdTool(i);
    b.setStyle(1);
    b.setCaption(captions[i]);
    // Buttons 1..9 (the digits), 10 ("All") and 13 ("Edit") are blue; the rest are grey.
    b.setBackColor((i >= 1 && i <= 10) || i == 13 ? ToolBlue : ToolGrey);
    // The first twelve buttons form a row of 600-twip buttons. Buttons 12..14 form a second row,
    // each as wide as four of the first, the same spans ComputeMainFormLayout gives them.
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
  // One tile wide and TextureTileCount tiles tall, so tile t starts at row t * TextureTileSize,
  // where LayTexture and PaintBoard read it. The strip is sized before it is painted.
  picTexture.move(0, 0, CNST::TextureTileSize, CNST::TextureTileSize * CNST::TextureTileCount);
  CNST::PaintTextureStrip(picTexture);

  picPrint.setVisible(false);
  picPrint.setBorderStyle(0);
  picPrint.setAutoRedraw(true);
  picPrint.placeTwips(0, 0, 7500, 7500);
  picPrint.setBackColor(0xFFFFFF);
  picPrint.setFontName("Arial");
  picPrint.setFontSize(12);

  // The solve clock ticks every second from the start. The win animation (40 ms) and pending close
  // (50 ms) timers start off.
  tmrSolveTime.setInterval(1000);
  tmrSolveTime.setEnabled(true);
  tmrGameWon.setInterval(40);
  tmrGameWon.setEnabled(false);
  tmrPendingClose.setInterval(50);
  tmrPendingClose.setEnabled(false);

  // The menu arrays and the design state of the items.
  mnuSetNumbers.load(1, 9);
  mnuInsertNumber.load(0, 9);
  mnuDeleteNumber.load(0, 9);
  // Elements 0..2 are the StrongLinksMode values PaintBoard tests: 2 always, 1 only while digits
  // are filtered out of view.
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
  mnuTime.setRightJustified(true);

  // Wired last, once every control array is loaded, so connect reaches each element.
  WireEvents();
}

void frmMain::WireEvents() {
  using forms::CommandButton;
  using forms::Control;
  // Mouse, key, paint and timer events are connected directly, with no search-lock guard here.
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
  picBoard.onFocusReturned = [this] { picBoard_FocusReturned(); };
  tmrSolveTime.onTimer = [this] { tmrSolveTime_Timer(); };
  tmrGameWon.onTimer = [this] { tmrGameWon_Timer(); };
  tmrPendingClose.onTimer = [this] { tmrPendingClose_Timer(); };

  // Under the search lock only the stop questions are live: every menu item returns at once
  // (the top-level menus reach their open handlers, which offer the question).

  mnuGame.onClick = [this] { mnuGame_Click(); };
  mnuGameRandom.onClick = Locked([this] { mnuGameRandom_Click(); });
  mnuGameClipboard.onClick = Locked([this] { mnuGameClipboard_Click(); });
  mnuGameTextString.onClick = Locked([this] { mnuGameTextString_Click(); });
  mnuGameBlankGrid.onClick = Locked([this] { mnuGameBlankGrid_Click(); });
  mnuRestartSameGame.onClick = Locked([this] { mnuRestartSameGame_Click(); });
  mnuOpen.onClick = Locked([this] { mnuOpen_Click(); });
  mnuSave.onClick = Locked([this] { mnuSave_Click(); });
  mnuSaveAs.onClick = Locked([this] { mnuSaveAs_Click(); });
  mnuCopyGridFormat.onClick = Locked([this] { mnuCopyGridFormat_Click(); });
  mnuCopySingleLineFormat.onClick = Locked([this] { mnuCopySingleLineFormat_Click(); });
  mnuPrint.onClick = Locked([this] { mnuPrint_Click(); });
  mnuConfigure.onClick = Locked([this] { mnuConfigure_Click(); });
  mnuAction.onClick = [this] { mnuAction_Click(); };
  mnuUndo.onClick = Locked([this] { mnuUndo_Click(); });
  mnuReDo.onClick = Locked([this] { mnuReDo_Click(); });
  mnuSetNumbers.connect(&forms::Menu::onClick, LockedIndex([this](int i) { mnuSetNumbers_Click(i); }));
  mnuInsertNumber.connect(&forms::Menu::onClick, LockedIndex([this](int i) { mnuInsertNumber_Click(i); }));
  mnuDeleteNumber.connect(&forms::Menu::onClick, LockedIndex([this](int i) { mnuDeleteNumber_Click(i); }));
  mnuTakeSnapshot.onClick = Locked([this] { mnuTakeSnapshot_Click(); });
  mnuUseSnapshot.onClick = Locked([this] { mnuUseSnapshot_Click(); });
  mnuSelectColumn.onClick = Locked([this] { mnuSelectColumn_Click(); });
  mnuSelectRow.onClick = Locked([this] { mnuSelectRow_Click(); });
  mnuSelectBox.onClick = Locked([this] { mnuSelectBox_Click(); });
  mnuSelectDomain.onClick = Locked([this] { mnuSelectDomain_Click(); });
  mnuSelectPeers.onClick = Locked([this] { mnuSelectPeers_Click(); });
  mnuSelectIntersection.onClick = Locked([this] { mnuSelectIntersection_Click(); });
  mnuSelectWholeGrid.onClick = Locked([this] { mnuSelectWholeGrid_Click(); });
  mnuRotateGrid90Left.onClick = Locked([this] { mnuRotateGrid90Left_Click(); });
  mnuRotateGrid90Right.onClick = Locked([this] { mnuRotateGrid90Right_Click(); });
  mnuMirrorGrid.onClick = Locked([this] { mnuMirrorGrid_Click(); });
  mnuFlipGrid.onClick = Locked([this] { mnuFlipGrid_Click(); });
  mnuView.onClick = [this] { mnuView_Click(); };
  mnuViewToolBar.onClick = Locked([this] { mnuViewToolBar_Click(); });
  mnuViewToolTips.onClick = Locked([this] { mnuViewToolTips_Click(); });
  mnuViewCoordinates.onClick = Locked([this] { mnuViewCoordinates_Click(); });
  mnuAlerts.onClick = Locked([this] { mnuAlerts_Click(); });
  mnuStrongLinks.connect(&forms::Menu::onClick, LockedIndex([this](int i) { mnuStrongLinks_Click(i); }));
  mnuGridView.connect(&forms::Menu::onClick, LockedIndex([this](int i) { mnuGridView_Click(i); }));
  // Like the other top-level menus, Statistics and Time stay unwrapped, so they still respond
  // during a search.
  mnuStatistics.onClick = [this] { mnuStatistics_Click(); };
  mnuHelp.onClick = [this] { mnuHelp_Click(); };
  mnuHelpContents.onClick = Locked([this] { mnuHelpContents_Click(); });
  mnuHint.onClick = Locked([this] { mnuHint_Click(); });
  mnuShowAlertReason.onClick = Locked([this] { mnuShowAlertReason_Click(); });
  mnuShowLogicNeeded.onClick = Locked([this] { mnuShowLogicNeeded_Click(); });
  mnuApplyLogic.onClick = Locked([this] { mnuApplyLogic_Click(); });
  mnuShowSolution.onClick = Locked([this] { mnuShowSolution_Click(); });
  mnuSolveGame.onClick = Locked([this] { mnuSolveGame_Click(); });
  mnuHideSelectedCellsConditional.onClick = Locked([this] { mnuHideSelectedCellsConditional_Click(); });
  mnuHideSelectedCellsForce.onClick = Locked([this] { mnuHideSelectedCellsForce_Click(); });
  mnuExposeSelectedCells.onClick = Locked([this] { mnuExposeSelectedCells_Click(); });
  mnuMakeGiven.onClick = Locked([this] { mnuMakeGiven_Click(); });
  mnuAbout.onClick = Locked([this] { mnuAbout_Click(); });
  mnuTime.onClick = [this] { mnuTime_Click(); };
  mnuPauseTime.onClick = Locked([this] { mnuPauseTime_Click(); });
  mnuResetTime.onClick = Locked([this] { mnuResetTime_Click(); });
}
