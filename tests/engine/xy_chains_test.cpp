// XY-chains and the XY-wing: chains of bivalue cells whose ends both keep one digit free.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "chain_support.h"
#include "engine/chain_search.h"
#include "engine/chains.h"
#include "engine/cnst.h"
#include "fixture.h"
#include "test_boards.h"
#include "xy_chains_in_turn.h"

using namespace CNST;
using namespace fixture;

namespace {

class XYChainsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

// An XY-wing A1{12} - E1{23} - E5{31}, whose cross cell A5 loses 1 (E1, the other cross cell,
// is the wing's middle), and a two-cell chain G7{45} - G9{45}, which takes 4 and 5 from the
// rest of column G and of box 9 (G8 is in both).
void LoadWingAndPair() {
  // clang-format off
  Place({{"A1", "12"}, {"E1", "23"}, {"E5", "13"}, {"A5", "146"},
         {"G7", "45"}, {"G9", "45"}, {"G1", "467"}, {"G8", "478"}, {"H8", "567"}});
  // clang-format on
  Cell("J9") |= MarkBit1;  // a stale mark of another technique
}

struct LimitCase {
  int32_t minLength, maxLength;
  bool changed;
  const char *a5, *g1, *g8, *h8;
};

TEST_F(XYChainsTest, LengthLimitsBoundTheChains) {
  const LimitCase cases[] = {
      {0, 0, false, "146", "467", "478", "567"},
      {0, 1, false, "146", "467", "478", "567"},
      {0, 2, true, "146", "67", "78", "67"},
      {2, 2, true, "146", "67", "78", "67"},
      {0, 3, true, "46", "67", "78", "67"},
      {3, 3, true, "46", "467", "478", "567"},
      {4, 81, false, "146", "467", "478", "567"},
      {0, 81, true, "46", "67", "78", "67"},
  };
  for (const LimitCase& test : cases) {
    SCOPED_TRACE("lengths " + std::to_string(test.minLength) + ".." + std::to_string(test.maxLength));
    ResetEngineState();
    LoadWingAndPair();
    const Board before = Snapshot();
    bool changed = false;
    FindXYChains(TechModeApply, test.minLength, test.maxLength, changed);
    EXPECT_EQ(changed, test.changed);
    EXPECT_EQ(Candidates("A5"), test.a5);
    EXPECT_EQ(Candidates("G1"), test.g1);
    EXPECT_EQ(Candidates("G8"), test.g8);
    EXPECT_EQ(Candidates("H8"), test.h8);
    if (test.maxLength < 2) {
      EXPECT_EQ(Diff(before, Snapshot()), "");  // not even the marks
    } else {
      EXPECT_EQ(CellsWith(MarkBit2), "A1 E1 E5 G7 G9");
      EXPECT_EQ(CellsWith(MarkBit1 | MarkBit3), "");
    }
  }
}

TEST_F(XYChainsTest, ExplainsTheFirstChainOfTheSearchWithTheWingTitle) {
  LoadWingAndPair();
  Cell("A5") |= SelectedBit;
  bool changed = false;
  FindXYChains(TechModeExplain, 0, 81, changed);
  EXPECT_FALSE(changed);
  // Found from A1 before it is found from E5; three cells give the XY-wing title.
  EXPECT_EQ(MessageTitle, "Conflict with XY-wing (XY-chain)");
  EXPECT_EQ(Visible(MessageText),
            "Cell [A5] contains a 1 which conflicts with the ends of the following chained cells:<CR>"
            "  [A1]  [E1]  [E5]");
  EXPECT_EQ(CellsWith(DomainBit), "A1 E5");
  EXPECT_EQ(CellsWith(PatternBit), "E1");
  EXPECT_EQ(PatternText(), "3/-1: A1 E1 E5");
  EXPECT_EQ(CellsWith(MarkBit3), "A1 E1 E5");
}

// A1{12} - B2{23} - B6{34} - E6{41}: the ends differ in both bands, and both cross cells, A6
// and E1, are off the chain.
void LoadFourCellChain() {
  Place({{"A1", "12"}, {"B2", "23"}, {"B6", "34"}, {"E6", "14"}, {"A6", "157"}, {"E1", "178"}});
}

TEST_F(XYChainsTest, HintCellSelectsTheCrossCellInTheStartsColumnFirst) {
  LoadFourCellChain();
  bool changed = false;
  FindXYChains(TechModeHintCell, 0, 81, changed);
  EXPECT_EQ(CellsWith(SelectedBit), "A6");
  EXPECT_EQ(MessageTitle, "Conflict with XY-chain");
  EXPECT_EQ(Visible(MessageText),
            "Cell [A6] contains a 1 which conflicts with the ends of the following chained cells:<CR>"
            "  [A1]  [B2]  [B6]  [E6]");
  EXPECT_EQ(CellsWith(DomainBit), "A1 B6");
  EXPECT_EQ(CellsWith(PatternBit), "B2 E6");
  EXPECT_EQ(PatternText(), "4/-1: A1 B2 B6 E6");

  ResetEngineState();
  LoadFourCellChain();
  EXPECT_EQ(ExplainedOrder({"E1", "A6"}, [] {
              bool c = false;
              FindXYChains(TechModeExplain, 0, 81, c);
            }),
            (std::vector<std::string>{"A6", "E1"}));
}

TEST_F(XYChainsTest, HintTexts) {
  for (int32_t mode : {TechModeHint, TechModeHintHouse}) {
    ResetEngineState();
    LoadFourCellChain();
    const Board before = Snapshot();
    bool changed = false;
    FindXYChains(mode, 0, 81, changed);
    EXPECT_EQ(Visible(MessageText), mode == TechModeHint ? "There's a conflict with an XY-chain."
                                                         : "There's a conflict with an XY-chain.<CR>"
                                                           "It involves the number 1");
    EXPECT_EQ(MessageTitle, "");
    EXPECT_EQ(CellsWith(SelectedBit | AlertBit | DomainBit | PatternBit), "");
    EXPECT_EQ(Cell("A6") & CandidateMask, before[1][6] & CandidateMask);
  }
  // The XY-wing call uses the same sentence.
  ResetEngineState();
  LoadWingAndPair();
  bool changed = false;
  FindXYChains(TechModeHint, 3, 3, changed);
  EXPECT_EQ(MessageText, "There's a conflict with an XY-chain.");
}

TEST_F(XYChainsTest, AChainIsExtendedAfterItsEndsEliminate) {
  // A1{12} - A5{21} already has 1 free at both ends (A4 loses 1); extended by E5{13} - F4{31}
  // it reaches F1, which sees A1 and F4.
  Place({{"A1", "12"}, {"A5", "12"}, {"E5", "13"}, {"F4", "13"}, {"F1", "145"}, {"A4", "147"}});
  bool changed = false;
  FindXYChains(TechModeAlert, 0, 3, changed);
  EXPECT_EQ(CellsWith(AlertBit), "A4");
  ClearCellFlags(AlertBit);
  FindXYChains(TechModeAlert, 0, 81, changed);
  EXPECT_EQ(CellsWith(AlertBit), "A4 F1");
}

TEST_F(XYChainsTest, ChainCellsAreNeverTargets) {
  // A1{12} - C1{21} - C2{13} - G2{31}: every four-cell chain holds C2, which holds 1 and sees
  // both ends; B2 sees both ends of A1...G2 and loses 1.
  Place({{"A1", "12"}, {"C1", "12"}, {"C2", "13"}, {"G2", "13"}, {"B2", "145"}});
  bool changed = false;
  FindXYChains(TechModeApply, 4, 4, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("C2"), "13");
  EXPECT_EQ(Candidates("B2"), "45");
}

TEST_F(XYChainsTest, EndsInOneColumnAndBoxVisitTheColumnThenTheBox) {
  // G7-G9: G1 (column), G8 (column and box), H8 (box).
  LoadWingAndPair();
  EXPECT_EQ(ExplainedOrder({"H8", "G8", "G1"}, [] {
              bool c = false;
              FindXYChains(TechModeExplain, 2, 2, c);
            }),
            (std::vector<std::string>{"G1", "G8", "H8"}));
  ClearCellFlags(SelectedBit);
  bool changed = false;
  FindXYChains(TechModeAlert, 2, 2, changed);
  EXPECT_EQ(CellsWith(AlertBit), "G1 G8 H8");
}

TEST_F(XYChainsTest, BivalueMarksAreTakenOncePerCall) {
  // The wing takes 1 from A5{124}; A5{24} then links A1 to C6{14}, whose chain reaches C2, but
  // only in the next call.
  Place({{"A1", "12"}, {"E1", "23"}, {"E5", "13"}, {"A5", "124"}, {"C6", "14"}, {"C2", "159"}});
  bool changed = false;
  FindXYChains(TechModeApply, 0, 81, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("A5"), "24");
  EXPECT_EQ(Candidates("C2"), "159");
  EXPECT_EQ(CellsWith(MarkBit2), "A1 C6 E1 E5");
  changed = false;
  FindXYChains(TechModeApply, 0, 81, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("C2"), "59");
}

TEST_F(XYChainsTest, ABivalueTargetStopsBeingALink) {
  Place({{"A1", "12"}, {"E1", "23"}, {"E5", "13"}, {"A5", "15"}});
  bool changed = false;
  FindXYChains(TechModeApply, 0, 81, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("A5"), "5");
  EXPECT_EQ(CellsWith(MarkBit2), "A1 E1 E5");
  EXPECT_EQ(CellsWith(MarkBit3), "");
}

TEST_F(XYChainsTest, GivensAreNeitherLinksNorTargets) {
  // The wing's cross cell is a given 1; the given 3 in row 5 is no link.
  Place({{"A1", "12"}, {"E1", "23"}, {"E5", "13"}, {"A5", "[1]"}, {"C5", "[3]"}});
  const Board before = Snapshot();
  bool changed = false;
  FindXYChains(TechModeApply, 0, 81, changed);
  EXPECT_FALSE(changed);
  FindXYChains(TechModeAlert, 0, 81, changed);
  EXPECT_EQ(CellsWith(AlertBit), "");
  EXPECT_EQ(Cell("A5"), before[1][5]);
  EXPECT_EQ(CellsWith(MarkBit2), "A1 E1 E5");
}

TEST_F(XYChainsTest, ExplainWithoutSelectedTargetWritesNothing) {
  LoadFourCellChain();
  MessageTitle = "kept";
  PatternX[0] = 5;
  bool changed = false;
  FindXYChains(TechModeExplain, 0, 81, changed);
  EXPECT_EQ(MessageText, "");
  EXPECT_EQ(MessageTitle, "kept");
  EXPECT_EQ(PatternX[0], 5);
  EXPECT_EQ(CellsWith(MarkBit3 | DomainBit | PatternBit), "");
}

// Every cell a pair, no givens. A hint searched its XY-chains, length by length, for a second
// and found nothing.
const std::string& kPairsBoard = fixture::kPencilmarkPairs;

// Boards that a search for slow explanations found. Selected H8: its reason is a chain of 18
// cells, and each length up to it walks some 1.6 times the steps of the one before.
const std::string kEighteenCellsBoard =
    "18 26 58 [8] 79 89 48 34 28 [9] 123456789 6 34 23 14 59 [6] 27 [9] [2] 59 79 37 67 68 13 15 "
    "123456789 78 27 19 257 78 36 34 23 28 5 123456789 [9] 1 [9] 78 18 16 8 123456789 [3] 29 [2] "
    "48 57 - 12368 [5] 136 35 39 7 26 12345679 79 69 29 48 [6] 6 12 36 17 5 48 79 29 1 358 68 67 "
    "35 237 45";
// Selected A1: no chain explains it; the lengths from 25 on each walk most of the allowance, and
// length 35 spends it, some 600 million steps when searched in turn.
const std::string kNearlySpentBoard =
    "4 [2] 3 27 1245678 9 59 68 13 123456789 1234569 57 38 79 1689 49 4 1 26 123456789 36 469 36 "
    "78 7 67 26 123456789 78 356789 12345689 [1] 23 16 34 23568 29 8 45 123789 26 23456789 67 59 "
    "13 35 6 13 38 79 29 14 2 - 78 23 [1] 9 48 47 58 19 36 28 24 16 123569 28 17 25 8 39 67 57 "
    "123456789 68 19 123456789 58 49 123456789";
// A hint whose surveys guess the lengths to grow as they did, walk deeper, and find the chain at
// the lowest length they cover: with the lengths in turn spending 2,267 steps, a survey that
// never fell back to that length alone walked 3,464.
const std::string kFallBackBoard =
    "29 [2] [7] [3] 347 [1] [7] [8] 25 8 [5] 157 67 24 [3] 123456789 14 [2] - [9] 48 57 8 47 34 19 "
    "[1] 1 [8] 19 [3] [6] [9] 27 12 [2] 123456789 34 123456789 17 [7] 123456789 48 258 [8] [7] [1] "
    "27 28 56 123456789 [6] 36 38 12 [3] 6 34 [3] [6] [2] 16 25 [9] 28 34 47 18 58 59 1 [7] 67 [4] "
    "47 27 [3] 49 [6] [3] -";

void Load(const Board& board) {
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) Cells[c][r] = board[c][r];
}

struct SearchResult {
  Board cells;
  std::string text, title;
  std::vector<int32_t> patternX, patternY;
  int64_t steps;
  bool operator==(const SearchResult&) const = default;
};

SearchResult ResultOf(const std::function<void()>& search) {
  MessageText.clear();
  MessageTitle.clear();
  ChainSearchStepsTaken = -7;
  search();
  return {Snapshot(), MessageText, MessageTitle, std::vector<int32_t>(PatternX, PatternX + 82),
          std::vector<int32_t>(PatternY, PatternY + 82), ChainSearchStepsTaken};
}

// Boards of pairs of a few digits among givens, where chains grow long: one whose hint comes
// from a short chain; one whose chains reach a report at a length that a survey finds; ones
// whose chains run out, over hundreds to millions of steps; one where no chain reaches its
// length; the board of pairs on which a hint searched for a second, whose whole search spends
// its steps; and the boards found by the searches for slow explanations and for surveys that
// walk too far. Each with the cells selected in turn when explaining. On a costly board, whose
// lengths in turn take seconds, the full link limit is searched in one mode only (when
// explaining, for the first cell).
struct ChainBoard {
  std::string text;
  std::vector<std::string> explained;
  int32_t onlyModeAtFullLimit = 0;
};
const std::vector<ChainBoard> kChainBoards = {
    {"12 12 12 12 12 13 23 23 12 13 12 13 23 13 12 13 23 13 12 13 12 12 12 23 13 23 23 13 13 12 12 "
     "23 23 13 13 13 12 13 12 13 12 23 23 13 12 12 12 13 12 23 23 23 13 23 23 13 13 12 12 13 23 12 "
     "13 12 12 12 13 13 13 23 13 23 23 23 23 23 23 23 13 13 12",
     {"C7"}},
    {"[2] [3] [2] 67 [5] 45 12 [5] [6] [3] [3] [7] 47 26 57 [1] 23 [6] 47 23 [4] 17 23 47 [6] [3] "
     "[1] [4] [7] 16 35 [2] 27 12 12 16 17 15 [2] 16 [3] [1] [7] 67 [3] [2] [5] 16 17 [7] 35 67 [5] "
     "37 [5] [2] [3] [3] [6] [4] [6] [4] 27 [5] 35 [6] 14 [1] [3] [4] 34 [1] [6] [7] 45 [1] 13 [7] "
     "67 [7] [6]",
     {"H2"}},
    {"13 [4] [5] [2] [5] [5] [4] [3] 35 [2] 35 14 [5] 12 12 [1] [3] [4] 35 24 35 [3] [3] [5] [2] "
     "[4] [5] [1] [3] [4] [4] [3] 14 [4] [4] [5] [2] [4] [4] 23 [3] 15 34 [1] [5] [1] [1] 34 [2] "
     "[5] [1] 23 35 [2] [3] 45 12 15 [3] [5] [1] [4] [4] [2] [5] 45 13 [5] [2] 24 23 [4] [1] [1] "
     "[5] 34 [3] [5] [2] [2] [3]",
     {"A9", "C7"}},
    {"57 [3] [8] 17 [3] [8] [1] [5] [3] [8] [5] [2] [8] [3] [1] [1] [3] [3] 68 [4] 18 [6] 12 [3] "
     "[2] [7] [6] [3] 18 [2] [6] [2] [8] [8] [5] [4] [3] 23 [3] [7] [4] 37 [4] 28 56 [6] 78 [1] "
     "[6] [2] [7] [3] 15 45 35 [1] [2] [1] [5] [2] [1] 36 [4] 36 [1] [3] [7] [4] [6] [8] [7] 12 "
     "[3] 37 18 [6] [8] [3] [2] [4] 16",
     {"A9"}},
    {"25 [5] 15 34 [3] [5] 14 [5] [3] [3] [3] [1] [2] [1] 12 [1] [2] [1] 14 24 [3] 14 [3] [1] [2] "
     "[2] [5] [2] [4] [4] [3] [2] [4] 13 24 24 14 [3] 25 [1] [5] [3] [5] 12 [2] 15 [4] [4] 13 [3] "
     "[4] [3] 12 15 [2] [4] 14 34 [3] [2] 12 [1] 13 [3] [3] 45 [1] [5] [3] [5] [2] 12 [3] 35 13 15 "
     "[5] 34 [1] [3] [2]",
     {"C7"}},
    {"[2] [1] [2] [2] [1] [3] [3] [3] [1] [3] [2] [3] 12 [3] [3] [2] 23 [2] [3] [2] [2] 12 [3] [3] "
     "[2] [1] [3] [3] [3] [3] [2] [3] [3] [3] [2] [2] [2] [1] [1] [2] [3] [2] 23 [2] [1] 13 [3] 23 "
     "[1] [3] [2] [2] [1] [1] 23 23 [2] [1] 23 [1] [3] [2] [2] 12 [1] [3] [1] 23 12 [2] [3] [2] [1] "
     "12 23 13 [3] 12 13 [2] [2]",
     {"A9"}},
    {"15 [3] [6] [4] [2] [3] [3] [4] [5] [6] [6] 23 [4] [7] [8] 16 [1] [2] [2] [7] [3] [3] [8] 34 "
     "[8] [2] [2] [1] [4] [2] [4] 12 [7] [5] [8] [7] [3] [6] 36 [4] [4] [2] [7] [6] [3] [3] 25 [6] "
     "[3] 47 [8] [5] [4] [7] [8] [7] [7] [7] [1] 68 [5] [2] [2] [3] [8] [7] [4] [3] [4] [6] [7] [6] "
     "[3] [7] [7] [2] [2] [1] [3] [6] [8]",
     {"A9"}},
    {kPairsBoard, {"E5"}, TechModeHint},
    {kEighteenCellsBoard, {"H8"}},
    {kNearlySpentBoard, {"A1"}, TechModeExplain},
    {kFallBackBoard, {}},
    // A survey that meets A1's chain of 13 cells above its lowest length, later meets it again
    // from its other end: the search must keep the first.
    {"1 [6] [5] 38 68 57 [4] 1256789 6 [4] [4] 9 56 58 [1] 234 8 47 12346789 2346789 6 24 49 12 "
     "12345679 59 15 25 78 37 29 5 14 1234678 6 68 16 1234579 79 678 123456789 59 9 - 4 14 29 12 14 [2] "
     "26 14 34 59 69 49 4 123456789 [1] 13 27 2356789 8 [3] 12345679 14 37 68 58 28 124569 4 8 [5] "
     "23459 19 14 2345789 1234589 15 4",
     {"A1"}},
};

// A mode and the name of the cell selected, "" for none.
struct SearchCase {
  int32_t mode;
  std::string selected;
};

// The cases of a board: the three hint stages and the explanation of each explained cell; on
// a costly board with the full limit only the first case of its one mode.
std::vector<SearchCase> CasesOf(const ChainBoard& board, int32_t limit) {
  std::vector<SearchCase> cases;
  for (const int32_t mode : {TechModeHint, TechModeHintHouse, TechModeHintCell}) cases.push_back({mode, ""});
  for (const std::string& cell : board.explained) cases.push_back({TechModeExplain, cell});
  if (board.onlyModeAtFullLimit != 0 && limit == LongestChain) {
    std::erase_if(cases, [&](const SearchCase& c) { return c.mode != board.onlyModeAtFullLimit; });
    cases.resize(1);
  }
  return cases;
}

// Loads the board of a case, with its cell selected; returns the board so loaded.
Board LoadCase(const ChainBoard& board, const SearchCase& search) {
  ResetEngineState();
  EXPECT_TRUE(fixture::LoadCells(board.text));
  if (!search.selected.empty()) Cell(search.selected) |= SelectedBit;
  return Snapshot();
}

// The engine's search, which fails the test program when it runs for ever.
int64_t ShortestXYChain(int32_t mode, int32_t limit) {
  const fixture::Watchdog watchdog(60, "FindShortestXYChain");
  return FindShortestXYChain(mode, limit);
}

// The shortest chain and everything it leaves (the text, the marks, the pattern, the steps
// taken) are those of the lengths searched in turn, in every mode that takes the shortest
// chain, with the link limit and without.
TEST_F(XYChainsTest, TheShortestChainIsThatOfTheLengthsSearchedInTurn) {
  for (const ChainBoard& board : kChainBoards)
    for (const int32_t limit : {LongestChain, 9})
      for (const SearchCase& search : CasesOf(board, limit)) {
        const Board start = LoadCase(board, search);
        const SearchResult expected = ResultOf([&] { XYChainLengthsInTurn(search.mode, limit); });
        Load(start);
        EXPECT_EQ(ResultOf([&] { ShortestXYChain(search.mode, limit); }), expected)
            << "mode " << search.mode << ", limit " << limit << ", selected " << search.selected << ": "
            << board.text;
      }
}

// However the lengths grow, the surveys walk at most a quarter more steps than the lengths
// searched in turn (and the few steps of a chain unwound): a survey that guessed wrong falls
// back to its lowest length alone.
TEST_F(XYChainsTest, SurveysWalkAtMostAQuarterMoreStepsThanTheLengthsInTurn) {
  for (const ChainBoard& board : kChainBoards) {
    if (board.text == kNearlySpentBoard) continue;  // its lengths in turn take seconds: below
    for (const SearchCase& search : CasesOf(board, LongestChain)) {
      const Board start = LoadCase(board, search);
      MessageText.clear();
      const int64_t inTurn = XYChainLengthsInTurn(search.mode, LongestChain);
      Load(start);
      MessageText.clear();
      EXPECT_LE(ShortestXYChain(search.mode, LongestChain), inTurn + inTurn / 4 + LongestChain)
          << "mode " << search.mode << ", selected " << search.selected << ": " << board.text;
    }
  }
}

// Where each length walks nearly the whole allowance, the lengths in turn walk some twelve
// allowances and the surveys fewer than three.
TEST_F(XYChainsTest, SurveysWalkTheLengthsThatNearlySpendTheAllowanceOnce) {
  ASSERT_TRUE(LoadCells(kNearlySpentBoard));
  Cell("A1") |= SelectedBit;
  EXPECT_LT(ShortestXYChain(TechModeExplain, LongestChain), 3 * ChainSearchSteps);
  EXPECT_EQ(MessageText, "");
  EXPECT_TRUE(ChainSearchCutShort());
}

}  // namespace
