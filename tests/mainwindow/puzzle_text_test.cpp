// The board copied as a boxed grid or a single line, and games started from clipboard or
// typed text.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "commands_fixture.h"
#include "engine/fixture.h"
#include "engine/test_boards.h"
#include "forms/environment.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/puzzle_text.h"
#include "mainwindow/toolbar.h"

namespace {

using namespace CNST;
using fixture::Diff;
using fixture::Snapshot;
using mwtest::Digits;
using mwtest::DigitsOf;

// The Yes/No question box with No as the default button; a short text that still fills at least
// one cell must ask with exactly these flags.
constexpr int Question = forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2;
// Single-line puzzle used by several tests: each digit is a given and each dot an empty cell, in
// reading order.
const std::string kEasy = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

class PuzzleText : public mwtest::CommandsTest {
 protected:
  // What the copy command put on the clipboard.
  static std::string Copied(void (frmMain::*command)()) {
    // Seeding the clipboard first means a command that wrote nothing would return "old" and fail
    // the comparison, rather than pass on text left by an earlier copy.
    forms::Clipboard::setText("old");
    (forms::form<frmMain>().*command)();
    return forms::Clipboard::getText();
  }
};

// --- Copy ---

TEST_F(PuzzleText, TheBoxedGridWithOneDigitACell) {
  // With no candidates each cell holds at most its given digit, so every cell text is one
  // character wide.
  fixture::LoadBoardNoCandidates(kEasy);
  const std::string expected =
      "+-------+-------+-------+\r\n"
      "| 5 3 . | . 7 . | . . . |\r\n"
      "| 6 . . | 1 9 5 | . . . |\r\n"
      "| . 9 8 | . . . | . 6 . |\r\n"
      "+-------+-------+-------+\r\n"
      "| 8 . . | . 6 . | . . 3 |\r\n"
      "| 4 . . | 8 . 3 | . . 1 |\r\n"
      "| 7 . . | . 2 . | . . 6 |\r\n"
      "+-------+-------+-------+\r\n"
      "| . 6 . | . . . | 2 8 . |\r\n"
      "| . . . | 4 1 9 | . . 5 |\r\n"
      "| . . . | . 8 . | . 7 9 |\r\n"
      "+-------+-------+-------+\r\n";
  EXPECT_EQ(Copied(&frmMain::mnuCopyGridFormat_Click), expected);
  // The copied text is also left in MessageText.
  EXPECT_EQ(MessageText, expected);
}

TEST_F(PuzzleText, TheBoxedGridIsAsWideAsTheWidestCellText) {
  fixture::LoadBoardNoCandidates(std::string(81, '.'));
  // Cells is indexed [column][row], so this is the top-left cell. Its text "123" is the widest on
  // the board, which makes every cell three characters wide plus one space. The selection bit and
  // the shifted bit must not show in the text.
  Cells[1][1] = Digits("123") | SelectedBit | (Bit[4] << 10);
  Cells[2][1] = GivenBit | Digits("5");
  Cells[9][9] = Digits("79");
  // Each box section is 3 x (3 + 1) + 1 = 13 characters: a leading space, then three cells padded
  // to four characters each.
  const std::string rule = "+-------------+-------------+-------------+\r\n";
  const std::string empty = "| .   .   .   | .   .   .   | .   .   .   |\r\n";
  const std::string expected = rule + "| 123 5   .   | .   .   .   | .   .   .   |\r\n" + empty + empty + rule +
                               empty + empty + empty + rule + empty + empty +
                               "| .   .   .   | .   .   .   | .   .   79  |\r\n" + rule;
  const std::string copied = Copied(&frmMain::mnuCopyGridFormat_Click);
  // Each line is 3 x 14 + 1 = 43 characters plus CR LF, giving 45, and the grid has 13 lines.
  EXPECT_EQ(copied, expected);
  // 13 lines of 3 x (3 x (w + 1) + 2) + 1 characters and CR LF.
  EXPECT_EQ(copied.size(), 13u * (3 * (3 * 4 + 2) + 1 + 2));
}

TEST_F(PuzzleText, OnlyTheDigitsInViewAreCopied) {
  NewGame(kEasy);  // unknown cells hold all nine
  // Only digit 5 is in view, so cells lacking a 5 print as dots.
  DigitFilter = Bit[5];
  const std::string line = Copied(&frmMain::mnuCopySingleLineFormat_Click);
  // 81 cell characters followed by CR LF.
  ASSERT_EQ(line.size(), 83u);
  for (int i = 0; i < 81; ++i) {
    // Index i runs in reading order: column i % 9 + 1, row i / 9 + 1.
    const int32_t w = Cells[i % 9 + 1][i / 9 + 1];
    // A given other than 5 prints '.', while an unknown cell holding all nine prints '5'.
    EXPECT_EQ(line[size_t(i)], (w & Bit[5]) ? '5' : '.') << i;
  }
  const std::string grid = Copied(&frmMain::mnuCopyGridFormat_Click);
  // With one digit in view no cell text is wider than one character, so the rule line keeps its
  // narrow width.
  EXPECT_EQ(grid.substr(0, 27), "+-------+-------+-------+\r\n") << "width 1";
  DigitFilter = 0;
  // A filter of 0 hides every digit, so every cell prints a dot.
  EXPECT_EQ(Copied(&frmMain::mnuCopySingleLineFormat_Click), std::string(81, '.') + "\r\n");
  // The first line is a 25-character rule plus CR LF, so characters 27 to 53 are the first row of
  // cells.
  EXPECT_EQ(Copied(&frmMain::mnuCopyGridFormat_Click).substr(27, 27), "| . . . | . . . | . . . |\r\n");
}

TEST_F(PuzzleText, TheSingleLineSpacesOnlyBetweenDigitTextsWhenACellHasTwoDigits) {
  fixture::LoadBoardNoCandidates(kEasy);
  EXPECT_EQ(Copied(&frmMain::mnuCopySingleLineFormat_Click),
            "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79\r\n");
  // The third cell of row 1 now holds two non-given digits, so its text is "24".
  Cells[3][1] = Digits("24");
  // Spaces separate only neighbouring non-dot texts, so "5", "3", "24", "." becomes "5 3 24." and
  // dots stay joined.
  EXPECT_EQ(Copied(&frmMain::mnuCopySingleLineFormat_Click),
            "5 3 24.7....6..1 9 5....9 8....6.8...6...3 4..8.3..1 7...2...6.6....2 8....4 1 9..5....8..7 9\r\n");
  // Colour codes, selection, alerts and solution bits are not written.
  Cells[1][1] |= SelectedBit | ColorCodeMask | AlertBit | SolutionMask | MarkBits;
  // The first eight characters are unchanged, so none of the added bits reach the text.
  EXPECT_EQ(Copied(&frmMain::mnuCopySingleLineFormat_Click).substr(0, 8), "5 3 24.7");
}

// --- Reading ---

struct ReadCase {
  // Label printed with a failing expectation.
  const char* what;
  std::string text;
  // The reading that ChooseReading must pick for the text.
  PuzzleReading reading;
  // Number of cells that ReadPuzzleText must report.
  int32_t filled;
  std::vector<std::pair<int, int32_t>> cells;  // reading-order index (1..81) and word
};

TEST_F(PuzzleText, TheReadingTable) {
  // Nine givens followed by 72 dots.
  const std::string digits81 = std::string("123456789") + std::string(72, '.');
  std::string spaced81 = "12" + std::string(79, '.');
  // The inserted space leaves 81 cell characters, and the case expects them to be read one
  // character per cell.
  spaced81.insert(40, " ");
  // Ninety cell characters: only the first 81 are read, and the last of those is a given 7.
  const std::string ninety(90, '7');
  fixture::LoadBoardNoCandidates(std::string(81, '.'));
  Cells[1][1] = Digits("12");
  Cells[2][1] = GivenBit | Digits("3");
  Cells[9][9] = Digits("456");
  // A boxed copy three characters wide, holding a two-digit cell, a given and a three-digit cell,
  // which must read back as groups.
  const std::string boxed = GridFormatText();
  // With "3" appended the text ends in "1 23": the 81st cell is a given 1, and "23" would be an
  // 82nd cell, which is not read.
  std::string runAt81 = std::string(80, '.') + "1 2";
  // The dots fill all 81 cells, so the trailing " 2" starts a cell past the end and cell 81 stays
  // empty.
  std::string runAfter81 = std::string(81, '.') + " 2";
  const ReadCase cases[] = {
      {"81 dots", std::string(81, '.'), PuzzleReading::SingleCharacter, 81, {{1, 0}, {81, 0}}},
      {"digits and dots, CR LF", digits81 + "\r\n", PuzzleReading::SingleCharacter, 81,
       {{1, GivenBit | Bit[1]}, {9, GivenBit | Bit[9]}, {10, 0}}},
      {"90 cell characters", ninety, PuzzleReading::SingleCharacter, 81, {{81, GivenBit | Bit[7]}}},
      {"105 and a space", "105 9", PuzzleReading::Group, 4,
       {{1, GivenBit | Bit[1]}, {2, 0}, {3, GivenBit | Bit[5]}, {4, GivenBit | Bit[9]}}},
      {"11 2", "11 2", PuzzleReading::Group, 2, {{1, Bit[1]}, {2, GivenBit | Bit[2]}}},
      {"a space and 81 cell characters", spaced81, PuzzleReading::SingleCharacter, 81,
       {{1, GivenBit | Bit[1]}, {2, GivenBit | Bit[2]}, {3, 0}}},
      {"a boxed grid of width 3", boxed, PuzzleReading::Group, 81,
       {{1, Digits("12")}, {2, GivenBit | Bit[3]}, {3, 0}, {81, Digits("456")}}},
      {"tabs", "1\t2\t3", PuzzleReading::SingleCharacter, 3,
       {{1, GivenBit | Bit[1]}, {2, GivenBit | Bit[2]}, {3, GivenBit | Bit[3]}}},
      {"a run going on at the 81st cell", runAt81 + "3", PuzzleReading::Group, 81, {{81, GivenBit | Bit[1]}}},
      {"a run at the 81st cell extends it", std::string(80, '.') + " 12", PuzzleReading::Group, 81,
       {{81, Digits("12")}}},
      {"a new run after the 81st cell", runAfter81, PuzzleReading::Group, 81, {{81, 0}}},
      {"empty", "", PuzzleReading::SingleCharacter, 0, {}},
      {"letters and separators only", "abc|+-\r\n", PuzzleReading::SingleCharacter, 0, {}},
  };
  // Every case checks both the reading choice and the cells written.
  for (const ReadCase& k : cases) {
    EXPECT_EQ(ChooseReading(k.text), k.reading) << k.what;
    // Filling Cells with a 0x55 byte pattern exposes any entry ReadPuzzleText leaves unwritten,
    // including row 0, column 0 and cells past the last one read.
    std::memset(Cells, 0x55, sizeof Cells);
    EXPECT_EQ(ReadPuzzleText(k.text), k.filled) << k.what;
    for (const auto& [n, word] : k.cells) EXPECT_EQ(Cells[(n - 1) % 9 + 1][(n - 1) / 9 + 1], word) << k.what << " cell " << n;
    for (int c = 0; c <= 9; ++c) {
      EXPECT_EQ(Cells[0][c], 0) << k.what;
      EXPECT_EQ(Cells[c][0], 0) << k.what;
    }
    // Cells after the last one read must be cleared.
    for (int n = k.filled + 1; n <= 81; ++n) EXPECT_EQ(Cells[(n - 1) % 9 + 1][(n - 1) / 9 + 1], 0) << k.what;
  }
}

TEST_F(PuzzleText, AnyBytesReadIntoAtMost81CellsOfDigitsAndGivens) {
  // A fixed seed makes every run draw the same texts.
  std::mt19937 rng(2024);
  // The length is given explicitly because the literal holds an embedded NUL; the 25 characters
  // are digits, dot, spaces, separators, line ends, tab, NUL, letters and two high bytes.
  const std::string alphabet = std::string("0123456789.  |+-\r\n\t\0xyz\xff\xc3", 25);
  auto check = [](const std::string& text) {
    const int32_t n = ReadPuzzleText(text);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 81);
    for (int c = 0; c <= 9; ++c)
      for (int r = 0; r <= 9; ++r) {
        const int32_t w = Cells[c][r];
        // A cell may hold only the given bit and candidate bits.
        ASSERT_EQ(w & ~(GivenBit | CandidateMask), 0);
        if (w & GivenBit) {
          // A given always carries exactly one digit.
          ASSERT_EQ(CandidateCount(w), 1);
        }
        // Reading-order number of the cell, 1..81 on the board itself.
        const int index = (r - 1) * 9 + c;
        if (c == 0 || r == 0 || index > n) {
          ASSERT_EQ(w, 0);
        }
      }
  };
  for (int i = 0; i < 400; ++i) {
    // Random length from 0 to 199; about one character in four is any byte.
    std::string text(rng() % 200, ' ');
    for (char& ch : text) ch = (rng() % 4 == 0) ? char(rng() % 256) : alphabet[rng() % alphabet.size()];
    check(text);
  }
  // A megabyte of random bytes.
  std::string big(1 << 20, ' ');
  for (char& ch : big) ch = char(rng() % 256);
  check(big);
  // A megabyte of separators and the ends of the text alone.
  check(std::string(1 << 20, '|'));
  // TrimSpaces removes only spaces: tabs at the ends are kept, as the next line shows.
  EXPECT_EQ(TrimSpaces(std::string(1 << 20, ' ')), "");
  EXPECT_EQ(TrimSpaces("  \t1 2\t "), "\t1 2\t");
}

TEST_F(PuzzleText, ACopyReadsBackAsItsCells) {
  std::mt19937 rng(99);
  for (int i = 0; i < 36; ++i) {
    fixture::LoadRandomBoard(rng, 25, 15, 4, true);
    // Every third board shows all digits; the others show a random subset.
    DigitFilter = (i % 3 == 0) ? CandidateMask : (Mask32(rng()) & CandidateMask);
    const fixture::Board board = Snapshot();
    // Even boards are copied as a boxed grid, odd ones as a single line.
    const std::string text = (i % 2 == 0) ? GridFormatText() : SingleLineFormatText();
    const int32_t n = ReadPuzzleText(text);
    EXPECT_EQ(n, 81) << fixture::Visible(text);
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        const int32_t shown = board[c][r] & DigitFilter & CandidateMask;
        // Only the digits in view survive the copy, and a cell with a single visible digit reads
        // back as a given; for example, candidates 3 and 7 under a filter of Bit[3] read back as
        // GivenBit | Bit[3].
        const int32_t expected = CandidateCount(shown) == 1 ? (GivenBit | shown) : shown;
        EXPECT_EQ(Cells[c][r], expected) << "board " << i << " cell " << c << "," << r << "\n"
                                         << fixture::Visible(text);
      }
  }
}

// --- Import ---

std::string ShortText(bool clipboard, int n) {
  if (n == 0)
    return clipboard ? "The clipboard doesn't have enough data to complete any cells."
                     : "There's not enough data to complete any cells.";
  std::string head = clipboard ? "The clipboard only has enough data to complete the first "
                               : "There's only enough data to complete the first ";
  // One cell takes the singular; any other count is written out, followed by a carriage return and
  // the question.
  return (n == 1 ? head + "cell." : head + std::to_string(n) + " cells.") + "\r" +
         "Do you want to continue anyway?";
}

TEST_F(PuzzleText, AShortTextAsksAndNoPutsTheBoardBackWordForWord) {
  const std::string prompt = std::string("Enter desired text:") + CR + CR + "Use . or 0 to designate empty cells.";
  for (bool clipboard : {true, false})
    for (int n : {0, 1, 37})
      for (int answer : {forms::vbYes, forms::vbNo}) {
        // With no cell read the box offers only OK, so there is no Yes to answer.
        if (n == 0 && answer == forms::vbYes) continue;
        const std::string what = std::string(clipboard ? "clipboard" : "typed") + " n=" + std::to_string(n) +
                                 (answer == forms::vbYes ? " Yes" : " No");
        NewGame(kEasy);
        // Extra non-digit bits let the comparison prove that the board comes back word for word.
        Cells[3][1] |= SelectedBit | 0x2000000;
        const fixture::Board before = Snapshot();
        const int32_t history = HistoryCount;
        // For n = 0 the "x" keeps the text from being only spaces, because typed spaces end
        // without any box.
        const std::string text = "  " + std::string(size_t(n), '4') + (n == 0 ? "x" : "") + " ";
        forms::testing::ScriptedDialogs boxes;
        if (clipboard)
          forms::Clipboard::setText(text);
        else
          boxes.type(text);
        boxes.answer(n == 0 ? forms::vbOK : answer);
        (void)Draws();
        if (clipboard)
          f().mnuGameClipboard_Click();
        else
          f().mnuGameTextString_Click();
        const auto& calls = boxes.calls();
        // Typed text adds the input box before the message box.
        ASSERT_EQ(calls.size(), clipboard ? 1u : 2u) << what;
        if (!clipboard) {
          EXPECT_TRUE(calls[0].input);
          EXPECT_EQ(calls[0].prompt, prompt);
          EXPECT_FALSE(calls[0].title);
          EXPECT_EQ(calls[0].defaultText, "");
        }
        const auto& box = calls.back();
        EXPECT_EQ(box.prompt, n == 0 ? ShortText(clipboard, 0).substr(0) : ShortText(clipboard, n)) << what;
        EXPECT_EQ(box.flags, n == 0 ? forms::vbOKOnly : Question) << what;
        // The OK-only box is recorded as No.
        EXPECT_EQ(MessageResult, n == 0 ? forms::vbNo : answer) << what;
        // Declining leaves the board, the history and the display untouched.
        if (n == 0 || answer == forms::vbNo) {
          EXPECT_EQ(Diff(before, Snapshot()), "") << what;
          EXPECT_EQ(HistoryCount, history) << what;
          EXPECT_EQ(Draws(), 0) << what;
          continue;
        }
        // Yes: a new game with the cells read and the rest empty.
        EXPECT_EQ(mwtest::GivensOf(), std::string(size_t(n), '4') + std::string(size_t(81 - n), '.')) << what;
        EXPECT_EQ(Cells[9][9] & CandidateMask, 0) << what;
        EXPECT_EQ(HistoryCount, 1) << what;
        // The start slot of the history holds the new game's first cell.
        EXPECT_EQ(GridHistory[SlotStart][1][1] & CandidateMask, Bit[4]) << what;
        EXPECT_GE(Draws(), 1) << what;
      }
}

TEST_F(PuzzleText, AFullTextStartsANewGameWithoutAQuestion) {
  NewGame(kEasy);
  f().setCaption("Kestrovan (old.sdk)");
  GameFileName = "/x/old.sdk";
  // Nine cell characters, CR LF, then 72 zeros make exactly 81 cells; the outer spaces are
  // trimmed.
  forms::Clipboard::setText(" 1........\r\n" + std::string(72, '0') + " ");
  f().mnuGameClipboard_Click();
  EXPECT_EQ(mwtest::GivensOf(), "1" + std::string(80, '.'));
  EXPECT_EQ(GameFileName, "");
  EXPECT_EQ(f().caption(), "Kestrovan");
  // MessageText keeps the text without its outer spaces.
  EXPECT_EQ(MessageText, "1........\r\n" + std::string(72, '0')) << "the text read stays";
  // A single given leaves many solutions.
  EXPECT_EQ(GameLevel, LevelMultipleSolutions);
}

TEST_F(PuzzleText, SpacesTypedOrCancelEndWithoutABoxAndTheSaveQuestionCanCancel) {
  NewGame(kEasy);
  const fixture::Board before = Snapshot();
  {
    forms::testing::ScriptedDialogs boxes;
    boxes.type("    ");
    f().mnuGameTextString_Click();
    boxes.type("");
    f().mnuGameTextString_Click();
    // Each of the two commands shows only its input box.
    EXPECT_EQ(boxes.calls().size(), 2u);
  }
  {
    // The clipboard's spaces are read like any text: no cell.
    forms::testing::ScriptedDialogs boxes;
    forms::Clipboard::setText("   ");
    boxes.answer(forms::vbOK);
    f().mnuGameClipboard_Click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].prompt, ShortText(true, 0));
  }
  {
    forms::testing::ScriptedDialogs boxes;
    // An empty clipboard reads like spaces: no cell, and the OK-only box.
    forms::Clipboard::clear();
    boxes.answer(forms::vbOK);
    f().mnuGameClipboard_Click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].prompt, ShortText(true, 0));
  }
  {
    // A modified game: Cancel at the save question ends before the text is read.
    GameModified = true;
    forms::testing::ScriptedDialogs boxes;
    forms::Clipboard::setText(std::string(81, '1'));
    // Both calls are save questions, because Cancel ends the clipboard command and the typed
    // command before any text is read or typed.
    boxes.answer(forms::vbCancel).answer(forms::vbCancel);
    f().mnuGameClipboard_Click();
    f().mnuGameTextString_Click();
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].prompt, "Would you like to save this game first?");
  }
  // None of these paths changed the board.
  EXPECT_EQ(Diff(before, Snapshot()), "");
}

}  // namespace
