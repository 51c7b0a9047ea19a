// Splitting cost: paths, lists and text lines are split on nearly every step of a run.
#include <benchmark/benchmark.h>

#include "common/tree/SplitClass.h"

// The text is built before the loop and stays out of the timing; making and destroying the
// splitter is inside it.
static void BM_SplitDLines(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "請求書_2026年12月_株式会社\tfield\r\n";
  for (auto _ : state) {
    veskolm::common::SplitClass split;
    split.SplitD(text, "\r\n");
    benchmark::DoNotOptimize(split.ItemCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitDLines);

static void BM_SplitWS(benchmark::State& state) {
  std::string text;
  // Each piece mixes three separators: a full-width space inside, then an ordinary space and a tab
  // at its end, so runs of different white space meet.
  for (int i = 0; i < 500; ++i) text += "word　語 \t";
  for (auto _ : state) {
    veskolm::common::SplitClass split;
    split.SplitWS(text);
    benchmark::DoNotOptimize(split.ItemCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitWS);
