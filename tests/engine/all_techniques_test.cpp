// All eighteen techniques together on puzzles with known solutions: no technique and no solve
// removes a solution digit, and the hints agree with the alerts.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "board_transforms.h"
#include "engine/cnst.h"
#include "fixture.h"
#include "oracle.h"
#include "puzzles.h"
#include "technique_properties.h"
#include "test_boards.h"

using namespace CNST;
using namespace fixture;

namespace {

// Records the board at the start of every solver pass until the solver first guesses.
class PassRecorder : public EngineHost {
 public:
  std::mt19937 twister{5489};
  bool recording = false;
  std::vector<Board> passes;
  uint32_t NextRandom() override { return static_cast<uint32_t>(twister()); }
  void DoEvents() override {
    if (recording && !(UsedTechniques & TechTrialAndError)) passes.push_back(Snapshot());
  }
};

const char* const kHardPuzzles[] = {
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
    "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
    ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...",
};

struct Puzzle {
  std::string givens, solution;
};

void LoadPuzzle(const Puzzle& p) {
  LoadBoardAllCandidates(p.givens, p.solution);
}

// The puzzles: the hard ones, generated ones of every level from a fixed seed, and known grids
// blanked at random, each with its one solution from the oracle.
const std::vector<Puzzle>& Puzzles() {
  static const std::vector<Puzzle> puzzles = [] {
    std::vector<std::string> givens(kHardPuzzles, kHardPuzzles + 4);
    PassRecorder host;
    SetHost(&host);
    ResetEngineState();
    WantedLevels = 0x3E;
    for (int i = 0; i < 16; ++i) {
      GenerateNewGame();
      givens.push_back(GivensText());
    }
    SetHost(nullptr);
    std::vector<Puzzle> out;
    const auto add = [&out](const std::string& g) {
      std::vector<std::string> solutions;
      if (oracle::CountSolutions(g, 2, &solutions) == 1) out.push_back({g, solutions[0]});
    };
    for (const std::string& g : givens) add(g);
    std::mt19937 rng(31337);
    while (out.size() < 60) add(BlankedPuzzle(rng, 45 + static_cast<int>(rng() % 12)));
    return out;
  }();
  return puzzles;
}

// The boards to test: every pass of each puzzle's rating solve up to its first guess, and
// random boards where every cell holds its solution digit and random others.
const std::vector<Board>& States() {
  static const std::vector<Board> states = [] {
    std::vector<Board> out;
    const std::vector<Puzzle>& puzzles = Puzzles();
    PassRecorder host;
    SetHost(&host);
    for (const Puzzle& p : puzzles) {
      ResetEngineState();
      LoadPuzzle(p);
      SolveTechniques = EveryTechnique;
      host.recording = true;
      SolveGame(SolveModeRate);
      host.recording = false;
      out.insert(out.end(), host.passes.begin(), host.passes.end());
      host.passes.clear();
    }
    std::mt19937 rng(2718);
    for (int i = 0; i < 120; ++i) {
      const Puzzle& p = Puzzles()[i % Puzzles().size()];
      LoadConsistentBoard(p.solution, rng, 20 + static_cast<int>(rng() % 30), 20);
      ThinCandidates(rng, static_cast<int>(rng() % 90));
      out.push_back(Snapshot());
    }
    SetHost(nullptr);
    return out;
  }();
  return states;
}

// After a solve: no solution digit lost and no given changed (bits 0..27).
void CheckSolveIsSound(const Board& before, const std::string& where) {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      const int32_t was = before[c][r], now = Cells[c][r];
      EXPECT_NE(now & (was & SolutionMask) >> 10, 0)
          << where << ": solution digit lost at " << Names({{c, r}}) << "\n"
          << GridText(before);
      if (was & GivenBit) {
        EXPECT_EQ(now & 0x0FFFFFFF, was & 0x0FFFFFFF) << where << ": given " << Names({{c, r}});
      }
    }
}

class AllTechniquesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

TEST_F(AllTechniquesTest, NoTechniqueAndNoSolveRemovesASolutionDigit) {
  ASSERT_GE(Puzzles().size(), 50u);
  long calls = 0;
  int changedByRow[19] = {};
  for (size_t i = 0; i < States().size(); ++i) {
    const Board& state = States()[i];
    const std::string where = "state " + std::to_string(i);
    for (int32_t t = 1; t <= 18; ++t)
      for (int32_t mode : {SolveModeApply, SolveModeRate}) {
        const TechniqueCall row = [t, mode](int32_t, bool& changed) { changed = ApplySolveTechnique(t, mode); };
        if (CheckSoundApply(row, state, MarkBits, where + " technique " + std::to_string(t))) ++changedByRow[t];
        ++calls;
        if (HasFailure()) return;
      }
    LoadForCheck(state);
    SolveTechniques = 0x7FFFE;  // techniques 1..18, no guessing
    SolveGame(SolveModeApply, SolveHistory::Untouched);
    CheckSolveIsSound(state, where + " solve");
    if (HasFailure()) return;
  }
  // Every chain and wing row found something somewhere, or the run proves little.
  for (int32_t t = TechXYWing; t <= TechSinglesChains; ++t) EXPECT_GT(changedByRow[t], 0) << "technique " << t;
  std::cout << "[ soundness ] " << Puzzles().size() << " puzzles, " << States().size() << " boards, " << calls
            << " technique calls and " << States().size() << " solves\n";
}

TEST_F(AllTechniquesTest, HintsAgreeWithTheAlerts) {
  int hinted = 0;
  for (size_t i = 0; i < States().size(); ++i) {
    SCOPED_TRACE("state " + std::to_string(i));
    LoadForCheck(States()[i]);
    AlertTechniques = 0x7FFFE;
    RunAlertLogic(TechModeAlert);
    const CellSet alerts = CellSetWith(AlertBit);
    RunAlertLogic(TechModeHint);
    EXPECT_EQ(MessageText.empty(), alerts.empty()) << Visible(MessageText);
    if (MessageText.empty()) continue;
    ++hinted;
    ClearCellFlags(Mask32(0xF0000400u));
    RunAlertLogic(TechModeHintCell);
    const CellSet selected = CellSetWith(SelectedBit);
    ASSERT_EQ(selected.size(), 1u) << Visible(MessageText);
    EXPECT_EQ(alerts.count(*selected.begin()), 1u) << "the hint selects " << Names(selected);
  }
  EXPECT_GT(hinted, 0);
}

// On the rating boards where the lower techniques are stuck, each chain technique's hint agrees
// with its own alerts, and the cell it selects carries one of them.
TEST_F(AllTechniquesTest, EachChainTechniqueHintsWhereItAlerts) {
  for (int32_t t = TechXYWing; t <= TechSinglesChains; ++t) {
    int stuckBoards = 0;
    for (size_t i = 0; i < States().size(); ++i) {
      SCOPED_TRACE("technique " + std::to_string(t) + ", state " + std::to_string(i));
      LoadForCheck(States()[i]);
      bool lowerFinds = false;
      for (int32_t lower = 1; lower < TechXYWing && !lowerFinds; ++lower) {
        lowerFinds = ApplySolveTechnique(lower, SolveModeApply);
        LoadForCheck(States()[i]);
      }
      if (lowerFinds) continue;
      ++stuckBoards;
      AlertTechniques = Bit[t];
      for (int level = 1; level <= 5; ++level) LevelTechniques[level] = level == 4 ? Bit[t] : 0;
      RunAlertLogic(TechModeAlert);
      const CellSet alerts = CellSetWith(AlertBit);
      RunAlertLogic(TechModeHint);
      EXPECT_EQ(MessageText.empty(), alerts.empty()) << Visible(MessageText);
      if (alerts.empty()) continue;
      ClearCellFlags(Mask32(0xF0000400u));
      RunAlertLogic(TechModeHintCell);
      const CellSet selected = CellSetWith(SelectedBit);
      ASSERT_EQ(selected.size(), 1u);
      EXPECT_EQ(alerts.count(*selected.begin()), 1u);
    }
    for (int level = 1; level <= 5; ++level) LevelTechniques[level] = DefaultLevelTechniques[level];
    EXPECT_GT(stuckBoards, 0);
  }
}

}  // namespace
