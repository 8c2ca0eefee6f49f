// Shared set-up of the grid-edit, puzzle-text and logic command tests: the main window of the
// input tests, games started from boards of the engine's fixture language, and a window host
// that runs an action at its n-th pump.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/cnst.h"
#include "input_fixture.h"
#include "mainwindow/main_window_host.h"

namespace mwtest {

// The main window's host, passing events as in the program, that also runs an action at the
// n-th DoEvents (1-based) and records the count captions it passes on to the solutions window.
class PumpHost : public CNST::MainWindowHost {
 public:
  PumpHost();
  ~PumpHost() override;
  PumpHost(const PumpHost&) = delete;
  PumpHost& operator=(const PumpHost&) = delete;

  void DoEvents() override;
  void SetSolutionCountCaption(const std::string& text) override;
  void SetBusyPointer(bool busy) override;
  void OnDoEvents(int n, std::function<void()> action) { actions_.emplace_back(n, std::move(action)); }

  // Runs at every DoEvents, after the action of its number.
  std::function<void()> everyPump;
  int pumps = 0;
  std::vector<std::string> captions;
  std::vector<bool> busy;

 private:
  std::vector<std::pair<int, std::function<void()>>> actions_;
};

class CommandsTest : public InputTest {
 protected:
  // The program folder (AppFolder, where a win writes "stats.sdu") is a temporary folder of
  // the test's own.
  void SetUp() override;
  void TearDown() override;
  // A new game on an 81-character board (unknown cells with all nine candidates), as the
  // program starts one: history, rating, alerts; not marked modified.
  static void NewGame(const std::string& board);
  // Every word of the board, the slots 0..103 and the engine values the commands may touch.
  struct State {
    int32_t cells[10][10];
    int32_t history[104][10][10];
    int32_t solveTechniques, historyCount, undoPosition, givenCount, gameLevel;
    std::string solutionsText;
    bool operator==(const State& o) const;
  };
  static State Capture();

  std::string folder_;
};

// The board's givens, 81 characters row by row ('.' for the other cells).
std::string GivensOf();

}  // namespace mwtest
