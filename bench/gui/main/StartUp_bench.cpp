// The main program's start against a bare Qt program with a window of the same widgets
// (bare/BareMainWindow.cpp), on an X server of their own (Xvfb): the time from the program's
// start to its first window on the screen (the server's MapNotify of a top-level window) and
// the resident memory once it idles two seconds later. Each iteration starts both programs
// five times, alternating which goes first; the counters are the medians: "veskolm_ms",
// "bare_ms", "start_ratio" (at most 2), "veskolm_mb", "bare_mb", "memory_ratio" (at most 1.5).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/cmd/FilingRun.h"
#include "common/process/SpawnedProcess.h"
#include "support/TempDir.h"

namespace veskolm::bench {
namespace {

namespace fs = std::filesystem;
using veskolm::testing::ScopedEnv;
using veskolm::testing::TempDir;
using Clock = std::chrono::steady_clock;

constexpr auto kIdle = std::chrono::seconds(2);
constexpr int kRounds = 5;

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

struct Start {
  double ms = 0;
  double mb = 0;
};

// Starts the program, waits for its first top-level window on the server, lets it idle, reads
// its resident memory and ends it. Nothing when no window came within twenty seconds.
std::optional<Start> StartOne(xcb_connection_t* x, const std::string& program) {
  while (std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>(xcb_poll_for_event(x),
                                                                     &std::free)) {
  }
  int error = 0;
  const auto begun = Clock::now();
  auto started = common::SpawnedProcess::Start(program, {program}, error);
  if (!started) return std::nullopt;
  const auto limit = begun + std::chrono::seconds(20);
  std::optional<Clock::time_point> mapped;
  while (!mapped && Clock::now() < limit) {
    pollfd descriptor{xcb_get_file_descriptor(x), POLLIN, 0};
    ::poll(&descriptor, 1, 50);
    while (auto* event = xcb_poll_for_event(x)) {
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !mapped) mapped = Clock::now();
      std::free(event);
    }
  }
  std::optional<Start> result;
  if (mapped) {
    std::this_thread::sleep_for(kIdle);
    result = Start{std::chrono::duration<double, std::milli>(*mapped - begun).count(),
                   ResidentKb(started->Pid()) / 1024.0};
  }
  started->Kill();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return result;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_MainProgramStartAgainstBareWindow(benchmark::State& state) {
  TempDir dir;
  fs::create_directories(dir.File("run"));
  fs::permissions(dir.File("run"), fs::perms::owner_all, fs::perm_options::replace);
  FilingSetting setting;
  setting.folder = dir.File("out");
  WriteSetting(dir.File("config"), setting);
  const ScopedEnv user("XDG_CONFIG_HOME", dir.File("config"));
  const ScopedEnv common("XDG_CONFIG_DIRS", dir.File("config/none"));
  const ScopedEnv runtime("XDG_RUNTIME_DIR", dir.File("run"));
  const ScopedEnv cache("XDG_CACHE_HOME", dir.File("cache"));
  const ScopedEnv platform("QT_QPA_PLATFORM", "xcb");
  const std::string name = ":" + std::to_string(90 + ::getpid() % 800);
  int error = 0;
  auto server = common::SpawnedProcess::Start(
      "/usr/bin/Xvfb", {"Xvfb", name, "-screen", "0", "1280x900x24", "-nolisten", "tcp"}, error);
  if (!server) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  const ScopedEnv display("DISPLAY", name);
  xcb_connection_t* x = nullptr;
  for (int tries = 0; tries < 50 && !x; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    x = xcb_connect(name.c_str(), nullptr);
    if (xcb_connection_has_error(x)) {
      xcb_disconnect(x);
      x = nullptr;
    }
  }
  if (!x) {
    state.SkipWithError("Xvfb did not answer");
    return;
  }
  // Every window the programs map at the top level is announced to us.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  const std::string veskolm = BesideThisProgram("Veskolm");
  const std::string bare = BesideThisProgram("bench_bare_main_window");
  std::vector<double> veskolmMs, bareMs, veskolmMb, bareMb;
  bool failed = false;
  for (auto _ : state) {
    for (int round = 0; round < kRounds && !failed; ++round) {
      for (const bool first : {true, false}) {
        const bool isVeskolm = first == (round % 2 == 0);
        const auto start = StartOne(x, isVeskolm ? veskolm : bare);
        if (!start) {
          failed = true;
          break;
        }
        (isVeskolm ? veskolmMs : bareMs).push_back(start->ms);
        (isVeskolm ? veskolmMb : bareMb).push_back(start->mb);
      }
    }
    state.SetIterationTime(failed ? 0 : Median(veskolmMs) / 1e3);
  }
  xcb_disconnect(x);
  server->Kill();
  if (failed) {
    state.SkipWithError("a program showed no window");
    return;
  }
  state.counters["veskolm_ms"] = Median(veskolmMs);
  state.counters["bare_ms"] = Median(bareMs);
  state.counters["start_ratio"] = Median(veskolmMs) / Median(bareMs);
  state.counters["veskolm_mb"] = Median(veskolmMb);
  state.counters["bare_mb"] = Median(bareMb);
  state.counters["memory_ratio"] = Median(veskolmMb) / Median(bareMb);
}
BENCHMARK(BM_MainProgramStartAgainstBareWindow)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskolm::bench
