// What the filing benchmarks share: a settings file with one copy or move step (its folder and
// name texts, its log), input files of a chosen size, and VeskolmCmd runs over them, timed, with
// the program's peak memory.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace veskolm::bench {

enum class LogKind { kOff, kDate, kCyclic };

// The setting "書庫へ" (key "S") of one step "P".
struct FilingSetting {
  bool copy = false;          // a copy step, else a move step
  std::string folder;         // txtMoveFolder / txtCopyFolder
  std::string rename;         // the name text; empty keeps the file's own name
  LogKind log = LogKind::kOff;
  std::string logFolder;      // where Log.txt and ErrLog.txt lie when the log is on
  int logMaxLine = 500;
  // For the main program: the folder it monitors and files every `scheduleSeconds`, monitoring
  // on from its start (none: a setting for VeskolmCmd alone).
  std::string monitored;
  int scheduleSeconds = 10;  // the program looks at its schedule every ten seconds
};

// Writes the settings file into <configHome>/Dravelin/Veskolm/.
void WriteSetting(const std::string& configHome, const FilingSetting& setting);

// The milliseconds between the first and the last line of a dated log (its lines begin with
// "yyyy/mm/dd hh:nn:ss:mmm"), and how many lines it has.
struct LogSpan {
  double seconds = 0;
  long lines = 0;
};
LogSpan DatedLogSpan(const std::string& logFolder);

// Makes `count` files of `bytes` bytes each, named "doc000000" on with `extension`, in a new,
// empty `folder` (one fresh for every call) and answers their names, once they are on disk.
std::vector<std::string> MakeFiles(const std::string& folder, long count, std::size_t bytes,
                                   const std::string& extension = ".txt");

struct TimedRun {
  double seconds = 0;
  int exitCode = -1;
  long maxResidentKb = 0;
};

// Runs VeskolmCmd with the setting of `configHome` over `names` in `folder`, its output read
// (and dropped) as a pipe reader would.
TimedRun RunFiling(const std::string& configHome, const std::string& folder,
                   const std::vector<std::string>& names);

// The path of the program `name` in the folder of the running benchmark (the programs' folder).
std::string BesideThisProgram(const std::string& name);

// The counter "per_file_us" (microseconds per file of an iteration).
void CountPerFile(benchmark::State& state, long files);

}  // namespace veskolm::bench
