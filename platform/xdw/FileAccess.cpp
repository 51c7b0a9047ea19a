// File access of the stand-in. The update lock is an open-file-description lock, so it also
// keeps a second opener in the same process out, and it moves with the file at each save.
#include "platform/xdw/FileAccess.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {
namespace {

// Reads, locks and writes whole files through descriptors. Both writers fill a temporary file
// beside the target, flush it and only then give it the target's name, so a reader opening that
// name does not meet a half-written file. If a step fails, the temporary name is removed and the
// error passed on. System call failures become XdwError codes through errno, which must therefore
// be read before another call changes it.
[[noreturn]] void FailErrno() { Fail(ResultFromErrno(errno)); }

bool TryLock(int fd) {
  // Zero initialisation matters: an open-file-description lock requires l_pid to be 0. Start 0
  // with length 0 covers the file to its end, however far it grows.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than offered: if 4 of 10 are taken, the next call offers the
    // remaining 6 from offset 4.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      FailErrno();
    }
    done += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename, or a crash could leave the final name on
  // incomplete content.
  if (::fsync(fd) != 0) FailErrno();
}

// A new temporary file beside `path` (created with O_EXCL under a fresh name, mode 0666 less
// the umask); its name is written to `tempPath`.
FileHandle CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path target(path);
  std::string folder = target.parent_path().string();
  if (!folder.empty()) folder += "/";
  // Cutting the stem to 64 bytes leaves room for the process id and counter within the file name
  // limit.
  std::string stem = target.filename().string().substr(0, 64);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "." + stem + "." + std::to_string(::getpid()) + "." +
               std::to_string(counter++) + ".tmp";
    int fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return FileHandle(fd);
    // A name already taken leads to another try with the next counter value; other errors end the
    // search.
    if (errno != EEXIST) FailErrno();
  }
  Fail(XDW_E_UNEXPECTED);
}

void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The file already has its final name here, so a folder that cannot be opened is not reported as
  // a failed write.
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

std::string ReadWholeFile(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) FailErrno();
  if (S_ISDIR(st.st_mode)) Fail(XDW_E_ACCESSDENIED);
  std::string bytes;
  // The size is only a hint for the allocation; the loop reads until pread returns 0, so a file
  // that changes length meanwhile is still read to its end.
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  off_t offset = 0;
  for (;;) {
    ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      FailErrno();
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    offset += n;
  }
  return bytes;
}

std::string ReadWholeFile(const std::string& path) {
  FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) FailErrno();
  return ReadWholeFile(fd.Get());
}

bool PathExists(const std::string& path) {
  struct stat st;
  // Because lstat does not follow links, a dangling symbolic link counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

FileHandle OpenLockedForUpdate(const std::string& path) {
  FileHandle fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd.Valid()) FailErrno();
  struct stat st;
  if (::fstat(fd.Get(), &st) != 0) FailErrno();
  if (!S_ISREG(st.st_mode)) Fail(XDW_E_ACCESSDENIED);
  if (!TryLock(fd.Get())) {
    if (errno == EAGAIN || errno == EACCES) Fail(XDW_E_SHARING_VIOLATION);
    FailErrno();
  }
  return fd;
}

void WriteNewFile(const std::string& path, const std::string& bytes) {
  // This check spares the work in the common case; the no-replace rename or the link below settles
  // it if the path appears later.
  if (PathExists(path)) Fail(XDW_E_FILE_EXISTS);
  std::string temp;
  FileHandle fd = CreateTemporaryBeside(path, temp);
  try {
    WriteAll(fd.Get(), bytes);
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
      // File systems without the no-replace rename: a hard link never replaces either.
      if (errno != EINVAL && errno != ENOSYS) FailErrno();
      if (::link(temp.c_str(), path.c_str()) != 0) FailErrno();
      ::unlink(temp.c_str());
    }
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  SyncFolderOf(path);
}

void ReplaceFile(const std::string& path, const std::string& bytes, FileHandle* lock) {
  std::string temp;
  FileHandle fd = CreateTemporaryBeside(path, temp);
  try {
    struct stat old;
    // The mask drops the file type bits and keeps the permissions: 0100644 becomes 0644.
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd.Get(), old.st_mode & 07777);
    WriteAll(fd.Get(), bytes);
    if (lock && !TryLock(fd.Get())) FailErrno();
    if (::rename(temp.c_str(), path.c_str()) != 0) FailErrno();
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  SyncFolderOf(path);
  // Handing over comes last, so any earlier failure leaves the caller holding its old lock. The
  // assignment closes the old descriptor.
  if (lock) *lock = std::move(fd);
}

}  // namespace veskolm::platform::xdw
