// Stopping long searches, and engine calls that arrive while the engine is running.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "engine/cnst.h"
#include "fixture.h"
#include "puzzles.h"
#include "recording_host.h"
#include "test_boards.h"

namespace {

using namespace CNST;
using fixture::RecordingHost;

const std::string kNeedsGuessing =
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";

// A recording host that also calls back at every DoEvents with the pump's number.
class PumpHost : public RecordingHost {
 public:
  std::function<void(int)> onPump;
  int pumps = 0;
  void DoEvents() override {
    RecordingHost::DoEvents();
    ++pumps;
    if (onPump) onPump(pumps);
  }
};

// The state an engine call may change.
struct EngineState {
  int32_t cells[10][10];
  int32_t history[HistorySlots][10][10];
  int32_t historyCount, undoPosition, givenCount, gameLevel, solveTechniques, alertTechniques;
  int32_t solutionCount, usedTechniques, gamesScreened, searchState, links[3];
  bool gameModified, searchRunning;
  std::string solutionsText, messageText, messageTitle;
  int32_t patternX[82];

  static EngineState Take() {
    EngineState s;
    std::memcpy(s.cells, Cells, sizeof Cells);
    std::memcpy(s.history, GridHistory, sizeof GridHistory);
    s.historyCount = HistoryCount;
    s.undoPosition = UndoPosition;
    s.givenCount = GivenCount;
    s.gameLevel = GameLevel;
    s.solveTechniques = SolveTechniques;
    s.alertTechniques = AlertTechniques;
    s.solutionCount = SolutionCount;
    s.usedTechniques = UsedTechniques;
    s.gamesScreened = GamesScreened;
    s.searchState = SearchState;
    s.links[0] = MaxSinglesLinks;
    s.links[1] = MaxRPLinks;
    s.links[2] = MaxXYLinks;
    s.gameModified = GameModified;
    s.searchRunning = SearchRunning;
    s.solutionsText = SolutionsText;
    s.messageText = MessageText;
    s.messageTitle = MessageTitle;
    std::memcpy(s.patternX, PatternX, sizeof PatternX);
    return s;
  }
  std::string Differences(const EngineState& o) const {
    std::string d;
    if (std::memcmp(cells, o.cells, sizeof cells)) d += " cells";
    for (int slot = 0; slot < HistorySlots; ++slot)
      if (std::memcmp(history[slot], o.history[slot], sizeof history[slot])) d += " slot" + std::to_string(slot);
    if (historyCount != o.historyCount || undoPosition != o.undoPosition) d += " history";
    if (givenCount != o.givenCount) d += " givenCount";
    if (gameLevel != o.gameLevel) d += " gameLevel";
    if (solveTechniques != o.solveTechniques || alertTechniques != o.alertTechniques) d += " techniques";
    if (solutionCount != o.solutionCount || usedTechniques != o.usedTechniques) d += " solveResults";
    if (gamesScreened != o.gamesScreened || searchState != o.searchState) d += " search";
    if (std::memcmp(links, o.links, sizeof links)) d += " links";
    if (gameModified != o.gameModified || searchRunning != o.searchRunning) d += " flags";
    if (solutionsText != o.solutionsText || messageText != o.messageText || messageTitle != o.messageTitle) d += " texts";
    if (std::memcmp(patternX, o.patternX, sizeof patternX)) d += " patternX";
    return d;
  }
  bool operator==(const EngineState& o) const {
    return std::memcmp(cells, o.cells, sizeof cells) == 0 &&
           std::memcmp(history, o.history, sizeof history) == 0 && historyCount == o.historyCount &&
           undoPosition == o.undoPosition && givenCount == o.givenCount && gameLevel == o.gameLevel &&
           solveTechniques == o.solveTechniques && alertTechniques == o.alertTechniques &&
           solutionCount == o.solutionCount && usedTechniques == o.usedTechniques &&
           gamesScreened == o.gamesScreened && searchState == o.searchState &&
           std::memcmp(links, o.links, sizeof links) == 0 && gameModified == o.gameModified &&
           searchRunning == o.searchRunning && solutionsText == o.solutionsText &&
           messageText == o.messageText && messageTitle == o.messageTitle &&
           std::memcmp(patternX, o.patternX, sizeof patternX) == 0;
  }
};

class SearchControlTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// --- stops in the generator ------------------------------------------------------------------

// The kind of solve a pump belongs to, told apart by what the generator and the rating set:
// the rating raises the link limits to 81 and solves with every technique the second time.
enum class SolveKind {
  Removal,
  RatingUniqueness,
  RatingSolve
};

SolveKind KindNow() {
  if (SolveTechniques == EveryTechnique) return SolveKind::RatingSolve;
  return MaxXYLinks == LongestChain ? SolveKind::RatingUniqueness : SolveKind::Removal;
}

void SetUpGeneration() {
  RevealPattern = RevealHorizontalVertical;
  WantedLevels = Bit[LevelEasy];
  MinGivens = 17;
  MaxGivens = 40;
  MaxSinglesLinks = 5;
  MaxRPLinks = 6;
  MaxXYLinks = 7;
  SolveTechniques = 0x6;
  fixture::LoadBoardAllCandidates([] { std::mt19937 rng(3); return fixture::BlankedPuzzle(rng, 40); }());
  Cells[2][2] |= SelectedBit | AlertBit;
  GameLevel = LevelHard;
  GivenCount = 42;
  // Each run generates the same puzzle: a rating remembered from the last run would take
  // the place of the rating's solve, and of its pumps.
  ForgetLastRating();
}

// The seed and SetUpGeneration together fix every input, so the full run and each stopped run
// below go through the same pumps in the same order; only then does a pump number from the full
// run name the same point of a later run.
TEST_F(SearchControlTest, AStopInAnySolveOfTheGeneratorPutsEverythingBack) {
  constexpr uint32_t seed = 2024;
  // A generated puzzle is unique when it is rated, so with the counter the rating goes
  // straight to its full solve; by the ladder it runs its uniqueness pass first.
  for (const UniquenessTest test : {UniquenessTest::Counter, UniquenessTest::Ladder}) {
    // With the counter the pumps fall into removal and the rating's full solve (2 kinds); the
    // ladder adds the rating's uniqueness pass (3).
    const size_t kindsExpected = test == UniquenessTest::Counter ? 2 : 3;
    // A full run first, noting which solve each pump belongs to.
    std::vector<SolveKind> kinds;
    {
      PumpHost host;
      host.SeedRandom(seed);
      SetUpGeneration();
      host.onPump = [&](int) { kinds.push_back(KindNow()); };
      // A run that is not stopped returns -1 here, while each stopped run below must return 0.
      ASSERT_EQ(GenerateNewGame(test), -1);
    }
    // Stop at the first, a middle and the last pump of each kind.
    std::map<SolveKind, std::vector<int>> pumpsOf;
    // Pump numbers are stored 1-based to match PumpHost::pumps, so kinds[0] is pump 1; e.g. kinds
    // {Removal, Removal, RatingSolve} gives Removal {1,2} and RatingSolve {3}.
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) pumpsOf[kinds[i]].push_back(i + 1);
    ASSERT_EQ(pumpsOf.size(), kindsExpected) << "the run must go through every kind of solve";
    EXPECT_EQ(pumpsOf.count(SolveKind::RatingUniqueness), kindsExpected - 2);
    for (const auto& [kind, pumps] : pumpsOf)
      for (int stopAt : {pumps.front(), pumps[pumps.size() / 2], pumps.back()}) {
        PumpHost host;
        host.SeedRandom(seed);
        SetUpGeneration();
        const EngineState before = EngineState::Take();
        SolveKind stoppedIn = SolveKind::Removal;
        host.onPump = [&](int n) {
          if (n != stopAt) return;
          stoppedIn = KindNow();
          // Clearing SearchRunning from inside DoEvents is the stop request, so the check right
          // after the run proves no further pump happened.
          SearchRunning = false;
        };
        EXPECT_EQ(GenerateNewGame(test), 0) << "stop at pump " << stopAt;
        EXPECT_EQ(stoppedIn, kind);
        EXPECT_EQ(host.pumps, stopAt) << "the run went on after the stop";
        EngineState after = EngineState::Take();
        // What a generation may leave changed even when stopped.
        after.solutionCount = before.solutionCount;
        after.usedTechniques = before.usedTechniques;
        after.gamesScreened = before.gamesScreened;
        // The backup history slot and PatternX from index 1 on are excluded too; PatternX[0] is
        // still compared, and the byte count skips exactly that one int32_t.
        std::memcpy(after.history[SlotBackup], before.history[SlotBackup], sizeof after.history[0]);
        std::memcpy(after.patternX + 1, before.patternX + 1, sizeof after.patternX - sizeof(int32_t));
        EXPECT_EQ(after.Differences(before), "") << "stop at pump " << stopAt;
        EXPECT_FALSE(SearchRunning);
        // A stop must leave the search idle, not merely return 0.
        EXPECT_EQ(SearchState, SearchStateNone);
      }
  }
}

// The hook sets rated when any pump falls outside the removal solve, and stops the run at pump
// 4000, so the test asserts that no grid ever reached a rating within those pumps.
TEST_F(SearchControlTest, AGivenRangeThatPatternSevenCannotMeetRunsUntilStopped) {
  PumpHost host;
  host.SeedRandom(77);
  RevealPattern = RevealAllBoxTiling;
  WantedLevels = 0x3E;
  MinGivens = 19;
  MaxGivens = 26;
  MaxXYLinks = 7;
  bool rated = false;
  host.onPump = [&](int n) {
    if (KindNow() != SolveKind::Removal) rated = true;
    if (n == 4000) SearchRunning = false;
  };
  EXPECT_EQ(GenerateNewGame(), 0);
  EXPECT_FALSE(rated);
  EXPECT_GT(GamesScreened, 20);  // more than one grid was tried
  // One progress report per screened game; a count off by one would show a skipped or repeated
  // report.
  EXPECT_EQ(host.Count("ShowSearchProgress"), GamesScreened);
}

TEST_F(SearchControlTest, NoWantedLevelRunsUntilStopped) {
  PumpHost host;
  host.SeedRandom(78);
  // Only bits 0, 6 and 7 are wanted, so the run keeps screening grids until pump 3000 clears
  // SearchRunning.
  WantedLevels = Bit[0] | Bit[6] | Bit[7];
  host.onPump = [&](int n) {
    if (n == 3000) SearchRunning = false;
  };
  EXPECT_EQ(GenerateNewGame(), 0);
  EXPECT_GT(GamesScreened, 1);
}

// --- nested calls ----------------------------------------------------------------------------

struct Outer {
  const char* name;
  std::function<void()> setUp;
  std::function<int32_t()> run;
};

struct Nested {
  const char* name;
  std::function<bool()> call;  // true when the call answered as refused
};

TEST_F(SearchControlTest, CallsFromInsideARunAreRefusedAndChangeNothing) {
  // Each outer call gets its own setUp; run turns RateGame's bool into 1 or 0 so every result
  // compares as an int32_t.
  const Outer outers[] = {
      {"solve", [] { fixture::LoadBoardAllCandidates(kNeedsGuessing); SolveTechniques = SolveOutrightTechniques; },
       [] { return SolveGame(SolveModeSolve); }},
      {"list", [] { fixture::LoadBoardAllCandidates([] { std::mt19937 rng(9); return fixture::BlankedPuzzle(rng, 60); }()); SolveTechniques = ListSolutionsTechniques; },
       [] { return SolveGame(SolveModeList); }},
      {"rate", [] { fixture::LoadBoardAllCandidates(kNeedsGuessing); },
       [] { return RateGame() ? 1 : 0; }},
      {"generate", [] { RevealPattern = RevealRotation180; WantedLevels = 0x3E; MaxGivens = 81; },
       [] { return GenerateNewGame(); }},
  };
  // Each lambda maps its entry point's refused answer to true: 0 for SolveGame and
  // GenerateNewGame, false for RateGame; RunAlertLogic returns nothing, so its refusal shows only
  // in the unchanged state and host calls checked in the pump hook.
  const Nested nesteds[] = {
      {"SolveGame(3)", [] { return SolveGame(SolveModeUnique) == 0; }},
      {"SolveGame(0)", [] { return SolveGame(SolveModeApply) == 0; }},
      {"RateGame", [] { return !RateGame(); }},
      {"GenerateNewGame", [] { return GenerateNewGame() == 0; }},
      {"RunAlertLogic(1)", [] { RunAlertLogic(TechModeAlert); return true; }},
      {"RunAlertLogic(3)", [] { RunAlertLogic(TechModeHint); return true; }},
  };
  // For each outer, a reference run without nesting gives the result, backup slot and cells that
  // every nested variant must reproduce exactly.
  for (const Outer& outer : outers) {
    // The run without nested calls.
    int32_t expectedResult;
    int32_t expectedBackup[10][10], expectedCells[10][10];
    {
      ResetEngineState();
      RecordingHost host;
      // Same seed as the nested runs, so the reference and nested runs draw the same random
      // numbers.
      host.SeedRandom(12);
      outer.setUp();
      expectedResult = outer.run();
      std::memcpy(expectedBackup, GridHistory[SlotBackup], sizeof expectedBackup);
      std::memcpy(expectedCells, Cells, sizeof expectedCells);
    }
    for (const Nested& nested : nesteds) {
      ResetEngineState();
      PumpHost host;
      host.SeedRandom(12);
      outer.setUp();
      // Set only in the nested runs, after setUp; if a nested RunAlertLogic were not refused, it
      // would have techniques to work with and could change the state compared below.
      AlertTechniques = 0x6;
      int tried = 0;
      host.onPump = [&](int n) {
        // Nesting is tried at pumps 3, 10, 17 and so on; the tried check after the run needs the
        // outer call to reach at least three pumps.
        if (n % 7 != 3) return;
        ++tried;
        EXPECT_TRUE(EngineBusy());
        const EngineState before = EngineState::Take();
        // The host's call list is taken before the nested call, so any host call it made would
        // raise the size.
        const size_t calls = host.calls.size();
        EXPECT_TRUE(nested.call()) << nested.name << " inside " << outer.name;
        // The whole engine state must be equal, not only the cells, since a refused call may touch
        // no global at all.
        EXPECT_TRUE(EngineState::Take() == before) << nested.name << " inside " << outer.name;
        EXPECT_EQ(host.calls.size(), calls) << nested.name << " inside " << outer.name;
      };
      EXPECT_EQ(outer.run(), expectedResult) << nested.name << " inside " << outer.name;
      EXPECT_GT(tried, 0);
      // The backup slot and cells after the outer run must match the reference, so a nested call
      // cannot have disturbed the outer run's own work either.
      EXPECT_EQ(std::memcmp(expectedBackup, GridHistory[SlotBackup], sizeof expectedBackup), 0)
          << nested.name << " inside " << outer.name;
      EXPECT_EQ(std::memcmp(expectedCells, Cells, sizeof expectedCells), 0)
          << nested.name << " inside " << outer.name;
      EXPECT_FALSE(EngineBusy());
    }
  }
}

TEST_F(SearchControlTest, EachEntryPointCountsAsOneCallBegun) {
  PumpHost host;
  fixture::LoadBoardAllCandidates(kNeedsGuessing);
  // The counter is read before the solve, so the checks below hold whatever earlier calls in the
  // process did.
  uint64_t before = EngineCallsBegun();
  std::vector<uint64_t> seen;
  host.onPump = [&](int) {
    seen.push_back(EngineCallsBegun());
    // If the refused RateGame counted, later pumps would see a higher value than the first, and
    // seen.back() would differ from seen.front().
    RateGame();  // refused: not a call of its own
  };
  SolveTechniques = SolveOutrightTechniques;
  SolveGame(SolveModeUnique);
  EXPECT_EQ(EngineCallsBegun(), before + 1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), before + 1);
  // The first and last pump both see exactly one more call, so the nested calls in between added
  // none.
  EXPECT_EQ(seen.back(), before + 1);
  // Cleared so the three calls below run with no nested calls.
  host.onPump = nullptr;
  before = EngineCallsBegun();
  RateGame();
  RunAlertLogic(TechModeAlert);
  GenerateNewGame();
  // Three entry points, three calls begun.
  EXPECT_EQ(EngineCallsBegun(), before + 3);
}

TEST_F(SearchControlTest, TheEngineIsFreeAgainAfterEachEntryPoint) {
  RecordingHost host;
  EXPECT_FALSE(EngineBusy());
  fixture::LoadBoardAllCandidates(kNeedsGuessing);
  SolveTechniques = SolveOutrightTechniques;
  SolveGame(SolveModeUnique);
  EXPECT_FALSE(EngineBusy());
  RateGame();
  EXPECT_FALSE(EngineBusy());
  RunAlertLogic(TechModeAlert);
  EXPECT_FALSE(EngineBusy());
  GenerateNewGame();
  EXPECT_FALSE(EngineBusy());
  // A stopped run frees it too.
  host.OnDoEvents(static_cast<int>(host.Count("DoEvents")) + 2, [] { SearchRunning = false; });
  fixture::LoadBoardAllCandidates(kNeedsGuessing);
  // The solve must report SolveResultStopped, and the engine must still be free afterwards.
  EXPECT_EQ(SolveGame(SolveModeSolve), SolveResultStopped);
  EXPECT_FALSE(EngineBusy());
}

}  // namespace
