// The settings editor's tree operations over 8,800 nodes (800 settings of ten steps) against the
// same over 550 (50 settings), in the same run: adding a step, copying it, moving it up and
// deleting the copy and the step again, in the middle setting's steps. Milliseconds of each
// operation on each tree and the ratio of their times, which should stay within 20 for sixteen
// times the nodes.
#include <benchmark/benchmark.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "common/CommonLibClass.h"
#include "common/base/ThreadSeams.h"
#include "EditorBench.h"
#include "gui/editor/SampleSettings.h"
#include "gui/editor/frmArrangeSet.h"
#include "gui/editorkit/QtTreeView.h"
#include "gui/main/MainProgramState.h"
#include "support/HeadlessUiServices.h"
#include "support/TempDir.h"

namespace {

using veskolm::gui::editor::frmArrangeSet;
using veskolm::gui::main::ThisProgram;

constexpr int kSmallSettings = 50;
constexpr int kLargeSettings = 800;
constexpr int kStepsPerSetting = 10;
constexpr int kRounds = 5;
constexpr const char* kOperations[] = {"add", "copy", "move", "delete"};

// The settings file of vSettings settings of move steps, each with its target folder.
void WriteSettings(const std::string& vPath, int vSettings) {
  using veskolm::gui::editor::testing::SampleSettings;
  SampleSettings sample;
  for (int s = 1; s <= vSettings; ++s) {
    const std::string set = "設定" + std::to_string(s);
    sample.Setting(set, "書類の整理" + std::to_string(s));
    for (int step = 1; step <= kStepsPerSetting; ++step) {
      SampleSettings::Value(sample.Step(set, "文書移動" + std::to_string(step), 5), "txtMoveFolder", "Text",
                            "/srv/書庫/{%N_DATA(QR1.取引先)}");
    }
  }
  sample.Save(vPath);
}

// The seconds of each operation, summed over the rounds.
using Times = std::array<double, std::size(kOperations)>;

// Makes the node of the key the one selected and shown, as a click does.
void Choose(frmArrangeSet& vWindow, const std::string& vKey) {
  auto* tree = vWindow.findChild<QTreeWidget*>("trvSetView");
  QTreeWidgetItem* node = static_cast<veskolm::gui::editorkit::QtTreeView*>(vWindow.trvSetView())->ItemOfKey(vKey);
  tree->setCurrentItem(node);
  vWindow.trvSetView_NodeClick(node);
}

// Ends the label edit that an added or copied step opens, as Escape does.
void Escape(frmArrangeSet& vWindow) {
  auto* tree = vWindow.findChild<QTreeWidget*>("trvSetView");
  if (QWidget* editor = tree->currentItem() != nullptr ? tree->itemWidget(tree->currentItem(), 0) : nullptr) {
    emit tree->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  }
}

// Rounds of add, copy, move and delete in the middle setting of the editor over the file.
Times Operations(int vSettings) {
  Times times{};
  frmArrangeSet window;
  window.show();
  const std::string setting = "\\設定" + std::to_string(vSettings / 2) + "\\";
  auto* folder = window.findChild<QLineEdit*>("txtMoveFolder");
  window.findChild<QComboBox*>("cmbProcName")->setCurrentIndex(4);
  const auto timed = [&times](std::size_t vOperation, const std::function<void()>& vRun) {
    const auto start = std::chrono::steady_clock::now();
    vRun();
    times[vOperation] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (int round = 0; round < kRounds; ++round) {
    Choose(window, setting + "文書移動5\\");
    timed(0, [&] { window.cmdAddProc_Click(); });
    Escape(window);
    folder->setText("/srv/書庫");
    timed(1, [&] { window.ProcCopy(); });
    Escape(window);
    folder->setText("/srv/書庫");
    timed(2, [&] { window.NodeMove("Up"); });
    timed(3, [&] { window.ProcDelete(); });
    Choose(window, setting + "文書移動11\\");
    timed(3, [&] { window.ProcDelete(); });
  }
  return times;
}

void BM_EditorTreeOperationsLargeAgainstSmall(benchmark::State& state) {
  veskolm::bench::EditorBenchProgram program;
  const auto& ui = program.ui;
  veskolm::testing::TempDir dir;

  Times small{};
  Times large{};
  for (auto _ : state) {
    state.PauseTiming();
    WriteSettings(dir.File("small/Veskolm.ini"), kSmallSettings);
    state.ResumeTiming();
    const Times smallRun = Operations(kSmallSettings);
    state.PauseTiming();
    WriteSettings(dir.File("large/Veskolm.ini"), kLargeSettings);
    state.ResumeTiming();
    const Times largeRun = Operations(kLargeSettings);
    for (std::size_t i = 0; i < small.size(); ++i) {
      small[i] += smallRun[i];
      large[i] += largeRun[i];
    }
    if (!ui.Boxes().empty()) {
      state.SkipWithError(ui.Boxes().front().message.c_str());
      break;
    }
  }
  const double runs = static_cast<double>(state.iterations()) * kRounds;
  for (std::size_t i = 0; i < small.size(); ++i) {
    const std::string operation = kOperations[i];
    state.counters[operation + "_small_ms"] = small[i] / runs * 1e3;
    state.counters[operation + "_large_ms"] = large[i] / runs * 1e3;
    state.counters[operation + "_ratio"] = large[i] / small[i];
  }
  state.counters["nodes_ratio"] = static_cast<double>(kLargeSettings) / kSmallSettings;

}
BENCHMARK(BM_EditorTreeOperationsLargeAgainstSmall)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
