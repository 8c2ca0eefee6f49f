/*
 * Puts the state of the engine and of each window file back to its start values in one call. It
 * calls each file's Reset function in turn, the engine's first, and passes null to the engine host
 * and to the print-preview and configure hook setters.
 */
#include "mainwindow/program_state.h"

#include "configure/configure_hooks.h"
#include "configure/frm_configure.h"
#include "engine/cnst.h"
#include "gamefiles/frm_about.h"
#include "gamefiles/frm_file.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/main_window_host.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"
#include "printing/print_preview.h"
#include "printing/print_run.h"

namespace CNST {

// A new file with state adds its reset here, and its variables to the tests' state table.
void ResetProgramState() {
  ResetEngineState();
  SetHost(nullptr);
  ResetMainWindowHost();
  ResetStartup();
  ResetSettingsStore();
  ResetPrimitives();
  ResetBoardInput();
  ResetBoardRenderer();
  ResetToolbar();
  ResetGameFlow();
  ResetSolveTimer();
  SetPrintPreviewHooks(nullptr);
  ResetPrintRun();
  ResetFileDialogState();
  ResetAboutBox();
  ResetConfigureState();
  SetConfigureHooks(nullptr);
}

}  // namespace CNST
