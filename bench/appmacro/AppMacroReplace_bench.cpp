// Cost of evaluating a settings text through the application vocabulary as a step does: a
// short target path with four context keywords (three passes, four answerers), a text of
// "#--" parts, and, for comparison, what filling the white lists afresh for every part would
// cost (the runner shares one set of lists per thread instead).
#include <benchmark/benchmark.h>

#include <string>

#include "appmacro/AppKeywordCallback.h"
#include "appmacro/AppMacroReplaceClass.h"
#include "common/tree/StructuredDataClass.h"
#include "macro/MacroDefaultKeywords.h"

namespace {

using veskolm::appmacro::AppCallbackRule;
using veskolm::appmacro::AppKeywordCallback;
using veskolm::appmacro::AppMacroContext;
using veskolm::appmacro::AppMacroReplaceClass;

AppMacroContext StepContext() {
  AppMacroContext context;
  context.PathFileName = "/srv/受信/2024/請求書_0001.xdw";
  context.NowProcFileNo = 12;
  context.TotalFileCount = 40;
  return context;
}

void BM_ShortTargetPath(benchmark::State& state) {
  AppKeywordCallback callback(StepContext(), AppCallbackRule::kRuleA);
  const std::string text = "/srv/filing/{%FOLDER_NAME}/{%BASE_FILE_NAME}_{%FILE_NO}of{%TOTAL_FILE_COUNT}.xdw";
  for (auto _ : state) {
    AppMacroReplaceClass runner;
    benchmark::DoNotOptimize(runner.MacroReplace(text, &callback));
  }
}
BENCHMARK(BM_ShortTargetPath);

void BM_PlainTextParts(benchmark::State& state) {
  AppKeywordCallback callback(StepContext(), AppCallbackRule::kRuleA);
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += "part " + std::to_string(i) + "#--";
  for (auto _ : state) {
    AppMacroReplaceClass runner;
    benchmark::DoNotOptimize(runner.MacroReplace(text, &callback));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainTextParts)->Arg(1)->Arg(20);

// The lists one part would need filled if every part built its own: the LOOP pass's nested list
// and the main pass's list, 175 names each.
void BM_FillingFreshWhiteLists(benchmark::State& state) {
  for (auto _ : state) {
    for (int list = 0; list < 2; ++list) {
      auto names = veskolm::common::StructuredDataClass::Create();
      for (std::string_view name : veskolm::macro::kDefaultKeywordList) {
        names->AddData(std::string(name), std::string(name));
      }
      AppMacroReplaceClass::SetAppKeyword(*names);
      benchmark::DoNotOptimize(names);
    }
  }
}
BENCHMARK(BM_FillingFreshWhiteLists);

}  // namespace
