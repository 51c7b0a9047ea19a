// Cost per entry of filling a tree node and of looking its entries up by key, for small and for
// large nodes: the per-entry cost must not grow with the node (hashed key index).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/tree/KeyedList.h"
#include "common/tree/StructuredDataClass.h"

namespace {

using veskolm::common::KeyedList;
using veskolm::common::StructuredDataClass;

std::vector<std::string> MakeKeys(long count, const std::string& prefix) {
  std::vector<std::string> keys;
  keys.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

// Adds N DATA entries by key, then reads every one back by key written in other letter case.
void BM_TreeAddAndLookUpByKey(benchmark::State& state, const std::string& prefix) {
  const long count = state.range(0);
  const std::vector<std::string> keys = MakeKeys(count, prefix);
  const std::vector<std::string> upper = MakeKeys(count, veskolm::common::ToUpper(prefix));
  for (auto _ : state) {
    auto node = StructuredDataClass::Create();
    for (const std::string& key : keys) node->AddData("value", key);
    std::size_t found = 0;
    for (const std::string& key : upper) found += node->DataValue(key).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_CAPTURE(BM_TreeAddAndLookUpByKey, ascii, std::string("FileKey_"))->Arg(1000)->Arg(30000);
BENCHMARK_CAPTURE(BM_TreeAddAndLookUpByKey, japanese, std::string("フルパスファイル名_"))
    ->Arg(1000)
    ->Arg(30000);

// The keyed list alone, as the message registry and the SQL builders use it.
void BM_KeyedListAddAndLookUp(benchmark::State& state) {
  const long count = state.range(0);
  const std::vector<std::string> keys = MakeKeys(count, "Column_");
  for (auto _ : state) {
    KeyedList<long> list;
    for (long i = 0; i < count; ++i) list.Add(keys[static_cast<std::size_t>(i)], i);
    long sum = 0;
    for (const std::string& key : keys) sum += list.Item(key);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_KeyedListAddAndLookUp)->Arg(1000)->Arg(30000);

// Walks a node by its cursor and deletes every entry on the way, as the run lists are consumed.
void BM_TreeWalkDeletingEveryEntry(benchmark::State& state) {
  const long count = state.range(0);
  const std::vector<std::string> keys = MakeKeys(count, "Entry_");
  for (auto _ : state) {
    state.PauseTiming();
    auto node = StructuredDataClass::Create();
    for (const std::string& key : keys) node->AddData("value", key);
    state.ResumeTiming();
    node->TopData();
    while (!node->EndOfData()) {
      node->DeleteData(node->CurrentDataKey());
      node->NextData();
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TreeWalkDeletingEveryEntry)->Arg(1000)->Arg(30000);

}  // namespace
