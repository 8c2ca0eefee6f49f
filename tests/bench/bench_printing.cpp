// Printing's speed: one DrawPrintBoard of a busy board; a run of 10 pages of 12 new Easy games
// with their solutions into a PDF file (its time, and the file's size in a counter); and the
// cost of the main window's DrawBoard while the Print page shows the current game, against
// the same redraw with the configuration window closed.
//
// smoke: ^BM_DrawPrintBoard$
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "configure/frm_configure.h"
#include "engine/cnst.h"
#include "forms/printer.h"
#include "forms/testing/driver.h"
#include "forms/testing/form_without_load.h"
#include "forms/testing/testing.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_window_host.h"
#include "mainwindow/program_state.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "printing/print_board.h"

namespace fs = std::filesystem;

namespace {

// Per-process scratch folder, set by main before any benchmark runs; its pdf subfolder receives
// the printed files, and the whole tree is removed after the run.
fs::path folder;

// A board with givens and cells of every candidate count.
void BusyBoard() {
  using namespace CNST;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      // i runs 0..9: 0 makes a given, 1..9 shift the candidate mask right by i-1. For example
      // column 1, row 1 gives i = 10 % 10 = 0, a given of Bit[3]; column 1, row 2 gives i = 13 %
      // 10 = 3, the mask shifted by 2.
      const int i = (c * 7 + r * 3) % 10;
      Cells[c][r] = i == 0 ? (GivenBit | Bit[(c + r) % 9 + 1]) : (CandidateMask >> (i - 1)) & CandidateMask;
    }
}

void BM_DrawPrintBoard(benchmark::State& state) {
  BusyBoard();
  for (auto _ : state) CNST::DrawPrintBoard(true);
}
BENCHMARK(BM_DrawPrintBoard)->Unit(benchmark::kMillisecond);

void BM_PrintRunTenPagesOfTwelveToPdf(benchmark::State& state) {
  using namespace CNST;
  WantedLevels = Bit[LevelEasy];
  FillPMs = ApplySolveLogic = false;
  // The form is shared with BM_DrawBoard, so the settings made here stay on it; the end of this
  // benchmark sets print option 0 again.
  frmConfigure& f = forms::form<frmConfigure>();
  f.optPrintGame(1).setValue(true);
  f.txtNumPages.setText("10");
  f.cmbGamesPerPage.setListIndex(6);
  f.chkIncludeSolutions.setValue(1);
  double bytes = 0;
  for (auto _ : state) {
    // Seeding each iteration gives both iterations the same games, so the PDF size is comparable
    // between them.
    TheMainWindowHost().SeedRandom(1234);
    f.cmdPrint_Click();
    // Reading the size and deleting the file are kept out of the time; deleting leaves the folder
    // empty for the next iteration, and bytes keeps the size of the last file listed.
    state.PauseTiming();
    for (const auto& e : fs::directory_iterator(folder / "pdf")) {
      bytes = double(fs::file_size(e.path()));
      fs::remove(e.path());
    }
    state.ResumeTiming();
  }
  state.counters["pdf_bytes"] = bytes;
  f.optPrintGame(0).setValue(true);
}
BENCHMARK(BM_PrintRunTenPagesOfTwelveToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DrawBoard(benchmark::State& state) {
  const bool printTab = state.range(0) != 0;
  // Both arguments select the Print tab, so the two runs differ only in the shown window and
  // ConfigureFormOpen.
  CNST::ConfigTab = TabPrint;
  if (printTab) {
    frmConfigure& f = forms::form<frmConfigure>();
    f.optPrintGame(0).setValue(true);
    f.show();
    if (!forms::testing::waitShown(f)) {
      state.SkipWithError("the configuration window did not show");
      return;
    }
  }
  CNST::ConfigureFormOpen = printTab;
  BusyBoard();
  for (auto _ : state) CNST::DrawBoard();
  state.SetLabel(printTab ? "Print page shows the current game" : "configuration window closed");
}
BENCHMARK(BM_DrawBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Initialize takes the benchmark flags out of argv first, so the test application gets only the
  // rest.
  benchmark::Initialize(&argc, argv);
  forms::testing::TestApplication app(argc, argv);
  // The process id keeps concurrent runs in separate folders.
  folder = fs::temp_directory_path() / ("kestrovan-bench-printing-" + std::to_string(::getpid()));
  fs::create_directories(folder / "pdf");
  forms::testing::setDefaultPrinterQuery([] { return std::string(); });
  forms::testing::setPdfFolder((folder / "pdf").string());
  CNST::ResetProgramState();
  CNST::SetDefaultLook();
  CNST::SetStartupDefaultsBeforeTips();
  CNST::SetStartupDefaultsAfterTips();
  CNST::PrintableWidth = 8.0;
  CNST::PrintableHeight = 10.5;
  // The host is set before the main window is built, and cleared only after the forms are reset.
  CNST::SetHost(&CNST::TheMainWindowHost());
  frmMain& m = forms::testing::formWithoutLoad<frmMain>();
  m.show();
  if (!forms::testing::waitShown(m)) {
    std::fprintf(stderr, "the main window did not show\n");
    return 1;
  }
  // One layout and draw before the runs, so the first timed DrawBoard is not the window's first
  // draw.
  CNST::LayoutMainForm();
  CNST::DrawBoard();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  forms::testing::resetForms();
  CNST::SetHost(nullptr);
  forms::testing::resetPrinter();
  fs::remove_all(folder);
  return 0;
}
