// Text file cost: the cyclic log reads and rewrites its whole file for every line it adds.
#include <benchmark/benchmark.h>

#include "common/files/FileReadClass.h"
#include "common/files/FileWriteClass.h"
#include "support/TempDir.h"

static void BM_ReadAndRewriteLog(benchmark::State& state) {
  veskolm::testing::TempDir dir;
  std::string path = dir.File("Log.txt");
  veskolm::common::FileWriteClass seed;
  for (int i = 0; i < state.range(0); ++i) seed.SetLine("2026/01/01 12:00:00 OK 請求書を移動しました。");
  seed.FileWrite("OUTPUT", path);
  for (auto _ : state) {
    veskolm::common::FileReadClass reader;
    reader.FileRead(path);
    veskolm::common::FileWriteClass writer;
    for (int i = 2; i <= reader.Count(); ++i) writer.SetLine(reader.Line(i));
    writer.SetLine("2026/01/01 12:00:01 OK 請求書を移動しました。");
    writer.FileWrite("OUTPUT", path);
  }
}
BENCHMARK(BM_ReadAndRewriteLog)->Arg(100)->Arg(1000);
