// Folders that cannot be read and the table of them that the file windows share; a test denies
// them around one step with UnprivilegedFileAccess.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/unprivileged_file_access.h"

namespace testsupport {

// One folder that cannot be read. Paths are relative to a folder of the test's own.
struct UnreadableFolder {
  const char* what;
  const char* target;  // the folder a window is pointed at
  const char* locked;  // the folder whose rights are taken away: the target or one above it
  mode_t mode;         // its mode meanwhile
};

// clang-format off
inline const UnreadableFolder kUnreadableFolders[] = {
    {"a folder of mode 000",                        "locked",       "locked",     0000},
    {"a folder that lists but cannot be entered",   "names only",   "names only", 0444},
    {"a folder inside a folder of mode 000",        "locked/inner", "locked",     0000},
};
// clang-format on

// What each of them gives the program: permission denied, not a missing file or folder.
inline const std::string kDeniedError = "Permission denied, Error #70";

// Makes the row's folders under base and takes the rights away while the guard lives.
class LockedFolder {
 public:
  LockedFolder(const std::filesystem::path& base, const UnreadableFolder& row)
      : locked_(base / row.locked) {
    std::filesystem::create_directories(base / row.target);
    ::chmod(locked_.c_str(), row.mode);
  }
  ~LockedFolder() { ::chmod(locked_.c_str(), 0755); }
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;

 private:
  std::filesystem::path locked_;
};

}  // namespace testsupport
