// The main window: the board pictures, the toolbar, the timers and the menu tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
  // Retries a close that came during a search, once the search has unwound.
  forms::Timer tmrPendingClose{this};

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

  // Each group of handlers below is defined in the file its heading names. frm_main.cpp holds
  // only the window's design and the wiring of its events to these handlers.

  // --- main_form_lifecycle.cpp: start-up, the close box, shutdown ---
  void Form_Load() override;
  // A close during a search stops the search and waits for it (tmrPendingClose).
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // --- window_frame.cpp: the window frame, the View menu and the windows it opens ---
  void Form_Paint() override;
  void Form_Resize() override;
  void mnuView_Click();
  void mnuViewToolBar_Click();
  void mnuViewToolTips_Click();
  void mnuViewCoordinates_Click();
  void mnuAlerts_Click();
  void mnuStrongLinks_Click(int Index);
  void mnuStatistics_Click();
  void mnuHelpContents_Click();
  void mnuAbout_Click();
  void mnuConfigure_Click();
  void mnuPrint_Click();

  // --- game_flow.cpp: the game flow ---
  // Asks whether to save a modified game; MessageResult 2 when the user cancelled, else 0.
  void QuerySaveGame();
  // Asks whether to stop the running search; Yes clears SearchRunning.
  void QueryStopSearch();
  // Under the search lock: offers the stop question while a game is generated and returns
  // true (the caller then does nothing else); otherwise false.
  bool OfferStopSearch();
  void mnuGame_Click();
  void mnuGameRandom_Click();
  void mnuGameBlankGrid_Click();
  void mnuRestartSameGame_Click();
  void mnuOpen_Click();
  void mnuSave_Click();
  void mnuSaveAs_Click();
  void mnuAction_Click();
  void mnuHelp_Click();
  void mnuTime_Click();
  void tmrPendingClose_Timer();
  // A close came during a search and waits for it to end.
  bool ClosePending = false;
  // That close stopped the listing of the solutions window, which lists again once the close
  // is cancelled.
  bool ListingStoppedByClose = false;

  // --- solve_timer.cpp: the clock and the win ---
  void tmrSolveTime_Timer();
  void tmrGameWon_Timer();
  void mnuPauseTime_Click();
  void mnuResetTime_Click();
  // The win animation's clock: (0) the second the phase began (0 not yet noted), (1) the step
  // counter of phases 1 and 5.
  int32_t WinAnimationClock[2] = {0, 0};

  // --- board_input.cpp: keys and mouse on the board, the main window and the toolbar picture ---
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
  // The keyboard focus came back to the board, for any reason.
  void picBoard_FocusReturned();
  void picToolbar_MouseDown(int Button, int Shift, float X, float Y);
  // Menu items that run the key table with a fixed key and shift state.
  void mnuUndo_Click();
  void mnuReDo_Click();
  void mnuSetNumbers_Click(int Index);
  void mnuInsertNumber_Click(int Index);
  void mnuDeleteNumber_Click(int Index);
  void mnuHideSelectedCellsConditional_Click();
  void mnuHideSelectedCellsForce_Click();
  void mnuMakeGiven_Click();
  // Pixels of the last press on the board, read by the double click.
  float MouseDownX = 0, MouseDownY = 0;

  // --- toolbar.cpp: the toolbar and the Isolated numbers menu ---
  // What a digit does to the board on a toolbar page with an action (NumKey 0: All). Sets
  // Changed when it changed something; never clears it.
  void ProcessNumKey(int32_t NumKey, int32_t page, int32_t action, bool& Changed);
  // The action of toolbar button Index (0..14).
  void ProcessToolbar(int32_t Index);
  void cmdTool_MouseDown(int Index, int Button, int Shift, float X, float Y);
  void cmdTool_KeyDown(int Index, int16_t& KeyCode, int Shift);
  void cmdTool_MouseMove(int Index, int Button, int Shift, float X, float Y);
  void mnuGridView_Click(int Index);

  // --- selection_commands.cpp: the Action menu's selection commands ---
  void mnuSelectColumn_Click();
  void mnuSelectRow_Click();
  void mnuSelectBox_Click();
  void mnuSelectDomain_Click();
  void mnuSelectPeers_Click();
  void mnuSelectIntersection_Click();
  void mnuSelectWholeGrid_Click();

  // --- grid_edits.cpp: exposing cells, the orientation changes and the snapshot ---
  void mnuExposeSelectedCells_Click();
  void mnuRotateGrid90Left_Click();
  void mnuRotateGrid90Right_Click();
  void mnuMirrorGrid_Click();
  void mnuFlipGrid_Click();
  void mnuTakeSnapshot_Click();
  // Does nothing while the item is disabled.
  void mnuUseSnapshot_Click();

  // --- puzzle_text.cpp: the board as text on the clipboard, and games started from text ---
  void mnuCopyGridFormat_Click();
  void mnuCopySingleLineFormat_Click();
  void mnuGameClipboard_Click();
  void mnuGameTextString_Click();

  // --- logic_commands.cpp: the Help menu's logic commands ---
  void mnuHint_Click();
  void mnuShowAlertReason_Click();
  void mnuShowLogicNeeded_Click();
  void mnuApplyLogic_Click();
  void mnuSolveGame_Click();
  // Lists the solutions of the givens in the solutions window (shown modeless); the board
  // ends as it began. Commands that change the puzzle call it while the window is open.
  void mnuShowSolution_Click();

 private:
  void WireEvents();
  // The save question is being asked (it never nests).
  bool querySaveActive_ = false;
  // Board input: the entry of keys and presses (false: dropped), the arrow keys, the right
  // click on a candidate.
  bool BoardInputEntry();
  void MoveCursor(int16_t KeyCode, int Shift);
  void RightClickCandidate(int32_t Col, int32_t Row, float X, float Y);
  // The toolbar: one button without the search lock, Frz, the digit captions of the action,
  // a page button, and the release of Shift or Ctrl.
  void RunToolbarButton(int32_t Index);
  void FreezeHighlights();
  void WriteDigitCaptions();
  void ChangeToolbarPage(int32_t Index);
  void ReleaseToolbarModifier();
  // The import common to the clipboard and the typed text, after the save question.
  void ImportPuzzleText(const std::string& text, bool fromClipboard);
  // Shift and Ctrl that went down on the board without their KeyUp yet.
  bool ShiftSeenDown = false, CtrlSeenDown = false;
  // The last press on the board was dropped, so its double click is too.
  bool PressDropped = false;
};

// --- main_form_lifecycle.cpp ---
namespace CNST {

// The program: starts the toolkit with the main window and runs until it ends.
int RunKestrovan(int argc, char** argv);

// The main window's start-up captions: each a label, a tab and its shortcut text.
void SetStartupMenuCaptions(frmMain& f);

}  // namespace CNST
