// Whether another copy of the main program runs for this user: the first copy holds an
// exclusive lock (flock) on a file for its whole life, and the system drops the lock when the
// process ends, however it ends. The file lies in $XDG_RUNTIME_DIR, else in the per-user
// product folder.
#pragma once

#include <string>

#include "common/base/UniqueFd.h"

namespace veskolm::gui::main {

class PreviousInstance {
 public:
  // Takes the lock of the program named vProgramName when it is free. vFallbackFolder holds the
  // lock file when $XDG_RUNTIME_DIR names no folder; it is created when missing.
  PreviousInstance(const std::string& vProgramName, const std::string& vFallbackFolder);

  // True when another copy holds the lock. A lock that cannot be taken for any other reason
  // (no folder for the file, a file system without locks) lets this copy run.
  bool PrevInstance() const { return prevInstance_; }

  // The lock file for the program.
  static std::string LockFilePath(const std::string& vProgramName,
                                  const std::string& vFallbackFolder);

 private:
  // Held open, never inherited by programs this one starts, which would keep the lock after it.
  common::UniqueFd lock_;
  bool prevInstance_ = false;
};

}  // namespace veskolm::gui::main
