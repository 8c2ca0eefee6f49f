/*
 * Runs the Print button: either prints the current screen board image at the size and position
 * typed on the Print page, with its level and given count, or generates new puzzles into the slots
 * of each page and can add solution pages of 24 boards. A run of new games overwrites the board
 * globals, so it snapshots them first and its restore puts them back on every exit, rethrown
 * exceptions included. While a run is active, the Print button and a close of the configuration
 * window both ask whether to stop. Engine calls go through replaceable hooks so tests can script
 * results and stops.
 */
#include "printing/print_run.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "configure/configure_hooks.h"
#include "configure/frm_configure.h"
#include "engine/cells.h"
#include "engine/generator.h"
#include "engine/solver.h"
#include "engine/technique.h"
#include "forms/dialogs.h"
#include "forms/numbers.h"
#include "forms/printer.h"
#include "forms/runtime_error.h"
#include "mainwindow/board_overlays.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "printing/print_board.h"

namespace CNST {

int32_t PrintEngineHooks::GenerateNewGame() { return CNST::GenerateNewGame(); }
void PrintEngineHooks::FillUnknownCells() { CNST::FillUnknownCells(); }
int32_t PrintEngineHooks::SolveGame() {
  // Solves with the apply mode while leaving the undo history as it is, because the printed puzzle
  // must keep its own history untouched.
  return CNST::SolveGame(SolveModeApply, SolveHistory::Untouched);
}

namespace {

PrintEngineHooks engineHooks;
PrintEngineHooks* currentEngine = &engineHooks;
// True from SaveGame until the restore puts the game back; the preview paint reads it to keep the
// banner up.
bool holdsBoard = false;
// A close of the configuration window was answered Yes during the run.
bool unloadAfterRun = false;

// Bounds the kept solutions; games past this count still print, but no solution is stored for
// them.
constexpr int32_t MaxPrintedGames = 1200;

// A pixel position: rounded (halves to even) in 64 bits, then saturated to 32.
int32_t Pixels(double v) {
  // NaN fails both comparisons and gives INT32_MIN; with default rounding 2.5 gives 2 and 3.5
  // gives 4.
  const double n = std::nearbyint(v);
  if (!(n > -2147483648.0)) return INT32_MIN;
  if (!(n < 2147483647.0)) return INT32_MAX;
  return int32_t(int64_t(n));
}

// The stop question; a Yes ends the running search. True for a Yes.
bool AskToStop() {
  MessageText = "Would you like to stop searching?";
  // The second button, No, is the default, so a stray Enter keeps the search running.
  const bool yes = forms::MsgBox(MessageText, forms::vbYesNo | forms::vbQuestion |
                                                  forms::vbDefaultButton2) == forms::vbYes;
  if (yes) SearchRunning = false;
  return yes;
}

// The error of a failed print: recorded, then shown.
void ReportFailure(const forms::RuntimeError& e) {
  forms::Trap trap(LastErrorText, PrintFailurePlace);
  trap.record(e);
  forms::MsgBox("Unable to print.\r\r" + e.description, forms::vbExclamation);
}

// Ends a document that failed, leaving nothing of it, and sets the unit back.
void AbandonDocument(forms::PrinterSurface& p, int16_t unit) {
  // Each step has its own try, so a failing killDoc still lets the scale unit be put back.
  try {
    p.killDoc();
  } catch (const forms::RuntimeError&) {
  }
  try {
    p.setScaleMode(unit);
  } catch (const forms::RuntimeError&) {
  }
}

int16_t SaveUnit(forms::PrinterSurface& p) { return p.scaleMode(); }

// --- The current game ---

void PrintCurrentGame(frmConfigure& f) {
  const double width = forms::leadingNumber(f.txtPrintWidth.text());
  const double height = forms::leadingNumber(f.txtPrintHeight.text());
  // A blank, zero or non-numeric size prints nothing and shows no message.
  if (!(width > 0) || !(height > 0)) return;
  const double left = forms::leadingNumber(f.txtPrintLeft.text());
  const double top = forms::leadingNumber(f.txtPrintTop.text());
  forms::PrinterSurface* printer = nullptr;
  // The fallback unit is used only if Printer() throws before SaveUnit has read the real one.
  int16_t unit = forms::ScaleTwips;
  try {
    forms::PrinterSurface& p = forms::Printer();
    printer = &p;
    unit = SaveUnit(p);
    // The boxes hold inches, and an inch is 1440 twips: left 2 with 15 twips per pixel gives 2 *
    // 1440 / 15 = 192 pixels.
    const int32_t x = Pixels(left * 1440 / p.twipsPerPixelX());
    const int32_t y = Pixels(top * 1440 / p.twipsPerPixelY());
    const int32_t w = Pixels(width * 1440 / p.twipsPerPixelX());
    const int32_t h = Pixels(height * 1440 / p.twipsPerPixelY());
    // The positions are converted before switching to pixels, so they do not depend on the unit in
    // use.
    p.setScaleMode(forms::ScalePixels);
    p.setFontName("Arial");
    p.setFontTransparent(true);
    p.print(" ", true);
    frmMain& m = forms::form<frmMain>();
    forms::stretchBlt(p, x, y, w, h, m.picBoardBuild, 0, 0, m.picBoardBuild.ImageSurface::width(),
                      m.picBoardBuild.ImageSurface::height());
    p.setCurrentX(x);
    p.setCurrentY(double(y) + h);
    MessageText = PrintLevelWord(GameLevel);
    p.print(MessageText, false);
    const double a = std::nearbyint(p.textWidth(MessageText));
    MessageText = "# given cells: " + std::to_string(GivenCount);
    const double tw = p.textWidth(MessageText);
    // The count is right-aligned under the board only when both texts fit: a = 100, tw = 150, w =
    // 300 places it at x + 150; with w = 200 it is left out.
    if (a + tw <= w) {
      p.setCurrentX(double(x) + w - tw);
      p.print(MessageText, true);
    }
    p.endDoc();
    p.setScaleMode(unit);
  } catch (const forms::RuntimeError& e) {
    if (printer) AbandonDocument(*printer, unit);
    ReportFailure(e);
  }
}

// --- New games ---

struct SavedGame {
  // Every global that the run overwrites, so that PutGameBack can restore the game exactly.
  int32_t cells[10][10];
  int32_t history[HistorySlots][10][10];
  int32_t level, givens, historyCount, undoPosition, solutionCount, usedTechniques;
  bool modified;
};

void SaveGame(SavedGame& s) {
  std::memcpy(s.cells, Cells, sizeof s.cells);
  std::memcpy(s.history, GridHistory, sizeof s.history);
  s.level = GameLevel;
  s.givens = GivenCount;
  s.historyCount = HistoryCount;
  s.undoPosition = UndoPosition;
  s.solutionCount = SolutionCount;
  s.usedTechniques = UsedTechniques;
  s.modified = GameModified;
}

void PutGameBack(const SavedGame& s) {
  std::memcpy(Cells, s.cells, sizeof s.cells);
  std::memcpy(GridHistory, s.history, sizeof s.history);
  GameLevel = s.level;
  GivenCount = s.givens;
  HistoryCount = s.historyCount;
  UndoPosition = s.undoPosition;
  SolutionCount = s.solutionCount;
  UsedTechniques = s.usedTechniques;
  GameModified = s.modified;
}

// The solution boards of one run: game 0..1200, column and row 0..9.
using SolutionBoard = int32_t[10][10];

// A puzzle cell with its solution digit as its only candidate.
int32_t SolutionWord(int32_t w) {
  const uint32_t u = uint32_t(w);
  // Keeps every bit outside CandidateMask and moves the SolutionMask bits down by 10 into the
  // candidate field.
  return int32_t((u & ~uint32_t(CandidateMask)) | ((u & uint32_t(SolutionMask)) >> 10));
}

enum class SlotResult {
  Printed,
  Stopped
};

class NewGamesRun {
 public:
  NewGamesRun(frmConfigure& f, forms::PrinterSurface& p) : f_(f), p_(p) {}

  // Prints the pages; false when the user stopped the run.
  bool Run(int32_t pages) {
    p_.setScaleMode(forms::ScalePixels);
    p_.setFontName("Arial");
    p_.setFontTransparent(true);
    W_ = p_.scaleWidth();
    H_ = p_.scaleHeight();
    int32_t row = f_.cmbGamesPerPage.listIndex();
    // An unset or unknown list index falls back to row 6, 12 boards a page.
    if (row < 0 || row > 6) row = 6;
    const PageSlots slots = PageSlotLayout(W_, H_, row);
    for (int32_t page = 1; page <= pages; ++page) {
      p_.print(" ", true);
      for (int32_t i = 0; i < slots.count(); ++i)
        if (Slot(slots.slotX(i), slots.slotY(i), slots.s) == SlotResult::Stopped) return false;
      p_.newPage();
    }
    // The box is read only after the last page, which is why Slot stores every solution.
    if (f_.chkIncludeSolutions.value() == 1) SolutionPages();
    return true;
  }

  int32_t printed() const { return n_; }

 private:
  SlotResult Slot(int32_t x, int32_t y, int32_t s) {
    for (;;) {
      // The screened counter starts again for each attempt, including each retry of a slot.
      GamesScreened = 0;
      if (PrintEngine().GenerateNewGame() == 0) return SlotResult::Stopped;
      if (FillPMs || ApplySolveLogic) PrintEngine().FillUnknownCells();
      // Without solve logic the first generated puzzle is accepted.
      if (!ApplySolveLogic) break;
      const int32_t result = PrintEngine().SolveGame();
      if (result == SolveResultStopped) return SlotResult::Stopped;
      // Any result other than solved, 0 for example, keeps the puzzle.
      if (result != SolveResultSolved) break;
      // Solved outright by the player's techniques: not worth printing; another one.
    }
    Board(x, y, s);
    p_.setCurrentX(x);
    p_.setCurrentY(double(y) + s);
    MessageText = PrintLevelWord(GameLevel);
    p_.print(MessageText, false);
    ++n_;
    Label(x, y, s, n_);
    // Every game's solution is kept, so ticking the box mid-run still prints them all.
    if (n_ <= MaxPrintedGames)
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) solutions_[n_][c][r] = SolutionWord(Cells[c][r]);
    return SlotResult::Printed;
  }

  void Board(int32_t x, int32_t y, int32_t s) {
    // Renders the current Cells into picPrint, which is then scaled to s x s on the printer.
    DrawPrintBoard(true);
    frmMain& m = forms::form<frmMain>();
    forms::stretchBlt(p_, x, y, s, s, m.picPrint, 0, 0, m.picPrint.ImageSurface::width(),
                      m.picPrint.ImageSurface::height());
  }

  // "Game #k", ending at the board's right edge on the line under it.
  void Label(int32_t x, int32_t y, int32_t s, int32_t k) {
    MessageText = "Game #" + std::to_string(k);
    p_.setCurrentX(double(x) + s - p_.textWidth(MessageText));
    p_.setCurrentY(double(y) + s);
    p_.print(MessageText, true);
  }

  void SolutionPages() {
    const PageSlots slots = PageSlotLayout(W_, H_, SolutionPageRow);
    // Rounds up: 25 games give 2 pages, the second holding one board.
    const int32_t pages = (n_ + 23) / 24;
    int32_t k = 0;
    for (int32_t page = 1; page <= pages; ++page) {
      p_.print(" ", true);
      for (int32_t i = 0; i < slots.count(); ++i) {
        ++k;
        if (k > n_ || k > MaxPrintedGames) return;
        // Overwriting Cells is allowed here because the restore in PrintNewGames copies the saved
        // game back afterwards.
        std::memcpy(Cells, solutions_[k], sizeof(SolutionBoard));
        Board(slots.slotX(i), slots.slotY(i), slots.s);
        Label(slots.slotX(i), slots.slotY(i), slots.s, k);
      }
      p_.newPage();
    }
  }

  frmConfigure& f_;
  forms::PrinterSurface& p_;
  double W_ = 0, H_ = 0;
  int32_t n_ = 0;
  // 1201 boards of 100 ints, about 480 KB, kept on the heap.
  std::unique_ptr<SolutionBoard[]> solutions_ = std::make_unique<SolutionBoard[]>(MaxPrintedGames + 1);
};

void PrintNewGames(frmConfigure& f) {
  const int32_t pages = PrintPageCount(f.txtNumPages.text());
  if (pages == 0) {
    MessageText = "Please enter the number of pages you'd like to print.";
    forms::MsgBox(MessageText, forms::vbOKOnly);
    return;
  }
  PrintRunActive = true;
  unloadAfterRun = false;
  DrawSearchingBanner(f.picPrintPreview);
  auto saved = std::make_unique<SavedGame>();
  SaveGame(*saved);
  // Set only after the snapshot exists, so a paint that sees it always has a game to come back to.
  holdsBoard = true;

  bool failed = false;
  forms::RuntimeError failure;
  forms::PrinterSurface* printer = nullptr;
  int16_t unit = forms::ScaleTwips;
  // holdsBoard is cleared before the preview is repainted, so the paint draws the normal preview,
  // not the banner; PrintRunActive is cleared last.
  auto restore = [&] {
    PutGameBack(*saved);
    holdsBoard = false;
    if (forms::loaded<frmConfigure>()) {
      frmConfigure& c = forms::form<frmConfigure>();
      c.picPrintPreview.cls();
      c.picPrintPreview_Paint();
    }
    ConfigureCalls().DrawBoard();
    PrintRunActive = false;
  };
  try {
    forms::PrinterSurface& p = forms::Printer();
    printer = &p;
    unit = SaveUnit(p);
    NewGamesRun run(f, p);
    const bool finished = run.Run(pages);
    // A stopped run still prints what it finished; one stopped before any game prints nothing,
    // and so does one that a close of the main window stopped: a cancelled close leaves nothing
    // changed.
    if (finished || (run.printed() > 0 && !forms::form<frmMain>().ClosePending)) {
      p.endDoc();
    } else {
      p.killDoc();
    }
    p.setScaleMode(unit);
  } catch (const forms::RuntimeError& e) {
    // The error is reported only after restore, so the message box appears with the game already
    // back on the board.
    failed = true;
    failure = e;
    if (printer) AbandonDocument(*printer, unit);
  } catch (...) {
    if (printer) AbandonDocument(*printer, unit);
    restore();
    // Any other exception still ends the document and restores the game before it propagates.
    throw;
  }
  restore();
  if (failed) ReportFailure(failure);
  // Set when a close asked during the run was answered Yes; the unload waits until the game is
  // back.
  if (unloadAfterRun && forms::loaded<frmConfigure>()) {
    unloadAfterRun = false;
    forms::form<frmConfigure>().Unload();
  }
}

}  // namespace

PrintEngineHooks& PrintEngine() { return *currentEngine; }
// A null pointer puts the default engine hooks back.
void SetPrintEngineHooks(PrintEngineHooks* hooks) { currentEngine = hooks ? hooks : &engineHooks; }

std::string PrintLevelWord(int32_t level) {
  static const char* const words[8] = {"None", "Easy", "Medium", "Hard",
                                       "Very hard", "Extreme", "Multiple solutions", "Impossible"};
  return level >= 0 && level <= 7 ? words[level] : words[0];
}

int32_t PrintPageCount(const std::string& text) {
  // Examples: "3.6" gives 4, "0.4" gives 0, "150" gives 99, and text with no leading number gives
  // 0 because NaN fails the test.
  const double n = std::nearbyint(forms::leadingNumber(text));
  if (!(n >= 1)) return 0;
  return n > 99 ? 99 : int32_t(n);
}

bool PrintRunHoldsBoard() { return holdsBoard; }

void DrawSearchingBanner(forms::Surface& preview) {
  MessageText = " Searching ";
  const auto [x0, y0] = DrawBannerFrame(preview, MessageText);
  // A grey copy offset by one pixel goes down first, and the black text over it gives a shadow.
  preview.setForeColor(0xC0C0C0);
  preview.setCurrentX(x0 + 1);
  preview.setCurrentY(y0 + 1);
  preview.print(MessageText, false);
  preview.setForeColor(0);
  preview.setCurrentX(x0);
  preview.setCurrentY(y0);
  preview.print(MessageText, false);
}

// PrintRunActive is not touched here.
void ResetPrintRun() {
  currentEngine = &engineHooks;
  holdsBoard = false;
  unloadAfterRun = false;
}

}  // namespace CNST

using namespace CNST;

void frmConfigure::cmdPrint_Click() {
  // During a run the Print button only asks whether to stop.
  if (PrintRunActive) {
    AskToStop();
    return;
  }
  if (SearchLocked()) return;
  if (optPrintGame(0).value())
    PrintCurrentGame(*this);
  else
    PrintNewGames(*this);
}

void frmConfigure::Form_QueryUnload(int& Cancel, int) {
  if (!PrintRunActive) return;
  // A close is always cancelled while a run is active; a Yes stops the run and the window unloads
  // after its restore.
  Cancel = 1;
  if (AskToStop()) unloadAfterRun = true;
}
