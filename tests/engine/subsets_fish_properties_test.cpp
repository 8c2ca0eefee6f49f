// Properties of the subset, intersection and fish procedures that must hold on any board:
// soundness on boards consistent with a solution, agreement between the modes, and symmetry
// under transposing the board and renaming the digits.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "board_transforms.h"
#include "engine/cnst.h"
#include "fixture.h"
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

void Load(const Board& board) {
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) Cells[c][r] = board[c][r];
  MessageText.clear();
  MessageTitle.clear();
}

CellSet Alerts(const TechniqueCall& run, const Board& board) {
  Load(board);
  bool changed = false;
  run(TechModeAlert, changed);
  return CellSetWith(AlertBit);
}

class TechniqueProperty : public ::testing::TestWithParam<Procedure> {
 protected:
  void SetUp() override {
    ResetEngineState();
    IncludeSingles = GetParam().includeSingles;
  }
};

TEST_P(TechniqueProperty, ApplyingNeverRemovesASolutionDigitOrTouchesAGiven) {
  const Procedure& p = GetParam();
  int boardsChanged = 0;
  for (size_t i = 0; i < ConsistentBoards().size(); ++i) {
    const Board& board = ConsistentBoards()[i];
    Load(board);
    bool changed = false;
    p.run(TechModeApply, changed);
    bool anyCandidateChanged = false;
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        const int32_t before = board[c][r], after = Cells[c][r];
        const int32_t solution = (before & SolutionMask) >> 10;
        ASSERT_NE(after & solution, 0) << "solution digit lost at " << Names({{c, r}}) << " on board "
                                       << i << "\n" << GridText(board);
        if (before & GivenBit) {
          ASSERT_EQ(after & 0x0FFFFFFF, before & 0x0FFFFFFF) << Names({{c, r}});
        }
        ASSERT_EQ((before ^ after) & ~(CandidateMask | MarkBit3), 0) << Names({{c, r}});
        if ((before ^ after) & CandidateMask) anyCandidateChanged = true;
      }
    ASSERT_EQ(changed, anyCandidateChanged) << "board " << i;
    if (changed) ++boardsChanged;
  }
  // The boards must exercise the procedure, or the test proves nothing.
  EXPECT_GT(boardsChanged, 0);
}

TEST_P(TechniqueProperty, ModesAgreeOnTheFindings) {
  const Procedure& p = GetParam();
  int boardsWithFindings = 0;
  for (size_t i = 0; i < MixedBoards().size(); ++i) {
    const Board& board = MixedBoards()[i];
    SCOPED_TRACE("board " + std::to_string(i) + "\n" + GridText(board));
    const CellSet alerts = Alerts(p.run, board);
    if (!alerts.empty()) ++boardsWithFindings;

    bool changed = false;
    Load(board);
    p.run(TechModeHint, changed);
    const std::string hint = MessageText;
    EXPECT_EQ(!hint.empty(), !alerts.empty()) << "mode 3 against mode 1";

    Load(board);
    p.run(TechModeHintHouse, changed);
    EXPECT_EQ(MessageText.empty(), hint.empty());
    if (!hint.empty()) {
      EXPECT_EQ(MessageText.rfind(hint + CR, 0), 0u) << Visible(MessageText);
    }

    Load(board);
    p.run(TechModeHintCell, changed);
    const CellSet selected = CellSetWith(SelectedBit);
    if (alerts.empty()) {
      EXPECT_TRUE(selected.empty());
      EXPECT_EQ(MessageText, "");
    } else {
      ASSERT_EQ(selected.size(), 1u);
      EXPECT_EQ(alerts.count(*selected.begin()), 1u) << "mode 5 selected " << Names(selected);
      EXPECT_NE(MessageTitle, "");
      EXPECT_NE(MessageText.find(CellName(selected.begin()->first, selected.begin()->second)),
                std::string::npos);
    }

    // Mode 2 explains each alerted cell when it alone is selected (a sample of them).
    size_t k = 0;
    for (const auto& [c, r] : alerts) {
      if (k++ % 4 != 0 && k != alerts.size()) continue;
      Load(board);
      Cells[c][r] |= SelectedBit;
      p.run(TechModeExplain, changed);
      EXPECT_NE(MessageText.find(CellName(c, r)), std::string::npos)
          << Names({{c, r}}) << " gives: " << Visible(MessageText);
      EXPECT_NE(MessageTitle, "");
      EXPECT_FALSE(CellSetWith(PatternBit | DomainBit).empty());
    }

    Load(board);
    MessageText = "kept";
    MessageTitle = "kept";
    p.run(TechModeExplain, changed);
    EXPECT_EQ(MessageText, "kept");
    EXPECT_EQ(MessageTitle, "kept");
    Board masked = board, now = Snapshot();
    for (int c = 0; c <= 9; ++c)
      for (int r = 0; r <= 9; ++r) {
        masked[c][r] &= ~MarkBit3;
        now[c][r] &= ~MarkBit3;
      }
    EXPECT_EQ(Diff(masked, now), "") << "mode 2 without a selection changed the board";
    EXPECT_FALSE(changed) << "Changed set outside mode 0";
  }
  EXPECT_GT(boardsWithFindings, 0);
}

TEST_P(TechniqueProperty, AlertsCommuteWithTransposingAndRelabelling) {
  const Procedure& p = GetParam();
  std::mt19937 rng(5);
  for (size_t i = 0; i < MixedBoards().size(); ++i) {
    const Board& board = MixedBoards()[i];
    SCOPED_TRACE("board " + std::to_string(i) + "\n" + GridText(board));
    const CellSet alerts = Alerts(p.run, board);
    EXPECT_EQ(Names(Alerts(p.transposed, Transposed(board))), Names(Transposed(alerts)))
        << "transposed";
    const DigitPermutation perm = RandomDigitPermutation(rng);
    EXPECT_EQ(Names(Alerts(p.run, Relabelled(board, perm))), Names(alerts)) << "relabelled";
  }
}

INSTANTIATE_TEST_SUITE_P(Procedures, TechniqueProperty, ::testing::ValuesIn(Procedures()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
