// The temporary-file-and-rename replacement of a file.
#include "common/files/AtomicFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/FileSystemCalls.h"

namespace veskolm::common {
namespace {

constexpr int kMaxLinkHops = 40;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the path of the file they finally name (which need not exist).
std::error_code ResolveLinks(const std::string& path, std::string& resolved) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0) {
      if (errno != ENOENT) return LastError();
      resolved = current;
      return {};
    }
    if (!S_ISLNK(info.st_mode)) {
      resolved = current;
      return {};
    }
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    for (;;) {
      ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
      if (n < 0) return LastError();
      if (static_cast<std::size_t>(n) < link.size()) {
        link.resize(static_cast<std::size_t>(n));
        break;
      }
      link.resize(link.size() * 2);
    }
    if (!link.empty() && link[0] == '/') {
      current = link;
    } else if (current.find('/') == std::string::npos) {
      current = link;
    } else {
      current = FolderOf(current) + "/" + link;
    }
  }
  return {ELOOP, std::generic_category()};
}

}  // namespace

AtomicFileWrite::~AtomicFileWrite() { Discard(); }

std::error_code AtomicFileWrite::Open(const std::string& path, mode_t newFileMode, ModeRule rule) {
  Discard();
  newMode_ = newFileMode;
  rule_ = rule;
  hadOld_ = false;
  if (auto error = ResolveLinks(path, target_)) return error;

  struct stat info {};
  if (::stat(target_.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return {EISDIR, std::generic_category()};
    if (sys::Access(target_.c_str(), W_OK) != 0) return LastError();
    hadOld_ = true;
    oldMode_ = info.st_mode & 07777;
    oldOwner_ = info.st_uid;
    oldGroup_ = info.st_gid;
    if (!S_ISREG(info.st_mode)) {
      fd_ = sys::Open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      return fd_ < 0 ? LastError() : std::error_code{};
    }
  } else if (errno != ENOENT) {
    return LastError();
  }

  const int error = scratch_.Create(target_, newFileMode);
  if (error == 0) {
    fd_ = scratch_.Fd();
    return {};
  }
  if ((error == EACCES || error == EPERM) && hadOld_) {
    // The folder takes no new file but the file itself may be written: the old way is the
    // only way left.
    fd_ = sys::Open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return fd_ < 0 ? LastError() : std::error_code{};
  }
  return {error, std::generic_category()};
}

std::error_code AtomicFileWrite::Write(std::string_view bytes) {
  if (fd_ < 0) return {EBADF, std::generic_category()};
  while (!bytes.empty()) {
    ssize_t n = sys::Write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::error_code AtomicFileWrite::Commit() {
  if (fd_ < 0) return {EBADF, std::generic_category()};
  std::error_code error;
  if (!Replacing()) {
    if (sys::Close(fd_) != 0) error = LastError();
    fd_ = -1;
    return error;
  }
  if (flushToDisk_ && sys::Fsync(fd_) != 0) {
    error = LastError();
    Discard();
    return error;
  }
  if (rule_ == ModeRule::kForce) {
    ::fchmod(fd_, newMode_ & 07777);
  } else if (hadOld_) {
    // Only a privileged writer can keep the owner, a member the group; otherwise the new file
    // belongs to the writer. The mode is set after the owner, which would clear set-id bits.
    uid_t owner = ::geteuid() == 0 ? oldOwner_ : static_cast<uid_t>(-1);
    if (::fchown(fd_, owner, oldGroup_) != 0) {
      // not allowed: the new file keeps the writer's owner and group
    }
    ::fchmod(fd_, oldMode_);
  }
  fd_ = -1;
  int failure = scratch_.CloseWriting();
  if (failure == 0 && !flushToDisk_ && hadOld_) {
    // ext4 starts writing a file out when it is renamed over another, and whoever lets go of
    // the old file last then waits for that write: milliseconds per replacement of a busy
    // file. A replacement that need not be on disk first swaps names with the old file instead
    // and removes it; the target names a whole file at every moment all the same. Where names
    // cannot be swapped (or the old file went meanwhile) it is renamed as any other.
    failure = scratch_.PlaceExchanging(target_);
    if (failure == 0) return {};
    if (failure == EINVAL || failure == ENOSYS || failure == EOPNOTSUPP || failure == ENOENT) {
      failure = 0;
    }
  }
  if (failure == 0) failure = scratch_.PlaceOver(target_);
  if (failure != 0) {
    Discard();
    return {failure, std::generic_category()};
  }
  return {};
}

void AtomicFileWrite::Discard() {
  if (Replacing()) {
    scratch_.Discard();
  } else if (fd_ >= 0) {
    ::close(fd_);
  }
  fd_ = -1;
}

std::error_code WriteFileAtomically(const std::string& path, std::string_view bytes,
                                    mode_t newFileMode, AtomicFileWrite::ModeRule rule) {
  AtomicFileWrite file;
  if (auto error = file.Open(path, newFileMode, rule)) return error;
  if (auto error = file.Write(bytes)) return error;
  return file.Commit();
}

}  // namespace veskolm::common
