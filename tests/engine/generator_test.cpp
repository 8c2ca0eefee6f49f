// The random numbers, the reveal patterns and the generated puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "engine/cnst.h"
#include "fixture.h"
#include "oracle.h"
#include "puzzles.h"
#include "recording_host.h"
#include "test_boards.h"

namespace {

using namespace CNST;
using fixture::RecordingHost;

// The level set used wherever every level is acceptable; it equals EffectiveWantedLevels(-1).
constexpr int32_t AllLevels = 0x3E;
// The patterns run through removal and generation; RevealNone has its own test.
constexpr int32_t Patterns[] = {RevealRandom, RevealRotation180, RevealDiagonal,
                                RevealBothDiagonals, RevealHorizontal, RevealHorizontalVertical,
                                RevealHorizontalBoxTiling, RevealAllBoxTiling, RevealFullRotation};

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// Turning RevealOrbit's list into a set makes comparisons ignore order; orbit has room for nine
// cells.
std::set<std::pair<int, int>> OrbitSet(int32_t pattern, int32_t col, int32_t row) {
  CellRef orbit[9];
  const int n = RevealOrbit(pattern, col, row, orbit);
  std::set<std::pair<int, int>> cells;
  for (int i = 0; i < n; ++i) cells.insert({orbit[i].col, orbit[i].row});
  return cells;
}

// Checks everything a finished generation promises; returns the puzzle's givens.
std::string CheckGeneratedPuzzle(int32_t pattern, int32_t wanted, int32_t minGivens,
                                 int32_t maxGivens) {
  // Covers the cell-word layout, whole orbits, the given count and its bounds, the level, a unique
  // solution equal to the solution bits, and a search state back at none.
  std::string where = "pattern " + std::to_string(pattern);
  int givens = 0;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      const int32_t word = Cells[c][r];
      const std::string cell = where + " cell " + std::to_string(c) + "," + std::to_string(r);
      // No bits above the flag fields may be left set.
      EXPECT_EQ(word & Mask32(0xFFF00000u), 0) << cell;
      EXPECT_EQ(word & SelectedBit, 0) << cell;
      EXPECT_EQ(CandidateCount((word & SolutionMask) >> 10), 1) << cell;
      if (word & GivenBit) {
        ++givens;
        EXPECT_EQ(word & CandidateMask, (word & SolutionMask) >> 10) << cell;
      } else {
        EXPECT_EQ(word & CandidateMask, 0) << cell;
      }
      // The givens are whole orbits.
      for (const auto& [oc, orow] : OrbitSet(pattern, c, r))
        EXPECT_EQ(Cells[oc][orow] & GivenBit, word & GivenBit) << cell << " and " << oc << "," << orow;
    }
  EXPECT_EQ(GivenCount, givens) << where;
  EXPECT_GE(GivenCount, minGivens) << where;
  EXPECT_LE(GivenCount, maxGivens) << where;
  EXPECT_TRUE(GameLevel >= 1 && GameLevel <= 5 && (wanted & Bit[GameLevel])) << where << " level " << GameLevel;
  const std::string puzzle = fixture::GivensText();
  std::vector<std::string> solutions;
  // A limit of 2 is enough to tell a unique puzzle from one with several solutions.
  EXPECT_EQ(oracle::CountSolutions(puzzle, 2, &solutions), 1) << puzzle;
  if (!solutions.empty()) {
    EXPECT_EQ(fixture::SolutionBitsText(), solutions[0]) << puzzle;
  }
  EXPECT_EQ(SearchState, SearchStateNone);
  return puzzle;
}

// --- random numbers --------------------------------------------------------------------------

TEST_F(GeneratorTest, TwisterStreamIsTheStandardOne) {
  // 5489 is mt19937's default seed, and the standard requires its 10000th output to be 4123659995,
  // which is why 9999 values are discarded first.
  std::mt19937 seeded(5489);
  EXPECT_EQ(seeded(), 3499211612u);
  std::mt19937 byDefault;
  byDefault.discard(9999);
  EXPECT_EQ(byDefault(), 4123659995u);
  // The engine's own host draws from the same stream.
  std::mt19937 reference;
  // With the state reset in SetUp, the first five draws of the engine host equal a default-seeded
  // mt19937.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(EngineHost().NextRandom(), static_cast<uint32_t>(reference()));
}

TEST_F(GeneratorTest, RealNumbersAreTheRawOutputOverTwoToThe32) {
  RecordingHost host;
  std::vector<uint32_t> values = {0u, 1u, 0x80000000u, 0xFFFFFFFFu};
  // The edges where Int(u * 9) steps up.
  for (uint64_t j = 1; j <= 8; ++j) {
    // Computed in 64 bits because j << 32 overflows 32. For j = 1 the edge is 477218588: 477218588
    // × 9 = 4294967292 is below 2^32, so the result is digit 1, while edge + 1 gives 4294967301,
    // digit 2.
    const uint32_t edge = static_cast<uint32_t>((j << 32) / 9);
    values.insert(values.end(), {edge - 1, edge, edge + 1});
  }
  host.ScriptRandom(values);
  for (uint32_t k : values) {
    const double u = genrand_real2();
    EXPECT_EQ(u, k / 4294967296.0);
    EXPECT_LT(u, 1.0);
    // The floating product must agree with the exact integer form on both sides of each step.
    EXPECT_EQ(static_cast<uint64_t>(u * 9) + 1, (static_cast<uint64_t>(k) * 9 >> 32) + 1) << k;
  }
}

TEST_F(GeneratorTest, RandomCellsDrawTheColumnFirst) {
  // A full grid with its solution bits; pattern 0 takes three drawn cells away untested.
  RecordingHost host;
  fixture::LoadBoardAllCandidates(fixture::kSolvedGrids[0], fixture::kSolvedGrids[0]);
  // A ceiling division plus one puts the raw value just past the step into index: draw(1) = 1, and
  // draw(3) = 954437178, whose × 9 >> 32 is 2, giving index 3.
  auto draw = [](int32_t index) { return static_cast<uint32_t>(((uint64_t{1} << 32) * (index - 1) + 8) / 9 + 1); };
  // Column 3 row 7, then column 3 row 7 again (no longer a given: drawn again), column 9
  // row 1, column 1 row 9.
  host.ScriptRandom({draw(3), draw(7), draw(3), draw(7), draw(9), draw(1), draw(1), draw(9)});
  RevealPattern = RevealRandom;
  // Pattern 0 removes single cells, and with a full grid each removal here leaves the puzzle
  // unique.
  EXPECT_EQ(RemoveGivensByPattern(), -1);
  EXPECT_EQ(Cells[3][7] & GivenBit, 0);
  EXPECT_EQ(Cells[9][1] & GivenBit, 0);
  EXPECT_EQ(Cells[1][9] & GivenBit, 0);
  // Every cell has been tried.
  EXPECT_EQ(fixture::CellsWith(MarkBit3).size(), 81u * 3 - 1);
}

// --- reveal patterns -------------------------------------------------------------------------

TEST_F(GeneratorTest, OrbitsPartitionTheBoard) {
  // Checks each pattern number from 0 to 9. Every orbit starts at its own cell, has no duplicates,
  // stays on the board and is closed (each member has the same orbit), and the distinct orbits sum
  // to 81 cells.
  for (int32_t pattern = 0; pattern <= 9; ++pattern) {
    int covered = 0;
    std::set<std::set<std::pair<int, int>>> orbits;
    for (int32_t c = 1; c <= 9; ++c)
      for (int32_t r = 1; r <= 9; ++r) {
        CellRef orbit[9];
        const int n = RevealOrbit(pattern, c, r, orbit);
        ASSERT_GE(n, 1);
        EXPECT_EQ(orbit[0].col, c);
        EXPECT_EQ(orbit[0].row, r);
        const auto cells = OrbitSet(pattern, c, r);
        EXPECT_EQ(cells.size(), static_cast<size_t>(n)) << "a cell listed twice";
        for (const auto& [mc, mr] : cells) {
          EXPECT_TRUE(mc >= 1 && mc <= 9 && mr >= 1 && mr <= 9);
          EXPECT_EQ(OrbitSet(pattern, mc, mr), cells) << "pattern " << pattern << " cell " << c << "," << r;
        }
        // A cell's size counts only for the first time its orbit is seen.
        if (orbits.insert(cells).second) covered += n;
      }
    EXPECT_EQ(covered, 81) << "pattern " << pattern;
  }
}

// The expected orbits: 180° turn (c,r)→(10−c,10−r), diagonal swap, both diagonals, left-right
// mirror, both mirrors, the same spot in each box of the band or of the whole board, and quarter
// turns (2,3)→(3,8)→(8,7)→(7,2).
TEST_F(GeneratorTest, OrbitsFollowTheirSymmetry) {
  struct Case {
    int32_t pattern, col, row;
    std::set<std::pair<int, int>> orbit;
  } cases[] = {
      {RevealRandom, 2, 3, {{2, 3}}},
      {RevealRotation180, 2, 3, {{2, 3}, {8, 7}}},
      {RevealRotation180, 5, 5, {{5, 5}}},
      {RevealDiagonal, 2, 3, {{2, 3}, {3, 2}}},
      {RevealDiagonal, 4, 4, {{4, 4}}},
      {RevealBothDiagonals, 2, 3, {{2, 3}, {3, 2}, {7, 8}, {8, 7}}},
      {RevealBothDiagonals, 2, 2, {{2, 2}, {8, 8}}},
      {RevealBothDiagonals, 2, 8, {{2, 8}, {8, 2}}},
      {RevealBothDiagonals, 5, 5, {{5, 5}}},
      {RevealHorizontal, 2, 3, {{2, 3}, {8, 3}}},
      {RevealHorizontal, 5, 3, {{5, 3}}},
      {RevealHorizontalVertical, 2, 3, {{2, 3}, {8, 3}, {2, 7}, {8, 7}}},
      {RevealHorizontalVertical, 5, 3, {{5, 3}, {5, 7}}},
      {RevealHorizontalVertical, 5, 5, {{5, 5}}},
      {RevealHorizontalBoxTiling, 8, 3, {{8, 3}, {2, 3}, {5, 3}}},
      {RevealAllBoxTiling, 5, 9, {{2, 3}, {5, 3}, {8, 3}, {2, 6}, {5, 6}, {8, 6}, {2, 9}, {5, 9}, {8, 9}}},
      {RevealNone, 2, 3, {{2, 3}}},
      {RevealFullRotation, 2, 3, {{2, 3}, {3, 8}, {8, 7}, {7, 2}}},
      {RevealFullRotation, 5, 5, {{5, 5}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OrbitSet(c.pattern, c.col, c.row), c.orbit) << "pattern " << c.pattern << " cell " << c.col << "," << c.row;
}

// --- the grid and the removal ----------------------------------------------------------------

TEST_F(GeneratorTest, RandomGridIsCompleteAndValid) {
  RecordingHost host;
  std::set<std::string> grids;
  // Four seeds must give four distinct grids. Each cell must be a given with exactly one solution
  // digit and no candidate bits, and the oracle's count of 1 confirms the grid is valid.
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    host.SeedRandom(seed);
    FillRandomGrid();
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        const int32_t word = Cells[c][r];
        EXPECT_EQ(word & GivenBit, GivenBit);
        EXPECT_EQ(CandidateCount((word & SolutionMask) >> 10), 1);
        EXPECT_EQ(word & ~(GivenBit | SolutionMask), 0);
      }
    const std::string grid = fixture::SolutionBitsText();
    EXPECT_EQ(oracle::CountSolutions(grid, 2), 1) << grid;
    grids.insert(grid);
  }
  EXPECT_EQ(grids.size(), 4u);
}

TEST_F(GeneratorTest, RemovalKeepsOneSolutionAndTriesEveryCellOnce) {
  RecordingHost host;
  for (int32_t pattern : Patterns) {
    host.SeedRandom(static_cast<uint32_t>(pattern) + 10);
    // Only solution bits to start with: no givens and no candidates.
    fixture::LoadBoardNoCandidates(std::string(81, '.'), fixture::kSolvedGrids[2]);
    RevealPattern = pattern;
    SolveTechniques = 0x6;
    EXPECT_EQ(RemoveGivensByPattern(), -1);
    EXPECT_EQ(fixture::CellsWith(MarkBit3).size(), 81u * 3 - 1) << pattern;
    std::string puzzle = fixture::GivensText();
    EXPECT_EQ(oracle::CountSolutions(puzzle, 2), 1) << pattern << " " << puzzle;
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        const int32_t word = Cells[c][r];
        const int32_t digit = (word & SolutionMask) >> 10;
        EXPECT_EQ(digit, Bit[fixture::SolutionDigit(fixture::kSolvedGrids[2], c, r)]);
        // Afterwards, givens hold just their solution digit and every other cell holds all nine
        // candidates.
        EXPECT_EQ(word & CandidateMask, (word & GivenBit) ? digit : CandidateMask);
      }
    // RemoveGivensByPattern leaves SolveTechniques at SolveOutrightTechniques whatever it was
    // before; GeneratedPuzzlesKeepEveryPromise checks that GenerateNewGame restores the caller's
    // value.
    EXPECT_EQ(SolveTechniques, SolveOutrightTechniques);  // the generator puts it back, not this
  }
}

// --- generated puzzles -----------------------------------------------------------------------

TEST_F(GeneratorTest, GeneratedPuzzlesKeepEveryPromise) {
  RecordingHost host;
  for (int32_t pattern : Patterns)
    for (uint32_t seed : {7u, 8u}) {
      // seed × 100 + pattern gives each run its own stream.
      host.SeedRandom(seed * 100 + static_cast<uint32_t>(pattern));
      RevealPattern = pattern;
      WantedLevels = AllLevels;
      MinGivens = 17;
      MaxGivens = 81;
      // An arbitrary value, used only to see that generation restores it.
      SolveTechniques = 0x1234;
      GamesScreened = 5;
      const int before = host.Count("ShowSearchProgress");
      ASSERT_EQ(GenerateNewGame(), -1);
      CheckGeneratedPuzzle(pattern, AllLevels, 17, 81);
      EXPECT_EQ(SolveTechniques, 0x1234);
      // GamesScreened grows by exactly one per ShowSearchProgress call made during this
      // generation.
      EXPECT_EQ(GamesScreened - 5, host.Count("ShowSearchProgress") - before);
      if (pattern == RevealAllBoxTiling) {
        // All-box-tiling orbits are nine cells each, so the given count is a multiple of 9.
        EXPECT_EQ(GivenCount % 9, 0);
      }
    }
}

TEST_F(GeneratorTest, DefaultSettingsGiveAnEasyPuzzleOfSeventeenToFortyGivens) {
  RecordingHost host;
  for (uint32_t seed : {1u, 2u, 3u}) {
    host.SeedRandom(seed);
    ResetEngineSettings();
    ASSERT_EQ(GenerateNewGame(), -1);
    CheckGeneratedPuzzle(RevealHorizontalVertical, Bit[LevelEasy], 17, 40);
    EXPECT_EQ(GameLevel, LevelEasy);
  }
}

TEST_F(GeneratorTest, PatternNoneLeavesOnlyTheSolution) {
  RecordingHost host;
  RevealPattern = RevealNone;
  GamesScreened = 3;
  SolutionCount = 9;
  // SolutionCount is preset to 9 but not checked afterwards.
  ASSERT_EQ(GenerateNewGame(), -1);
  EXPECT_EQ(GivenCount, 0);
  EXPECT_EQ(GameLevel, LevelMultipleSolutions);
  EXPECT_EQ(GamesScreened, 3);
  EXPECT_EQ(host.Count("ShowSearchProgress"), 0);
  EXPECT_EQ(host.Count("DoEvents"), 0);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(Cells[c][r] & ~SolutionMask, 0);
  EXPECT_EQ(oracle::CountSolutions(fixture::SolutionBitsText(), 2), 1);
  EXPECT_EQ(SearchState, SearchStateNone);
}

TEST_F(GeneratorTest, SettingsFromAFileActAsTheirSaneValues) {
  EXPECT_EQ(EffectiveRevealPattern(-1), 5);
  EXPECT_EQ(EffectiveRevealPattern(10), 5);
  EXPECT_EQ(EffectiveRevealPattern(9), 9);
  EXPECT_EQ(EffectiveRevealPattern(0), 0);
  EXPECT_EQ(EffectiveWantedLevels(-1), 0x3E);
  EXPECT_EQ(EffectiveWantedLevels(Bit[0] | Bit[6] | Bit[7]), 0);
  EXPECT_EQ(EffectiveLinkLimit(-1), 81);
  EXPECT_EQ(EffectiveLinkLimit(82), 81);
  EXPECT_EQ(EffectiveLinkLimit(0), 0);
  EXPECT_EQ(EffectiveLinkLimit(81), 81);

  // A pattern out of range generates as pattern 5; levels beyond 1..5 are not wanted.
  auto first = [](int32_t pattern, int32_t wanted) {
    RecordingHost host;
    host.SeedRandom(31);
    RevealPattern = pattern;
    WantedLevels = wanted;
    EXPECT_EQ(GenerateNewGame(), -1);
    return fixture::GivensText();
  };
  const std::string reference = first(RevealHorizontalVertical, Bit[LevelEasy]);
  EXPECT_EQ(first(42, Bit[LevelEasy]), reference);
  EXPECT_EQ(first(-3, Bit[LevelEasy] | Bit[0] | Bit[6] | Bit[7] | Bit[31]), reference);
}

TEST_F(GeneratorTest, ARequiredTechniqueOfAHigherLevelIsNotAskedOf) {
  RecordingHost host;
  host.SeedRandom(5);
  WantedLevels = Bit[LevelMedium];
  MaxGivens = 81;
  // Hidden pairs rate above the wanted Medium level, so a Medium puzzle is still generated without
  // being asked to need them.
  LevelTechniques[6] = Bit[TechHiddenPairs];  // rated Hard
  ASSERT_EQ(GenerateNewGame(), -1);
  EXPECT_EQ(GameLevel, LevelMedium);
  CheckGeneratedPuzzle(RevealHorizontalVertical, Bit[LevelMedium], 17, 81);
}

TEST_F(GeneratorTest, ARequiredTechniqueOfThePuzzlesLevelIsUsed) {
  RecordingHost host;
  host.SeedRandom(6);
  WantedLevels = Bit[LevelEasy] | Bit[LevelMedium];
  MaxGivens = 81;
  LevelTechniques[6] = Bit[TechNakedPairs];  // rated Medium
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(GenerateNewGame(), -1);
    if (GameLevel == LevelMedium) {
      // Only Medium puzzles must use naked pairs; the three puzzles come from one continuing
      // stream.
      EXPECT_NE(UsedTechniques & Bit[TechNakedPairs], 0);
    }
    // Easy puzzles are not asked for a Medium technique.
    EXPECT_TRUE(GameLevel == LevelEasy || GameLevel == LevelMedium);
  }
}

// The first puzzles of fixed runs. Each pinned puzzle was checked before pinning: unique by
// the oracle, givens matching its solution bits, whole orbits of its pattern (the checks run
// again here).
TEST_F(GeneratorTest, AFixedSeedGivesAFixedPuzzleSequence) {
  // first and second are consecutive puzzles of one seeded stream, as GivensText prints them.
  struct Run {
    int32_t pattern, wanted, maxGivens;
    uint32_t seed;
    const char* first;
    const char* second;
  } runs[] = {
      {RevealRandom, AllLevels, 81, 1001,
       "...97.6.2.3..........6....8..53..8..682...5.....5.91.....7.3....4...8...9....5.1.",
       "............39..283.9..5....4..32....1.8....56..7.4..35......6........4.1...8...9"},
      {RevealRotation180, AllLevels, 81, 1002,
       "..24.5....7..1.8..8....2..5.....35.9.4.....2.2.65.....1..9....3..4.2..7....8.49..",
       "....2.6.96.7....4..4..712....814...2.........5...927....128..6..5....4.84.9.6...."},
      {RevealHorizontalVertical, AllLevels, 81, 1003,
       "....4.....52.7.94.93.....2771.4.3.62.........36.2.7.1829.....86.81.2.73.....8....",
       "....9.....1.724.6.4.......734.....15.8.6.5.7.62.....498.......4.6.978.3.....1...."},
      {RevealAllBoxTiling, AllLevels, 81, 1004,
       "5..6..1..96.31.54..7..5..9.3..1..2..82.43.96..5..9..1.2..7..6..71.92.48..3..6..2.",
       ".8..7..1.6..4..9...39.62.85.7..9..6.9..5..2...53.18.94.9..2..5.8..9..3...27.36.49"},
      {RevealFullRotation, AllLevels, 81, 1005,
       "3......677....35...9.718....34...9....1.8.4....5...67....542.9...98....226......4",
       "...5.6.8.2.7.139...9...7.4.934.....1.6..5..3.1.....698.2.1...7...184.3.9.4.6.9..."},
      {RevealHorizontalVertical, Bit[LevelEasy], 40, 1006,
       "...158....1..2..8.42.6.9.135.......4..23.68..3.......687.9.5.41.4..1..5....734...",
       "64.532.875..8.4..9....7.....6..8..7..1.....5..5..2..9.....6....1..3.7..242.159.38"},
  };
  for (const Run& run : runs) {
    RecordingHost host;
    host.SeedRandom(run.seed);
    RevealPattern = run.pattern;
    WantedLevels = run.wanted;
    MinGivens = 17;
    MaxGivens = run.maxGivens;
    ASSERT_EQ(GenerateNewGame(), -1);
    EXPECT_EQ(CheckGeneratedPuzzle(run.pattern, run.wanted, 17, run.maxGivens), run.first) << "seed " << run.seed;
    ASSERT_EQ(GenerateNewGame(), -1);
    EXPECT_EQ(CheckGeneratedPuzzle(run.pattern, run.wanted, 17, run.maxGivens), run.second) << "seed " << run.seed;
  }
}

}  // namespace
