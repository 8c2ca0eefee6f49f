/*
 * Test fixture for the command tests. PumpHost registers itself as the engine's window host for as
 * long as it lives. On each DoEvents it counts the pump, runs the actions registered for that
 * count and then any every-pump hook, and passes the event on; it also records captions and
 * busy-pointer changes. CommandsTest gives each test its own empty program folder, starts games
 * from fixture boards, and snapshots the board, history slots and the engine values a command may
 * touch, so a test can compare before and after.
 */
#include "commands_fixture.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "engine/fixture.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/startup.h"

namespace mwtest {

// The host is installed on construction and SetHost(nullptr) is passed on destruction, so a
// PumpHost must outlive every engine call that pumps events while it is meant to answer them.
PumpHost::PumpHost() { CNST::SetHost(this); }
PumpHost::~PumpHost() { CNST::SetHost(nullptr); }

void PumpHost::DoEvents() {
  // The count is raised before the actions are matched, so the first pump is 1; an action
  // registered for 0 or less never runs, and every action with the same number runs, in the order
  // added.
  ++pumps;
  for (auto& [n, action] : actions_)
    if (n == pumps) action();
  if (everyPump) everyPump();
  CNST::MainWindowHost::DoEvents();
}

void PumpHost::SetSolutionCountCaption(const std::string& text) {
  captions.push_back(text);
  CNST::MainWindowHost::SetSolutionCountCaption(text);
}

void PumpHost::SetBusyPointer(bool on) {
  busy.push_back(on);
  CNST::MainWindowHost::SetBusyPointer(on);
}

void CommandsTest::SetUp() {
  InputTest::SetUp();
  // The folder name joins the process id and the test's name, so separate tests and runs do not
  // share a folder; remove_all first clears anything left under that name.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("kestrovan-commands-" + std::to_string(::getpid()) + "-" +
       testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  folder_ = root.string();
  // The trailing slash lets the engine append file names such as "stats.sdu" directly.
  CNST::AppFolder = folder_ + "/";
}

void CommandsTest::TearDown() {
  InputTest::TearDown();
  std::filesystem::remove_all(folder_);
}

void CommandsTest::NewGame(const std::string& board) {
  fixture::LoadBoardAllCandidates(board);
  CNST::StartGame(CNST::StartKindNew);
  // Not modified: the imports ask no save question unless a test says so.
  CNST::GameModified = false;
}

bool CommandsTest::State::operator==(const State& o) const {
  // memcmp compares the raw words, so any difference, including one in the border row and column
  // 0, makes the states unequal.
  return std::memcmp(cells, o.cells, sizeof cells) == 0 && std::memcmp(history, o.history, sizeof history) == 0 &&
         solveTechniques == o.solveTechniques && historyCount == o.historyCount &&
         undoPosition == o.undoPosition && givenCount == o.givenCount && gameLevel == o.gameLevel &&
         solutionsText == o.solutionsText;
}

CommandsTest::State CommandsTest::Capture() {
  State s;
  std::memcpy(s.cells, CNST::Cells, sizeof s.cells);
  std::memcpy(s.history, CNST::GridHistory, sizeof s.history);
  s.solveTechniques = CNST::SolveTechniques;
  s.historyCount = CNST::HistoryCount;
  s.undoPosition = CNST::UndoPosition;
  s.givenCount = CNST::GivenCount;
  s.gameLevel = CNST::GameLevel;
  s.solutionsText = CNST::SolutionsText;
  return s;
}

std::string GivensOf() {
  std::string s;
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c) {
      // Cells is indexed [column][row], so the inner loop over c reads one row left to right.
      const int32_t w = CNST::Cells[c][r];
      s += (w & CNST::GivenBit) ? char('0' + CNST::LowestDigit(w)) : '.';
    }
  return s;
}

}  // namespace mwtest
