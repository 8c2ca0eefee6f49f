// The board commands' speed: the conditional hide of all 81 givens of solved grids (one
// rating per given, column by column), and Show solution(s) on an empty grid (25 solutions
// listed, the 26th ends the search).
//
//   ConditionalHideAll81/grid:<i>: the hide of every given of grid i, the known grids and
//     relabelled, transposed and band-swapped copies of them; after the run the worst and the
//     median of the per-grid means, and the givens each grid kept.
//   ShowSolutionsEmptyGrid: the command on an empty board with the solutions window open.
//
// smoke: ^(ConditionalHideAll81/grid:0|ShowSolutionsEmptyGrid)$
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "engine/cnst.h"
#include "forms/testing/driver.h"
#include "forms/testing/form_without_load.h"
#include "forms/testing/testing.h"
#include "gamefiles/frm_solutions.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid_edits.h"
#include "mainwindow/program_state.h"
#include "mainwindow/settings_store.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kKnownGrids[] = {
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179",
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642",
    "812753649943682175675491283154237896369845721287169534521974368438526917796318452",
};

// Variants of a valid grid that stay valid: a relabelling of the digits, the transpose, and a
// swap of two bands.
std::string Relabel(const std::string& g, int shift) {
  std::string out = g;
  for (char& ch : out) ch = char('1' + (ch - '1' + shift) % 9);
  return out;
}
std::string Transpose(const std::string& g) {
  std::string out = g;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) out[size_t(c * 9 + r)] = g[size_t(r * 9 + c)];
  return out;
}
std::string SwapBands(const std::string& g) {
  return g.substr(27, 27) + g.substr(0, 27) + g.substr(54, 27);
}

std::vector<std::string> Grids() {
  std::vector<std::string> grids;
  for (const char* k : kKnownGrids) {
    const std::string g = k;
    grids.push_back(g);
    grids.push_back(Transpose(g));
    grids.push_back(SwapBands(Relabel(g, 4)));
    grids.push_back(Transpose(SwapBands(g)));
  }
  return grids;
}

void LoadGivens(const std::string& grid) {
  std::memset(CNST::Cells, 0, sizeof CNST::Cells);
  for (int i = 0; i < 81; ++i)
    CNST::Cells[i % 9 + 1][i / 9 + 1] = CNST::GivenBit | CNST::Bit[grid[size_t(i)] - '0'] | CNST::SelectedBit;
  CNST::CountGivenCells();
  CNST::RateGame();
}

std::vector<double> meanMs;
std::vector<int> kept;

void BM_ConditionalHideAll81(benchmark::State& state, std::string grid, size_t index) {
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LoadGivens(grid);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    bool changed = false;
    CNST::HideSelectedCells(true, changed);
    total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    ++runs;
  }
  meanMs[index] = runs ? total / runs : 0;
  kept[index] = CNST::GivenCount;
  state.counters["givens_kept"] = CNST::GivenCount;
}

void BM_ShowSolutionsEmptyGrid(benchmark::State& state) {
  frmMain& f = forms::form<frmMain>();
  forms::form<frmSolutions>().show();
  std::memset(CNST::Cells, 0, sizeof CNST::Cells);
  CNST::FillUnknownCells();
  for (auto _ : state) f.mnuShowSolution_Click();
  state.counters["solutions"] = CNST::SolutionCount;
}
BENCHMARK(BM_ShowSolutionsEmptyGrid)->Name("ShowSolutionsEmptyGrid")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> grids = Grids();
  meanMs.assign(grids.size(), -1);
  kept.assign(grids.size(), 0);
  for (size_t i = 0; i < grids.size(); ++i)
    benchmark::RegisterBenchmark(("ConditionalHideAll81/grid:" + std::to_string(i)).c_str(), BM_ConditionalHideAll81,
                                 grids[i], i)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  forms::testing::TestApplication app(argc, argv);
  CNST::ResetProgramState();
  CNST::SetDefaultLook();
  CNST::SetStartupDefaultsBeforeTips();
  CNST::SetStartupDefaultsAfterTips();
  frmMain& f = forms::testing::formWithoutLoad<frmMain>();
  f.show();
  CNST::LayoutMainForm();
  CNST::PushUndoStep();
  benchmark::RunSpecifiedBenchmarks();

  std::vector<double> measured;
  for (size_t i = 0; i < grids.size(); ++i)
    if (meanMs[i] >= 0) {
      measured.push_back(meanMs[i]);
      std::printf("grid %zu: %.1f ms, %d givens kept\n", i, meanMs[i], kept[i]);
    }
  if (!measured.empty()) {
    std::sort(measured.begin(), measured.end());
    std::printf("conditional hide of 81 givens over %zu grids: worst %.1f ms, median %.1f ms\n",
                measured.size(), measured.back(), measured[measured.size() / 2]);
  }
  benchmark::Shutdown();
  forms::testing::resetForms();
  return 0;
}
