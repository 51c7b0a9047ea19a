// An advisory lock on a file that its writers replace by renaming a new copy over it (a cyclic
// log read and rewritten whole). Writers in other threads or programs that take the same lock
// before reading the file wait for each other, so none of them rewrites from a stale copy and
// loses the lines another one added.
#pragma once

#include <sys/stat.h>

#include <string>
#include <system_error>

#include "common/base/UniqueFd.h"

namespace veskolm::common {

// Waits for the exclusive lock of an open file: 0 when it is held, 1 where the file system keeps
// no locks (the holder goes on unguarded), -1 with errno set when it failed.
int LockExclusive(int fd);

class ReplacedFileLock {
 public:
  ReplacedFileLock() = default;
  ReplacedFileLock(const ReplacedFileLock&) = delete;
  ReplacedFileLock& operator=(const ReplacedFileLock&) = delete;

  enum class Access {
    kLockOnly,  // any descriptor that can hold the lock
    kAppend,    // read and append: the holder adds to the file through Fd()
  };

  // Waits for the exclusive lock of the file that `path` names now, creating an empty file when
  // there is none. A copy renamed over the file while this call waited is noticed, and its lock
  // is taken instead. Where the file system keeps no locks, the file is opened unlocked and the
  // call succeeds. Fails when the file can be neither opened nor created (with kAppend: not
  // opened for reading and appending).
  std::error_code Acquire(const std::string& path, Access access = Access::kLockOnly);

  // Takes the lock again through a descriptor kept from UnlockKeepingOpen (of the file that
  // Locked() named then, `dev` and `ino`), when `path` still names that file; Locked() is then
  // what stat says of it. Fails (and closes the descriptor) when the file was replaced or
  // removed meanwhile: the caller acquires the name anew.
  std::error_code Relock(UniqueFd fd, dev_t dev, ino_t ino, const std::string& path);

  // Lets go of the lock (also when the object ends).
  void Release() { fd_.Reset(); }

  // Lets go of the lock and hands the file, still open, to the caller.
  UniqueFd UnlockKeepingOpen();

  bool Held() const { return fd_.Valid(); }

  // The locked file, open as Acquire was asked to; -1 while nothing is held.
  int Fd() const { return fd_.Get(); }
  // What fstat said of the locked file when the lock was taken.
  const struct stat& Locked() const { return locked_; }

 private:
  UniqueFd fd_;
  struct stat locked_ {};
};

}  // namespace veskolm::common
