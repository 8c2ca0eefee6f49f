// Singles, the plain eliminations and the given-conflict check.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/cnst.h"
#include "fixture.h"
#include "recording_host.h"
#include "test_boards.h"

using namespace CNST;
using namespace fixture;

namespace {

class SinglesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

using Technique = std::function<void(int32_t, bool&)>;

struct NamedTechnique {
  const char* name;
  Technique run;
};

const NamedTechnique kTechniques[] = {
    {"FindUnplacedLastCandidates", FindUnplacedLastCandidates},
    {"FindUnplacedNakedSingles", FindUnplacedNakedSingles},
    {"EliminateNakedSingles", EliminateNakedSingles},
    {"FindHiddenSingles", FindHiddenSingles},
    {"FindHiddenSinglesInPencilmarks", FindHiddenSinglesInPencilmarks},
    {"EliminateNakedPairs", EliminateNakedPairs},
    {"FindGivenConflicts", [](int32_t mode, bool&) { FindGivenConflicts(mode); }},
};

// Column A holds the givens 1..8 in rows 1..8; A9 is empty.
const std::string kColumnOfEight =
    "1........2........3........4........5........6........7........8.................";

// 5 is placed in rows 2 and 3 (D2, G3) and in columns B and C (B5, C7): in column A and in the
// upper-left box only A1 can hold 5.
const std::string kFivesAroundA1 =
    "........."
    "...5....."
    "......5.."
    "........."
    ".5......."
    "........."
    "..5......"
    "........."
    ".........";

TEST_F(SinglesTest, LastCellOfAColumnTakesTheMissingDigit) {
  LoadBoardNoCandidates(kColumnOfEight);
  bool changed = false;
  FindUnplacedLastCandidates(TechModeApply, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("A9"), "9");

  LoadBoardNoCandidates(kColumnOfEight);
  FindUnplacedLastCandidates(TechModeAlert, changed);
  EXPECT_EQ(CellsWith(AlertBit), "A9");

  struct Case {
    int32_t mode;
    const char* text;
  };
  const Case texts[] = {
      {TechModeHint, "There's an unplaced last candidate."},
      {TechModeHintHouse, "There's an unplaced last candidate.<CR>It's in a column."},
      {TechModeHintCell,
       "Cell [A9] is the last incomplete cell in column A<CR>and must contain the last candidate "
       "which is a 9."},
  };
  for (const Case& k : texts) {
    LoadBoardNoCandidates(kColumnOfEight);
    MessageText.clear();
    FindUnplacedLastCandidates(k.mode, changed);
    EXPECT_EQ(Visible(MessageText), k.text);
  }
  EXPECT_EQ(MessageTitle, "Unplaced last candidate");
  EXPECT_EQ(CellsWith(SelectedBit), "A9");
  EXPECT_EQ(CellsWith(PatternBit), "A9");
  EXPECT_EQ(CellsWith(DomainBit), "A1 A2 A3 A4 A5 A6 A7 A8 A9");
}

TEST_F(SinglesTest, LastCellTextsNameRowsAndBoxes) {
  // Row 5 holds 1..8 from column B on; the upper-right box holds 1..8 but its last cell.
  LoadBoardNoCandidates(
      "......123"
      "......456"
      "......78."
      "........."
      ".12345678"
      "........."
      "........."
      "........."
      ".........");
  bool changed = false;
  FindUnplacedLastCandidates(TechModeAlert, changed);
  EXPECT_EQ(CellsWith(AlertBit), "A5 J3");
  Cell("A5") |= SelectedBit;
  Cell("J3") |= SelectedBit;
  FindUnplacedLastCandidates(TechModeExplain, changed);
  EXPECT_EQ(Visible(MessageText),
            "Cell [A5] is the last incomplete cell in row 5<CR>and must contain the last candidate "
            "which is a 9.");
  MessageText.clear();
  Cell("A5") &= ~SelectedBit;
  FindUnplacedLastCandidates(TechModeExplain, changed);
  EXPECT_EQ(Visible(MessageText),
            "Cell [J3] is the last incomplete cell in the upper-right box<CR>and must contain the "
            "last candidate which is a 9.");
}

TEST_F(SinglesTest, HousesWithoutExactlyOneLastCandidateAreNoFinding) {
  struct Case {
    const char* why;
    std::string column;  // column A, rows 1..9
  };
  const Case cases[] = {
      {"seven decided cells", "1234567.."},
      {"eight decided cells repeating a digit", "1234567 7."},
  };
  for (const Case& k : cases) {
    std::string board(81, '.');
    for (int r = 0; r < 9; ++r) {
      const char ch = k.column[r];
      board[r * 9] = (ch == ' ') ? '.' : ch;
    }
    LoadBoardNoCandidates(board);
    if (k.column.find(' ') != std::string::npos) Set("A8", "7");  // a decided non-given 7
    Set("A9", "89");
    for (int32_t mode = TechModeApply; mode <= TechModeHintCell; ++mode) {
      bool changed = false;
      const Board before = Snapshot();
      MessageText.clear();
      FindUnplacedLastCandidates(mode, changed);
      EXPECT_FALSE(changed) << k.why;
      EXPECT_EQ(MessageText, "") << k.why << " mode " << mode;
      EXPECT_EQ(Diff(before, Snapshot()), "") << k.why << " mode " << mode;
    }
  }
}

TEST_F(SinglesTest, NakedSingleJudgedFromThePeers) {
  // C5's column, row and box place 1, 3..8: only 2 and 9 stay, and 2 is placed too.
  LoadBoardNoCandidates(
      "..1......"
      "..3......"
      "........."
      "........."
      "45.678..."
      "........."
      ".2......."
      "........."
      ".........");
  Set("C5", "29");
  bool changed = false;
  // 2 sits in B7: not a peer of C5. Make it a peer: put it in C's box.
  Set("B6", "[2]");
  FindUnplacedNakedSingles(TechModeApply, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("C5"), "9");

  Set("C5", "29");
  MessageText.clear();
  FindUnplacedNakedSingles(TechModeHintHouse, changed);
  EXPECT_EQ(Visible(MessageText), "There's an unplaced naked single.<CR>It's in the center-left box.");
  MessageText.clear();
  FindUnplacedNakedSingles(TechModeHintCell, changed);
  EXPECT_EQ(MessageTitle, "Unplaced naked single");
  EXPECT_EQ(Visible(MessageText),
            "Cell [C5] must contain a 9 because it's the <CR>only unused number in its domain.");
  EXPECT_EQ(CellsWith(PatternBit), "C5");
  EXPECT_EQ(CellsWith(DomainBit),
            "A4 A5 A6 B4 B5 B6 C1 C2 C3 C4 C5 C6 C7 C8 C9 D5 E5 F5 G5 H5 J5");
}

TEST_F(SinglesTest, HiddenSingleFromPlacedNumbersIgnoresRemovedPencilmarks) {
  // 5 is placed in rows 2 and 3 and in columns B and C: in the upper-left box only A1 can
  // hold 5, although the player removed it there.
  LoadBoardNoCandidates(kFivesAroundA1);
  FillUnknownCells();
  Set("A1", "1234");
  bool changed = false;
  FindHiddenSingles(TechModeApply, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("A1"), "5");

  // From the candidates, A1 no longer holds 5 and nothing is found for it.
  LoadBoardAllCandidates(kFivesAroundA1);
  EliminateNakedSingles(TechModeApply, changed);
  Set("A1", "1234");
  changed = false;
  FindHiddenSinglesInPencilmarks(TechModeApply, changed);
  EXPECT_EQ(Candidates("A1"), "1234");
}

TEST_F(SinglesTest, HiddenSingleTextsNameTheHouse) {
  // The upper-left box holds every digit but 5, with A1 open: only A1 of the box can hold 5,
  // while column A and row 1 have other places for it.
  LoadBoardAllCandidates(
      ".37......"
      "148......"
      "269......"
      "........."
      "........."
      "........."
      "........."
      "........."
      ".........");
  bool changed = false;
  FindHiddenSingles(TechModeHintHouse, changed);
  EXPECT_EQ(Visible(MessageText), "There's a hidden single.<CR>It's in a box.");
  MessageText.clear();
  FindHiddenSingles(TechModeHintCell, changed);
  EXPECT_EQ(MessageTitle, "Hidden single");
  EXPECT_EQ(Visible(MessageText),
            "Cell [A1] is the only cell in the upper-left box that can hold the number 5.");
  EXPECT_EQ(CellsWith(DomainBit), "A1 A2 A3 B1 B2 B3 C1 C2 C3");
  EXPECT_EQ(CellsWith(PatternBit), "");
  EXPECT_EQ(PatternX[1], 1);
  EXPECT_EQ(PatternY[1], 1);

  // In a column, the placed 5s of rows 2 and 3 and of boxes elsewhere leave A1.
  LoadBoardAllCandidates(kFivesAroundA1);
  MessageText.clear();
  FindHiddenSingles(TechModeHintCell, changed);
  EXPECT_EQ(Visible(MessageText), "Cell [A1] is the only cell in column A that can hold the number 5.");
}

TEST_F(SinglesTest, DecidedNonGivenDigitPassesAHouseOverOnlyForPlacedNumbers) {
  // Row 1: a decided non-given 7 in A1, and 7 among the candidates of B1 only.
  LoadBoardAllCandidates(std::string(81, '.'));
  Set("A1", "7");
  Set("B1", "17");
  for (int c = 3; c <= 9; ++c) Cells[c][1] = Bit[1] | Bit[2] | Bit[3];
  bool changed = false;
  FindHiddenSingles(TechModeAlert, changed);
  EXPECT_EQ(Cell("B1") & AlertBit, 0) << "row 1 holds a placed 7";
  // From the candidates, A1 and B1 both hold 7: no hidden single in row 1.
  FindHiddenSinglesInPencilmarks(TechModeApply, changed);
  EXPECT_EQ(Candidates("B1"), "17");
  EXPECT_FALSE(changed);
  // With A1 open, B1 becomes the only holder of 7 in row 1.
  Set("A1", "12");
  FindHiddenSinglesInPencilmarks(TechModeApply, changed);
  EXPECT_EQ(Candidates("B1"), "7");
  EXPECT_TRUE(changed);
}

TEST_F(SinglesTest, ConflictingGivensAreBothAlertedAndExplained) {
  LoadBoardAllCandidates("..5...5.." + std::string(72, '.'));
  EXPECT_TRUE(FindGivenConflicts(TechModeAlert));
  EXPECT_EQ(CellsWith(AlertBit), "C1 G1");

  Cell("G1") |= SelectedBit;
  MessageText.clear();
  EXPECT_TRUE(FindGivenConflicts(TechModeExplain));
  EXPECT_EQ(MessageTitle, "Conflict with given cells");
  EXPECT_EQ(MessageText,
            "Cell [G1] is a given cell which conflicts directly with the given cell [C1] in the "
            "same row.");
  EXPECT_EQ(CellsWith(PatternBit), "C1 G1");
  EXPECT_EQ(CellsWith(DomainBit), "A1 B1 C1 D1 E1 F1 G1 H1 J1");

  LoadBoardAllCandidates("..5...5.." + std::string(72, '.'));
  const Board before = Snapshot();
  EXPECT_TRUE(FindGivenConflicts(TechModeApply));
  EXPECT_EQ(Diff(before, Snapshot()), "");
  MessageText.clear();
  EXPECT_TRUE(FindGivenConflicts(TechModeExplain));  // met, though no target is selected
  EXPECT_EQ(MessageText, "");

  LoadBoardAllCandidates("5........" + std::string(63, '.') + "5........");
  MessageText.clear();
  EXPECT_TRUE(FindGivenConflicts(TechModeHintHouse));
  EXPECT_EQ(Visible(MessageText), "There's a conflict with given cells.<CR>It's in a column.");
  LoadBoardAllCandidates("5.........5" + std::string(70, '.'));
  MessageText.clear();
  EXPECT_TRUE(FindGivenConflicts(TechModeHintCell));
  EXPECT_EQ(Visible(MessageText),
            "Cell [B2] is a given cell which conflicts directly with the given cell [A1] in the "
            "same box.");
  LoadBoardAllCandidates(kSolvedGrids[0]);
  EXPECT_FALSE(FindGivenConflicts(TechModeAlert));
}

TEST_F(SinglesTest, EliminationsNeverChangeAGiven) {
  ASSERT_TRUE(LoadGrid(R"(
    [5] 5  5   | * * * | * * *
    *   [5] *  | * * * | * * *
    *   *  *   | * * * | * * *
    -----------+-------+------
    12  12 *   | * * * | * * *
    12  *  *   | * * * | * * *
    [1] *  *   | * * * | * * *
    -----------+-------+------
    *   *  *   | * * * | * * *
    *   *  *   | * * * | * * *
    *   *  *   | * * * | * * *
  )"));
  bool changed = false;
  EliminateNakedSingles(TechModeApply, changed);
  EliminateNakedPairs(TechModeApply, changed);
  EXPECT_EQ(Cell("A1"), GivenBit | Bit[5]);
  EXPECT_EQ(Cell("B2"), GivenBit | Bit[5]);
  EXPECT_EQ(Cell("A6"), GivenBit | Bit[1]);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("B1"), "");  // a peer emptied by a decided cell stays empty
}

TEST_F(SinglesTest, NakedPairClearsItsDigitsFromTheHouse) {
  ASSERT_TRUE(LoadGrid(R"(
    12 *  *  * * * * * 12
    *  *  *  * * * * * *
    *  *  *  * * * * * *
    *  *  *  * * * * * *
    *  *  *  * * * * * *
    *  *  *  * * * * * *
    *  *  *  * * * * * *
    *  *  *  * * * * * *
    *  *  *  * * * * * *
  )"));
  bool changed = false;
  EliminateNakedPairs(TechModeApply, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Candidates("A1"), "12");
  EXPECT_EQ(Candidates("J1"), "12");
  for (const char* name : {"B1", "E1", "H1"}) EXPECT_EQ(Candidates(name), "3456789") << name;
  EXPECT_EQ(Candidates("A2"), "123456789");
}

// The mode-0 procedures over many random boards: Changed is true exactly when a word changed,
// and on boards consistent with a solution no solution digit and no given is lost.
TEST_F(SinglesTest, ApplyingIsSoundAndReportsChangesExactly) {
  std::mt19937 rng(2024);
  int changes = 0;
  for (int round = 0; round < 600; ++round) {
    const std::string& grid = kSolvedGrids[round % 3];
    for (const NamedTechnique& t : kTechniques) {
      LoadConsistentBoard(grid, rng, static_cast<int>(rng() % 60), static_cast<int>(rng() % 90));
      const Board before = Snapshot();
      bool changed = false;
      t.run(TechModeApply, changed);
      const Board after = Snapshot();
      EXPECT_EQ(changed, before != after) << t.name;
      changes += changed;
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
          const int d = SolutionDigit(grid, c, r);
          ASSERT_TRUE(after[c][r] & Bit[d]) << t.name << " removed the solution digit\n"
                                            << Diff(before, after);
          if (before[c][r] & GivenBit) {
            ASSERT_EQ(before[c][r], after[c][r]) << t.name << " changed a given";
          }
          ASSERT_EQ(before[c][r] & ~CandidateMask, after[c][r] & ~CandidateMask) << t.name;
        }
    }
  }
  EXPECT_GT(changes, 500);  // the boards really exercise the techniques
}

TEST_F(SinglesTest, ChangedIsExactOnContradictoryBoardsToo) {
  std::mt19937 rng(77);
  for (int round = 0; round < 400; ++round)
    for (const NamedTechnique& t : kTechniques) {
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
          const uint32_t k = rng();
          int32_t word = static_cast<int32_t>(k & 0x3FEu);
          if (k % 7 == 0) word = static_cast<int32_t>(Bit[1 + (k >> 12) % 9] | GivenBit);
          if (k % 5 == 0) word = Bit[1 + (k >> 16) % 9];
          Cells[c][r] = word | static_cast<int32_t>(k & 0x8F000000u);  // foreign bits too
        }
      const Board before = Snapshot();
      bool changed = false;
      t.run(TechModeApply, changed);
      const Board after = Snapshot();
      EXPECT_EQ(changed, before != after) << t.name;
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
          if (before[c][r] & GivenBit) {
            ASSERT_EQ(before[c][r], after[c][r]) << t.name;
          }
          ASSERT_EQ(before[c][r] & ~CandidateMask, after[c][r] & ~CandidateMask) << t.name;
        }
    }
}

// After an alert scan, a hint exists exactly when some cell is alerted, and the cell that the
// last hint stage selects carries an alert.
TEST_F(SinglesTest, HintsAgreeWithAlerts) {
  std::mt19937 rng(99);
  int hinted = 0;
  AlertTechniques = Bit[TechNakedSingles] | Bit[TechHiddenSingles];
  for (int round = 0; round < 500; ++round) {
    LoadConsistentBoard(kSolvedGrids[round % 3], rng, static_cast<int>(rng() % 50),
                        60 + static_cast<int>(rng() % 40));
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r)
        if (rng() % 4 == 0 && !(Cells[c][r] & GivenBit)) Cells[c][r] |= CandidateMask;
    RunAlertLogic(TechModeAlert);
    const std::string alerted = CellsWith(AlertBit);
    RunAlertLogic(TechModeHint);
    EXPECT_EQ(MessageText.empty(), alerted.empty()) << GridText();
    ClearCellFlags(Mask32(0xF0000400u));
    RunAlertLogic(TechModeHintCell);
    const std::string selected = CellsWith(SelectedBit);
    if (!alerted.empty()) {
      ++hinted;
      ASSERT_FALSE(selected.empty());
      EXPECT_NE(alerted.find(selected), std::string::npos) << selected << " not in " << alerted;
    }
  }
  EXPECT_GT(hinted, 100);
}

}  // namespace
