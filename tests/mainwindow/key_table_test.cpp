// The board's key table as data: every key of the table in all eight shift states, keypad
// digits, and every other code doing nothing.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/board_input.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/toolbar.h"

namespace {

using CNST::BoardKey;
using CNST::KeyCommand;

// Names a Digit command as page/action, for example "Edit/Add". A page other than Edit or View
// shows as "?".
std::string PageAction(int32_t page, int32_t action) {
  const char* actions[] = {"Set", "Remove", "Add"};
  return std::string(page == CNST::ToolbarEdit ? "Edit" : page == CNST::ToolbarView ? "View"
                                                                                    : "?") +
         "/" +
         actions[action];
}

// Turns a command into the short name the table uses. A Menu command is found by comparing its
// member pointer with each listed handler. One not in the list reads "unknown menu", so a key
// bound to the wrong handler fails by name.
std::string Describe(const KeyCommand& k) {
  using M = void (frmMain::*)();
  static const std::vector<std::pair<M, const char*>> menus = {
      {&frmMain::mnuSaveAs_Click, "Save As"},
      {&frmMain::mnuShowAlertReason_Click, "alert reason"},
      {&frmMain::mnuGameBlankGrid_Click, "blank grid"},
      {&frmMain::mnuSelectBox_Click, "select box"},
      {&frmMain::mnuCopyGridFormat_Click, "grid copy"},
      {&frmMain::mnuSelectColumn_Click, "select column"},
      {&frmMain::mnuSelectDomain_Click, "select domain"},
      {&frmMain::mnuFlipGrid_Click, "flip"},
      {&frmMain::mnuHint_Click, "hint"},
      {&frmMain::mnuSelectIntersection_Click, "select intersection"},
      {&frmMain::mnuRotateGrid90Left_Click, "rotate left"},
      {&frmMain::mnuApplyLogic_Click, "apply logic"},
      {&frmMain::mnuShowLogicNeeded_Click, "logic needed"},
      {&frmMain::mnuMirrorGrid_Click, "mirror"},
      {&frmMain::mnuGameRandom_Click, "new random"},
      {&frmMain::mnuOpen_Click, "open"},
      {&frmMain::mnuPrint_Click, "print"},
      {&frmMain::mnuSelectPeers_Click, "select peers"},
      {&frmMain::mnuRotateGrid90Right_Click, "rotate right"},
      {&frmMain::mnuRestartSameGame_Click, "restart"},
      {&frmMain::mnuSelectRow_Click, "select row"},
      {&frmMain::mnuSave_Click, "save"},
      {&frmMain::mnuTakeSnapshot_Click, "take snapshot"},
      {&frmMain::mnuGameTextString_Click, "text string"},
      {&frmMain::mnuGameClipboard_Click, "clipboard"},
      {&frmMain::mnuSelectWholeGrid_Click, "whole grid"},
      {&frmMain::mnuExposeSelectedCells_Click, "expose"},
      {&frmMain::mnuReDo_Click, "redo menu"},
      {&frmMain::mnuSolveGame_Click, "solve"},
      {&frmMain::mnuUndo_Click, "undo menu"},
      {&frmMain::mnuCopySingleLineFormat_Click, "single-line copy"},
  };
  switch (k.kind) {
    case BoardKey::None: return "-";
    case BoardKey::Escape: return "esc";
    case BoardKey::UndoStep: return "undo step";
    case BoardKey::RedoStep: return "redo step";
    case BoardKey::Arrow: return "arrow";
    case BoardKey::Insert: return "insert";
    case BoardKey::Delete: return "delete";
    case BoardKey::Digit: return PageAction(k.page, k.action);
    case BoardKey::MakeGiven: return "make given";
    case BoardKey::HideAbsolute: return "hide absolute";
    case BoardKey::HideConditional: return "hide conditional";
    case BoardKey::UseSnapshot: return "use snapshot";
    case BoardKey::ShiftDown: return "shift held";
    case BoardKey::CtrlDown: return "ctrl held";
    case BoardKey::Menu:
      for (const auto& [m, name] : menus)
        if (m == k.menu) return name;
      return "unknown menu";
  }
  // Reached only for a kind outside the cases handled above.
  return "?";
}

// Key codes that share one row of effects, indexed by shift sum.
struct Row {
  std::vector<int> codes;
  // States 0 none, 1 Shift, 2 Ctrl, 3 Ctrl+Shift, 4 Alt, 5 Shift+Alt, 6 Ctrl+Alt, 7 all three.
  std::array<const char*, 8> effect;
};

std::array<const char*, 8> Any(const char* e) { return {e, e, e, e, e, e, e, e}; }
// One state named, the others doing nothing.
std::array<const char*, 8> Only(int state, const char* e) {
  std::array<const char*, 8> a = Any("-");
  a[size_t(state)] = e;
  return a;
}
// Ctrl named, every other state ("else") the second effect.
std::array<const char*, 8> CtrlElse(const char* ctrl, const char* otherwise) {
  // The "else" also covers Ctrl+Shift and every Alt state, so 'A' in state 3 is expected to give
  // "alert reason".
  std::array<const char*, 8> a = Any(otherwise);
  a[2] = ctrl;
  return a;
}

const std::vector<Row>& Table() {
  // In the digit row, Shift removes, Ctrl adds and Ctrl+Shift sets on the View page. Alt alone and
  // all three are Edit/Set, while Shift+Alt and Ctrl+Alt are View/Remove and View/Add. Keypad
  // codes can sit in that row because the lookup rewrites them to top-row digits.
  static const std::vector<Row> rows = {
      {{27}, Any("esc")},
      {{33}, Any("undo step")},
      {{34}, Any("redo step")},
      {{37, 38, 39, 40}, Any("arrow")},
      {{45}, Any("insert")},
      {{46}, Any("delete")},
      {{48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 96, 97, 100, 105},
       {"Edit/Set", "Edit/Remove", "Edit/Add", "View/Set", "Edit/Set", "View/Remove", "View/Add", "Edit/Set"}},
      {{'A'}, CtrlElse("Save As", "alert reason")},
      {{'B'}, CtrlElse("blank grid", "select box")},
      {{'C'}, CtrlElse("grid copy", "select column")},
      {{'D'}, Any("select domain")},
      {{'F'}, Only(1, "flip")},
      {{'G'}, Only(2, "make given")},
      {{'H'}, {"hint", "hide absolute", "hide conditional", "-", "-", "-", "-", "-"}},
      {{'I'}, Any("select intersection")},
      // clang-format off
      {{'L'}, {"logic needed", "rotate left", "apply logic", "logic needed", "logic needed", "logic needed",
               "logic needed", "logic needed"}},
      // clang-format on
      {{'M'}, Only(1, "mirror")},
      {{'N'}, Only(2, "new random")},
      {{'O'}, Only(2, "open")},
      {{'P'}, CtrlElse("print", "select peers")},
      // clang-format off
      {{'R'}, {"select row", "rotate right", "restart", "select row", "select row", "select row", "select row",
               "select row"}},
      // clang-format on
      {{'S'}, CtrlElse("save", "take snapshot")},
      {{'T'}, Only(2, "text string")},
      {{'U'}, Any("use snapshot")},
      {{'V'}, Only(2, "clipboard")},
      {{'W'}, Any("whole grid")},
      {{'X'}, Only(2, "expose")},
      {{'Y'}, Only(2, "redo menu")},
      {{'Z'}, {"-", "solve", "undo menu", "-", "-", "-", "-", "-"}},
      {{189, 109}, Only(2, "single-line copy")},
      {{16}, Any("shift held")},
      {{17}, Any("ctrl held")},
  };
  return rows;
}

// Looks up every listed code in shift sums 0 to 7 and compares the result with the row. The code
// is copied into k because the lookup takes it by reference and may rewrite it.
TEST(KeyTable, EveryKeyOfTheTableInAllEightStates) {
  for (const Row& row : Table())
    for (int code : row.codes)
      for (int state = 0; state < 8; ++state) {
        int16_t k = int16_t(code);
        EXPECT_EQ(Describe(CNST::LookUpBoardKey(k, state)), row.effect[size_t(state)])
            << "key " << code << " state " << state;
      }
}

// The lookup rewrites keypad codes 96 to 105 in place to 48 to 57. Keypad 7 (103) becomes '7' (55)
// and gives the same command in each shift state tried.
TEST(KeyTable, KeypadDigitsAreRewrittenToTheDigitCodesInTheArgument) {
  for (int pad = 96; pad <= 105; ++pad)
    for (int state : {0, 3, 7}) {
      int16_t k = int16_t(pad), plain = int16_t(pad - 48);
      const KeyCommand a = CNST::LookUpBoardKey(k, state);
      const KeyCommand b = CNST::LookUpBoardKey(plain, state);
      EXPECT_EQ(k, pad - 48);
      EXPECT_EQ(Describe(a), Describe(b)) << pad;
    }
  // Other codes stay as they are.
  for (int code : {95, 106, 109, 189, 65}) {
    int16_t k = int16_t(code);
    (void)CNST::LookUpBoardKey(k, 0);
    EXPECT_EQ(k, code);
  }
}

TEST(KeyTable, EveryOtherCodeAndEveryShiftSumAboveSevenDoNothing) {
  // Every code the table answers for: its listed codes plus all keypad and top-row digits.
  std::set<int> inTable;
  for (const Row& row : Table()) inTable.insert(row.codes.begin(), row.codes.end());
  for (int pad = 96; pad <= 105; ++pad) inTable.insert(pad);
  for (int d = 48; d <= 57; ++d) inTable.insert(d);
  int lookedUp = 0;
  // 256 codes in 8 states each. Codes in the table are checked by the first test, and the rest
  // must do nothing.
  for (int code = 0; code < 256; ++code) {
    for (int state = 0; state < 8; ++state) {
      int16_t k = int16_t(code);
      const std::string e = Describe(CNST::LookUpBoardKey(k, state));
      ++lookedUp;
      if (!inTable.count(code)) {
        EXPECT_EQ(e, "-") << "key " << code << " state " << state;
      }
    }
    // Shift sums outside 0 to 7, a negative one included, do nothing even for keys in the table.
    for (int state : {-1, 8, 9, 15, 255}) {
      int16_t k = int16_t(code);
      EXPECT_EQ(Describe(CNST::LookUpBoardKey(k, state)), "-") << "key " << code << " state " << state;
    }
  }
  // 256 × 8 = 2048 confirms the loop covered every pair.
  EXPECT_EQ(lookedUp, 2048);
  // The Qt values that a character key would have carried are not keys of their own.
  for (int code : {190, 192, 187, 219}) {
    int16_t k = int16_t(code);
    EXPECT_EQ(Describe(CNST::LookUpBoardKey(k, 2)), "-") << code;
  }
}

}  // namespace
