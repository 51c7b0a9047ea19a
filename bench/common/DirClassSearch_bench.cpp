// Folder search over a tree of 20,000 files in 200 folders (the size of a busy monitored
// folder), side by side with a bare std::filesystem walk that matches the same pattern.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/files/DirClass.h"
#include "common/files/FileTimeText.h"
#include "common/files/WildcardPattern.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using veskolm::common::DirClass;
using veskolm::common::FindFileCallback;
using veskolm::common::WildcardPattern;

constexpr int kTopFolders = 20;
constexpr int kSubFolders = 10;       // 200 folders with files
constexpr int kFilesPerFolder = 100;  // 20,000 files, three in four of them documents
constexpr const char* kPattern = "*.xdw";

// The tree, made once for all benchmarks of the run.
const veskolm::testing::TempDir& Tree() {
  static const auto tree = [] {
    auto dir = std::make_unique<veskolm::testing::TempDir>();
    for (int top = 0; top < kTopFolders; ++top) {
      for (int sub = 0; sub < kSubFolders; ++sub) {
        char folder[64];
        std::snprintf(folder, sizeof folder, "in%02d/batch%02d", top, sub);
        fs::create_directories(dir->Path() / folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
          char name[96];
          std::snprintf(name, sizeof name, "%s/Scan_%05d.%s", folder, i, i % 4 == 3 ? "pdf" : "XDW");
          std::ofstream(dir->Path() / name) << "x";
        }
      }
    }
    return dir;
  }();
  return *tree;
}

constexpr long kExpectedHits = kTopFolders * kSubFolders * kFilesPerFolder * 3 / 4;

void CheckHits(benchmark::State& state, long hits) {
  if (hits != kExpectedHits) state.SkipWithError("wrong number of hits");
}

void BM_SerchFileNameListMode(benchmark::State& state) {
  const std::string root = Tree().Str();
  long hits = 0;
  for (auto _ : state) {
    DirClass dir;
    dir.SetSubDirSearchFlag(true);
    dir.SerchFileName(kPattern, root);
    hits = static_cast<long>(dir.FileList()->size());
    benchmark::DoNotOptimize(dir.PathList()->data());
  }
  CheckHits(state, hits);
}
BENCHMARK(BM_SerchFileNameListMode)->Unit(benchmark::kMillisecond);

// List mode whose caller also reads the date list.
void BM_SerchFileNameListModeWithDates(benchmark::State& state) {
  const std::string root = Tree().Str();
  long hits = 0;
  for (auto _ : state) {
    DirClass dir;
    dir.SetSubDirSearchFlag(true);
    dir.SerchFileName(kPattern, root);
    hits = static_cast<long>(dir.FileDateList()->size());
  }
  CheckHits(state, hits);
}
BENCHMARK(BM_SerchFileNameListModeWithDates)->Unit(benchmark::kMillisecond);

void BM_SerchFileNameCallbackMode(benchmark::State& state) {
  struct Counter : FindFileCallback {
    void FindFile(const std::string& name, const std::string& folder) override {
      hits += static_cast<long>(name.size() > 0 && folder.size() > 0);
    }
    long hits = 0;
  };
  const std::string root = Tree().Str();
  long hits = 0;
  for (auto _ : state) {
    DirClass dir;
    dir.SetSubDirSearchFlag(true);
    Counter counter;
    dir.SerchFileName(kPattern, root, "", &counter);
    hits = counter.hits;
  }
  CheckHits(state, hits);
}
BENCHMARK(BM_SerchFileNameCallbackMode)->Unit(benchmark::kMillisecond);

// The bare walk: every regular file whose name matches, kept as a path.
void BM_RecursiveDirectoryIterator(benchmark::State& state) {
  const fs::path root = Tree().Path();
  const WildcardPattern pattern(kPattern);
  long hits = 0;
  for (auto _ : state) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file() && pattern.Matches(entry.path().filename().string())) {
        found.push_back(entry.path().string());
      }
    }
    hits = static_cast<long>(found.size());
  }
  CheckHits(state, hits);
}
BENCHMARK(BM_RecursiveDirectoryIterator)->Unit(benchmark::kMillisecond);

// The same walk that also reads each hit's last-write time, as list mode must.
void BM_RecursiveDirectoryIteratorWithTimes(benchmark::State& state) {
  const fs::path root = Tree().Path();
  const WildcardPattern pattern(kPattern);
  long hits = 0;
  for (auto _ : state) {
    std::vector<std::pair<std::string, fs::file_time_type>> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file() && pattern.Matches(entry.path().filename().string())) {
        found.emplace_back(entry.path().string(), entry.last_write_time());
      }
    }
    hits = static_cast<long>(found.size());
  }
  CheckHits(state, hits);
}
BENCHMARK(BM_RecursiveDirectoryIteratorWithTimes)->Unit(benchmark::kMillisecond);

}  // namespace

// The date text of one hit, which the date list pays per hit on top of reading the time.
void BM_FileDateText(benchmark::State& state) {
  struct timespec time = {1728518703, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(veskolm::common::FileDateText(time));
    ++time.tv_sec;
  }
}
BENCHMARK(BM_FileDateText);
