// The calling thread's CPU time: what a call spends itself, however busy the machine is.
#pragma once

#include <time.h>

namespace testsupport {

inline double ThreadCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace testsupport
