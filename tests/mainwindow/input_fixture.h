// Shared set-up of the board-input, toolbar and selection tests: the main window built without
// its start-up, laid out at its design size, with an empty board and a one-step history.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "forms/sound.h"
#include "forms/testing/scripted_dialogs.h"
#include "mainwindow/frm_main.h"

namespace mwtest {

class InputTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  frmMain& f() { return *main_; }
  // A key pressed and released on the board, with a shift state on the press.
  void Key(int code, int shift = 0) {
    int16_t k = int16_t(code);
    f().picBoard_KeyDown(k, shift);
  }
  void KeyUp(int code) {
    int16_t k = int16_t(code);
    f().picBoard_KeyUp(k, 0);
  }
  // The DrawBoard calls since the last call (each copies the board to the picture once).
  int Draws();
  // Centre pixel of a cell in the board picture.
  static float CentreX(int32_t col);
  static float CentreY(int32_t row);
  // Selects exactly these cells ("c,r c,r ...").
  static void Select(const std::string& cells);
  // The selected cells in scan order, as "c,r c,r ...".
  static std::string Selection();

  frmMain* main_ = nullptr;
  forms::testing::RecordingSoundPort sound_;
  forms::testing::ScriptedDialogs boxes_;
};

}  // namespace mwtest

namespace mwtest {
// The candidate bits of the digits in a text ("28" is {2, 8}).
int32_t Digits(const std::string& digits);
// The candidate digits of a word as text.
std::string DigitsOf(int32_t word);
}  // namespace mwtest
