// A search for the slowest boards of one engine call: a hill climb that starts from a random
// board, changes it a little at a time and keeps the change when the call got slower; after a
// long run without progress it starts again from a new board. Random boards rarely show the
// worst cases, which depend on where a search's guesses fall; a climb finds them.
//
//   kestrovan_slow_calls CALL [--seconds N] [--seed N] [--start BOARD] [--cut SECONDS]
//
// It prints each new worst board as it finds it, and at the end the five slowest boards
// found, each timed again (best of three). Times are the thread's CPU time, so a busy machine
// disturbs them little. A solver run longer than --cut seconds (default 20) is stopped and
// counts as that long.
//
// The calls, and the boards they climb over:
//   rate             RateGame, on givens with two or more solutions
//   rate-unique      RateGame, on givens with one solution (the counter and the rating's solve)
//   rate-solve       the rating's solve alone (SolveGame mode 2, every technique), one solution
//   rate-candidates  RateGame on givens of which some hold two or three candidates, as the raw
//                    cell words of a game file may have them (the counter is skipped there)
//   list             the listing of up to 25 solutions (mode 4), on givens
//   solve            Solve this game (mode 1), on givens that have a solution
//   apply            Apply with all 18 techniques and trial and error, on a player's board
//   apply-logic      Apply with all 18 techniques, no trial and error, on a player's board
//   apply-trial      Apply with trial and error and a random set of the 18 techniques, on a
//                    player's board with few givens and few placed digits
//   hint             the hint's three stages (RunAlertLogic 3, 4 and 5), on a player's board
//   explain          the reason for the first alert (RunAlertLogic 2), on a player's board
//   alert            the alert scan with all 18 techniques (RunAlertLogic 1), on a player's board
//
// A player's board is a random solved grid with some givens, some digits placed (a few of
// them wrong), and pencilmarks with candidates struck out, sometimes the cell's own digit. It
// is written as 81 blank-separated cells: "[5]" a given, "127" candidates, "-" none. A board
// of givens is the usual 81 characters, '.' for an empty cell. A board that carries its own
// solve techniques starts with them in hexadecimal, as "&H40000008".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/board_text.h"
#include "engine/cnst.h"
#include "engine/test_boards.h"
#include "support/thread_cpu_time.h"
#include "engine/xy_chains_in_turn.h"

namespace {

using namespace CNST;

double CpuSeconds() { return testsupport::ThreadCpuSeconds(); }

// Stops a solver run that passes the cut, and times the longest gap between its pumps of
// events (the time before the first and after the last included).
class CutHost : public EngineHost {
 public:
  double deadline = 0, lastPump = 0, longestGap = 0;
  bool cut = false;
  void DoEvents() override {
    const double now = CpuSeconds();
    Gap(now);
    if (SearchRunning && now > deadline) {
      SearchRunning = false;
      cut = true;
    }
  }
  void Gap(double now) {
    longestGap = std::max(longestGap, now - lastPump);
    lastPump = now;
  }
};

CutHost& TheHost() {
  static CutHost host;
  return host;
}

struct Board {
  int32_t w[10][10];
  int32_t techniques;  // the solve techniques of the call, 0 for the usual ones
};

void Load(const Board& b) { std::memcpy(Cells, b.w, sizeof Cells); }

// A random solved grid: a known one with its digits relabelled, its rows and columns moved
// within their bands, its bands and stacks moved, and perhaps transposed.
std::string RandomSolvedGrid(std::mt19937& rng) {
  const std::string& base = fixture::kSolvedGrids[rng() % 3];
  int digit[10], row[9], col[9];
  for (int d = 0; d <= 9; ++d) digit[d] = d;
  std::shuffle(digit + 1, digit + 10, rng);
  auto lines = [&](int out[9]) {
    int band[3] = {0, 1, 2};
    std::shuffle(band, band + 3, rng);
    for (int b = 0; b < 3; ++b) {
      int in[3] = {0, 1, 2};
      std::shuffle(in, in + 3, rng);
      for (int k = 0; k < 3; ++k) out[b * 3 + k] = band[b] * 3 + in[k];
    }
  };
  lines(row);
  lines(col);
  const bool transpose = rng() % 2;
  std::string grid(81, '0');
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const int from = transpose ? col[c] * 9 + row[r] : row[r] * 9 + col[c];
      grid[r * 9 + c] = static_cast<char>('0' + digit[base[from] - '0']);
    }
  return grid;
}

int32_t RandomDigitBit(std::mt19937& rng) { return Bit[1 + rng() % 9]; }

// --- Boards of givens ---

// Givens of a random solved grid, each cell with the given chance.
Board RandomGivens(std::mt19937& rng, int percent) {
  const std::string grid = RandomSolvedGrid(rng);
  Board b{};
  for (int i = 0; i < 81; ++i)
    if (static_cast<int>(rng() % 100) < percent) b.w[i % 9 + 1][i / 9 + 1] = GivenBit | Bit[grid[i] - '0'];
  return b;
}

// Adds, removes, moves or changes one given (a given holding several candidates may also
// gain or lose one, when multi is set).
void MutateGivens(Board& b, std::mt19937& rng, bool multi) {
  const int col = 1 + rng() % 9, row = 1 + rng() % 9;
  int32_t& w = b.w[col][row];
  switch (rng() % (multi ? 5 : 4)) {
    case 0:  // add or change
      w = GivenBit | RandomDigitBit(rng);
      break;
    case 1:  // remove
      w = 0;
      break;
    case 2: {  // move
      const int32_t kept = w;
      w = 0;
      b.w[1 + rng() % 9][1 + rng() % 9] = kept ? kept : GivenBit | RandomDigitBit(rng);
      break;
    }
    case 3: {  // change a given's digit
      if (w & GivenBit) w = GivenBit | RandomDigitBit(rng);
      break;
    }
    default:  // a candidate more or less in a given
      if (w & GivenBit) {
        const int32_t more = w ^ RandomDigitBit(rng);
        if (more & CandidateMask) w = more;
      }
      break;
  }
}

int32_t SolutionsOfGivens(const Board& b) {
  Load(b);
  return CountSolutionsOfGivens();
}

std::string GivensText(const Board& b) {
  std::string text(81, '.');
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c)
      if (b.w[c][r] & GivenBit) text[(r - 1) * 9 + c - 1] = static_cast<char>('0' + LowestDigit(b.w[c][r]));
  return text;
}

// --- A player's board ---

Board PlayerBoard(std::mt19937& rng, int mostGivenPercent, int placedPercent) {
  const std::string grid = RandomSolvedGrid(rng);
  Board b{};
  const int givenPercent = static_cast<int>(rng() % mostGivenPercent);
  // Boards of many pairs are where the chain searches work hardest.
  const int pairPercent = static_cast<int>(rng() % 101);
  for (int i = 0; i < 81; ++i) {
    const int32_t own = Bit[grid[i] - '0'];
    int32_t& w = b.w[i % 9 + 1][i / 9 + 1];
    const int roll = rng() % 100;
    if (roll < givenPercent) {
      w = GivenBit | own;
    } else if (roll < givenPercent + placedPercent) {
      w = rng() % 5 ? own : RandomDigitBit(rng);  // a placed digit, now and then wrong
    } else if (static_cast<int>(rng() % 100) < pairPercent) {
      w = own | RandomDigitBit(rng);
    } else {
      w = CandidateMask;
      for (int k = 0; k < 5; ++k)
        if (rng() % 2) w &= ~RandomDigitBit(rng);
      if (rng() % 10) w |= own;
    }
  }
  return b;
}

Board RandomPlayerBoard(std::mt19937& rng) { return PlayerBoard(rng, 40, 10); }

// Changes one cell: a candidate struck out or put back, a digit placed, a given made or
// taken away, a pair, all nine or none.
void MutatePlayerBoard(Board& b, std::mt19937& rng) {
  const int col = 1 + rng() % 9, row = 1 + rng() % 9;
  int32_t& w = b.w[col][row];
  switch (rng() % 8) {
    case 0:
    case 1:
    case 2:
      if (!(w & GivenBit)) w ^= RandomDigitBit(rng);
      break;
    case 3:
      w = RandomDigitBit(rng);
      break;
    case 4:
      w = GivenBit | RandomDigitBit(rng);
      break;
    case 5:
      w = RandomDigitBit(rng) | RandomDigitBit(rng);
      break;
    case 6:
      w = CandidateMask;
      break;
    default:
      w = rng() % 4 ? (w & CandidateMask) : 0;
      break;
  }
}

// A random set of the 18 techniques, with trial and error.
int32_t RandomTechniques(std::mt19937& rng) {
  const int percent = static_cast<int>(rng() % 101);
  int32_t set = TechTrialAndError;
  for (int32_t t = 1; t <= 18; ++t)
    if (static_cast<int>(rng() % 100) < percent) set |= Bit[t];
  return set;
}

std::string PlayerText(const Board& b) {
  std::string text;
  if (b.techniques) {
    char set[16];
    std::snprintf(set, sizeof set, "&H%08X", static_cast<unsigned>(b.techniques));
    text = set;
  }
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c) {
      const int32_t w = b.w[c][r];
      if (!text.empty()) text += ' ';
      std::string digits;
      for (int d = 1; d <= 9; ++d)
        if (w & Bit[d]) digits += static_cast<char>('0' + d);
      if (digits.empty()) digits = "-";
      text += (w & GivenBit) ? "[" + digits + "]" : digits;
    }
  return text;
}

bool ParseBoard(const std::string& text, Board& b) {
  b = Board{};
  if (text.size() == 81 && text.find(' ') == std::string::npos) {
    for (int i = 0; i < 81; ++i) {
      const char ch = text[i];
      if (ch >= '1' && ch <= '9') b.w[i % 9 + 1][i / 9 + 1] = GivenBit | Bit[ch - '0'];
    }
    return true;
  }
  return boardtext::ReadPlayerBoard(text, b.w, b.techniques);
}

// --- The calls ---

struct Call {
  const char* name;
  // Whether the board belongs to the call's family.
  std::function<bool(const Board&)> fits;
  std::function<Board(std::mt19937&)> start;
  std::function<void(Board&, std::mt19937&)> mutate;
  std::function<void()> run;  // on the loaded board, the settings already set
  std::function<std::string(const Board&)> text;
};

void EveryTechniqueSettings() {
  ResetEngineState();
  SolveTechniques = TechniquesFrom(1) & ~TechniquesFrom(TechInferenceChains);
  AlertTechniques = SolveTechniques;
}

void RateFromScratch() {
  ForgetLastRating();
  RateGame();
}

const std::vector<Call>& Calls() {
  const auto givens = [](int percentLow, int percentHigh) {
    return [=](std::mt19937& rng) { return RandomGivens(rng, percentLow + rng() % (percentHigh - percentLow + 1)); };
  };
  const auto mutateGivens = [](Board& b, std::mt19937& rng) { MutateGivens(b, rng, false); };
  const auto player = [](const Board&) { return true; };
  static const std::vector<Call> calls = {
      {"rate", [](const Board& b) { return SolutionsOfGivens(b) == 2; }, givens(8, 25), mutateGivens,
       RateFromScratch, GivensText},
      {"rate-unique", [](const Board& b) { return SolutionsOfGivens(b) == 1; }, givens(30, 45), mutateGivens,
       RateFromScratch, GivensText},
      {"rate-solve", [](const Board& b) { return SolutionsOfGivens(b) == 1; }, givens(30, 45), mutateGivens,
       [] {
         const int32_t kept = SolveTechniques;
         MaxSinglesLinks = MaxRPLinks = MaxXYLinks = LongestChain;
         SolveTechniques = EveryTechnique;
         FillUnknownCells();
         SolveGame(SolveModeRate);
         SolveTechniques = kept;
       },
       GivensText},
      {"rate-candidates",
       [](const Board& b) {
         for (int c = 1; c <= 9; ++c)
           for (int r = 1; r <= 9; ++r)
             if ((b.w[c][r] & GivenBit) && CandidateCount(b.w[c][r]) > 1) return true;
         return false;
       },
       [](std::mt19937& rng) {
         Board b = RandomGivens(rng, 20 + rng() % 20);
         for (int k = 0; k < 3; ++k) {
           int32_t& w = b.w[1 + rng() % 9][1 + rng() % 9];
           if (w & GivenBit) w |= RandomDigitBit(rng);
         }
         return b;
       },
       [](Board& b, std::mt19937& rng) { MutateGivens(b, rng, true); }, RateFromScratch, PlayerText},
      {"list", [](const Board&) { return true; }, givens(8, 30), mutateGivens,
       [] {
         SolveTechniques = ListSolutionsTechniques;
         SolutionsText.clear();
         FillUnknownCells();
         SolveGame(SolveModeList);
       },
       GivensText},
      {"solve", [](const Board& b) { return SolutionsOfGivens(b) >= 1; }, givens(8, 30), mutateGivens,
       [] {
         SolveTechniques = SolveOutrightTechniques;
         FillUnknownCells();
         SolveGame(SolveModeSolve);
       },
       GivensText},
      {"apply", player, RandomPlayerBoard, MutatePlayerBoard,
       [] {
         SolveTechniques |= TechTrialAndError;
         SolveGame(SolveModeApply);
         SolveTechniques &= ~TechTrialAndError;
       },
       PlayerText},
      {"apply-logic", player, RandomPlayerBoard, MutatePlayerBoard, [] { SolveGame(SolveModeApply); },
       PlayerText},
      {"apply-trial", player,
       [](std::mt19937& rng) {
         Board b = PlayerBoard(rng, 15, 3);
         b.techniques = RandomTechniques(rng);
         return b;
       },
       [](Board& b, std::mt19937& rng) {
         if (rng() % 4) {
           MutatePlayerBoard(b, rng);
         } else {
           b.techniques ^= Bit[1 + rng() % 18];
         }
       },
       [] { SolveGame(SolveModeApply); }, PlayerText},
      {"hint", player, RandomPlayerBoard, MutatePlayerBoard,
       [] {
         RunAlertLogic(TechModeHint);
         if (MessageText.empty()) return;
         RunAlertLogic(TechModeHintHouse);
         ClearCellFlags(MarksAndSelectionBits);
         RunAlertLogic(TechModeHintCell);
       },
       PlayerText},
      {"explain", player, RandomPlayerBoard, MutatePlayerBoard,
       [] {
         // The scan marks the alerts untimed; the first alerted cell is selected and explained.
         ClearCellFlags(SelectedBit);
         for (int c = 1; c <= 9; ++c)
           for (int r = 1; r <= 9; ++r)
             if (Cells[c][r] & AlertBit) {
               Cells[c][r] |= SelectedBit;
               RunAlertLogic(TechModeExplain);
               return;
             }
       },
       PlayerText},
      {"alert", player, RandomPlayerBoard, MutatePlayerBoard, [] { RunAlertLogic(TechModeAlert); }, PlayerText},
  };
  return calls;
}

// The call's time on the board, in seconds.
// The longest time without a pump of events in the run that Time or BestOfThree last timed
// (the best of the three).
double LastGap = 0;

double Time(const Call& call, const Board& b, double cut) {
  EveryTechniqueSettings();
  if (b.techniques) SolveTechniques = b.techniques;
  Load(b);
  if (std::strcmp(call.name, "explain") == 0) RunAlertLogic(TechModeAlert);
  CutHost& host = TheHost();
  host.cut = false;
  const double start = CpuSeconds();
  host.deadline = start + cut;
  host.lastPump = start;
  host.longestGap = 0;
  call.run();
  const double end = CpuSeconds();
  host.Gap(end);
  LastGap = host.longestGap;
  return std::min(end - start, cut);
}

double BestOfThree(const Call& call, const Board& b, double cut) {
  double best = cut, gap = 0;
  for (int k = 0; k < 3; ++k) {
    const double t = Time(call, b, cut);
    if (t <= best) {
      best = t;
      gap = LastGap;
    }
  }
  LastGap = gap;
  return best;
}

// --- The hint's and the explanation's XY-chain search, new over plain ---
//
//   hint-xy-ratio     the XY-chain search of the hint's three stages
//   explain-xy-ratio  the XY-chain search of the reason for the first alert
//
// These climb on a ratio instead of a time: the time of the search the dispatcher runs
// (FindShortestXYChain) over the time of the same search done the plain way, each length
// searched alone in turn. Each stage's search runs as the dispatcher would run it once the
// techniques before it found nothing (they leave the board as it was), whether or not they
// do on the board: the ratio is the worst that a hint or an explanation can have. A search
// shorter than a few milliseconds is timed over several runs. With --floor MS, a board whose
// plain search takes less than MS milliseconds scores 0.

struct XYTimes {
  double fresh = 0, plain = 0;  // seconds
};
XYTimes LastXYTimes;

const std::vector<Call>& XYRatioCalls() {
  const auto player = [](const Board&) { return true; };
  static const std::vector<Call> calls = {
      {"hint-xy-ratio", player, RandomPlayerBoard, MutatePlayerBoard, [] {}, PlayerText},
      {"explain-xy-ratio", player, RandomPlayerBoard, MutatePlayerBoard, [] {}, PlayerText},
  };
  return calls;
}

bool IsXYRatioCall(const Call& call) {
  for (const Call& c : XYRatioCalls())
    if (&c == &call) return true;
  return false;
}

// The seconds each search takes on the board, the two timed by turns over several runs when
// they are short.
XYTimes SearchSeconds(const Board& b, const std::function<void()>& fresh, const std::function<void()>& plain) {
  XYTimes total;
  int runs = 0;
  const auto run = [&](const std::function<void()>& search, double& seconds) {
    Load(b);
    MessageText.clear();
    MessageTitle.clear();
    const double start = CpuSeconds();
    search();
    seconds += CpuSeconds() - start;
  };
  do {
    // By turns which goes first, so that neither always finds the caches the other left.
    if (runs % 2 == 0) run(fresh, total.fresh);
    run(plain, total.plain);
    if (runs % 2 == 1) run(fresh, total.fresh);
    ++runs;
  } while (total.fresh + total.plain < 0.005 && runs < 1000);
  return {total.fresh / runs, total.plain / runs};
}

XYTimes TimeXYChainSearches(const Call& call, const Board& b) {
  EveryTechniqueSettings();
  Load(b);
  std::vector<int32_t> modes = {TechModeHint, TechModeHintHouse, TechModeHintCell};
  if (std::strcmp(call.name, "explain-xy-ratio") == 0) {
    // The scan marks the alerts; the first alerted cell is selected, as in "explain".
    modes = {};
    RunAlertLogic(TechModeAlert);
    ClearCellFlags(SelectedBit);
    for (int c = 1; c <= 9 && modes.empty(); ++c)
      for (int r = 1; r <= 9 && modes.empty(); ++r)
        if (Cells[c][r] & AlertBit) {
          Cells[c][r] |= SelectedBit;
          modes = {TechModeExplain};
        }
  }
  Board handed;
  std::memcpy(handed.w, Cells, sizeof Cells);
  const int32_t limit = EffectiveLinkLimit(MaxXYLinks);
  XYTimes times;
  for (const int32_t mode : modes) {
    const XYTimes stage = SearchSeconds(
        handed, [&] { FindShortestXYChain(mode, limit); }, [&] { fixture::XYChainLengthsInTurn(mode, limit); });
    times.fresh += stage.fresh;
    times.plain += stage.plain;
  }
  return times;
}

// --floor MS: boards whose plain search takes less score 0, so a climb looks among searches
// long enough to wait for.
double XYRatioFloor = 0;

double RatioOf(const XYTimes& times) {
  return times.plain > 0 && times.plain >= XYRatioFloor ? times.fresh / times.plain : 0;
}

// Each search's best time over a few timings of both, so that a stray slow run does not
// stand for the board.
XYTimes BestXYTimes(const Call& call, const Board& b, int timings) {
  XYTimes best = TimeXYChainSearches(call, b);
  for (int k = 1; k < timings; ++k) {
    const XYTimes next = TimeXYChainSearches(call, b);
    best.fresh = std::min(best.fresh, next.fresh);
    best.plain = std::min(best.plain, next.plain);
  }
  return best;
}

// What the climb goes by: the call's time, or for the ratio calls new over plain, best of two.
double Score(const Call& call, const Board& b, double cut) {
  if (!IsXYRatioCall(call)) return Time(call, b, cut);
  LastXYTimes = BestXYTimes(call, b, 2);
  return RatioOf(LastXYTimes);
}

// The same, best of three.
double BestScore(const Call& call, const Board& b, double cut) {
  if (!IsXYRatioCall(call)) return BestOfThree(call, b, cut);
  LastXYTimes = BestXYTimes(call, b, 3);
  return RatioOf(LastXYTimes);
}

// A score as printed, right after it was taken.
std::string Shown(const Call& call, double score) {
  char text[96];
  if (IsXYRatioCall(call)) {
    std::snprintf(text, sizeof text, "%9.3f new/plain (%.3f ms / %.3f ms)", score, LastXYTimes.fresh * 1e3,
                  LastXYTimes.plain * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%9.3f ms  gap %7.3f ms", score * 1e3, LastGap * 1e3);
  }
  return text;
}

struct Found {
  double seconds;
  std::string text;
  std::string shown;
};


int Usage() {
  std::fprintf(stderr, "usage: kestrovan_slow_calls CALL [--seconds N] [--seed N] [--start BOARD] [--cut SECONDS]\ncalls:");
  for (const Call& c : Calls()) std::fprintf(stderr, " %s", c.name);
  for (const Call& c : XYRatioCalls()) std::fprintf(stderr, " %s", c.name);
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const Call* call = nullptr;
  for (const Call& c : Calls())
    if (std::strcmp(c.name, argv[1]) == 0) call = &c;
  for (const Call& c : XYRatioCalls())
    if (std::strcmp(c.name, argv[1]) == 0) call = &c;
  if (!call) return Usage();
  double seconds = 60, cut = 20;
  unsigned seed = std::random_device{}();
  std::string startText;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--seconds") {
      seconds = std::atof(argv[i + 1]);
    } else if (flag == "--seed") {
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    } else if (flag == "--start") {
      startText = argv[i + 1];
    } else if (flag == "--cut") {
      cut = std::atof(argv[i + 1]);
    } else if (flag == "--floor") {
      XYRatioFloor = std::atof(argv[i + 1]) * 1e-3;
    } else {
      return Usage();
    }
  }
  SetHost(&TheHost());
  std::mt19937 rng(seed);
  std::printf("%s: seed %u, %.0f s\n", call->name, seed, seconds);

  Board fixed;
  if (!startText.empty() && !ParseBoard(startText, fixed)) {
    std::fprintf(stderr, "a board is 81 characters, or 81 blank-separated cells\n");
    return 2;
  }
  // A family's random boards: drawn until one fits.
  const auto fresh = [&] {
    for (;;) {
      Board b = call->start(rng);
      EveryTechniqueSettings();
      if (call->fits(b)) return b;
    }
  };
  Board current = startText.empty() ? fresh() : fixed;
  double currentTime = Score(*call, current, cut);
  std::printf("%s  the first board\n", Shown(*call, currentTime).c_str());
  std::vector<Found> found;
  double worst = -1;
  long tried = 0, sinceBetter = 0;
  const double end = CpuSeconds() + seconds;
  while (CpuSeconds() < end) {
    Board next = current;
    const int changes = 1 + rng() % 2;
    for (int k = 0; k < changes; ++k) call->mutate(next, rng);
    EveryTechniqueSettings();
    if (!call->fits(next)) continue;
    ++tried;
    const double t = Score(*call, next, cut);
    if (t > currentTime) {
      current = next;
      currentTime = t;
      sinceBetter = 0;
      if (t > worst) {
        worst = t;
        found.push_back({t, call->text(next), Shown(*call, t)});
        std::printf("%s  after %ld  %s\n", found.back().shown.c_str(), tried, found.back().text.c_str());
        std::fflush(stdout);
      }
    } else if (++sinceBetter >= 400) {
      current = fresh();
      currentTime = Score(*call, current, cut);
      sinceBetter = 0;
    }
  }

  // The five slowest boards found, timed again.
  for (Found& f : found) {
    Board b;
    ParseBoard(f.text, b);
    f.seconds = BestScore(*call, b, cut);
    f.shown = Shown(*call, f.seconds);
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.seconds > b.seconds; });
  std::printf("%s: %ld boards tried; the slowest, best of three, with the longest time without a pump of events:\n",
              call->name, tried);
  for (size_t i = 0; i < found.size() && i < 5; ++i)
    std::printf("%s  %s\n", found[i].shown.c_str(), found[i].text.c_str());
  return 0;
}
