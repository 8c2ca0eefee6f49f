// A folder made read-only for the lifetime of the guard. As root, permissions do not stop a
// write, so the guard also drops the privilege that passes them (see UnprivilegedFileAccess).
// Hold it only around what the test means to deny (a window that lists folders as it is built
// comes up first).
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "support/unprivileged_file_access.h"

namespace testsupport {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
    ::chmod(path_.c_str(), 0555);
    as_.emplace();
  }
  ~ReadOnlyFolder() {
    as_.reset();
    ::chmod(path_.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::string path_;
  std::optional<UnprivilegedFileAccess> as_;
};

}  // namespace testsupport
