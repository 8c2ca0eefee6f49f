// The whole program in-process and offscreen, with the program folder injected: the fixture
// of the program tests, and helpers for the files they read and write.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms/sound.h"
#include "forms/testing/scripted_dialogs.h"

class frmMain;

namespace mwtest {

// The questions asked so far, as "prompt [flags] title".
std::vector<std::string> Asked(const forms::testing::ScriptedDialogs& boxes);
std::vector<uint8_t> ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes);
// A 32-bit field of a file of 40-byte records.
int32_t Field(const std::vector<uint8_t>& b, int record, int field);
void SetField(std::vector<uint8_t>& b, int record, int field, int32_t v);
frmMain& Main();

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the program. atAboutBox runs while the about box is up over the drawn main window;
  // the box is then closed, and whenClosed runs (by default it closes the main window).
  int Run(std::function<void()> atAboutBox, std::function<void()> whenAboutClosed = nullptr);
  // Closes the main window by its close box.
  static void CloseMain();
  // Runs the program once more from fresh state.
  void Restart();
  std::filesystem::path Config() const { return folder_ / "config.sdu"; }

  std::filesystem::path root_, folder_;
  forms::testing::RecordingSoundPort sound_;
  forms::testing::ScriptedDialogs boxes_;
};

}  // namespace mwtest
