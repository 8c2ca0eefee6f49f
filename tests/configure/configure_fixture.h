// Shared set-up of the configuration-window tests: fresh settings, recording hooks in place
// of the main window and the engine, recorded sound and help, and helpers that show the
// window at a chosen client size.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configure/configure_hooks.h"
#include "configure/frm_configure.h"
#include "forms/help.h"
#include "forms/sound.h"
#include "forms/testing/driver.h"
#include "forms/testing/form_without_load.h"
#include "forms/testing/testing.h"
#include "mainwindow/fixture.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/program_state.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"

namespace cfgtest {

// Records every call out of the window, in order; placing the window still happens.
class RecordingHooks : public CNST::RealConfigureHooks {
 public:
  std::vector<std::string> calls;
  void LayoutMainForm() override { calls.push_back("LayoutMainForm"); }
  void DrawBoard() override { calls.push_back("DrawBoard"); }
  void RefreshMainForm() override { calls.push_back("RefreshMainForm"); }
  void SetMainBackColor(int32_t color) override {
    calls.push_back("SetMainBackColor " + std::to_string(color));
  }
  void SetContrastTextColor() override { calls.push_back("SetContrastTextColor"); }
  void SetDefaultLook() override { calls.push_back("SetDefaultLook"); }
  void PlaceForm(forms::Form& window, int32_t& left, int32_t& top, int32_t& width,
                 int32_t& height) override {
    calls.push_back(std::string("PlaceForm open=") + (CNST::ConfigureFormOpen ? "1" : "0"));
    RealConfigureHooks::PlaceForm(window, left, top, width, height);
  }
  void RunAlertLogic(int32_t mode) override {
    calls.push_back("RunAlertLogic " + std::to_string(mode));
  }
  void RateGame() override { calls.push_back("RateGame"); }
  void ClearCellFlags(int32_t mask) override {
    calls.push_back("ClearCellFlags " + std::to_string(mask));
  }
  std::string CellName(int32_t col, int32_t row) override {
    return RealConfigureHooks::CellName(col, row);
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const std::string& c : calls) n += c == name;
    return n;
  }
};

class ConfigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CNST::ResetProgramState();
    mwtest::ApplyStartupDefaults();
    CNST::SetConfigureHooks(&hooks);
    forms::Sound::setPort(&sound);
    forms::setHelpPort(&help);
    // The main window stands by unloaded: its texture tiles are read, its start-up never runs.
    forms::testing::formWithoutLoad<frmMain>();
  }
  void TearDown() override {
    forms::testing::resetForms();
    forms::testing::processEvents();
    CNST::SetConfigureHooks(nullptr);
    forms::Sound::setPort(nullptr);
    forms::setHelpPort(nullptr);
  }

  // Loads the window on a tab and shows it.
  frmConfigure& Open(int32_t tab) {
    CNST::ConfigTab = tab;
    frmConfigure& f = forms::form<frmConfigure>();
    f.show(0);
    EXPECT_TRUE(forms::testing::waitShown(f));
    return f;
  }

  // Gives the shown window a client area of w x h pixels and waits for its layout.
  static void SetClient(frmConfigure& f, int w, int h) {
    EXPECT_TRUE(forms::testing::resizeClient(f, w, h))
        << "client " << f.scaleWidth() << " x " << f.scaleHeight();
  }

  // Switches the page as the program does and returns the page.
  static void Select(frmConfigure& f, int32_t tab) {
    CNST::ConfigTab = tab;
    f.ShowTab();
  }

  RecordingHooks hooks;
  forms::testing::RecordingSoundPort sound;
  forms::testing::RecordingHelpPort help;
};

}  // namespace cfgtest
