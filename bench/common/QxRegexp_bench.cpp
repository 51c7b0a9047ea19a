// Cost of the regular-expression library over a 10 KB text: a pattern from the per-thread cache
// against one that has to be compiled on every call.
#include <benchmark/benchmark.h>

#include <string>

#include "common/regex/QxRegexp.h"

namespace {

using veskolm::common::kQxRegexpCaptureMode;
using veskolm::common::kQxRegexpListMode;
using veskolm::common::QxRegexpMatchEx;

// QR data of name-value items, as the QR step reads it: about 10 KB.
const std::string& TenKilobyteText() {
  static const std::string text = [] {
    std::string t;
    for (int i = 0; t.size() < 10 * 1024; ++i) t += "品名" + std::to_string(i) + "[りんご" + std::to_string(i) + "]";
    return t;
  }();
  return text;
}

constexpr const char* kItemPattern = "/\\s*(.+?)\\[([^\\[\\]]*)\\]/k";
constexpr const char* kItemListPattern = "/.+?\\[[^\\[\\]]*\\]/gk";

void BM_MatchExCaptureCached(benchmark::State& state) {
  const std::string& text = TenKilobyteText();
  for (auto _ : state) {
    benchmark::DoNotOptimize(QxRegexpMatchEx(kItemPattern, text, kQxRegexpCaptureMode));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchExCaptureCached);

// Every call carries a pattern the cache has not seen (a different comment), so it compiles.
void BM_MatchExCaptureCompiling(benchmark::State& state) {
  const std::string& text = TenKilobyteText();
  long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string pattern = "/(?#" + std::to_string(n++) + ")\\s*(.+?)\\[([^\\[\\]]*)\\]/k";
    state.ResumeTiming();
    benchmark::DoNotOptimize(QxRegexpMatchEx(pattern, text, kQxRegexpCaptureMode));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchExCaptureCompiling);

// Every item of the text in one call (the QR step's list of name-value items).
void BM_MatchExListCached(benchmark::State& state) {
  const std::string& text = TenKilobyteText();
  std::size_t matches = 0;
  for (auto _ : state) {
    const auto result = QxRegexpMatchEx(kItemListPattern, text, kQxRegexpListMode);
    matches += result ? result->size() : 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["matches"] = benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MatchExListCached);

}  // namespace
