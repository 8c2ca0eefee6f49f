/*
 * Checks two properties that any technique procedure must keep. CheckSoundApply runs mode 0 on a
 * board whose solution bits are filled in and compares each cell word before and after the run.
 * CheckModesAgree takes the cells that mode 1 alerted, or those from another AlertsFunction, and
 * runs modes 3, 4, 5 and 2 against them. Each of those runs starts from a fresh LoadForCheck, so
 * no run sees marks or text left by another. The two *On helpers apply these checks over a list of
 * boards and count the boards that did something.
 */
#include "technique_properties.h"

#include <gtest/gtest.h>

#include "engine/cnst.h"

namespace fixture {

using namespace CNST;

// Copies all of the 10x10 array, including row and column 0, so any bits stored there are restored
// as well. Clearing both text buffers means that later checks see only what this run wrote.
void LoadForCheck(const Board& board) {
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) Cells[c][r] = board[c][r];
  MessageText.clear();
  MessageTitle.clear();
}

// Loads the board and runs mode 1 on it, then reads back the AlertBit cells. It is the default
// AlertsFunction for CheckModesAgreeOn.
CellSet AlertsOn(const TechniqueCall& run, const Board& board) {
  LoadForCheck(board);
  bool changed = false;
  run(TechModeAlert, changed);
  return CellSetWith(AlertBit);
}

bool CheckSoundApply(const TechniqueCall& run, const Board& board, int32_t scratch, const std::string& where) {
  LoadForCheck(board);
  bool changed = false;
  run(TechModeApply, changed);
  bool anyCandidateChanged = false;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      const int32_t before = board[c][r], after = Cells[c][r];
      // The shift by 10 moves the solution bits down onto the candidate bits, so the AND is
      // nonzero only if the solution digit is still a candidate.
      EXPECT_NE(after & (before & SolutionMask) >> 10, 0)
          << where << ": solution digit lost at " << Names({{c, r}}) << "\n"
          << GridText(board);
      if (before & GivenBit) {
        EXPECT_EQ(after & 0x0FFFFFFF, before & 0x0FFFFFFF) << where << ": given " << Names({{c, r}});
      }
      // Any flipped bit outside the candidates and the caller's scratch bits counts as a failure.
      // Marks, the solution and the given flag must stay as they were.
      EXPECT_EQ((before ^ after) & ~(CandidateMask | scratch), 0) << where << ": " << Names({{c, r}});
      if ((before ^ after) & CandidateMask) anyCandidateChanged = true;
    }
  // Changed must match the board exactly: it is set when at least one candidate changed and left
  // clear when none did.
  EXPECT_EQ(changed, anyCandidateChanged) << where;
  return changed;
}

void CheckModesAgree(const TechniqueCall& run, const Board& board, const CellSet& alerts, int32_t scratch) {
  bool changed = false;
  LoadForCheck(board);
  run(TechModeHint, changed);
  const std::string hint = MessageText;
  EXPECT_EQ(!hint.empty(), !alerts.empty()) << "mode 3 against mode 1";

  LoadForCheck(board);
  run(TechModeHintHouse, changed);
  EXPECT_EQ(MessageText.empty(), hint.empty());
  if (!hint.empty()) {
    // The rfind at position 0 is a prefix test: mode 4's text must start with mode 3's hint
    // followed by CR.
    EXPECT_EQ(MessageText.rfind(hint + CR, 0), 0u) << Visible(MessageText);
  }

  LoadForCheck(board);
  run(TechModeHintCell, changed);
  const CellSet selected = CellSetWith(SelectedBit);
  if (alerts.empty()) {
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(MessageText, "");
  } else {
    // ASSERT stops this check here, so the dereference of begin() below never runs on an empty
    // set.
    ASSERT_EQ(selected.size(), 1u);
    const auto [c, r] = *selected.begin();
    EXPECT_EQ(alerts.count({c, r}), 1u) << "mode 5 selected " << Names(selected);
    EXPECT_NE(MessageText.find(CellName(c, r)), std::string::npos) << Visible(MessageText);
    EXPECT_NE(MessageTitle, "");
    EXPECT_FALSE(CellSetWith(PatternBit | DomainBit).empty());
  }

  size_t k = 0;
  for (const auto& [c, r] : alerts) {
    // k is incremented before the test, so this samples alerts at positions 0, 3, 6 and so on,
    // plus the last one. For example, with 5 alerts it checks positions 0, 3 and 4.
    if (k++ % 3 != 0 && k != alerts.size()) continue;
    LoadForCheck(board);
    Cells[c][r] |= SelectedBit;
    run(TechModeExplain, changed);
    EXPECT_NE(MessageText.find(CellName(c, r)), std::string::npos)
        << Names({{c, r}}) << " gives: " << Visible(MessageText);
    EXPECT_NE(MessageTitle, "");
    EXPECT_FALSE(CellSetWith(PatternBit | DomainBit).empty());
  }

  LoadForCheck(board);
  // Sentinel texts show whether mode 2 with no selected cell wrote anything. Changed starts false
  // so that a stray set can be detected.
  MessageText = "kept";
  MessageTitle = "kept";
  changed = false;
  run(TechModeExplain, changed);
  EXPECT_EQ(MessageText, "kept");
  EXPECT_EQ(MessageTitle, "kept");
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r)
      EXPECT_EQ((Cells[c][r] ^ board[c][r]) & ~scratch, 0) << "mode 2 without a selection changed " << Names({{c, r}});
  EXPECT_FALSE(changed) << "Changed set outside mode 0";
}

int CheckSoundApplyOn(const TechniqueCall& run, const std::vector<Board>& boards, int32_t scratch) {
  int boardsChanged = 0;
  for (size_t i = 0; i < boards.size(); ++i) {
    if (CheckSoundApply(run, boards[i], scratch, "board " + std::to_string(i))) ++boardsChanged;
    // HasFailure covers the whole current test. A failure recorded before this call therefore also
    // stops the loop after the first board.
    if (::testing::Test::HasFailure()) break;
  }
  return boardsChanged;
}

int CheckModesAgreeOn(const TechniqueCall& run, const std::vector<Board>& boards, int32_t scratch,
                      const AlertsFunction& alerts) {
  int boardsWithFindings = 0;
  for (size_t i = 0; i < boards.size(); ++i) {
    // Attaches the board index and grid to every failure raised in this iteration, including
    // failures from the alerts callback.
    SCOPED_TRACE("board " + std::to_string(i) + "\n" + GridText(boards[i]));
    const CellSet found = alerts(run, boards[i]);
    if (!found.empty()) ++boardsWithFindings;
    CheckModesAgree(run, boards[i], found, scratch);
  }
  return boardsWithFindings;
}

}  // namespace fixture
