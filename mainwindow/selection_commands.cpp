// The Action menu's selection commands: they grow or replace the selection by the houses of
// the selected cells, and change nothing but SelectedBit.
#include "engine/cnst.h"
#include "forms/dialogs.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/frm_main.h"

using namespace CNST;

namespace {

bool Selected(int32_t c, int32_t r) { return (Cells[c][r] & SelectedBit) != 0; }

bool AnySelected() {
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r)
      if (Selected(c, r)) return true;
  return false;
}

// Calls f for every cell of the domain of (c, r): its column, its row and its box.
template <class F>
void ForDomain(int32_t c, int32_t r, F f) {
  const int32_t bc = BandStart[c], br = BandStart[r];
  for (int32_t k = 1; k <= 9; ++k) {
    f(c, k);
    f(k, r);
    f(bc + (k - 1) / 3, br + (k - 1) % 3);
  }
}

// Selects every house of a kind that holds a selected cell; false when none is selected.
bool SelectHouses(HouseKind kind) {
  bool any = false;
  for (int h = 0; h < 9; ++h) {
    const CellRef* cells = Houses.cell[kind * 9 + h];
    bool has = false;
    for (int k = 0; k < 9 && !has; ++k) has = Selected(cells[k].col, cells[k].row);
    if (!has) continue;
    any = true;
    for (int k = 0; k < 9; ++k) Cells[cells[k].col][cells[k].row] |= SelectedBit;
  }
  return any;
}

void SelectHousesOrSay(HouseKind kind, const char* message) {
  if (SelectHouses(kind))
    DrawBoard();
  else
    forms::MsgBox(message);
}

// The peers (peersOnly: no selected cell stays) or the intersection of the domains of
// all selected cells; false when none is selected.
bool SelectCommonDomain(bool peersOnly) {
  int32_t fc = 0, fr = 0;
  for (int32_t c = 1; c <= 9 && fc == 0; ++c)
    for (int32_t r = 1; r <= 9 && fc == 0; ++r)
      if (Selected(c, r)) fc = c, fr = r;
  if (fc == 0) return false;
  ForDomain(fc, fr, [](int32_t c, int32_t r) { Cells[c][r] |= MarkBit1; });
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      if (!Selected(c, r)) continue;
      ForDomain(c, r, [&](int32_t i, int32_t j) {
        if ((Cells[i][j] & MarkBit1) && !(peersOnly && Selected(i, j))) Cells[i][j] |= MarkBit2;
      });
      for (int32_t i = 1; i <= 9; ++i)
        for (int32_t j = 1; j <= 9; ++j) {
          if (!(Cells[i][j] & MarkBit2)) Cells[i][j] &= ~MarkBit1;
          Cells[i][j] &= ~MarkBit2;
        }
    }
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      Cells[c][r] &= ~SelectedBit;
      if (Cells[c][r] & MarkBit1) Cells[c][r] = (Cells[c][r] | SelectedBit) & ~MarkBit1;
    }
  return true;
}

}  // namespace

void frmMain::mnuSelectColumn_Click() {
  if (SearchLocked()) return;
  SelectHousesOrSay(HouseColumn,
                    "Please select one or more cells to indicate which column(s) you'd like to select.");
}

void frmMain::mnuSelectRow_Click() {
  if (SearchLocked()) return;
  SelectHousesOrSay(HouseRow, "Please select one or more cells to indicate which row(s) you'd like to select.");
}

void frmMain::mnuSelectBox_Click() {
  if (SearchLocked()) return;
  SelectHousesOrSay(HouseBox, "Please select one or more cells to indicate which box(es) you'd like to select.");
}

void frmMain::mnuSelectDomain_Click() {
  if (SearchLocked()) return;
  if (!AnySelected()) {
    forms::MsgBox("Please select one or more cells to indicate which domain(s) you'd like to select.");
    return;
  }
  // Marking everything before selecting keeps the new cells from spreading further.
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r)
      if (Selected(c, r)) ForDomain(c, r, [](int32_t i, int32_t j) { Cells[i][j] |= MarkBit1; });
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r)
      if (Cells[c][r] & MarkBit1) Cells[c][r] = (Cells[c][r] | SelectedBit) & ~MarkBit1;
  DrawBoard();
}

void frmMain::mnuSelectPeers_Click() {
  if (SearchLocked()) return;
  if (!SelectCommonDomain(true)) {
    forms::MsgBox(
        "Please select one or more cells to indicate which peers (or mutual peers) you'd like to select.");
    return;
  }
  DrawBoard();
}

void frmMain::mnuSelectIntersection_Click() {
  if (SearchLocked()) return;
  if (!SelectCommonDomain(false)) {
    forms::MsgBox("Please select two or more cells to indicate which domain intersections you'd like to select.");
    return;
  }
  DrawBoard();
}

void frmMain::mnuSelectWholeGrid_Click() {
  if (SearchLocked()) return;
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) Cells[c][r] |= SelectedBit;
  DrawBoard();
}
