// The file dialog and the game-file reader on large inputs: opening the dialog on a folder of
// 5,000 files, typing in its name box there, and scanning a 100 MB file without digits (both
// free-text passes read it to its end).
// smoke: BM_TypeInTheNameBox
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "forms/form.h"
#include "forms/testing/driver.h"
#include "gamefiles/frm_file.h"
#include "gamefiles/game_file.h"
#include "mainwindow/startup.h"

namespace fs = std::filesystem;

namespace {

// Set in main before any benchmark runs, and deleted with everything under it after they finish.
fs::path g_root;

// A folder of 5,000 game files, made once.
fs::path Folder5000() {
  const fs::path folder = g_root / "5000";
  // The folder is only created when it is absent, so later benchmarks in the same run reuse it.
  if (!fs::exists(folder)) {
    fs::create_directories(folder);
    // Names run from game 100000.sdk (i = 0) to game 134993.sdk (i = 4999), each file holding one
    // byte.
    for (int i = 0; i < 5000; ++i) std::ofstream(folder / ("game " + std::to_string(100000 + i * 7) + ".sdk")) << "x";
  }
  CNST::AppFolder = folder.string() + "/";
  CNST::LastFolder = CNST::AppFolder;
  return folder;
}

frmFile& OpenDialog() {
  // The file-type list is filled again on each call because the form is unloaded between uses.
  frmFile& f = forms::form<frmFile>();
  f.setCaption("Open Game");
  f.cmbFileTypes.addItem("Sudoku files (*.sdk)");
  f.cmbFileTypes.addItem("Text files (*.txt)");
  f.cmbFileTypes.addItem("All files (*.*)");
  f.cmbFileTypes.setListIndex(0);
  return f;
}

void BM_OpenTheDialogOn5000Files(benchmark::State& state) {
  Folder5000();
  for (auto _ : state) {
    frmFile& f = OpenDialog();
    benchmark::DoNotOptimize(f.filFiles.listCount());
    // Unloading and then processing events lets the next iteration start from a newly loaded form.
    forms::unload<frmFile>();
    forms::testing::processEvents();
  }
}
BENCHMARK(BM_OpenTheDialogOn5000Files)->Unit(benchmark::kMillisecond);

void BM_TypeInTheNameBox(benchmark::State& state) {
  Folder5000();
  frmFile& f = OpenDialog();
  // Cycled by i++ % 8; for example, game 1349 is the prefix of the 14 names from game 134902 to
  // game 134993.
  const std::string names[] = {"g", "ga", "game 1", "game 12", "game 130", "game 1349", "", "game 13"};
  size_t i = 0;
  for (auto _ : state) {
    f.txtFileName.setText(names[i++ % 8]);
    benchmark::DoNotOptimize(f.filFiles.topIndex());
  }
  forms::unload<frmFile>();
  forms::testing::processEvents();
}
BENCHMARK(BM_TypeInTheNameBox)->Unit(benchmark::kMicrosecond);

void BM_Scan100MBWithoutDigits(benchmark::State& state) {
  const fs::path p = g_root / "large.txt";
  // Written once, as 100 blocks of 1 MiB of 'x', so the file is 104,857,600 bytes.
  if (!fs::exists(p)) {
    std::ofstream out(p, std::ios::binary);
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 100; ++i) out << block;
  }
  for (auto _ : state) benchmark::DoNotOptimize(CNST::LoadGameFile(p.string()));
  // Matches the file's size, so the reported rate covers the whole file on every pass.
  state.SetBytesProcessed(int64_t(state.iterations()) * 100 * (1 << 20));
}
BENCHMARK(BM_Scan100MBWithoutDigits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  forms::testing::TestApplication app(argc, argv);
  // The process id in the name keeps simultaneous runs in separate folders.
  g_root = fs::temp_directory_path() / ("kestrovan-bench-files-" + std::to_string(::getpid()));
  fs::create_directories(g_root);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(g_root);
  return 0;
}
