#include "printing/print_preview.h"

#include "configure/frm_configure.h"
#include "forms/form.h"

namespace CNST {

namespace {

// The Print page's choices, read only from a loaded window, so a redraw never loads it.
// stand-in for the preview itself until the Print page exists: nothing is painted.
class PrintPreviewStandIn : public PrintPreviewHooks {
 public:
  bool CurrentGameChosen() override {
    return forms::loaded<frmConfigure>() && forms::form<frmConfigure>().optPrintGame(0).value();
  }
  bool AspectTicked() override {
    return forms::loaded<frmConfigure>() && forms::form<frmConfigure>().chkAspect.value() == 1;
  }
  void picPrintPreview_Paint() override {}
  void chkAspect_Click() override {}
};

PrintPreviewStandIn standIn;
PrintPreviewHooks* current = &standIn;

}  // namespace

PrintPreviewHooks& PrintPreview() { return *current; }

void SetPrintPreviewHooks(PrintPreviewHooks* hooks) { current = hooks ? hooks : &standIn; }

}  // namespace CNST
