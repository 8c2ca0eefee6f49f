// Loading the configuration window: it places itself, shows the page of ConfigTab and fills
// every control from the settings, each statement under the load's error trap.
#include <cmath>
#include <string>
#include <vector>

#include "configure/configure_hooks.h"
#include "configure/frm_configure.h"
#include "engine/cells.h"
#include "engine/settings.h"
#include "forms/numbers.h"
#include "forms/runtime_error.h"
#include "forms/sound.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"

using namespace CNST;

namespace {

// Entry i of a sound list; past its end raises 9.
const std::string& Entry(const std::vector<std::string>& list, int32_t i) {
  // Inside a trap the throw ends only the one statement, so one bad entry drops one name.
  if (i < 0 || size_t(i) >= list.size()) throw forms::RuntimeError::of(9);
  return list[size_t(i)];
}

// The number of files element 0 of a list gives, never more than the list holds.
int32_t ListedCount(const std::vector<std::string>& list) {
  // Element 0 holds the count and the names follow it. Example: element 0 "5" with three files
  // held gives 3; "3.7" gives 3.
  if (list.empty()) return 0;
  const double n = forms::leadingNumber(list[0]);
  const int32_t held = SoundCount(list);
  // The negated test also turns a NaN count into 0.
  if (!(n > 0)) return 0;
  return n < held ? int32_t(n) : held;
}

// With no dot, find gives npos and the whole name stays; "a.b.wav" gives "a".
std::string BeforeFirstDot(const std::string& name) { return name.substr(0, name.find('.')); }

void FillSoundList(forms::Trap& trap, forms::ComboBox& combo,
                   const std::vector<std::string>& list, bool cutExtension) {
  // "none" comes first, so list entry i lands at combo index i.
  trap([&] { combo.addItem("none"); });
  const int32_t n = ListedCount(list);
  for (int32_t i = 1; i <= n; ++i)
    trap([&] {
      const std::string& name = Entry(list, i);
      combo.addItem(cutExtension ? BeforeFirstDot(name) : name);
    });
}

void SelectSound(forms::Trap& trap, forms::ComboBox& combo, int32_t chosen) {
  // A stored choice outside the list falls back to index 0, "none".
  trap([&] { combo.setListIndex(chosen >= 0 && chosen < combo.listCount() ? chosen : 0); });
}

int16_t Tick(bool flag) { return flag ? 1 : 0; }

const char* LevelWord(int32_t technique) {
  static const char* const words[5] = {"Easy", "Medium", "Hard", "Very hard", "Extreme"};
  // Levels 1 to 4 are searched in order and the first holding the bit wins; a technique in none of
  // them reads "Extreme".
  for (int level = 1; level <= 4; ++level)
    if (LevelTechniques[level] & Bit[technique]) return words[level - 1];
  return words[4];
}

}  // namespace

void frmConfigure::Form_Load() {
  forms::Trap trap(LastErrorText, "Form Configure Form_load");
  trap([&] { ConfigureFormOpen = true; });
  // Events stay quiet from here until the end, so filling the controls stores or redraws nothing;
  // the grid labels still follow their bars.
  trap([&] { SuppressEvents = true; });
  static const char* const names[8] = {"New Games", "Sound", "Print", "Logic",
                                       "Preset Grids", "Grid", "Colors", "Coordinates"};
  for (int i = 0; i <= 7; ++i) trap([&] { TabNames[i] = names[i]; });
  trap([&] {
    ConfigureCalls().PlaceForm(*this, ConfigureFormLeft, ConfigureFormTop, ConfigureFormWidth,
                               ConfigureFormHeight);
  });
  trap([&] { ShowTab(); });

  // The volume bars work only where the volume can be used.
  bool volumeReadable = false;
  // If the query throws, volumeReadable stays false and the bars are disabled.
  trap([&] { volumeReadable = forms::Sound::volumeReadable(); });
  if (!volumeReadable) {
    for (int i = 0; i <= 3; ++i) trap([&] { hsbVolume(i).setEnabled(false); });
  } else {
    for (int i = 0; i <= 3; ++i)
      trap([&] {
        // Example: a volume of 65535 sets the bar to 255.
        hsbVolume(i).setValue(int(std::floor(double(Volumes[i]) / 256.0)));
      });
  }

  trap([&] { chkDisableAllSound.setValue(Tick(SoundOff)); });
  FillSoundList(trap, cmbSoundAnnouncer, AnnouncerSoundFiles, false);
  SelectSound(trap, cmbSoundAnnouncer, AnnouncerSound);
  FillSoundList(trap, cmbSoundAlert, AlertSoundFiles, true);
  SelectSound(trap, cmbSoundAlert, AlertSound);
  FillSoundList(trap, cmbSoundWin, WinSoundFiles, true);
  SelectSound(trap, cmbSoundWin, WinSound);

  static const char* const perPage[7] = {"1 game/page", "2 games/page", "3 games/page",
                                         "4 games/page", "6 games/page", "8 games/page",
                                         "12 games/page"};
  for (const char* item : perPage) trap([&] { cmbGamesPerPage.addItem(item); });
  trap([&] { cmbGamesPerPage.setListIndex(0); });

  for (int32_t i = 1; i <= 19; ++i) {
    // If the alert box fails, that technique's solve box is skipped too.
    if (!trap([&] { chkShowConflicts(i).setValue(Tick(AlertTechniques & Bit[i])); })) continue;
    trap([&] { chkUseLogic(i).setValue(Tick(SolveTechniques & Bit[i])); });
  }
  trap([&] { txtMaxSinglesLinks.setText(std::to_string(MaxSinglesLinks)); });
  trap([&] { txtMaxRPLinks.setText(std::to_string(MaxRPLinks)); });
  trap([&] { txtMaxXYLinks.setText(std::to_string(MaxXYLinks)); });
  trap([&] { chkIncludeSingles.setValue(Tick(IncludeSingles)); });
  for (int32_t i = 1; i <= 19; ++i)
    trap([&] {
      const std::string word = LevelWord(i);
      // The "*  " prefix marks the required set, and mnuRequire_Click strips those three
      // characters again.
      lblDifficulty(i).setCaption((LevelTechniques[6] & Bit[i]) ? "*  " + word : word);
    });
  trap([&] { lblRequireMsg.setVisible(LevelTechniques[6] != 0); });

  trap([&] { hsbPrimGridThick.setValue(int(PrimaryGridThickness)); });
  trap([&] { chk3DPrimGrid.setValue(Tick(PrimGrid3D)); });
  trap([&] { hsbSecGridThick.setValue(int(SecondaryGridThickness)); });
  trap([&] { chk3DSecGrid.setValue(Tick(SecGrid3D)); });
  trap([&] { hsbThicknessExt3dBorder.setValue(int(Ext3DBorderThickness)); });
  trap([&] { hsbExtMarginThickness.setValue(int(ExtMarginThickness)); });
  trap([&] { chk3DExposedCells.setValue(Tick(ExposedCells3D)); });
  trap([&] { chk3DUnknownCells.setValue(Tick(UnknownCells3D)); });
  trap([&] { chk3DSelectedCells.setValue(Tick(SelectedCells3D)); });

  trap([&] { txtPrintWidth.setText(forms::shortestDecimal(PrintWidth)); });
  trap([&] { txtPrintHeight.setText(forms::shortestDecimal(PrintHeight)); });
  trap([&] { txtPrintLeft.setText(forms::shortestDecimal(PrintLeft)); });
  trap([&] { txtPrintTop.setText(forms::shortestDecimal(PrintTop)); });
  // These four boxes are only ticked here, never unticked; a box whose setting is off keeps
  // whatever value it already had.
  trap([&] { if (PrintAspect) chkAspect.setValue(1); });
  trap([&] { if (PrintCenter) chkPrintCenter.setValue(1); });
  trap([&] { if (PrintFullPage) chkFullPage.setValue(1); });
  trap([&] { if (PrintGreyScale) chkGreyScale.setValue(1); });
  trap([&] { chkIncludeSolutions.setValue(Tick(PrintSolutions)); });

  trap([&] { optPencilmarkGrid(PencilmarkGrid).setValue(true); });
  trap([&] { chkPencilmarkGridLines.setValue(Tick(PencilmarkGridLines)); });
  trap([&] { optRevealPattern(RevealPattern).setValue(true); });
  trap([&] { chkFillPMs.setValue(Tick(FillPMs)); });
  trap([&] { chkApplySolveLogic.setValue(Tick(ApplySolveLogic)); });
  for (int32_t i = 1; i <= 5; ++i)
    trap([&] { chkDifficulty(i).setValue(Tick(WantedLevels & Bit[i])); });
  trap([&] { txtMinNumGivens.setText(std::to_string(MinGivens)); });
  trap([&] { txtMaxNumGivens.setText(std::to_string(MaxGivens)); });

  trap([&] { optColumnFormat(ColumnNotation).setValue(true); });
  trap([&] { optRowFormat(RowNotation).setValue(true); });
  trap([&] { optCoordSeparator(CoordSeparator).setValue(true); });
  trap([&] { optCoordBrackets(CoordBrackets).setValue(true); });
  // The three colour bars are made as wide as the palette.
  for (int i = 0; i <= 2; ++i) trap([&] { hsbColor(i).setWidth(picColorpal.width()); });

  // Cleared outside the trap, after every statement has run, whether it failed or not.
  SuppressEvents = false;
}
