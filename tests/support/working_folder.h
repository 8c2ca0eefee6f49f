// The process's working folder in a test: moved into a folder of the test's own for the
// guard's lifetime, and a folder the test may deny entry to, whoever runs it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "support/unprivileged_file_access.h"

namespace testsupport {

// Runs the process in a folder for the guard's lifetime; the folder it ran in comes back
// after, also when the folder has gone meanwhile.
class InWorkingFolder {
 public:
  explicit InWorkingFolder(const std::string& path) : back_(::open(".", O_PATH | O_DIRECTORY)) {
    entered_ = back_ >= 0 && ::chdir(path.c_str()) == 0;
  }
  ~InWorkingFolder() {
    if (back_ < 0) return;
    if (entered_) (void)!::fchdir(back_);
    ::close(back_);
  }
  InWorkingFolder(const InWorkingFolder&) = delete;
  InWorkingFolder& operator=(const InWorkingFolder&) = delete;
  bool entered() const { return entered_; }

 private:
  int back_;
  bool entered_ = false;
};

// A folder nothing below can be reached through while deny() holds: its mode is 0, and as root
// (whom modes do not stop) this thread's file access drops the privilege that passes modes.
// allow() and the end of the guard put everything back.
class NoEntryFolder {
 public:
  explicit NoEntryFolder(std::string path) : path_(std::move(path)) {
    ::chmod(path_.c_str(), 0700);
  }
  ~NoEntryFolder() { allow(); }
  NoEntryFolder(const NoEntryFolder&) = delete;
  NoEntryFolder& operator=(const NoEntryFolder&) = delete;

  void deny() {
    if (denied_) return;
    denied_ = true;
    ::chmod(path_.c_str(), 0);
    as_.emplace();
  }
  void allow() {
    if (!denied_) return;
    denied_ = false;
    as_.reset();
    ::chmod(path_.c_str(), 0700);
  }
  // Whether deny() really keeps this thread out of the folder here (a file system that
  // ignores modes would not).
  bool works() {
    deny();
    struct stat st {};
    const bool out = ::stat((path_ + "/.").c_str(), &st) != 0;
    allow();
    return out;
  }

 private:
  std::string path_;
  bool denied_ = false;
  std::optional<UnprivilegedFileAccess> as_;
};

}  // namespace testsupport
