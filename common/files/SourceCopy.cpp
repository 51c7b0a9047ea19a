// Copying an opened source into a scratch file, and removing a moved source only while it is
// the file that was copied.
#include "common/files/SourceCopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/base/SystemError.h"
#include "common/files/FileSystemCalls.h"

namespace veskolm::common {
namespace {

// Whether a failed reflink or in-kernel copy only says that it is not offered for these files
// (another file system, or one without it), so that the next way is to be tried.
bool NotOffered(int error) {
  return error == EOPNOTSUPP || error == ENOTTY || error == EXDEV || error == EINVAL ||
         error == ENOSYS;
}

int CopyBytes(int in, int out) {
  // A reflink shares the source's blocks where the file system offers it: nothing is copied.
  if (sys::CloneFile(in, out) == 0) return 0;
  if (!NotOffered(errno)) return errno;
  for (;;) {
    ssize_t copied = sys::CopyFileRange(in, out, 1 << 30);
    if (copied == 0) return 0;
    if (copied > 0) continue;
    if (errno == EINTR) continue;
    if (!NotOffered(errno)) return errno;
    break;  // not offered between these files: copy through a buffer
  }
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    for (ssize_t done = 0; done < got;) {
      ssize_t put = sys::Write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += put;
    }
  }
}

}  // namespace

std::uint32_t CopySource::Open(const std::string& vPath, bool vClaim) {
  path_ = vPath;
  // Mended: a link was followed (copying someone else's file into the archive), a named pipe
  // blocked the open for good and a device was read until the disk was full. Only a regular file
  // is copied: a link is not opened, and nothing else is read.
  fd_ = UniqueFd(
      sys::Open(vPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
  if (!fd_) return errno == ELOOP ? kSystemErrorAccessDenied : SystemErrorCode(errno, vPath);
  if (::fstat(fd_.Get(), &stat_) != 0) return SystemErrorCode(errno, vPath);
  if (!S_ISREG(stat_.st_mode)) return kSystemErrorAccessDenied;
  if (!vClaim) return 0;
  // Where the file system keeps no locks the move goes on unclaimed, as it always did.
  if (::flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    return kSystemErrorSharingViolation;
  }
  // The mover before us may have finished while we waited: then this is no longer the input.
  if (StillNamed()) return 0;
  struct stat now {};
  if (::lstat(vPath.c_str(), &now) != 0) return SystemErrorCode(errno, vPath);
  return kSystemErrorSharingViolation;
}

bool CopySource::StillNamed() const { return NamesFile(path_, stat_); }

std::uint32_t CopySource::RemoveMoved(bool& vKept) const {
  if (!StillNamed()) {
    vKept = true;
    return 0;
  }
  if (sys::Unlink(path_.c_str()) == 0) return 0;
  const int error = errno;
  // Taken away between the test and the removal: what is gone was not ours to keep either.
  if (error == ENOENT) {
    vKept = true;
    return 0;
  }
  return SystemErrorCode(error, path_);
}

std::uint32_t CopyToScratch(const CopySource& vSource, const std::string& vTarget,
                            ScratchFile& vScratch, struct stat& vCopy, bool vDurable,
                            bool vForFreeName) {
  const mode_t mode = vSource.Stat().st_mode & 07777;
  if (int error = vForFreeName ? vScratch.CreateForFreeName(vTarget, mode)
                               : vScratch.Create(vTarget, mode)) {
    return SystemErrorCode(error, vTarget);
  }
  int error = CopyBytes(vSource.Fd(), vScratch.Fd());
  if (error == 0) {
    const struct timespec times[2] = {vSource.Stat().st_atim, vSource.Stat().st_mtim};
    ::futimens(vScratch.Fd(), times);
    if (vDurable && sys::Fsync(vScratch.Fd()) != 0) error = errno;
  }
  if (error == 0 && ::fstat(vScratch.Fd(), &vCopy) != 0) error = errno;
  const int closeError = vScratch.CloseWriting();
  if (error == 0) error = closeError;
  if (error != 0) {
    vScratch.Discard();
    return SystemErrorCode(error, vTarget);
  }
  return 0;
}

int SyncFolderOf(const std::string& vPath) {
  const auto slash = vPath.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : slash == 0 ? "/" : vPath.substr(0, slash);
  // A folder that may not be read cannot be synced; its entries reach the disk in their time.
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return 0;
  if (sys::Fsync(fd.Get()) == 0 || errno == EINVAL) return 0;
  return errno;
}

bool NamesFile(const std::string& vPath, const struct stat& vIdentity) {
  struct stat named {};
  return ::lstat(vPath.c_str(), &named) == 0 && named.st_dev == vIdentity.st_dev &&
         named.st_ino == vIdentity.st_ino;
}

}  // namespace veskolm::common
