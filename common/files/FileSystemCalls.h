// The few system calls through which the system writes, renames, removes and copies files, in
// one place, with a fault seam: a test can make the Nth of them fail with an error of its choice
// and then check that no input file was lost and nothing half-written remains. This reaches the
// failure paths that permissions cannot (the superuser may write everything) and that a real
// disk gives only by chance: a full disk, a rename refused after a copy, a source that cannot be
// removed. While no fault is armed each call costs one relaxed atomic load more than the bare
// system call.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace veskolm::common {

// The kinds of call, as bits of a set.
enum FileCall : std::uint32_t {
  kFileCallOpen = 1u << 0,         // opening a file to write it, or one whose content a copy needs
  kFileCallWrite = 1u << 1,        // write, ftruncate
  kFileCallSync = 1u << 2,         // fsync
  kFileCallClose = 1u << 3,        // close after writing, whose result tells whether data got out
  kFileCallRename = 1u << 4,       // rename, renameat2
  kFileCallLink = 1u << 5,         // link, symlink
  kFileCallUnlink = 1u << 6,       // unlink
  kFileCallCopy = 1u << 7,         // copy_file_range, FICLONE
  kFileCallMakeFolder = 1u << 8,   // mkdir
  kFileCallRemoveFolder = 1u << 9, // rmdir
  kFileCallAccess = 1u << 10,      // the write-permission test before a file is replaced
};
using FileCallSet = std::uint32_t;
inline constexpr FileCallSet kEveryFileCall = (1u << 11) - 1;

namespace file_fault_detail {
extern std::atomic<bool> gArmed;
// Counts the call against the armed faults; true (errno set) when it is to fail.
bool Fires(FileCall call);
}  // namespace file_fault_detail

// Whether a call of this kind is to fail now (errno is then set).
inline bool FileCallFails(FileCall call) {
  if (!file_fault_detail::gArmed.load(std::memory_order_relaxed)) [[likely]] return false;
  return file_fault_detail::Fires(call);
}

// The calls themselves: each answers as the system call of its name does (-1 and errno on
// failure), failing instead when a fault is due.
namespace sys {
int Open(const char* path, int flags, mode_t mode = 0);
ssize_t Write(int fd, const void* data, std::size_t size);
// ftruncate, counted as a write.
int Ftruncate(int fd, off_t size);
int Fsync(int fd);
int Close(int fd);
int Rename(const char* from, const char* to);
// renameat2(RENAME_NOREPLACE) between paths of the current folder.
int RenameNoReplace(const char* from, const char* to);
// renameat2(RENAME_EXCHANGE): the two names swap their files.
int RenameExchange(const char* first, const char* second);
int Link(const char* from, const char* to);
// linkat of an open file (one made without a name, say) to a new name; fails with EEXIST when
// the name is taken, as link does.
int LinkOpenFile(int fd, const char* to);
int Symlink(const char* target, const char* link);
int Unlink(const char* path);
ssize_t CopyFileRange(int in, int out, std::size_t size);
// ioctl(FICLONE): out becomes a reflink of the whole of in.
int CloneFile(int in, int out);
int Mkdir(const char* path, mode_t mode);
int Rmdir(const char* path);
// faccessat(AT_EACCESS) of the effective user.
int Access(const char* path, int mode);
}  // namespace sys

// Test seam: while the object lives, the vNth call (counting from 1) of a kind in vCalls fails
// with errno vError, and with vPersistent every later call of those kinds as well. vNth 0 fails
// nothing and only counts. Several may live at once; each counts every call of its kinds, and a
// call fails when any of them says so. Process-wide: for tests, which run one at a time.
class ScopedFileFault {
 public:
  ScopedFileFault(FileCallSet vCalls, long vNth, int vError, bool vPersistent = false);
  ~ScopedFileFault();
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;

  // Calls of the kinds seen since the object was made, and how many of them were made to fail.
  long Seen() const;
  long Failed() const;

 private:
  friend class ScopedFileCallAction;
  ScopedFileFault(FileCallSet vCalls, long vNth, std::function<void()> vAction);

  int slot_;
};

// Test seam: while the object lives, vAction runs just before the vNth call (counting from 1) of
// a kind in vCalls is made, which then goes ahead: another program acting at that moment (a file
// renamed onto a source being copied), or a look at what a writer killed there would leave.
// The action may make calls of its own; they are not counted.
class ScopedFileCallAction {
 public:
  ScopedFileCallAction(FileCallSet vCalls, long vNth, std::function<void()> vAction)
      : fault_(vCalls, vNth, std::move(vAction)) {}

  // Whether the action ran.
  bool Ran() const { return fault_.Failed() > 0; }

 private:
  ScopedFileFault fault_;
};

}  // namespace veskolm::common
