#include "fixture.h"

#include "engine/cnst.h"
#include "gamefiles/frm_file.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"

namespace mwtest {

void ResetAllState() {
  CNST::ResetEngineState();
  CNST::ResetSettingsStore();
  CNST::AnnouncerSoundFiles.clear();
  CNST::AlertSoundFiles.clear();
  CNST::WinSoundFiles.clear();
  CNST::LastErrorText.clear();
  CNST::AppFolder.clear();
  CNST::LastFolder.clear();
  CNST::ResetFileDialogState();
  CNST::SoundPath.clear();
  CNST::PrintableWidth = CNST::PrintableHeight = 0;
  CNST::DigitFilter = 0x3FE;
  CNST::CellWidth = CNST::CellHeight = 1;
  CNST::ValueFontSize = CNST::CandFontSize3 = CNST::CandFontSize4 = CNST::CandFontSize5 = 0;
  for (int32_t& v : CNST::WinAnimation) v = 0;
  CNST::SetAnimationRandomSource(nullptr);
}

void ApplyStartupDefaults() {
  CNST::SetDefaultLook();
  CNST::SetStartupDefaultsBeforeTips();
  CNST::SetStartupDefaultsAfterTips();
  for (int32_t& v : CNST::Volumes) v = 32000;
}

}  // namespace mwtest
