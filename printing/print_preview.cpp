#include "printing/print_preview.h"

#include "configure/frm_configure.h"
#include "forms/form.h"

namespace CNST {

namespace {

// The Print page of the configuration window, read only while the window is loaded, so a
// redraw never loads it.
class PrintPageHooks : public PrintPreviewHooks {
 public:
  bool CurrentGameChosen() override {
    return forms::loaded<frmConfigure>() && forms::form<frmConfigure>().optPrintGame(0).value();
  }
  bool AspectTicked() override {
    return forms::loaded<frmConfigure>() && forms::form<frmConfigure>().chkAspect.value() == 1;
  }
  void picPrintPreview_Paint() override {
    if (forms::loaded<frmConfigure>()) forms::form<frmConfigure>().picPrintPreview_Paint();
  }
  void chkAspect_Click() override {
    if (forms::loaded<frmConfigure>()) forms::form<frmConfigure>().chkAspect_Click();
  }
};

PrintPageHooks pageHooks;
PrintPreviewHooks* current = &pageHooks;

}  // namespace

PrintPreviewHooks& PrintPreview() { return *current; }

void SetPrintPreviewHooks(PrintPreviewHooks* hooks) { current = hooks ? hooks : &pageHooks; }

}  // namespace CNST
