// File access as an unprivileged user: as root no mode stops a read or a write, so a test takes
// that user's identity around the one step that should be denied. The identity is the thread's
// file-system one only, and every file access of the thread is that user's while it holds
// (who may not enter the build tree or the clone): hold it only around what the test means to
// deny.
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

namespace testsupport {

// As root, the thread's file access runs as an unprivileged user while the guard lives;
// any other user keeps its own.
class UnprivilegedFileAccess {
 public:
  UnprivilegedFileAccess() {
    if (::geteuid() == 0) {
      ::setfsuid(65534);
      dropped_ = true;
    }
  }
  ~UnprivilegedFileAccess() {
    if (dropped_) ::setfsuid(0);
  }
  UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
  UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

 private:
  bool dropped_ = false;
};

}  // namespace testsupport
