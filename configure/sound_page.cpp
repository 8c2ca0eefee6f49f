// The Sound page: the alert and win sound lists, their volume bars, the switch for all game
// sounds and the two test buttons, which play the chosen sound once at its bar's volume.
#include <string>
#include <vector>

#include "configure/frm_configure.h"
#include "forms/runtime_error.h"
#include "forms/sound.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"

using namespace CNST;

void frmConfigure::WireSound() {
  cmbSoundAlert.onClick = [this] { cmbSoundAlert_Click(); };
  cmbSoundWin.onClick = [this] { cmbSoundWin_Click(); };
  cmbSoundAnnouncer.onClick = [this] { cmbSoundAnnouncer_Click(); };
  chkDisableAllSound.onClick = [this] { chkDisableAllSound_Click(); };
  // No Scroll handler: a volume is taken when the thumb is released or the bar is clicked.
  hsbVolume.connect(&forms::ScrollBar::onChange, [this](int i) { hsbVolume_Change(i); });
  cmdTestAlert.onClick = [this] { cmdTestAlert_Click(); };
  cmdTestWin.onClick = [this] { cmdTestWin_Click(); };
  picTabSound.onPaint = [] {};
}

void frmConfigure::cmbSoundAlert_Click() { AlertSound = cmbSoundAlert.listIndex(); }
void frmConfigure::cmbSoundWin_Click() { WinSound = cmbSoundWin.listIndex(); }
void frmConfigure::cmbSoundAnnouncer_Click() { AnnouncerSound = cmbSoundAnnouncer.listIndex(); }

void frmConfigure::chkDisableAllSound_Click() { SoundOff = chkDisableAllSound.value() != 0; }

void frmConfigure::hsbVolume_Change(int Index) {
  forms::Trap trap(LastErrorText, "Form Configure Volume Change");
  trap([&] {
    if (Index < 0 || Index > 3) throw forms::RuntimeError::of(9);
    Volumes[Index] = int32_t(hsbVolume(Index).value()) * 256;
  });
}

namespace {

// Plays entry `chosen` of a sound list once, at `volume` on both channels. Nothing at all
// happens for "none" or for an index the list does not hold.
void PlayTestSound(int32_t chosen, const std::vector<std::string>& list, int32_t volume) {
  if (chosen <= 0 || chosen > SoundCount(list)) return;
  forms::Sound::setVolume(forms::Sound::volumeWord(volume, volume));
  SoundPath = AppFolder + list[size_t(chosen)];
  forms::Sound::play(SoundPath, forms::SndAsync | forms::SndNoDefault);
}

}  // namespace

// Both test buttons play even while all game sounds are off.
void frmConfigure::cmdTestAlert_Click() { PlayTestSound(AlertSound, AlertSoundFiles, Volumes[2]); }
void frmConfigure::cmdTestWin_Click() { PlayTestSound(WinSound, WinSoundFiles, Volumes[3]); }
