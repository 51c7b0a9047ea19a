// Moving N small files: through VeskolmCmd with a setting whose move step builds the target
// folder and name with macros, and with a plain loop of renameat2 over the same kind of files,
// in the same program run. The counter "per_file_us" is the cost of one file; move_bench.sh
// compares the two, and the cost at 10,000 files against the cost at 1,000, also without the
// program's start-up (a run over no file).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "settings/DataSaveLoadClass.h"
#include "support/TempDir.h"
#include "tests/cmd/CmdProcess.h"

namespace {

namespace fs = std::filesystem;
using veskolm::common::StructuredDataClass;
using veskolm::common::StructuredDataPtr;
using veskolm::testing::TempDir;

// Makes the input files in[0..count) and answers their names (relative to the folder).
std::vector<std::string> MakeFiles(const std::string& folder, long count) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  char name[32];
  for (long i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "doc%06ld.txt", i);
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, "sample", 6) != 6) std::abort();
    ::close(fd);
    names.emplace_back(name);
  }
  return names;
}

// The setting "移動" of one move step: folder <out>/<year>/<first 6 letters of the name>, name
// <yyyymmdd>_<base name>.txt, numbered when taken.
void WriteSettings(const std::string& configHome, const std::string& out) {
  auto basic = StructuredDataClass::Create();
  auto proc = StructuredDataClass::Create();
  auto property = StructuredDataClass::Create();
  auto detail = StructuredDataClass::Create();
  proc->CreateThread("S")->CreateThread("P");
  for (const auto& [key, text, image] :
       {std::tuple{"\\S\\", "移動", "1"}, std::tuple{"\\S\\P\\", "書庫へ", "5"}}) {
    auto node = property->CreateThread(key);
    node->AddData(text, "Text");
    node->AddData(image, "Image");
  }
  auto control = [&](const std::string& node, const std::string& name, const std::string& entry,
                     const std::string& value) {
    detail->CreateThread(node)->CreateThread(name)->AddData(value, entry);
  };
  control("\\S\\", "chkProcLogSw", "Value", "0");
  control("\\S\\P\\", "chkMoveSplitXdw", "Value", "0");
  control("\\S\\P\\", "txtMoveFolder", "Text",
          out + "/{%DATE(yyyy)}/{%LEFT({%BASE_FILE_NAME()},6)}");
  control("\\S\\P\\", "chkMoveFileRename", "Value", "1");
  control("\\S\\P\\", "txtMoveFileRename", "Text", "{%DATE(yyyymmdd)}_{%BASE_FILE_NAME()}.txt");
  control("\\S\\P\\", "cboMoveFileNameOption", "ListIndex", "0");
  const std::string folder = configHome + "/Dravelin/Veskolm";
  fs::create_directories(folder);
  for (const auto& [label, tree] : {std::pair{"BasicSet", basic}, std::pair{"ProcSet", proc},
                                    std::pair{"ProcPropertySet", property},
                                    std::pair{"DetailSet", detail}}) {
    veskolm::settings::DataSaveLoadClass saver;
    saver.SetData(tree);
    saver.Save(folder + "/Veskolm.ini", label);
  }
}

// Runs VeskolmCmd over `count` new files per iteration and times the process.
void RunVeskolmCmd(benchmark::State& state, long count) {
  TempDir dir;
  WriteSettings(dir.File("config"), dir.File("out"));
  const std::map<std::string, std::string> env = {{"XDG_CONFIG_HOME", dir.File("config")},
                                                  {"XDG_CONFIG_DIRS", dir.File("common")},
                                                  {"LC_ALL", "C.UTF-8"}};
  for (auto _ : state) {
    fs::remove_all(dir.File("out"));
    std::vector<std::string> args = MakeFiles(dir.File("in"), count);
    args.insert(args.begin(), "-P移動");
    const auto start = std::chrono::steady_clock::now();
    const auto result = veskolm::cmd::testing::RunCmd(args, env, dir.File("in"));
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    if (result.exitCode != 0 || !fs::is_empty(dir.File("in"))) {
      state.SkipWithError("VeskolmCmd did not move every file");
      break;
    }
  }
}

void PerFile(benchmark::State& state, long count) {
  state.counters["files"] = static_cast<double>(count);
  state.counters["per_file_us"] = benchmark::Counter(
      static_cast<double>(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                             benchmark::Counter::kInvert);
}

void BM_VeskolmCmdMove(benchmark::State& state) {
  RunVeskolmCmd(state, state.range(0));
  PerFile(state, state.range(0));
}

// The program's own start and end: the setting found, the engine made, a run over no file.
void BM_VeskolmCmdStart(benchmark::State& state) { RunVeskolmCmd(state, 0); }

void BM_RenameLoop(benchmark::State& state) {
  const long count = state.range(0);
  TempDir dir;
  for (auto _ : state) {
    fs::remove_all(dir.File("out"));
    fs::create_directories(dir.File("out"));
    const std::vector<std::string> names = MakeFiles(dir.File("in"), count);
    const std::string in = dir.File("in") + "/";
    const std::string out = dir.File("out") + "/";
    const auto start = std::chrono::steady_clock::now();
    for (const auto& name : names) {
      if (::renameat2(AT_FDCWD, (in + name).c_str(), AT_FDCWD, (out + name).c_str(),
                      RENAME_NOREPLACE) != 0) {
        std::abort();
      }
    }
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  PerFile(state, count);
}

BENCHMARK(BM_VeskolmCmdStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeskolmCmdMove)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameLoop)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
