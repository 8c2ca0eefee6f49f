#include "gamefiles/frm_solutions.h"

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
  CNST::RememberFormRectangle(forms::form<frmSolutions>(), CNST::SolutionsFormLeft,
                              CNST::SolutionsFormTop);
}

void frmSolutions::SetCountCaption(const std::string&) {}

void frmSolutions::ShowSolutions() {}
