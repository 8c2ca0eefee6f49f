/*
 * Builds and removes the input tests' main window, and converts between board cells, pixels,
 * selections and candidate words. SetUp resets the program state, builds the window without its
 * start-up, shows and lays it out, records one undo step and starts recording board drawing.
 * TearDown removes the shift-state query, the forms and the sound port. The text helpers let tests
 * write selections as "c,r" pairs and candidates as digit strings.
 */
#include "input_fixture.h"

#include <sstream>

#include "engine/cnst.h"
#include "mainwindow/program_state.h"
#include "fixture.h"
#include "forms/keyboard.h"
#include "forms/testing/testing.h"
#include "forms/testing/form_without_load.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/toolbar.h"

namespace mwtest {

void InputTest::SetUp() {
  CNST::ResetProgramState();
  ApplyStartupDefaults();
  forms::Sound::setPort(&sound_);
  main_ = &forms::testing::formWithoutLoad<frmMain>();
  // Shown at its design size, as the start-up leaves it.
  main_->show();
  CNST::LayoutMainForm();
  // The one-step history is taken with the game marked unmodified, so the set-up itself is no
  // change.
  CNST::PushUndoStep();
  CNST::GameModified = false;
  main_->picBoard.startRecording();
}

void InputTest::TearDown() {
  forms::testing::setShiftStateQuery(nullptr);
  forms::testing::resetForms();
  forms::Sound::setPort(nullptr);
}

int InputTest::Draws() {
  int n = 0;
  // Taking the recording clears it, so each call counts only the draws since the previous one.
  for (const forms::SurfaceCall& c : main_->picBoard.takeRecording()) n += c.name == "bitBlt";
  return n;
}

float InputTest::CentreX(int32_t col) { return float(CNST::ColumnLeft(col) + CNST::CellWidth / 2); }
float InputTest::CentreY(int32_t row) { return float(CNST::RowTop(row) + CNST::CellHeight / 2); }

void InputTest::Select(const std::string& cells) {
  CNST::ClearCellFlags(CNST::SelectedBit);
  std::istringstream in(cells);
  int c = 0, r = 0;
  char comma = 0;
  while (in >> c >> comma >> r) CNST::Cells[c][r] |= CNST::SelectedBit;
}

std::string InputTest::Selection() {
  std::string s;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if (CNST::Cells[c][r] & CNST::SelectedBit) s += (s.empty() ? "" : " ") + std::to_string(c) + "," + std::to_string(r);
  return s;
}

}  // namespace mwtest

namespace mwtest {

int32_t Digits(const std::string& digits) {
  int32_t w = 0;
  for (char ch : digits)
    if (ch >= '1' && ch <= '9') w |= CNST::Bit[ch - '0'];
  return w;
}

std::string DigitsOf(int32_t word) {
  std::string s;
  for (int d = 1; d <= 9; ++d)
    if (word & CNST::Bit[d]) s += char('0' + d);
  return s;
}

}  // namespace mwtest
