/*
 * Reads printed PDF files back as positioned words and lines, puts known puzzles on the board, and
 * prepares each printing test. Words runs pdftotext -bbox and Lines groups its words into rows by
 * baseline. PutPuzzle writes a board straight into the engine's cell words, and ScriptedEngine
 * uses it to stand in for the generator and solver, with a hook that lets a test act inside each
 * call. PrintTest::SetUp gives every test its own temporary folder, redirects PDF output, sound
 * and help into it, and ends by calling FreshWindows; TearDown clears the same hooks and deletes
 * the folder.
 */
#include "print_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "configure/configure_hooks.h"
#include "engine/cells.h"
#include "engine/cnst.h"
#include "engine/generator.h"
#include "engine/solver.h"
#include "fixture.h"
#include "forms/printer.h"
#include "forms/testing/driver.h"
#include "forms/testing/form_without_load.h"
#include "forms/testing/testing.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/main_window_host.h"
#include "mainwindow/program_state.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"

namespace fs = std::filesystem;

namespace prtest {

namespace {

// Finds name="..." in a pdftotext line and reads the number after the opening quote, with atof
// stopping at the closing quote: for xMin="72.5" the pointer moves past the 6 characters of xMin="
// and reads 72.5. A missing attribute gives 0.
double Attribute(const std::string& line, const std::string& name) {
  const size_t at = line.find(name + "=\"");
  if (at == std::string::npos) return 0;
  return std::atof(line.c_str() + at + name.size() + 2);
}

}  // namespace

// Pages are counted from the "<page " lines, so words before any page tag get page 0 and the first
// page is 1. The text is taken between the first '>' after "<word " and "</word>", exactly as
// pdftotext writes it, and a line missing either end is skipped.
std::vector<Word> Words(const std::string& pdf) {
  std::vector<Word> words;
  std::istringstream in(Shell("pdftotext -bbox " + Quoted(pdf) + " - 2>/dev/null"));
  std::string line;
  int page = 0;
  while (std::getline(in, line)) {
    if (line.find("<page ") != std::string::npos) ++page;
    const size_t open = line.find("<word ");
    if (open == std::string::npos) continue;
    const size_t start = line.find('>', open), end = line.find("</word>");
    if (start == std::string::npos || end == std::string::npos) continue;
    Word w;
    w.text = line.substr(start + 1, end - start - 1);
    w.xMin = Attribute(line, "xMin");
    w.yMin = Attribute(line, "yMin");
    w.xMax = Attribute(line, "xMax");
    w.yMax = Attribute(line, "yMax");
    w.page = page;
    words.push_back(w);
  }
  return words;
}

// Words whose yMax rounds to the same whole point form one line, so 305.6 and 306.4 join while
// 306.5 starts a new one. The map keeps the lines in ascending y, which is top to bottom in
// pdftotext's coordinates. Words on other pages are ignored, and a page with no words gives an
// empty list.
std::vector<std::string> Lines(const std::vector<Word>& words, int page) {
  std::map<long, std::vector<const Word*>> byLine;
  for (const Word& w : words)
    if (w.page == page) byLine[std::lround(w.yMax)].push_back(&w);
  std::vector<std::string> lines;
  for (auto& [y, ws] : byLine) {
    std::sort(ws.begin(), ws.end(), [](const Word* a, const Word* b) { return a->xMin < b->xMin; });
    std::string text;
    for (const Word* w : ws) text += (text.empty() ? "" : " ") + w->text;
    lines.push_back(text);
  }
  return lines;
}

// Both strings need at least 81 characters, read row by row: index i is column i % 9 + 1 and row i
// / 9 + 1, so i = 10 is column 2, row 2. The solution digit s goes to bit 10 + s (5 sets bit 15).
// A given also gets GivenBit and its own digit, and any other cell gets no candidate bits at all.
void PutPuzzle(const std::string& givens, const std::string& solution) {
  using namespace CNST;
  for (int i = 0; i < 81; ++i) {
    const int col = i % 9 + 1, row = i / 9 + 1;
    const int g = givens[size_t(i)] - '0', s = solution[size_t(i)] - '0';
    int32_t w = int32_t(1u << (10 + s));
    if (g > 0) w |= GivenBit | Bit[g];
    Cells[col][row] = w;
  }
  // Recounts the givens from the new words, so the count matches the board just written.
  CountGivenCells();
}

namespace {

// A base puzzle and its full solution, 81 digits each, row by row, with 0 marking an empty cell.
const char* const Givens =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const char* const Solution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Puzzle k of the script: the digits of the base puzzle turned k steps.
std::string Turned(const char* digits, int k) {
  // Each nonzero digit moves k places around 1..9: '9' with k = 1 becomes '1' + (8 + 1) % 9 = '1',
  // and '5' with k = 2 becomes '7'. Zeros stay empty. Because the same relabelling is applied to
  // the givens and the solution, the turned solution still solves the turned puzzle, and the list
  // repeats after nine puzzles.
  std::string s(digits);
  for (char& c : s)
    if (c != '0') c = char('1' + (c - '1' + k) % 9);
  return s;
}

}  // namespace

// Acts as a search that events can interrupt: the hook runs while SearchRunning is set, and a test
// that clears it gets 0 back. In that case neither the board nor the generated count changes.
int32_t ScriptedEngine::GenerateNewGame() {
  using namespace CNST;
  ++calls;
  SearchRunning = true;
  SearchState = SearchStateGenerating;
  if (during) during(calls, "generate");
  SearchState = SearchStateNone;
  if (!SearchRunning) return 0;
  SearchRunning = false;
  // Puzzle number `generated` is the base puzzle turned that many steps, so the nth new game
  // depends only on how many games came before it.
  PutPuzzle(Turned(Givens, generated), Turned(Solution, generated));
  ++generated;
  GameLevel = level;
  return -1;
}

void ScriptedEngine::FillUnknownCells() { CNST::FillUnknownCells(); }

// solves goes up even when the call is stopped, so a later solve takes the next scripted result.
// Once the script runs out, every call answers SolveResultUnsolved.
int32_t ScriptedEngine::SolveGame() {
  using namespace CNST;
  ++calls;
  const size_t i = size_t(solves++);
  // What the engine does first: the board goes to the backup slot.
  CopyBoardToSlot(SlotBackup);
  SearchRunning = true;
  if (during) during(calls, "solve");
  if (!SearchRunning) return SolveResultStopped;
  SearchRunning = false;
  return i < solveResults.size() ? solveResults[i] : SolveResultUnsolved;
}

void PrintTest::SetUp() {
  CNST::ResetProgramState();
  mwtest::ApplyStartupDefaults();
  // The folder name joins the process id and the test name, so parallel runs and separate tests
  // never share a folder. remove_all clears anything an earlier run left behind.
  root_ = fs::temp_directory_path() /
          ("kestrovan-print-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root_);
  pdfFolder_ = root_ / "pdf";
  fs::create_directories(pdfFolder_);
  // The trailing slash is kept because AppFolder is joined to file names as a plain string.
  CNST::AppFolder = (root_ / "program").string() + "/";
  fs::create_directories(root_ / "program");
  // The default printer query answers with an empty string.
  forms::testing::setDefaultPrinterQuery([] { return std::string(); });
  forms::testing::setPdfFolder(pdfFolder_.string());
  forms::Sound::setPort(&sound_);
  forms::setHelpPort(&help_);
  // The PDF printer's printable area, as the start-up reads it.
  CNST::PrintableWidth = 8.0;
  CNST::PrintableHeight = 10.5;
  // Runs last, so the board is laid out and drawn with the printable area and folders set above.
  FreshWindows();
}

// Tests that loop over cases call this between cases, so each case starts with a new main window.
// The form is made without running its load handler, and the layout and drawing calls fill
// picBoardBuild, which the tests compare with the printed pages. A failed ASSERT here returns only
// from this function.
void PrintTest::FreshWindows() {
  forms::testing::resetForms();
  forms::testing::processEvents();
  main_ = &forms::testing::formWithoutLoad<frmMain>();
  main_->show();
  ASSERT_TRUE(forms::testing::waitShown(*main_));
  CNST::LayoutMainForm();
  CNST::DrawBoard();
}

void PrintTest::TearDown() {
  forms::testing::resetForms();
  forms::testing::processEvents();
  // Every printer, dialog, sound, help and host hook that SetUp or a test set is cleared, so
  // nothing points into this fixture after it is gone.
  forms::testing::recordPrinterCalls(nullptr, true);
  forms::testing::failPrinterCall(0);
  forms::testing::setDefaultPrinterQuery(nullptr);
  forms::testing::resetPrinter();
  forms::testing::setPdfFolder("");
  forms::Sound::setPort(nullptr);
  forms::setHelpPort(nullptr);
  CNST::SetHost(nullptr);
  CNST::ResetProgramState();
  std::error_code ec;
  // Owner rights are given back before the delete, so the folder can still be removed if its
  // permissions were changed. The error code takes any failure instead of throwing.
  fs::permissions(pdfFolder_, fs::perms::owner_all, ec);
  fs::remove_all(root_, ec);
}

frmConfigure& PrintTest::Open(int32_t tab) {
  // ConfigTab is set before the form is fetched and shown, so the window opens on that tab.
  CNST::ConfigTab = tab;
  frmConfigure& f = forms::form<frmConfigure>();
  f.show(0);
  EXPECT_TRUE(forms::testing::waitShown(f));
  return f;
}

// Only .pdf files are listed, sorted by path, so the index of each file is stable between calls.
std::vector<std::string> PrintTest::Pdfs() const {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(pdfFolder_))
    if (e.path().extension() == ".pdf") out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

PrintTest::GameState PrintTest::Snapshot() {
  using namespace CNST;
  GameState s;
  // Copies the 100 words that begin at Cells[0][0] and HistorySlots × 100 words of GridHistory, so
  // a restore that misses any word of the board or history makes the snapshots differ.
  s.cells.assign(&Cells[0][0], &Cells[0][0] + 100);
  s.history.assign(&GridHistory[0][0][0], &GridHistory[0][0][0] + HistorySlots * 100);
  s.historyCount = HistoryCount;
  s.undoPosition = UndoPosition;
  s.level = GameLevel;
  s.givens = GivenCount;
  s.solutions = SolutionCount;
  s.used = UsedTechniques;
  s.modified = GameModified;
  return s;
}

void PrintTest::PlayedGame() {
  using namespace CNST;
  // Builds three undo steps: the start, then column 3 row 1 (empty in the base puzzle) with
  // candidates 4 and 5, then with 4 alone, keeping the cell's solution bits each time.
  PutPuzzle(Givens, Solution);
  SaveStartingGrid();
  PushUndoStep();
  Cells[3][1] = Bit[4] | Bit[5] | (Cells[3][1] & SolutionMask);
  PushUndoStep();
  Cells[3][1] = Bit[4] | (Cells[3][1] & SolutionMask);
  PushUndoStep();
  UndoPosition = 2;
  GameLevel = LevelMedium;
  SolutionCount = 3;
  UsedTechniques = 0x55;
  // Markers in the backup and snapshot slots make a run that overwrote those slots and failed to
  // restore them show up in Snapshot.
  GridHistory[SlotBackup][5][5] = 0x1234;
  GridHistory[SlotSnapshot][2][2] = 0x4321;
  GameModified = true;
  DrawBoard();
}

void PrintTest::SaveGrab(const std::string& name, const forms::ImageSurface& image) {
  // Writes the picture to KESTROVAN_TEST_OUTPUT_DIR/<name>.png.
  forms::testing::imageOf(image).save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/" + name + ".png");
}

}  // namespace prtest
