// The board transforms of the symmetry tests: a transform that did nothing would let every
// symmetry test pass.
#include "board_transforms.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/cnst.h"
#include "fixture.h"

using namespace CNST;
using namespace fixture;

namespace {

class BoardTransformsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

TEST_F(BoardTransformsTest, TransposingMovesWholeWordsAcrossTheDiagonal) {
  Set("B5", "[3]");
  Cell("B5") |= AlertBit | MarkBit2;
  Set("C1", "129");
  const Board before = Snapshot();
  TransposeBoard();
  // before[2][5] is B5 (column 2, row 5). Transposing moves it to column 5, row 2, named E2, with
  // its alert and mark bits still set.
  EXPECT_EQ(Cell("E2"), before[2][5]);
  EXPECT_EQ(Cell("A3"), before[3][1]);
  // B5 receives the old E2, which was empty.
  EXPECT_EQ(Cell("B5"), 0);
  EXPECT_EQ(Names(Transposed(CellSet{{2, 5}, {3, 1}})), "A3 E2");
  TransposeBoard();
  // Transposing twice must restore every word, so Diff reports nothing.
  EXPECT_EQ(Diff(before, Snapshot()), "");
}

TEST_F(BoardTransformsTest, RelabellingRenamesCandidatesAndSolutionsOnly) {
  DigitPermutation perm{0, 2, 3, 1, 4, 5, 6, 7, 8, 9};  // 1->2, 2->3, 3->1
  const int32_t word = GivenBit | Bit[1] | Bit[3] | (Bit[2] << 10) | SelectedBit | MarkBit3;
  // Candidates 1 and 3 become 2 and 1, and solution 2 becomes 3. The given, selected and mark bits
  // pass through unchanged.
  EXPECT_EQ(RelabelWord(word, perm),
            GivenBit | Bit[2] | Bit[1] | (Bit[3] << 10) | SelectedBit | MarkBit3);
  Set("D4", "13");
  RelabelBoard(perm);
  EXPECT_EQ(Candidates("D4"), "12");
}

TEST_F(BoardTransformsTest, RandomPermutationsPermuteTheNineDigits) {
  std::mt19937 rng(1);
  bool movedAny = false;
  for (int i = 0; i < 20; ++i) {
    DigitPermutation perm = RandomDigitPermutation(rng);
    EXPECT_EQ(perm[0], 0);
    // At least one of the twenty permutations from seed 1 must move a digit, or a shuffle that did
    // nothing would pass.
    if (!std::is_sorted(perm.begin(), perm.end())) movedAny = true;
    // After sorting, equality shows that each of 0..9 appears exactly once.
    std::sort(perm.begin(), perm.end());
    EXPECT_EQ(perm, (DigitPermutation{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  }
  EXPECT_TRUE(movedAny);
}

}  // namespace
