/*
 * Each RealConfigureHooks method passes its call on unchanged to the same-named CNST function or
 * to the main window form, so the configuration window reaches outside code only through
 * ConfigureCalls(). A file-level RealConfigureHooks is the default target, and SetConfigureHooks
 * only swaps the pointer that ConfigureCalls returns through.
 */
#include "configure/configure_hooks.h"

#include "engine/cells.h"
#include "engine/solver.h"
#include "engine/technique.h"
#include "forms/form.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"

namespace CNST {

// The CNST:: prefix is required: inside a member, the bare name would find this method and call
// itself forever.
void RealConfigureHooks::LayoutMainForm() { CNST::LayoutMainForm(); }
void RealConfigureHooks::DrawBoard() { CNST::DrawBoard(); }
void RealConfigureHooks::RefreshMainForm() { forms::form<frmMain>().refresh(); }
void RealConfigureHooks::SetMainBackColor(int32_t color) {
  forms::form<frmMain>().setBackColor(color);
}
void RealConfigureHooks::SetContrastTextColor() { CNST::SetContrastTextColor(); }
void RealConfigureHooks::SetDefaultLook() { CNST::SetDefaultLook(); }
void RealConfigureHooks::PlaceForm(forms::Form& window, int32_t& left, int32_t& top,
                                   int32_t& width, int32_t& height) {
  CNST::PlaceForm(window, left, top, width, height);
}
void RealConfigureHooks::RunAlertLogic(int32_t mode) { CNST::RunAlertLogic(mode); }
void RealConfigureHooks::RateGame() { CNST::RateGame(); }
void RealConfigureHooks::ClearCellFlags(int32_t mask) { CNST::ClearCellFlags(mask); }
std::string RealConfigureHooks::CellName(int32_t col, int32_t row) {
  return CNST::CellName(col, row);
}

namespace {
RealConfigureHooks realHooks;
// Starts at the file's own real hooks, so ConfigureCalls has a target before any SetConfigureHooks
// call.
ConfigureHooks* current = &realHooks;
}  // namespace

ConfigureHooks& ConfigureCalls() { return *current; }
// Only the pointer is kept; an installed recorder must stay alive until another call replaces it.
void SetConfigureHooks(ConfigureHooks* hooks) { current = hooks ? hooks : &realHooks; }

}  // namespace CNST
