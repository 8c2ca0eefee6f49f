#include "gamefiles/frm_solutions.h"

#include <cmath>

#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"

frmSolutions::frmSolutions() {
  setCaption("Solutions");
  move(0, 0, 5000, 6000);
}

void frmSolutions::Form_Load() {
  CNST::PlaceForm(*this, CNST::SolutionsFormLeft, CNST::SolutionsFormTop,
                  CNST::SolutionsFormWidth, CNST::SolutionsFormHeight);
  CNST::SolutionsFormOpen = true;
}

void frmSolutions::Form_Unload(int&) {
  CloseForm();
  CNST::SolutionsFormOpen = false;
}

void frmSolutions::CloseForm() {
  if (!forms::loaded<frmSolutions>()) return;
  frmSolutions& f = forms::form<frmSolutions>();
  if (f.windowState() == forms::vbMinimized) return;
  CNST::SolutionsFormLeft = int32_t(std::nearbyint(f.left()));
  CNST::SolutionsFormTop = int32_t(std::nearbyint(f.top()));
}

void frmSolutions::SetCountCaption(const std::string&) {}
