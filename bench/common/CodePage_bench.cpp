// Conversion cost of the code page, which every text file read and write pays.
#include <benchmark/benchmark.h>

#include "common/base/CodePage.h"

static void BM_ToAnsiJapanese(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "請求書_2026年12月_株式会社;";
  for (auto _ : state) benchmark::DoNotOptimize(veskolm::common::ToAnsi(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ToAnsiJapanese);
