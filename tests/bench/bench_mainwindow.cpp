// The main window's speed: the time from the program's start (Qt's start included) to the
// first board on screen, one DrawBoard at the default window size (plain, busy, and with
// strong links and a chain drawn over it), and the window's own repaint.
//
//   GenerateInWindow/level:<L>: GenerateNewGame inside the running program, each puzzle from
//     the same seed three ways: through the window's host (its pumps pass events at most every
//     5 ms, the search banner drawn at most every 50 ms), through the window's host passing
//     events at every pump (as before that limit), and through a host that does neither; the
//     mean times, their ratios to the engine alone, the pumps per puzzle, the share of each
//     window way's time spent in its pumps and the paced way's share in its banners. A fourth
//     way is the Random command itself (Game > New > Random with the program's own host, its
//     checks, the new game's start and the redraw); random_per_engine
//     is its time over the engine's for the same seeds, and the puzzles must be the same. After
//     each command its fixed parts are timed once more: the start's rating (which takes the
//     generator's results), the redraw, the window's repaint, and a rating from scratch.
//
// smoke: ^(BM_DrawBoard.*|GenerateInWindow/level:1)$
#include <benchmark/benchmark.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/environment.h"
#include "forms/printer.h"
#include "forms/testing/driver.h"
#include "gamefiles/frm_about.h"
#include "mainwindow/board_renderer.h"
#include "engine/cnst.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_window_host.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/toolbar.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point started;
double firstBoardMs = -1;

// Notes the first paint of the board picture on screen.
void NoteBoardPaint() {
  if (firstBoardMs < 0)
    firstBoardMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}
forms::Control* BoardPicture() {
  return forms::loaded<frmMain>() ? &forms::form<frmMain>().picBoard : nullptr;
}

void BM_DrawBoardDefaultSize(benchmark::State& state) {
  for (auto _ : state) CNST::DrawBoard();
  state.counters["cell"] = CNST::CellWidth;
}
BENCHMARK(BM_DrawBoardDefaultSize)->Unit(benchmark::kMillisecond);

// The window's own repaint after a command: bevel, margin texts and status line.
void BM_RefreshMainWindow(benchmark::State& state) {
  frmMain& f = forms::form<frmMain>();
  for (auto _ : state) f.refresh();
}
BENCHMARK(BM_RefreshMainWindow)->Unit(benchmark::kMillisecond);

// A busy board: givens, cells of every candidate count, alerts, textures and 3D lines.
void BM_DrawBoardDefaultSizeBusyBoard(benchmark::State& state) {
  int32_t saved[10][10];
  std::memcpy(saved, CNST::Cells, sizeof saved);
  for (int k = 1; k <= 9; ++k)
    for (int j = 1; j <= 9; ++j) {
      const int n = (k * 7 + j * 3) % 10;
      int32_t word = 0;
      for (int d = 1; d <= 9 && d <= std::max(n, 1); ++d) word |= 1 << d;
      if (n == 0) word = CNST::GivenBit | (1 << ((k + j) % 9 + 1));
      if ((k + j) % 11 == 0) word |= CNST::AlertBit;
      CNST::Cells[k][j] = word;
    }
  CNST::PencilmarkGrid = 0;
  CNST::ExposedTexture = 4;
  CNST::UnexposedTexture = 8;
  CNST::BoardTexture = 2;
  CNST::SecondaryGridThickness = 2;
  CNST::SecGrid3D = true;
  CNST::LayoutMainForm();
  for (auto _ : state) CNST::DrawBoard();
  std::memcpy(CNST::Cells, saved, sizeof saved);
}
BENCHMARK(BM_DrawBoardDefaultSizeBusyBoard)->Unit(benchmark::kMillisecond);

// Always strong links over a full-candidate board, with a 20-cell chain to draw: the
// overlays' cost inside one redraw (the win animation redraws every 40 ms).
void BM_DrawBoardDefaultSizeLinksAndChain(benchmark::State& state) {
  int32_t saved[10][10];
  std::memcpy(saved, CNST::Cells, sizeof saved);
  const int32_t savedMode = CNST::StrongLinksMode;
  for (int k = 1; k <= 9; ++k)
    for (int j = 1; j <= 9; ++j) CNST::Cells[k][j] = CNST::CandidateMask;
  // Pairs in a few houses give links; the chain walks bivalue cells on 3 and 8.
  for (int k = 1; k <= 9; ++k) CNST::Cells[k][5] = CNST::Bit[3] | CNST::Bit[8];
  CNST::StrongLinksMode = 2;
  CNST::DigitFilter = CNST::CandidateMask;
  CNST::PencilmarkGrid = 0;
  CNST::PatternX[0] = 20;
  CNST::PatternY[0] = -3;
  for (int i = 1; i <= 20; ++i) {
    CNST::PatternX[i] = (i - 1) % 9 + 1;
    CNST::PatternY[i] = 5;
  }
  CNST::LayoutMainForm();
  for (auto _ : state) CNST::DrawBoard();
  CNST::PatternX[0] = 0;
  CNST::StrongLinksMode = savedMode;
  std::memcpy(CNST::Cells, saved, sizeof saved);
}
BENCHMARK(BM_DrawBoardDefaultSizeLinksAndChain)->Unit(benchmark::kMillisecond);

// A left drag across the board at the default size: every move enters a new cell, so each
// one redraws the board once. The time per move is what the pointer waits for.
void BM_DragAcrossTheBoard(benchmark::State& state) {
  frmMain& f = forms::form<frmMain>();
  auto centre = [](int32_t k, int32_t size, int32_t (*edge)(int32_t)) { return float(edge(k) + size / 2); };
  int64_t moves = 0;
  for (auto _ : state) {
    f.picBoard_MouseDown(1, 0, centre(1, CNST::CellWidth, CNST::ColumnLeft), centre(1, CNST::CellHeight, CNST::RowTop));
    for (int32_t k = 2; k <= 9; ++k) {
      f.picBoard_MouseMove(1, 0, centre(k, CNST::CellWidth, CNST::ColumnLeft), centre(k, CNST::CellHeight, CNST::RowTop));
      f.picBoard_MouseMove(1, 0, centre(k, CNST::CellWidth, CNST::ColumnLeft), centre(k - 1, CNST::CellHeight, CNST::RowTop));
      moves += 2;
    }
  }
  state.SetItemsProcessed(moves);
  // Processor time per move.
  state.counters["per_move"] =
      benchmark::Counter(double(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  CNST::ClearCellFlags(CNST::SelectedBit);
}
BENCHMARK(BM_DragAcrossTheBoard)->Unit(benchmark::kMillisecond);

// The window's host, timing its pumps; with everyPump, each pump passes the events.
class TimedWindowHost : public CNST::MainWindowHost {
 public:
  explicit TimedWindowHost(bool everyPump) : everyPump_(everyPump) {}
  double pumpMs = 0;
  long pumps = 0;
  void DoEvents() override {
    const auto start = Clock::now();
    if (everyPump_)
      forms::DoEvents();
    else
      CNST::MainWindowHost::DoEvents();
    pumpMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ++pumps;
  }
  double bannerMs = 0;
  void ShowSearchProgress() override {
    const auto start = Clock::now();
    CNST::MainWindowHost::ShowSearchProgress();
    bannerMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

 private:
  bool everyPump_;
};

// A host that lets no event through and draws nothing: the engine alone.
class EngineOnlyHost : public CNST::EngineHost {
 public:
  std::mt19937 twister;
  uint32_t NextRandom() override { return static_cast<uint32_t>(twister()); }
};

void BM_GenerateInWindow(benchmark::State& state, int level, int count) {
  using namespace CNST;
  TimedWindowHost window(false), everyPump(true);
  EngineOnlyHost engine;
  std::vector<double> times[4];  // window, every pump, engine alone, the Random command
  // The command's fixed parts, timed again after it: the new game's rating as it starts (from
  // the generator's), the redraw, the window's repaint, and last the rating from scratch.
  double recalledMs = 0, rateMs = 0, drawMs = 0, refreshMs = 0;
  const int32_t wanted = WantedLevels, minGivens = MinGivens, maxGivens = MaxGivens, pattern = RevealPattern;
  const bool applyLogic = ApplySolveLogic;
  // The command's settings checks pass without a question; the game is never modified, so
  // the save question never comes.
  MinGivens = 17;
  MaxGivens = 40;
  RevealPattern = 5;
  ApplySolveLogic = false;
  frmMain& f = forms::form<frmMain>();
  auto givens = [] {
    std::string out;
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) out += (Cells[c][r] & GivenBit) ? char('0' + LowestDigit(Cells[c][r])) : '.';
    return out;
  };
  for (auto _ : state) {
    for (auto* host : {&window, &everyPump}) host->pumpMs = 0, host->pumps = 0, host->bannerMs = 0;
    for (auto& t : times) t.clear();
    for (int i = 0; i < count; ++i) {
      const uint32_t seed = 4000 + static_cast<uint32_t>(level * 100 + i);
      std::string made[3];
      for (int way = 0; way < 3; ++way) {
        if (way < 2) {
          TimedWindowHost& host = way == 0 ? window : everyPump;
          SetHost(&host);
          host.SeedRandom(static_cast<int32_t>(seed));
        } else {
          SetHost(&engine);
          engine.twister.seed(seed);
        }
        WantedLevels = Bit[level];
        GamesScreened = 0;
        const auto start = Clock::now();
        GenerateNewGame();
        times[way].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        for (int c = 1; c <= 9; ++c)
          for (int r = 1; r <= 9; ++r) made[way] += std::to_string(Cells[c][r]) + ",";
      }
      if (made[0] != made[2] || made[1] != made[2]) state.SkipWithError("the hosts made different puzzles");
      const std::string engineGivens = givens();
      SetHost(&TheMainWindowHost());
      TheMainWindowHost().SeedRandom(static_cast<int32_t>(seed));
      WantedLevels = Bit[level];
      GameModified = false;
      const auto start = Clock::now();
      f.mnuGameRandom_Click();
      times[3].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (givens() != engineGivens) state.SkipWithError("the Random command made another puzzle");
      GameModified = false;
      auto timed = [](auto&& work) {
        const auto from = Clock::now();
        work();
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
      };
      recalledMs += timed([] { RateGame(); });
      drawMs += timed([] { DrawBoard(); });
      refreshMs += timed([&] { f.refresh(); });
      rateMs += timed([] {
        ForgetLastRating();
        RateGame();
      });
    }
  }
  SetHost(&TheMainWindowHost());
  WantedLevels = wanted;
  MinGivens = minGivens;
  MaxGivens = maxGivens;
  RevealPattern = pattern;
  ApplySolveLogic = applyLogic;
  auto total = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum;
  };
  state.counters["puzzles"] = count;
  state.counters["engine_mean_ms"] = total(times[2]) / count;
  state.counters["window_mean_ms"] = total(times[0]) / count;
  state.counters["window_per_engine"] = total(times[0]) / total(times[2]);
  state.counters["pump_share"] = window.pumpMs / total(times[0]);
  state.counters["banner_share"] = window.bannerMs / total(times[0]);
  state.counters["every_pump_mean_ms"] = total(times[1]) / count;
  state.counters["every_pump_per_engine"] = total(times[1]) / total(times[2]);
  state.counters["every_pump_share"] = everyPump.pumpMs / total(times[1]);
  state.counters["pumps_per_puzzle"] = static_cast<double>(window.pumps) / count;
  state.counters["random_mean_ms"] = total(times[3]) / count;
  state.counters["random_per_engine"] = total(times[3]) / total(times[2]);
  state.counters["start_rating_ms"] = recalledMs / count;
  state.counters["rating_ms"] = rateMs / count;
  state.counters["redraw_ms"] = drawMs / count;
  state.counters["refresh_ms"] = refreshMs / count;
  // The spread of the ratio over the puzzles.
  std::vector<double> ratios;
  for (int i = 0; i < count; ++i) ratios.push_back(times[3][size_t(i)] / times[2][size_t(i)]);
  std::sort(ratios.begin(), ratios.end());
  state.counters["random_per_engine_min"] = ratios.front();
  state.counters["random_per_engine_median"] = ratios[ratios.size() / 2];
  state.counters["random_per_engine_max"] = ratios.back();
}

}  // namespace

int main(int argc, char** argv) {
  started = Clock::now();
  for (int level = CNST::LevelEasy; level <= CNST::LevelExtreme; ++level)
    benchmark::RegisterBenchmark(("GenerateInWindow/level:" + std::to_string(level)).c_str(), BM_GenerateInWindow,
                                 level, level == CNST::LevelHard ? 6 : 12)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  forms::testing::TestApplication app(argc, argv);
  forms::testing::PaintWatcher probe(BoardPicture, NoteBoardPaint);

  // A program folder of its own, so the settings file lands there.
  const auto folder = std::filesystem::temp_directory_path() / ("Kestrovan Bench " + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  forms::testing::setAppPath(folder.string());
  forms::testing::setDefaultPrinterQuery([] { return std::string(); });

  // The benchmarks run at the start-up's about box; the main window is closed from the
  // program's own loop, once the start-up has returned.
  bool measured = false, closed = false;
  forms::testing::Ticker poll(2, [&] {
    if (measured) {
      if (!closed && !forms::loaded<frmAbout>() && forms::testing::programWaitingForInput()) {
        closed = true;
        forms::testing::closeByCloseBox(forms::form<frmMain>());
      }
      return;
    }
    if (!forms::loaded<frmAbout>() || !forms::form<frmAbout>().visible() ||
        !forms::testing::waitingForInput())
      return;
    measured = true;
    std::printf("start-up to the first board on screen: %.1f ms\n", firstBoardMs);
    frmMain& f = forms::form<frmMain>();
    std::printf("window inner size %.0f x %.0f pixels, board %d x %d\n", f.scaleWidth(), f.scaleHeight(),
                f.picBoardBuild.ImageSurface::width(), f.picBoardBuild.ImageSurface::height());
    benchmark::RunSpecifiedBenchmarks();
    forms::form<frmAbout>().cmdAboutOK.click();
  });
  const int rc = CNST::RunKestrovan(argc, argv);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return rc;
}
