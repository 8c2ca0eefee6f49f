// The Logic page: which techniques solve and which raise alerts, the level of each technique
// (its level menu) and the chain limits. Alerts and chain limits rescan at once, levels
// re-rate at once; the solve column is only stored.
//
// While a search runs, whatever reaches the engine is refused: the search uses the board and
// the solve settings (the generator and the rating swap them out and put their own copy back
// at the end), so a change then would alter the running search and be lost after it. A
// refused control goes back to its setting without raising anything.
#include <cmath>
#include <string>

#include "configure/configure_hooks.h"
#include "configure/frm_configure.h"
#include "configure/keep_set.h"
#include "engine/cells.h"
#include "engine/settings.h"
#include "engine/technique.h"
#include "forms/numbers.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/primitives.h"

using namespace CNST;

namespace {

constexpr int32_t FirstTechnique = TechNakedSingles;
constexpr int32_t LastTechnique = TechInferenceChains;
constexpr int32_t RequiredLevel = 6;

int16_t Tick(bool on) { return on ? 1 : 0; }

void SelectAll(forms::TextBox& box) {
  box.setSelStart(0);
  box.setSelLength(int32_t(box.text().size()));
}

void ToggleBit(int32_t& set, int32_t technique, bool on) {
  if (on)
    set |= Bit[technique];
  else
    set &= ~Bit[technique];
}

// The red of a right-clicked level label while its menu is open; black again after.
class RedWhileOpen {
 public:
  explicit RedWhileOpen(forms::Label& label) : label_(label) { label_.setForeColor(0xFF); }
  ~RedWhileOpen() { label_.setForeColor(0); }
  RedWhileOpen(const RedWhileOpen&) = delete;
  RedWhileOpen& operator=(const RedWhileOpen&) = delete;

 private:
  forms::Label& label_;
};

}  // namespace

void frmConfigure::WireLogic() {
  chkUseLogic.connect(&forms::CheckBox::onClick, [this](int i) { chkUseLogic_Click(i); });
  chkShowConflicts.connect(&forms::CheckBox::onClick,
                           [this](int i) { chkShowConflicts_Click(i); });
  cmdSelectAllSolves.onClick = [this] { cmdSelectAllSolves_Click(); };
  cmdDeselectAllSolves.onClick = [this] { cmdDeselectAllSolves_Click(); };
  cmdSelectAllAlerts.onClick = [this] { cmdSelectAllAlerts_Click(); };
  cmdDeselectAllAlerts.onClick = [this] { cmdDeselectAllAlerts_Click(); };
  lblDifficulty.connect(&forms::Label::onMouseDown,
                        [this](int i, int button, int shift, float x, float y) {
                          lblDifficulty_MouseDown(i, button, shift, x, y);
                        });
  mnuEasy.onClick = [this] { mnuEasy_Click(); };
  mnuMedium.onClick = [this] { mnuMedium_Click(); };
  mnuHard.onClick = [this] { mnuHard_Click(); };
  mnuVeryhard.onClick = [this] { mnuVeryhard_Click(); };
  mnuExtreme.onClick = [this] { mnuExtreme_Click(); };
  mnuRequire.onClick = [this] { mnuRequire_Click(); };
  txtMaxRPLinks.onChange = [this] { txtMaxRPLinks_Change(); };
  txtMaxXYLinks.onChange = [this] { txtMaxXYLinks_Change(); };
  txtMaxSinglesLinks.onChange = [this] { txtMaxSinglesLinks_Change(); };
  for (forms::TextBox* box : {&txtMaxRPLinks, &txtMaxXYLinks, &txtMaxSinglesLinks,
                              &txtMaxInferenceLinks}) {
    box->onGotFocus = [box] { SelectAll(*box); };
    box->onKeyPress = [box](int16_t& k) { FilterNumericKey(*box, k, 0, false); };
  }
  chkIncludeSingles.onClick = [this] { chkIncludeSingles_Click(); };
}

void frmConfigure::PutBack(forms::CheckBox& box, bool ticked) {
  KeepSet quiet(SuppressEvents);
  box.setValue(Tick(ticked));
}

void frmConfigure::chkUseLogic_Click(int Index) {
  if (SuppressEvents) return;
  if (SearchLocked()) return PutBack(chkUseLogic(Index), (SolveTechniques & Bit[Index]) != 0);
  ToggleBit(SolveTechniques, Index, chkUseLogic(Index).value() == 1);
}

void frmConfigure::chkShowConflicts_Click(int Index) {
  if (SuppressEvents) return;
  if (SearchLocked())
    return PutBack(chkShowConflicts(Index), (AlertTechniques & Bit[Index]) != 0);
  ToggleBit(AlertTechniques, Index, chkShowConflicts(Index).value() == 1);
  ConfigureCalls().RunAlertLogic(TechModeAlert);
  ConfigureCalls().DrawBoard();
}

// Each box that changes runs its own Click, which adds or removes its bit; bits outside
// 1..19 stay as they were.
void frmConfigure::cmdSelectAllSolves_Click() {
  if (SearchLocked()) return;
  for (int32_t k = FirstTechnique; k <= LastTechnique; ++k) chkUseLogic(k).setValue(1);
}

void frmConfigure::cmdDeselectAllSolves_Click() {
  if (SearchLocked()) return;
  for (int32_t k = FirstTechnique; k <= LastTechnique; ++k) chkUseLogic(k).setValue(0);
}

// The boxes are ticked quietly, then one scan and one redraw follow.
void frmConfigure::cmdSelectAllAlerts_Click() {
  if (SearchLocked()) return;
  {
    KeepSet quiet(SuppressEvents);
    for (int32_t k = FirstTechnique; k <= LastTechnique; ++k) {
      chkShowConflicts(k).setValue(1);
      AlertTechniques |= Bit[k];
    }
  }
  ConfigureCalls().RunAlertLogic(TechModeAlert);
  ConfigureCalls().DrawBoard();
}

// No technique left to scan: the marks are cleared directly.
void frmConfigure::cmdDeselectAllAlerts_Click() {
  if (SearchLocked()) return;
  {
    KeepSet quiet(SuppressEvents);
    for (int32_t k = FirstTechnique; k <= LastTechnique; ++k) chkShowConflicts(k).setValue(0);
  }
  AlertTechniques = 0;
  ConfigureCalls().ClearCellFlags(AlertBit);
  ConfigureCalls().DrawBoard();
}

// A right-click opens the level menu under the label (the page's top is negative while it is
// scrolled). The menu only stores a level, so it opens during a search too.
void frmConfigure::lblDifficulty_MouseDown(int Index, int Button, int, float, float) {
  if (Button != forms::vbRightButton) return;
  MenuTechnique = Index;
  forms::Label& label = lblDifficulty(Index);
  RedWhileOpen red(label);
  popupMenu(mnuRatings, 100, picTabContainer.top() + picTabLogic.top() + label.top() + 16);
}

void frmConfigure::ShowRequireMsg() {
  lblRequireMsg.setVisible(LevelTechniques[RequiredLevel] != 0);
}

// The technique leaves every level and the required set, then joins the chosen level; the
// board is rated again with the new table.
void frmConfigure::ChooseLevel(int32_t level) {
  static const char* const words[6] = {"", "Easy", "Medium", "Hard", "Very hard", "Extreme"};
  const int32_t t = MenuTechnique;
  if (t < FirstTechnique || t > LastTechnique) return;
  if (SearchLocked()) return;
  lblDifficulty(t).setCaption(words[level]);
  for (int32_t i = 1; i <= RequiredLevel; ++i) LevelTechniques[i] &= ~Bit[t];
  LevelTechniques[level] |= Bit[t];
  ShowRequireMsg();
  ConfigureCalls().RateGame();
  ConfigureCalls().RefreshMainForm();
}

void frmConfigure::mnuEasy_Click() { ChooseLevel(LevelEasy); }
void frmConfigure::mnuMedium_Click() { ChooseLevel(LevelMedium); }
void frmConfigure::mnuHard_Click() { ChooseLevel(LevelHard); }
void frmConfigure::mnuVeryhard_Click() { ChooseLevel(LevelVeryHard); }
void frmConfigure::mnuExtreme_Click() { ChooseLevel(LevelExtreme); }

// Toggles the required mark only: the rating reads no required set, the generator reads it
// afresh for every puzzle, so this works during a search as well.
void frmConfigure::mnuRequire_Click() {
  const int32_t t = MenuTechnique;
  if (t < FirstTechnique || t > LastTechnique) return;
  forms::Label& label = lblDifficulty(t);
  const std::string caption = label.caption();
  if (caption.empty() || caption[0] != '*') {
    label.setCaption("*  " + caption);
    LevelTechniques[RequiredLevel] |= Bit[t];
  } else {
    label.setCaption(caption.size() > 3 ? caption.substr(3) : std::string());
    LevelTechniques[RequiredLevel] &= ~Bit[t];
  }
  ShowRequireMsg();
}

namespace {

// A chain limit as typed (no range check: the engine reads a limit outside 0..81 as 81).
// Refused while a search runs: the text goes back to the setting, which changes nothing.
bool StoreChainLimit(forms::TextBox& box, int32_t& setting) {
  if (SearchLocked()) {
    box.setText(std::to_string(setting));
    return false;
  }
  setting = int32_t(std::nearbyint(forms::leadingNumber(box.text())));
  return true;
}

void Rescan() {
  ConfigureCalls().RunAlertLogic(TechModeAlert);
  ConfigureCalls().DrawBoard();
}

}  // namespace

void frmConfigure::txtMaxRPLinks_Change() {
  if (StoreChainLimit(txtMaxRPLinks, MaxRPLinks)) Rescan();
}
void frmConfigure::txtMaxXYLinks_Change() {
  if (StoreChainLimit(txtMaxXYLinks, MaxXYLinks)) Rescan();
}
void frmConfigure::txtMaxSinglesLinks_Change() {
  if (StoreChainLimit(txtMaxSinglesLinks, MaxSinglesLinks)) Rescan();
}

void frmConfigure::chkIncludeSingles_Click() {
  if (SuppressEvents) return;
  if (SearchLocked()) return PutBack(chkIncludeSingles, IncludeSingles);
  IncludeSingles = chkIncludeSingles.value() != 0;
  Rescan();
}
