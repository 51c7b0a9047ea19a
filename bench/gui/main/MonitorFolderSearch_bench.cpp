// The search of a monitored folder of 10,000 documents by a scheduled run in database mode (each
// file found entered into the input-file database, the events let in once per file) against the
// folder search alone over the same folder, in the same run: microseconds a file for each and
// the ratio of their times.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "common/files/DirClass.h"
#include "engine/VeskoltClass.h"
#include "gui/main/ArrangeRuns.h"
#include "gui/main/MainProgramState.h"
#include "run/RunThreadState.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using veskolm::common::StructuredDataClass;
using veskolm::gui::main::ArrangeRuns;
using veskolm::gui::main::ThisProgram;

// Both checks in the loop compare against this count, and the %05d in the file names keeps names
// of equal length up to 100,000 files.
constexpr int kFiles = 10000;

// The window's part, without a window: outputs that take everything and show nothing.
class QuietHost : public veskolm::gui::main::ArrangeRunsHost,
                  public veskolm::common::MessageListView,
                  public veskolm::common::PanelStatusBar {
 public:
  // Stays 0 whatever AddListItem is given, so to its callers the list is empty at all times.
  long ListItemCount() const override { return 0; }
  void AddListItem(long, veskolm::common::MessageListItem) override {}
  void RemoveListItem(long) override {}
  std::int16_t Style() const override { return kStyleNormal; }
  void SetPanelText(std::int16_t, const std::string&) override {}
  void SetSimpleText(const std::string&) override {}
  void Refresh() override {}

  std::shared_ptr<veskolm::common::MessageListView> MessageList() override {
    // The aliasing constructor with an empty owner: the pointer leads to this host but counts no
    // references and never deletes it. The host lives on the benchmark's stack, so no holder may
    // use the pointer after the host is gone.
    return std::shared_ptr<veskolm::common::MessageListView>(std::shared_ptr<void>(), this);
  }
  std::shared_ptr<veskolm::common::MessageProgressBar> ProgressBar1() override { return nullptr; }
  std::shared_ptr<veskolm::common::MessageProgressBar> ProgressBar2() override { return nullptr; }
  veskolm::common::PanelStatusBar& StatusBar1() override { return *this; }
  std::vector<veskolm::gui::main::FileListRow> FileListRows() const override { return {}; }
  // Answers false even after SetExecFlag(true), since the setter stores nothing.
  bool ExecFlag() const override { return false; }
  void SetExecFlag(bool) override {}
  void SetExecMode(const std::string&) override {}
  std::vector<int> SelectArrangeList() override { return {}; }
  std::shared_ptr<veskolm::common::MessageControlEvents> MessageEvents() override {
    return events_;
  }

 private:
  // Made once with the host and shared by each MessageEvents call, so all callers get the same
  // object.
  std::shared_ptr<veskolm::common::MessageControlEvents> events_ =
      std::make_shared<veskolm::common::MessageControlEvents>();
};

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_MonitorFolderIntoDatabaseAgainstSearchAlone(benchmark::State& state) {
  // QCoreApplication keeps references to argc and argv for its whole life, so they are static like
  // the application itself.
  static int argc = 1;
  static char name[] = "bench_gui_main";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);

  veskolm::testing::TempDir dir;
  // Set before the engine and the program state are made, so that what they look up under the XDG
  // directories falls in the temporary directory.
  veskolm::testing::ScopedEnv user("XDG_CONFIG_HOME", dir.File("user"));
  veskolm::testing::ScopedEnv common("XDG_CONFIG_DIRS", dir.File("common"));
  const std::string folder = dir.File("in");
  fs::create_directories(folder);
  for (int i = 0; i < kFiles; ++i) {
    char file[32];
    // For i = 42 this gives "/Scan_00042.xdw": 15 characters and the terminator, well within the
    // 32 bytes.
    std::snprintf(file, sizeof file, "/Scan_%05d.xdw", i);
    // The unnamed stream closes at the end of the statement, so 10,000 files never hold more than
    // one descriptor.
    std::ofstream(folder + file) << "x";
  }

  veskolm::common::ThisThread().messagePump = [] { QCoreApplication::processEvents(); };
  veskolm::engine::VeskoltClass engine;
  auto& program = ThisProgram();
  program.gcCommonLib = std::make_unique<veskolm::common::CommonLibClass>();
  program.gMyAppDataPath = veskolm::run::ThisRunThread().gMyAppDataPath;
  program.gcBasicSet = StructuredDataClass::Create();
  program.gcProcPropertySet = StructuredDataClass::Create();
  program.gcDetailSet = StructuredDataClass::Create();
  // The key is the setting name between backslashes; the same "S" is passed to GatherInputFiles
  // below.
  auto detail = program.gcDetailSet->CreateThread("\\S\\");
  detail->CreateThread("lstScheduleFolder")->CreateThread("List")->AddData(folder, "0");
  QuietHost host;
  // Declared after the host and the engine it refers to, and so destroyed before them.
  ArrangeRuns runs(host, engine);

  double search = 0;
  double listing = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    veskolm::common::DirClass alone;
    alone.SerchFileName("*.xdw", folder);
    search += Seconds(std::chrono::steady_clock::now() - start);
    if (alone.FileList()->size() != kFiles) state.SkipWithError("the search missed files");

    // Each run starts without a list: the engine deletes it after the run it was made for.
    fs::remove(runs.GetFileListDbPath());
    std::string label;
    // Restarted here so that the count check and the removal of the old list fall in neither sum.
    start = std::chrono::steady_clock::now();
    const std::int32_t found = runs.GatherInputFiles("S", label, detail, false);
    listing += Seconds(std::chrono::steady_clock::now() - start);
    if (found != kFiles) state.SkipWithError("the database missed files");
  }
  // Five passes make 50,000 files, so a summed 0.5 s would show as 10 microseconds a file.
  const double files = static_cast<double>(state.iterations()) * kFiles;
  state.counters["search_us_per_file"] = search / files * 1e6;
  state.counters["listing_us_per_file"] = listing / files * 1e6;
  state.counters["ratio"] = listing / search;

  // The loop removes a list only at the start of a pass, so the last pass's is cleared here.
  fs::remove(runs.GetFileListDbPath());
  veskolm::common::ThisThread().messagePump = nullptr;
  // The program state outlives this function; emptying it keeps these trees from a benchmark run
  // later in the same process.
  program = veskolm::gui::main::MainProgramState();
}
// The reported time is wall-clock for a whole pass, both searches and the list's removal together;
// the comparison is in the counters.
BENCHMARK(BM_MonitorFolderIntoDatabaseAgainstSearchAlone)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace
