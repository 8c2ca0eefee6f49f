// A folder made read-only for the lifetime of the guard. As root, permissions do not stop a
// write, so the guard also takes the file-system identity of an unprivileged user: every file
// access of the thread is then that user's, who may not enter the build tree or the clone.
// Hold it only around what the test means to deny (a window that lists folders as it is
// built comes up first).
#pragma once

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace testsupport {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
    ::chmod(path_.c_str(), 0555);
    if (::geteuid() == 0) {
      ::setfsuid(65534);
      dropped_ = true;
    }
  }
  ~ReadOnlyFolder() {
    if (dropped_) ::setfsuid(0);
    ::chmod(path_.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::string path_;
  bool dropped_ = false;
};

}  // namespace testsupport
