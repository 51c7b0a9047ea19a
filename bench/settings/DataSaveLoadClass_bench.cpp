// Cost per entry of saving a settings section into its file and of loading it back, for files
// of 1,000 and of 30,000 entries: the per-entry cost must stay flat as the file grows (each line
// is handled once; no walk over the lines or entries already done).
#include <benchmark/benchmark.h>

#include <string>

#include "common/tree/StructuredDataClass.h"
#include "settings/DataSaveLoadClass.h"
#include "support/TempDir.h"

namespace {

using veskolm::common::StructuredDataClass;
using veskolm::common::StructuredDataPtr;
using veskolm::settings::DataSaveLoadClass;

constexpr long kEntriesPerThread = 10;

// N entries: as the editor stores its controls, one thread per node holding ten DATA entries
// ("deep"), or N DATA entries in the root ("flat"). Values are Japanese macro texts, some with
// a line break, so the code-page conversion and the escapes take part.
StructuredDataPtr MakeTree(long entries, bool deep) {
  StructuredDataPtr root = StructuredDataClass::Create();
  const std::string value = "\\\\server\\文書\\{%YEAR}年\\請求書_{%QR_DATA(1)}.xdw";
  const std::string twoLines = "1行目の条件\r\n2行目の条件";
  if (!deep) {
    for (long i = 0; i < entries; ++i) {
      root->AddData(i % 7 == 0 ? twoLines : value, "txtItem" + std::to_string(i));
    }
    return root;
  }
  for (long t = 0; t < entries / kEntriesPerThread; ++t) {
    StructuredDataPtr node = root->CreateThread("\\設定" + std::to_string(t) + "\\");
    for (long i = 0; i < kEntriesPerThread; ++i) {
      node->AddData(i % 7 == 0 ? twoLines : value, "txtControl" + std::to_string(i));
    }
  }
  return root;
}

// Rewrites the file that already holds the section (and a small section before it).
void BM_SaveSection(benchmark::State& state, bool deep) {
  const long entries = state.range(0);
  veskolm::testing::TempDir dir;
  const std::string path = dir.File("Veskolm.ini");
  DataSaveLoadClass saver;
  StructuredDataPtr small = StructuredDataClass::Create();
  small->AddData("500", "txtMessageMaxLine");
  saver.SetData(small);
  saver.Save(path, "BasicSet");
  saver.SetData(MakeTree(entries, deep));
  saver.Save(path, "DetailSet");
  for (auto _ : state) saver.Save(path, "DetailSet");
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK_CAPTURE(BM_SaveSection, deep, true)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveSection, flat, false)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// Reads the section into a new tree, past a section before it and up to one after it.
void BM_LoadSection(benchmark::State& state, bool deep) {
  const long entries = state.range(0);
  veskolm::testing::TempDir dir;
  const std::string path = dir.File("Veskolm.ini");
  DataSaveLoadClass saver;
  StructuredDataPtr small = StructuredDataClass::Create();
  small->AddData("500", "txtMessageMaxLine");
  saver.SetData(small);
  saver.Save(path, "BasicSet");
  saver.SetData(MakeTree(entries, deep));
  saver.Save(path, "DetailSet");
  saver.SetData(small);
  saver.Save(path, "PluginSet");
  for (auto _ : state) {
    StructuredDataPtr tree = StructuredDataClass::Create();
    DataSaveLoadClass loader;
    loader.SetData(tree);
    loader.Load(path, "DetailSet");
    benchmark::DoNotOptimize(tree->Count());
    // Freeing the tree is no part of loading it.
    state.PauseTiming();
    loader.SetData(nullptr);
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK_CAPTURE(BM_LoadSection, deep, true)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadSection, flat, false)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
