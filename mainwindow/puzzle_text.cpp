/*
 * Turns the board into clipboard text, as a boxed grid or a single line, and reads puzzle text
 * back into the board. The menu handlers stop while SearchLocked holds. The import handlers ask
 * QuerySaveGame, stop on Cancel and pass trimmed text to ImportPuzzleText. That function backs the
 * board up, reads the text, and then either starts a new game or restores the backup. Both
 * formatters build their text in the shared MessageText.
 */
#include "mainwindow/puzzle_text.h"

#include <algorithm>
#include <cstring>

#include "engine/cnst.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/toolbar.h"

namespace CNST {

namespace {

// A candidate bit counts only when both DigitFilter and CandidateMask allow it.
int32_t InView(int32_t word) { return word & DigitFilter & CandidateMask; }

bool IsDigit19(char ch) { return ch >= '1' && ch <= '9'; }
bool IsCellCharacter(char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }

// Cell n (1..81) in reading order: row by row.
int32_t& CellAt(int32_t n) { return Cells[(n - 1) % 9 + 1][(n - 1) / 9 + 1]; }

}  // namespace

std::string CellText(int32_t word) {
  std::string s;
  for (int d = 1; d <= 9; ++d)
    if (InView(word) & Bit[d]) s += char('0' + d);
  return s.empty() ? "." : s;
}

std::string GridFormatText() {
  // w is the widest cell text: the largest count of in-view digits, and at least 1 for ".". Each
  // cell is padded to w + 1 characters, so with w = 3 the text "125" becomes "125 ".
  size_t w = 1;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) w = std::max<size_t>(w, size_t(CandidateCount(InView(Cells[c][r]))));
  // A rule has "+-" where each band starts, w + 1 dashes per column and a closing "+", so it is
  // exactly as long as a cell line.
  auto rule = [w] {
    std::string s;
    for (int c = 1; c <= 9; ++c) {
      if (c % 3 == 1) s += "+-";
      s.append(w + 1, '-');
    }
    return s + "+\r\n";
  };
  MessageText.clear();
  for (int r = 1; r <= 9; ++r) {
    if (r % 3 == 1) MessageText += rule();
    for (int c = 1; c <= 9; ++c) {
      if (c % 3 == 1) MessageText += "| ";
      std::string t = CellText(Cells[c][r]);
      t.resize(w + 1, ' ');
      MessageText += t;
    }
    MessageText += "|\r\n";
  }
  MessageText += rule();
  return MessageText;
}

std::string SingleLineFormatText() {
  MessageText.clear();
  bool multi = false;
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c) {
      const std::string t = CellText(Cells[c][r]);
      // A space goes only between a digit and a following non-empty cell text, so "." cells join
      // their neighbours without one.
      if (t != "." && !MessageText.empty() && IsDigit19(MessageText.back())) MessageText += ' ';
      if (t.size() >= 2) multi = true;
      MessageText += t;
    }
  MessageText += "\r\n";
  // When no cell has more than one digit, every cell is one character and the spaces are dropped:
  // "5 3..7" becomes "53..7".
  if (!multi) std::erase(MessageText, ' ');
  return MessageText;
}

std::string TrimSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

PuzzleReading ChooseReading(const std::string& text) {
  const auto count = std::count_if(text.begin(), text.end(), IsCellCharacter);
  const bool space = text.find(' ') != std::string::npos;
  // A spaced text with exactly 81 cell characters is still read one character per cell, while "12
  // 3", with only 3 of them, is read in groups.
  return space && count != 81 ? PuzzleReading::Group : PuzzleReading::SingleCharacter;
}

int32_t ReadPuzzleText(const std::string& text) {
  // Cells the text never reaches stay all zero.
  std::memset(Cells, 0, sizeof Cells);
  const bool group = ChooseReading(text) == PuzzleReading::Group;
  int32_t n = 0;
  bool inRun = false;
  for (const char ch : text) {
    if (IsDigit19(ch)) {
      const int32_t digit = Bit[ch - '0'];
      // In the group reading, a digit after a digit joins the same cell and drops its given flag.
      // So "12 3" gives cell 1 the candidates 1 and 2, not given, and gives cell 2 a given 3.
      if (group && inRun) {
        CellAt(n) = (CellAt(n) & ~GivenBit) | digit;
        continue;
      }
      // The run check comes before this one, so digits still joining the 81st cell are kept. A
      // digit that would need an 82nd cell ends the reading.
      if (n == 81) break;
      CellAt(++n) = GivenBit | digit;
      inRun = group;
    } else if (ch == '.' || ch == '0') {
      inRun = false;
      if (n == 81) break;
      CellAt(++n) = 0;
    } else {
      inRun = false;
    }
  }
  return n;
}

}  // namespace CNST

using namespace CNST;

namespace {

void PutOnClipboard(const std::string& text) {
  forms::Clipboard::clear();
  forms::Clipboard::setText(text);
}

// The text of the box when fewer than 81 cells were filled.
std::string ShortTextMessage(bool clipboard, int32_t n) {
  if (n == 0)
    return clipboard ? "The clipboard doesn't have enough data to complete any cells."
                     : "There's not enough data to complete any cells.";
  const std::string head = clipboard ? "The clipboard only has enough data to complete the first "
                                     : "There's only enough data to complete the first ";
  return n == 1 ? head + "cell." : head + std::to_string(n) + " cells.";
}

}  // namespace

void frmMain::mnuCopyGridFormat_Click() {
  if (SearchLocked()) return;
  PutOnClipboard(GridFormatText());
}

void frmMain::mnuCopySingleLineFormat_Click() {
  if (SearchLocked()) return;
  PutOnClipboard(SingleLineFormatText());
}

void frmMain::mnuGameClipboard_Click() {
  if (SearchLocked()) return;
  QuerySaveGame();
  if (MessageResult == AnswerCancel) return;
  ImportPuzzleText(TrimSpaces(forms::Clipboard::getText()), true);
}

void frmMain::mnuGameTextString_Click() {
  if (SearchLocked()) return;
  QuerySaveGame();
  if (MessageResult == AnswerCancel) return;
  const std::string text = TrimSpaces(forms::InputBox(
      std::string("Enter desired text:") + CR + CR + "Use . or 0 to designate empty cells.", std::nullopt, ""));
  // An empty or all-space entry leaves the board untouched.
  if (text.empty()) return;
  ImportPuzzleText(text, false);
}

void frmMain::ImportPuzzleText(const std::string& text, bool fromClipboard) {
  MessageText = text;
  // The solver keeps its own backup in slot 102: nothing rates between here and the restore
  // or StartGame below.
  CopyBoardToSlot(SlotBackup);
  const int32_t n = ReadPuzzleText(text);
  // With no cell filled, only a notice appears and the answer counts as No. Otherwise the user
  // chooses, with No as the default button. Any answer but Yes puts the backed-up board back.
  if (n < 81) {
    if (n == 0) {
      forms::MsgBox(ShortTextMessage(fromClipboard, 0));
      MessageResult = AnswerNo;
    } else {
      MessageResult = forms::MsgBox(ShortTextMessage(fromClipboard, n) + CR + "Do you want to continue anyway?",
                                    forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    }
    if (MessageResult != AnswerYes) {
      CopySlotToBoard(SlotBackup);
      return;
    }
  }
  StartGame(StartKindNew);
  DrawBoard();
  refresh();
}
