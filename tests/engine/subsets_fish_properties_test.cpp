// Properties of the subset, intersection and fish procedures that must hold on any board:
// soundness on boards consistent with a solution, agreement between the modes, and symmetry
// under transposing the board and renaming the digits.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "board_transforms.h"
#include "engine/cnst.h"
#include "fixture.h"
#include "technique_properties.h"
#include "technique_table.h"
#include "test_boards.h"

using namespace CNST;
using namespace fixture;

namespace {

struct Procedure {
  std::string name;
  TechniqueCall run;
  bool includeSingles = false;
  // The procedure whose alerts on the transposed board are the transposed alerts.
  TechniqueCall transposed = {};
};

std::vector<Procedure> Procedures() {
  std::vector<Procedure> list;
  for (int32_t size = 1; size <= 4; ++size)
    for (bool singles : {false, true}) {
      if (size == 1 && singles) continue;
      const std::string suffix = std::to_string(size) + (singles ? "WithSingles" : "");
      TechniqueCall naked = [size](int32_t m, bool& c) { FindNakedSubsets(m, c, size); };
      TechniqueCall hidden = [size](int32_t m, bool& c) { FindHiddenSubsets(m, c, size); };
      list.push_back({"NakedSubsets" + suffix, naked, singles, naked});
      list.push_back({"HiddenSubsets" + suffix, hidden, singles, hidden});
    }
  TechniqueCall intersections = [](int32_t m, bool& c) { FindIntersections(m, c); };
  list.push_back({"Intersections", intersections, false, intersections});
  for (int32_t size = 2; size <= 4; ++size) {
    TechniqueCall columns = [size](int32_t m, bool& c) { FindFishByColumns(m, c, size); };
    TechniqueCall rows = [size](int32_t m, bool& c) { FindFishByRows(m, c, size); };
    list.push_back({"FishByColumns" + std::to_string(size), columns, false, rows});
    list.push_back({"FishByRows" + std::to_string(size), rows, false, columns});
  }
  return list;
}

// Boards consistent with one of the known solved grids: givens, decided cells and cells with
// a few candidates besides their solution digit.
const std::vector<Board>& ConsistentBoards() {
  static const std::vector<Board> boards = [] {
    std::vector<Board> out;
    std::mt19937 rng(20240611);
    for (int i = 0; i < 240; ++i) {
      const std::string& solved = kSolvedGrids[i % 3];
      LoadConsistentBoard(solved, rng, 10 + static_cast<int>(rng() % 30), 20);
      ThinCandidates(rng, 40 + static_cast<int>(rng() % 55));
      out.push_back(Snapshot());
    }
    return out;
  }();
  return boards;
}

// Boards of any kind: consistent ones and contradictory ones with empty cells, repeated
// digits and foreign bits.
const std::vector<Board>& MixedBoards() {
  static const std::vector<Board> boards = [] {
    std::vector<Board> out;
    for (int i = 0; i < 30; ++i) out.push_back(ConsistentBoards()[i * 7]);
    std::mt19937 rng(77);
    for (int i = 0; i < 30; ++i) {
      LoadRandomBoard(rng, 5 + static_cast<int>(rng() % 15), static_cast<int>(rng() % 4),
                      2 + static_cast<int>(rng() % 4), i % 2 == 1);
      out.push_back(Snapshot());
    }
    return out;
  }();
  return boards;
}

class TechniqueProperty : public ::testing::TestWithParam<Procedure> {
 protected:
  void SetUp() override {
    ResetEngineState();
    IncludeSingles = GetParam().includeSingles;
  }
};

TEST_P(TechniqueProperty, ApplyingNeverRemovesASolutionDigitOrTouchesAGiven) {
  const int boardsChanged = CheckSoundApplyOn(GetParam().run, ConsistentBoards(), MarkBit3);
  if (HasFailure()) return;
  // The boards must exercise the procedure, or the test proves nothing.
  EXPECT_GT(boardsChanged, 0);
}

TEST_P(TechniqueProperty, ModesAgreeOnTheFindings) {
  EXPECT_GT(CheckModesAgreeOn(GetParam().run, MixedBoards(), MarkBit3), 0);
}

TEST_P(TechniqueProperty, AlertsCommuteWithTransposingAndRelabelling) {
  const Procedure& p = GetParam();
  std::mt19937 rng(5);
  for (size_t i = 0; i < MixedBoards().size(); ++i) {
    const Board& board = MixedBoards()[i];
    SCOPED_TRACE("board " + std::to_string(i) + "\n" + GridText(board));
    const CellSet alerts = AlertsOn(p.run, board);
    EXPECT_EQ(Names(AlertsOn(p.transposed, Transposed(board))), Names(Transposed(alerts)))
        << "transposed";
    const DigitPermutation perm = RandomDigitPermutation(rng);
    EXPECT_EQ(Names(AlertsOn(p.run, Relabelled(board, perm))), Names(alerts)) << "relabelled";
  }
}

INSTANTIATE_TEST_SUITE_P(Procedures, TechniqueProperty, ::testing::ValuesIn(Procedures()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
