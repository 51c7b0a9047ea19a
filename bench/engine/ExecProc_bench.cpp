// What the engine itself costs in a run: per file and step of a run over FileList with steps
// that do nothing (messages, dispatch, the per-file trees), and writing, sorting and reading an
// input-file list of many files.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/messages/MessageControlClass.h"
#include "common/sqlite/SQLiteStatementClass.h"
#include "engine/AppFileListClass.h"
#include "engine/StepClass.h"
#include "engine/StepRegistry.h"
#include "engine/VeskoltClass.h"
#include "support/TempDir.h"

namespace {

using veskolm::engine::AppFileListClass;
using veskolm::engine::StepClass;
using veskolm::engine::VeskoltClass;

// Execute only calls BeginAction and touches no file, so the time measured is the engine's own
// work around a step.
class IdleStep : public StepClass {
 public:
  void Execute(const std::string& vPathFileName) override { BeginAction(vPathFileName); }

 protected:
  ConditionControls Condition() const override {
    return {"chkCopyCondition", "txtCopyCondition", ""};
  }
};

// Counts the messages and drops their text, which gives the engine a receiver at almost no cost.
struct Events : veskolm::common::MessageControlEvents {
  void eMessageOut(const std::string&, const std::string&, const std::string&) override { ++count; }
  long count = 0;
};

// Items are files, not steps: the time per item covers one file's way through all three steps.
void BM_RunLoopPerFile(benchmark::State& state) {
  veskolm::testing::TempDir dir;
  // Both variables are set before the engine is made, so it cannot pick up the settings of the
  // user or the machine.
  veskolm::testing::ScopedEnv user("XDG_CONFIG_HOME", dir.File("user"));
  veskolm::testing::ScopedEnv common("XDG_CONFIG_DIRS", dir.File("common"));
  // Registered for "4", the same value as each step's Image below. Being declared before the
  // engine, the override is also destroyed after it.
  veskolm::engine::ScopedStepOverride idle("4", [] { return std::make_unique<IdleStep>(); });
  VeskoltClass engine;
  engine.SetCallProgramName(VeskoltClass::kCallerManual);
  auto events = std::make_shared<Events>();
  engine.Msg()->RegisterControl("Msg1", nullptr, veskolm::common::MessageControlClass::TYPE_NULL);
  engine.Msg()->AddEventSink(events);

  auto proc = veskolm::common::StructuredDataClass::Create();
  auto property = veskolm::common::StructuredDataClass::Create();
  auto detail = veskolm::common::StructuredDataClass::Create();
  auto set = proc->CreateThread("S");
  detail->CreateThread("\\S\\");
  for (const std::string step : {"P1", "P2", "P3"}) {
    set->CreateThread(step);
    auto node = property->CreateThread("\\S\\" + step + "\\");
    node->AddData("4", "Image");
    detail->CreateThread("\\S\\" + step + "\\");
  }
  engine.SetProcSet(proc);
  engine.SetProcPropertySet(property);
  engine.SetDetailSet(detail);
  engine.SetBasicSet(veskolm::common::StructuredDataClass::Create());
  const long files = state.range(0);
  // The paths need not exist on disk, since the idle step opens nothing.
  for (long i = 0; i < files; ++i) {
    const std::string path = "/in/file" + std::to_string(i) + ".xdw";
    engine.FileList()->CreateThread(path)->AddData(path, "フルパスファイル名");
  }
  // The setting is entered once, after the trees and the file list are in place; the loop then
  // repeats only ExecProc.
  engine.EntryExecProc("S");
  for (auto _ : state) engine.ExecProc();
  state.SetItemsProcessed(state.iterations() * files);
  benchmark::DoNotOptimize(events->count);
}
BENCHMARK(BM_RunLoopPerFile)->Arg(1000)->Unit(benchmark::kMillisecond);

// Each round covers the whole life of a list: creating the database, inserting, sorting and
// reading back.
void BM_InputFileListWriteAndSort(benchmark::State& state) {
  veskolm::testing::TempDir dir;
  const long files = state.range(0);
  long round = 0;
  for (auto _ : state) {
    // A new name each round, so inserts start from an empty database instead of adding to the last
    // one.
    const std::string db = dir.File("list" + std::to_string(++round) + ".db");
    {
      // The inner block destroys the writer before the reader opens the same database.
      AppFileListClass writer;
      writer.CreateDatabase(db);
      writer.BeginTransaction();
      const auto procNo = writer.GetProcNo(AppFileListClass::kInputFileList);
      for (long i = 0; i < files; ++i) {
        // Names go in with falling numbers, file10000 first and file1 last, while the last
        // argument rises from 1, so the sort by name has rows to reorder.
        writer.AddFileList(procNo, "/in/", "file" + std::to_string(files - i) + ".xdw",
                           static_cast<std::int32_t>(i + 1));
      }
      writer.Commit();
    }
    AppFileListClass reader;
    reader.CreateDatabase(db);
    reader.BeginTransaction();
    auto rows = reader.Sort(AppFileListClass::kSortByFileName, AppFileListClass::kSortAscending);
    reader.Commit();
    // Step answers 100, SQLite's SQLITE_ROW, for each row; any other code, the end or an error,
    // stops the count.
    long read = 0;
    while (rows->Step() == 100) ++read;
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_InputFileListWriteAndSort)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
