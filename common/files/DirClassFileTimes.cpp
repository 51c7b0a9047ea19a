// DirClass: the creation, last-access and last-write times of a file or folder as the general
// date-time text, retried while the file cannot be read.
#include "common/files/DirClass.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/base/ThreadSeams.h"
#include "common/files/FileOperationRetry.h"
#include "common/files/FileTimeText.h"

namespace veskolm::common {
namespace {

// Reads the timestamps of a path with one statx call, picks one of them and turns it into local
// date-time text. Each public getter has a Sub twin: the plain getter goes through
// FileTimeRetried, which repeats FileTimeOnce after a failure, while the twin calls FileTimeOnce
// directly, so the first error reaches the caller. No state is kept between calls.
const std::string kSource = "DirClass";
constexpr int kAttempts = 16;
// The pause follows each failure, also the last: 16 x 200 ms, so a lasting failure holds the
// caller for about 3.2 seconds.
constexpr long kAttemptIntervalMs = 200;

enum class TimeKind { kCreation, kLastAccess, kLastWrite };

bool Earlier(const struct statx_timestamp& a, const struct statx_timestamp& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

std::string FileTimeOnce(const std::string& path, TimeKind kind, const std::string& operationName) {
  struct statx info;
  // Flags of 0 make statx follow symbolic links, so a link shows its target's times.
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_ATIME | STATX_MTIME | STATX_CTIME,
              &info) != 0) {
    RaiseFileOperationError(kSource, operationName, SystemErrorCode(errno, path),
                            QuotedArgument("FileName", path));
  }
  // Serves kLastWrite as it stands and is the first candidate when there is no birth time: last
  // write 100 and status change 90 give 90.
  struct statx_timestamp stamp = info.stx_mtime;
  if (kind == TimeKind::kLastAccess) stamp = info.stx_atime;
  if (kind == TimeKind::kCreation) {
    // Where the file system keeps no birth time, the earliest time it does keep stands in.
    if (info.stx_mask & STATX_BTIME) {
      stamp = info.stx_btime;
    } else if (Earlier(info.stx_ctime, stamp)) {
      stamp = info.stx_ctime;
    }
  }
  const struct timespec time = {static_cast<time_t>(stamp.tv_sec), static_cast<long>(stamp.tv_nsec)};
  return DateToText(LocalFileTime(time));
}

std::string FileTimeRetried(const std::string& path, TimeKind kind, const std::string& operationName) {
  std::string lastFailure;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    try {
      return FileTimeOnce(path, kind, operationName);
    } catch (const RaisedError& error) {
      // Only the description outlives the attempt; the error raised after the loop carries
      // kErrFileOpen as its number.
      lastFailure = error.Description();
    }
    PumpMessages();
    SleepMilliseconds(kAttemptIntervalMs);
  }
  Raise(kErrFileOpen, kSource, lastFailure);
}

}  // namespace

std::string DirClass::GetFileTimeCreation(const std::string& vFileName) {
  return FileTimeRetried(vFileName, TimeKind::kCreation, "GetFileTimeCreation");
}

// Passes the plain getter's operation name, so error texts of both read alike.
std::string DirClass::GetFileTimeCreationSub(const std::string& vFileName) {
  return FileTimeOnce(vFileName, TimeKind::kCreation, "GetFileTimeCreation");
}

std::string DirClass::GetFileTimeLastAccess(const std::string& vFileName) {
  return FileTimeRetried(vFileName, TimeKind::kLastAccess, "GetFileTimeLastAccess");
}

std::string DirClass::GetFileTimeLastAccessSub(const std::string& vFileName) {
  return FileTimeOnce(vFileName, TimeKind::kLastAccess, "GetFileTimeLastAccess");
}

std::string DirClass::GetFileTimeLastWrite(const std::string& vFileName) {
  return FileTimeRetried(vFileName, TimeKind::kLastWrite, "GetFileTimeLastWrite");
}

std::string DirClass::GetFileTimeLastWriteSub(const std::string& vFileName) {
  return FileTimeOnce(vFileName, TimeKind::kLastWrite, "GetFileTimeLastWrite");
}

}  // namespace veskolm::common
