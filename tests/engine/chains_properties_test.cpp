// Properties of the chain and wing procedures that must hold on any board: soundness on boards
// consistent with a solution, agreement between the modes, symmetry under transposing the
// board and renaming the digits, and searches that end on boards that explode them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board_transforms.h"
#include "engine/chain_search.h"
#include "engine/cnst.h"
#include "fixture.h"
#include "recording_host.h"
#include "technique_properties.h"
#include "technique_table.h"
#include "test_boards.h"

using namespace CNST;
using namespace fixture;

namespace {

struct Procedure {
  std::string name;
  TechniqueCall run;
  bool relabels = true;  // its alerts do not depend on the digits' names
};

std::vector<Procedure> Procedures() {
  std::vector<Procedure> list = {
      {"XYWing", [](int32_t m, bool& c) { FindXYChains(m, 3, 3, c); }},
      {"RemotePairs", [](int32_t m, bool& c) { FindRemotePairs(m, c); }},
      {"XYChains", [](int32_t m, bool& c) { FindXYChains(m, 0, LongestChain, c); }},
      {"XYChainsOfFourToSix", [](int32_t m, bool& c) { FindXYChains(m, 4, 6, c); }},
      {"SinglesChains", [](int32_t m, bool& c) { FindSinglesChains(m, c); }},
  };
  for (int32_t size = 3; size <= 9; ++size)
    list.push_back({"Wings" + std::to_string(size), [size](int32_t m, bool& c) { FindWings(m, c, size); }, false});
  return list;
}

void PrintTo(const Procedure& p, std::ostream* os) { *os << p.name; }

// A wing planted on row `row` of a board consistent with `solved`, with a hinge of `size`
// digits. The first wing lies on the row outside the hinge's box; Z is its solution and it is
// {Z, h}, h the hinge's solution. Every further wing is {Z, its own solution}: on the row
// outside the box while there is room, then the box cell whose solution is Z, which takes the
// lowest digit still missing, then the row inside the box. The hinge holds h, Z and the wings'
// other digits. Other cells of the row and of the box whose solution is not Z get Z and one more
// digit, so they are targets and no wings.
void PlantWing(const std::string& solved, std::mt19937& rng, int size, int row) {
  const auto shuffle = [&rng](std::vector<CellRef>& cells) {
    for (size_t i = cells.size(); i > 1; --i) std::swap(cells[i - 1], cells[rng() % i]);
  };
  const auto solution = [&solved](const CellRef& cell) { return Bit[SolutionDigit(solved, cell.col, cell.row)]; };
  const CellRef hinge{static_cast<int8_t>(1 + rng() % 9), static_cast<int8_t>(row)};
  std::vector<CellRef> lineOutside, lineInside, boxOffLine;
  for (int c = 1; c <= 9; ++c) {
    const CellRef cell{static_cast<int8_t>(c), hinge.row};
    if (BandStart[c] != BandStart[hinge.col]) lineOutside.push_back(cell);
    else if (c != hinge.col) lineInside.push_back(cell);
  }
  for (const CellRef& cell : Houses.cell[18 + BoxOf(hinge.col, row)])
    if (cell.row != row) boxOffLine.push_back(cell);
  shuffle(lineOutside);
  const int32_t h = solution(hinge), z = solution(lineOutside[0]);
  int32_t hingeDigits = h | z;
  std::vector<CellRef> wings = {lineOutside[0]}, targets;
  std::vector<int32_t> masks = {z | h};
  for (const auto* pool : {&lineOutside, &boxOffLine, &lineInside})
    for (const CellRef& cell : *pool) {
      if (cell.col == wings[0].col && cell.row == wings[0].row) continue;
      int32_t x = solution(cell);
      if (x == z) x = Bit[LowestDigit(~hingeDigits & CandidateMask)];  // the box cell of Z
      if (static_cast<int>(wings.size()) == size - 1 || x == 0 || (x & hingeDigits)) {
        if (solution(cell) != z) targets.push_back(cell);
        continue;
      }
      wings.push_back(cell);
      masks.push_back(z | x);
      hingeDigits |= x;
    }
  for (size_t k = 0; k < wings.size(); ++k)
    Cells[wings[k].col][wings[k].row] = (Cells[wings[k].col][wings[k].row] & ~(CandidateMask | GivenBit)) | masks[k];
  Cells[hinge.col][hinge.row] = (Cells[hinge.col][hinge.row] & ~(CandidateMask | GivenBit)) | hingeDigits;
  for (const CellRef& cell : targets) {
    if (rng() % 4 == 0) continue;
    int32_t& word = Cells[cell.col][cell.row];
    int32_t extra;
    do extra = Bit[1 + rng() % 9];
    while (extra & (z | solution(cell)));
    word = (word & ~GivenBit) | z | extra;
  }
}

// Boards consistent with one of the known solved grids, thinned so that many cells are
// bivalue and chains form, and boards with a planted wing of every size.
const std::vector<Board>& ConsistentBoards() {
  static const std::vector<Board> boards = [] {
    std::vector<Board> out;
    std::mt19937 rng(8086);
    for (int i = 0; i < 150; ++i) {
      LoadConsistentBoard(kSolvedGrids[i % 3], rng, 15 + static_cast<int>(rng() % 30), 15);
      ThinCandidates(rng, 50 + static_cast<int>(rng() % 45));
      out.push_back(Snapshot());
    }
    for (int i = 0; i < 28; ++i) {
      const std::string& solved = kSolvedGrids[i % 3];
      LoadConsistentBoard(solved, rng, 30, 60);
      PlantWing(solved, rng, 3 + i % 7, 1 + static_cast<int>(rng() % 9));
      if (i % 2) TransposeBoard();
      out.push_back(Snapshot());
    }
    return out;
  }();
  return boards;
}

// Consistent boards and contradictory ones with empty cells, repeated digits and foreign bits.
const std::vector<Board>& MixedBoards() {
  static const std::vector<Board> boards = [] {
    std::vector<Board> out;
    for (int i = 0; i < 40; ++i) out.push_back(ConsistentBoards()[i * 3]);
    for (size_t i = 150; i < ConsistentBoards().size(); ++i) out.push_back(ConsistentBoards()[i]);
    std::mt19937 rng(1999);
    for (int i = 0; i < 40; ++i) {
      LoadRandomBoard(rng, 5 + static_cast<int>(rng() % 20), static_cast<int>(rng() % 4),
                      2 + static_cast<int>(rng() % 3), i % 2 == 1);
      out.push_back(Snapshot());
    }
    return out;
  }();
  return boards;
}

CellSet Alerts(const TechniqueCall& run, const Board& board) {
  const CellSet alerts = AlertsOn(run, board);
  EXPECT_FALSE(ChainSearchCutShort()) << "a test board exhausts the search";
  return alerts;
}

class ChainProperty : public ::testing::TestWithParam<Procedure> {
 protected:
  void SetUp() override { ResetEngineState(); }
};

TEST_P(ChainProperty, ApplyingNeverRemovesASolutionDigitOrTouchesAGiven) {
  const int boardsChanged = CheckSoundApplyOn(GetParam().run, ConsistentBoards(), MarkBits);
  if (HasFailure()) return;
  // The boards must exercise the procedure, or the test proves nothing.
  EXPECT_GT(boardsChanged, 0);
}

TEST_P(ChainProperty, ModesAgreeOnTheFindings) {
  EXPECT_GT(CheckModesAgreeOn(GetParam().run, MixedBoards(), MarkBits, Alerts), 0);
}

TEST_P(ChainProperty, AlertsCommuteWithTransposingAndRelabelling) {
  const Procedure& p = GetParam();
  std::mt19937 rng(42);
  for (size_t i = 0; i < MixedBoards().size(); ++i) {
    const Board& board = MixedBoards()[i];
    SCOPED_TRACE("board " + std::to_string(i) + "\n" + GridText(board));
    const CellSet alerts = Alerts(p.run, board);
    EXPECT_EQ(Names(Alerts(p.run, Transposed(board))), Names(Transposed(alerts))) << "transposed";
    if (!p.relabels) continue;
    const DigitPermutation perm = RandomDigitPermutation(rng);
    EXPECT_EQ(Names(Alerts(p.run, Relabelled(board, perm))), Names(alerts)) << "relabelled";
  }
}

INSTANTIATE_TEST_SUITE_P(Procedures, ChainProperty, ::testing::ValuesIn(Procedures()),
                         [](const auto& info) { return info.param.name; });

// Every cell holding the same pair: every path of cells is a chain.
void LoadOnePairEverywhere() {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] = Bit[1] | Bit[2];
}

class ChainStepsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

TEST_F(ChainStepsTest, SearchesEndOnBoardsWhereEveryCellHoldsTheSamePair) {
  const struct {
    const char* name;
    int32_t mode;
    TechniqueCall run;
    int32_t chainMark;
  } searches[] = {
      {"remote pairs", TechModeApply, [](int32_t m, bool& c) { FindRemotePairs(m, c); }, MarkBit2},
      {"XY-chains", TechModeAlert, [](int32_t m, bool& c) { FindXYChains(m, 0, LongestChain, c); }, MarkBit3},
  };
  for (const auto& search : searches) {
    SCOPED_TRACE(search.name);
    ResetEngineState();
    LoadOnePairEverywhere();
    bool changed = false;
    search.run(search.mode, changed);
    EXPECT_TRUE(ChainSearchCutShort());
    EXPECT_EQ(ChainSearchStepsTaken, ChainSearchSteps);
    if (search.mode == TechModeApply) {
      EXPECT_TRUE(changed);
    } else {
      EXPECT_NE(CellsWith(AlertBit), "");
    }
    EXPECT_EQ(CellsWith(search.chainMark), "");  // the chain is unwound
  }
}

TEST_F(ChainStepsTest, SinglesChainsNeedFewStepsEvenOnContradictoryBoards) {
  // The links of one digit come from units with exactly two places for it, at most 27 of them,
  // so the search stays small even where the board fits no solution.
  std::mt19937 rng(3);
  int64_t most = 0;
  for (int i = 0; i < 20; ++i) {
    LoadRandomBoard(rng, 0, 0, 2, false);
    bool changed = false;
    FindSinglesChains(TechModeAlert, changed);
    most = std::max(most, ChainSearchStepsTaken);
  }
  EXPECT_LT(most, ChainSearchSteps / 10);
}

TEST_F(ChainStepsTest, HintsStopLengtheningXYChainsOnceALengthSpendsItsSteps) {
  const fixture::Watchdog watch(60, "the explanation of a board of one pair everywhere");
  RecordingHost host;
  LoadOnePairEverywhere();
  AlertTechniques = Bit[TechXYChains];
  RunAlertLogic(TechModeExplain);  // nothing selected: every length would be searched in vain
  EXPECT_EQ(MessageText, "");
  EXPECT_TRUE(ChainSearchCutShort());
}

TEST_F(ChainStepsTest, RatingBoardsNeedFarFewerStepsThanTheAllowance) {
  // The boards where the rating of a hard puzzle gets stuck before the chains.
  RecordingHost host;
  const std::string hard = "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";
  LoadBoardAllCandidates(hard);
  SolveTechniques = 0x1FFE;  // techniques 1..12
  SolveGame(SolveModeRate);
  for (const TechniqueCall& run : {TechniqueCall([](int32_t m, bool&c) { FindRemotePairs(m, c); }),
                                   TechniqueCall([](int32_t m, bool&c) { FindXYChains(m, 0, 81, c); }),
                                   TechniqueCall([](int32_t m, bool&c) { FindSinglesChains(m, c); })}) {
    bool changed = false;
    run(TechModeAlert, changed);
    EXPECT_LT(ChainSearchStepsTaken * 50, ChainSearchSteps);
  }
}

}  // namespace
