/*
 * Defines the installer's shared globals with their start values. Also holds the home-folder
 * lookup that the default install folder is built from.
 */
#include "installer/installer_state.h"

#include <cstdlib>

namespace MORVCNST {

std::string MessageText;
std::string MessageTitle;
int32_t MessageFlags = 0;
int32_t MessageHelpContext = 0;
int32_t MessageResult = 0;
int64_t MessageInput1 = 0;
int64_t MessageInput2 = 0;
int32_t SnapCursorToDefault = 0;
std::string LastErrorText;
int32_t TwipsPerPixelX = 0;
int32_t TwipsPerPixelY = 0;
std::string InstallFolder;
std::string SourceFolder;
int32_t ShortcutsCreated = 0;

void ResetInstallerState() {
  MessageText.clear();
  MessageTitle.clear();
  MessageFlags = 0;
  MessageHelpContext = 0;
  MessageResult = 0;
  MessageInput1 = 0;
  MessageInput2 = 0;
  SnapCursorToDefault = 0;
  LastErrorText.clear();
  TwipsPerPixelX = 0;
  TwipsPerPixelY = 0;
  InstallFolder.clear();
  SourceFolder.clear();
  ShortcutsCreated = 0;
}

// Trailing slashes are stripped but a lone "/" is kept, so "/home/u//" gives "/home/u". An unset
// or empty HOME falls back to "/".
std::string HomeFolder() {
  const char* h = std::getenv("HOME");
  std::string home = h != nullptr ? h : "";
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home.empty() ? "/" : home;
}

// The root case is handled on its own so the result is "/Kestrovan" rather than "//Kestrovan".
std::string DefaultInstallFolder() {
  const std::string home = HomeFolder();
  return home == "/" ? "/Kestrovan" : home + "/Kestrovan";
}

}  // namespace MORVCNST
