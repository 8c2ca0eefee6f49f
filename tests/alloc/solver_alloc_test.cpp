// The solver's search loops and the rating work in fixed arrays: no heap allocation at all.
// This program replaces the global operator new to count every allocation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "engine/cnst.h"
#include "engine/fixture.h"  // tests/engine/fixture.h

namespace {
// Each replaced operator new, throwing or nothrow, raises this count; the deletes never lower it,
// so the tests compare the count before and after a call and expect a difference of zero.
long allocations = 0;
}  // namespace

// The replacements below pair malloc with free themselves; the compiler, seeing a new
// expression freed through them once inlined, would warn about a mismatch that is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  ++allocations;
  // std::malloc(0) may return null, which would be taken for failure and throw bad_alloc, so a
  // zero-size request asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the scalar form, so each new[] is counted once, not twice.
void* operator new[](std::size_t size) { return operator new(size); }
// Returns null instead of throwing when malloc fails.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace CNST;

// These strings are built during static initialization, through the counted operator new, before
// any test reads the counter, so they never show up in a measured difference.
const std::string kPuzzles[] = {
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
    "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
    ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...",
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79",
    "5...5....12345678................................................................",
    std::string(81, '.'),
};

class SolverAllocationTest : public ::testing::Test {
 protected:
  // Resets the engine's globals before each test so no state carries over from the previous one.
  void SetUp() override { ResetEngineState(); }
};

TEST_F(SolverAllocationTest, RatingSolvesAndUniquenessTestsAllocateNothing) {
  for (const std::string& puzzle : kPuzzles) {
    // The board is reloaded before each solve because the solve changes it; the count is read
    // after loading, so the loader's own allocations are never measured.
    fixture::LoadBoardAllCandidates(puzzle);
    SolveTechniques = EveryTechnique;
    long before = allocations;
    SolveGame(SolveModeRate);
    EXPECT_EQ(allocations - before, 0) << "rating solve of " << puzzle;

    fixture::LoadBoardAllCandidates(puzzle);
    SolveTechniques = SolveOutrightTechniques;
    before = allocations;
    SolveGame(SolveModeUnique);
    EXPECT_EQ(allocations - before, 0) << "uniqueness test of " << puzzle;

    // Rating and solution counting start from a board loaded without candidates.
    fixture::LoadBoardNoCandidates(puzzle);
    before = allocations;
    RateGame();
    EXPECT_EQ(allocations - before, 0) << "rating of " << puzzle;
    before = allocations;
    RateGame(UniquenessTest::Ladder);
    EXPECT_EQ(allocations - before, 0) << "rating by the ladder of " << puzzle;

    // Both counts share one window, so an allocation in either fails the same check.
    before = allocations;
    CountSolutionsOfGivens();
    CountSolutionsOfCells();
    EXPECT_EQ(allocations - before, 0) << "solution count of " << puzzle;
  }
}

TEST_F(SolverAllocationTest, GenerationAllocatesNothing) {
  for (int32_t pattern : {RevealRandom, RevealHorizontalVertical, RevealAllBoxTiling}) {
    RevealPattern = pattern;
    WantedLevels = 0x3E;
    // Read once per pattern, so the second check covers both generations together.
    const long before = allocations;
    EXPECT_EQ(GenerateNewGame(), -1);
    EXPECT_EQ(allocations - before, 0) << "pattern " << pattern;
    EXPECT_EQ(GenerateNewGame(UniquenessTest::Ladder), -1);
    EXPECT_EQ(allocations - before, 0) << "pattern " << pattern << " by the ladder";
  }
}

// Shows the replacement is really linked in; if it were not, the counter would stay at zero and
// every zero check above would pass without proving anything.
TEST_F(SolverAllocationTest, TheCounterSeesAllocations) {
  const long before = allocations;
  std::string* text = new std::string(100, 'x');
  EXPECT_GT(allocations - before, 0);
  delete text;
}

}  // namespace
