// The file system calls and their fault seam.
#include "common/files/FileSystemCalls.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace veskolm::common {
namespace file_fault_detail {

std::atomic<bool> gArmed{false};

namespace {

struct Fault {
  bool used = false;
  FileCallSet calls = 0;
  long nth = 0;
  int error = 0;
  bool persistent = false;
  long seen = 0;
  long failed = 0;      // for an action: the times it ran
  std::function<void()> action;  // run instead of failing
};

// Set while an action runs on this thread: its own calls are not counted.
thread_local bool tActing = false;

constexpr int kSlots = 8;
std::mutex gMutex;
Fault gFaults[kSlots];

}  // namespace

bool Fires(FileCall call) {
  if (tActing) return false;
  std::vector<std::function<void()>> actions;
  int error = 0;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    for (Fault& fault : gFaults) {
      if (!fault.used || (fault.calls & call) == 0) continue;
      ++fault.seen;
      const bool due = fault.nth > 0 && (fault.seen == fault.nth || (fault.persistent && fault.seen > fault.nth));
      if (!due) continue;
      if (fault.action) {
        ++fault.failed;
        actions.push_back(fault.action);
        continue;
      }
      if (error != 0) continue;
      ++fault.failed;
      error = fault.error;
    }
  }
  // Outside the lock: an action may make calls of its own.
  tActing = true;
  for (const auto& action : actions) action();
  tActing = false;
  if (error == 0) return false;
  errno = error;
  return true;
}

}  // namespace file_fault_detail

namespace {

using file_fault_detail::gFaults;
using file_fault_detail::gMutex;

void Rearm() {
  bool any = false;
  for (const auto& fault : gFaults) any = any || fault.used;
  file_fault_detail::gArmed.store(any, std::memory_order_relaxed);
}

}  // namespace

namespace sys {

int Open(const char* path, int flags, mode_t mode) {
  if (FileCallFails(kFileCallOpen)) return -1;
  return ::open(path, flags, mode);
}

ssize_t Write(int fd, const void* data, std::size_t size) {
  if (FileCallFails(kFileCallWrite)) return -1;
  return ::write(fd, data, size);
}

int Ftruncate(int fd, off_t size) {
  if (FileCallFails(kFileCallWrite)) return -1;
  return ::ftruncate(fd, size);
}

int Fsync(int fd) {
  if (FileCallFails(kFileCallSync)) return -1;
  return ::fsync(fd);
}

int Close(int fd) {
  // A failed close still releases the descriptor, so the seam's failure closes it as well.
  if (FileCallFails(kFileCallClose)) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return ::close(fd);
}

int Rename(const char* from, const char* to) {
  if (FileCallFails(kFileCallRename)) return -1;
  return ::rename(from, to);
}

int RenameNoReplace(const char* from, const char* to) {
  if (FileCallFails(kFileCallRename)) return -1;
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int RenameExchange(const char* first, const char* second) {
  if (FileCallFails(kFileCallRename)) return -1;
  return ::renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
}

int Link(const char* from, const char* to) {
  if (FileCallFails(kFileCallLink)) return -1;
  return ::link(from, to);
}

int LinkOpenFile(int fd, const char* to) {
  if (FileCallFails(kFileCallLink)) return -1;
  // The descriptor's entry under /proc names the open file itself, which linkat may follow
  // without the privilege that AT_EMPTY_PATH asks for.
  char self[40];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  return ::linkat(AT_FDCWD, self, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

int Symlink(const char* target, const char* link) {
  if (FileCallFails(kFileCallLink)) return -1;
  return ::symlink(target, link);
}

int Unlink(const char* path) {
  if (FileCallFails(kFileCallUnlink)) return -1;
  return ::unlink(path);
}

ssize_t CopyFileRange(int in, int out, std::size_t size) {
  if (FileCallFails(kFileCallCopy)) return -1;
  return ::copy_file_range(in, nullptr, out, nullptr, size, 0);
}

int CloneFile(int in, int out) {
  if (FileCallFails(kFileCallCopy)) return -1;
  return ::ioctl(out, FICLONE, in);
}

int Mkdir(const char* path, mode_t mode) {
  if (FileCallFails(kFileCallMakeFolder)) return -1;
  return ::mkdir(path, mode);
}

int Rmdir(const char* path) {
  if (FileCallFails(kFileCallRemoveFolder)) return -1;
  return ::rmdir(path);
}

int Access(const char* path, int mode) {
  if (FileCallFails(kFileCallAccess)) return -1;
  return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS);
}

}  // namespace sys

ScopedFileFault::ScopedFileFault(FileCallSet vCalls, long vNth, int vError, bool vPersistent) {
  std::lock_guard<std::mutex> lock(gMutex);
  slot_ = 0;
  while (slot_ < file_fault_detail::kSlots && gFaults[slot_].used) ++slot_;
  // More faults at once than any test arms is a fault of the test itself.
  if (slot_ == file_fault_detail::kSlots) std::abort();
  gFaults[slot_] = {true, vCalls, vNth, vError, vPersistent, 0, 0, {}};
  Rearm();
}

ScopedFileFault::ScopedFileFault(FileCallSet vCalls, long vNth, std::function<void()> vAction)
    : ScopedFileFault(vCalls, vNth, 0, false) {
  std::lock_guard<std::mutex> lock(gMutex);
  gFaults[slot_].action = std::move(vAction);
}

ScopedFileFault::~ScopedFileFault() {
  std::lock_guard<std::mutex> lock(gMutex);
  gFaults[slot_] = {};
  Rearm();
}

long ScopedFileFault::Seen() const {
  std::lock_guard<std::mutex> lock(gMutex);
  return gFaults[slot_].seen;
}

long ScopedFileFault::Failed() const {
  std::lock_guard<std::mutex> lock(gMutex);
  return gFaults[slot_].failed;
}

}  // namespace veskolm::common
