// The QR step on a 20-page A4 document scanned at 300 dpi with one symbol a page, against
// ZXing-cpp reading the same page bitmaps directly (already in memory as one byte a pixel), in
// the same run: milliseconds a page for each and their ratio (the step's should stay within
// 1.05 of the bare decoding).
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>
#include <leptonica/allheaders.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine/OneStepEngine.h"
#include "platform/imaging/Transform.h"
#include "support/QrPages.h"
#include "support/TempDir.h"

namespace {

namespace imaging = veskolm::platform::imaging;
using veskolm::testing::EncodeQr;
using veskolm::testing::TempDir;

constexpr int kPages = 20;
constexpr int kA4Width = 2480;  // pixels at 300 dpi
constexpr int kA4Height = 3508;

// A grey copy of a page, one byte a pixel, rows from the top.
struct LumPage {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
};

LumPage Luminance(const imaging::Image& page) {
  const imaging::Image grey = imaging::ToDepth(page, 8);
  const int width = grey.Width();
  const int height = grey.Height();
  LumPage lum{std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height), width, height};
  const l_uint32* data = pixGetData(grey.Get());
  const int wpl = pixGetWpl(grey.Get());
  for (int y = 0; y < height; ++y) {
    const l_uint32* line = data + static_cast<std::size_t>(y) * wpl;
    for (int x = 0; x < width; ++x) {
      lum.pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(GET_DATA_BYTE(line, x));
    }
  }
  return lum;
}

void BM_QrStepAgainstZxingPerPage(benchmark::State& state) {
  TempDir dir;
  veskolm::testing::ScopedEnv user("XDG_CONFIG_HOME", dir.File("user"));
  veskolm::testing::ScopedEnv common("XDG_CONFIG_DIRS", dir.File("common"));

  std::vector<imaging::Image> pages;
  std::vector<LumPage> bitmaps;
  for (int page = 1; page <= kPages; ++page) {
    const std::string text = "NO[" + std::to_string(page) + "] 請求書 2024-0815 株式会社ベスコルム";
    // One symbol a page, somewhere in its upper half, as a cover sheet of a batch carries it.
    veskolm::testing::PlacedQr symbol{EncodeQr(text), 300 + 60 * page, 200 + 40 * page, 8, 0};
    pages.push_back(veskolm::testing::QrPage({symbol}, kA4Width, kA4Height, 300));
    bitmaps.push_back(Luminance(pages.back()));
  }
  const std::string path = dir.File("batch.xdw");
  veskolm::testing::WriteImageDocument(path, pages);

  veskolm::bench::OneStepEngine runner("QR", "2");
  const veskolm::common::StructuredDataPtr& options = runner.Options();
  options->CreateThread("optQrPage")->CreateThread("1")->AddData("True", "Value");
  options->CreateThread("txtQrDpi")->AddData("300", "Text");
  options->CreateThread("chkQrClip")->AddData("0", "Value");
  runner.Enter(path);
  veskolm::engine::VeskoltClass& engine = runner.Engine();

  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  const auto readBare = [&] {
    long read = 0;
    for (const LumPage& page : bitmaps) {
      const ZXing::ImageView view(page.pixels.data(), page.width, page.height, ZXing::ImageFormat::Lum);
      read += static_cast<long>(ZXing::ReadBarcodes(view, hints).size());
    }
    return read;
  };
  // One untimed round of each first: the engine's first run loads the document library, once
  // for the program's life, as its start does for the filing runs; that is no page's cost.
  engine.ExecProc();
  readBare();
  double step = 0;
  double bare = 0;
  long found = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.ExecProc();
    step += veskolm::bench::Seconds(std::chrono::steady_clock::now() - start);
    found += engine.AnalyzeData()->Thread(path)->Thread("\\S\\QR\\")->Thread("DataView")
                 ->Thread("Page")->Count();

    start = std::chrono::steady_clock::now();
    found -= readBare();
    bare += veskolm::bench::Seconds(std::chrono::steady_clock::now() - start);
  }
  const double rounds = static_cast<double>(state.iterations()) * kPages;
  state.counters["step_ms_per_page"] = step / rounds * 1000;
  state.counters["zxing_ms_per_page"] = bare / rounds * 1000;
  state.counters["ratio"] = step / bare;
  // Both read every symbol: the difference of what they found stays 0.
  state.counters["found_difference"] = static_cast<double>(found);
}
BENCHMARK(BM_QrStepAgainstZxingPerPage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
