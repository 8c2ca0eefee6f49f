// Shared set-up of the printing tests: fresh state, the main window's pictures built without
// its start-up, printing into PDF files in the test's own folder, scripted message boxes, and
// helpers that read the PDF files back with the poppler tools.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "configure/frm_configure.h"
#include "engine/cells.h"
#include "forms/help.h"
#include "forms/sound.h"
#include "forms/surface.h"
#include "forms/testing/pdf_tools.h"
#include "forms/testing/scripted_dialogs.h"
#include "mainwindow/frm_main.h"
#include "printing/print_run.h"

namespace prtest {

// The poppler tools' output, a quoted path, a PDF's page count.
inline constexpr auto& Shell = forms::testing::shellOutput;
inline constexpr auto& Quoted = forms::testing::quotedPath;
inline constexpr auto& PageCount = forms::testing::pdfPageCount;
// One word of pdftotext -bbox: its text and box in points.
struct Word {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int page = 0;  // 1-based
};
std::vector<Word> Words(const std::string& pdf);
// The words of a page joined into lines by their baseline, left to right.
std::vector<std::string> Lines(const std::vector<Word>& words, int page);

// A board of 81 digits (0 for an empty cell) as puzzle words: givens with their digit, other
// cells with no candidate; every cell holds its solution digit in the solution bits.
void PutPuzzle(const std::string& givens, const std::string& solution);

// An engine that answers from a script: every GenerateNewGame puts the next puzzle of a list
// on the board (round robin) unless a step asks for something else.
class ScriptedEngine : public CNST::PrintEngineHooks {
 public:
  // Called inside each engine call, as events would come: n counts the calls from 1.
  std::function<void(int n, const char* call)> during;
  // Results of the SolveGame calls, in order (then 0).
  std::vector<int32_t> solveResults;
  int calls = 0, generated = 0, solves = 0;
  int32_t level = CNST::LevelEasy;
  int32_t GenerateNewGame() override;
  void FillUnknownCells() override;
  int32_t SolveGame() override;
};

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Releases every window and shows a fresh main window with its board drawn.
  void FreshWindows();
  // The configuration window on a tab, shown.
  frmConfigure& Open(int32_t tab);
  // The PDF files in the test's PDF folder.
  std::vector<std::string> Pdfs() const;
  // A state snapshot of the current game for word-for-word comparisons.
  struct GameState {
    std::vector<int32_t> cells, history;
    int32_t historyCount = 0, undoPosition = 0, level = 0, givens = 0, solutions = 0, used = 0;
    bool modified = false;
    bool operator==(const GameState&) const = default;
  };
  static GameState Snapshot();
  // A played game with an undo history, a rating and a solutions count.
  static void PlayedGame();
  // Writes a picture into the test output folder, for a look at a failure.
  static void SaveGrab(const std::string& name, const forms::ImageSurface& image);

  frmMain* main_ = nullptr;
  std::filesystem::path root_, pdfFolder_;
  forms::testing::RecordingSoundPort sound_;
  forms::testing::RecordingHelpPort help_;
};

}  // namespace prtest
