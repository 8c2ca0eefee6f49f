// The print preview of the configuration window's Print page, as the board renderer keeps it
// in step with the board.
#pragma once

namespace CNST {

// What the renderer asks of the Print page while the configuration window is open.
class PrintPreviewHooks {
 public:
  virtual ~PrintPreviewHooks() = default;
  // The Current game option (optPrintGame(0)) is chosen.
  virtual bool CurrentGameChosen() = 0;
  // The Maintain aspect box (chkAspect) is ticked.
  virtual bool AspectTicked() = 0;
  virtual void picPrintPreview_Paint() = 0;
  virtual void chkAspect_Click() = 0;
};

// The hooks in use; tests may install others (nullptr puts the default back).
PrintPreviewHooks& PrintPreview();
void SetPrintPreviewHooks(PrintPreviewHooks* hooks);

}  // namespace CNST
