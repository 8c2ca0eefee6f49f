// The toolbar's state: the page, the action and the digits in view, its tool tips and the
// scrolling of its button row.
#pragma once

#include <cstdint>

namespace CNST {

// Toolbar pages.
enum : int32_t {
  ToolbarEdit = 0,
  ToolbarHighlight = 1,
  ToolbarSelectSingles = 10,
  ToolbarSelectSinglesDomain = 11,
  ToolbarSelectDigitCount = 12,
  ToolbarSelectContaining = 13,
  ToolbarView = 20,
};
// Toolbar actions.
enum : int32_t {
  ActionSet = 0,
  ActionRemove = 1,
  ActionAdd = 2
};

extern int32_t ToolbarMode;
extern int32_t ToolbarAction;
// The digits in view, a set over bits 1..9 (CandidateMask all nine).
extern int32_t DigitFilter;
// The page, the action and the digits in view back to their start values.
void ResetToolbar();

// Writes the tool tips of the toolbar's buttons 0..11 (empty while tips are off).
void SetToolbarTips();

// How far the button row moves (pixels, positive to the right) for the pointer at p pixels of
// a toolbar of the given width, with button 0 starting at firstLeft and button 11 ending at
// lastRight; 0 when nothing moves.
double ToolbarScrollShift(double toolbarWidth, double firstLeft, double lastRight, double p);

}  // namespace CNST
