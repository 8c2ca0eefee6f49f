#include "gamefiles/frm_solutions.h"

#include "engine/generator.h"
#include "engine/solver.h"
#include "forms/dialogs.h"
#include "forms/files.h"
#include "forms/runtime_error.h"
#include "gamefiles/frm_file.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"

namespace CNST {

namespace {

constexpr const char* CRLF = "\r\n";
constexpr const char* Border = "+-------+-------+-------+";

// A solutions listing runs: only then does the window offer to stop.
bool ListingRuns() { return SearchRunning && SearchState == SearchStateSolutions; }

}  // namespace

std::string FormatSolutions(const std::string& text, int32_t format) {
  std::string out;
  const size_t n = text.size();
  if (format == 0) {
    out.reserve(n / 81 * 83);
    for (size_t at = 0; at + 81 <= n; at += 81) out.append(text, at, 81).append(CRLF);
    return out;
  }
  out.reserve(n / 81 * 14 * 27 + 200);
  for (size_t i = 1; i <= n; ++i) {
    if ((i - 1) % 27 == 0) out.append(Border).append(CRLF);
    if ((i - 1) % 3 == 0) out.append("| ");
    out += text[i - 1];
    out += ' ';
    if (i % 9 == 0) out.append("|").append(CRLF);
    if (i % 81 == 0) out.append(Border).append(CRLF).append(CRLF);
  }
  return out;
}

}  // namespace CNST

using namespace CNST;

frmSolutions::frmSolutions() {
  setCaption("Solutions");
  setBackColor(0xC0C0C0);
  setBorderStyle(2);
  move(0, 0, 3900, 5112);

  optSolutionsFormat.load(0);
  optSolutionsFormat.load(1);
  optSolutionsFormat(0).setCaption(" 1-81");
  optSolutionsFormat(0).placeTwips(240, 120, 975, 255);
  optSolutionsFormat(1).setCaption(" 9 x 9");
  optSolutionsFormat(1).placeTwips(240, 420, 975, 255);
  cmdSaveAsTextFile.setCaption("Save as text file");
  cmdSaveAsTextFile.placeTwips(1440, 180, 1455, 375);
  lblNumSolutions.setCaption("No solutions");
  lblNumSolutions.placeTwips(240, 720, 2655, 255);
  txtSolutions.setMultiLine(true);
  txtSolutions.setScrollBars(3);
  txtSolutions.placeTwips(240, 1200, 3375, 3615);

  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &optSolutionsFormat(0), &optSolutionsFormat(1), &cmdSaveAsTextFile}) {
    c->setFontName("Arial");
    c->setFontSize(8.4);
  }
  lblNumSolutions.setFontName("Arial");
  lblNumSolutions.setFontSize(12);
  txtSolutions.setFontName("Courier New");
  txtSolutions.setFontSize(8.4);

  for (int i = 0; i <= 1; ++i) optSolutionsFormat(i).onClick = [this, i] { optSolutionsFormat_Click(i); };
  cmdSaveAsTextFile.onClick = [this] { cmdSaveAsTextFile_Click(); };
  txtSolutions.onKeyDown = [this](int16_t& KeyCode, int Shift) { txtSolutions_KeyDown(KeyCode, Shift); };
}

void frmSolutions::Form_Load() {
  PlaceForm(*this, SolutionsFormLeft, SolutionsFormTop, SolutionsFormWidth, SolutionsFormHeight);
  // No option is on in the design, so this always runs its Click and ShowSolutions once.
  optSolutionsFormat(SolutionsFormat == 1 ? 1 : 0).setValue(true);
  SolutionsFormOpen = true;
}

void frmSolutions::Form_Resize() {
  if (windowState() == forms::vbMinimized) return;
  const double w = scaleWidth(), h = scaleHeight();
  if (w > 34) txtSolutions.setWidth(float(w - 35));
  if (h > 99) txtSolutions.setHeight(float(h - 100));
  RememberFormSize(*this, SolutionsFormWidth, SolutionsFormHeight);
}

void frmSolutions::Form_Unload(int&) {
  // Closing the window during its listing stops the listing, with no question, so no later
  // count caption loads the window again unseen.
  if (ListingRuns()) SearchRunning = false;
  CloseForm();
  SolutionsFormOpen = false;
}

void frmSolutions::Form_MouseDown(int, int, float, float) { OfferStopListing(); }

void frmSolutions::txtSolutions_KeyDown(int16_t& KeyCode, int) {
  // During a listing a key only asks; the text is rebuilt when the listing ends.
  if (OfferStopListing()) KeyCode = 0;
}

bool frmSolutions::OfferStopListing() {
  if (!ListingRuns()) return false;
  if (forms::MsgBox("Would you like to stop searching?",
                    forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) == forms::vbYes)
    SearchRunning = false;
  return true;
}

void frmSolutions::optSolutionsFormat_Click(int Index) {
  // No switch during a listing: the option goes back to the stored format.
  if (ListingRuns()) {
    if (Index != SolutionsFormat) optSolutionsFormat(SolutionsFormat == 1 ? 1 : 0).setValue(true);
    return;
  }
  SolutionsFormat = Index;
  ShowSolutions();
}

void frmSolutions::cmdSaveAsTextFile_Click() {
  // No modal dialog inside a listing's event pass.
  if (ListingRuns()) return;
  frmFile& d = PrepareFileDialog("Save Solution(s) As Text File", 1);
  d.show(1, this);
  if (MessageResult != AnswerOk) return;
  const std::string path = SelectedFileName;
  // The whole text as it stands, edits included, and one more line end.
  const std::string bytes = txtSolutions.text() + "\r\n";
  forms::Trap trap(LastErrorText, "Form Solutions Save");
  if (!trap([&] { forms::writeTextFile(path, bytes); }))
    forms::MsgBox("Unable to save file.\r\rThe file was not written; an earlier file of that name is unchanged.",
                  forms::vbOKOnly | forms::vbExclamation);
}

void frmSolutions::CloseForm() {
  if (!forms::loaded<frmSolutions>()) return;
  RememberFormRectangle(forms::form<frmSolutions>(), SolutionsFormLeft, SolutionsFormTop);
}

void frmSolutions::SetCountCaption(const std::string& text) {
  forms::form<frmSolutions>().lblNumSolutions.setCaption(text);
}

void frmSolutions::ShowSolutions() {
  txtSolutions.setText("");
  lblNumSolutions.setCaption(SolutionCountText(SolutionCount));
  txtSolutions.setText(FormatSolutions(SolutionsText, SolutionsFormat));
}
