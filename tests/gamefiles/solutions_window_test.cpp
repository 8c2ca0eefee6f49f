// The solutions window: the two text formats, the count caption, loading and resizing, the
// stop question during a listing, closing during a listing, and saving the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/generator.h"
#include "engine/solver.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "gamefiles/frm_file.h"
#include "gamefiles/frm_solutions.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "program_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace mwtest;
namespace ft = forms::testing;

// Both text formats end every line with CR LF; Lines below splits on this pair only, so a bare LF
// stays inside a line.
const std::string CRLF = "\r\n";
// Twenty-five characters, the same width as a digit row such as "| 1 2 3 | 4 5 6 | 7 8 9 |": three
// boxes of eight characters plus the closing bar.
const std::string Border = "+-------+-------+-------+";

// A solution of digits: row r, column c holds 1 + (r * 3 + r / 3 + c) % 9.
std::string Solution(int shift = 0) {
  // With shift 0, row 0 is 123456789, row 1 starts at 4 (456789123) and row 3 starts at 2, since 9
  // + 1 = 10 and 10 % 9 = 1. A shift of 4 moves every digit up by four, so Solution(4) differs
  // from Solution(0) in every cell.
  std::string s;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) s += char('1' + (r * 3 + r / 3 + c + shift) % 9);
  return s;
}

// The bordered grid of one whole solution, built row by row.
std::string Grid(const std::string& digits) {
  // Puts a border before rows 0, 3 and 6 and one after row 8, then an empty line: fourteen lines
  // per solution in all.
  std::string out;
  for (int r = 0; r < 9; ++r) {
    if (r % 3 == 0) out += Border + CRLF;
    std::string line;
    for (int box = 0; box < 3; ++box) {
      line += "| ";
      // Reads cell r * 9 + box * 3 + k, so the string must hold at least 81 characters. Each digit
      // is followed by a space, and the next box opens with "| ".
      for (int k = 0; k < 3; ++k) line += std::string(1, digits[size_t(r * 9 + box * 3 + k)]) + " ";
    }
    out += line + "|" + CRLF;
  }
  return out + Border + CRLF + CRLF;
}

// A trailing CR LF adds no empty element at the end. "a\r\n\r\n" gives "a" and "", so a grid's
// closing empty line is counted.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find(CRLF, at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(FormatSolutions, BothFormatsOfWholeAndPartialSolutions) {
  const std::string a = Solution(0), b = Solution(4);
  // Nineteen characters: two full rows of nine and one more digit.
  const std::string rest = Solution(2).substr(0, 19);
  struct Row {
    std::string name, text, lines, grids;
  } rows[] = {
      {"none", "", "", ""},
      {"one", a, a + CRLF, Grid(a)},
      {"two", a + b, a + CRLF + b + CRLF, Grid(a) + Grid(b)},
      // 100 characters: the 19 left over are dropped by the lines and drawn as far as they go
      // in the grid: a border, two rows and the start of a third.
      {"a partial rest", a + rest, a + CRLF,
       Grid(a) + Border + CRLF + "| " + rest.substr(0, 1) + " " + rest.substr(1, 1) + " " + rest.substr(2, 1) +
           " | " + rest.substr(3, 1) + " " + rest.substr(4, 1) + " " + rest.substr(5, 1) + " | " +
           rest.substr(6, 1) + " " + rest.substr(7, 1) + " " + rest.substr(8, 1) + " |" + CRLF + "| " +
           rest.substr(9, 1) + " " + rest.substr(10, 1) + " " + rest.substr(11, 1) + " | " + rest.substr(12, 1) +
           " " + rest.substr(13, 1) + " " + rest.substr(14, 1) + " | " + rest.substr(15, 1) + " " +
           rest.substr(16, 1) + " " + rest.substr(17, 1) + " |" + CRLF + "| " + rest.substr(18, 1) + " "},
  };
  for (const Row& row : rows) {
    // Format 0 is one line per whole solution; format 1 is the bordered grid.
    EXPECT_EQ(CNST::FormatSolutions(row.text, 0), row.lines) << row.name;
    EXPECT_EQ(CNST::FormatSolutions(row.text, 1), row.grids) << row.name;
  }
  // Fourteen lines per solution, the last one empty; the others 25 characters.
  const std::vector<std::string> lines = Lines(CNST::FormatSolutions(a + b, 1));
  // Two solutions at fourteen lines each.
  ASSERT_EQ(lines.size(), 28u);
  // Every line except the closing empty one is 25 characters, borders included, so the columns
  // line up in a fixed-pitch face.
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), i % 14 == 13 ? 0u : 25u) << i;
  EXPECT_EQ(lines[1], "| 1 2 3 | 4 5 6 | 7 8 9 |");
}

class SolutionsWindowTest : public ProgramTest {
 protected:
  static frmSolutions& S() { return forms::form<frmSolutions>(); }
  // The window open and shown with the two solutions in the lines format.
  void OpenWithTwoSolutions() {
    // Set before show, because loading the window builds its text, format option and caption from
    // these globals.
    CNST::SolutionsText = Solution(0) + Solution(4);
    CNST::SolutionCount = 2;
    CNST::SolutionsFormat = 0;
    S().show(0);
    ASSERT_TRUE(ft::waitShown(S()));
  }
  // A file name under the fixture's root_ folder.
  std::string path(const std::string& name) const { return (root_ / name).string(); }
};

TEST_F(SolutionsWindowTest, LoadShowsTheTextAndTheCountAndSetsTheOpenFlag) {
  Run([&] {
    CNST::SolutionsText = Solution(0);
    CNST::SolutionCount = 1;
    CNST::SolutionsFormat = 1;
    // The open flag is set by loading the window, not by these assignments.
    EXPECT_FALSE(CNST::SolutionsFormOpen);
    S().show(0);
    EXPECT_TRUE(CNST::SolutionsFormOpen);
    EXPECT_EQ(S().txtSolutions.text(), Grid(Solution(0)));
    // The option buttons follow SolutionsFormat, which is 1 here.
    EXPECT_TRUE(S().optSolutionsFormat(1).value());
    EXPECT_FALSE(S().optSolutionsFormat(0).value());
    EXPECT_EQ(S().lblNumSolutions.caption(), "1 solution");
    EXPECT_EQ(S().caption(), "Solutions");
    // The caption counts up to 25; any count above 25 reads "More than 25 solutions".
    for (auto [count, caption] : std::vector<std::pair<int32_t, std::string>>{
             // clang-format off
             {0, "No solutions"}, {1, "1 solution"}, {2, "2 solutions"}, {25, "25 solutions"},
             {26, "More than 25 solutions"}}) {
      // clang-format on
      CNST::SolutionCount = count;
      // ShowSolutions rebuilds the caption from SolutionCount on a window that is already shown.
      S().ShowSolutions();
      EXPECT_EQ(S().lblNumSolutions.caption(), caption) << count;
    }
    // Unloading clears the open flag as well as unloading the window.
    forms::unload<frmSolutions>();
    EXPECT_FALSE(CNST::SolutionsFormOpen);
    EXPECT_FALSE(forms::loaded<frmSolutions>());
  });
}

TEST_F(SolutionsWindowTest, ACountCaptionWhileClosedLoadsTheWindowUnshown) {
  Run([&] {
    CNST::SolutionsText.clear();
    CNST::SolutionCount = 0;
    // A static call made while the window is unloaded; it loads the window without showing it and
    // sets the open flag.
    frmSolutions::SetCountCaption("3 solutions");
    ASSERT_TRUE(forms::loaded<frmSolutions>());
    EXPECT_FALSE(S().visible());
    EXPECT_TRUE(CNST::SolutionsFormOpen);
    EXPECT_EQ(S().lblNumSolutions.caption(), "3 solutions");
    // A CloseForm of a window that is not loaded leaves it unloaded.
    forms::unload<frmSolutions>();
    // Records the stored left edge, to check below that CloseForm on an unloaded window does not
    // store a place.
    const int32_t left = CNST::SolutionsFormLeft;
    frmSolutions::CloseForm();
    EXPECT_FALSE(forms::loaded<frmSolutions>());
    EXPECT_EQ(CNST::SolutionsFormLeft, left);
  });
}

TEST_F(SolutionsWindowTest, AFormatSwitchRebuildsTheTextLosingEditsAndStoresTheFormat) {
  Run([&] {
    OpenWithTwoSolutions();
    // The edit is discarded: the switch rebuilds the text from SolutionsText, not from the box.
    S().txtSolutions.setText("edited");
    ft::click(S().optSolutionsFormat(1), 5, 5);
    EXPECT_EQ(CNST::SolutionsFormat, 1);
    EXPECT_EQ(S().txtSolutions.text(), Grid(Solution(0)) + Grid(Solution(4)));
    S().txtSolutions.setText("edited again");
    ft::click(S().optSolutionsFormat(0), 5, 5);
    EXPECT_EQ(CNST::SolutionsFormat, 0);
    EXPECT_EQ(S().txtSolutions.text(), Solution(0) + CRLF + Solution(4) + CRLF);
    forms::unload<frmSolutions>();
  });
}

TEST_F(SolutionsWindowTest, ResizeFitsTheTextBoxOnlyAboveItsLimitsAndStoresTheSize) {
  Run([&] {
    OpenWithTwoSolutions();
    // At a 300 x 400 client area the box is 35 narrower and 100 shorter than the client.
    ASSERT_TRUE(ft::resizeClient(S(), 300, 400));
    EXPECT_EQ(S().txtSolutions.width(), 265);
    EXPECT_EQ(S().txtSolutions.height(), 300);
    // Rows run in order, and each starts from the box size left by the one before. A width below
    // 35 or a height below 100 keeps that dimension's previous size, so 34 keeps 265. Exactly 35
    // gives 0, and 250 x 200 gives 215 x 100.
    struct Row {
      int w, h;
      float boxW, boxH;
      // clang-format off
    } rows[] = {{34, 400, 265, 300}, {35, 400, 0, 300}, {300, 400, 265, 300}, {300, 99, 265, 300},
                {300, 100, 265, 0}, {250, 200, 215, 100}};
    // clang-format on
    for (const Row& row : rows) {
      ASSERT_TRUE(ft::resizeClient(S(), row.w, row.h)) << row.w << " x " << row.h;
      ASSERT_EQ(S().scaleWidth(), row.w);
      ASSERT_EQ(S().scaleHeight(), row.h);
      EXPECT_EQ(S().txtSolutions.width(), row.boxW) << row.w << " x " << row.h;
      EXPECT_EQ(S().txtSolutions.height(), row.boxH) << row.w << " x " << row.h;
      // The stored size is the whole window's, rounded, not the client area's.
      EXPECT_EQ(CNST::SolutionsFormWidth, int32_t(std::nearbyint(S().width()))) << row.w;
      EXPECT_EQ(CNST::SolutionsFormHeight, int32_t(std::nearbyint(S().height()))) << row.h;
    }
    forms::unload<frmSolutions>();
  });
}

TEST_F(SolutionsWindowTest, AMinimisedWindowKeepsItsRememberedPlace) {
  Run([&] {
    CNST::SolutionsFormLeft = 1500;
    CNST::SolutionsFormTop = 900;
    OpenWithTwoSolutions();
    EXPECT_EQ(std::lround(S().left()), 1500);
    EXPECT_EQ(std::lround(S().top()), 900);
    const int32_t width = CNST::SolutionsFormWidth, height = CNST::SolutionsFormHeight;
    // Form_Resize is called directly while minimised: it must not store the minimised size.
    S().setWindowState(forms::vbMinimized);
    S().Form_Resize();
    EXPECT_EQ(CNST::SolutionsFormWidth, width);
    EXPECT_EQ(CNST::SolutionsFormHeight, height);
    // Closing while minimised keeps the left and top that were set before opening.
    frmSolutions::CloseForm();
    forms::unload<frmSolutions>();
    EXPECT_EQ(CNST::SolutionsFormLeft, 1500);
    EXPECT_EQ(CNST::SolutionsFormTop, 900);
  });
}

// Every way of reaching the window, in every search state: whether it asks, what the answers
// do to SearchRunning, whether a key edits, whether the window stays open.
TEST_F(SolutionsWindowTest, TheStopQuestionIsAskedOnlyDuringAListingAndOnlyFromTheBareAreaAndTheTextBox) {
  // The order matches actionNames, which is indexed by these values.
  enum Action {
    Bare,
    OnLabel,
    OnOption,
    OnButton,
    Key,
    CloseBox
  };
  const char* const actionNames[] = {"bare area", "label", "option", "button", "key", "close box"};
  // Only the first state is a listing, because SearchRunning is true and the state is
  // SearchStateSolutions. Generating while running, and a solutions state with nothing running,
  // must not ask.
  struct State {
    bool running;
    int32_t state;
    // clang-format off
  } states[] = {{true, CNST::SearchStateSolutions}, {true, CNST::SearchStateGenerating},
                {false, CNST::SearchStateSolutions}, {false, 0}};
  // clang-format on
  Run([&] {
    for (const State& st : states)
      for (Action action : {Bare, OnLabel, OnOption, OnButton, Key, CloseBox}) {
        const bool listing = st.running && st.state == CNST::SearchStateSolutions;
        // The press on the form at 5, 70 and the key in the box ask. Presses on the label, the
        // option and the button do not ask.
        const bool asks = listing && (action == Bare || action == Key);
        for (int answer : {forms::vbYes, forms::vbNo}) {
          // Without a question the answer makes no difference, so each such case runs once, on the
          // Yes pass.
          if (!asks && answer == forms::vbNo) continue;  // nothing to answer
          const std::string where = std::string(actionNames[action]) + ", running " +
                                    std::to_string(st.running) + ", state " + std::to_string(st.state) +
                                    ", answer " + std::to_string(answer);
          OpenWithTwoSolutions();
          const std::string before = S().txtSolutions.text();
          // Message boxes pile up in boxes_ across iterations, so only the ones added by this
          // action are counted.
          const size_t asked = boxes_.calls().size();
          // The answer is queued before the action so the question finds it.
          if (asks) boxes_.answer(answer);
          // Set after the window is shown, so loading happens with no search running.
          CNST::SearchRunning = st.running;
          CNST::SearchState = st.state;
          switch (action) {
            case Bare:
              ft::mouseDown(S(), 5, 70);
              ft::mouseUp(S(), 5, 70);
              break;
            case OnLabel:
              ft::mouseDown(S().lblNumSolutions, 5, 5);
              ft::mouseUp(S().lblNumSolutions, 5, 5);
              break;
            case OnOption:
              ft::mouseDown(S().optSolutionsFormat(1), 5, 5);
              // Released far outside the control, so the press happens without a completed click;
              // the same holds for the button below.
              ft::mouseUp(S().optSolutionsFormat(1), -40, -40);
              break;
            case OnButton:
              ft::mouseDown(S().cmdSaveAsTextFile, 5, 5);
              ft::mouseUp(S().cmdSaveAsTextFile, -40, -40);
              break;
            case Key:
              // The cursor is put at the start so the key would insert before the first digit.
              S().txtSolutions.setSelStart(0);
              ft::keyPress(S().txtSolutions, 'X');
              break;
            case CloseBox:
              // The close request is handled in the event loop, so events are processed before
              // checking.
              ft::closeByCloseBox(S());
              ft::processEvents();
              break;
          }
          EXPECT_EQ(boxes_.calls().size(), asked + (asks ? 1 : 0)) << where;
          if (asks) {
            EXPECT_EQ(Asked(boxes_).back(), "Would you like to stop searching? [292] (default)") << where;
            // Yes stops the listing, and No leaves SearchRunning set.
            EXPECT_EQ(CNST::SearchRunning, answer == forms::vbNo) << where;
          } else if (action == CloseBox) {
            // Closing during a listing stops it; at other times it changes nothing.
            EXPECT_EQ(CNST::SearchRunning, st.running && !listing) << where;
          } else {
            EXPECT_EQ(CNST::SearchRunning, st.running) << where;
          }
          // During a listing the key is swallowed whichever answer is given; otherwise it edits
          // the text.
          if (action == Key) {
            if (listing)
              EXPECT_EQ(S().txtSolutions.text(), before) << where << ": the key is swallowed";
            else
              EXPECT_NE(S().txtSolutions.text(), before) << where << ": the key edits";
          }
          // Only the close box unloads the window and clears the open flag.
          EXPECT_EQ(forms::loaded<frmSolutions>(), action != CloseBox) << where;
          EXPECT_EQ(CNST::SolutionsFormOpen, action != CloseBox) << where;
          // Reset after each case so the next one opens the window with no search running.
          CNST::SearchRunning = false;
          CNST::SearchState = 0;
          if (forms::loaded<frmSolutions>()) forms::unload<frmSolutions>();
          ft::processEvents();
        }
      }
  });
}

TEST_F(SolutionsWindowTest, DuringAListingTheFormatHoldsAndSaveIsIgnored) {
  Run([&] {
    OpenWithTwoSolutions();
    CNST::SearchRunning = true;
    CNST::SearchState = CNST::SearchStateSolutions;
    S().txtSolutions.setText("partial");
    // A click during a listing puts the option back to 0 and does not rebuild the box's text.
    ft::click(S().optSolutionsFormat(1), 5, 5);
    EXPECT_TRUE(S().optSolutionsFormat(0).value()) << "the option goes back";
    EXPECT_FALSE(S().optSolutionsFormat(1).value());
    EXPECT_EQ(CNST::SolutionsFormat, 0);
    EXPECT_EQ(S().txtSolutions.text(), "partial");
    // Any file dialog opened here would find no OnFileDialog handler queued.
    ft::click(S().cmdSaveAsTextFile, 5, 5);  // no dialog is queued: one would fail the test
    EXPECT_FALSE(forms::loaded<frmFile>());
    // A generation is not a listing: the window's controls work.
    CNST::SearchState = CNST::SearchStateGenerating;
    ft::click(S().optSolutionsFormat(1), 5, 5);
    EXPECT_EQ(CNST::SolutionsFormat, 1);
    CNST::SearchRunning = false;
    CNST::SearchState = 0;
    forms::unload<frmSolutions>();
  });
}

// A listing that lets events through: a key posted into the box asks; Yes ends the listing,
// No lets it run to its limit.
TEST_F(SolutionsWindowTest, AKeyDuringARealEventLoopStopsTheListingOnYesOnly) {
  Run([&] {
    for (int answer : {forms::vbYes, forms::vbNo}) {
      OpenWithTwoSolutions();
      boxes_.answer(answer);
      CNST::SearchRunning = true;
      CNST::SearchState = CNST::SearchStateSolutions;
      // Queued to run inside a later DoEvents, as a key would arrive during a listing that yields
      // to events.
      ft::later([] { ft::keyPress(forms::form<frmSolutions>().txtSolutions, 'A'); });
      int passes = 0;
      constexpr int Limit = 200;
      // The loop stands in for a listing: it runs until SearchRunning clears or 200 passes are
      // done.
      while (CNST::SearchRunning && passes < Limit) {
        forms::DoEvents();
        ++passes;
      }
      if (answer == forms::vbYes)
        EXPECT_LT(passes, Limit);
      else
        EXPECT_EQ(passes, Limit);
      // boxes_ is not reset between the two answers, so the count is cumulative: one question on
      // the Yes pass, and one more on the No pass.
      EXPECT_EQ(boxes_.calls().size(), answer == forms::vbYes ? 1u : 2u);
      CNST::SearchRunning = false;
      CNST::SearchState = 0;
      forms::unload<frmSolutions>();
    }
  });
}

std::string ReadText(const fs::path& p) {
  // Raw bytes with no line-end translation, so CR LF pairs can be checked.
  const std::vector<uint8_t> b = ReadFile(p);
  return std::string(b.begin(), b.end());
}

TEST_F(SolutionsWindowTest, SaveWritesTheWholeEditedTextWithCrLfAndOneMoreLineEnd) {
  const std::string target = path("solutions.txt");
  std::string caption, helpFileButton;
  int typeIndex = -1, help = -1, buttonHelp = -1;
  // Handlers are used in queue order, one per dialog. The first records the dialog's caption,
  // type, list entry and help contexts, then chooses the target; the second closes the dialog
  // without choosing.
  OnFileDialog([&](frmFile& d) {
    caption = d.caption();
    typeIndex = d.cmbFileTypes.listIndex();
    helpFileButton = d.cmbFileTypes.list(typeIndex);
    help = d.helpContextID();
    buttonHelp = d.cmdHelp.helpContextID();
    ChooseFile(d, target);
  });
  OnFileDialog([&](frmFile& d) { CloseFileDialog(d); });
  Run([&] {
    // Saving the solutions text must leave the game's file name unchanged, as checked below.
    CNST::GameFileName = "/somewhere/game.sdk";
    OpenWithTwoSolutions();
    // An Enter typed at the end of the first line, and an accented letter.
    S().txtSolutions.setSelStart(81);
    ft::keyPress(S().txtSolutions, 13);
    S().txtSolutions.setSelText("\xC3\xA9");
    const std::string text = S().txtSolutions.text();
    ft::click(S().cmdSaveAsTextFile, 5, 5);
    const std::string bytes = ReadText(target);
    // The file holds the box's text as it stands, edits included, plus one more CR LF.
    EXPECT_EQ(bytes, text + CRLF);
    // 85 bytes: 81 digits, the CR LF from the Enter key, then the two UTF-8 bytes of the letter.
    EXPECT_EQ(bytes.substr(0, 85), Solution(0) + CRLF + "\xC3\xA9");
    for (size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a bare LF at " << i;
      }
    EXPECT_EQ(CNST::GameFileName, "/somewhere/game.sdk");
    // Close in the dialog writes nothing.
    S().txtSolutions.setText("other");
    // The second handler closes the dialog, so the file keeps the first save's bytes.
    ft::click(S().cmdSaveAsTextFile, 5, 5);
    EXPECT_EQ(ReadText(target), text + CRLF);
    forms::unload<frmSolutions>();
  });
  EXPECT_EQ(caption, "Save Solution(s) As Text File");
  EXPECT_EQ(typeIndex, 1);
  EXPECT_EQ(helpFileButton, "Text files (*.txt)");
  EXPECT_EQ(help, 600);
  EXPECT_EQ(buttonHelp, 0) << "the help context is the window's only";
}

TEST_F(SolutionsWindowTest, AFailedSaveShowsTheMessageAndLeavesTheOldFileAndNoTemporaryFile) {
  const std::string message =
      "Unable to save file.\r\rThe file was not written; an earlier file of that name is unchanged. [48] (default)";
  // A folder with a .txt name cannot be opened as a file, so this row fails with no failure
  // injected.
  const fs::path dir = root_ / "a folder.txt";
  const fs::path old = root_ / "old.txt";
  struct Row {
    std::string name;
    fs::path target;
    bool failWrite;
    forms::testing::WriteStep step;
  } rows[] = {{"a folder", dir, false, forms::testing::WriteStep::Open},
              {"open", old, true, forms::testing::WriteStep::Open},
              {"write", old, true, forms::testing::WriteStep::Write},
              {"rename", old, true, forms::testing::WriteStep::Rename}};
  for (const Row& row : rows)
    OnFileDialog([&row](frmFile& d) {
      // As the dialog answers after its OK: the name chosen, MessageResult 1.
      if (row.failWrite) forms::testing::failNextWrite(row.step, EACCES);
      CNST::SelectedFileName = row.target.string();
      CNST::MessageResult = CNST::AnswerOk;
      d.Unload();
    });
  // One OK for each save's error message.
  for (size_t i = 0; i < std::size(rows); ++i) boxes_.answer(forms::vbOK);
  Run([&] {
    fs::create_directories(dir);
    WriteFile(old, {'o', 'l', 'd'});
    OpenWithTwoSolutions();
    for (const Row& row : rows) {
      CNST::LastErrorText.clear();
      ft::click(S().cmdSaveAsTextFile, 5, 5);
      EXPECT_EQ(Asked(boxes_).back(), message) << row.name;
      // The recorded error names the routine that failed.
      EXPECT_NE(CNST::LastErrorText.find("Form Solutions Save"), std::string::npos) << row.name;
      EXPECT_TRUE(fs::is_directory(dir)) << row.name;
      EXPECT_EQ(ReadText(old), "old") << row.name;
      std::vector<std::string> names;
      // Any other name in the root after a failed save, such as a leftover temporary file, fails
      // the row.
      for (const auto& e : fs::directory_iterator(root_)) names.push_back(e.path().filename().string());
      for (const std::string& n : names)
        EXPECT_TRUE(n == "Kestrovan Program" || n == "a folder.txt" || n == "old.txt" || n == "pdf")
            << row.name << ": left " << n;
    }
    // Cleared so that no armed failure reaches later file writes.
    forms::testing::clearWriteFailure();
    forms::unload<frmSolutions>();
  });
  // Exactly one message for each failed save.
  EXPECT_EQ(boxes_.calls().size(), std::size(rows));
}

// Liberation Mono (or another fixed-pitch face) lines the grids up: the last column of every
// line sits at the same place, even when the lines hold narrow and wide letters.
TEST_F(SolutionsWindowTest, TheGridsLineUpInTheTextBox) {
  Run([&] {
    std::string text;
    // Nine letters per row, alternating narrow i and wide W rows, so a proportional face would end
    // the rows at different places.
    for (int r = 0; r < 9; ++r) text += std::string(9, r % 2 ? 'W' : 'i');
    CNST::SolutionsText = text;
    CNST::SolutionCount = 1;
    CNST::SolutionsFormat = 1;
    S().show(0);
    ASSERT_TRUE(ft::waitShown(S()));
    ASSERT_TRUE(ft::resizeClient(S(), 420, 420));
    const ft::Image img = ft::grab(S().txtSolutions);
    // Saved for viewing; the checks below work on the grabbed image only.
    img.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/solutions_grid.png");
    // The rightmost dark pixel of each pixel row of text, inside the frame and the scroll bars.
    int lo = 1 << 30, hi = -1, rowsWithText = 0;
    // Three pixels are skipped at the top and 24 at the bottom and right, and four at the left, to
    // stay clear of the frame and the scroll bars.
    for (int y = 3; y < img.height() - 24; ++y) {
      int right = -1;
      for (int x = 4; x < img.width() - 24; ++x) {
        const int32_t p = img.pixel(x, y);
        // A pixel counts as text when its three channel values sum to less than 240.
        if ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 240) right = x;
      }
      if (right < 0) continue;
      ++rowsWithText;
      lo = std::min(lo, right);
      hi = std::max(hi, right);
    }
    // More than 80 pixel rows with text shows that the grid was drawn.
    EXPECT_GT(rowsWithText, 80);
    // All right edges must fall within three pixels of each other.
    EXPECT_LE(hi - lo, 3) << "the lines end at different places: " << lo << " to " << hi;
    forms::unload<frmSolutions>();
  });
}

// A paste into the box with nothing on the clipboard, as right after a login: by Ctrl+V and by
// a middle click the box keeps its text and the game goes on. The game's own copy of the board
// (Ctrl+C in the main window) then pastes at the cursor.
TEST_F(SolutionsWindowTest, APasteOfNothingLeavesTheTextAndTheGamesOwnCopyPastes) {
  Run(nullptr, [&] {
    // Starts with an empty clipboard, so the pastes below have nothing to insert.
    ft::emptyClipboard();
    ft::chooseMenu(Main().mnuShowSolution);
    EXPECT_TRUE(forms::loaded<frmSolutions>() && S().visible());
    const std::string listed = S().txtSolutions.text();
    ft::click(S().txtSolutions, 10, 10);
    ft::keyPress(S().txtSolutions, 'V', forms::vbCtrlMask);
    // A click with button value 4, the middle-click paste the test's comment describes.
    ft::click(S().txtSolutions, 10, 10, 4);
    EXPECT_EQ(S().txtSolutions.text(), listed);
    ft::keyPress(Main(), 'C', forms::vbCtrlMask);
    const std::string board = forms::Clipboard::getText();
    // The board copy from the main window is drawn with the same grid border.
    EXPECT_NE(board.find("+-------+"), std::string::npos) << board;
    S().txtSolutions.setSelStart(0);
    ft::keyPress(S().txtSolutions, 'V', forms::vbCtrlMask);
    // The paste goes in at the cursor, set to 0 on the line before, so the board comes before the
    // listed text.
    EXPECT_EQ(S().txtSolutions.text(), board + listed);
    // Cleared so later tests do not see the board on the clipboard.
    forms::Clipboard::clear();
    forms::unload<frmSolutions>();
    CloseMain();
  });
}

}  // namespace
