// The desktop shell: the user's special folders and launcher files (freedesktop Desktop
// Entries) that stand for shortcuts.
#pragma once

#include <string>

namespace forms {

class Shell {
 public:
  // "Desktop": the XDG desktop folder (XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs,
  // else $HOME/Desktop); raises 76 when it is missing or HOME is unset.
  // "Programs": $XDG_DATA_HOME/applications (by default ~/.local/share/applications), made
  // with its parents when missing; 76 when it cannot be made.
  // Any other name raises 5. The environment is read at every call.
  std::string specialFolder(const std::string& name) const;
};

// A launcher for a program, saved as a Desktop Entry.
class Shortcut {
 public:
  std::string description;
  std::string targetPath;
  std::string workingDirectory;
  std::string iconLocation;
  std::string categories;

  // The entry's text; Name is the base name of the file it is saved as. A target holding
  // "=" raises 5 (the Exec key forbids it).
  std::string entryText(const std::string& path) const;
  // Writes the entry atomically, executable (0755); raises the file layer's errors.
  void save(const std::string& path) const;
};

// The string escapes of a Desktop Entry value: "\\", "\n", "\t", "\r".
std::string desktopEntryEscape(const std::string& value);
// An Exec argument: quoted, with '"', '`', '$' and '\' escaped and '%' doubled, then the
// string escapes over the whole value.
std::string desktopExecQuote(const std::string& argument);

}  // namespace forms
