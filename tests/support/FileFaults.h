// Runs an operation once for every file system call it makes, with that call failing through
// the fault seam (common/files/FileSystemCalls.h), so that a test can check after each failure
// that no input file was lost and nothing half-written remains; or with a look at the files just
// before that call, which is what a writer killed at that moment would leave.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "common/files/FileSystemCalls.h"

namespace veskolm::testing {

// For n = 1, 2 ...: `prepare`, then `operation` with the nth call of `calls` failing with
// `error`, then `check` with n and whether the fault fired; ends after the first run in which
// no call failed (the operation made fewer than n calls).
inline void EveryFailurePoint(common::FileCallSet calls, int error,
                              const std::function<void()>& prepare,
                              const std::function<void()>& operation,
                              const std::function<void(long, bool)>& check) {
  for (long n = 1; n < 1000; ++n) {
    prepare();
    bool fired = false;
    {
      common::ScopedFileFault fault(calls, n, error);
      operation();
      fired = fault.Failed() > 0;
    }
    check(n, fired);
    if (!fired) return;
  }
  FAIL() << "the operation never ran without a fault";
}

// For n = 1, 2 ...: `prepare`, then `operation` with `look` (given n) run just before its nth
// call of `calls`; ends after the first run that made fewer than n calls.
inline void AtEveryCall(common::FileCallSet calls, const std::function<void()>& prepare,
                        const std::function<void()>& operation,
                        const std::function<void(long)>& look) {
  for (long n = 1; n < 1000; ++n) {
    prepare();
    common::ScopedFileCallAction action(calls, n, [&] { look(n); });
    operation();
    if (!action.Ran()) return;
  }
  FAIL() << "the operation never ended before its look";
}

}  // namespace veskolm::testing
