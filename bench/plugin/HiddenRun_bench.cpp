// A hidden run of a desk button against VeskolmCmd over the same stand-in documents: the desk
// stand-in VeskDesk runs the button's default setting (one move step) through the plug-in, hidden
// and in the result window (offscreen, closing by itself after the run), and
// VeskolmCmd runs the same setting, each as the program a user starts, over 1,000 documents made
// anew before every run. The counter "per_file_us" is the cost of one document; a run over one
// document gives each program's own start and end, with the result window shown and painted
// once, which bench/run-all.sh takes off before it compares: the plug-in's filing should stay
// within 1.2 times VeskolmCmd's, measured side by side.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/cmd/FilingRun.h"
#include "common/tree/StructuredDataClass.h"
#include "platform/xdw/BlankDocument.h"
#include "settings/DataSaveLoadClass.h"
#include "support/TempDir.h"
#include "tests/cmd/CmdProcess.h"

namespace veskolm::bench {
namespace {

namespace fs = std::filesystem;
using veskolm::testing::TempDir;

// The settings of both programs: the setting "書庫へ" (key "S") moving into <dir>/out, the
// hidden button VeskolmPlugin-1 that runs it and VeskolmPlugin-2 that runs it in the result
// window, which closes at once after the run.
void WriteSettings(const TempDir& dir) {
  FilingSetting setting;
  setting.folder = dir.File("out") + "/{%LEFT({%BASE_FILE_NAME()},6)}";
  WriteSetting(dir.File("config"), setting);
  auto pluginSet = common::StructuredDataClass::Create();
  for (const char* id : {"VeskolmPlugin-1", "VeskolmPlugin-2"}) {
    const bool hidden = std::string(id) == "VeskolmPlugin-1";
    auto button = pluginSet->CreateThread("PluginSetting")->CreateThread(id);
    button->AddData("デフォルト設定", "Mode");
    button->AddData("S", "DefaultSetting");
    auto options = button->CreateThread("自動保存項目");
    for (const auto& [control, value] : {std::pair{"chkPluginProcResultNoDisp", hidden ? "1" : "0"},
                                         {"chkPluginProcResultAutoClose", "1"}}) {
      auto check = options->CreateThread(control);
      check->AddData("CheckBox", "Type");
      check->AddData(value, "Value");
    }
    auto wait = options->CreateThread("txtPluginProcResultDispWait");
    wait->AddData("TextBox", "Type");
    wait->AddData("0", "Text");
  }
  settings::DataSaveLoadClass saver;
  saver.SetData(pluginSet);
  saver.Save(dir.File("config/Dravelin/Veskolm/VeskolmPlugin.ini"), "PluginSet");
}

// `count` copies of one blank stand-in document in a fresh folder, on the disk before the run.
std::vector<std::string> MakeDocuments(const TempDir& dir, long count) {
  const std::string model = dir.File("model.xdw");
  if (!fs::exists(model)) platform::xdw::CreateBlankDocument(model, 1);
  fs::remove_all(dir.File("in"));
  fs::remove_all(dir.File("out"));
  fs::create_directories(dir.File("in"));
  std::vector<std::string> names;
  char name[32];
  for (long i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "doc%06ld.xdw", i);
    fs::copy_file(model, dir.File(std::string("in/") + name));
    names.emplace_back(name);
  }
  ::sync();
  return names;
}

// The button run through the desk, or VeskolmCmd without one.
void Filing(benchmark::State& state, const char* button) {
  const bool throughDesk = button != nullptr;
  const long count = state.range(0);
  TempDir dir;
  WriteSettings(dir);
  const std::map<std::string, std::string> env = {
      {"XDG_CONFIG_HOME", dir.File("config")}, {"XDG_CONFIG_DIRS", dir.File("none")},
      {"VESKOLM_REGISTRY_DIR", dir.File("registry")}, {"QT_QPA_PLATFORM", "offscreen"},
      {"LC_ALL", "C.UTF-8"}};
  for (auto _ : state) {
    std::vector<std::string> args = MakeDocuments(dir, count);
    if (throughDesk) {
      // The desk hands the plug-in full paths.
      for (std::string& name : args) name = dir.File("in/" + name);
      args.insert(args.begin(), {"run", button});
    } else {
      args.insert(args.begin(), "-P書庫へ");
    }
    const auto start = std::chrono::steady_clock::now();
    const auto result = cmd::testing::RunCmd(args, env, dir.File("in"), {},
                                             std::numeric_limits<std::size_t>::max(),
                                             throughDesk ? "VeskDesk" : "VeskolmCmd");
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (result.exitCode != 0 || (count > 0 && !fs::is_empty(dir.File("in")))) {
      state.SkipWithError("the run did not file every document");
      break;
    }
  }
  CountPerFile(state, count);
}

void BM_PluginHiddenRun(benchmark::State& state) { Filing(state, "VeskolmPlugin-1"); }
BENCHMARK(BM_PluginHiddenRun)->Arg(1)->Arg(1000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Each message of the run becomes a row of the window's list; the window should stay within 2
// times the hidden run.
void BM_PluginResultWindowRun(benchmark::State& state) { Filing(state, "VeskolmPlugin-2"); }
BENCHMARK(BM_PluginResultWindowRun)->Arg(1)->Arg(1000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_VeskolmCmdSameDocuments(benchmark::State& state) { Filing(state, nullptr); }
BENCHMARK(BM_VeskolmCmdSameDocuments)
    ->Arg(1)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskolm::bench
