// Moves with renameat2(RENAME_NOREPLACE), copies with O_EXCL.
#include "common/files/NoReplaceMove.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/base/SystemError.h"
#include "common/base/UniqueFd.h"
#include "common/files/FileSystemCalls.h"

namespace veskolm::common {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The code of a failed call that took both a source and a target: a missing source is
// reported for the source, anything else for the target.
std::uint32_t TwoPathCode(int error, const std::string& from, const std::string& to) {
  if (error == ENOENT && !Exists(from)) return SystemErrorCode(error, from);
  return SystemErrorCode(error, to);
}

int CopyBytes(int in, int out) {
  for (;;) {
    ssize_t copied = sys::CopyFileRange(in, out, 1 << 30);
    if (copied == 0) return 0;
    if (copied > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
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

// A folder cannot move without a rename; a link is moved as a link.
std::uint32_t MoveLinkAcross(const std::string& from, const std::string& to) {
  std::string target(4096, '\0');
  ssize_t length = ::readlink(from.c_str(), target.data(), target.size());
  if (length < 0) return SystemErrorCode(errno, from);
  target.resize(static_cast<size_t>(length));
  if (sys::Symlink(target.c_str(), to.c_str()) != 0) return TwoPathCode(errno, from, to);
  if (sys::Unlink(from.c_str()) != 0) {
    int error = errno;
    sys::Unlink(to.c_str());
    return SystemErrorCode(error, from);
  }
  return 0;
}

}  // namespace

std::uint32_t CopyNoReplace(const std::string& from, const std::string& to) {
  UniqueFd in(sys::Open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!in) return SystemErrorCode(errno, from);
  struct stat st;
  if (::fstat(in.Get(), &st) != 0) return SystemErrorCode(errno, from);
  if (S_ISDIR(st.st_mode)) return kSystemErrorAccessDenied;
  UniqueFd out(sys::Open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                      st.st_mode & 07777));
  if (!out) return errno == EEXIST ? kSystemErrorFileExists : TwoPathCode(errno, from, to);

  int error = CopyBytes(in.Get(), out.Get());
  if (error == 0) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out.Get(), times);
    if (sys::Fsync(out.Get()) != 0) error = errno;
  }
  if (sys::Close(out.Release()) != 0 && error == 0) error = errno;
  if (error != 0) {
    // The half-written copy is ours (O_EXCL made it), so it goes; the source is untouched.
    sys::Unlink(to.c_str());
    return SystemErrorCode(error, to);
  }
  return 0;
}

std::uint32_t MoveAcrossFileSystems(const std::string& from, const std::string& to) {
  struct stat st;
  if (::lstat(from.c_str(), &st) != 0) return SystemErrorCode(errno, from);
  if (S_ISDIR(st.st_mode)) return kSystemErrorNotSameDevice;
  if (S_ISLNK(st.st_mode)) return MoveLinkAcross(from, to);
  if (!S_ISREG(st.st_mode)) return kSystemErrorAccessDenied;
  std::uint32_t code = CopyNoReplace(from, to);
  if (code == kSystemErrorFileExists) return kSystemErrorAlreadyExists;
  if (code != 0) return code;
  if (sys::Unlink(from.c_str()) != 0) {
    // Keep exactly one copy: the source could not go, so the new copy goes again.
    int error = errno;
    sys::Unlink(to.c_str());
    return SystemErrorCode(error, from);
  }
  return 0;
}

std::uint32_t MoveNoReplace(const std::string& from, const std::string& to) {
  if (sys::RenameNoReplace(from.c_str(), to.c_str()) == 0) return 0;
  int error = errno;
  if (error == EXDEV) return MoveAcrossFileSystems(from, to);
  if (error == EINVAL || error == ENOSYS) {
    // File systems without RENAME_NOREPLACE: a hard link cannot replace anything either.
    struct stat st;
    if (::lstat(from.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
      if (sys::Link(from.c_str(), to.c_str()) == 0) {
        sys::Unlink(from.c_str());
        return 0;
      }
      if (errno == EXDEV) return MoveAcrossFileSystems(from, to);
      if (errno != EPERM && errno != EOPNOTSUPP) return TwoPathCode(errno, from, to);
    }
    if (Exists(to)) return kSystemErrorAlreadyExists;
    if (sys::Rename(from.c_str(), to.c_str()) == 0) return 0;
    error = errno;
  }
  return TwoPathCode(error, from, to);
}

}  // namespace veskolm::common
