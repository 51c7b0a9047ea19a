// The log writer.
#include "common/messages/LogOutClass.h"

#include <sys/stat.h>

#include <exception>
#include <vector>

#include "common/base/CaseFold.h"
#include "common/base/ProgramFolder.h"
#include "common/files/FileReadClass.h"
#include "common/files/FileWriteClass.h"
#include "common/files/ReplacedFileLock.h"
#include "common/vb/VbDate.h"
#include "common/vb/VbFormat.h"

namespace veskolm::common {
namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string PeriodStamp(const std::string& cycle) {
  const char* picture = "yyyymmdd";
  if (cycle == "MONTH") picture = "yyyymm";
  if (cycle == "YEAR") picture = "yyyy";
  return Format(LocalNow(), picture);
}

// Other threads and programs (the main program, the service) may log into the same file: each
// read-and-rewrite or append happens under the file's lock, so no writer's line is lost. Where
// no lock can be had the write goes ahead unguarded, as it always did.
void LockIfPossible(ReplacedFileLock& lock, const std::string& path) { lock.Acquire(path); }

}  // namespace

// A drive root has no counterpart here; the program folder is where the system's other logs lie.
LogOutClass::LogOutClass() : logFileName_(ProgramFolder() + "/log.txt") {}

void LogOutClass::SetCycle(const std::string& value) { cycle_ = ToUpper(value); }

bool LogOutClass::LogOut(const std::string& vMsg) {
  if (ToUpper(mode_) == "DATE") return AppendLogOut(vMsg);
  return CyclicLogOut(vMsg);
}

bool LogOutClass::CyclicLogOut(const std::string& vMsg) {
  if (notOut_) return false;
  if (IsBlank(logFileName_)) return true;
  try {
    ReplacedFileLock lock;
    LockIfPossible(lock, logFileName_);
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
    // A cyclic log is rewritten whole for every line; waiting for the disk each time made a
    // logged run spend milliseconds per message. The rename still swaps the file in whole.
    writer.SetFlushToDisk(false);
    writer.FileWrite("OUTPUT");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool LogOutClass::AppendLogOut(const std::string& vMsg) {
  if (notOut_) return false;
  try {
    const auto dot = logFileName_.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string fileName =
        logFileName_.substr(0, dot) + PeriodStamp(cycle_) + logFileName_.substr(dot);
    ReplacedFileLock lock;
    LockIfPossible(lock, fileName);
    FileWriteClass writer;
    writer.SetLine(vMsg);
    writer.FileWrite("APPEND", fileName);
    return true;
  } catch (const std::exception&) {
    return false;
  }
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

}  // namespace veskolm::common
