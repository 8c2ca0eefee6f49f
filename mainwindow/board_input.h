// Board input: the cursor and drag corner, the key table of the board's KeyDown, the hit test
// from picture pixels to cells and the digit a right or double click points at.
#pragma once

#include <cstdint>

class frmMain;

namespace CNST {

// The current cell (also the anchor of a drag) and the moving corner of a drag; 0 = none.
extern int32_t CursorCol, CursorRow;
extern int32_t DragCol, DragRow;

// The cursor and the drag start back to 0.
void ResetBoardInput();

// What a key does on the board.
enum class BoardKey {
  None,             // not in the table
  Escape,           // toolbar button 0
  UndoStep,         // Page Up
  RedoStep,         // Page Down
  Arrow,            // move the current cell
  Insert,           // add candidates to the selected cells
  Delete,           // remove candidates from the selected cells
  Digit,            // ProcessNumKey with the page and action given
  MakeGiven,        // Ctrl+G
  HideAbsolute,     // Shift+H
  HideConditional,  // Ctrl+H
  UseSnapshot,      // U, only while its menu item is enabled
  Menu,             // runs the menu handler given and returns
  ShiftDown,        // toolbar action while Shift is held
  CtrlDown,         // toolbar action while Ctrl is held
};

struct KeyCommand {
  BoardKey kind = BoardKey::None;
  void (frmMain::*menu)() = nullptr;  // for BoardKey::Menu
  int32_t page = 0;                   // for BoardKey::Digit
  int32_t action = 0;
};

// Looks a key code and shift sum (1 Shift, 2 Ctrl, 4 Alt) up in the board's key table. Keypad
// digits 96..105 are rewritten to the digit codes 48..57 in KeyCode itself.
KeyCommand LookUpBoardKey(int16_t& KeyCode, int Shift);

// The cell under picture pixel (X, Y), or false for grid lines, the border, outside and
// values that are not numbers.
bool HitCell(float X, float Y, int32_t& Col, int32_t& Row);

// The digit a right click (RightClickDigit) or a double click (DoubleClickDigit) at (X, Y)
// points at in cell (Col, Row), with the digits in view and the pencilmark layout; 0 none.
int32_t RightClickDigit(int32_t Col, int32_t Row, float X, float Y);
int32_t DoubleClickDigit(int32_t Col, int32_t Row, float X, float Y);

}  // namespace CNST
