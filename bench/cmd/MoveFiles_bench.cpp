// Moving small files on one file system: through VeskolmCmd with a move step whose target folder
// and name are built by macros (log off, a dated log, a cyclic log of 500 lines), against a
// plain loop of renameat2 over the same kind of files. The counter "per_file_us" is the cost of
// one file; a run over no file gives the program's own start and end; the run over 30,000
// files reports the program's peak memory ("max_rss_mb"). bench/run-all.sh runs them
// interleaved and prints the ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/cmd/FilingRun.h"
#include "support/TempDir.h"

namespace veskolm::bench {
namespace {

namespace fs = std::filesystem;
using veskolm::testing::TempDir;

// The folder <out>/<year>/<first 6 letters of the name>, the name <yyyymmdd>_<base name>.txt,
// numbered when taken.
FilingSetting MacroBuiltMove(const TempDir& dir, LogKind log) {
  FilingSetting setting;
  setting.folder = dir.File("out") + "/{%DATE(yyyy)}/{%LEFT({%BASE_FILE_NAME()},6)}";
  setting.rename = "{%DATE(yyyymmdd)}_{%BASE_FILE_NAME()}.txt";
  setting.log = log;
  setting.logFolder = dir.File("log");
  return setting;
}

void MoveThroughVeskolmCmd(benchmark::State& state, long count, LogKind log) {
  TempDir dir;
  WriteSetting(dir.File("config"), MacroBuiltMove(dir, log));
  long maxResidentKb = 0;
  for (auto _ : state) {
    fs::remove_all(dir.File("out"));
    fs::remove_all(dir.File("log"));
    fs::create_directories(dir.File("log"));
    const std::vector<std::string> names = MakeFiles(dir.File("in"), count, 6);
    const TimedRun run = RunFiling(dir.File("config"), dir.File("in"), names);
    state.SetIterationTime(run.seconds);
    maxResidentKb = std::max(maxResidentKb, run.maxResidentKb);
    if (run.exitCode != 0 || !fs::is_empty(dir.File("in"))) {
      state.SkipWithError("VeskolmCmd did not move every file");
      break;
    }
  }
  CountPerFile(state, count);
  state.counters["max_rss_mb"] = static_cast<double>(maxResidentKb) / 1024.0;
}

// Args: files, log (0 off, 1 dated, 2 cyclic).
void BM_VeskolmCmdMove(benchmark::State& state) {
  MoveThroughVeskolmCmd(state, state.range(0), static_cast<LogKind>(state.range(1)));
}
BENCHMARK(BM_VeskolmCmdMove)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({30000, 0})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The program's own start and end: the setting found, the engine made, a run over no file.
void BM_VeskolmCmdStart(benchmark::State& state) { MoveThroughVeskolmCmd(state, 0, LogKind::kOff); }
BENCHMARK(BM_VeskolmCmdStart)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RenameLoop(benchmark::State& state) {
  const long count = state.range(0);
  TempDir dir;
  for (auto _ : state) {
    fs::remove_all(dir.File("out"));
    fs::create_directories(dir.File("out"));
    const std::vector<std::string> names = MakeFiles(dir.File("in"), count, 6);
    const std::string in = dir.File("in") + "/";
    const std::string out = dir.File("out") + "/";
    const auto start = std::chrono::steady_clock::now();
    for (const auto& name : names) {
      if (::renameat2(AT_FDCWD, (in + name).c_str(), AT_FDCWD, (out + name).c_str(),
                      RENAME_NOREPLACE) != 0) {
        std::abort();
      }
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  CountPerFile(state, count);
}
BENCHMARK(BM_RenameLoop)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskolm::bench
