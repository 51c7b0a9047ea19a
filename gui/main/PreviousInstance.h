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

  // True when another copy holds the lock. A lock on a file system without locks lets this
  // copy run.
  bool PrevInstance() const { return prevInstance_; }
  // Why the lock file could not be opened (a link or a folder in its place, no folder for it, no
  // right to it): then nobody can tell whether another copy runs, and this one must not start.
  // Empty when the file was opened.
  const std::string& LockError() const { return lockError_; }

  // The lock file for the program.
  static std::string LockFilePath(const std::string& vProgramName,
                                  const std::string& vFallbackFolder);

 private:
  // Held open, never inherited by programs this one starts, which would keep the lock after it.
  common::UniqueFd lock_;
  bool prevInstance_ = false;
  std::string lockError_;
};

}  // namespace veskolm::gui::main
