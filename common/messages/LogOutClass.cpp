// The log writer.
#include "common/messages/LogOutClass.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <exception>
#include <vector>

#include "common/base/CaseFold.h"
#include "common/base/CodePage.h"
#include "common/base/ThreadSeams.h"
#include "common/base/ProgramFolder.h"
#include "common/files/AtomicFileWrite.h"
#include "common/files/FileReadClass.h"
#include "common/files/FileSystemCalls.h"
#include "common/files/FileTimeText.h"
#include "common/files/FileWriteClass.h"
#include "common/files/ReplacedFileLock.h"
#include "common/files/TextLines.h"
#include "common/vb/VbDate.h"
#include "common/vb/VbFormat.h"

namespace veskolm::common {
namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string PeriodStamp(const std::string& cycle, std::int64_t second) {
  const char* picture = "yyyymmdd";
  if (cycle == "MONTH") picture = "yyyymm";
  if (cycle == "YEAR") picture = "yyyy";
  struct timespec at {};
  at.tv_sec = static_cast<time_t>(second);
  return Format(LocalFileTime(at), picture);
}

// Lines a cyclic log may hold beyond MaxLine before it is cut back to MaxLine lines. Appending
// costs one write, a cut reads and rewrites the file; a quarter of the limit spreads a cut's
// cost over as many lines as the cut keeps, whatever the limit.
std::int64_t Slack(std::int32_t maxLine) { return maxLine > 0 ? maxLine / 4 : 0; }

// Writes all of `bytes`, going on after an interrupted write; answers how many were written
// before a write failed (all of them when none did).
std::size_t WriteUntilFailure(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = sys::Write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    written += static_cast<std::size_t>(put);
  }
  return written;
}

// Appends all of `bytes` at the end of the file, whose size before was `oldSize` (the caller
// holds the lock, so nobody else writes meanwhile); a failed write is taken back, so that the
// log never ends in half a line.
bool AppendWhole(int fd, off_t oldSize, std::string_view bytes) {
  if (WriteUntilFailure(fd, bytes) == bytes.size()) return true;
  sys::Ftruncate(fd, oldSize);
  return false;
}

// Appends through a descriptor opened with O_APPEND: the kernel puts each write at the file's
// end whoever else appends, so a dated log (which nobody cuts) needs no lock, and a line is one
// write. A write that fails part way is taken back, unless another writer added behind it since.
bool AppendUnlocked(int fd, std::string_view bytes) {
  const std::size_t written = WriteUntilFailure(fd, bytes);
  if (written == bytes.size()) return true;
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  struct stat info {};
  if (written > 0 && end >= 0 && LockExclusive(fd) >= 0) {
    if (::fstat(fd, &info) == 0 && info.st_size == end) {
      sys::Ftruncate(fd, end - static_cast<off_t>(written));
    }
    ::flock(fd, LOCK_UN);
  }
  return false;
}

bool ReadWhole(int fd, off_t size, std::string& bytes) {
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return true;
}

}  // namespace

// A drive root has no counterpart here; the program folder is where the system's other logs lie.
LogOutClass::LogOutClass() : logFileName_(ProgramFolder() + "/log.txt") {}

void LogOutClass::SetCycle(const std::string& value) { cycle_ = ToUpper(value); }

// The mode is told once, not upper-cased again for every line.
void LogOutClass::SetMode(const std::string& value) {
  mode_ = value;
  dated_ = ToUpper(value) == "DATE";
}

bool LogOutClass::LogOut(const std::string& vMsg) {
  if (dated_) return AppendLogOut(vMsg);
  return CyclicLogOut(vMsg);
}

// Other threads and programs (the main program, the service) may log into the same file: every
// append and every cut happens under the file's lock, so no writer's line is lost under another
// writer's copy.
bool LogOutClass::CyclicLogOut(const std::string& vMsg) {
  if (notOut_) return false;
  if (IsBlank(logFileName_)) return true;
  try {
    KnownLog& known = Known(logFileName_);
    ReplacedFileLock lock;
    // The file of the last line is kept open: while the name still names it, a line costs the
    // lock, a look at the name, the write and the unlock.
    const bool relocked =
        known.fd && known.valid &&
        !lock.Relock(std::move(known.fd), known.dev, known.ino, logFileName_);
    // A file that cannot be opened for reading and appending (one that may be read but not
    // written, a folder that is missing) takes the way that reads and rewrites it whole, with its
    // failures.
    if (!relocked && lock.Acquire(logFileName_, ReplacedFileLock::Access::kAppend)) {
      return RewriteCyclicLog(vMsg);
    }
    const struct stat& info = lock.Locked();
    if (!known.Matches(info)) {
      // Another writer added to the file since, or it is new to this writer: its lines are
      // counted on its bytes.
      std::string bytes;
      if (!ReadWhole(lock.Fd(), info.st_size, bytes)) return false;
      Remember(known, info, bytes);
    }
    std::string line = ToAnsi(vMsg) + "\r\n";
    if (known.lines + 1 > maxLine_ + Slack(maxLine_)) return CutCyclicLog(lock, known, line);

    if (!known.ended) line.insert(0, "\r\n");
    if (!AppendWhole(lock.Fd(), known.size, line)) {
      known.valid = false;
      return false;
    }
    known.size += static_cast<off_t>(line.size());
    known.lines += CountTextLines(line) - (known.ended ? 0 : 1);
    known.ended = true;
    known.fd = lock.UnlockKeepingOpen();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Keeps the last MaxLine - 1 lines and the new one: the file is written anew beside the old one
// and renamed over it, still under the old one's lock.
bool LogOutClass::CutCyclicLog(ReplacedFileLock& lock, KnownLog& known, const std::string& line) {
  std::string bytes;
  known.valid = false;
  if (!ReadWhole(lock.Fd(), known.size, bytes)) return false;
  const std::int64_t keep = maxLine_ > 1 ? maxLine_ - 1 : 0;
  std::string kept;
  kept.reserve(bytes.size() + line.size());
  const std::vector<std::string_view> old = SplitTextLines(bytes);
  const auto first = static_cast<std::int64_t>(old.size()) > keep ? old.size() - keep : 0;
  for (std::size_t i = first; i < old.size(); ++i) {
    kept += old[i];
    kept += "\r\n";
  }
  const auto lines = static_cast<std::int64_t>(old.size() - first);
  kept += line;
  AtomicFileWrite replacement;
  // Cuts come often in a busy run; the rename still swaps the file in whole.
  replacement.SetFlushToDisk(false);
  if (replacement.Open(logFileName_) || replacement.Write(kept) || replacement.Commit()) {
    return false;
  }
  struct stat info {};
  if (::stat(logFileName_.c_str(), &info) == 0) {
    known.valid = true;
    known.dev = info.st_dev;
    known.ino = info.st_ino;
    known.size = static_cast<off_t>(kept.size());
    known.lines = lines + CountTextLines(line);
    known.ended = true;
  }
  return true;
}

// The log read into lines and written anew, for files that cannot be appended to.
bool LogOutClass::RewriteCyclicLog(const std::string& vMsg) {
  ReplacedFileLock lock;
  // Where no lock can be had the write goes ahead unguarded.
  lock.Acquire(logFileName_);
  FileReadClass reader;
  std::int32_t n = 0;
  if (FileExists(logFileName_)) {
    // Rewriting after a failed read would replace the old lines with the new one alone.
    if (!reader.FileRead(logFileName_).empty()) return false;
    n = reader.Count();
  }
  std::int32_t first = 1;
  if (maxLine_ < n + 1) first = n - maxLine_ + 2;
  FileWriteClass writer;
  for (std::int32_t i = first; i <= n; ++i) writer.SetLine(reader.Line(i));
  writer.SetLine(vMsg);
  writer.SetFileName(logFileName_);
  writer.SetFlushToDisk(false);
  writer.FileWrite("OUTPUT");
  known_.clear();
  return true;
}

bool LogOutClass::AppendLogOut(const std::string& vMsg) {
  if (notOut_) return false;
  try {
    const auto dot = logFileName_.rfind('.');
    if (dot == std::string::npos) return false;
    const std::int64_t second =
        std::chrono::floor<std::chrono::seconds>(Now()).time_since_epoch().count();
    const std::string& fileName = DatedFileName(dot, second);
    std::string& line = line_;
    line.clear();
    AppendAnsi(vMsg, line);
    line.append("\r\n");
    if (const auto appended = AppendToOpenLog(fileName, line, second)) return *appended;
    UniqueFd fd(sys::Open(fileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    struct stat opened {};
    if (fd && ::fstat(fd.Get(), &opened) == 0) {
      if (!AppendUnlocked(fd.Get(), line)) return false;
      openLog_.path = fileName;
      openLog_.dev = opened.st_dev;
      openLog_.ino = opened.st_ino;
      openLog_.checkedSecond = second;
      openLog_.fd = std::move(fd);
      return true;
    }
    // Not to be opened so: the text-file writer, with its retries and failures.
    FileWriteClass writer;
    writer.SetLine(vMsg);
    writer.FileWrite("APPEND", fileName);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A run logs a line every few microseconds: the log of the last line stays open, and a line
// costs one write. Whether the name still names that file (not removed, renamed away or
// replaced meanwhile) is looked at once a second by the clock; a file that is no longer the
// one of that name is let go and the name opened anew.
std::optional<bool> LogOutClass::AppendToOpenLog(const std::string& path, const std::string& line,
                                                 std::int64_t second) {
  if (!openLog_.fd || openLog_.path != path) return std::nullopt;
  if (second != openLog_.checkedSecond) {
    struct stat current {};
    if (::stat(path.c_str(), &current) != 0 || current.st_dev != openLog_.dev ||
        current.st_ino != openLog_.ino) {
      openLog_ = OpenLog{};
      return std::nullopt;
    }
    openLog_.checkedSecond = second;
  }
  const bool appended = AppendUnlocked(openLog_.fd.Get(), line);
  if (!appended) openLog_ = OpenLog{};
  return appended;
}

// A run logs a line every few microseconds, while the name changes with the period (once a day
// at most): the period is read off the clock again in every new second, and the name made again
// when the period or the log's name (the log of errors, of a registration) is not the last line's.
const std::string& LogOutClass::DatedFileName(std::size_t dot, std::int64_t second) {
  DatedName& dated = datedName_;
  bool renamed = dated.logFileName != logFileName_;
  if (second != dated.second || dated.cycle != cycle_) {
    std::string stamp = PeriodStamp(cycle_, second);
    renamed = renamed || stamp != dated.stamp;
    dated.stamp = std::move(stamp);
    dated.cycle = cycle_;
    dated.second = second;
  }
  if (renamed) {
    dated.name.assign(logFileName_, 0, dot).append(dated.stamp).append(logFileName_, dot);
    dated.logFileName = logFileName_;
  }
  return dated.name;
}

std::shared_ptr<LogOutClass> LogOutClass::Clone() const {
  auto copy = std::make_shared<LogOutClass>();
  copy->SetCycle(cycle_);
  copy->SetLogFileName(logFileName_);
  copy->SetMaxLine(maxLine_);
  copy->SetMode(mode_);
  copy->SetNotOut(notOut_);
  return copy;
}

bool LogOutClass::KnownLog::Matches(const struct stat& info) const {
  return valid && dev == info.st_dev && ino == info.st_ino && size == info.st_size;
}

void LogOutClass::Remember(KnownLog& known, const struct stat& info, std::string_view bytes) {
  known.valid = true;
  known.dev = info.st_dev;
  known.ino = info.st_ino;
  known.size = static_cast<off_t>(bytes.size());
  known.lines = CountTextLines(bytes);
  known.ended = EndsWithLineEnd(bytes);
}

LogOutClass::KnownLog& LogOutClass::Known(const std::string& path) {
  for (KnownLog& known : known_) {
    if (known.path == path) return known;
  }
  // A writer serves a handful of files (the log, the error log, a target's own).
  if (known_.size() >= 8) known_.clear();
  known_.push_back({});
  known_.back().path = path;
  return known_.back();
}

}  // namespace veskolm::common
