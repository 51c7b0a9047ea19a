// OCR of one A4 page at 300 dpi through the stand-in against the same page through the
// tesseract command (both on one OpenMP thread, as the stand-in runs), and the conversion of a
// 20-page TIFF into a document, in pages per second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/imaging/ImageWriter.h"
#include "platform/xdw/AnsiText.h"
#include "support/TempDir.h"
#include "support/TextImage.h"
#include "xdwapi.h"

// POSIX leaves this declaration to the program. Run hands it to the child, so a setenv or unsetenv
// made before the call reaches the command.
extern char** environ;

namespace {

namespace imaging = veskolm::platform::imaging;
using veskolm::platform::xdw::Utf8ToAnsi;
using veskolm::testing::TempDir;
using veskolm::testing::TextPageLayout;

// A page of a business letter: Japanese with some Latin letters and figures, 28 lines.
imaging::Image LetterPage(int number) {
  static const char* const kLines[] = {
      "株式会社ベスコルム 御中", "請求書番号 INV-2024-0815", "下記のとおりご請求申し上げます。",
      "ご請求金額 1,234,567円（税込）", "お支払期限 2024年9月30日", "振込先 東京銀行 本店営業部 普通 1234567",
      "品名 数量 単価 金額", "文書管理システム 年間保守 1 480,000 480,000", "スキャナ連携オプション 2 120,000 240,000",
      "OCR読み取り設定作業 5 30,000 150,000", "QRコード仕分け設定 3 25,000 75,000",
      "小計 945,000", "消費税 94,500", "備考 納品書と合わせてご確認ください。",
      "担当 山田太郎 電話 03-1234-5678", "メール yamada@example.co.jp",
  };
  TextPageLayout layout;
  layout.font = "IPAGothic";
  layout.pointSize = 11;
  layout.lineSpacing = 2.2;
  std::vector<std::string> lines;
  // The 28 lines wrap around the 16 texts, and `number` shifts the start: page 0 ends with text 27
  // % 16 = 11, page 5 begins with text 5. Pages 16 apart are alike, so in a 20-page file the last
  // four repeat the first four.
  for (int i = 0; i < 28; ++i) lines.push_back(kLines[(i + number) % std::size(kLines)]);
  return veskolm::testing::RenderTextPage(lines, layout);
}

// Runs a command found through PATH, waits for it and returns its exit code, or -1 when it could
// not be spawned or was ended by a signal. `args` must hold at least the program's name.
int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::vector<std::string> copies = args;
  // argv needs writable, null-terminated strings and only points into `copies`, which must
  // therefore stay unchanged until the spawn is done.
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Keeps the recognized text and the messages of the command out of the benchmark's own report.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Both OCR benchmarks take their page from here, so they read the same image.
std::string PageFile(const TempDir& dir) {
  const imaging::Image page = LetterPage(0);
  const std::string tiff = dir.File("letter.tif");
  imaging::WriteTiffFile({&page, 1}, tiff, imaging::TiffCompression::kG4);
  return tiff;
}

void BM_OcrA4PageThroughStandIn(benchmark::State& state) {
  setenv("OMP_THREAD_LIMIT", "1", 1);
  TempDir dir;
  const std::string xdw = dir.File("letter.xdw");
  XDW_CREATE_OPTION fit{};
  fit.nSize = sizeof fit;
  fit.nFitImage = XDW_CREATE_FIT;
  if (XDW_CreateXdwFromImageFile(Utf8ToAnsi(PageFile(dir)).c_str(), Utf8ToAnsi(xdw).c_str(), &fit, nullptr) != 0) {
    state.SkipWithError("cannot create the document");
    return;
  }
  // OCR stores its text in the page, hence the open for update.
  XDW_OPEN_MODE mode{sizeof(XDW_OPEN_MODE), XDW_OPEN_UPDATE};
  XDW_DOCUMENT_HANDLE h = 0;
  XDW_OpenDocumentHandle(Utf8ToAnsi(xdw).c_str(), &h, &mode);
  XDW_OCR_OPTION_V5 option{XDW_SIZE_OCR_OPTION_V5, 0, XDW_OCR_LANGUAGE_JAPANESE, 0, 0, 0, 0, 0, 0};
  // Only the OCR is timed; every iteration works on the same page of the one open document.
  for (auto _ : state) {
    if (XDW_ApplyOcr(h, 1, XDW_OCR_ENGINE_DEFAULT, &option, nullptr) != 0) state.SkipWithError("OCR failed");
  }
  // Without a buffer the call just gives the size of the page's text.
  state.counters["text_bytes"] = XDW_GetPageTextToMemory(h, 1, nullptr, 0, nullptr);
  XDW_CloseDocumentHandle(h, nullptr);
}
BENCHMARK(BM_OcrA4PageThroughStandIn)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The command loads its model on every run, as a command does; one OpenMP thread like the
// stand-in, and with its default threads for comparison.
void BM_OcrA4PageThroughTesseractCommand(benchmark::State& state) {
  const bool oneThread = state.range(0) == 1;
  if (oneThread) {
    setenv("OMP_THREAD_LIMIT", "1", 1);
  } else {
    unsetenv("OMP_THREAD_LIMIT");
  }
  TempDir dir;
  const std::string tiff = PageFile(dir);
  for (auto _ : state) {
    if (Run({"tesseract", tiff, "stdout", "-l", "jpn", "--psm", "3"}) != 0) {
      state.SkipWithError("the tesseract command did not run");
      break;
    }
  }
  // The environment belongs to the whole process: after the run with default threads the limit
  // must be back for later benchmarks, also when the loop ended early.
  setenv("OMP_THREAD_LIMIT", "1", 1);
}
// The work happens in a child process, so this process's CPU time would miss it; wall time counts
// it.
BENCHMARK(BM_OcrA4PageThroughTesseractCommand)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("one_thread")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

void BM_ConvertTwentyPageTiff(benchmark::State& state) {
  TempDir dir;
  std::vector<imaging::Image> pages;
  for (int i = 0; i < 20; ++i) pages.push_back(LetterPage(i));
  const std::string tiff = dir.File("scan.tif");
  imaging::WriteTiffFile(pages, tiff, imaging::TiffCompression::kG4);
  const std::string xdw = dir.File("scan.xdw");
  XDW_CREATE_OPTION fitDefault{};
  fitDefault.nSize = sizeof fitDefault;
  for (auto _ : state) {
    // Each conversion starts without an output file; on the first pass there is none, which remove
    // accepts.
    std::filesystem::remove(xdw);
    if (XDW_CreateXdwFromImageFile(Utf8ToAnsi(tiff).c_str(), Utf8ToAnsi(xdw).c_str(), &fitDefault, nullptr) != 0) {
      state.SkipWithError("conversion failed");
      break;
    }
  }
  // kIsRate divides by the elapsed time: 4 iterations in 2 seconds give 80 / 2 = 40 pages per
  // second.
  state.counters["pages_per_second"] =
      benchmark::Counter(20.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConvertTwentyPageTiff)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
