// The main window: the board pictures, the toolbar, the timers and the menu tree.
#pragma once

#include <cstdint>
#include <memory>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/menu.h"
#include "forms/picturebox.h"

class frmMain : public forms::Form {
 public:
  frmMain();

  // --- Pictures, toolbar and timers ---
  forms::PictureBox picToolbar{this};
  forms::ControlArray<forms::CommandButton> cmdTool{&picToolbar};
  forms::PictureBox picBoard{this};
  forms::PictureBox picBoardBuild{this};
  forms::PictureBox picTexture{this};
  forms::PictureBox picPrint{this};
  forms::Timer tmrSolveTime{this};
  forms::Timer tmrGameWon{this};

  // --- Menus, in menu order ---
  forms::Menu mnuGame{this, "&Game"};
  forms::Menu mnuNew{&mnuGame, "&New"};
  forms::Menu mnuGameRandom{&mnuNew, "&Random"};
  forms::Menu mnuGameClipboard{&mnuNew, "From &clipboard"};
  forms::Menu mnuGameTextString{&mnuNew, "From &text string"};
  forms::Menu mnuGameBlankGrid{&mnuNew, "&Blank grid"};
  forms::Menu mnuRestartSameGame{&mnuGame, "&Restart"};
  forms::Menu mnuOpen{&mnuGame, "&Open"};
  forms::Menu mnuSave{&mnuGame, "&Save"};
  forms::Menu mnuSaveAs{&mnuGame, "Save &As"};
  forms::Menu mnuCopy2Clipboard{&mnuGame, "Copy to clip&board"};
  forms::Menu mnuCopyGridFormat{&mnuCopy2Clipboard, "&Grid format"};
  forms::Menu mnuCopySingleLineFormat{&mnuCopy2Clipboard, "&Single-line format"};
  forms::Menu mnuPrint{&mnuGame, "&Print"};
  forms::Menu mnuGameSeparator{&mnuGame, "-"};
  forms::Menu mnuConfigure{&mnuGame, "&Configure ..."};

  forms::Menu mnuAction{this, "&Action"};
  forms::Menu mnuUndo{&mnuAction, "&UnDo (Page Up)"};
  forms::Menu mnuReDo{&mnuAction, "R&eDo (Page Dn)"};
  forms::Menu mnuActionSeparator1{&mnuAction, "-"};
  forms::Menu mnuSet{&mnuAction, "Place ca&ndidates"};
  forms::ControlArray<forms::Menu> mnuSetNumbers{&mnuSet};
  forms::Menu mnuInsert{&mnuAction, "&Add candidates"};
  forms::ControlArray<forms::Menu> mnuInsertNumber{&mnuInsert};
  forms::Menu mnuDelete{&mnuAction, "Re&move candidates"};
  forms::ControlArray<forms::Menu> mnuDeleteNumber{&mnuDelete};
  forms::Menu mnuActionSeparator2{&mnuAction, "-"};
  forms::Menu mnuTakeSnapshot{&mnuAction, "Take &snapshot"};
  forms::Menu mnuUseSnapshot{&mnuAction, "&Use snapshot"};
  forms::Menu mnuActionSeparator3{&mnuAction, "-"};
  forms::Menu mnuSelectColumn{&mnuAction, "Select &column"};
  forms::Menu mnuSelectRow{&mnuAction, "Select &row"};
  forms::Menu mnuSelectBox{&mnuAction, "Select &box"};
  forms::Menu mnuSelectDomain{&mnuAction, "Select &domain"};
  forms::Menu mnuSelectPeers{&mnuAction, "Select &peers"};
  forms::Menu mnuSelectIntersection{&mnuAction, "Select &intersection"};
  forms::Menu mnuSelectWholeGrid{&mnuAction, "Select &whole grid"};
  forms::Menu mnuActionSeparator4{&mnuAction, "-"};
  forms::Menu mnuGridOrientation{&mnuAction, "Grid &orientation"};
  forms::Menu mnuRotateGrid90Left{&mnuGridOrientation, "Rotate 90` &left"};
  forms::Menu mnuRotateGrid90Right{&mnuGridOrientation, "Rotate 90` &right"};
  forms::Menu mnuMirrorGrid{&mnuGridOrientation, "&Mirror (horizontal)"};
  forms::Menu mnuFlipGrid{&mnuGridOrientation, "&Flip (vertical)"};

  forms::Menu mnuView{this, "&View"};
  forms::Menu mnuViewToolBar{&mnuView, "&Toolbar"};
  forms::Menu mnuViewToolTips{&mnuView, "T&oolbar tips"};
  forms::Menu mnuViewCoordinates{&mnuView, "&Coordinates"};
  forms::Menu mnuAlerts{&mnuView, "&Alerts ..."};
  forms::Menu mnuStrong{&mnuView, "&Strong links"};
  forms::ControlArray<forms::Menu> mnuStrongLinks{&mnuStrong};
  forms::Menu mnuIsolatedNumbers{&mnuView, "&Isolated numbers"};
  forms::ControlArray<forms::Menu> mnuGridView{&mnuIsolatedNumbers};

  forms::Menu mnuStatistics{this, "&Statistics"};

  forms::Menu mnuHelp{this, "&Help"};
  forms::Menu mnuHelpContents{&mnuHelp, "&Contents ..."};
  forms::Menu mnuHelpSeparator1{&mnuHelp, "-"};
  forms::Menu mnuHint{&mnuHelp, "&Hint"};
  forms::Menu mnuShowAlertReason{&mnuHelp, "Show reason for &alert in selected cell"};
  forms::Menu mnuShowLogicNeeded{&mnuHelp, "Show &logic needed to solve"};
  forms::Menu mnuApplyLogic{&mnuHelp, "Apply selected solve l&ogic"};
  forms::Menu mnuShowSolution{&mnuHelp, "Show &solution(s)"};
  forms::Menu mnuSolveGame{&mnuHelp, "Solve this ga&me"};
  forms::Menu mnuHelpSeparator2{&mnuHelp, "-"};
  forms::Menu mnuHideSelectedCellsConditional{&mnuHelp, "Hide selected cells (co&nditional)"};
  forms::Menu mnuHideSelectedCellsForce{&mnuHelp, "Hide selected cells (a&bsolute)"};
  forms::Menu mnuExposeSelectedCells{&mnuHelp, "E&xpose selected cells"};
  forms::Menu mnuMakeGiven{&mnuHelp, "Make selected cells &given"};
  forms::Menu mnuHelpSeparator3{&mnuHelp, "-"};
  forms::Menu mnuAbout{&mnuHelp, "Abo&ut Kestrovan ..."};

  forms::Menu mnuTime{this, "&Time"};
  forms::Menu mnuPauseTime{&mnuTime, "&Pause"};
  forms::Menu mnuResetTime{&mnuTime, "&Reset"};

  // Each group of handlers below is defined in the file its heading names. A handler that gets
  // its real body moves, with its declaration, into the file of its group (and out of the
  // stand-ins of frm_main.cpp).

  // --- main_form_lifecycle.cpp: start-up, the close box, shutdown ---
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // --- window_frame.cpp: the window frame ---
  void Form_Paint() override;
  void Form_Resize() override;

  // --- game_flow.cpp: the game flow ---
  // Asks whether to save a modified game; MessageResult 2 when the user cancelled, else 0.
  void QuerySaveGame();

  // --- frm_main.cpp: stand-ins, wired and doing nothing yet ---
  // Board input.
  void Form_KeyDown(int16_t& KeyCode, int Shift) override;
  void Form_KeyUp(int16_t& KeyCode, int Shift) override;
  void Form_MouseDown(int Button, int Shift, float X, float Y) override;
  void Form_MouseMove(int Button, int Shift, float X, float Y) override;
  void picBoard_DblClick();
  void picBoard_KeyDown(int16_t& KeyCode, int Shift);
  void picBoard_KeyUp(int16_t& KeyCode, int Shift);
  void picBoard_MouseDown(int Button, int Shift, float X, float Y);
  void picBoard_MouseMove(int Button, int Shift, float X, float Y);
  void picBoard_Paint();
  // The toolbar.
  void picToolbar_MouseDown(int Button, int Shift, float X, float Y);
  void cmdTool_MouseDown(int Index, int Button, int Shift, float X, float Y);
  void cmdTool_KeyDown(int Index, int16_t& KeyCode, int Shift);
  void cmdTool_MouseMove(int Index, int Button, int Shift, float X, float Y);
  // The clock and the win.
  void tmrSolveTime_Timer();
  void tmrGameWon_Timer();
  // The Game menu.
  void mnuGame_Click();
  void mnuGameRandom_Click();
  void mnuGameClipboard_Click();
  void mnuGameTextString_Click();
  void mnuGameBlankGrid_Click();
  void mnuRestartSameGame_Click();
  void mnuOpen_Click();
  void mnuSave_Click();
  void mnuSaveAs_Click();
  void mnuCopyGridFormat_Click();
  void mnuCopySingleLineFormat_Click();
  void mnuPrint_Click();
  void mnuConfigure_Click();
  // The Action menu.
  void mnuAction_Click();
  void mnuUndo_Click();
  void mnuReDo_Click();
  void mnuSetNumbers_Click(int Index);
  void mnuInsertNumber_Click(int Index);
  void mnuDeleteNumber_Click(int Index);
  void mnuTakeSnapshot_Click();
  void mnuUseSnapshot_Click();
  void mnuSelectColumn_Click();
  void mnuSelectRow_Click();
  void mnuSelectBox_Click();
  void mnuSelectDomain_Click();
  void mnuSelectPeers_Click();
  void mnuSelectIntersection_Click();
  void mnuSelectWholeGrid_Click();
  void mnuRotateGrid90Left_Click();
  void mnuRotateGrid90Right_Click();
  void mnuMirrorGrid_Click();
  void mnuFlipGrid_Click();
  // The View menu.
  void mnuView_Click();
  void mnuViewToolBar_Click();
  void mnuViewToolTips_Click();
  void mnuViewCoordinates_Click();
  void mnuAlerts_Click();
  void mnuStrongLinks_Click(int Index);
  void mnuGridView_Click(int Index);
  // The Statistics menu.
  void mnuStatistics_Click();
  // The Help menu.
  void mnuHelp_Click();
  void mnuHelpContents_Click();
  void mnuHint_Click();
  void mnuShowAlertReason_Click();
  void mnuShowLogicNeeded_Click();
  void mnuApplyLogic_Click();
  // Lists the solutions of the board in an open solutions window.
  void mnuShowSolution_Click();
  void mnuSolveGame_Click();
  void mnuHideSelectedCellsConditional_Click();
  void mnuHideSelectedCellsForce_Click();
  void mnuExposeSelectedCells_Click();
  void mnuMakeGiven_Click();
  void mnuAbout_Click();
  // The Time menu.
  void mnuTime_Click();
  void mnuPauseTime_Click();
  void mnuResetTime_Click();

 private:
  void WireEvents();
};

// --- main_form_lifecycle.cpp ---
namespace CNST {

// The program: starts the toolkit with the main window and runs until it ends.
int RunKestrovan(int argc, char** argv);

// The main window's start-up captions: each a label, a tab and its shortcut text.
void SetStartupMenuCaptions(frmMain& f);

}  // namespace CNST
