// The shell's special folders and launcher files.
#include "forms/shell.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "forms/files.h"
#include "forms/runtime_error.h"

namespace forms {

namespace {

// Marked noreturn, so a function such as specialFolder may end in raise(5) with no return after
// it.
[[noreturn]] void raise(int32_t number) { throw RuntimeError::of(number); }

// An unset variable and an empty one both come back as "".
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

// HOME, or 76 when it is unset or empty.
std::string home() {
  std::string h = env("HOME");
  if (h.empty()) raise(76);
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  // Trailing slashes were trimmed above while keeping one character, so "/home/u//" becomes
  // "/home/u" and "/" stays "/".
  return h;
}

// An XDG base folder from its variable (used only when absolute), else HOME + fallback.
std::string xdgBase(const char* variable, const char* fallback) {
  const std::string v = env(variable);
  // A relative value is ignored: XDG_CONFIG_HOME="cfg" falls back to HOME + "/.config", and an
  // unset HOME then raises 76.
  if (!v.empty() && v.front() == '/') return v;
  return home() + fallback;
}

// The desktop folder as user-dirs.dirs names it ("$HOME/..." or an absolute path), or "".
std::string userDirsDesktop() {
  // A file that cannot be opened makes the first getline fail, so the result is "".
  std::ifstream in(xdgBase("XDG_CONFIG_HOME", "/.config") + "/user-dirs.dirs");
  std::string line;
  std::string found;
  while (std::getline(in, line)) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] == '#') continue;
    const std::string key = "XDG_DESKTOP_DIR=";
    // The key must follow the leading blanks exactly, with no spaces before "=".
    if (line.compare(i, key.size(), key) != 0) continue;
    std::string v = line.substr(i + key.size());
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.pop_back();
    // Quotes are removed only when both ends carry one, after trailing blanks and CR are trimmed.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    std::string value;
    for (size_t k = 0; k < v.size(); ++k) {
      // A backslash keeps the next character literally; a lone backslash at the end is kept as is.
      if (v[k] == '\\' && k + 1 < v.size()) ++k;
      value += v[k];
    }
    // "$HOME" is replaced only when a '/' or the end follows: "$HOME/Work" becomes HOME + "/Work",
    // while "$HOMEX" is not replaced and is then skipped as relative.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
      value = home() + value.substr(5);
    else if (value.empty() || value.front() != '/')
      continue;
    // A relative value is skipped without clearing an earlier absolute one.
    found = value;  // the last definition counts
  }
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  return found;
}

}  // namespace

std::string Shell::specialFolder(const std::string& name) const {
  if (name == "Desktop") {
    std::string folder = userDirsDesktop();
    // The fallback serves whenever user-dirs.dirs gives no usable value.
    if (folder.empty()) folder = home() + "/Desktop";
    // Unlike Programs, the desktop folder is never created here.
    if (!folderExists(folder)) raise(76);
    return folder;
  }
  if (name == "Programs") {
    const std::string folder = xdgBase("XDG_DATA_HOME", "/.local/share") + "/applications";
    std::error_code ec;
    // The error_code keeps a failed creation from throwing; the existence check below decides
    // instead.
    std::filesystem::create_directories(folder, ec);
    if (!folderExists(folder)) raise(76);
    return folder;
  }
  raise(5);
}

std::string desktopEntryEscape(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string desktopExecQuote(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // The entry escapes run over the quoted text, so a backslash is doubled twice: a\b becomes
  // "a\\b", then "a\\\\b".
  return desktopEntryEscape(quoted);
}

std::string Shortcut::entryText(const std::string& path) const {
  // The check runs before any text is built, so save writes nothing for such a target.
  if (targetPath.find('=') != std::string::npos) raise(5);
  std::string name = std::filesystem::path(path).filename().string();
  // Only a dot after the first character ends the name: "Editor.desktop" gives "Editor", ".hidden"
  // stays whole.
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
    name = name.substr(0, dot);
  std::string t = "[Desktop Entry]\n";
  t += "Type=Application\n";
  t += "Name=" + desktopEntryEscape(name) + "\n";
  t += "Comment=" + desktopEntryEscape(description) + "\n";
  t += "Exec=" + desktopExecQuote(targetPath) + "\n";
  t += "Path=" + desktopEntryEscape(workingDirectory) + "\n";
  t += "Icon=" + desktopEntryEscape(iconLocation) + "\n";
  t += "Terminal=false\n";
  t += "Categories=" + desktopEntryEscape(categories) + "\n";
  return t;
}

void Shortcut::save(const std::string& path) const {
  writeTextFile(path, entryText(path));
  // The mode is set after writing, so a failed chmod raises 70 with the entry already on disk.
  if (::chmod(path.c_str(), 0755) != 0) raise(70);
}

}  // namespace forms
