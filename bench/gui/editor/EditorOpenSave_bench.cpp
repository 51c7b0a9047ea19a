// The settings editor opened over a settings file of 8,800 nodes (800 settings of ten steps)
// and saved, against the same over 550 nodes (50 settings), in the same run: milliseconds for
// each and the ratio of their times, which should stay within 20 for sixteen times the nodes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/tree/StructuredDataClass.h"
#include "EditorBench.h"
#include "gui/editor/SampleSettings.h"
#include "gui/editor/frmArrangeSet.h"
#include "gui/main/MainProgramState.h"
#include "support/HeadlessUiServices.h"
#include "support/TempDir.h"

namespace {

using veskolm::common::StructuredDataClass;
using veskolm::gui::main::ThisProgram;

constexpr int kSmallSettings = 50;
constexpr int kLargeSettings = 800;
constexpr int kStepsPerSetting = 10;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// A settings file of vSettings settings with their steps, each node with a few stored
// controls, as the program's start-up leaves it: the file and the program's trees.
void WriteSettings(const std::string& vPath, int vSettings) {
  using veskolm::gui::editor::testing::SampleSettings;
  SampleSettings sample;
  const auto controls = [](const veskolm::common::StructuredDataPtr& entry) {
    SampleSettings::Value(entry, "txtMoveFolder", "Text", "/srv/書庫/{%N_DATA(QR1.取引先)}");
    SampleSettings::Value(entry, "chkMoveFileRename", "Value", "1");
  };
  for (int s = 1; s <= vSettings; ++s) {
    const std::string set = "設定" + std::to_string(s);
    controls(sample.Setting(set, "書類の整理" + std::to_string(s)));
    for (int step = 1; step <= kStepsPerSetting; ++step) {
      controls(sample.Step(set, "文書移動" + std::to_string(step), 5));
    }
  }
  sample.Save(vPath);
}

// One opening of the editor over the file and its save.
double OpenAndSave() {
  const auto start = std::chrono::steady_clock::now();
  {
    veskolm::gui::editor::frmArrangeSet window;
    window.cmdOK_Click();
  }
  return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_EditorOpenAndSaveLargeAgainstSmall(benchmark::State& state) {
  veskolm::bench::EditorBenchProgram program;
  const auto& ui = program.ui;
  veskolm::testing::TempDir dir;
  const std::string small = dir.File("small/Veskolm.ini");
  const std::string large = dir.File("large/Veskolm.ini");

  double smallSeconds = 0;
  double largeSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WriteSettings(small, kSmallSettings);
    state.ResumeTiming();
    smallSeconds += OpenAndSave();
    state.PauseTiming();
    WriteSettings(large, kLargeSettings);
    state.ResumeTiming();
    largeSeconds += OpenAndSave();
    if (!ui.Boxes().empty()) state.SkipWithError(ui.Boxes().front().message.c_str());
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["small_ms"] = smallSeconds / runs * 1e3;
  state.counters["large_ms"] = largeSeconds / runs * 1e3;
  state.counters["ratio"] = largeSeconds / smallSeconds;
  state.counters["nodes_ratio"] = static_cast<double>(kLargeSettings) / kSmallSettings;

}
BENCHMARK(BM_EditorOpenAndSaveLargeAgainstSmall)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
