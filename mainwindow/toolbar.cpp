/*
 * Keeps the toolbar's shared state (page, action, digits in view) and turns button presses into
 * changes of the cell words in Cells. Mouse and key presses pass the search lock in ProcessToolbar
 * and are dispatched by RunToolbarButton. Buttons 1..10 go to ProcessNumKey with the current page
 * and action, 11 steps the action or freezes highlights, and 12..14 switch pages. A counted change
 * pushes an undo step and, on the Edit page, checks for a win or runs the alert logic before the
 * board is redrawn. PageLooks drives the page buttons' captions and colours, and the tip texts
 * follow the page and the action.
 */
#include "mainwindow/toolbar.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/cnst.h"
#include "forms/environment.h"
#include "forms/form.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"

namespace CNST {

// The current page, one of the page constants; ChangeToolbarPage sets it and every press reads it.
int32_t ToolbarMode = ToolbarEdit;
// The current action; ChangeToolbarPage resets it to Set and button 11 cycles it.
int32_t ToolbarAction = ActionSet;
int32_t DigitFilter = CandidateMask;

void ResetToolbar() {
  ToolbarMode = ToolbarEdit;
  ToolbarAction = ActionSet;
  DigitFilter = CandidateMask;
}

namespace {

// Packs red into the low byte, green into bits 8..15 and blue into bits 16..23.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }
// The back colour of the page buttons 12..14 that are not the current page.
constexpr int32_t PageGrey = Rgb(192, 192, 192);

// Each page, its page button, caption and colour.
struct PageLook {
  int32_t page;
  // The page button that shows this page: 13 for Edit and Highlight, 12 for the select pages, 14
  // for View.
  int button;
  const char* caption;  // nullptr: the button keeps its caption
  int32_t color;
};
// One entry per page, found by LookOf's linear scan; a page missing here gets no tips for buttons
// 1..10 and grey buttons.
constexpr PageLook PageLooks[] = {
    {ToolbarEdit, 13, "Edit", Rgb(50, 163, 255)},
    {ToolbarHighlight, 13, "Highlight", Rgb(0, 255, 255)},
    {ToolbarSelectSingles, 12, "Select singles", Rgb(0, 255, 0)},
    {ToolbarSelectSinglesDomain, 12, "Select singles + domain", Rgb(255, 255, 0)},
    {ToolbarSelectDigitCount, 12, "Select # of digits", Rgb(192, 192, 0)},
    {ToolbarSelectContaining, 12, "Select cells containing a #", Rgb(255, 173, 90)},
    {ToolbarView, 14, nullptr, Rgb(255, 64, 65)},
};

// Null for a page not in PageLooks; callers then skip the button's caption and colour.
const PageLook* LookOf(int32_t page) {
  for (const PageLook& l : PageLooks)
    if (l.page == page) return &l;
  return nullptr;
}

// The four select pages are 10..13, so the range 10..19 takes in all of them.
bool IsSelectPage(int32_t page) { return page >= 10 && page <= 19; }

// A page kept in a Tag; the fallback when the text is not a number.
int32_t PageOfTag(const std::string& tag, int32_t fallback) {
  int32_t v = 0;
  // Accepts only text that is wholly a decimal number: "12" gives 12, while "12a" stops before the
  // end and returns the fallback.
  const auto [end, ec] = std::from_chars(tag.data(), tag.data() + tag.size(), v);
  return ec == std::errc() && end == tag.data() + tag.size() ? v : fallback;
}

// Maps Remove and Add to themselves and any other value to Set, so the result indexes the
// three-entry text arrays as 0 Set, 1 Remove, 2 Add.
int32_t ActionIndex(int32_t action) { return action == ActionRemove || action == ActionAdd ? action : ActionSet; }

// The tip of digit button n (1..9); Highlight and Select singles + domain have one text whatever
// the action, and an unknown page gets an empty tip.
std::string DigitTip(int32_t page, int32_t action, int n) {
  const std::string d = std::to_string(n);
  const int a = ActionIndex(action);
  switch (page) {
    case ToolbarEdit: {
      const std::string t[3] = {"Set selected cells to #" + d, "Remove #" + d + " from selected cells",
                                "Add #" + d + " to selected cells"};
      return t[a];
    }
    case ToolbarHighlight: return "Highlight selected cells with this color";
    case ToolbarSelectSingles: {
      const std::string t[3] = {"Select cells containing single " + d + "'s",
                                "De-select cells containing single " + d + "'s",
                                "Add cells containing single " + d + "'s to selection"};
      return t[a];
    }
    case ToolbarSelectSinglesDomain: return "Select cells containing single " + d + "'s + domains";
    case ToolbarSelectDigitCount: {
      // "1 digit" but "2 digits".
      const std::string digits = n == 1 ? " digit" : " digits";
      const std::string t[3] = {"Select cells containing " + d + digits,
                                "De-select cells containing " + d + digits,
                                "Add cells containing " + d + digits + " to selection"};
      return t[a];
    }
    case ToolbarSelectContaining: {
      const std::string t[3] = {"Select cells containing " + d + "'s", "De-select cells containing " + d + "'s",
                                "Add cells containing " + d + "'s to selection"};
      return t[a];
    }
    case ToolbarView: {
      const std::string t[3] = {"View isolated " + d + "'s", "Remove " + d + "'s from view",
                                "Add " + d + "'s to view"};
      return t[a];
    }
    default: return {};
  }
}

// The tip of button 10, the page's "all" key, which ProcessNumKey receives as digit 0; on Select #
// of digits it stands for the cells with no candidates.
std::string AllTip(int32_t page, int32_t action) {
  const int a = ActionIndex(action);
  switch (page) {
    case ToolbarEdit: {
      const char* t[3] = {"Enter all numbers in selected cells", "Remove all numbers from selected cells",
                          "Add all numbers to selected cells"};
      return t[a];
    }
    case ToolbarHighlight: return "Clear all highlights from selected cells";
    case ToolbarSelectSingles: {
      const char* t[3] = {"Select all cells containing singles", "De-select all cells containing singles",
                          "Add all cells containing singles to selection"};
      return t[a];
    }
    case ToolbarSelectSinglesDomain: return "Select all singles + domains";
    case ToolbarSelectDigitCount: {
      const char* t[3] = {"Select empty cells", "De-select empty cells", "Add empty cells to selection"};
      return t[a];
    }
    case ToolbarSelectContaining: {
      const char* t[3] = {"Select all cells containing #'s", "De-select all cells containing #'s",
                          "Add all cells containing #'s to selection"};
      return t[a];
    }
    case ToolbarView: return "View all #'s";
    default: return {};
  }
}

// The cells a select page finds for a digit (0: the page's "all").
bool SelectPageFinds(int32_t page, int32_t NumKey, int32_t word) {
  // Select singles wants exactly one candidate, that digit when NumKey is nonzero; Select # of
  // digits compares the candidate count with NumKey itself, so 0 finds empty cells; Select
  // containing wants the digit's bit, or any candidate for 0. Other pages find nothing.
  const int n = CandidateCount(word);
  switch (page) {
    case ToolbarSelectSingles: return n == 1 && (NumKey == 0 || (word & Bit[NumKey]));
    case ToolbarSelectDigitCount: return n == NumKey;
    case ToolbarSelectContaining: return NumKey == 0 ? n >= 1 : (word & Bit[NumKey]) != 0;
    default: return false;
  }
}

}  // namespace

void SetToolbarTips() {
  frmMain& f = forms::form<frmMain>();
  if (!ShowToolTips) {
    for (int i = 0; i <= 11; ++i) f.cmdTool(i).setToolTipText("");
    return;
  }
  f.cmdTool(0).setToolTipText("View all, select all, & clear all highlights");
  const int32_t page = ToolbarMode, action = ToolbarAction;
  // Only pages in PageLooks get texts for buttons 1..10; otherwise those tips stay as they were.
  if (LookOf(page)) {
    for (int n = 1; n <= 9; ++n) f.cmdTool(n).setToolTipText(DigitTip(page, action, n));
    f.cmdTool(10).setToolTipText(AllTip(page, action));
  }
  // Button 11's tip follows what RunToolbarButton does with it: freeze on Highlight, nothing on
  // Select singles + domain, otherwise cycle the action.
  f.cmdTool(11).setToolTipText(page == ToolbarHighlight             ? "Freeze displayed alert highlights"
                               : page == ToolbarSelectSinglesDomain ? "Inop"
                                                                    : "Toggle buttons to set, add, or remove");
}

double ToolbarScrollShift(double toolbarWidth, double firstLeft, double lastRight, double p) {
  // A NaN or infinite pointer position moves nothing.
  if (!std::isfinite(p)) return 0;
  // The row moves only while the pointer is within 10 pixels of either end. Near the left end it
  // moves right just enough to bring button 0 to pixel 1: with firstLeft at -40 the shift is 41.
  if (p <= toolbarWidth - 10) {
    if (p < 10 && firstLeft < 1) return std::nearbyint(1 - firstLeft);
    return 0;
  }
  // Near the right end it moves left until button 11 ends one pixel inside: width 300 and
  // lastRight 340 give -41, so the right edge lands at 299.
  if (lastRight > toolbarWidth) return -std::nearbyint(lastRight - toolbarWidth + 1);
  return 0;
}

}  // namespace CNST

using namespace CNST;

void frmMain::ProcessNumKey(int32_t NumKey, int32_t page, int32_t action, bool& Changed) {
  // Keys outside 0..9 do nothing; 0 is the page's "all" key, whose mask is all nine candidate
  // bits.
  if (NumKey < 0 || NumKey > 9) return;
  const int32_t digit = NumKey == 0 ? CandidateMask : Bit[NumKey];
  switch (page) {
    case ToolbarEdit: {
      bool changed = false;
      for (int32_t c = 1; c <= 9; ++c)
        for (int32_t r = 1; r <= 9; ++r) {
          int32_t& w = Cells[c][r];
          // Only selected cells that are not givens are edited.
          if (!(w & SelectedBit) || (w & GivenBit)) continue;
          // A single digit hidden by the view filter is skipped, so only digits in view change one
          // at a time; the "all" key ignores the filter.
          if (NumKey != 0 && !(DigitFilter & digit)) continue;
          const int32_t before = w;
          // Set with a digit replaces the candidates by that digit alone, so {2,5,7} set to 5
          // leaves {5}; Set with 0 restores all nine. Remove and Add clear or set the digit, or
          // all nine for 0.
          if (action == ActionSet)
            w = NumKey == 0 ? (w | CandidateMask) : ((w & ~CandidateMask) | digit);
          else if (action == ActionRemove)
            w &= ~digit;
          else if (action == ActionAdd)
            w |= digit;
          changed |= w != before;
        }
      // A change is reported through Changed and saved as an undo step; with no change the board
      // is still redrawn.
      if (changed) {
        Changed = true;
        PushUndoStep();
      } else {
        DrawBoard();
      }
      return;
    }
    case ToolbarHighlight: {
      // The key number, shifted left by 24 and masked by ColorCodeMask, becomes the cell's colour
      // code; key 0 (button "Clr") gives code 0 and clears the highlight.
      const int32_t code = (NumKey << 24) & ColorCodeMask;
      bool changed = false, deselected = false;
      for (int32_t c = 1; c <= 9; ++c)
        for (int32_t r = 1; r <= 9; ++r) {
          int32_t& w = Cells[c][r];
          if (!(w & SelectedBit)) continue;
          changed |= (w & ColorCodeMask) != code;
          // Every selected cell takes the code and is deselected, whether or not its code changed.
          w = ((w & ~ColorCodeMask) | code) & ~SelectedBit;
          deselected = true;
        }
      if (changed) {
        Changed = true;
        PushUndoStep();
      } else if (deselected) {
        // Nothing else would draw the cells that are no longer selected.
        DrawBoard();
      }
      return;
    }
    case ToolbarSelectSingles:
    case ToolbarSelectDigitCount:
    case ToolbarSelectContaining:
      // Set starts from an empty selection with pattern and domain marks cleared, so only the
      // cells found stay selected; Remove and Add change the existing selection.
      if (action == ActionSet) ClearCellFlags(SelectedBit | PatternBit | DomainBit);
      for (int32_t c = 1; c <= 9; ++c)
        for (int32_t r = 1; r <= 9; ++r) {
          int32_t& w = Cells[c][r];
          if (!SelectPageFinds(page, NumKey, w)) continue;
          if (action == ActionRemove)
            w &= ~SelectedBit;
          else if (action == ActionSet || action == ActionAdd)
            w |= SelectedBit;
        }
      // Always reported as a change so RunToolbarButton redraws, though no undo step is pushed.
      Changed = true;
      return;
    case ToolbarSelectSinglesDomain:
      // This page ignores the action and always starts from an empty selection.
      ClearCellFlags(SelectedBit | PatternBit | DomainBit);
      for (int32_t c = 1; c <= 9; ++c)
        for (int32_t r = 1; r <= 9; ++r) {
          const int32_t cand = Cells[c][r] & CandidateMask;
          if (NumKey == 0 ? cand == 0 : cand != digit) continue;
          // Each qualifying cell selects its whole column, row and box, the box located from the
          // band starts of c and r.
          const int32_t bc = BandStart[c], br = BandStart[r];
          for (int32_t k = 1; k <= 9; ++k) {
            Cells[c][k] |= SelectedBit;
            Cells[k][r] |= SelectedBit;
            // k = 1..9 walks the box through offsets (k - 1) / 3 and (k - 1) % 3; k = 5 gives (1,
            // 1), the centre cell.
            Cells[bc + (k - 1) / 3][br + (k - 1) % 3] |= SelectedBit;
          }
        }
      Changed = true;
      return;
    case ToolbarView: {
      // Key 0 shows all nine digits whatever the action; Set shows only the digit, Remove hides it
      // and Add shows it too. Changed is set only when the filter really changes.
      const int32_t before = DigitFilter;
      if (NumKey == 0)
        DigitFilter = CandidateMask;
      else if (action == ActionSet)
        DigitFilter = digit;
      else if (action == ActionRemove)
        DigitFilter &= ~digit;
      else if (action == ActionAdd)
        DigitFilter |= digit;
      if (DigitFilter != before) Changed = true;
      return;
    }
    default: return;
  }
}

void frmMain::ProcessToolbar(int32_t Index) {
  if (SearchLocked()) return;
  RunToolbarButton(Index);
}

void frmMain::RunToolbarButton(int32_t Index) {
  bool flag = false;
  // Button 0 resets the view: all digits shown, every pattern, domain and colour mark cleared,
  // then the whole grid selected.
  if (Index == 0) {
    bool view = false;
    // The view flag is dropped; only cleared marks count as a change.
    ProcessNumKey(0, ToolbarView, ActionSet, view);
    bool changed = false;
    for (int32_t c = 1; c <= 9; ++c)
      for (int32_t r = 1; r <= 9; ++r) {
        const int32_t before = Cells[c][r];
        Cells[c][r] &= ~(PatternBit | DomainBit | ColorCodeMask);
        changed |= Cells[c][r] != before;
      }
    mnuSelectWholeGrid_Click();
    // With no mark cleared, no undo step is pushed and the common end is skipped.
    if (!changed) {
      picBoard.setFocus();
      return;
    }
    PushUndoStep();
    flag = true;
  } else if (Index >= 1 && Index <= 10) {
    // Button 10 is the "all" key, passed as digit 0.
    ProcessNumKey(Index == 10 ? 0 : Index, ToolbarMode, ToolbarAction, flag);
  } else if (Index == 11) {
    if (ToolbarMode == ToolbarSelectSinglesDomain) return;
    if (ToolbarMode == ToolbarHighlight) {
      FreezeHighlights();
      return;
    }
    // Steps the action down and wraps: Set goes to Add, Add to Remove, Remove to Set.
    ToolbarAction = ToolbarAction - 1 < 0 ? ActionAdd : ToolbarAction - 1;
    WriteDigitCaptions();
    SetToolbarTips();
  } else if (Index >= 12 && Index <= 14) {
    ChangeToolbarPage(Index);
    SetToolbarTips();
  } else {
    // Any other index returns without taking the focus.
    return;
  }
  // The common end.
  if (flag) {
    // The win check and the alert logic run only after a change made on the Edit page.
    if (ToolbarMode == ToolbarEdit) {
      if (IsGridSolved())
        GameWon();
      else
        RunAlertLogic(TechModeAlert);
    }
    DrawBoard();
  }
  picBoard.setFocus();
}

void frmMain::FreezeHighlights() {
  // A cell of the pattern gets code 10; otherwise a cell of the houses gets code 11.
  bool changed = false;
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      int32_t& w = Cells[c][r];
      const int32_t code = (w & PatternBit) ? 10 : (w & DomainBit) ? 11
                                                                   : 0;
      // Cells in neither keep their code.
      if (code == 0) continue;
      const int32_t before = w;
      w = (w & ~ColorCodeMask) | (code << 24);
      changed |= w != before;
    }
  if (changed) PushUndoStep();
}

void frmMain::WriteDigitCaptions() {
  // Captions of buttons 1..9 show the action: "5" for Set, "- 5" for Remove, "+ 5" for Add.
  static const char* prefix[3] = {"", "- ", "+ "};
  const char* p = prefix[ActionIndex(ToolbarAction)];
  for (int n = 1; n <= 9; ++n) cmdTool(n).setCaption(p + std::to_string(n));
  // On View the "all" key ignores the action, so its caption has no sign; on Select # of digits it
  // reads "0" because it finds empty cells.
  if (ToolbarMode == ToolbarView)
    cmdTool(10).setCaption("All");
  else
    cmdTool(10).setCaption(std::string(p) + (ToolbarMode == ToolbarSelectDigitCount ? "0" : "All"));
}

void frmMain::ChangeToolbarPage(int32_t Index) {
  // Button 13 toggles between Edit and Highlight while one of them is the page; from any other
  // page it returns to the page stored in its Tag, or to Edit if the Tag holds no number.
  if (Index == 13) {
    if (ToolbarMode == ToolbarEdit || ToolbarMode == ToolbarHighlight) {
      ToolbarMode = ToolbarMode == ToolbarEdit ? ToolbarHighlight : ToolbarEdit;
      cmdTool(13).setTag(std::to_string(ToolbarMode));
    } else {
      ToolbarMode = PageOfTag(cmdTool(13).tag(), ToolbarEdit);
    }
  } else if (Index == 12) {
    if (IsSelectPage(ToolbarMode)) {
      // From a select page button 12 advances through 10..13 and wraps from 13 back to 10; the
      // page reached is kept in the Tag for the next return from another page.
      ToolbarMode = ToolbarMode >= ToolbarSelectContaining ? ToolbarSelectSingles : ToolbarMode + 1;
      cmdTool(12).setTag(std::to_string(ToolbarMode));
    } else {
      ToolbarMode = PageOfTag(cmdTool(12).tag(), ToolbarSelectSingles);
    }
  } else {
    ToolbarMode = ToolbarView;
  }
  // All three page buttons go grey and button 11 back to "+/-" before the new page's button is
  // painted.
  for (int i = 12; i <= 14; ++i) cmdTool(i).setBackColor(PageGrey);
  cmdTool(11).setCaption("+/-");
  const PageLook* look = LookOf(ToolbarMode);
  if (look) {
    if (look->caption) cmdTool(look->button).setCaption(look->caption);
    cmdTool(look->button).setBackColor(look->color);
  }
  if (ToolbarMode == ToolbarHighlight) cmdTool(11).setCaption("Frz");
  // A new page starts with Set, matching the unsigned captions written below.
  ToolbarAction = ActionSet;
  if (ToolbarMode == ToolbarHighlight) {
    // On Highlight, buttons 1..10 show the highlight colours in place of digits, and button 10
    // clears.
    for (int i = 1; i <= 10; ++i) cmdTool(i).setBackColor(HighlightColors[i]);
    for (int n = 1; n <= 9; ++n) cmdTool(n).setCaption("");
    cmdTool(10).setCaption("Clr");
  } else {
    // A page missing from PageLooks gets grey buttons.
    const int32_t color = look ? look->color : PageGrey;
    for (int i = 1; i <= 10; ++i) cmdTool(i).setBackColor(color);
    for (int n = 1; n <= 9; ++n) cmdTool(n).setCaption(std::to_string(n));
    cmdTool(10).setCaption(ToolbarMode == ToolbarSelectDigitCount ? "0" : "All");
  }
}

void frmMain::ReleaseToolbarModifier() {
  // Setting Remove first makes button 11's step land on Set and rewrite captions and tips; on
  // Highlight button 11 would freeze highlights, so it is not pressed and the action stays Remove.
  ToolbarAction = ActionRemove;
  if (ToolbarMode != ToolbarHighlight) RunToolbarButton(11);
}

void frmMain::cmdTool_MouseDown(int Index, int, int, float, float) {
  if (SearchLocked()) return;
  // A press stops the win animation while its timer runs.
  if (tmrGameWon.enabled()) StopWinAnimation();
  ProcessToolbar(Index);
}

void frmMain::cmdTool_KeyDown(int Index, int16_t&, int) {
  if (SearchLocked()) return;
  if (tmrGameWon.enabled()) StopWinAnimation();
  ProcessToolbar(Index);
}

void frmMain::cmdTool_MouseMove(int Index, int, int, float X, float) {
  // A position beyond any screen is no pointer position.
  if (!std::isfinite(X) || std::fabs(X) > 1e7f) return;
  const double tpp = std::nearbyint(forms::Screen::twipsPerPixelX());
  // Below one twip per pixel nothing moves, which also keeps zero out of the division.
  if (tpp < 1) return;
  // X is in twips within the button; it becomes pixels offset by the button's left: left 120, X
  // 450 and 15 twips per pixel give p 150.
  const double p = cmdTool(Index).left() + std::trunc(std::nearbyint(double(X)) / tpp);
  const double shift = ToolbarScrollShift(picToolbar.width(), cmdTool(0).left(),
                                          cmdTool(11).left() + cmdTool(11).width(), p);
  if (shift == 0) return;
  // Every button moves by the same shift, so their spacing stays.
  for (int i = 0; i < ToolbarButtonCount; ++i) cmdTool(i).setLeft(float(cmdTool(i).left() + shift));
}

void frmMain::mnuGridView_Click(int Index) {
  if (SearchLocked()) return;
  bool changed = false;
  // The item's Index is the digit shown alone, 0 showing all; the board is redrawn even if the
  // filter did not change.
  ProcessNumKey(Index, ToolbarView, ActionSet, changed);
  DrawBoard();
}
