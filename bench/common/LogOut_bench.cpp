// Cost of one log line: a cyclic log reads and rewrites the whole file (under its lock) for
// every line, a dated log appends one line.
#include <benchmark/benchmark.h>

#include <string>

#include "common/messages/LogOutClass.h"
#include "support/TempDir.h"

namespace {

const std::string kLine = "2026/12/16 09:05:07:042 : 請求書_2026年12月.xdw を移動しました。";

void BM_CyclicLogLine(benchmark::State& state) {
  veskolm::testing::TempDir dir;
  veskolm::common::LogOutClass log;
  log.SetLogFileName(dir.File("Log.txt"));
  log.SetMaxLine(static_cast<std::int32_t>(state.range(0)));
  for (std::int64_t i = 0; i < state.range(0); ++i) log.CyclicLogOut(kLine);
  for (auto _ : state) benchmark::DoNotOptimize(log.CyclicLogOut(kLine));
}
BENCHMARK(BM_CyclicLogLine)->Arg(500)->Arg(5000);

void BM_DatedLogLine(benchmark::State& state) {
  veskolm::testing::TempDir dir;
  veskolm::common::LogOutClass log;
  log.SetLogFileName(dir.File("Log.txt"));
  log.SetMode("DATE");
  for (auto _ : state) benchmark::DoNotOptimize(log.AppendLogOut(kLine));
}
BENCHMARK(BM_DatedLogLine);

}  // namespace
