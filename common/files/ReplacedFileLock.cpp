// The lock of a file replaced by rename.
#include "common/files/ReplacedFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "common/files/FileSystemCalls.h"

namespace veskolm::common {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Any descriptor of the file serves for the lock alone; a file the process may write but not
// read still opens for writing.
int OpenForLocking(const std::string& path, ReplacedFileLock::Access access) {
  if (access == ReplacedFileLock::Access::kAppend) {
    return sys::Open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  return fd;
}

bool LocksUnsupported(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL; }

}  // namespace

int LockExclusive(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return 0;
  return LocksUnsupported(errno) ? 1 : -1;
}

std::error_code ReplacedFileLock::Acquire(const std::string& path, Access access) {
  Release();
  for (;;) {
    UniqueFd fd(OpenForLocking(path, access));
    if (!fd) return LastError();
    const int result = LockExclusive(fd.Get());
    if (result > 0) {
      if (::fstat(fd.Get(), &locked_) != 0) return LastError();
      fd_ = std::move(fd);
      return {};
    }
    if (result < 0) return LastError();
    // The holder before us may have renamed a new copy into place: then we hold the lock of a
    // file that is no longer the log, and must lock the one that is.
    struct stat current {};
    if (::fstat(fd.Get(), &locked_) != 0) return LastError();
    if (::stat(path.c_str(), &current) == 0 && current.st_dev == locked_.st_dev &&
        current.st_ino == locked_.st_ino) {
      fd_ = std::move(fd);
      return {};
    }
  }
}

std::error_code ReplacedFileLock::Relock(UniqueFd fd, dev_t dev, ino_t ino,
                                         const std::string& path) {
  Release();
  if (!fd) return std::make_error_code(std::errc::bad_file_descriptor);
  if (LockExclusive(fd.Get()) < 0) return LastError();
  struct stat current {};
  if (::stat(path.c_str(), &current) != 0) return LastError();
  // Another writer's cut renamed a new file over the name while this one was let go.
  if (current.st_dev != dev || current.st_ino != ino) {
    return std::error_code(ESTALE, std::generic_category());
  }
  locked_ = current;
  fd_ = std::move(fd);
  return {};
}

UniqueFd ReplacedFileLock::UnlockKeepingOpen() {
  if (fd_) ::flock(fd_.Get(), LOCK_UN);
  return std::move(fd_);
}

}  // namespace veskolm::common
