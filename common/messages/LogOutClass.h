// LogOutClass: appends one line at a time to a log file, either cyclically (one file that keeps
// its most recent lines) or by date (one file per day, month or year, the period in its name).
// The caller forms the lines; nothing is added to them. Members in the order of the class's
// public interface.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/base/UniqueFd.h"
#include "common/files/ReplacedFileLock.h"

namespace veskolm::common {

class LogOutClass {
 public:
  LogOutClass();

  const std::string& LogFileName() const { return logFileName_; }
  void SetLogFileName(const std::string& value) { logFileName_ = value; }
  // "DAY", "MONTH" or "YEAR"; stored in upper case.
  const std::string& Cycle() const { return cycle_; }
  void SetCycle(const std::string& value);
  // CYCLIC mode: the most lines the file holds after a write.
  std::int32_t MaxLine() const { return maxLine_; }
  void SetMaxLine(std::int32_t value) { maxLine_ = value; }
  bool NotOut() const { return notOut_; }
  void SetNotOut(bool value) { notOut_ = value; }
  // "CYCLIC" or "DATE" in any letter case; anything else writes cyclically. Stored as given.
  const std::string& Mode() const { return mode_; }
  void SetMode(const std::string& value);

  // Writes the line in the current mode. These three raise nothing: True when the line was
  // written, False when NotOut is set or the write failed.
  bool LogOut(const std::string& vMsg);
  // Keeps the last lines of LogFileName, the new line last: the line is appended while the file
  // holds fewer than MaxLine + MaxLine / 4 lines; the write that would pass that cuts the file
  // back to its last MaxLine lines (the new one included) in one rewrite. A reader therefore
  // finds the newest lines at the end, in order, and between MaxLine and MaxLine + MaxLine / 4
  // of them once the log has filled. An existing file that cannot be read is left as it is
  // (False). An empty LogFileName writes nothing and answers True.
  bool CyclicLogOut(const std::string& vMsg);
  // Appends to LogFileName with the period stamp put before its last "." (searched over the whole
  // text, folders included); a name without "." writes nothing (False).
  bool AppendLogOut(const std::string& vMsg);
  // A new writer with the same five properties.
  std::shared_ptr<LogOutClass> Clone() const;

 private:
  // What this writer knows of a cyclic log since its last write: its lines need not be counted
  // again while the file is the one (and as long as) it was then.
  struct KnownLog {
    std::string path;
    bool valid = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    std::int64_t lines = 0;
    bool ended = true;  // the file ends with a line end (or is empty)
    UniqueFd fd;        // the file, unlocked, kept open for the next line while valid

    bool Matches(const struct stat& info) const;
  };

  // The dated log that the last line went to, still open for appending.
  struct OpenLog {
    std::string path;
    UniqueFd fd;
    dev_t dev = 0;
    ino_t ino = 0;
    std::int64_t checkedSecond = 0;  // the clock's second when the name was last found to be it
  };

  // The dated file's name for a line written in `second` of the clock: worked out again only
  // when the second, LogFileName or the cycle is not the last line's.
  const std::string& DatedFileName(std::size_t dot, std::int64_t second);
  KnownLog& Known(const std::string& path);
  // Appends to the open log when it is still the file `path` names (looked at once in each
  // `second` of the clock); nothing when the file must be opened (anew).
  std::optional<bool> AppendToOpenLog(const std::string& path, const std::string& line,
                                      std::int64_t second);
  static void Remember(KnownLog& known, const struct stat& info, std::string_view bytes);
  bool CutCyclicLog(ReplacedFileLock& lock, KnownLog& known, const std::string& line);
  bool RewriteCyclicLog(const std::string& vMsg);

  std::string logFileName_;
  bool notOut_ = false;
  std::int32_t maxLine_ = 500;
  std::string cycle_ = "DAY";
  std::string mode_;
  bool dated_ = false;  // mode_ is "DATE" in some letter case
  std::vector<KnownLog> known_;
  OpenLog openLog_;
  // The name DatedFileName worked out last, and what it was worked out from.
  struct DatedName {
    std::string name;
    std::string logFileName;
    std::string stamp;  // the period's, e.g. "20241010"
    std::string cycle;
    std::int64_t second = INT64_MIN;
  } datedName_;
  // The line being written, in the code page and with its line end.
  std::string line_;
};

}  // namespace veskolm::common
