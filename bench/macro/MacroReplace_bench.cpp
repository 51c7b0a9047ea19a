// Cost of expanding a settings text: 5 KB with 200 keyword calls nested three deep, and the same
// text repeated 10 and 100 times, to show that the cost grows with the number of calls alone.
// The keywords are the host's (value lookup, upper case, left part with its argument match), so
// the figures hold the dispatcher, the nesting analysis and the argument matching together.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "macro/MacroArguments.h"
#include "macro/MacroReplaceCallback.h"
#include "macro/MacroReplaceClass.h"

namespace {

using veskolm::macro::HasGroups;
using veskolm::macro::MacroReplaceClass;
using veskolm::macro::MatchMacroArguments;

class BenchHost : public veskolm::macro::MacroReplaceCallback {
 public:
  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override {
    if (vKeyword == "GET") {
      const auto match = MatchMacroArguments(R"(/\%GET\((.*?)\)$/k)", vString);
      return HasGroups(match, 1) ? "value_of_" + (*match)[3] + "_請求書" : vString;
    }
    if (vKeyword == "UPPER") {
      const auto match = MatchMacroArguments(R"(/\%UPPER\(((?:.|\n)*?)\)$/k)", vString);
      if (!HasGroups(match, 1)) return vString;
      std::string text = (*match)[3];
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return text;
    }
    const auto match = MatchMacroArguments(R"(/\%CUT\((.+?),(\d+?)\)$/k)", vString);
    if (!HasGroups(match, 2)) return vString;
    return (*match)[3].substr(0, std::stoul((*match)[4]));
  }
};

// 67 lines of about 75 bytes, each with one call holding two nested ones: 5 KB, 201 calls.
std::string SettingsText(int copies) {
  std::string one;
  for (int line = 0; line < 67; ++line) {
    const std::string n = std::to_string(line);
    one += "\tFolder" + n + "=/srv/filing/{%UPPER(x{%CUT({%GET(k" + n +
           ")},12)}y)}/archive/" + n + "\r\n";
  }
  std::string text;
  for (int i = 0; i < copies; ++i) text += one;
  return text;
}

// The fastest repetition: on a shared machine the one least disturbed by other work.
double Fastest(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

void WhiteList(MacroReplaceClass& processor) {
  for (const char* name : {"GET", "UPPER", "CUT"}) processor.ExecKeyword()->AddData(name, name);
}

void BM_MainPass(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const std::string text = SettingsText(copies);
  BenchHost host;
  for (auto _ : state) {
    MacroReplaceClass processor;
    processor.SetCallBackObject(&host);
    WhiteList(processor);
    benchmark::DoNotOptimize(processor.MacroReplace(text));
  }
  state.SetItemsProcessed(state.iterations() * 201 * copies);  // calls evaluated
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["expansions/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MainPass)
    ->Arg(1)->Arg(10)->Arg(100)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);

// What a host does per text: a LOOP pass, an IF pass and the main pass with the default list.
void BM_ThreePasses(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const std::string text = SettingsText(copies);
  BenchHost host;
  for (auto _ : state) {
    MacroReplaceClass processor;
    processor.SetCallBackObject(&host);
    processor.SetLoopDefaultKeyword();
    processor.ExecKeyword()->AddData("LOOP", "LOOP");
    std::string out = processor.MacroReplace(text);
    processor.ExecKeyword()->Clear();
    processor.ExecKeyword()->AddData("IF", "IF");
    out = processor.MacroReplace(out);
    processor.ExecKeyword()->Clear();
    processor.SetMainDefaultKeyword();
    WhiteList(processor);
    benchmark::DoNotOptimize(processor.MacroReplace(out));
  }
  state.SetItemsProcessed(state.iterations() * 201 * copies);
  state.counters["expansions/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThreePasses)
    ->Arg(1)->Arg(10)->Arg(100)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
