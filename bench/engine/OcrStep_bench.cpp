// The OCR step over a 6-page A4 document scanned at 300 dpi (Japanese business text), run by the
// engine's page loop on one thread with its one OCR engine, against the tesseract command
// reading the same pages from one multi-page TIFF in one run (both on one OpenMP thread, as the
// step runs): pages per minute for each, and the ratio of their times (step to command, which
// should stay near 1: the step's document work is small beside the recognition).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/engine/OneStepEngine.h"
#include "platform/imaging/ImageWriter.h"
#include "support/QrPages.h"
#include "support/TempDir.h"
#include "support/TextImage.h"

extern char** environ;

namespace {

namespace imaging = veskolm::platform::imaging;
using veskolm::testing::TempDir;

constexpr int kPages = 6;

// A delivery note: its number, then 23 lines of Japanese with figures, different on every page.
imaging::Image DeliveryNote(int page) {
  static const char* const kLines[] = {
      "株式会社ドラベリン 経理部 御中", "下記の通り納品いたしました。", "納品日 2024年10月",
      "品番 KX-200 複合機用トナー 黒 4本", "品番 KX-210 複合機用トナー 青 2本",
      "品番 PP-A4 コピー用紙 A4 500枚 20冊", "品番 PP-A3 コピー用紙 A3 500枚 5冊",
      "合計金額 128,400円（税込）", "検収印をお願いいたします。", "お問い合わせ 03-9876-5432 担当 佐藤",
      "保管期限 7年 文書分類 経理",
  };
  veskolm::testing::TextPageLayout layout;
  layout.font = "IPAGothic";
  layout.pointSize = 12;
  layout.lineSpacing = 2.4;
  std::vector<std::string> lines = {"納品書 No.2024-" + std::to_string(page)};
  for (int i = 0; i < 23; ++i) lines.push_back(kLines[(i + page) % std::size(kLines)]);
  return veskolm::testing::RenderTextPage(lines, layout);
}

bool RunQuietly(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_OcrStepAgainstTesseractCommand(benchmark::State& state) {
  setenv("OMP_THREAD_LIMIT", "1", 1);
  TempDir dir;
  veskolm::testing::ScopedEnv user("XDG_CONFIG_HOME", dir.File("user"));
  veskolm::testing::ScopedEnv common("XDG_CONFIG_DIRS", dir.File("common"));

  std::vector<imaging::Image> pages;
  for (int page = 1; page <= kPages; ++page) pages.push_back(DeliveryNote(page));
  const std::string tiff = dir.File("notes.tif");
  imaging::WriteTiffFile(pages, tiff, imaging::TiffCompression::kG4);
  const std::string path = dir.File("notes.xdw");
  veskolm::testing::WriteImageDocument(path, pages);

  veskolm::bench::OneStepEngine runner("OCR", "3");
  const veskolm::common::StructuredDataPtr& options = runner.Options();
  const auto option = [&](const char* group, const char* index, const char* value) {
    options->CreateThread(group)->CreateThread(index)->AddData(value, "Value");
  };
  option("optOcrPage", "1", "True");
  option("optOcrStringSearchMode", "0", "False");
  options->CreateThread("txtOcrRegExp")->AddData(R"(/No\.\s*(\d+-\d+)/k)", "Text");
  option("optOcrRegExpMode", "0", "True");
  options->CreateThread("chkOcrTextGetOnly")->AddData("0", "Value");
  for (const char* pair : {"optOcrAutoDeskew", "optOcrInsertSpaceChar", "optOcrJapKnowProcess",
                           "optOcrLanguage"}) {
    option(pair, "0", "True");
  }
  for (const char* combo : {"cboOcrColumn", "cboOcrForm", "cboOcrNoiseReduction"}) {
    options->CreateThread(combo)->AddData("0", "ListIndex");
  }
  runner.Enter(path);
  veskolm::engine::VeskoltClass& engine = runner.Engine();

  double step = 0;
  double command = 0;
  long found = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.ExecProc();
    step += veskolm::bench::Seconds(std::chrono::steady_clock::now() - start);
    const auto node = engine.AnalyzeData()->Thread(path)->Thread("\\S\\OCR\\");
    found += node->Thread("DataView")->Exists("Page") ? node->Thread("DataView")->Thread("Page")->Count() : 0;

    start = std::chrono::steady_clock::now();
    if (!RunQuietly({"tesseract", tiff, "stdout", "-l", "jpn", "--psm", "3"})) {
      state.SkipWithError("the tesseract command did not run");
      break;
    }
    command += veskolm::bench::Seconds(std::chrono::steady_clock::now() - start);
  }
  const double pages_done = static_cast<double>(state.iterations()) * kPages;
  state.counters["step_pages_per_minute"] = pages_done / step * 60;
  state.counters["tesseract_pages_per_minute"] = pages_done / command * 60;
  state.counters["ratio"] = step / command;
  // The step found the number of each page's note.
  state.counters["pages_with_number"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OcrStepAgainstTesseractCommand)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
