/*
 * Turns keys, presses, drags and clicks on the board picture into edits of the Cells grid and into
 * menu commands. LookUpBoardKey maps a key code and shift sum to a KeyCommand. picBoard_KeyDown
 * either runs that command at once (menus, toolbar, cursor) or applies it, and when a step reports
 * a change it follows with the alert scan, the win check, a redraw and a refresh.
 * CursorCol/CursorRow and DragCol/DragRow are shared by the key, press and drag handlers and span
 * the selection rectangle; a press also stores its point and PressDropped for the double click
 * that follows it. Menu items reach the same key table through Forward.
 */
#include "mainwindow/board_input.h"

#include <algorithm>
#include <cmath>

#include "engine/cnst.h"
#include "forms/keyboard.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid_edits.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/toolbar.h"

namespace CNST {

// Column and row 1..9 of the board; 0 means no cursor or no drag corner. A press first clears
// them, and a press on a cell or an arrow key sets them.
int32_t CursorCol, CursorRow;
int32_t DragCol, DragRow;

void ResetBoardInput() { CursorCol = CursorRow = DragCol = DragRow = 0; }

namespace {

// Key codes as the key events deliver them; letter keys are matched by their character codes in
// LookUpBoardKey.
constexpr int16_t KeyShift = 16, KeyCtrl = 17, KeyEscape = 27, KeyPageUp = 33, KeyPageDown = 34;
constexpr int16_t KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40;
constexpr int16_t KeyInsert = 45, KeyDelete = 46, KeyMinus = 189, KeyPadMinus = 109;
// Exact shift sums the table compares against; a sum with any other bit matches neither.
constexpr int StateShift = 1, StateCtrl = 2;

// Run gives a kind that picBoard_KeyDown handles itself; Menu gives a frmMain handler that
// picBoard_KeyDown calls and then returns.
KeyCommand Run(BoardKey kind) { return KeyCommand{kind, nullptr, 0, 0}; }
KeyCommand Menu(void (frmMain::*handler)()) { return KeyCommand{BoardKey::Menu, handler, 0, 0}; }
// A row with one state named and the rest ("else") given.
KeyCommand CtrlElse(int Shift, void (frmMain::*ctrl)(), void (frmMain::*otherwise)()) {
  // Every sum that is not exactly Ctrl takes the otherwise handler, and that includes 0 and
  // Ctrl+Shift.
  return Menu(Shift == StateCtrl ? ctrl : otherwise);
}
// The handler applies only for that exact shift sum; any other sum gives an empty command, so the
// key does nothing.
KeyCommand Only(int Shift, int state, void (frmMain::*handler)()) {
  return Shift == state ? Menu(handler) : KeyCommand{};
}

// The digit keys: the shift sum chooses page and action.
KeyCommand DigitCommand(int Shift) {
  // Indexed by the shift sum 0..7, which LookUpBoardKey has already checked. On the edit page, 0,
  // Alt (4) and Ctrl+Shift+Alt (7) set, Shift removes and Ctrl adds. Ctrl+Shift (3), Shift+Alt (5)
  // and Ctrl+Alt (6) set, remove and add on the view page.
  static constexpr int32_t page[8] = {ToolbarEdit, ToolbarEdit, ToolbarEdit, ToolbarView,
                                      ToolbarEdit, ToolbarView, ToolbarView, ToolbarEdit};
  static constexpr int32_t action[8] = {ActionSet, ActionRemove, ActionAdd, ActionSet,
                                        ActionSet, ActionRemove, ActionAdd, ActionSet};
  return KeyCommand{BoardKey::Digit, nullptr, page[Shift], action[Shift]};
}

// The number of digits the filter shows, counting only bits inside CandidateMask.
int32_t DigitsInView() { return __builtin_popcount(uint32_t(DigitFilter & CandidateMask)); }

// The position digit of the fixed 3 x 3 layout: 1 2 3 across the top third, 4 5 6, 7 8 9.
int32_t PositionDigit(double x, double y, int32_t left, int32_t top) {
  // Integer thirds of the cell size. With CellWidth 45 the borders are left + 15 and left + 30, so
  // x = left + 20 lies in the middle third; with y = top + 40 in the bottom band the result is 2 +
  // 6 = 8.
  const int32_t W = CellWidth, H = CellHeight;
  const int32_t third = x < left + W / 3 ? 1 : x < left + (2 * W) / 3 ? 2
                                                                      : 3;
  const int32_t band = y < top + H / 3 ? 0 : y < top + (2 * H) / 3 ? 3
                                                                   : 6;
  return third + band;
}

// The q-th candidate (ascending) of the quadrant the point lies in; 0 when there are fewer.
int32_t QuadrantDigit(int32_t word, double x, double y, int32_t left, int32_t top) {
  // Quadrants count 1 upper left, 2 upper right, 3 lower left and 4 lower right. A point exactly
  // on the vertical middle goes right; one exactly on the horizontal middle goes up.
  int32_t q = x >= left + CellWidth / 2 ? 2 : 1;
  if (y > top + CellHeight / 2) q += 2;
  // Counts q down over the set candidates in ascending order. For candidates 2, 5 and 7, lower
  // left (q = 3) gives 7, while lower right (q = 4) finds none and gives 0.
  for (int32_t d = 1; d <= 9; ++d)
    if ((word & Bit[d]) && --q == 0) return d;
  return 0;
}

// Two candidates split along the diagonal from the upper right to the lower left corner: the
// upper-left triangle gives the lower digit.
int32_t DiagonalDigit(int32_t word, double x, double y, int32_t left, int32_t top) {
  // G scales the height offset to the width, so the border x = left + CellWidth - G runs from the
  // top right corner (G = 0) to the bottom left one (G = CellWidth). With a 40 by 40 cell and y =
  // top + 10 the border is left + 30, and x = left + 35 gives the higher digit.
  const double G = std::nearbyint((y - top) * CellWidth / CellHeight);
  const int32_t low = LowestDigit(word);
  // Index of the highest set candidate bit. The word needs at least one candidate, since
  // __builtin_clz of zero is undefined; only the two-candidate case reaches this.
  const int32_t high = 31 - __builtin_clz(uint32_t(word & CandidateMask));
  return x >= left + CellWidth - G ? high : low;
}

int32_t LowestInView(int32_t word) { return LowestDigit(word & DigitFilter & CandidateMask); }

}  // namespace

KeyCommand LookUpBoardKey(int16_t& KeyCode, int Shift) {
  // Keypad digits are rewritten before the shift sum is checked, so the caller sees codes 48..57
  // even when the lookup then returns nothing. picBoard_KeyDown relies on this to take KeyCode -
  // 48 as the digit.
  if (KeyCode >= 96 && KeyCode <= 105) KeyCode = int16_t(KeyCode - 48);
  // Sums outside 0..7 would index past DigitCommand's tables, so they match no key at all.
  if (Shift < 0 || Shift > 7) return {};
  const int16_t k = KeyCode;
  if (k >= 48 && k <= 57) return DigitCommand(Shift);
  // Escape, the page keys, the arrows, Insert, Delete, Shift, Ctrl, D, I, U and W act under every
  // shift sum; the other letters depend on it.
  switch (k) {
    case KeyEscape: return Run(BoardKey::Escape);
    case KeyPageUp: return Run(BoardKey::UndoStep);
    case KeyPageDown: return Run(BoardKey::RedoStep);
    case KeyLeft:
    case KeyUp:
    case KeyRight:
    case KeyDown: return Run(BoardKey::Arrow);
    case KeyInsert: return Run(BoardKey::Insert);
    case KeyDelete: return Run(BoardKey::Delete);
    case KeyShift: return Run(BoardKey::ShiftDown);
    case KeyCtrl: return Run(BoardKey::CtrlDown);
    case 'A': return CtrlElse(Shift, &frmMain::mnuSaveAs_Click, &frmMain::mnuShowAlertReason_Click);
    case 'B': return CtrlElse(Shift, &frmMain::mnuGameBlankGrid_Click, &frmMain::mnuSelectBox_Click);
    case 'C': return CtrlElse(Shift, &frmMain::mnuCopyGridFormat_Click, &frmMain::mnuSelectColumn_Click);
    case 'D': return Menu(&frmMain::mnuSelectDomain_Click);
    case 'F': return Only(Shift, StateShift, &frmMain::mnuFlipGrid_Click);
    case 'G': return Shift == StateCtrl ? Run(BoardKey::MakeGiven) : KeyCommand{};
    case 'H':
      if (Shift == 0) return Menu(&frmMain::mnuHint_Click);
      if (Shift == StateShift) return Run(BoardKey::HideAbsolute);
      if (Shift == StateCtrl) return Run(BoardKey::HideConditional);
      return {};
    case 'I': return Menu(&frmMain::mnuSelectIntersection_Click);
    // L and R try Shift first, then Ctrl, and every other sum, 0 included, gets the plain handler.
    case 'L':
      if (Shift == StateShift) return Menu(&frmMain::mnuRotateGrid90Left_Click);
      return CtrlElse(Shift, &frmMain::mnuApplyLogic_Click, &frmMain::mnuShowLogicNeeded_Click);
    case 'M': return Only(Shift, StateShift, &frmMain::mnuMirrorGrid_Click);
    case 'N': return Only(Shift, StateCtrl, &frmMain::mnuGameRandom_Click);
    case 'O': return Only(Shift, StateCtrl, &frmMain::mnuOpen_Click);
    case 'P': return CtrlElse(Shift, &frmMain::mnuPrint_Click, &frmMain::mnuSelectPeers_Click);
    case 'R':
      if (Shift == StateShift) return Menu(&frmMain::mnuRotateGrid90Right_Click);
      return CtrlElse(Shift, &frmMain::mnuRestartSameGame_Click, &frmMain::mnuSelectRow_Click);
    case 'S': return CtrlElse(Shift, &frmMain::mnuSave_Click, &frmMain::mnuTakeSnapshot_Click);
    case 'T': return Only(Shift, StateCtrl, &frmMain::mnuGameTextString_Click);
    case 'U': return Run(BoardKey::UseSnapshot);
    case 'V': return Only(Shift, StateCtrl, &frmMain::mnuGameClipboard_Click);
    case 'W': return Menu(&frmMain::mnuSelectWholeGrid_Click);
    case 'X': return Only(Shift, StateCtrl, &frmMain::mnuExposeSelectedCells_Click);
    case 'Y': return Only(Shift, StateCtrl, &frmMain::mnuReDo_Click);
    // Ctrl+Z goes to mnuUndo_Click, which feeds Page Up back into picBoard_KeyDown.
    case 'Z':
      if (Shift == StateShift) return Menu(&frmMain::mnuSolveGame_Click);
      return Only(Shift, StateCtrl, &frmMain::mnuUndo_Click);
    // The main keyboard's minus key and the keypad minus both copy the single-line format.
    case KeyMinus:
    case KeyPadMinus: return Only(Shift, StateCtrl, &frmMain::mnuCopySingleLineFormat_Click);
    default: return {};
  }
}

bool HitCell(float X, float Y, int32_t& Col, int32_t& Row) {
  // Scans the nine cell starts along one axis for a half-open span from start to start + size. A
  // coordinate on a grid line between spans, or a NaN, matches none and gives 0.
  auto find = [](double v, int32_t (*edge)(int32_t), int32_t size) {
    for (int32_t k = 1; k <= 9; ++k) {
      const double start = edge(k);
      if (start <= v && v < start + size) return k;
    }
    return 0;
  };
  const int32_t c = find(X, ColumnLeft, CellWidth);
  const int32_t r = find(Y, RowTop, CellHeight);
  // Col and Row stay unchanged on a miss.
  if (c == 0 || r == 0) return false;
  Col = c;
  Row = r;
  return true;
}

int32_t RightClickDigit(int32_t Col, int32_t Row, float X, float Y) {
  const int32_t word = Cells[Col][Row];
  const int32_t n = CountCandidates(Col, Row), v = DigitsInView();
  const int32_t left = ColumnLeft(Col), top = RowTop(Row);
  // No candidates gives 0. One candidate, or only one digit in view, gives the lowest candidate in
  // view. Otherwise the place in the cell decides: the 3 x 3 layout for the fixed grid or five or
  // more candidates, quadrants for three or four, the diagonal for two.
  if (n == 0) return 0;
  if (n == 1 || v == 1) return LowestInView(word);
  if (PencilmarkGrid == 1 || n >= 5) return PositionDigit(X, Y, left, top);
  if (n == 3 || n == 4) return QuadrantDigit(word, X, Y, left, top);
  return DiagonalDigit(word, X, Y, left, top);
}

int32_t DoubleClickDigit(int32_t Col, int32_t Row, float X, float Y) {
  const int32_t word = Cells[Col][Row];
  const int32_t n = CountCandidates(Col, Row), v = DigitsInView();
  const int32_t left = ColumnLeft(Col), top = RowTop(Row);
  // Unlike the right click, the digits in view are tested first. In the fixed layout even a single
  // candidate goes by its 3 x 3 place, so double clicking away from that place gives another
  // digit.
  if (v == 1) return LowestInView(word);
  if (PencilmarkGrid == 1 || n >= 5) return PositionDigit(X, Y, left, top);
  if (n == 3 || n == 4) return QuadrantDigit(word, X, Y, left, top);
  if (n == 2) return DiagonalDigit(word, X, Y, left, top);
  if (n == 1) return LowestInView(word);
  return 0;
}

}  // namespace CNST

using namespace CNST;

namespace {

// The marks a plain press or a plain arrow key clears: the selection, pattern and domain bits.
constexpr int32_t Marks = SelectedBit | PatternBit | DomainBit;

// Runs f(word) over every selected cell that is not a given; true when there was one.
template <class F>
bool ForSelectedUnknowns(F f) {
  // Returns true for any treated cell, whether or not f changed its word; the Insert and Delete
  // keys push an undo step on that basis.
  bool any = false;
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r)
      if ((Cells[c][r] & SelectedBit) && !(Cells[c][r] & GivenBit)) {
        f(Cells[c][r]);
        any = true;
      }
  return any;
}

// After a change of the board: alerts, the win, the redraw.
void ScanAlertsAndWin() {
  // Runs the alert logic first and then the solved test; the caller redraws.
  RunAlertLogic(TechModeAlert);
  if (IsGridSolved()) GameWon();
}

}  // namespace

// Gate for every key press and every left or right press. When OfferStopSearch returns true the
// input is dropped; otherwise a running win animation stops before the board changes.
bool frmMain::BoardInputEntry() {
  if (OfferStopSearch()) return false;
  if (tmrGameWon.enabled()) StopWinAnimation();
  return true;
}

void frmMain::picBoard_KeyDown(int16_t& KeyCode, int Shift) {
  if (!BoardInputEntry()) return;
  // May rewrite KeyCode from keypad codes to digit codes, which the Arrow and Digit cases below
  // read.
  const KeyCommand command = LookUpBoardKey(KeyCode, Shift);
  bool changed = false;
  switch (command.kind) {
    // Menu, Escape, snapshot, arrow and modifier keys return without the tail below. That tail
    // (alerts, win check, redraw, refresh) runs only for steps that report a change.
    case BoardKey::None: return;
    case BoardKey::Menu: (this->*command.menu)(); return;
    case BoardKey::Escape: ProcessToolbar(0); return;
    case BoardKey::UseSnapshot:
      if (mnuUseSnapshot.enabled()) mnuUseSnapshot_Click();
      return;
    case BoardKey::UndoStep: UndoGridStep(changed); break;
    case BoardKey::RedoStep: RedoGridStep(changed); break;
    case BoardKey::MakeGiven: MakeSelectedCellsGiven(changed); break;
    case BoardKey::HideAbsolute: HideSelectedCells(false, changed); break;
    case BoardKey::HideConditional: HideSelectedCells(true, changed); break;
    case BoardKey::Arrow: MoveCursor(KeyCode, Shift); return;
    case BoardKey::Insert:
    case BoardKey::Delete: {
      const bool insert = command.kind == BoardKey::Insert;
      // All digits are used when the filter already shows all of them, with Ctrl on Insert, or
      // with Shift on Delete; otherwise only the digits in view are used. With just 3 and 7 in
      // view, a plain Delete strips 3 and 7 from each selected cell that is not a given.
      const bool all = DigitFilter == CandidateMask || Shift == (insert ? forms::vbCtrlMask : forms::vbShiftMask);
      const int32_t digits = all ? CandidateMask : (DigitFilter & CandidateMask);
      // Every treated cell counts as a change, also one whose bits were already so.
      if (!ForSelectedUnknowns([&](int32_t& w) { w = insert ? (w | digits) : (w & ~digits); })) return;
      // The undo step is pushed after the cells have changed, and only when some selected cell was
      // not a given.
      PushUndoStep();
      changed = true;
      break;
    }
    // KeyCode is 48..57 here, so the digit is 0..9.
    case BoardKey::Digit: ProcessNumKey(KeyCode - 48, command.page, command.action, changed); break;
    case BoardKey::ShiftDown:
    case BoardKey::CtrlDown:
      if (command.kind == BoardKey::ShiftDown)
        ShiftSeenDown = true;
      else
        CtrlSeenDown = true;
      // In the highlight mode the modifier is only recorded. Otherwise Shift sets toolbar action 2
      // and Ctrl sets action 3, and ProcessToolbar(11) then applies it.
      if (ToolbarMode != ToolbarHighlight) {
        ToolbarAction = command.kind == BoardKey::ShiftDown ? 2 : 3;
        ProcessToolbar(11);
      }
      return;
  }
  if (!changed) return;
  ScanAlertsAndWin();
  DrawBoard();
  refresh();
}

void frmMain::MoveCursor(int16_t KeyCode, int Shift) {
  // A plain arrow drops the old selection and marks; with Shift or Ctrl the selection is edited
  // from the new cell instead.
  if (Shift == 0) ClearCellFlags(Marks);
  // Wraps at the edges, so 1 - 1 gives 9 and 9 + 1 gives 1. From no cursor (0), Right gives column
  // 1 and Left gives -1, which wraps to 9.
  auto step = [](int32_t v, int32_t by) {
    v += by;
    return v < 1 ? 9 : v > 9 ? 1
                             : v;
  };
  // Only the four arrow codes reach here, so every code other than Left, Right and Up moves down.
  switch (KeyCode) {
    case 37: CursorCol = step(CursorCol, -1); break;
    case 39: CursorCol = step(CursorCol, 1); break;
    case 38: CursorRow = step(CursorRow, -1); break;
    default: CursorRow = step(CursorRow, 1); break;
  }
  // The axis the key did not move may still be 0 after a press cleared the cursor, and it becomes
  // 1; so Right with no cursor lands on column 1, row 1.
  if (CursorCol == 0) CursorCol = 1;
  if (CursorRow == 0) CursorRow = 1;
  // The drag corner collapses onto the cursor, so a later drag starts its rectangle at the new
  // cell.
  DragCol = CursorCol;
  DragRow = CursorRow;
  // Exactly Shift deselects the new cell; every other sum selects it.
  if (Shift == forms::vbShiftMask)
    Cells[CursorCol][CursorRow] &= ~SelectedBit;
  else
    Cells[CursorCol][CursorRow] |= SelectedBit;
  DrawBoard();
}

void frmMain::picBoard_KeyUp(int16_t& KeyCode, int) {
  // Live under the search lock: only the action and the captions change.
  if (KeyCode == 16) ShiftSeenDown = false;
  if (KeyCode == 17) CtrlSeenDown = false;
  if (KeyCode == 16 || KeyCode == 17) ReleaseToolbarModifier();
}

void frmMain::picBoard_FocusReturned() {
  // A Shift or Ctrl released inside a dialog, a menu or another program sent its KeyUp there.
  if (!ShiftSeenDown && !CtrlSeenDown) return;
  // Asks the keyboard which modifiers are held now and clears only the flags whose key is up. The
  // toolbar modifier is released once, even when both keys were up.
  const int held = forms::Keyboard::shiftState();
  const bool shiftGone = ShiftSeenDown && !(held & forms::vbShiftMask);
  const bool ctrlGone = CtrlSeenDown && !(held & forms::vbCtrlMask);
  if (shiftGone) ShiftSeenDown = false;
  if (ctrlGone) CtrlSeenDown = false;
  if (shiftGone || ctrlGone) ReleaseToolbarModifier();
}

void frmMain::picBoard_MouseDown(int Button, int Shift, float X, float Y) {
  if (!BoardInputEntry()) {
    // Marks the press as dropped, so the double click that may follow it does nothing.
    PressDropped = true;
    return;
  }
  PressDropped = false;
  // The double click has no point of its own and reuses this one.
  MouseDownX = X;
  MouseDownY = Y;
  // The cursor and drag corner start empty for each press. A miss leaves them at 0, and a drag
  // begun there anchors on the first cell it reaches.
  CursorCol = CursorRow = DragCol = DragRow = 0;
  int32_t c = 0, r = 0;
  if (!HitCell(X, Y, c, r)) {
    // A plain press outside the cells drops the selection but keeps the pattern and domain marks.
    if (Shift == 0) ClearCellFlags(SelectedBit);
    DrawBoard();
    return;
  }
  // A right press neither moves the cursor nor changes the selection; it edits the selected cells.
  if (Button == forms::vbRightButton) {
    RightClickCandidate(c, r, X, Y);
    return;
  }
  if (Shift == 0) ClearCellFlags(Marks);
  // A zero chain count makes DrawPatternChain draw nothing, so every left press on a cell removes
  // the chain overlay.
  PatternX[0] = 0;
  CursorCol = DragCol = c;
  CursorRow = DragRow = r;
  if (Shift == forms::vbShiftMask)
    Cells[c][r] &= ~SelectedBit;
  else
    Cells[c][r] |= SelectedBit;
  DrawBoard();
}

void frmMain::RightClickCandidate(int32_t Col, int32_t Row, float X, float Y) {
  // The digit is chosen from the place clicked in this cell but removed from the selected cells.
  // The clicked cell itself changes only if it is selected and not a given.
  const int32_t d = RightClickDigit(Col, Row, X, Y);
  if (d == 0) return;
  bool changed = false;
  ForSelectedUnknowns([&](int32_t& w) {
    // A cell never loses its last candidate.
    if ((w & Bit[d]) && (w & CandidateMask & ~Bit[d])) {
      w &= ~Bit[d];
      changed = true;
    }
  });
  if (changed) {
    PushUndoStep();
    ScanAlertsAndWin();
    DrawBoard();
  }
  DrawBoard();
}

void frmMain::picBoard_MouseMove(int Button, int Shift, float X, float Y) {
  // Only a left drag selects, and nothing changes while the search lock holds.
  if (Button != forms::vbLeftButton || SearchLocked()) return;
  const int32_t beforeCol = DragCol, beforeRow = DragRow;
  int32_t c = 0, r = 0;
  if (HitCell(X, Y, c, r)) {
    DragCol = c;
    DragRow = r;
    // A press that missed the cells left no anchor, so the first cell the drag enters becomes the
    // anchor.
    if (CursorCol == 0) {
      CursorCol = c;
      CursorRow = r;
    }
  }
  bool bitsChanged = false;
  // Applies the whole rectangle between anchor and corner on each move. Cells are only added (with
  // Shift, only removed), so shrinking the rectangle leaves the cells outside it as they were. Off
  // the grid, the corner stays at the last cell.
  if (CursorCol != 0 && DragCol != 0) {
    const int32_t c0 = std::min(CursorCol, DragCol), c1 = std::max(CursorCol, DragCol);
    const int32_t r0 = std::min(CursorRow, DragRow), r1 = std::max(CursorRow, DragRow);
    for (int32_t i = c0; i <= c1; ++i)
      for (int32_t j = r0; j <= r1; ++j) {
        const int32_t before = Cells[i][j];
        if (Shift == forms::vbShiftMask)
          Cells[i][j] &= ~SelectedBit;
        else
          Cells[i][j] |= SelectedBit;
        bitsChanged |= Cells[i][j] != before;
      }
  }
  // The picture would be identical when nothing moved and no bit changed.
  if (bitsChanged || DragCol != beforeCol || DragRow != beforeRow) DrawBoard();
}

void frmMain::picBoard_DblClick() {
  // A double click whose press was dropped would act on an older press's cell.
  if (SearchLocked() || PressDropped) return;
  int32_t c = 0, r = 0;
  // Tests the point of the press, not where the mouse is now.
  if (!HitCell(MouseDownX, MouseDownY, c, r)) return;
  const int32_t d = DoubleClickDigit(c, r, MouseDownX, MouseDownY);
  if (d == 0) return;
  // Every cell that holds d counts as a change, also one that held d alone already.
  bool changed = false;
  ForSelectedUnknowns([&](int32_t& w) {
    if (!(w & Bit[d])) return;
    // Keeps every bit outside CandidateMask. A selected cell with candidates 2, 5 and 9 and d = 5
    // ends with 5 alone and stays selected.
    w = (w & ~CandidateMask) | Bit[d];
    changed = true;
  });
  if (changed) {
    PushUndoStep();
    ScanAlertsAndWin();
  }
  DrawBoard();
}

void frmMain::picBoard_Paint() {}

void frmMain::Form_KeyDown(int16_t& KeyCode, int Shift) { picBoard_KeyDown(KeyCode, Shift); }
void frmMain::Form_KeyUp(int16_t& KeyCode, int Shift) { picBoard_KeyUp(KeyCode, Shift); }
// A press on the form or on the toolbar picture runs the board press with button 0 at (-1, -1) and
// the same shift sum. It then gives the board the focus so that keys reach picBoard_KeyDown.
void frmMain::Form_MouseDown(int, int Shift, float, float) {
  picBoard_MouseDown(0, Shift, -1, -1);
  picBoard.setFocus();
}
void frmMain::Form_MouseMove(int, int, float, float) {}
void frmMain::picToolbar_MouseDown(int, int Shift, float, float) {
  picBoard_MouseDown(0, Shift, -1, -1);
  picBoard.setFocus();
}

// Menu items that run the key table with a fixed key and shift state.
namespace {
// Copies the code into a local, because picBoard_KeyDown takes it by reference and may rewrite it.
void Forward(frmMain& f, int KeyCode, int Shift) {
  int16_t k = int16_t(KeyCode);
  f.picBoard_KeyDown(k, Shift);
}
}  // namespace

// Index d is digit key d without modifiers, which sets d on the edit page.
void frmMain::mnuSetNumbers_Click(int Index) { Forward(*this, 48 + Index, 0); }
// Index 0 is the Insert key, which adds the digits in view; any other index is Ctrl plus that
// digit, which adds it on the edit page.
void frmMain::mnuInsertNumber_Click(int Index) {
  if (Index == 0)
    Forward(*this, 45, 0);
  else
    Forward(*this, 48 + Index, forms::vbCtrlMask);
}
// Index 0 is the Delete key; any other index is Shift plus that digit, which removes it on the
// edit page.
void frmMain::mnuDeleteNumber_Click(int Index) {
  if (Index == 0)
    Forward(*this, 46, 0);
  else
    Forward(*this, 48 + Index, forms::vbShiftMask);
}
void frmMain::mnuHideSelectedCellsConditional_Click() { Forward(*this, 'H', forms::vbCtrlMask); }
void frmMain::mnuHideSelectedCellsForce_Click() { Forward(*this, 'H', forms::vbShiftMask); }
void frmMain::mnuMakeGiven_Click() { Forward(*this, 'G', forms::vbCtrlMask); }
// Undo and redo go through Page Up and Page Down, so Ctrl+Z and Ctrl+Y reach the same steps.
void frmMain::mnuUndo_Click() { Forward(*this, 33, 0); }
void frmMain::mnuReDo_Click() { Forward(*this, 34, 0); }
