// The filing benchmarks' settings, inputs and runs.
#include "bench/cmd/FilingRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "common/tree/StructuredDataClass.h"
#include "settings/DataSaveLoadClass.h"
#include "tests/cmd/CmdProcess.h"

namespace veskolm::bench {
namespace {

namespace fs = std::filesystem;
using common::StructuredDataClass;
using common::StructuredDataPtr;

// Writes one radio-button group: a node per button, named by its index, whose Value is "True" only
// for the chosen one. Count 3 with chosen 0 gives "0" True, "1" False and "2" False; a choice
// outside 0 to count - 1 would leave every button False.
void Option(const StructuredDataPtr& options, const std::string& group, int count, int chosen) {
  auto buttons = options->CreateThread(group);
  for (int i = 0; i < count; ++i) {
    buttons->CreateThread(std::to_string(i))->AddData(i == chosen ? "True" : "False", "Value");
  }
}

}  // namespace

// Builds four trees in memory and saves them under their labels into one ini file. Property and
// detail nodes are keyed by full path ("\S\" for the setting, "\S\P\" for its step), while the
// proc tree nests P under S, so a renamed key has to change in all three.
void WriteSetting(const std::string& configHome, const FilingSetting& setting) {
  auto basic = StructuredDataClass::Create();
  auto proc = StructuredDataClass::Create();
  auto property = StructuredDataClass::Create();
  auto detail = StructuredDataClass::Create();
  proc->CreateThread("S")->CreateThread("P");
  // The setting's text is also what RunFiling passes after -P, so both have to change together.
  // The step's image follows its kind: "4" for a copy, "5" for a move.
  for (const auto& [key, text, image] :
       {std::tuple{"\\S\\", "書庫へ", "1"},
        std::tuple{"\\S\\P\\", setting.copy ? "控え" : "書庫", setting.copy ? "4" : "5"}}) {
    auto node = property->CreateThread(key);
    node->AddData(text, "Text");
    node->AddData(image, "Image");
  }
  auto set = detail->CreateThread("\\S\\");
  // AddData takes the value before the key; this helper takes them in the order control, entry,
  // value.
  auto text = [](const StructuredDataPtr& node, const std::string& control,
                 const std::string& entry, const std::string& value) {
    node->CreateThread(control)->AddData(value, entry);
  };
  text(set, "chkProcLogSw", "Value", setting.log == LogKind::kOff ? "0" : "1");
  // A log that is off also selects button 1 here; what tells it from a dated log is chkProcLogSw,
  // which is "0" only for kOff.
  Option(set, "optLogMode", 2, setting.log == LogKind::kCyclic ? 0 : 1);
  Option(set, "optLogAppendMode", 3, 0);
  text(set, "txtLogMaxLine", "Text", std::to_string(setting.logMaxLine));
  text(set, "txtLogFileName", "Text", setting.logFolder + "/Log.txt");
  text(set, "txtErrorLogFileName", "Text", setting.logFolder + "/ErrLog.txt");

  auto step = detail->CreateThread("\\S\\P\\");
  // The word goes into the middle of each control name, so the same lines give txtMoveFolder for a
  // move and txtCopyFolder for a copy.
  const std::string kind = setting.copy ? "Copy" : "Move";
  text(step, "chk" + kind + "SplitXdw", "Value", "0");
  text(step, "txt" + kind + "Folder", "Text", setting.folder);
  // An empty name text clears the switch, and the empty text is still written beside it.
  text(step, "chk" + kind + "FileRename", "Value", setting.rename.empty() ? "0" : "1");
  text(step, "txt" + kind + "FileRename", "Text", setting.rename);
  text(step, "cbo" + kind + "FileNameOption", "ListIndex", "0");

  if (!setting.monitored.empty()) {
    set->CreateThread("lstScheduleFolder")->CreateThread("List")->AddData(setting.monitored, "0");
    Option(set, "optProcFileListType", 2, 0);
    text(set, "chkProcScheduleSw", "Value", "1");
    Option(set, "optScheduleSetting", 2, 0);
    text(set, "txtScheduleIntervalHour", "Text", "0");
    text(set, "txtScheduleIntervalMinute", "Text", "0");
    // Hours and minutes are zero, so the whole interval stands in the seconds field, unconverted:
    // 90 is written as "90".
    text(set, "txtScheduleIntervalSecond", "Text", std::to_string(setting.scheduleSeconds));
    // The inputs are text files: a monitored folder offers only documents unless told.
    text(set, "chkScheduleTargetExt", "Value", "1");
    text(set, "txtScheduleTargetExt", "Text", "*.txt");
    text(step, "chk" + kind + "RetrySec", "Value", "0");
    // These options belong to the program and not to a setting, so they go into the basic tree,
    // which otherwise is saved empty.
    auto options = basic->CreateThread("オプション設定");
    for (const auto& [control, entry, value] :
         {std::tuple{"chkStartUpMonitor", "Value", "1"}, std::tuple{"chkStartUpMinimize", "Value", "0"},
          std::tuple{"chkManualSetSelectNoDisp", "Value", "1"},
          std::tuple{"cboDefaultManualSet", "ListIndex", "0"},
          std::tuple{"txtMessageMaxLine", "Text", "500"}, std::tuple{"txtProcWait", "Text", "0"}}) {
      text(options, control, entry, value);
    }
  }

  const std::string folder = configHome + "/Dravelin/Veskolm";
  fs::create_directories(folder);
  // Removed once, before the first save: an earlier setting leaves nothing behind, and doing it
  // inside the loop would drop the labels already written.
  fs::remove(folder + "/Veskolm.ini");
  for (const auto& [label, tree] : {std::pair{"BasicSet", basic}, std::pair{"ProcSet", proc},
                                    std::pair{"ProcPropertySet", property},
                                    std::pair{"DetailSet", detail}}) {
    settings::DataSaveLoadClass saver;
    saver.SetData(tree);
    saver.Save(folder + "/Veskolm.ini", label);
  }
}

// The folder is deleted with everything in it before the files are made, so it must hold nothing
// the caller wants to keep.
std::vector<std::string> MakeFiles(const std::string& folder, long count, std::size_t bytes,
                                   const std::string& extension) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string content(bytes, 'x');
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  char name[32];
  for (long i = 0; i < count; ++i) {
    // Six padded digits keep the names equally long up to 999999. A folder text that takes the
    // first six letters then groups them by the thousand: doc012345 goes to doc012.
    std::snprintf(name, sizeof name, "doc%06ld", i);
    const std::string path = folder + "/" + name + extension;
    // O_EXCL makes a name that already exists an error instead of overwriting it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // A short write ends the program just as a failed open does, since a run over incomplete input
    // would give a meaningless time.
    if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(bytes)) {
      std::abort();
    }
    ::close(fd);
    names.push_back(name + extension);
  }
  // The inputs (and the removal of the last run's outputs) reach the disk before a run is
  // timed: their write-back would otherwise fall into whichever run comes next.
  ::sync();
  return names;
}

// Takes the earliest and latest time over all matching files, so neither the order of the
// directory nor that of the lines matters. A folder without dated lines gives 0 seconds and 0
// lines.
LogSpan DatedLogSpan(const std::string& logFolder) {
  LogSpan span;
  double first = -1;
  double last = -1;
  for (const auto& entry : fs::directory_iterator(logFolder)) {
    // The name must begin with "Log", which leaves out ErrLog.txt in the same folder.
    if (entry.path().filename().string().rfind("Log", 0) != 0) continue;
    std::ifstream log(entry.path(), std::ios::binary);
    for (std::string line; std::getline(log, line);) {
      int y, mo, d, h, mi, sec, ms;
      // All seven numbers must be read; a line without a full time stamp is neither timed nor
      // counted.
      if (std::sscanf(line.c_str(), "%d/%d/%d %d:%d:%d:%d", &y, &mo, &d, &h, &mi, &sec, &ms) != 7) {
        continue;
      }
      // Runs of a benchmark stay within a day; a run across midnight counts from the day's start.
      const double at = ((h * 60.0 + mi) * 60.0 + sec) + ms / 1000.0 + d * 86400.0;
      if (first < 0 || at < first) first = at;
      if (at > last) last = at;
      ++span.lines;
    }
  }
  // A single dated line gives a span of 0, as first and last are then equal.
  if (first >= 0) span.seconds = last - first;
  return span;
}

// Times the whole call of RunCmd, process start and end included. The exit code is handed on
// unchecked, so the caller has to look at it.
TimedRun RunFiling(const std::string& configHome, const std::string& folder,
                   const std::vector<std::string>& names) {
  // WriteSetting must have been given the same configHome. The XDG_CONFIG_DIRS path is one it does
  // not create, which keeps settings installed on the machine out of the run.
  const std::map<std::string, std::string> env = {{"XDG_CONFIG_HOME", configHome},
                                                  {"XDG_CONFIG_DIRS", configHome + "/none"},
                                                  {"LC_ALL", "C.UTF-8"}};
  std::vector<std::string> args = names;
  args.insert(args.begin(), "-P書庫へ");
  const auto start = std::chrono::steady_clock::now();
  const auto result = cmd::testing::RunCmd(args, env, folder);
  TimedRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.exitCode = result.exitCode;
  run.maxResidentKb = result.maxResidentKb;
  return run;
}

// The rate is files times 1e-6 per second of iteration time, and kInvert turns it into
// microseconds per file. With 10,000 files in 0.5 s: 0.01 / 0.5 = 0.02, inverted 50.
void CountPerFile(benchmark::State& state, long files) {
  state.counters["files"] = static_cast<double>(files);
  state.counters["per_file_us"] = benchmark::Counter(
      static_cast<double>(files) * 1e-6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Follows the kernel's link to the running executable, so the answer does not depend on the
// working directory or on how the program was called. A link that cannot be read throws.
std::string BesideThisProgram(const std::string& name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

}  // namespace veskolm::bench
