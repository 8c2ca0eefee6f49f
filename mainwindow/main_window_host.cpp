/*
 * Serves as the engine's host while the main window runs: it passes events, draws the search
 * banner, plays the alert sound, shows messages and hands out random numbers from one twister.
 * DoEvents and ShowSearchProgress throttle by the same rule: the first call within a new engine
 * call, as counted by EngineCallsBegun, always goes through, and later ones only once their
 * interval has passed on Now's clock. The single host object and the twister live at file scope,
 * and ResetMainWindowHost returns both to their start state.
 */
#include "mainwindow/main_window_host.h"

#include <random>
#include <utility>

#include "engine/technique.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/pointer.h"
#include "forms/sound.h"
#include "gamefiles/frm_solutions.h"
#include "mainwindow/board_overlays.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"

namespace CNST {

namespace {
// Default-constructed, so until SeedRandom runs it gives the standard default-seeded sequence.
std::mt19937 twister;
MainWindowHost mainWindowHost;
}  // namespace

MainWindowHost& TheMainWindowHost() { return mainWindowHost; }

void ResetMainWindowHost() {
  twister = std::mt19937();
  mainWindowHost.ResetPumps();
}

MainWindowHost::PumpClock::time_point MainWindowHost::Now() const {
  return pumpClock_ ? pumpClock_() : PumpClock::now();
}

void MainWindowHost::DoEvents() {
  const uint64_t call = EngineCallsBegun();
  // A new engine call number always pumps. Within the same call, a pump waits for PumpInterval.
  // lastPump_ is taken after forms::DoEvents returns, so the time spent handling events does not
  // count toward the interval.
  if (call == pumpCall_ && Now() - lastPump_ < PumpInterval) return;
  pumpCall_ = call;
  forms::DoEvents();
  lastPump_ = Now();
}

void MainWindowHost::SetPumpClock(std::function<PumpClock::time_point()> clock) { pumpClock_ = std::move(clock); }

void MainWindowHost::ResetPumps() {
  pumpClock_ = nullptr;
  pumpCall_ = bannerCall_ = 0;
  lastPump_ = lastBanner_ = {};
}

void MainWindowHost::ShowSearchProgress() {
  const uint64_t call = EngineCallsBegun();
  if (call == bannerCall_ && Now() - lastBanner_ < BannerInterval) {
    MessageText = SearchProgressText();  // what the banner would have left
    return;
  }
  bannerCall_ = call;
  CNST::ShowSearchProgress();
  lastBanner_ = Now();
}

void MainWindowHost::SetSolutionCountCaption(const std::string& text) {
  frmSolutions::SetCountCaption(text);
}

void MainWindowHost::PlayAlertSound() {
  if (AlertSound <= 0 || SoundOff) return;
  if (AlertSound >= int32_t(AlertSoundFiles.size())) return;
  forms::Sound::setVolume(forms::Sound::volumeWord(Volumes[2], Volumes[2]));
  SoundPath = AppFolder + AlertSoundFiles[size_t(AlertSound)];
  forms::Sound::play(SoundPath, forms::SndAsync | forms::SndNoDefault);
}

void MainWindowHost::ShowMessage(const std::string& text) { forms::MsgBox(text); }

void MainWindowHost::SetBusyPointer(bool busy) {
  forms::Screen::setMousePointer(busy ? forms::Screen::vbHourglass : forms::Screen::vbDefault);
}

uint32_t MainWindowHost::NextRandom() { return uint32_t(twister()); }

void MainWindowHost::SeedRandom(int32_t seed) { twister.seed(uint32_t(seed)); }

}  // namespace CNST
