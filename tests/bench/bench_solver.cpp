// Speed of the solver, the rating and the generator.
//
//   Uniqueness/<i>, RateGame/<i>: one puzzle each. Puzzles 0..3 are the hard ones below, 4..53
//     the first 50 that GenerateNewGame makes from a fixed seed with every level wanted.
//   UniquenessSummary, RateGameSummary: every puzzle once more, with the median, the worst
//     time and the worst puzzle as counters.
//   Generate/level:<L>: GenerateNewGame for level L alone (pattern 5, 17..40 givens), with the
//     games screened per puzzle as a counter.
//   Technique/<t>: ladder row t in mode 0 on every puzzle's board where the logic alone gets
//     stuck, link limits 81: the time of a scan that finds nothing, the worst case of a search.
//     The chain rows 13..18 are timed here as soon as the ladder holds them.
//
// smoke: ^Uniqueness/0$
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/cnst.h"

namespace {

using namespace CNST;
using Clock = std::chrono::steady_clock;

class BenchHost : public EngineHost {
 public:
  std::mt19937 twister;
  uint32_t NextRandom() override { return static_cast<uint32_t>(twister()); }
};

BenchHost& Bench() {
  static BenchHost host;
  SetHost(&host);
  return host;
}

const char* const kHard[] = {
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
    "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
    ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...",
};
constexpr int kHardCount = 4;
constexpr int kGeneratedCount = 50;
constexpr int kPuzzleCount = kHardCount + kGeneratedCount;

std::string GivensOfBoard() {
  std::string text(81, '.');
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c)
      if (Cells[c][r] & GivenBit) text[(r - 1) * 9 + c - 1] = static_cast<char>('0' + LowestDigit(Cells[c][r]));
  return text;
}

// The puzzle list; the generated part is made on first use.
const std::string& Puzzle(int index) {
  static std::vector<std::string> puzzles(kHard, kHard + kHardCount);
  if (index >= kHardCount && puzzles.size() == kHardCount) {
    ResetEngineState();
    Bench().twister.seed(20240611);
    WantedLevels = 0x3E;
    for (int i = 0; i < kGeneratedCount; ++i) {
      GenerateNewGame();
      puzzles.push_back(GivensOfBoard());
    }
  }
  return puzzles[index];
}

struct Words {
  int32_t w[10][10];
};

// The puzzle's givens, other cells empty.
Words Givens(int index) {
  const std::string& p = Puzzle(index);
  Words words{};
  for (int i = 0; i < 81; ++i)
    if (p[i] >= '1' && p[i] <= '9') words.w[i % 9 + 1][i / 9 + 1] = GivenBit | Bit[p[i] - '0'];
  return words;
}

void Load(const Words& words) { std::memcpy(Cells, words.w, sizeof Cells); }

// The board of a uniqueness test: the givens and all candidates elsewhere.
Words UniquenessBoard(int index) {
  Load(Givens(index));
  FillUnknownCells();
  Words words;
  std::memcpy(words.w, Cells, sizeof Cells);
  return words;
}

void UniquenessTest(const Words& board) {
  Load(board);
  SolveTechniques = SolveOutrightTechniques;
  SolveGame(SolveModeUnique);
}

void Rating(const Words& board) {
  Load(board);
  RateGame();
}

void BM_Uniqueness(benchmark::State& state, int index) {
  Bench();
  const Words board = UniquenessBoard(index);
  ResetEngineState();
  for (auto _ : state) UniquenessTest(board);
  state.counters["solutions"] = SolutionCount;
}

void BM_RateGame(benchmark::State& state, int index) {
  Bench();
  const Words board = Givens(index);
  ResetEngineState();
  for (auto _ : state) Rating(board);
  state.counters["level"] = GameLevel;
}

// Times every puzzle (best of a few runs each) and reports the median and the worst.
template <typename Prepare, typename Run>
void Summary(benchmark::State& state, Prepare prepare, Run run) {
  Bench();
  std::vector<Words> boards;
  for (int i = 0; i < kPuzzleCount; ++i) boards.push_back(prepare(i));
  std::vector<double> best(kPuzzleCount, 1e300);
  for (auto _ : state) {
    ResetEngineState();
    for (int i = 0; i < kPuzzleCount; ++i)
      for (int repeat = 0; repeat < 3; ++repeat) {
        const auto start = Clock::now();
        run(boards[i]);
        best[i] = std::min(best[i], std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      }
  }
  std::vector<double> sorted = best;
  std::sort(sorted.begin(), sorted.end());
  const auto worst = std::max_element(best.begin(), best.end());
  state.counters["median_us"] = sorted[sorted.size() / 2];
  state.counters["worst_us"] = *worst;
  state.counters["worst_puzzle"] = static_cast<double>(worst - best.begin());
}

void BM_UniquenessSummary(benchmark::State& state) { Summary(state, UniquenessBoard, UniquenessTest); }

void BM_RateGameSummary(benchmark::State& state) { Summary(state, Givens, Rating); }

void BM_Generate(benchmark::State& state, int level) {
  ResetEngineState();
  Bench().twister.seed(1000 + static_cast<uint32_t>(level));
  WantedLevels = Bit[level];
  double screened = 0;
  for (auto _ : state) {
    GamesScreened = 0;
    GenerateNewGame();
    screened += GamesScreened;
  }
  state.counters["screened"] = benchmark::Counter(screened, benchmark::Counter::kAvgIterations);
}

// Each puzzle's board where techniques 1..18 without guessing get stuck (solved boards are
// left out), for timing one ladder row on boards that leave it nothing to find.
const std::vector<Words>& StuckBoards() {
  static std::vector<Words> boards;
  if (!boards.empty()) return boards;
  for (int i = 0; i < kPuzzleCount; ++i) {
    Load(UniquenessBoard(i));
    SolveTechniques = EveryTechnique & ~TechTrialAndError;
    SolveGame(SolveModeRate);
    if (IsGridSolved()) continue;
    Words words;
    std::memcpy(words.w, Cells, sizeof Cells);
    boards.push_back(words);
  }
  return boards;
}

void BM_TechniqueRow(benchmark::State& state, int32_t t) {
  Bench();
  ResetEngineState();
  const std::vector<Words>& boards = StuckBoards();
  MaxSinglesLinks = MaxRPLinks = MaxXYLinks = LongestChain;
  // The best time of each board over the iterations, so a preempted run does not count.
  std::vector<double> best(boards.size(), 1e300);
  for (auto _ : state)
    for (size_t i = 0; i < boards.size(); ++i) {
      Load(boards[i]);
      const auto start = Clock::now();
      ApplySolveTechnique(t, SolveModeRate);
      best[i] = std::min(best[i], std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
  const auto worst = std::max_element(best.begin(), best.end());
  state.counters["boards"] = static_cast<double>(boards.size());
  if (worst != best.end()) {
    state.counters["worst_us"] = *worst;
    state.counters["worst_board"] = static_cast<double>(worst - best.begin());
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 0; i < kPuzzleCount; ++i)
    benchmark::RegisterBenchmark(("Uniqueness/" + std::to_string(i)).c_str(), BM_Uniqueness, i)
        ->Unit(benchmark::kMicrosecond);
  for (int i = 0; i < kPuzzleCount; ++i)
    benchmark::RegisterBenchmark(("RateGame/" + std::to_string(i)).c_str(), BM_RateGame, i)
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("UniquenessSummary", BM_UniquenessSummary)->Iterations(1);
  benchmark::RegisterBenchmark("RateGameSummary", BM_RateGameSummary)->Iterations(1);
  for (int level = LevelEasy; level <= LevelExtreme; ++level)
    benchmark::RegisterBenchmark(("Generate/level:" + std::to_string(level)).c_str(), BM_Generate, level)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  for (int32_t t = 1; t <= 18; ++t)
    benchmark::RegisterBenchmark(("Technique/" + std::to_string(t)).c_str(), BM_TechniqueRow, t)
        ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
