// The program runner itself: a step that raises fails its test cleanly and ends the program.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "forms/runtime_error.h"
#include "gamefiles/frm_file.h"
#include "mainwindow/frm_main.h"
#include "program_fixture.h"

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

}  // namespace
