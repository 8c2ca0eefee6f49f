// File access without the privilege that passes every mode: as root no mode stops a read or a
// write, so a test drops that privilege around the one step that should be denied. Root then
// meets the modes of the test's own folders as their owner, so the folders stay where the test
// made them (under TMPDIR, whatever its mode) and the test's steps keep reaching them. The
// privilege is the calling thread's only, and every file access of the thread goes without it
// while the guard holds: hold it only around what the test means to deny.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace testsupport {

// While the guard lives, the calling thread's effective capabilities lack the two that pass
// file modes (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH); they stay permitted and come back after.
// A thread without them (any user but root) keeps what it has.
class UnprivilegedFileAccess {
 public:
  UnprivilegedFileAccess() {
    Capabilities c;
    if (!c.read()) return;
    dropped_ = c.data[0].effective & kBypass;
    c.data[0].effective &= ~kBypass;
    if (dropped_ != 0 && !c.write()) dropped_ = 0;
  }
  ~UnprivilegedFileAccess() {
    Capabilities c;
    if (dropped_ == 0 || !c.read()) return;
    c.data[0].effective |= dropped_;
    (void)c.write();
  }
  UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
  UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

 private:
  static constexpr uint32_t kBypass = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
  // The calling thread's capability sets, through the system calls themselves: they act on
  // the thread that calls them (pid 0), not on the whole process.
  struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    bool read() { return ::syscall(SYS_capget, &header, data) == 0; }
    bool write() { return ::syscall(SYS_capset, &header, data) == 0; }
  };
  uint32_t dropped_ = 0;
};

}  // namespace testsupport
