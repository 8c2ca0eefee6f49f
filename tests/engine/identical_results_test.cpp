// Long fixed-seed runs of the generator and a table of ratings, folded into digests that were
// taken before the uniqueness tests moved to the solution counter. Any change to a generated
// puzzle, its level, the random numbers drawn or a rating's results changes a digest. The
// rating digest was taken again once the counter answered boards that no solution fits: their
// search no longer runs, so such a board leaves no technique in UsedTechniques (one case of
// the table, "a cell no digit fits", whose search used to record hidden singles).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/chain_search.h"
#include "engine/cnst.h"
#include "fixture.h"
#include "puzzles.h"
#include "rating_table.h"
#include "test_boards.h"

namespace {

using namespace CNST;

// FNV-1a over 64 bits.
class Digest {
 public:
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001B3ull;
  }
  void Add(int64_t v) { Add(&v, sizeof v); }
  void Add(const std::string& s) {
    Add(static_cast<int64_t>(s.size()));
    Add(s.data(), s.size());
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xCBF29CE484222325ull;
};

// A host that only draws random numbers, and counts them.
class DrawingHost : public EngineHost {
 public:
  explicit DrawingHost(uint32_t seed) : twister_(seed) { SetHost(this); }
  ~DrawingHost() override { SetHost(nullptr); }
  DrawingHost(const DrawingHost&) = delete;
  DrawingHost& operator=(const DrawingHost&) = delete;
  uint32_t NextRandom() override {
    ++draws;
    return static_cast<uint32_t>(twister_());
  }
  int64_t draws = 0;

 private:
  std::mt19937 twister_;
};

// Everything a generation or a rating leaves that a later reader could see.
void AddResults(Digest& d) {
  d.Add(Cells, sizeof Cells);
  d.Add(GridHistory[SlotBackup], sizeof GridHistory[SlotBackup]);
  d.Add(GameLevel);
  d.Add(GivenCount);
  d.Add(UsedTechniques);
  d.Add(SolutionCount);
  d.Add(SolveTechniques);
  d.Add(MaxSinglesLinks);
  d.Add(MaxRPLinks);
  d.Add(MaxXYLinks);
  d.Add(SearchRunning);
  d.Add(SearchState);
  d.Add(PatternX[0]);
  d.Add(PatternY[0]);
  d.Add(MessageText);
  d.Add(MessageTitle);
}

class IdenticalResultsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// Puzzles in a row from one seed, the reveal pattern changing from puzzle to puzzle.
uint64_t GenerationDigest(uint32_t seed, int32_t wanted, int count) {
  DrawingHost host(seed);
  WantedLevels = wanted;
  MinGivens = 17;
  MaxGivens = 40;
  Digest d;
  for (int i = 0; i < count; ++i) {
    RevealPattern = i % 10;
    GamesScreened = 0;
    EXPECT_EQ(GenerateNewGame(), -1);
    AddResults(d);
    d.Add(GamesScreened);
    d.Add(ChainSearchStepsTaken);
    d.Add(host.draws);
  }
  return d.value();
}

TEST_F(IdenticalResultsTest, GenerationWithEveryLevelWantedIsUnchanged) {
  EXPECT_EQ(GenerationDigest(20260101, 0x3E, 200), 0x476AA1474DFB28F2ull);
}

TEST_F(IdenticalResultsTest, GenerationOfHardAndExtremePuzzlesIsUnchanged) {
  EXPECT_EQ(GenerationDigest(20260102, Bit[LevelHard], 3), 0x6F708AED16640F23ull);
  EXPECT_EQ(GenerationDigest(20260103, Bit[LevelExtreme], 3), 0x6205C326A43A8E32ull);
}

// The removal alone, on random grids of every pattern: the puzzle left, the cells tried and
// the count of the last uniqueness test.
TEST_F(IdenticalResultsTest, RemovalIsUnchanged) {
  DrawingHost host(20260104);
  Digest d;
  for (int i = 0; i < 60; ++i) {
    FillRandomGrid();
    RevealPattern = i % 10;
    d.Add(RemoveGivensByPattern());
    d.Add(Cells, sizeof Cells);
    d.Add(SolutionCount);
    d.Add(SolveTechniques);
    d.Add(host.draws);
  }
  EXPECT_EQ(d.value(), 0x69BD122BC2D47F63ull);
}

TEST_F(IdenticalResultsTest, RatingsAreUnchanged) {
  Digest d;
  for (const fixture::RatingCase& c : fixture::RatingTable()) {
    ResetEngineState();
    fixture::LoadRatingCase(c);
    d.Add(RateGame());
    AddResults(d);
    d.Add(ChainSearchStepsTaken);
  }
  EXPECT_EQ(d.value(), 0x39540D1C05F6AC63ull);
}

// Everything a rating leaves, field by field, for comparing two ratings.
struct RatingResult {
  bool rated;
  int32_t cells[10][10];
  int32_t history[HistorySlots][10][10];
  int32_t gameLevel, usedTechniques, solutionCount, solveTechniques, links[3];
  bool searchRunning;
  int64_t chainSteps;
  std::string messageText, messageTitle;
  int32_t patternX[82], patternY[82];

  static RatingResult Rate(UniquenessTest test) {
    static RatingResult r;  // large: kept off the stack
    r.rated = RateGame(test);
    r.Take();
    return r;
  }
  // The engine state as it stands, and back; a rating reads and leaves these.
  void Take() {
    std::memcpy(cells, Cells, sizeof Cells);
    std::memcpy(history, GridHistory, sizeof GridHistory);
    gameLevel = GameLevel;
    usedTechniques = UsedTechniques;
    solutionCount = SolutionCount;
    solveTechniques = SolveTechniques;
    links[0] = MaxSinglesLinks;
    links[1] = MaxRPLinks;
    links[2] = MaxXYLinks;
    searchRunning = SearchRunning;
    chainSteps = ChainSearchStepsTaken;
    messageText = MessageText;
    messageTitle = MessageTitle;
    std::memcpy(patternX, PatternX, sizeof PatternX);
    std::memcpy(patternY, PatternY, sizeof PatternY);
  }
  void Restore() const {
    std::memcpy(Cells, cells, sizeof Cells);
    std::memcpy(GridHistory, history, sizeof GridHistory);
    GameLevel = gameLevel;
    UsedTechniques = usedTechniques;
    SolutionCount = solutionCount;
    SolveTechniques = solveTechniques;
    MaxSinglesLinks = links[0];
    MaxRPLinks = links[1];
    MaxXYLinks = links[2];
    SearchRunning = searchRunning;
    ChainSearchStepsTaken = chainSteps;
    MessageText = messageText;
    MessageTitle = messageTitle;
    std::memcpy(PatternX, patternX, sizeof PatternX);
    std::memcpy(PatternY, patternY, sizeof PatternY);
  }
};

void ExpectSameRating(const RatingResult& ladder, const RatingResult& counter, const std::string& name) {
  EXPECT_EQ(counter.rated, ladder.rated) << name;
  EXPECT_EQ(counter.gameLevel, ladder.gameLevel) << name;
  EXPECT_EQ(counter.usedTechniques, ladder.usedTechniques) << name;
  EXPECT_EQ(counter.solutionCount, ladder.solutionCount) << name;
  EXPECT_EQ(std::memcmp(counter.cells, ladder.cells, sizeof counter.cells), 0) << name << " board words";
  for (int slot = 0; slot < HistorySlots; ++slot)
    EXPECT_EQ(std::memcmp(counter.history[slot], ladder.history[slot], sizeof counter.history[slot]), 0)
        << name << " history slot " << slot;
  EXPECT_EQ(counter.solveTechniques, ladder.solveTechniques) << name;
  EXPECT_EQ(std::memcmp(counter.links, ladder.links, sizeof counter.links), 0) << name;
  EXPECT_EQ(counter.searchRunning, ladder.searchRunning) << name;
  EXPECT_EQ(counter.chainSteps, ladder.chainSteps) << name;
  EXPECT_EQ(counter.messageText, ladder.messageText) << name;
  EXPECT_EQ(counter.messageTitle, ladder.messageTitle) << name;
  // The pattern buffers whole, the scratch entries of the techniques included.
  EXPECT_EQ(std::memcmp(counter.patternX, ladder.patternX, sizeof counter.patternX), 0) << name;
  EXPECT_EQ(std::memcmp(counter.patternY, ladder.patternY, sizeof counter.patternY), 0) << name;
}

// Rates the board both ways from the same engine state.
void CompareRatings(const std::string& name) {
  static int32_t cells[10][10];
  std::memcpy(cells, Cells, sizeof cells);
  const RatingResult ladder = RatingResult::Rate(UniquenessTest::Ladder);
  std::memcpy(Cells, cells, sizeof cells);
  ExpectSameRating(ladder, RatingResult::Rate(UniquenessTest::Counter), name);
}

TEST_F(IdenticalResultsTest, RatingByTheCounterMatchesTheLadder) {
  for (const fixture::RatingCase& c : fixture::RatingTable()) {
    ResetEngineState();
    fixture::LoadRatingCase(c);
    CompareRatings(c.name);
  }
}

// Generated puzzles, rated as a game file brings them (givens, solution bits, the player's
// candidates) and as a generated game starts. Hard puzzles are rare and slow to find; the
// table above has some.
TEST_F(IdenticalResultsTest, RatingsOfGeneratedPuzzlesMatchTheLadder) {
  DrawingHost host(20260105);
  std::mt19937 rng(9);
  constexpr int32_t levels[] = {LevelEasy, LevelMedium, LevelVeryHard, LevelExtreme};
  for (int i = 0; i < 12; ++i) {
    WantedLevels = Bit[levels[i % 4]];
    RevealPattern = i % 10 == 8 ? 5 : i % 10;
    ASSERT_EQ(GenerateNewGame(), -1);
    const std::string name = "generated " + std::to_string(i) + " " + fixture::GivensText();
    if (i % 2)
      for (int col = 1; col <= 9; ++col)
        for (int row = 1; row <= 9; ++row)
          if (!(Cells[col][row] & GivenBit)) Cells[col][row] |= static_cast<int32_t>(rng() & 0x3FEu);
    CompareRatings(name);
  }
}

// A new game is rated again as it starts, on the generator's board less its marks: that
// rating takes the generator's results, and leaves exactly what a rating from scratch leaves.
// The start may first fill in the candidates, and cells may be selected; a moved technique
// level or another given makes another rating.
TEST_F(IdenticalResultsTest, ANewGamesSecondRatingLeavesWhatAFreshRatingLeaves) {
  DrawingHost host(20260106);
  static RatingResult start;  // large: kept off the stack
  int recalled = 0, guessed = 0;
  for (int i = 0; i < 40; ++i) {
    const int32_t level = 1 + i % 5;
    WantedLevels = Bit[level];
    RevealPattern = i % 10 == 8 ? 5 : i % 10;
    ASSERT_EQ(GenerateNewGame(), -1);
    const int32_t usedByGenerator = UsedTechniques;
    const std::string name = "level " + std::to_string(level) + " " + fixture::GivensText();
    switch (i % 4) {
      case 1:
        // The start fills in the candidates; a hint's text stands.
        FillUnknownCells();
        MessageText = "a hint";
        break;
      case 2:
        std::swap(LevelTechniques[2], LevelTechniques[3]);
        break;
      case 3:
        // One more given, its solution digit: another puzzle.
        for (int c = 1, done = 0; c <= 9 && !done; ++c)
          for (int r = 1; r <= 9 && !done; ++r)
            if (!(Cells[c][r] & GivenBit)) {
              Cells[c][r] = (Cells[c][r] & ~CandidateMask) | ((Cells[c][r] & SolutionMask) >> 10) | GivenBit;
              done = 1;
            }
        break;
      default:
        // The player's selection: no technique reads it.
        Cells[3][4] |= SelectedBit;
        Cells[7][1] |= SelectedBit;
        break;
    }
    // What other commands leave between the two: the solve must write its own.
    std::fill(std::begin(PatternX), std::end(PatternX), 7);
    std::fill(std::begin(PatternY), std::end(PatternY), 8);
    PatternX[0] = 0;
    ChainSearchStepsTaken = 12345;
    start.Take();
    const RatingResult second = RatingResult::Rate(UniquenessTest::Counter);
    const bool took = LastRatingRecalled();
    EXPECT_EQ(took, i % 4 < 2) << name;
    guessed += (usedByGenerator & TechTrialAndError) != 0;
    recalled += took;
    start.Restore();
    ForgetLastRating();
    ExpectSameRating(RatingResult::Rate(UniquenessTest::Counter), second, name);
    EXPECT_FALSE(LastRatingRecalled());
    LevelTechniques[2] = DefaultLevelTechniques[2];
    LevelTechniques[3] = DefaultLevelTechniques[3];
  }
  EXPECT_GT(recalled, 0);
  EXPECT_GT(guessed, 0);
}

}  // namespace
