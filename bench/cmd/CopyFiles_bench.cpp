// Copying files of 200 KB: through VeskolmCmd with a copy step (a plain target folder, log off)
// against `cp` over the same files in one run and against a bare copy_file_range loop; and
// moving them from another file system (/dev/shm) through VeskolmCmd, whose copy must be on
// disk before the source goes, against `cp` across the same two file systems and against a
// bare loop that copies, syncs and removes. "per_file_us" as in MoveFiles_bench.cpp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/cmd/FilingRun.h"
#include "support/TempDir.h"

extern char** environ;

namespace veskolm::bench {
namespace {

namespace fs = std::filesystem;
using veskolm::testing::TempDir;

constexpr std::size_t kFileBytes = 200 * 1024;
constexpr long kCopies = 1000;
constexpr long kMovesAcross = 200;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `cp <names> <to>/` run in `folder`; false when it failed.
bool RunCp(const std::string& folder, const std::vector<std::string>& names, const std::string& to) {
  std::vector<std::string> args = {"cp"};
  args.insert(args.end(), names.begin(), names.end());
  args.push_back(to + "/");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "cp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Copies one file as the floor of every copy: copy_file_range into a new file, fsync on request.
void BareCopy(const std::string& from, const std::string& to, bool sync) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (in < 0 || out < 0) std::abort();
  while (::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0) > 0) {
  }
  if (sync && ::fsync(out) != 0) std::abort();
  ::close(in);
  ::close(out);
}

// A folder on another file system than the benchmark's temporary folder, or none.
std::unique_ptr<TempDir> OtherFileSystem(const TempDir& dir) {
  const char* previous = std::getenv("TMPDIR");
  const std::string saved = previous ? previous : "";
  ::setenv("TMPDIR", "/dev/shm", 1);
  std::unique_ptr<TempDir> other;
  try {
    other = std::make_unique<TempDir>();
  } catch (const std::exception&) {
  }
  if (previous) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
  struct stat here {}, there {};
  if (!other || ::stat(dir.Str().c_str(), &here) != 0 ||
      ::stat(other->Str().c_str(), &there) != 0 || here.st_dev == there.st_dev) {
    return nullptr;
  }
  return other;
}

void Fresh(const std::string& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

void BM_CpCopy(benchmark::State& state) {
  TempDir dir;
  for (auto _ : state) {
    Fresh(dir.File("out"));
    const auto names = MakeFiles(dir.File("in"), kCopies, kFileBytes);
    const auto start = std::chrono::steady_clock::now();
    if (!RunCp(dir.File("in"), names, dir.File("out"))) state.SkipWithError("cp failed");
    state.SetIterationTime(SecondsSince(start));
  }
  CountPerFile(state, kCopies);
}
BENCHMARK(BM_CpCopy)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CopyFileRangeLoop(benchmark::State& state) {
  TempDir dir;
  for (auto _ : state) {
    Fresh(dir.File("out"));
    const auto names = MakeFiles(dir.File("in"), kCopies, kFileBytes);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& name : names) {
      BareCopy(dir.File("in/" + name), dir.File("out/" + name), false);
    }
    state.SetIterationTime(SecondsSince(start));
  }
  CountPerFile(state, kCopies);
}
BENCHMARK(BM_CopyFileRangeLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_VeskolmCmdCopy(benchmark::State& state) {
  TempDir dir;
  FilingSetting setting;
  setting.copy = true;
  setting.folder = dir.File("out");
  WriteSetting(dir.File("config"), setting);
  for (auto _ : state) {
    Fresh(dir.File("out"));
    const auto names = MakeFiles(dir.File("in"), kCopies, kFileBytes);
    const TimedRun run = RunFiling(dir.File("config"), dir.File("in"), names);
    state.SetIterationTime(run.seconds);
    if (run.exitCode != 0) state.SkipWithError("VeskolmCmd failed");
  }
  CountPerFile(state, kCopies);
}
BENCHMARK(BM_VeskolmCmdCopy)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CpAcross(benchmark::State& state) {
  TempDir dir;
  const auto other = OtherFileSystem(dir);
  for (auto _ : state) {
    if (!other) {
      state.SkipWithError("no second file system (/dev/shm)");
      break;
    }
    Fresh(dir.File("out"));
    const auto names = MakeFiles(other->File("in"), kMovesAcross, kFileBytes);
    const auto start = std::chrono::steady_clock::now();
    if (!RunCp(other->File("in"), names, dir.File("out"))) state.SkipWithError("cp failed");
    state.SetIterationTime(SecondsSince(start));
  }
  CountPerFile(state, kMovesAcross);
}
BENCHMARK(BM_CpAcross)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor of a durable move across file systems: copy, fsync, remove the source.
void BM_DurableMoveLoop(benchmark::State& state) {
  TempDir dir;
  const auto other = OtherFileSystem(dir);
  for (auto _ : state) {
    if (!other) {
      state.SkipWithError("no second file system (/dev/shm)");
      break;
    }
    Fresh(dir.File("out"));
    const auto names = MakeFiles(other->File("in"), kMovesAcross, kFileBytes);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& name : names) {
      BareCopy(other->File("in/" + name), dir.File("out/" + name), true);
      ::unlink(other->File("in/" + name).c_str());
    }
    state.SetIterationTime(SecondsSince(start));
  }
  CountPerFile(state, kMovesAcross);
}
BENCHMARK(BM_DurableMoveLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_VeskolmCmdMoveAcross(benchmark::State& state) {
  TempDir dir;
  const auto other = OtherFileSystem(dir);
  FilingSetting setting;
  setting.folder = dir.File("out");
  WriteSetting(dir.File("config"), setting);
  for (auto _ : state) {
    if (!other) {
      state.SkipWithError("no second file system (/dev/shm)");
      break;
    }
    Fresh(dir.File("out"));
    const auto names = MakeFiles(other->File("in"), kMovesAcross, kFileBytes);
    const TimedRun run = RunFiling(dir.File("config"), other->File("in"), names);
    state.SetIterationTime(run.seconds);
    if (run.exitCode != 0 || !fs::is_empty(other->File("in"))) {
      state.SkipWithError("VeskolmCmd did not move every file");
    }
  }
  CountPerFile(state, kMovesAcross);
}
BENCHMARK(BM_VeskolmCmdMoveAcross)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskolm::bench
