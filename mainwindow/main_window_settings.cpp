// The settings file as the main window uses it: the load applies "config.sdu" to the window
// through the MainWindowSettings adapter, and the save writes the window's state.
#include <algorithm>
#include <cmath>
#include <vector>

#include "configure/frm_configure.h"
#include "forms/environment.h"
#include "forms/files.h"
#include "gamefiles/frm_statistics.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"

namespace CNST {

namespace {

// The main window as the settings load reaches it.
class MainWindowSettings : public SettingsWindow {
 public:
  // Holds a reference to the main form, so it must not outlive it. LoadSettings keeps it only for
  // its one ApplySettings call.
  explicit MainWindowSettings(frmMain& f) : f_(f) {}
  void SetBackColor(int32_t color) override { f_.setBackColor(color); }
  int32_t ScreenWidth() override { return forms::Screen::width(); }
  int32_t ScreenHeight() override { return forms::Screen::height(); }
  // The window's sizes are rounded to the nearest whole unit for the int32_t settings code.
  int32_t CurrentWidth() override { return int32_t(std::nearbyint(f_.width())); }
  int32_t CurrentHeight() override { return int32_t(std::nearbyint(f_.height())); }
  void Move(int32_t left, int32_t top, int32_t width, int32_t height) override {
    f_.move(float(left), float(top), float(width), float(height));
  }
  void Maximize() override { f_.setWindowState(forms::vbMaximized); }
  void SetCoordinatesChecked(bool on) override { f_.mnuViewCoordinates.setChecked(on); }
  void SetToolbarChecked(bool on) override { f_.mnuViewToolBar.setChecked(on); }
  void SetToolTipsItemVisible(bool on) override { f_.mnuViewToolTips.setVisible(on); }
  void SetToolbarShown(bool on) override { f_.picToolbar.setVisible(on); }
  void SetToolTipsChecked(bool on) override { f_.mnuViewToolTips.setChecked(on); }
  void SetToolbarTips() override { CNST::SetToolbarTips(); }
  void ShowConfigureWindow() override { forms::form<frmConfigure>().show(0); }
  void ShowStatisticsWindow() override { forms::form<frmStatistics>().show(0); }

 private:
  frmMain& f_;
};

}  // namespace

void SaveSettings() {
  const auto bytes = EncodeSettings(forms::form<frmMain>().windowState());
  // The records are written over the old file's, so bytes past record 11 (a later version's
  // records) stay.
  forms::RecordFile file =
      forms::RecordFile::openForUpdate(AppFolder + SettingsFileName, SettingsRecordLength);
  // Record n takes bytes (n-1)*SettingsRecordLength up to n*SettingsRecordLength-1 of the encoded
  // block; e.g. record 2 starts at byte SettingsRecordLength. EncodeSettings must return at least
  // SettingsRecordCount whole records of bytes.
  for (int n = 1; n <= SettingsRecordCount; ++n) {
    forms::Record record(SettingsRecordLength);
    std::copy_n(bytes.begin() + (n - 1) * SettingsRecordLength, SettingsRecordLength,
                record.bytes().begin());
    file.put(n, record);
  }
  file.commit();
}

void LoadSettings() {
  const std::string path = AppFolder + SettingsFileName;
  // With no settings file, the window keeps the defaults that Form_Load set before this call.
  if (!forms::fileExists(path)) return;
  const forms::RecordFile file = forms::RecordFile::openForUpdate(path, SettingsRecordLength);
  std::vector<uint8_t> bytes;
  // Only whole records up to SettingsRecordCount are read, and any records past that are ignored.
  const int32_t whole = std::min<int32_t>(file.recordCount(), SettingsRecordCount);
  for (int32_t n = 1; n <= whole; ++n) {
    const forms::Record record = file.get(n);
    bytes.insert(bytes.end(), record.bytes().begin(), record.bytes().end());
  }
  // The block is then cut to the file's length, capped at SettingsFileLength. Where that length is
  // more than the bytes read, the extra bytes are zero, so ApplySettings always gets exactly the
  // file's length up to the cap.
  bytes.resize(size_t(std::min<int64_t>(file.length(), SettingsFileLength)));
  MainWindowSettings window(forms::form<frmMain>());
  // The counts come from the sound lists that Form_Load built just before loading the settings, so
  // those lists must exist first.
  ApplySettings(bytes, window,
                {SoundCount(AnnouncerSoundFiles), SoundCount(AlertSoundFiles), SoundCount(WinSoundFiles)});
}

}  // namespace CNST
