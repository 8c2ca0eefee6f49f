#include "printing/print_preview.h"

namespace CNST {

namespace {

// stand-in until the Print page exists: no option is chosen and nothing is painted.
class PrintPreviewStandIn : public PrintPreviewHooks {
 public:
  bool CurrentGameChosen() override { return false; }
  bool AspectTicked() override { return false; }
  void picPrintPreview_Paint() override {}
  void chkAspect_Click() override {}
};

PrintPreviewStandIn standIn;
PrintPreviewHooks* current = &standIn;

}  // namespace

PrintPreviewHooks& PrintPreview() { return *current; }

void SetPrintPreviewHooks(PrintPreviewHooks* hooks) { current = hooks ? hooks : &standIn; }

}  // namespace CNST
