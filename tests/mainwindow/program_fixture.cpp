#include "program_fixture.h"

#include <fstream>
#include <iterator>

#include "engine/cnst.h"
#include "fixture.h"
#include "mainwindow/program_state.h"
#include "forms/environment.h"
#include "forms/application.h"
#include "forms/printer.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "gamefiles/frm_about.h"
#include "gamefiles/frm_file.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"
#include "printing/print_preview.h"
#include "support/step_error.h"

namespace fs = std::filesystem;

namespace mwtest {

std::vector<std::string> Asked(const forms::testing::ScriptedDialogs& boxes) {
  std::vector<std::string> asked;
  for (const auto& call : boxes.calls())
    asked.push_back(call.prompt + " [" + std::to_string(call.flags) + "] " +
                    call.title.value_or("(default)"));
  return asked;
}

std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

frmMain& Main() { return forms::form<frmMain>(); }

void ProgramTest::SetUp() {
  CNST::ResetProgramState();
  root_ = fs::temp_directory_path() / ("kestrovan-test-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root_);
  folder_ = root_ / "Kestrovan Program";
  fs::create_directories(folder_);
  // The program starts in a folder of the test's own, as from a shell there: its lists
  // start in that folder, not in the build tree wherever that sits.
  outerFolder_ = fs::current_path();
  fs::current_path(root_);
  forms::testing::setAppPath(folder_.string());
  forms::testing::setDefaultPrinterQuery([] { return std::string(); });
  forms::testing::setPdfFolder((root_ / "pdf").string());
  forms::testing::setClock([] { return forms::testing::LocalTime{{2023, 8, 20}, 3600.25}; });
  forms::Sound::setPort(&sound_);
}

void ProgramTest::TearDown() {
  forms::testing::resetForms();
  forms::testing::clearWriteFailure();
  forms::testing::setMountPoints({});
  forms::Sound::setPort(nullptr);
  forms::testing::setClock(nullptr);
  forms::testing::setDefaultPrinterQuery(nullptr);
  forms::testing::resetPrinter();
  forms::testing::setAppPath("");
  CNST::SetHost(nullptr);
  CNST::SetPrintPreviewHooks(nullptr);
  fs::current_path(outerFolder_);
  fs::remove_all(root_);
}

int ProgramTest::Run(std::function<void()> atAboutBox, std::function<void()> whenAboutClosed) {
  int stage = 0;
  // The steps run from raw timers: an error that escapes one fails the test and ends the
  // program, as does a step's fatal failure (an ASSERT that returned from it, leaving the
  // program's windows up), and the rest of the run is not checked.
  bool stepEnded = false;
  auto step = [&](const char* what, const std::function<void()>& f) {
    if (stepEnded || !f) return;
    const bool failedBefore = HasFatalFailure();
    if (const auto error = testsupport::ErrorOfStep(f)) {
      stepEnded = true;
      ADD_FAILURE() << "the test's step " << what << " raised " << *error << ": the program is ended";
      forms::End();
    } else if (!failedBefore && HasFatalFailure()) {
      stepEnded = true;
      forms::End();
    }
  };
  // A program that waits for good (for the about box, or to end) is ended. The guard counts
  // only the event loop's waiting, and stops while a body runs: the start-up's work and the
  // bodies' own, with their modal windows, never count, however slow the machine.
  forms::testing::HangGuard hang([&] {
    const char* const waitingFor[] = {"the about box", "the about box to close", "the end"};
    ADD_FAILURE() << "the program waited " << forms::testing::kWaitLimitMs / 1000 << " s for "
                  << waitingFor[stage] << ": ended";
    forms::End();
  });
  // A step runs only while the program waits for input, as a person acts: at the about box
  // from its modal loop, after it from the program's own loop once the start-up has returned
  // (the start-up's last DoEvents, inside its Load, comes before run() knows its window).
  forms::testing::Ticker poll(5, [&] {
    if (stage == 0 && forms::loaded<frmAbout>() && forms::form<frmAbout>().visible() &&
        forms::testing::waitingForInputIn(forms::form<frmAbout>())) {
      stage = 1;
      hang.stop();
      step("at the about box", atAboutBox);
      hang.reset();
      if (!stepEnded) forms::form<frmAbout>().cmdAboutOK.click();
    } else if (stage == 1 && !forms::loaded<frmAbout>() && forms::loaded<frmMain>() &&
               forms::testing::programWaitingForInput()) {
      stage = 2;
      hang.stop();
      step("after the about box", whenAboutClosed ? whenAboutClosed : CloseMain);
      hang.reset();
    }
  });
  // The file dialog is modal: it is answered from its own poll, once its loop waits.
  forms::testing::Ticker dialogPoll(5, [&] {
    if (!forms::loaded<frmFile>() || !forms::form<frmFile>().visible() ||
        !forms::testing::waitingForInputIn(forms::form<frmFile>()))
      return;
    frmFile& d = forms::form<frmFile>();
    ++fileDialogShows_;
    if (fileDialog_.empty()) {
      ADD_FAILURE() << "unexpected file dialog: " << d.caption();
      CloseFileDialog(d);
      return;
    }
    auto act = std::move(fileDialog_.front());
    fileDialog_.pop_front();
    step("at the file dialog", [&] { act(d); });
  });
  char name[] = "kestrovan22";
  char* argv[] = {name, nullptr};
  const int rc = CNST::RunKestrovan(1, argv);
  poll.stop();
  dialogPoll.stop();
  hang.stop();
  if (stepEnded) {
    fileDialog_.clear();
  } else {
    EXPECT_TRUE(fileDialog_.empty()) << fileDialog_.size() << " file dialog action(s) not used";
    EXPECT_EQ(stage, 2) << "the about box did not show";
  }
  forms::testing::resetForms();
  return rc;
}

void ProgramTest::CloseMain() { forms::testing::closeByCloseBox(Main()); }

void ProgramTest::CloseFileDialog(frmFile& d) { d.cmdCancel.click(); }

void ProgramTest::ChooseFile(frmFile& d, const std::string& name) {
  // Whole, though a full path into the test's folder is longer than a player may type.
  d.txtFileName.setMaxLength(0);
  d.txtFileName.setText(name);
  d.cmdOK.click();
}

void ProgramTest::Restart() {
  CNST::ResetProgramState();
  forms::testing::resetForms();
}

}  // namespace mwtest
