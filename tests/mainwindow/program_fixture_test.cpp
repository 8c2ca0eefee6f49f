// The program runner itself: a step that raises fails its test cleanly and ends the program,
// and the program runs in the test's own folder, wherever the tests were started.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "forms/application.h"
#include "forms/runtime_error.h"
#include "forms/testing/driver.h"
#include "gamefiles/frm_file.h"
#include "mainwindow/frm_main.h"
#include "program_fixture.h"
#include "support/read_only_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace mwtest;

class ProgramFixtureTest : public ProgramTest {};

// Raised where the steps run: at the about box, after it, and in a file dialog's step inside
// the dialog's modal loop. Each fails the test once, naming the error, and the program ends:
// the run returns, with nothing left waiting and nothing thrown through Qt.
TEST_F(ProgramFixtureTest, AStepThatRaisesFailsTheTestNamingTheErrorAndEndsTheProgram) {
  const struct {
    const char* kind;
    std::function<void()> raise;
    std::string named;
  } errors[] = {
      {"the layer's error", [] { throw forms::RuntimeError::of(76); }, "raised Path not found, Error #76"},
      {"a standard exception", [] { throw std::runtime_error("no such thing"); }, "raised no such thing, Error #5"},
      {"anything else", [] { throw 42; }, "raised an exception of unknown type"},
  };
  for (const auto& e : errors) {
    SCOPED_TRACE(e.kind);
    Restart();
    EXPECT_NONFATAL_FAILURE(Run(e.raise), "at the about box " + e.named + ": the program is ended");
    Restart();
    EXPECT_NONFATAL_FAILURE(Run(nullptr, e.raise), "after the about box " + e.named);
    Restart();
    bool stillOpen = false;
    EXPECT_NONFATAL_FAILURE(Run(nullptr,
                                [&] {
                                  OnFileDialog([&](frmFile&) { e.raise(); });
                                  Main().mnuOpen_Click();
                                  stillOpen = forms::loaded<frmFile>() && forms::form<frmFile>().visible();
                                }),
                            "at the file dialog " + e.named);
    EXPECT_FALSE(stillOpen) << "the dialog's loop ended with the program";
    EXPECT_TRUE(fileDialog_.empty());
  }
}

// The step after the about box comes from the program's own loop once the start-up has
// returned, also when the poll is overdue as the box closes (a slow step at the box, a busy
// machine) and so ticks in the start-up's last pass of events: a session end then reaches the
// main window, which closes and ends the program.
TEST_F(ProgramFixtureTest, TheStepAfterTheAboutBoxComesOnceTheStartUpHasReturned) {
  bool ended = false;
  Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); },
      [&] {
        forms::testing::endSession();
        ended = forms::ended();
        if (!ended) CloseMain();
      });
  EXPECT_TRUE(ended) << "the session end reached no window";
}

// Tests started in a folder that a step holding a file guard cannot enter (a clone in another
// user's private folder): the program starts in the test's own folder, so a file dialog built
// with the privileges dropped still lists its first folder and shows.
class ProgramFromAPrivateFolderTest : public ProgramTest {
 protected:
  void SetUp() override {
    private_ = fs::temp_directory_path() / ("kestrovan-private-" + std::to_string(::getpid()));
    fs::create_directories(private_ / "build");
    started_ = fs::current_path();
    fs::current_path(private_ / "build");
    ProgramTest::SetUp();
    // Closed to its owner too: only root's privilege, which the guard drops, passes its mode.
    ::chmod(private_.c_str(), 0);
  }
  void TearDown() override {
    ::chmod(private_.c_str(), 0700);
    ProgramTest::TearDown();
    fs::current_path(started_);
    fs::remove_all(private_);
  }
  fs::path private_, started_;
};

TEST_F(ProgramFromAPrivateFolderTest, TheProgramStartsInTheTestsOwnFolder) {
  bool shown = false;
  Run(nullptr, [&] {
    EXPECT_EQ(fs::current_path(), root_);
    {
      // As root, the guard also drops the privilege that passes modes: the folder the tests
      // were started in cannot be entered meanwhile.
      testsupport::ReadOnlyFolder guard(folder_.string());
      OnFileDialog([&](frmFile& d) {
        shown = true;
        CloseFileDialog(d);
      });
      Main().mnuOpen_Click();
    }
    CloseMain();
  });
  EXPECT_TRUE(shown);
}

}  // namespace
