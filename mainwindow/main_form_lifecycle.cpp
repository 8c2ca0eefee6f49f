// The main window's life: the program's entry, the start-up (Form_Load), the close box's
// question and the shutdown.
#include <exception>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "configure/frm_configure.h"
#include "engine/cnst.h"
#include "forms/application.h"
#include "forms/environment.h"
#include "forms/files.h"
#include "forms/printer.h"
#include "forms/runtime_error.h"
#include "forms/sound.h"
#include "gamefiles/frm_about.h"
#include "gamefiles/frm_solutions.h"
#include "gamefiles/frm_statistics.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/main_window_host.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"

namespace CNST {

// --- The program ---

int RunKestrovan(int argc, char** argv) {
  // An error that escapes an event handler is recorded like the start-up's own trap does.
  forms::setUntrappedErrorText(&LastErrorText);
  return forms::run<frmMain>(argc, argv);
}

void SetStartupMenuCaptions(frmMain& f) {
  struct Caption {
    forms::Menu* item;
    std::string label, shortcut;
  };
  std::vector<Caption> table = {
      {&f.mnuRestartSameGame, "&Restart", "Ctrl+R"},
      {&f.mnuOpen, "&Open", "Ctrl+O"},
      {&f.mnuSave, "&Save", "Ctrl+S"},
      {&f.mnuSaveAs, "Save &As", "Ctrl+A"},
      {&f.mnuPrint, "&Print", "Ctrl+P"},
      {&f.mnuGameRandom, "&Random", "Ctrl+N"},
      {&f.mnuGameClipboard, "From &clipboard", "Ctrl+V"},
      {&f.mnuGameTextString, "From &text string", "Ctrl+T"},
      {&f.mnuGameBlankGrid, "&Blank grid", "Ctrl+B"},
      {&f.mnuCopyGridFormat, "&Grid format", "Ctrl+C"},
      {&f.mnuCopySingleLineFormat, "&Single-line format", "Ctrl+ -"},
      {&f.mnuUndo, "&UnDo (Page Up)", "Ctrl+Z"},
      {&f.mnuReDo, "R&eDo (Page Dn)", "Ctrl+Y"},
      {&f.mnuTakeSnapshot, "Take &snapshot", "S"},
      {&f.mnuUseSnapshot, "&Use snapshot", "U"},
  };
  table.push_back({&f.mnuInsertNumber(0), "&All", "Insert"});
  for (int i = 1; i <= 9; ++i)
    table.push_back({&f.mnuInsertNumber(i), "&" + std::to_string(i), "Ctrl+" + std::to_string(i)});
  table.push_back({&f.mnuDeleteNumber(0), "&All", "Del"});
  for (int i = 1; i <= 9; ++i)
    table.push_back({&f.mnuDeleteNumber(i), "&" + std::to_string(i), "Shift+" + std::to_string(i)});
  const std::vector<Caption> more = {
      {&f.mnuSelectColumn, "Select &column", "C"},
      {&f.mnuSelectRow, "Select &row", "R"},
      {&f.mnuSelectBox, "Select &box", "B"},
      {&f.mnuSelectDomain, "Select &domain", "D"},
      {&f.mnuSelectPeers, "Select &peers", "P"},
      {&f.mnuSelectIntersection, "Select &intersection", "I"},
      {&f.mnuSelectWholeGrid, "Select &whole grid", "W"},
      {&f.mnuRotateGrid90Left, "Rotate 90` &left", "Shift+L"},
      {&f.mnuRotateGrid90Right, "Rotate 90` &right", "Shift+R"},
      {&f.mnuMirrorGrid, "&Mirror (horizontal)", "Shift+M"},
      {&f.mnuFlipGrid, "&Flip (vertical)", "Shift+F"},
      {&f.mnuGridView(0), "&All", "Ctrl+Shift+0"},
  };
  table.insert(table.end(), more.begin(), more.end());
  for (int i = 1; i <= 9; ++i)
    table.push_back({&f.mnuGridView(i), "&" + std::to_string(i), "Ctrl+Shift+" + std::to_string(i)});
  const std::vector<Caption> help = {
      {&f.mnuHint, "&Hint", "H"},
      {&f.mnuShowAlertReason, "Show reason for &alert in selected cell", "A"},
      {&f.mnuShowLogicNeeded, "Show &logic needed to solve", "L"},
      {&f.mnuApplyLogic, "Apply selected solve l&ogic", "Ctrl+L"},
      {&f.mnuSolveGame, "Solve this ga&me", "Shift+Z"},
      {&f.mnuHideSelectedCellsConditional, "Hide selected cells (co&nditional)", "Ctrl+H"},
      {&f.mnuHideSelectedCellsForce, "Hide selected cells (a&bsolute)", "Shift+H"},
      {&f.mnuExposeSelectedCells, "E&xpose selected cells", "Ctrl+X"},
      {&f.mnuMakeGiven, "Make selected cells &given", "Ctrl+G"},
  };
  table.insert(table.end(), help.begin(), help.end());
  for (const Caption& c : table) c.item->setCaption(c.label + "\t" + c.shortcut);
}

}  // namespace CNST

// --- Start-up and shutdown of the main window ---

namespace {

// One statement of the start-up under its error trap: a run-time error is recorded and the
// next statement runs. Errors of the standard library are recorded the same way.
class StartupTrap {
 public:
  explicit StartupTrap(std::string& text) : trap_(text, "Form Main Form_load") {}
  template <typename F>
  void operator()(F&& statement) {
    try {
      trap_(std::forward<F>(statement));
    } catch (const std::exception& e) {
      trap_.record(forms::errorOfException(e));
    }
  }

 private:
  forms::Trap trap_;
};

// The sound list of one kind from the program folder, with the index it starts with.
void BuildSoundList(const std::string& pattern, std::vector<std::string>& list, int32_t& index,
                    const std::string& preferred) {
  const std::vector<std::string> names = forms::listFiles(CNST::LastFolder, pattern);
  list = CNST::MakeSoundList(names);
  index = CNST::DefaultSoundIndex(list, index, preferred);
}

}  // namespace

void frmMain::Form_Load() {
  using namespace CNST;
  SetHost(&TheMainWindowHost());
  StartupTrap step(LastErrorText);

  // Bit and BandStart are constant tables.
  step([] { AppFolder = ProgramFolderOf(forms::App::path()); });
  step([] { forms::App::setHelpFile(AppFolder + "Kestrovan.chm"); });
  step([] { LastFolder = AppFolder; });

  int32_t seed = 0;
  step([&] {
    const forms::Clock::CalendarDate date = forms::Clock::Date();
    const StartupSeed s = ComputeStartupSeed(date.year, date.month, date.day, forms::Clock::Timer());
    seed = s.seed;
    if (s.overflowed) throw forms::RuntimeError::of(6);
  });
  step([&] { TheMainWindowHost().SeedRandom(seed); });

  int16_t scaleMode = forms::ScaleTwips;
  step([&] { scaleMode = forms::Printer().scaleMode(); });
  step([] { forms::Printer().setScaleMode(forms::ScaleInches); });
  step([] { PrintableWidth = forms::Printer().scaleWidth(); });
  step([] { PrintableHeight = forms::Printer().scaleHeight(); });
  step([&] { forms::Printer().setScaleMode(scaleMode); });

  step([] { CursorCol = CursorRow = DragCol = DragRow = 0; });
  step([] { SetDefaultLook(); });
  step([] { SetStartupDefaultsBeforeTips(); });
  step([] { SetToolbarTips(); });
  step([] { SetStartupDefaultsAfterTips(); });

  step([] { BuildSoundList("*.ano", AnnouncerSoundFiles, AnnouncerSound, ""); });
  step([] { BuildSoundList("*.alr", AlertSoundFiles, AlertSound, "ring 2.alr"); });
  step([] { BuildSoundList("*.win", WinSoundFiles, WinSound, ""); });
  step([] {
    for (int32_t& v : Volumes) v = VolumeSetting.start;
  });

  step([this] { SetStartupMenuCaptions(*this); });
  step([this] { move((float(forms::Screen::width()) - width()) / 2, 0); });
  step([] { LoadSettings(); });
  step([] { StartGame(StartKindNew); });
  step([] { GameModified = false; });
  step([this] { setBackColor(Colors[ColorExteriorMargins]); });
  step([] { SetContrastTextColor(); });
  // The first show lays out and draws the board whether or not the size changes.
  step([this] {
    show();
    LayoutMainForm();
    DrawBoard();
    refresh();
  });
  step([] { forms::DoEvents(); });
  step([this] { forms::form<frmAbout>().show(1, this); });
  step([] { forms::DoEvents(); });
}

void frmMain::Form_QueryUnload(int& Cancel, int) {
  using namespace CNST;
  // A close during the save question's own event pass is dropped: the question never nests.
  if (querySaveActive_) {
    Cancel = 1;
    return;
  }
  // A close during a search stops it first; the close is retried once the engine has
  // unwound, so no question comes mid-search and the settings saved are the real ones.
  if (SearchLocked()) {
    SearchRunning = false;
    Cancel = 1;
    ClosePending = true;
    tmrPendingClose.setEnabled(true);
    return;
  }
  // The close stays cancelled unless the question answers: an error that leaves it must not
  // end the program with the game unsaved.
  Cancel = 1;
  QuerySaveGame();
  Cancel = CNST::MessageResult == CNST::AnswerCancel ? 1 : 0;
}

void frmMain::Form_Unload(int&) {
  using namespace CNST;
  forms::Sound::stop();
  // A win whose rating the close stopped is recorded before the program ends, as it would
  // have been without the close.
  if (WinAwaitsRating && RateGame()) RecordAwaitedWin();
  if (windowState() == forms::vbNormal)
    RememberFormRectangle(*this, MainFormLeft, MainFormTop, MainFormWidth, MainFormHeight);
  if (ConfigureFormOpen) forms::form<frmConfigure>().CloseForm();
  if (StatisticsFormOpen) forms::form<frmStatistics>().CloseForm();
  if (SolutionsFormOpen) frmSolutions::CloseForm();
  // A settings file that cannot be written ends nothing: the old file stays, the failure is
  // noted.
  forms::Trap trap(LastErrorText, "Form Main Form_Unload");
  if (!trap([] { SaveSettings(); })) {
    std::string line = LastErrorText;
    for (char& c : line)
      if (c == CR) c = ' ';
    std::cerr << "kestrovan22: " << line << std::endl;
  }
  // No other window's Unload may run: their open flags are saved as they stand.
  forms::End();
}
