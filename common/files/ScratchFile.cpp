// Scratch files: made beside their final name, locked while their writer lives, renamed into
// place whole, and cleared away once their writer is gone.
#include "common/files/ScratchFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <utility>

#include "common/files/FileSystemCalls.h"

namespace veskolm::common {
namespace {

constexpr std::string_view kPrefix = ".veskolm_";
constexpr std::string_view kSuffix = ".tmp";
// Names tried before creation gives up (each taken one is the debris of a recycled process id).
constexpr int kNamesTried = 100;

// Each folder is cleared at most once in this time, and so many folders are remembered before
// those of long ago are forgotten.
constexpr auto kClearAgainAfter = std::chrono::minutes(1);
constexpr std::size_t kFoldersRemembered = 1024;

std::atomic<unsigned long> gNextNumber{1};

// The folder part of a path with its "/", or the empty text for a bare name.
std::string FolderWithSlash(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool Digits(std::string_view text) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The process id in a scratch name; 0 when the name is none.
pid_t ScratchWriter(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return 0;
  name.remove_prefix(kPrefix.size());
  name.remove_suffix(kSuffix.size());
  const auto underscore = name.find('_');
  if (underscore == std::string_view::npos) return 0;
  const std::string_view pid = name.substr(0, underscore);
  if (!Digits(pid) || !Digits(name.substr(underscore + 1))) return 0;
  const long long value = std::stoll(std::string(pid));
  if (value <= 0 || value > 0x7fffffff) return 0;
  return static_cast<pid_t>(value);
}

// The next scratch name in a folder: ".veskolm_<process id>_<n>.tmp".
std::string NextScratchName(const std::string& folder) {
  return folder + std::string(kPrefix) + std::to_string(::getpid()) + "_" +
         std::to_string(gNextNumber++) + std::string(kSuffix);
}

// Whether a file without a name can be linked to one: through /proc, which a container or a
// chroot may lack. Asked once.
bool OpenFilesLinkable() {
  static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
  return linkable;
}

// Errors of O_TMPFILE that only say a file system (or kernel) does not offer it.
bool UnnamedNotOffered(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

// The folder of a target with its "/" (empty for a bare name), cleared first of the scratch
// files that writers killed half-way left there.
std::string ClearedFolderOf(const std::string& target) {
  const std::string folder = FolderWithSlash(target);
  RemoveAbandonedScratchFiles(folder.empty() ? "." : folder);
  return folder;
}

// Takes the first free scratch name in the folder with `make`, which answers whether it took the
// name (errno EEXIST when the name was taken already): 0 with `path` set, or the errno.
template <class Make>
int TakeScratchName(const std::string& folder, std::string& path, Make make) {
  for (int tried = 0; tried < kNamesTried; ++tried) {
    std::string name = NextScratchName(folder);
    if (make(name)) {
      path = std::move(name);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes one scratch file when nobody writes it any more.
void RemoveIfAbandoned(const std::string& path, pid_t writer) {
  // The process id decides on this machine; the lock also for writers on other machines that
  // share the folder, whose process ids mean nothing here.
  if (writer == ::getpid() || ProcessRuns(writer)) return;
  int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }
  if (fd < 0) return;
  UniqueFd held(fd);
  struct stat locked {};
  if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) return;
  // Where the file system keeps no locks, the process id alone decides.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return;
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || !SameFile(named, locked)) return;
  sys::Unlink(path.c_str());
}

// Whether the folder was not cleared lately: a program that runs for months still clears a
// folder again after a while, where other programs may have been killed meanwhile.
bool FirstVisitInAWhile(const std::string& folder) {
  static std::mutex mutex;
  static std::map<std::string, std::chrono::steady_clock::time_point> cleared;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard<std::mutex> lock(mutex);
  if (cleared.size() >= kFoldersRemembered) {
    std::erase_if(cleared, [&](const auto& entry) { return now - entry.second >= kClearAgainAfter; });
  }
  auto [entry, added] = cleared.try_emplace(folder, now);
  if (!added && now - entry->second < kClearAgainAfter) return false;
  entry->second = now;
  return true;
}

}  // namespace

ScratchFile::~ScratchFile() { Discard(); }

int ScratchFile::Create(const std::string& vTarget, mode_t vMode) {
  Discard();
  return CreateNamedIn(ClearedFolderOf(vTarget), vMode);
}

int ScratchFile::CreateForFreeName(const std::string& vTarget, mode_t vMode) {
  Discard();
  // A file without a name leaves no debris itself, but the folder is cleared of others' all the
  // same.
  const std::string folder = ClearedFolderOf(vTarget);
  if (OpenFilesLinkable()) {
    const int fd = sys::Open(folder.empty() ? "." : folder.c_str(),
                             O_TMPFILE | O_WRONLY | O_NOCTTY | O_CLOEXEC, vMode);
    if (fd >= 0) {
      fd_ = UniqueFd(fd);
      lock_ = UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
      if (lock_) return 0;
      const int error = errno;
      fd_.Reset();
      return error;
    }
    if (!UnnamedNotOffered(errno)) return errno;
  }
  return CreateNamedIn(folder, vMode);
}

int ScratchFile::CreateNamedIn(const std::string& vFolder, mode_t vMode) {
  int fd = -1;
  std::string path;
  if (const int error = TakeScratchName(vFolder, path, [&](const std::string& name) {
        fd = sys::Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, vMode);
        return fd >= 0;
      })) {
    return error;
  }
  fd_ = UniqueFd(fd);
  path_ = std::move(path);
  // A second descriptor of the same open file holds the lock once the written one is closed.
  lock_ = UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (lock_) LockName();
  return 0;
}

int ScratchFile::Name(const std::string& vTarget) {
  if (!path_.empty()) return 0;
  const std::string folder = ClearedFolderOf(vTarget);
  std::string path;
  if (const int error = TakeScratchName(folder, path, [&](const std::string& name) {
        return sys::LinkOpenFile(lock_.Get(), name.c_str()) == 0;
      })) {
    return error;
  }
  path_ = std::move(path);
  LockName();
  return 0;
}

void ScratchFile::LockName() {
  // A file system without locks leaves the process id to speak for the writer.
  (void)::flock(lock_.Get(), LOCK_EX | LOCK_NB);
}

int ScratchFile::CloseWriting() {
  if (!fd_) return 0;
  return sys::Close(fd_.Release()) == 0 ? 0 : errno;
}

int ScratchFile::PlaceNoReplace(const std::string& vTarget) {
  if (path_.empty()) {
    // A link cannot replace anything either.
    if (sys::LinkOpenFile(lock_.Get(), vTarget.c_str()) != 0) return errno;
    Forget();
    return 0;
  }
  const int error = RenameWithoutReplacing(path_, vTarget);
  if (error == 0) Forget();
  return error;
}

int ScratchFile::PlaceOver(const std::string& vTarget) {
  if (const int error = Name(vTarget)) return error;
  if (sys::Rename(path_.c_str(), vTarget.c_str()) != 0) return errno;
  Forget();
  return 0;
}

int ScratchFile::PlaceExchanging(const std::string& vTarget) {
  if (const int error = Name(vTarget)) return error;
  if (sys::RenameExchange(path_.c_str(), vTarget.c_str()) != 0) return errno;
  sys::Unlink(path_.c_str());
  Forget();
  return 0;
}

void ScratchFile::Discard() {
  fd_.Reset();
  if (!path_.empty()) sys::Unlink(path_.c_str());
  Forget();
}

void ScratchFile::Forget() {
  path_.clear();
  fd_.Reset();
  lock_.Reset();
}

bool IsScratchFileName(std::string_view vName) { return ScratchWriter(vName) != 0; }

int RenameWithoutReplacing(const std::string& vFrom, const std::string& vTo) {
  if (sys::RenameNoReplace(vFrom.c_str(), vTo.c_str()) == 0) return 0;
  const int error = errno;
  if (error != EINVAL && error != ENOSYS) return error;
  // File systems without RENAME_NOREPLACE: a hard link cannot replace anything either.
  struct stat st {};
  if (::lstat(vFrom.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    if (sys::Link(vFrom.c_str(), vTo.c_str()) == 0) {
      sys::Unlink(vFrom.c_str());
      return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) return errno;
  }
  if (::lstat(vTo.c_str(), &st) == 0) return EEXIST;
  return sys::Rename(vFrom.c_str(), vTo.c_str()) == 0 ? 0 : errno;
}

void RemoveAbandonedScratchFiles(const std::string& vFolder) {
  if (!FirstVisitInAWhile(vFolder)) return;
  DIR* listing = ::opendir(vFolder.c_str());
  if (listing == nullptr) return;
  const std::string prefix = vFolder.ends_with('/') ? vFolder : vFolder + "/";
  while (const dirent* entry = ::readdir(listing)) {
    const pid_t writer = ScratchWriter(entry->d_name);
    if (writer != 0) RemoveIfAbandoned(prefix + entry->d_name, writer);
  }
  ::closedir(listing);
}

}  // namespace veskolm::common
