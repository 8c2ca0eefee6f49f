#include "mainwindow/game_flow.h"

#include "engine/cnst.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/sound.h"
#include "mainwindow/board_input.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/toolbar.h"

namespace CNST {

int32_t MessageResult;
std::string GameFileName;
std::string SelectedFileName;
bool NoStatistics;

void ResetGameFlow() {
  MessageResult = 0;
  GameFileName.clear();
  SelectedFileName.clear();
  NoStatistics = false;
}

// stand-in until the solutions window, the clock and the win are part of the game flow:
// the new game is set up, rated and scanned for alerts.
void StartGame(int32_t kind) {
  frmMain& f = forms::form<frmMain>();
  forms::Sound::stop();
  PatternX[0] = 0;
  CursorCol = DragCol = CursorRow = DragRow = 0;
  DigitFilter = CandidateMask;
  if (kind == StartKindNew || kind == StartKindRestart) {
    UndoPosition = 0;
    HistoryCount = 0;
    PushUndoStep();
    f.mnuUseSnapshot.setEnabled(false);
  }
  if (kind == StartKindNew) {
    SaveStartingGrid();
    GameFileName.clear();
    f.setCaption("Kestrovan");
    NoStatistics = false;
  }
  CountGivenCells();
  RateGame();
  RunAlertLogic(TechModeAlert);
}

}  // namespace CNST

// stand-in until games can be saved: Yes keeps the program from discarding the game, like
// Cancel.
void frmMain::QuerySaveGame() {
  using namespace CNST;
  if (!GameModified) {
    MessageResult = 0;
    return;
  }
  forms::DoEvents();
  MessageText = "Would you like to save this game first?";
  MessageResult = forms::MsgBox(MessageText, forms::vbYesNoCancel | forms::vbQuestion);
  if (MessageResult == AnswerCancel || MessageResult == AnswerYes) {
    MessageResult = AnswerCancel;
    return;
  }
  MessageResult = 0;
}
