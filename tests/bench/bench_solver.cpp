// Speed of the solver, the rating and the generator.
//
//   Uniqueness/<i>, RateGame/<i>: one puzzle each. Puzzles 0..3 are the hard ones below, 4..53
//     the first 50 that GenerateNewGame makes from a fixed seed with every level wanted.
//   UniquenessSummary, RateGameSummary: every puzzle once more, with the median, the worst
//     time and the worst puzzle as counters.
//   Counter/<i>, CounterSummary: the solution counter on the same puzzles as Uniqueness.
//   Generate/level:<L>: GenerateNewGame for level L alone (pattern 5, 17..40 givens), with the
//     games screened per puzzle as a counter.
//   UniquenessCompare/<set>, RateCompare/<set>: side by side in one run, on the same puzzles,
//     best of three per puzzle: the uniqueness test by the ladder (SolveGame in mode 3) and by
//     the counter, or RateGame by either; and, when qqwing is on the PATH, qqwing's own time
//     for `--solve --count-solutions` or `--solve --stats`. Medians and worst times in
//     microseconds, and the ratios of the medians. The sets: generated, 240 puzzles that
//     GenerateNewGame makes with every level wanted; veryhard, the four hard puzzles below
//     and 36 generated Very hard or Extreme ones.
//   GenerateCompare/level:<L>: puzzles of level L alone, each made twice from the same seed,
//     by the ladder and by the counter (they must come out the same), with the mean and the
//     worst time per puzzle each way and the ratio of the means; for level 5, also qqwing's
//     `--generate --difficulty expert`, its whole run divided by the count.
//   NoSolution/<i>: RateGame on a board no solution fits though no house repeats a digit (a
//     pigeonhole or a contradiction over several houses), as written and transposed.
//   SlowRating/<i>: RateGame on the five slowest boards that a search for slow ratings found
//     (tests/bench/slow_calls.cpp): sparse boards with several solutions whose uniqueness test
//     once walked branches without a solution for 7 to 80 s.
//   NoSolutionSummary: 10,000 such boards drawn at random (10..24 givens, none in conflict),
//     best of three each: RateGame, the counter, the listing and Solve this game, with their
//     medians and worst times.
//   SparseListing: the listing (SolveGame in mode 4) on 1,500 random boards of 10..24 givens
//     that have solutions, where branches without a solution once kept it busy for minutes.
//   ApplyTrial/<i>: Apply (SolveGame in mode 0) with trial and error on a player's board and a
//     technique set of its own: the board of 81 open cells and the board of pencilmark pairs
//     with trial and error alone, and the slowest boards and sets that a search for slow
//     applies found (tests/bench/slow_calls.cpp apply-trial), with the result as a counter.
//   Technique/<t>: ladder row t in mode 0 on every puzzle's board where the logic alone gets
//     stuck, link limits 81: the time of a scan that finds nothing, the worst case of a search.
//   ChainCall/<class>/<call>: one chain or wing call in mode 1 with link limits 81 on every
//     board of a class, with the worst time, its board, its steps, the median and the number of
//     calls that spent their step allowance. The calls are XYWing (3, 3), RemotePairs,
//     XYChains (0, 81), SinglesChains and Wings<Size> for Size 3..9. The classes:
//     rating: the board at each pass of every puzzle's rating where the ladder reaches the
//       chains (techniques 1..12 change nothing), with the puzzle of the worst board;
//     pairs: consistent boards whose 18 cells of two digits hold just that pair, the rest given;
//     conjugates: the same 18 cells holding the pair and one more digit, so both digits have a
//       conjugate link in every unit;
//     bivalue<P>: consistent boards whose cells are given with P percent, else hold their
//       solution and one other digit;
//     contradictory: boards no solution fits: every cell {1,2}; every cell a pair of 1..3;
//       random pairs everywhere.
//   SlowAssist/<i>: on the players' boards below, which the searches for slow explanations
//     and hints found (tests/bench/slow_calls.cpp), the reason for the named cell, or the
//     hint's three stages, with every technique.
//   XYChainSearch/<i>: the XY-chain search of the same explanation (of the hint's first stage)
//     beside the same search done the plain way, each length alone in turn: the best time of
//     each, their ratio and the steps each walked.
//
// smoke: ^Uniqueness/0$
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/board_text.h"
#include "engine/chain_search.h"
#include "engine/cnst.h"
#include "engine/test_boards.h"
#include "engine/xy_chains_in_turn.h"

namespace {

using namespace CNST;
using Clock = std::chrono::steady_clock;

class BenchHost : public EngineHost {
 public:
  std::mt19937 twister;
  uint32_t NextRandom() override { return static_cast<uint32_t>(twister()); }
  // While set, every solver pass appends its board.
  std::vector<std::array<std::array<int32_t, 10>, 10>>* passes = nullptr;
  void DoEvents() override {
    if (!passes) return;
    passes->emplace_back();
    std::memcpy(passes->back().data(), Cells, sizeof Cells);
  }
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

void LadderUniqueness(const Words& board) {
  Load(board);
  SolveTechniques = SolveOutrightTechniques;
  SolveGame(SolveModeUnique);
}

// A rating from scratch: a rating of the board just rated takes the remembered results.
void Rating(const Words& board) {
  Load(board);
  ForgetLastRating();
  RateGame();
}

void BM_Uniqueness(benchmark::State& state, int index) {
  Bench();
  const Words board = UniquenessBoard(index);
  ResetEngineState();
  for (auto _ : state) LadderUniqueness(board);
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

void BM_UniquenessSummary(benchmark::State& state) { Summary(state, UniquenessBoard, LadderUniqueness); }

void Count(const Words& board) {
  Load(board);
  benchmark::DoNotOptimize(CountSolutionsOfGivens());
}

void BM_Counter(benchmark::State& state, int index) {
  Bench();
  const Words board = UniquenessBoard(index);
  ResetEngineState();
  int32_t count = 0;
  for (auto _ : state) {
    Load(board);
    count = CountSolutionsOfGivens();
  }
  state.counters["solutions"] = count;
}

void BM_CounterSummary(benchmark::State& state) { Summary(state, UniquenessBoard, Count); }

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

// --- side by side: ladder, counter and qqwing ---------------------------------------------

// Puzzles generated with the given levels wanted, from a fixed seed.
std::vector<std::string> GeneratedPuzzles(uint32_t seed, int32_t wanted, int count) {
  ResetEngineState();
  Bench().twister.seed(seed);
  WantedLevels = wanted;
  std::vector<std::string> puzzles;
  for (int i = 0; i < count; ++i) {
    GenerateNewGame();
    puzzles.push_back(GivensOfBoard());
  }
  return puzzles;
}

const std::vector<std::string>& PuzzleSet(const std::string& name) {
  static std::map<std::string, std::vector<std::string>> sets;
  auto& set = sets[name];
  if (!set.empty()) return set;
  if (name == "generated") set = GeneratedPuzzles(20240612, 0x3E, 240);
  if (name == "veryhard") {
    set.assign(kHard, kHard + kHardCount);
    for (const std::string& p : GeneratedPuzzles(20240613, Bit[LevelVeryHard] | Bit[LevelExtreme], 36)) set.push_back(p);
  }
  return set;
}

Words GivensOf(const std::string& p) {
  Words words{};
  for (int i = 0; i < 81; ++i)
    if (p[i] >= '1' && p[i] <= '9') words.w[i % 9 + 1][i / 9 + 1] = GivenBit | Bit[p[i] - '0'];
  return words;
}

double Micros(Clock::time_point start) { return std::chrono::duration<double, std::micro>(Clock::now() - start).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

bool HaveQqwing() {
  static const bool have = std::system("command -v qqwing >/dev/null 2>&1") == 0;
  return have;
}

// qqwing's own time per puzzle in microseconds, the best of `repeats` runs over the list; empty
// when qqwing is not there or its output cannot be read. `options` add to --solve.
std::vector<double> QqwingTimes(const std::vector<std::string>& puzzles, const std::string& options, int repeats) {
  std::vector<double> best;
  if (!HaveQqwing()) return best;
  char path[] = "/tmp/kestrovan-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return best;
  std::string input;
  for (int r = 0; r < repeats; ++r)
    for (const std::string& p : puzzles) input += p + "\n";
  const bool written = write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size());
  close(fd);
  std::vector<double> times;
  if (written) {
    const std::string command = "qqwing --solve --nosolution --csv --timer " + options + " < " + path;
    if (FILE* out = popen(command.c_str(), "r")) {
      char line[4096];
      int timeField = -1;
      while (std::fgets(line, sizeof line, out)) {
        std::vector<std::string> fields;
        std::stringstream ss(line);
        for (std::string f; std::getline(ss, f, ',');) fields.push_back(f);
        if (timeField < 0) {
          for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].rfind("Time", 0) == 0) timeField = static_cast<int>(i);
          continue;
        }
        if (static_cast<int>(fields.size()) <= timeField || fields[0].find("solved") != std::string::npos) continue;
        times.push_back(std::atof(fields[timeField].c_str()) * 1000.0);
      }
      pclose(out);
    }
  }
  unlink(path);
  if (times.size() != puzzles.size() * repeats) return best;
  best.assign(puzzles.size(), 1e300);
  for (size_t i = 0; i < times.size(); ++i) best[i % puzzles.size()] = std::min(best[i % puzzles.size()], times[i]);
  return best;
}

// Our two ways on every puzzle of a set, best of three each, interleaved so that a busy moment
// of the machine falls on both; then qqwing on the same puzzles.
template <typename Ladder, typename Counter>
void Compare(benchmark::State& state, const std::string& set, Ladder ladder, Counter counter,
             const std::string& qqwingOptions) {
  Bench();
  const std::vector<std::string>& puzzles = PuzzleSet(set);
  std::vector<double> byLadder(puzzles.size(), 1e300), byCounter(puzzles.size(), 1e300);
  for (auto _ : state) {
    ResetEngineState();
    for (size_t i = 0; i < puzzles.size(); ++i) {
      const Words board = GivensOf(puzzles[i]);
      for (int repeat = 0; repeat < 3; ++repeat) {
        auto start = Clock::now();
        const int32_t a = ladder(board);
        byLadder[i] = std::min(byLadder[i], Micros(start));
        start = Clock::now();
        const int32_t b = counter(board);
        byCounter[i] = std::min(byCounter[i], Micros(start));
        if (a != b) state.SkipWithError(("the two ways differ on " + puzzles[i]).c_str());
      }
    }
  }
  const std::vector<double> byQqwing = QqwingTimes(puzzles, qqwingOptions, 3);
  state.counters["puzzles"] = static_cast<double>(puzzles.size());
  state.counters["ladder_median_us"] = Median(byLadder);
  state.counters["ladder_worst_us"] = Worst(byLadder);
  state.counters["counter_median_us"] = Median(byCounter);
  state.counters["counter_worst_us"] = Worst(byCounter);
  state.counters["ladder_per_counter"] = Median(byLadder) / Median(byCounter);
  if (!byQqwing.empty()) {
    state.counters["qqwing_median_us"] = Median(byQqwing);
    state.counters["qqwing_worst_us"] = Worst(byQqwing);
    state.counters["qqwing_per_counter"] = Median(byQqwing) / Median(byCounter);
  }
}

void BM_UniquenessCompare(benchmark::State& state, const std::string& set) {
  auto board = [](Words givens) {
    Load(givens);
    FillUnknownCells();
    std::memcpy(givens.w, Cells, sizeof Cells);
    return givens;
  };
  Compare(
      state, set,
      [&](const Words& w) {
        Load(board(w));
        SolveTechniques = SolveOutrightTechniques;
        SolveGame(SolveModeUnique);
        return SolutionCount;
      },
      [&](const Words& w) {
        Load(board(w));
        return CountSolutionsOfGivens();
      },
      "--count-solutions");
}

void BM_RateCompare(benchmark::State& state, const std::string& set) {
  auto rate = [](UniquenessTest test) {
    return [test](const Words& w) {
      Load(w);
      ForgetLastRating();
      RateGame(test);
      return GameLevel * 100 + UsedTechniques % 97;
    };
  };
  Compare(state, set, rate(UniquenessTest::Ladder), rate(UniquenessTest::Counter), "--stats");
}

void BM_GenerateCompare(benchmark::State& state, int level, int count) {
  std::vector<double> byLadder, byCounter;
  double screened = 0;
  for (auto _ : state) {
    byLadder.clear();
    byCounter.clear();
    for (int i = 0; i < count; ++i) {
      std::string made[2];
      for (const UniquenessTest test : {UniquenessTest::Ladder, UniquenessTest::Counter}) {
        ResetEngineState();
        Bench().twister.seed(3000 + static_cast<uint32_t>(level * 100 + i));
        WantedLevels = Bit[level];
        const auto start = Clock::now();
        GenerateNewGame(test);
        const double ms = Micros(start) / 1000.0;
        (test == UniquenessTest::Ladder ? byLadder : byCounter).push_back(ms);
        made[test == UniquenessTest::Ladder ? 0 : 1] = GivensOfBoard();
        if (test == UniquenessTest::Counter) screened += GamesScreened;
      }
      if (made[0] != made[1]) state.SkipWithError("the two ways made different puzzles");
    }
  }
  auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
  };
  state.counters["puzzles"] = count;
  state.counters["screened_mean"] = screened / count;
  state.counters["ladder_mean_ms"] = mean(byLadder);
  state.counters["ladder_worst_ms"] = Worst(byLadder);
  state.counters["counter_mean_ms"] = mean(byCounter);
  state.counters["counter_worst_ms"] = Worst(byCounter);
  state.counters["ladder_per_counter"] = mean(byLadder) / mean(byCounter);
  if (level == LevelExtreme && HaveQqwing()) {
    const int n = 20;
    const auto start = Clock::now();
    const int status = std::system(("qqwing --generate " + std::to_string(n) + " --difficulty expert --one-line >/dev/null").c_str());
    if (status == 0) {
      const double ms = Micros(start) / 1000.0 / n;
      state.counters["qqwing_expert_mean_ms"] = ms;
      state.counters["qqwing_per_counter"] = ms / mean(byCounter);
    }
  }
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

// Boards of the rating: each pass of every puzzle's rating solve at which techniques 1..12
// change nothing, so the ladder reaches the chains; with the puzzle each comes from.
std::vector<int> ratingBoardPuzzle;
const std::vector<Words>& RatingChainBoards() {
  static std::vector<Words> boards;
  if (!boards.empty()) return boards;
  std::vector<std::array<std::array<int32_t, 10>, 10>> passes;
  std::vector<int> passPuzzle;
  for (int i = 0; i < kPuzzleCount; ++i) {
    // The rating's solve: every technique and guessing, on the givens with all candidates.
    const Words board = UniquenessBoard(i);
    ResetEngineState();
    Load(board);
    SolveTechniques = EveryTechnique;
    Bench().passes = &passes;
    SolveGame(SolveModeRate);
    Bench().passes = nullptr;
    passPuzzle.resize(passes.size(), i);
  }
  for (size_t p = 0; p < passes.size(); ++p) {
    Words words;
    std::memcpy(words.w, passes[p].data(), sizeof words.w);
    Load(words);
    ClearCellFlags(Mask32(0xF0000400u));
    std::memcpy(words.w, Cells, sizeof Cells);
    bool reaches = !IsGridSolved();
    for (int32_t t = 1; t <= TechJellyfish && reaches; ++t) {
      reaches = !ApplySolveTechnique(t, SolveModeRate);
      Load(words);
    }
    if (reaches) {
      boards.push_back(words);
      ratingBoardPuzzle.push_back(passPuzzle[p]);
    }
  }
  return boards;
}

const char* const kGrids[] = {
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179",
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642",
    "812753649943682175675491283154237896369845721287169534521974368438526917796318452",
};

int Solution(int grid, int c, int r) { return kGrids[grid][(r - 1) * 9 + c - 1] - '0'; }

// Consistent boards: the 18 cells of digits a and b hold {a, b} (with one more digit when
// `extra`), every other cell is given.
std::vector<Words> PairBoards(bool extra) {
  std::vector<Words> boards;
  std::mt19937 rng(11);
  for (int g = 0; g < 3; ++g)
    for (int a = 1; a <= 9; ++a)
      for (int b = a + 1; b <= 9; ++b) {
        Words words{};
        for (int c = 1; c <= 9; ++c)
          for (int r = 1; r <= 9; ++r) {
            const int d = Solution(g, c, r);
            int32_t other = 0;
            while (extra && (other == 0 || other == a || other == b)) other = static_cast<int>(rng() % 9) + 1;
            words.w[c][r] = (d == a || d == b) ? (Bit[a] | Bit[b] | (extra ? Bit[other] : 0)) : (GivenBit | Bit[d]);
          }
        boards.push_back(words);
      }
  return boards;
}

// Consistent boards: each cell a given with `givenPercent`, else its solution and one other digit.
std::vector<Words> BivalueBoards(int givenPercent) {
  std::vector<Words> boards;
  std::mt19937 rng(static_cast<uint32_t>(100 + givenPercent));
  for (int g = 0; g < 3; ++g)
    for (int seed = 0; seed < 4; ++seed) {
      Words words{};
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
          const int d = Solution(g, c, r);
          int other;
          do other = static_cast<int>(rng() % 9) + 1;
          while (other == d);
          words.w[c][r] = static_cast<int>(rng() % 100) < givenPercent ? (GivenBit | Bit[d]) : (Bit[d] | Bit[other]);
        }
      boards.push_back(words);
    }
  return boards;
}

// Boards no solution fits.
std::vector<Words> ContradictoryBoards() {
  std::vector<Words> boards;
  Words words{};
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) words.w[c][r] = Bit[1] | Bit[2];
  boards.push_back(words);
  std::mt19937 rng(12);
  for (int digits : {3, 9})
    for (int seed = 0; seed < 3; ++seed) {
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
          const int a = static_cast<int>(rng() % digits) + 1;
          int b;
          do b = static_cast<int>(rng() % digits) + 1;
          while (b == a);
          words.w[c][r] = Bit[a] | Bit[b];
        }
      boards.push_back(words);
    }
  return boards;
}

const std::vector<Words>& BoardClass(const std::string& name) {
  static std::map<std::string, std::vector<Words>> classes;
  const auto known = classes.find(name);
  if (known != classes.end()) return known->second;
  std::vector<Words>& boards = classes[name];
  if (name == "rating") boards = RatingChainBoards();
  if (name == "pairs") boards = PairBoards(false);
  if (name == "conjugates") boards = PairBoards(true);
  if (name.rfind("bivalue", 0) == 0) boards = BivalueBoards(std::stoi(name.substr(7)));
  if (name == "contradictory") boards = ContradictoryBoards();
  return boards;
}

// One chain or wing call in mode 1; the steps it took (0 for the wings).
int64_t ChainCall(const std::string& call) {
  bool changed = false;
  ChainSearchStepsTaken = 0;
  if (call == "XYWing") FindXYChains(TechModeAlert, 3, 3, changed);
  if (call == "RemotePairs") FindRemotePairs(TechModeAlert, changed);
  if (call == "XYChains") FindXYChains(TechModeAlert, 0, LongestChain, changed);
  if (call == "SinglesChains") FindSinglesChains(TechModeAlert, changed);
  if (call.rfind("Wings", 0) == 0) FindWings(TechModeAlert, changed, std::stoi(call.substr(5)));
  return ChainSearchStepsTaken;
}

void BM_ChainCall(benchmark::State& state, const std::string& boardClass, const std::string& call) {
  Bench();
  const std::vector<Words>& boards = BoardClass(boardClass);
  ResetEngineState();
  MaxSinglesLinks = MaxRPLinks = MaxXYLinks = LongestChain;
  std::vector<double> best(boards.size(), 1e300);
  std::vector<int64_t> steps(boards.size(), 0);
  int cutShort = 0;
  for (auto _ : state) {
    cutShort = 0;
    for (size_t i = 0; i < boards.size(); ++i) {
      Load(boards[i]);
      const auto start = Clock::now();
      steps[i] = ChainCall(call);
      best[i] = std::min(best[i], std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      if (steps[i] >= ChainSearchSteps) ++cutShort;
    }
  }
  state.counters["boards"] = static_cast<double>(boards.size());
  if (boards.empty()) return;
  std::vector<double> sorted = best;
  std::sort(sorted.begin(), sorted.end());
  const auto worst = std::max_element(best.begin(), best.end());
  state.counters["median_us"] = sorted[sorted.size() / 2];
  state.counters["worst_us"] = *worst;
  state.counters["worst_board"] = static_cast<double>(worst - best.begin());
  state.counters["worst_steps"] = static_cast<double>(steps[worst - best.begin()]);
  state.counters["cut_short"] = cutShort;
  if (boardClass == "rating") state.counters["worst_puzzle"] = ratingBoardPuzzle[worst - best.begin()];
}

// --- boards without a solution ----------------------------------------------------------

// n givens at random cells, each a digit its column, row and box do not hold yet (a cell that
// has none left is passed over).
std::string RandomGivens(std::mt19937& rng, int n) {
  std::string s(81, '.');
  std::vector<int> order(81);
  for (int i = 0; i < 81; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  int placed = 0;
  for (const int i : order) {
    if (placed == n) break;
    const int r = i / 9, c = i % 9;
    int used = 0;
    for (int k = 0; k < 9; ++k)
      for (const char ch : {s[r * 9 + k], s[k * 9 + c], s[(r / 3 * 3 + k / 3) * 9 + c / 3 * 3 + k % 3]})
        if (ch != '.') used |= 1 << (ch - '1');
    std::vector<int> free;
    for (int d = 0; d < 9; ++d)
      if (!(used & (1 << d))) free.push_back(d);
    if (free.empty()) continue;
    s[i] = static_cast<char>('1' + free[rng() % free.size()]);
    ++placed;
  }
  return s;
}

// Random boards of 10..24 givens from a fixed seed, those with a solution or those without.
std::vector<std::string> RandomSparseBoards(uint32_t seed, size_t count, bool solvable) {
  std::mt19937 rng(seed);
  std::vector<std::string> boards;
  while (boards.size() < count) {
    const std::string p = RandomGivens(rng, 10 + static_cast<int>(rng() % 15));
    Load(GivensOf(p));
    if ((CountSolutionsOfGivens() > 0) == solvable) boards.push_back(p);
  }
  return boards;
}

void List(const Words& givens) {
  Load(givens);
  FillUnknownCells();
  SolveTechniques = ListSolutionsTechniques;
  SolutionsText.clear();
  SolveGame(SolveModeList);
}

void Solve(const Words& givens) {
  Load(givens);
  FillUnknownCells();
  SolveTechniques = SolveOutrightTechniques;
  SolveGame(SolveModeSolve);
}

// RateGame on one board of givens.
void BM_RateGivens(benchmark::State& state, std::string board) {
  Bench();
  const Words givens = GivensOf(board);
  ResetEngineState();
  for (auto _ : state) Rating(givens);
  state.counters["level"] = GameLevel;
}

// Found by a search for the slowest ratings, before the uniqueness test cut its dead guesses.
const std::string kSlowRatings[] = {
    "................3.....5..............5............3.....5.681.4..................",
    "................3.....5........1.....5............3.....5.681.4..................",
    "...74.......2........3....7.96......17..6.3.2......76......................6.....",
    "6..5..............5..61....8......21....8...6........59......7.1........7........",
    "...74.......2........3....7.96......17..6.3.2......76.6....9...............6.....",
};

// Each run on every board, best of three, into the median and worst times of each run.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& boards,
              const std::vector<std::pair<std::string, void (*)(const Words&)>>& runs) {
  Bench();
  std::vector<std::vector<double>> best(runs.size(), std::vector<double>(boards.size(), 1e300));
  for (auto _ : state) {
    ResetEngineState();
    for (size_t i = 0; i < boards.size(); ++i) {
      const Words givens = GivensOf(boards[i]);
      for (size_t k = 0; k < runs.size(); ++k)
        for (int repeat = 0; repeat < 3; ++repeat) {
          const auto start = Clock::now();
          runs[k].second(givens);
          best[k][i] = std::min(best[k][i], Micros(start));
        }
    }
  }
  state.counters["boards"] = static_cast<double>(boards.size());
  for (size_t k = 0; k < runs.size(); ++k) {
    state.counters[runs[k].first + "_median_us"] = Median(best[k]);
    state.counters[runs[k].first + "_worst_us"] = Worst(best[k]);
  }
}

void BM_NoSolutionSummary(benchmark::State& state) {
  Bench();
  ResetEngineState();
  TimeRuns(state, RandomSparseBoards(20261217, 10000, false),
           {{"rate", Rating}, {"counter", Count}, {"list", List}, {"solve", Solve}});
}

void BM_SparseListing(benchmark::State& state) {
  Bench();
  ResetEngineState();
  TimeRuns(state, RandomSparseBoards(20261218, 1500, true), {{"list", List}});
}

// Player's boards with their technique sets, for Apply with trial and error.
const std::string kApplyTrialBoards[] = {
    "&H40000000 " + [] {
      std::string cells;
      for (int i = 0; i < 81; ++i) cells += "123456789 ";
      return cells;
    }(),
    "&H40000000 " + fixture::kPencilmarkPairs,
    // Hidden singles ticked and naked singles not: the board's pencilmarks have no solution,
    // and the search walks their branches until a hidden single puts back a struck-out digit.
    "&H4007FCE4 1256789 49 123456789 8 [1] 1345679 1234568 23456789 3 8 123489 23 12356789 "
    "123456789 1235679 178 19 1345689 1256789 34 123456789 134589 [2] 1235679 1346789 "
    "12356789 26 123456789 1356789 234689 2345679 123456789 9 149 [4] 123456789 123456789 "
    "4678 3456789 2345789 8 1345678 36 78 1235678 123456789 125789 1245678 12345678 123468 "
    "124789 2345689 34678 12456789 18 78 25 589 1345679 49 14 3 1245679 1246789 1234789 "
    "123456789 1246789 12345789 8 1 2346789 1256789 134 245678 23456789 12389 123456789 [1] "
    "12456789 2456789 123789",
    "&H4003D8AC 1356789 19 37 [8] 12 1235789 24 59 1234567 123456789 123456789 123578 1234578 "
    "23456789 123479 123456789 1 128 124568 46 1235789 7 13456789 1235679 1234569 2345689 [8] "
    "34578 134569 1234568 123456789 123456789 24 1345678 2345678 234679 6 1234578 29 124569 "
    "1345689 356 25 47 12345678 123456789 123678 2345678 38 2346789 [7] 12345689 3456789 "
    "1234578 456789 123578 [2] 134579 146789 1234678 23456789 12345679 68 123456789 9 "
    "23456789 12469 123456789 12345689 12478 123456789 123456789 1345789 12489 13 345679 "
    "1245678 69 123456789 123456789 12345678",
    "&H4002DCCC 19 17 39 23 123456789 259 28 235789 2345689 12456789 12356789 1235689 "
    "12346789 14 9 123456789 1234678 34 36 12347 14 1234578 8 1 24789 1245789 4 246789 "
    "12356789 1345689 2356789 234569 235678 1345679 48 1245679 12345689 12345678 [8] "
    "123456789 57 12346789 45 12356789 69 47 235 2345689 345789 [1] [4] 25 2345789 5679 49 "
    "1234579 123456789 123456789 12345689 23456789 23456789 18 12389 9 1234567 1234678 69 "
    "12345689 1345789 1256789 126789 12345679 12356789 12456789 1235678 123456789 12345678 "
    "13456789 13456789 79 1234679",
};

void BM_ApplyTrial(benchmark::State& state, const std::string& text) {
  Bench();
  Words board;
  int32_t techniques = 0;
  if (!boardtext::ReadPlayerBoard(text, board.w, techniques)) {
    state.SkipWithError("not a board of 81 cells");
    return;
  }
  ResetEngineState();
  int32_t result = 0;
  for (auto _ : state) {
    Load(board);
    SolveTechniques = techniques;
    HistoryCount = UndoPosition = 0;
    result = SolveGame(SolveModeApply);
  }
  state.counters["solved"] = result == SolveResultSolved;
}

// --- hints and explanations --------------------------------------------------------------

// A player's board, 81 blank-separated cells ("[5]" a given, "127" candidates, "-" none), and
// the cell whose reason is asked for ("" for the hint).
struct AssistBoard {
  const char* cells;
  const char* explained;
};

const AssistBoard kSlowAssists[] = {
    // The reason is a chain of 18 cells; each length up to it walks some 1.6 times the steps of
    // the one before.
    {"18 26 58 [8] 79 89 48 34 28 [9] 123456789 6 34 23 14 59 [6] 27 [9] [2] 59 79 37 67 68 13 15 "
     "123456789 78 27 19 257 78 36 34 23 28 5 123456789 [9] 1 [9] 78 18 16 8 123456789 [3] 29 [2] 48 "
     "57 - 12368 [5] 136 35 39 7 26 12345679 79 69 29 48 [6] 6 12 36 17 5 48 79 29 1 358 68 67 35 237 "
     "45",
     "H8"},
    // A singles chain explains it; before it the XY-chains' lengths from 25 on each walk most of
    // their allowance, and length 35 spends it.
    {"4 [2] 3 27 1245678 9 59 68 13 123456789 1234569 57 38 79 1689 49 4 1 26 123456789 36 469 36 78 7 "
     "67 26 123456789 78 356789 12345689 [1] 23 16 34 23568 29 8 45 123789 26 23456789 67 59 13 35 6 13 "
     "38 79 29 14 2 - 78 23 [1] 9 48 47 58 19 36 28 24 16 123569 28 17 25 8 39 67 57 123456789 68 19 "
     "123456789 58 49 123456789",
     "A1"},
    // No chain explains it; in turn the lengths walk 196 million steps, each some 1.5 times the one
    // before, and length 21 spends the allowance.
    {"68 2345789 5 18 12356789 57 79 39 12367 123456789 79 56 [9] 17 37 27 12346789 5 27 148 39 "
     "[8] 69 38 69 19 [5] 24 6 25 34 5 5 25 12345789 69 7 [2] 89 [5] 145679 123456789 26 4 38 [4] "
     "79 78 89 28 24 38 - 28 12389 123456789 17 1 9 15 27 35 4 26 12345679 16 49 45 28 14 2 38 [7] "
     "17 123456789 15 6 9 1 29 13",
     "A1"},
    // The slowest explanation the search found with the surveys (a singles chain explains it): in
    // turn the XY-chains' lengths walk 200 million steps, and length 23 spends the allowance.
    {"57 37 38 [1] - - 29 89 26 12345789 123456789 - 8 15 [4] 8 19 68 89 8 245689 45 26 12345678 "
     "[4] [7] 36 36 24 19 25 235678 47 38 19 39 34 [4] [8] 67 23 68 57 [5] 14 4 1245679 49 13 34 "
     "13 [4] 23 23 48 49 68 48 2 257 189 2345689 47 26 14 123456789 39 [9] 6 235679 48 5 34 28 "
     "36789 56 [1] 18 26 79 59",
     "A1"},
    // The explanation whose XY-chain search came closest to the lengths in turn: a chain of 10
    // cells (a naked single explains the cell first).
    {"[6] 123456789 39 189 57 13 17 59 56 6 67 48 2345789 13 2 45 18 8 123456789 38 18 25 [7] "
     "23456789 35 5 14 18 26 [7] 49 245789 39 16 34 123456789 - 58 47 14 123678 48 39 67 13456789 "
     "123456789 12 9 79 26 34 38 58 9 79 49 2346789 26 8 15 45 28 16 18 3 56789 24 4 69 1 47 5 46 "
     "27 12356789 46 8 47 489 58 2346789",
     "A2"},
    // The slowest hint the search found.
    {"23578 123456789 36 1234578 134569 1245678 123456789 123456789 [9] 4 34789 12345679 14 "
     "2346789 1345679 [8] 6 245678 1356789 12679 24569 1356789 234579 1245789 1235678 67 2345679 "
     "1234568 123456789 123589 6 1234789 18 12345678 13456789 135689 1235679 1348 1234579 12345789 "
     "23456789 25 235679 1235679 45 1346789 123456789 123456789 1245679 12345678 9 3 [9] 1234789 "
     "1345789 1356789 2456789 1356789 1234679 145678 12356789 123456789 12456789 12346789 12369 "
     "12345679 [8] 124678 1245679 13456789 1345678 29 134579 123456789 23456789 256789 25679 "
     "123467 1345 4 123678",
     ""},
};

Words PlayerWords(const AssistBoard& board) {
  Words words{};
  int32_t techniques = 0;
  boardtext::ReadPlayerBoard(board.cells, words.w, techniques);
  if (board.explained[0] != '\0') {
    const int col = board.explained[0] == 'J' ? 9 : board.explained[0] - 'A' + 1;
    words.w[col][board.explained[1] - '0'] |= SelectedBit;
  }
  return words;
}

void EveryAlertTechnique() {
  ResetEngineState();
  SolveTechniques = TechniquesFrom(1) & ~TechniquesFrom(TechInferenceChains);
  AlertTechniques = SolveTechniques;
}

void BM_SlowAssist(benchmark::State& state, AssistBoard board) {
  Bench();
  const Words words = PlayerWords(board);
  EveryAlertTechnique();
  for (auto _ : state) {
    Load(words);
    MessageText.clear();
    MessageTitle.clear();
    if (board.explained[0] != '\0') {
      RunAlertLogic(TechModeExplain);
      continue;
    }
    RunAlertLogic(TechModeHint);
    if (MessageText.empty()) continue;
    RunAlertLogic(TechModeHintHouse);
    ClearCellFlags(MarksAndSelectionBits);
    RunAlertLogic(TechModeHintCell);
  }
  state.SetLabel(MessageTitle);
}

void BM_XYChainSearch(benchmark::State& state, AssistBoard board) {
  Bench();
  const Words words = PlayerWords(board);
  EveryAlertTechnique();
  const int32_t mode = board.explained[0] != '\0' ? TechModeExplain : TechModeHint;
  double surveys = 1e300, inTurn = 1e300;
  int64_t walked = 0, inTurnSteps = 0;
  for (auto _ : state) {
    Load(words);
    MessageText.clear();
    auto start = Clock::now();
    walked = FindShortestXYChain(mode, LongestChain);
    surveys = std::min(surveys, Micros(start));
    Load(words);
    MessageText.clear();
    start = Clock::now();
    inTurnSteps = fixture::XYChainLengthsInTurn(mode, LongestChain);
    inTurn = std::min(inTurn, Micros(start));
  }
  state.counters["surveys_ms"] = surveys / 1e3;
  state.counters["in_turn_ms"] = inTurn / 1e3;
  state.counters["ratio"] = surveys / inTurn;
  state.counters["walked"] = static_cast<double>(walked);
  state.counters["in_turn_steps"] = static_cast<double>(inTurnSteps);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 0; i < kPuzzleCount; ++i)
    benchmark::RegisterBenchmark(("Uniqueness/" + std::to_string(i)).c_str(), BM_Uniqueness, i)
        ->Unit(benchmark::kMicrosecond);
  for (int i = 0; i < kPuzzleCount; ++i)
    benchmark::RegisterBenchmark(("RateGame/" + std::to_string(i)).c_str(), BM_RateGame, i)
        ->Unit(benchmark::kMicrosecond);
  for (int i = 0; i < kPuzzleCount; ++i)
    benchmark::RegisterBenchmark(("Counter/" + std::to_string(i)).c_str(), BM_Counter, i)
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("UniquenessSummary", BM_UniquenessSummary)->Iterations(1);
  benchmark::RegisterBenchmark("CounterSummary", BM_CounterSummary)->Iterations(1);
  for (const char* set : {"generated", "veryhard"}) {
    benchmark::RegisterBenchmark(("UniquenessCompare/" + std::string(set)).c_str(), BM_UniquenessCompare,
                                 std::string(set))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(("RateCompare/" + std::string(set)).c_str(), BM_RateCompare, std::string(set))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  for (int level = LevelEasy; level <= LevelExtreme; ++level)
    benchmark::RegisterBenchmark(("GenerateCompare/level:" + std::to_string(level)).c_str(), BM_GenerateCompare,
                                 level, level >= LevelHard ? 12 : 30)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  benchmark::RegisterBenchmark("RateGameSummary", BM_RateGameSummary)->Iterations(1);
  for (int level = LevelEasy; level <= LevelExtreme; ++level)
    benchmark::RegisterBenchmark(("Generate/level:" + std::to_string(level)).c_str(), BM_Generate, level)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  int noSolution = 0;
  for (const std::string& board : fixture::kHiddenDeadEnds)
    for (const std::string& b : {board, fixture::TransposedText(board)})
      benchmark::RegisterBenchmark(("NoSolution/" + std::to_string(noSolution++)).c_str(), BM_RateGivens, b)
          ->Unit(benchmark::kMicrosecond);
  int slowRating = 0;
  for (const std::string& board : kSlowRatings)
    benchmark::RegisterBenchmark(("SlowRating/" + std::to_string(slowRating++)).c_str(), BM_RateGivens, board)
        ->Unit(benchmark::kMillisecond);
  for (size_t i = 0; i < std::size(kSlowAssists); ++i) {
    benchmark::RegisterBenchmark(("SlowAssist/" + std::to_string(i)).c_str(), BM_SlowAssist, kSlowAssists[i])
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("XYChainSearch/" + std::to_string(i)).c_str(), BM_XYChainSearch, kSlowAssists[i])
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::RegisterBenchmark("NoSolutionSummary", BM_NoSolutionSummary)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("SparseListing", BM_SparseListing)->Unit(benchmark::kMillisecond)->Iterations(1);
  int applyTrial = 0;
  for (const std::string& board : kApplyTrialBoards)
    benchmark::RegisterBenchmark(("ApplyTrial/" + std::to_string(applyTrial++)).c_str(), BM_ApplyTrial, board)
        ->Unit(benchmark::kMillisecond);
  for (int32_t t = 1; t <= 18; ++t)
    benchmark::RegisterBenchmark(("Technique/" + std::to_string(t)).c_str(), BM_TechniqueRow, t)
        ->Unit(benchmark::kMicrosecond);
  const std::vector<std::string> calls = {"XYWing", "RemotePairs", "XYChains", "SinglesChains", "Wings3", "Wings4",
                                          "Wings5", "Wings6", "Wings7", "Wings8", "Wings9"};
  for (const char* boardClass : {"rating", "pairs", "conjugates", "bivalue50", "bivalue30", "bivalue0", "contradictory"})
    for (const std::string& call : calls)
      benchmark::RegisterBenchmark(("ChainCall/" + std::string(boardClass) + "/" + call).c_str(), BM_ChainCall,
                                   std::string(boardClass), call)
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(std::string(boardClass) == "rating" ? 5 : 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
