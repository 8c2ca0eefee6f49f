// The New Games page: every control stores its setting at once; the generator reads them
// for the next puzzle. Nothing is redrawn or recomputed.
#include <cmath>
#include <string>

#include "configure/frm_configure.h"
#include "engine/cells.h"
#include "engine/settings.h"
#include "forms/numbers.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"

using namespace CNST;

namespace {

// The rounded number a text begins with (0 when it begins with none).
int32_t LeadingWhole(const std::string& text) {
  return int32_t(std::nearbyint(forms::leadingNumber(text)));
}

void SelectAll(forms::TextBox& box) {
  box.setSelStart(0);
  box.setSelLength(int32_t(box.text().size()));
}

}  // namespace

void frmConfigure::WireNewGames() {
  chkDifficulty.connect(&forms::CheckBox::onClick, [this](int i) { chkDifficulty_Click(i); });
  optRevealPattern.connect(&forms::OptionButton::onClick,
                           [this](int i) { optRevealPattern_Click(i); });
  chkFillPMs.onClick = [this] { chkFillPMs_Click(); };
  chkApplySolveLogic.onClick = [this] { chkApplySolveLogic_Click(); };
  txtMinNumGivens.onChange = [this] { txtMinNumGivens_Change(); };
  txtMaxNumGivens.onChange = [this] { txtMaxNumGivens_Change(); };
  txtMinNumGivens.onGotFocus = [this] { txtMinNumGivens_GotFocus(); };
  txtMaxNumGivens.onGotFocus = [this] { txtMaxNumGivens_GotFocus(); };
  txtMinNumGivens.onKeyPress = [this](int16_t& k) { txtMinNumGivens_KeyPress(k); };
  txtMaxNumGivens.onKeyPress = [this](int16_t& k) { txtMaxNumGivens_KeyPress(k); };
}

// The wanted levels are rebuilt from all five boxes, so stray bits go with the first click.
void frmConfigure::chkDifficulty_Click(int) {
  if (SuppressEvents) return;
  WantedLevels = 0;
  for (int32_t L = LevelEasy; L <= LevelExtreme; ++L)
    if (chkDifficulty(L).value() != 0) WantedLevels |= Bit[L];
}

// The stored code is the button's index, not its place on the page.
void frmConfigure::optRevealPattern_Click(int Index) { RevealPattern = Index; }

void frmConfigure::chkFillPMs_Click() { FillPMs = chkFillPMs.value() != 0; }

void frmConfigure::chkApplySolveLogic_Click() {
  ApplySolveLogic = chkApplySolveLogic.value() != 0;
}

// No range or order check: the Random command checks the values before it generates.
void frmConfigure::txtMinNumGivens_Change() { MinGivens = LeadingWhole(txtMinNumGivens.text()); }
void frmConfigure::txtMaxNumGivens_Change() { MaxGivens = LeadingWhole(txtMaxNumGivens.text()); }

void frmConfigure::txtMinNumGivens_GotFocus() { SelectAll(txtMinNumGivens); }
void frmConfigure::txtMaxNumGivens_GotFocus() { SelectAll(txtMaxNumGivens); }

void frmConfigure::txtMinNumGivens_KeyPress(int16_t& KeyAscii) {
  FilterNumericKey(txtMinNumGivens, KeyAscii, 0, false);
}
void frmConfigure::txtMaxNumGivens_KeyPress(int16_t& KeyAscii) {
  FilterNumericKey(txtMaxNumGivens, KeyAscii, 0, false);
}
