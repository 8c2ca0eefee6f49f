/*
 * Sets the start-up look and settings, before then after tips, and every volume to its setting's
 * start.
 */
#include "fixture.h"

#include "mainwindow/settings_store.h"

namespace mwtest {

void ApplyStartupDefaults() {
  CNST::SetDefaultLook();
  CNST::SetStartupDefaultsBeforeTips();
  CNST::SetStartupDefaultsAfterTips();
  for (int32_t& v : CNST::Volumes) v = CNST::VolumeSetting.start;
}

}  // namespace mwtest
