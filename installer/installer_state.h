// The installer's module state: the message variables, the folders and the counters that its
// windows and procedures share for the whole run.
#pragma once

#include <cstdint>
#include <string>

namespace MORVCNST {

// The next message: its text (CR breaks lines), caption, layout flags and help context.
extern std::string MessageText;
extern std::string MessageTitle;
extern int32_t MessageFlags;
extern int32_t MessageHelpContext;
// The answer: 1 OK, 6 Yes, 7 No, 2 Cancel; also the folder chooser's and the main window's.
extern int32_t MessageResult;
// The input fields' values when the message closed, in ten-thousandths.
extern int64_t MessageInput1;
extern int64_t MessageInput2;
// -1 while a focused button pulls the mouse pointer onto itself.
extern int32_t SnapCursorToDefault;
extern std::string LastErrorText;
// The screen's twips per pixel as whole numbers, saved at start-up.
extern int32_t TwipsPerPixelX;
extern int32_t TwipsPerPixelY;
// The chosen folder and the installer's own folder, both ending in "/".
extern std::string InstallFolder;
extern std::string SourceFolder;
extern int32_t ShortcutsCreated;

// Every variable back to its start value (tests start each case from here).
void ResetInstallerState();

// The default install folder: the home folder's "Kestrovan", absolute, without a trailing "/".
std::string DefaultInstallFolder();
// The home folder ("/" when HOME is unset).
std::string HomeFolder();

}  // namespace MORVCNST
