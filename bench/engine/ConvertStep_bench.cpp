// The conversion step on a 20-page A4 TIFF scanned at 300 dpi (black and white, G4, a QR code on
// each page, as a batch from a scanner comes), against Leptonica reading the same pages alone,
// in the same run: pages a second for each and the ratio of their times (the step decodes and
// re-encodes every page and writes the document twice; a page made for its paper is stored as
// read: at most 1.3 times the bare reading).
#include <benchmark/benchmark.h>
#include <leptonica/allheaders.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine/OneStepEngine.h"
#include "platform/imaging/ImageWriter.h"
#include "support/QrPages.h"
#include "support/TempDir.h"

namespace {

namespace imaging = veskolm::platform::imaging;
using veskolm::common::StructuredDataPtr;
using veskolm::testing::EncodeQr;
using veskolm::testing::TempDir;

constexpr int kPages = 20;
constexpr int kA4Width = 2480;  // pixels at 300 dpi
constexpr int kA4Height = 3508;

void Control(const StructuredDataPtr& options, const std::string& name, const std::string& entry,
             const std::string& value) {
  options->CreateThread(name)->AddData(value, entry);
}

void BM_ConvertStepAgainstLeptonicaPerPage(benchmark::State& state) {
  TempDir dir;
  veskolm::testing::ScopedEnv user("XDG_CONFIG_HOME", dir.File("user"));
  veskolm::testing::ScopedEnv common("XDG_CONFIG_DIRS", dir.File("common"));

  std::vector<imaging::Image> pages;
  for (int page = 1; page <= kPages; ++page) {
    const std::string text = "取引先[A社] 種別[請求書] 頁[" + std::to_string(page) + "]";
    veskolm::testing::PlacedQr symbol{EncodeQr(text), 1900, 120, 8, 0};
    pages.push_back(veskolm::testing::QrPage({symbol}, kA4Width, kA4Height, 300));
  }
  const std::string tiff = dir.File("batch.tif");
  imaging::WriteTiffFile(pages, tiff, imaging::TiffCompression::kG4);

  veskolm::bench::OneStepEngine runner("Conv", "10");
  const StructuredDataPtr& options = runner.Options();
  Control(options, "txtCreateDwOutputFolder", "Text", dir.File("out"));
  // Each round replaces the document of the round before.
  Control(options, "cboCreateDwFileNameOption", "ListIndex", "1");
  Control(options, "cboCreateDwCompress", "ListIndex", "0");
  Control(options, "chkCreateDwAutoRotation", "Value", "0");
  Control(options, "chkCreateDwFileRename", "Value", "0");
  Control(options, "chkCreateDwPaperIniFile", "Value", "0");
  auto mode = options->CreateThread("optCreateDwPaperSize");
  for (const char* option : {"0", "1", "2"}) mode->CreateThread(option)->AddData("False", "Value");
  mode->CreateThread("3")->AddData("True", "Value");
  runner.Enter(tiff);
  veskolm::engine::VeskoltClass& engine = runner.Engine();

  double step = 0;
  double bare = 0;
  long converted = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.ExecProc();
    step += veskolm::bench::Seconds(std::chrono::steady_clock::now() - start);
    converted += engine.AnalyzeData()->Thread(tiff)->Thread("\\S\\Conv\\")->DataValue("Result") ==
                 "True";

    start = std::chrono::steady_clock::now();
    PIXA* read = pixaReadMultipageTiff(tiff.c_str());
    const int count = read ? pixaGetCount(read) : 0;
    pixaDestroy(&read);
    bare += veskolm::bench::Seconds(std::chrono::steady_clock::now() - start);
    if (count != kPages) state.SkipWithError("Leptonica did not read every page");
  }
  const double rounds = static_cast<double>(state.iterations()) * kPages;
  state.counters["step_pages_per_s"] = rounds / step;
  state.counters["leptonica_pages_per_s"] = rounds / bare;
  state.counters["ratio"] = step / bare;
  state.counters["failed_rounds"] = static_cast<double>(state.iterations() - converted);
}
BENCHMARK(BM_ConvertStepAgainstLeptonicaPerPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
