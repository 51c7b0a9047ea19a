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

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// Copies one file as the floor of every copy: copy_file_range into a new file, or read and
// write where the kernel does not copy between the two file systems (it refuses with EXDEV
// between tmpfs and ext4, and a loop that only tried it copied nothing there); fsync on request.
void BareCopy(const std::string& from, const std::string& to, bool sync) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (in < 0 || out < 0) std::abort();
  ssize_t copied = 0;
  while ((copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0)) > 0) {
  }
  if (copied < 0) {
    if (errno != EXDEV && errno != EINVAL && errno != EOPNOTSUPP) std::abort();
    std::vector<char> buffer(1 << 16);
    ssize_t got = 0;
    while ((got = ::read(in, buffer.data(), buffer.size())) > 0) {
      if (::write(out, buffer.data(), static_cast<std::size_t>(got)) != got) std::abort();
    }
    if (got < 0) std::abort();
  }
  if (sync && ::fsync(out) != 0) std::abort();
  ::close(in);
  ::close(out);
}

// Makes the folder's entries durable, as a move must before it removes its source.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) std::abort();
  ::close(fd);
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

// Runs `move` over fresh files on another file system (/dev/shm) for every iteration, targets
// in a fresh folder "out" of `dir`: it answers the seconds it took, or an error text.
using AcrossMove = std::function<std::string(const TempDir& dir, const TempDir& other,
                                             const std::vector<std::string>& names,
                                             double& seconds)>;
void AcrossFileSystems(benchmark::State& state, const TempDir& dir, const AcrossMove& move) {
  const auto other = OtherFileSystem(dir);
  for (auto _ : state) {
    if (!other) {
      state.SkipWithError("no second file system (/dev/shm)");
      break;
    }
    Fresh(dir.File("out"));
    const auto names = MakeFiles(other->File("in"), kMovesAcross, kFileBytes);
    double seconds = 0;
    const std::string error = move(dir, *other, names, seconds);
    state.SetIterationTime(seconds);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  CountPerFile(state, kMovesAcross);
}

void BM_CpAcross(benchmark::State& state) {
  TempDir dir;
  AcrossFileSystems(state, dir, [](const TempDir& dir, const TempDir& other,
                                   const std::vector<std::string>& names, double& seconds) {
    const auto start = std::chrono::steady_clock::now();
    const bool copied = RunCp(other.File("in"), names, dir.File("out"));
    seconds = SecondsSince(start);
    return std::string(copied ? "" : "cp failed");
  });
}
BENCHMARK(BM_CpAcross)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor of a durable move across file systems: copy, fsync the copy and the folder that
// names it, remove the source.
void BM_DurableMoveLoop(benchmark::State& state) {
  TempDir dir;
  AcrossFileSystems(state, dir, [](const TempDir& dir, const TempDir& other,
                                   const std::vector<std::string>& names, double& seconds) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& name : names) {
      BareCopy(other.File("in/" + name), dir.File("out/" + name), true);
      SyncFolder(dir.File("out"));
      ::unlink(other.File("in/" + name).c_str());
    }
    seconds = SecondsSince(start);
    return std::string();
  });
}
BENCHMARK(BM_DurableMoveLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_VeskolmCmdMoveAcross(benchmark::State& state) {
  TempDir dir;
  FilingSetting setting;
  setting.folder = dir.File("out");
  WriteSetting(dir.File("config"), setting);
  AcrossFileSystems(state, dir, [](const TempDir& dir, const TempDir& other,
                                   const std::vector<std::string>& names, double& seconds) {
    const TimedRun run = RunFiling(dir.File("config"), other.File("in"), names);
    seconds = run.seconds;
    const bool moved = run.exitCode == 0 && fs::is_empty(other.File("in"));
    return std::string(moved ? "" : "VeskolmCmd did not move every file");
  });
}
BENCHMARK(BM_VeskolmCmdMoveAcross)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskolm::bench
