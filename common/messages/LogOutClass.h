// LogOutClass: appends one line at a time to a log file, either cyclically (one file that keeps
// its most recent lines) or by date (one file per day, month or year, the period in its name).
// The caller forms the lines; nothing is added to them. Members in the order of the class's
// public interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
  void SetMode(const std::string& value) { mode_ = value; }

  // Writes the line in the current mode. These three raise nothing: True when the line was
  // written, False when NotOut is set or the write failed.
  bool LogOut(const std::string& vMsg);
  // Keeps the last MaxLine lines of LogFileName, the new line last. An existing file that cannot
  // be read is left as it is (False). An empty LogFileName writes nothing and answers True.
  bool CyclicLogOut(const std::string& vMsg);
  // Appends to LogFileName with the period stamp put before its last "." (searched over the whole
  // text, folders included); a name without "." writes nothing (False).
  bool AppendLogOut(const std::string& vMsg);
  // A new writer with the same five properties.
  std::shared_ptr<LogOutClass> Clone() const;

 private:
  std::string logFileName_;
  bool notOut_ = false;
  std::int32_t maxLine_ = 500;
  std::string cycle_ = "DAY";
  std::string mode_;
};

}  // namespace veskolm::common
