// The Print button's run: the current game printed as its screen image, or pages of newly
// generated games with their solutions, on the default printer (else a PDF file).
#pragma once

#include <cstdint>
#include <string>

namespace forms {
class Surface;
}

namespace CNST {

// What the run of new games asks of the engine. Tests script results and stops through it;
// by default every call goes to the engine.
class PrintEngineHooks {
 public:
  virtual ~PrintEngineHooks() = default;
  // -1 a new puzzle is on the board, 0 the search was stopped.
  virtual int32_t GenerateNewGame();
  virtual void FillUnknownCells();
  // Applies the solve techniques without touching the undo history: -1 solved, -2 stopped,
  // 0 not solved.
  virtual int32_t SolveGame();
};
// The hooks in use; nullptr puts the engine back. The caller keeps ownership.
PrintEngineHooks& PrintEngine();
void SetPrintEngineHooks(PrintEngineHooks* hooks);

// The level word printed for a GameLevel ("None" for 0 and for any value outside 0..7).
std::string PrintLevelWord(int32_t level);
// The number of pages a page-count text asks for: its leading number rounded, 0 below 1,
// at most 99.
int32_t PrintPageCount(const std::string& text);
// A run of new games has the current game put away (from its start until its restore has
// put the game back): the preview then shows the searching banner.
bool PrintRunHoldsBoard();
// The searching banner, centred on the preview in its own font.
void DrawSearchingBanner(forms::Surface& preview);
// The message of a failed print, and the place its error is recorded at.
inline constexpr const char* PrintFailurePlace = "Form Configure cmdPrint_Click";
// The run's state and the engine hooks back to their start values.
void ResetPrintRun();

}  // namespace CNST
