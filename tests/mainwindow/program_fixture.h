// The whole program in-process and offscreen, with the program folder injected into a
// temporary folder of the test's own, which is also its working folder: the runner the
// program tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms/sound.h"
#include "forms/testing/scripted_dialogs.h"

class frmFile;
class frmMain;

namespace mwtest {

// The questions asked so far, as "prompt [flags] title".
std::vector<std::string> Asked(const forms::testing::ScriptedDialogs& boxes);
std::vector<uint8_t> ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes);
frmMain& Main();

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the program. atAboutBox runs while the about box is up over the drawn main window;
  // the box is then closed, and whenClosed runs (by default it closes the main window) from the
  // program's own loop, once the start-up has returned. Each step (these two and the file
  // dialog's) runs as the program waits for input in its window, never inside a handler's pass
  // of events. A step that raises fails the test, naming the error, and ends the program; so
  // does a fatal failure in a step.
  int Run(std::function<void()> atAboutBox, std::function<void()> whenAboutClosed = nullptr);
  // Closes the main window as its close box does.
  static void CloseMain();
  // Runs the program once more from fresh state.
  void Restart();
  std::filesystem::path Config() const { return folder_ / "config.sdu"; }
  // What to do with the file dialog at its next shows, in order (e.g. click Close); a dialog
  // shown with nothing queued fails the test and is closed.
  void OnFileDialog(std::function<void(frmFile&)> act) { fileDialog_.push_back(std::move(act)); }
  // Closes the file dialog with its Close button; puts a name of any length into the name box
  // and clicks OK.
  static void CloseFileDialog(frmFile& d);
  static void ChooseFile(frmFile& d, const std::string& name);

  std::filesystem::path root_, folder_;
  std::filesystem::path outerFolder_;  // the working folder before the test
  forms::testing::RecordingSoundPort sound_;
  forms::testing::ScriptedDialogs boxes_;
  std::deque<std::function<void(frmFile&)>> fileDialog_;
  int fileDialogShows_ = 0;
};

}  // namespace mwtest
