// The board commands from real key and menu events in the offscreen program: a typed puzzle,
// a rotation and its undo, the grid copy on the clipboard, the hint to its last stage and the
// solutions listing, with screenshots of the board.
#include <gtest/gtest.h>

#include <string>

#include "engine/cnst.h"
#include "engine/test_boards.h"
#include "forms/environment.h"
#include "forms/testing/driver.h"
#include "gamefiles/frm_solutions.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_store.h"
#include "program_fixture.h"

namespace {

using namespace CNST;
namespace drv = forms::testing;

const std::string kEasy = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

class CommandEvents : public mwtest::ProgramTest {
 protected:
  // The background of every cell in the grabbed window follows its word.
  static void ExpectCellBackgrounds(frmMain& f, const drv::Image& shot, const std::string& when) {
    const int x0 = int(f.picBoard.left()), y0 = int(f.picBoard.top());
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        const int32_t w = Cells[c][r];
        const int32_t expected = (w & SelectedBit)  ? Colors[ColorSelectedCells]
                                 : (w & PatternBit) ? Colors[ColorHighlights1]
                                 : (w & DomainBit)  ? Colors[ColorHighlights2]
                                                    : Colors[(w & GivenBit) ? 0 : 1];
        EXPECT_EQ(shot.pixel(x0 + ColumnLeft(c) + 4, y0 + RowTop(r) + 4), expected)
            << when << " cell " << c << "," << r;
      }
  }
};

TEST_F(CommandEvents, TypedPuzzleRotationUndoCopyHintAndSolutionsAsThePlayerSeesThem) {
  boxes_.type(kEasy);
  boxes_.answer(forms::vbYes).answer(forms::vbYes).answer(forms::vbOK);  // the hint's three boxes
  boxes_.answer(forms::vbNo);                                            // the save question at the end
  Run(nullptr, [&] {
    frmMain& f = mwtest::Main();
    f.picBoard.setFocus();
    drv::processEvents();

    drv::strokeKey(f.picBoard, 'T', forms::vbCtrlMask);
    ASSERT_EQ(HistoryCount, 1);
    drv::strokeKey(f.picBoard, 'L', forms::vbShiftMask);
    drv::processEvents();
    EXPECT_EQ(HistoryCount, 2);
    // Rotated left: the given 5 of A1 is now in row 9 of column 1, the 3 of B1 in row 8.
    EXPECT_EQ(Cells[1][9] & (GivenBit | CandidateMask), GivenBit | Bit[5]);
    EXPECT_EQ(Cells[1][8] & (GivenBit | CandidateMask), GivenBit | Bit[3]);
    const drv::Image rotated = drv::grab(f);
    rotated.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/commands_rotated.png");
    ExpectCellBackgrounds(f, rotated, "rotated");

    drv::strokeKey(f.picBoard, 33);  // Page Up
    EXPECT_EQ(Cells[1][1] & (GivenBit | CandidateMask), GivenBit | Bit[5]);
    EXPECT_EQ(UndoPosition, 2);

    forms::Clipboard::setText("old");
    drv::strokeKey(f.picBoard, 'C', forms::vbCtrlMask);
    EXPECT_EQ(forms::Clipboard::getText().substr(0, 54),
              "+-------+-------+-------+\r\n| 5 3 . | . 7 . | . . . |\r\n");
    EXPECT_EQ(forms::Clipboard::getText().size(), 13u * 27);

    drv::strokeKey(f.picBoard, 'H');
    drv::processEvents();
    ASSERT_EQ(boxes_.calls().size(), 4u);
    EXPECT_EQ(boxes_.calls()[1].title, std::optional<std::string>("Hint"));
    int selected = 0;
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) selected += (Cells[c][r] & SelectedBit) != 0;
    EXPECT_EQ(selected, 1) << "only the hinted cell";
    const drv::Image hinted = drv::grab(f);
    hinted.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/commands_hint.png");
    ExpectCellBackgrounds(f, hinted, "hint");

    drv::chooseMenu(f.mnuShowSolution);
    drv::processEvents();
    ASSERT_TRUE(forms::loaded<frmSolutions>());
    EXPECT_TRUE(forms::form<frmSolutions>().visible());
    EXPECT_EQ(forms::form<frmSolutions>().lblNumSolutions.caption(), "1 solution");
    EXPECT_EQ(SolutionCount, 1);
    EXPECT_EQ(SolutionsText, fixture::kSolvedGrids[0]);
    EXPECT_EQ(f.activeControl(), &f.picBoard) << "the keys go on to the board";
    CloseMain();
  });
}

}  // namespace
