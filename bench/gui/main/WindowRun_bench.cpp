// Runs of the main program in its window against VeskolmCmd over the same files with the same
// setting (a move step, the dated log on): the real program, offscreen or on an X server (Xvfb),
// its window showing the run. A scheduled run: started with monitoring on, the folder filed at
// the first look at its schedule (ten seconds); VeskolmCmd is given the files in the order the
// main program's search finds them. A manual run: the files dropped on the file list and the
// default setting run by the program's test driver (VESKOLM_TEST_DRIVER), as a user drops and
// runs them; VeskolmCmd is given them in the order dropped. Each run's time is the span of its
// dated log, from the first file's line to the last one's, so neither program's start, nor the
// wait for the schedule, nor the drop counts. Counters: "window_ms", "cmd_ms" and their "ratio"
// (at most 1.2).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/cmd/FilingRun.h"
#include "common/process/SpawnedProcess.h"
#include "support/TempDir.h"

namespace veskolm::bench {
namespace {

namespace fs = std::filesystem;
using veskolm::testing::ScopedEnv;
using veskolm::testing::TempDir;
using Clock = std::chrono::steady_clock;

enum class Display { kOffscreen, kXvfb };

std::optional<common::SpawnedProcess> Start(const std::string& program,
                                            const std::vector<std::string>& arguments) {
  int error = 0;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return common::SpawnedProcess::Start(program, argv, error);
}

// The names of `folder` in the order the system lists them, which is the order the main
// program's search finds and files them in. The order matters to the file system: renaming in
// the order of creation touches the same directory and inode blocks file after file, in the
// order of the listing (by name hash) a new one each time, which costs both programs alike.
std::vector<std::string> ListingOrder(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// The main program's run over the files of `in`: started (with the driver script `driver`, when
// there is one), left until the folder is empty and its log has been quiet for half a second or
// the program has ended, then ended. False when it did not file them all within the limit.
bool RunWindow(const TempDir& dir, Display display, long count, const std::string& driver) {
  const ScopedEnv user("XDG_CONFIG_HOME", dir.File("config"));
  const ScopedEnv common("XDG_CONFIG_DIRS", dir.File("config/none"));
  const ScopedEnv runtime("XDG_RUNTIME_DIR", dir.File("run"));
  const ScopedEnv cache("XDG_CACHE_HOME", dir.File("cache"));
  std::optional<common::SpawnedProcess> server;
  std::optional<ScopedEnv> platform;
  std::optional<ScopedEnv> screen;
  std::optional<ScopedEnv> script;
  if (!driver.empty()) script.emplace("VESKOLM_TEST_DRIVER", driver);
  if (display == Display::kXvfb) {
    const std::string name = ":" + std::to_string(90 + ::getpid() % 800);
    auto started = Start("/usr/bin/Xvfb", {name, "-screen", "0", "1280x900x24", "-nolisten", "tcp"});
    if (!started) return false;
    server.emplace(std::move(*started));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    platform.emplace("QT_QPA_PLATFORM", "xcb");
    screen.emplace("DISPLAY", name);
  } else {
    platform.emplace("QT_QPA_PLATFORM", "offscreen");
  }
  auto program = Start(BesideThisProgram("Veskolm"), {});
  if (!program) return false;
  const auto limit = Clock::now() + std::chrono::seconds(60 + count / 20);
  long lastLines = -1;
  auto quietSince = Clock::now();
  bool done = false;
  while (Clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int error = 0;
    if (program->TryWait(error)) {
      done = fs::is_empty(dir.File("in"));
      break;
    }
    const long lines = DatedLogSpan(dir.File("log")).lines;
    if (lines != lastLines) {
      lastLines = lines;
      quietSince = Clock::now();
    }
    if (fs::is_empty(dir.File("in")) && Clock::now() - quietSince > std::chrono::milliseconds(500)) {
      done = true;
      break;
    }
  }
  program->Kill();
  if (server) server->Kill();
  return done;
}

enum class RunKind { kScheduled, kManual };

// The driver script of a manual run: the files dropped in one drop, the default setting run, the
// program ended once the last file is filed.
std::string ManualRunScript(const TempDir& dir, const std::vector<std::string>& names) {
  const std::string path = dir.File("manual-run.txt");
  std::ofstream script(path);
  script << "drop";
  for (const std::string& name : names) script << '\t' << dir.File("in") + "/" + name;
  const std::string last = fs::path(names.back()).stem().string();
  script << "\ntrigger\tmnuExecProc\nwaitfile\t" << dir.File("out") << '/' << last.substr(0, 6)
         << '/' << names.back() << "\t300\nquit\n";
  return path;
}

void RunAgainstCmd(benchmark::State& state, RunKind kind) {
  const long count = state.range(0);
  const auto display = static_cast<Display>(state.range(1));
  TempDir dir;
  fs::create_directories(dir.File("run"));
  fs::permissions(dir.File("run"), fs::perms::owner_all, fs::perm_options::replace);
  FilingSetting setting;
  setting.folder = dir.File("out") + "/{%LEFT({%BASE_FILE_NAME()},6)}";
  setting.log = LogKind::kDate;
  setting.logFolder = dir.File("log");
  // A manual run's program monitors a folder that stays empty.
  setting.monitored = dir.File(kind == RunKind::kScheduled ? "in" : "idle");
  fs::create_directories(dir.File("idle"));
  WriteSetting(dir.File("config"), setting);
  // The window's file list takes documents only.
  const std::string extension = kind == RunKind::kScheduled ? ".txt" : ".xdw";

  double window = 0;
  double cmd = 0;
  for (auto _ : state) {
    for (const bool inWindow : {true, false}) {
      fs::remove_all(dir.File("out"));
      fs::remove_all(dir.File("log"));
      fs::create_directories(dir.File("log"));
      const std::vector<std::string> names = MakeFiles(dir.File("in"), count, 6, extension);
      bool filed = false;
      if (inWindow) {
        const std::string driver = kind == RunKind::kManual ? ManualRunScript(dir, names) : "";
        filed = RunWindow(dir, display, count, driver);
      } else {
        const std::vector<std::string> order =
            kind == RunKind::kScheduled ? ListingOrder(dir.File("in")) : names;
        filed = RunFiling(dir.File("config"), dir.File("in"), order).exitCode == 0 &&
                fs::is_empty(dir.File("in"));
      }
      const LogSpan span = DatedLogSpan(dir.File("log"));
      if (!filed || span.lines < count) {
        state.SkipWithError(inWindow ? "the main program did not file every file"
                                     : "VeskolmCmd did not file every file");
        return;
      }
      (inWindow ? window : cmd) += span.seconds;
    }
    state.SetIterationTime(window);
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["files"] = static_cast<double>(count);
  state.counters["window_ms"] = window / rounds * 1e3;
  state.counters["cmd_ms"] = cmd / rounds * 1e3;
  state.counters["ratio"] = cmd > 0 ? window / cmd : 0;
}

void BM_ScheduledRunAgainstCmd(benchmark::State& state) { RunAgainstCmd(state, RunKind::kScheduled); }
void BM_ManualRunAgainstCmd(benchmark::State& state) { RunAgainstCmd(state, RunKind::kManual); }

// Args: files, display (0 offscreen, 1 Xvfb).
void FilesAndDisplays(benchmark::internal::Benchmark* runs) {
  runs->Args({1000, 0})->Args({3000, 0})->Args({1000, 1})->Args({3000, 1});
}
BENCHMARK(BM_ScheduledRunAgainstCmd)
    ->Apply(FilesAndDisplays)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManualRunAgainstCmd)
    ->Apply(FilesAndDisplays)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskolm::bench
