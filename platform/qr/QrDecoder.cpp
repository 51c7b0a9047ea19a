// Decoding with ZXing-cpp. Debian's 1.4 returns wide texts (and aborts on some of them) unless
// ZX_USE_UTF8 is defined; the library hands out the symbols' bytes only, so nothing depends on
// ZXing's guess of their character set.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <string>

#include "platform/qr/DibLuminance.h"
#include "platform/qr/QrVersion.h"
#include "platform/qr/VeskQRUty.h"

namespace veskolm::platform::qr {
namespace {

constexpr int kSymbolsWithoutLimit = 255;

std::atomic<int> gBrightnessBorder{0};
std::atomic<int> gMinimumModuleSize{1};
std::atomic<int> gMaximumSymbols{kSymbolsWithoutLimit};

struct DecodedSymbol {
  std::string data;
  std::int32_t version = 0;
  std::int32_t level = 0;
  std::array<std::int32_t, 8> position{};
  std::int32_t seriesCount = 0;
  std::int32_t seriesIndex = 0;
  std::uint8_t parity = 0;
};

std::vector<DecodedSymbol>& ThreadSymbols() {
  thread_local std::vector<DecodedSymbol> symbols;
  return symbols;
}

const DecodedSymbol* SymbolAt(std::int32_t index) {
  const auto& symbols = ThreadSymbols();
  if (index < 0 || static_cast<std::size_t>(index) >= symbols.size()) return nullptr;
  return &symbols[static_cast<std::size_t>(index)];
}

std::int32_t LevelOf(const std::string& ecLevel) {
  if (ecLevel == "L") return kLevelL;
  if (ecLevel == "Q") return kLevelQ;
  if (ecLevel == "H") return kLevelH;
  return kLevelM;
}

// The number of data codewords the symbol carried.
std::size_t DataCodewords(const ZXing::Result& result) {
  // The only 1.4 answer that tells them; marked for a later release's change, so pinned here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  return result.rawBytes().size();
#pragma GCC diagnostic pop
}

double Distance(const ZXing::PointI& a, const ZXing::PointI& b) {
  return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

// The mean width of a module in pixels, from the symbol's four sides.
double ModuleSize(const ZXing::Position& p, std::int32_t version) {
  const double sides = Distance(p.topLeft(), p.topRight()) +
                       Distance(p.topRight(), p.bottomRight()) +
                       Distance(p.bottomRight(), p.bottomLeft()) +
                       Distance(p.bottomLeft(), p.topLeft());
  return sides / 4 / ModulesOfVersion(version);
}

// With a brightness border every pixel is made black or white before the finder looks; without
// one, the finder judges each pixel by its neighbourhood (a fixed threshold of its own misses
// some symbols of a page that the neighbourhood finds).
void ApplyBrightnessBorder(LuminanceWindow& window, int border) {
  if (border == 0) return;
  for (auto& pixel : window.pixels) pixel = pixel < border ? 0 : 255;
}

DecodedSymbol SymbolOf(const ZXing::Result& result, const LuminanceWindow& window) {
  DecodedSymbol symbol;
  const ZXing::ByteArray& bytes = result.bytes();
  symbol.data.assign(bytes.begin(), bytes.end());
  symbol.level = LevelOf(result.ecLevel());
  symbol.version = VersionOfDataCodewords(DataCodewords(result), symbol.level);
  const ZXing::Position& p = result.position();
  const ZXing::PointI corners[] = {p.topLeft(), p.topRight(), p.bottomRight(), p.bottomLeft()};
  for (int i = 0; i < 4; ++i) {
    symbol.position[2 * i] = corners[i].x + window.left;
    symbol.position[2 * i + 1] = corners[i].y + window.top;
  }
  if (result.isPartOfSequence() && result.sequenceSize() > 0) {
    symbol.seriesCount = result.sequenceSize();
    symbol.seriesIndex = result.sequenceIndex();
    // ZXing gives a QR series' parity as its decimal text.
    const std::string id = result.sequenceId();
    const bool digits =
        !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
      symbol.parity = static_cast<std::uint8_t>(std::stoul(id.substr(0, 9)) & 0xff);
    }
  }
  return symbol;
}

}  // namespace

void SetBrightnessBorder(std::uint8_t vBorder) { gBrightnessBorder = vBorder; }

void SetMinimumModuleSize(std::uint8_t vSize) { gMinimumModuleSize = std::max<int>(1, vSize); }

void SetFinderPatternLimit(std::int32_t vLimit) {
  gMaximumSymbols = std::clamp(vLimit / 3, 1, kSymbolsWithoutLimit);
}

std::int32_t DecodeBitmap(const unsigned char* vDib, std::size_t vSize, std::int32_t vXStart,
                          std::int32_t vYStart, std::int32_t vXEnd, std::int32_t vYEnd) {
  try {
    LuminanceWindow window;
    if (!ReadLuminanceWindow(vDib, vSize, vXStart, vYStart, vXEnd, vYEnd, window)) {
      return kDecodeBadBitmap;
    }
    std::vector<DecodedSymbol> found;
    if (!window.pixels.empty()) {
      ZXing::DecodeHints hints;
      hints.setFormats(ZXing::BarcodeFormat::QRCode);
      ApplyBrightnessBorder(window, gBrightnessBorder);
      hints.setMaxNumberOfSymbols(static_cast<std::uint8_t>(gMaximumSymbols.load()));
      const ZXing::ImageView view(window.pixels.data(), window.width, window.height,
                                  ZXing::ImageFormat::Lum);
      const int minimumModule = gMinimumModuleSize;
      for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid()) continue;
        DecodedSymbol symbol = SymbolOf(result, window);
        if (minimumModule > 1 && symbol.version > 0 &&
            ModuleSize(result.position(), symbol.version) < minimumModule) {
          continue;
        }
        found.push_back(std::move(symbol));
      }
    }
    ThreadSymbols() = std::move(found);
    return static_cast<std::int32_t>(ThreadSymbols().size());
  } catch (const std::bad_alloc&) {
    return kDecodeOutOfMemory;
  }
}

std::string GetDecodeDataString(std::int32_t vIndex) {
  const DecodedSymbol* symbol = SymbolAt(vIndex);
  return symbol ? symbol->data : std::string();
}

std::vector<std::uint8_t> GetDecodeDataByteArray(std::int32_t vIndex) {
  const DecodedSymbol* symbol = SymbolAt(vIndex);
  if (!symbol) return {};
  return {symbol->data.begin(), symbol->data.end()};
}

std::int32_t GetDecodeVersion(std::int32_t vIndex) {
  const DecodedSymbol* symbol = SymbolAt(vIndex);
  return symbol ? symbol->version : 0;
}

std::int32_t GetDecodeLevel(std::int32_t vIndex) {
  const DecodedSymbol* symbol = SymbolAt(vIndex);
  return symbol ? symbol->level : 0;
}

void GetSymbolePosition(std::int32_t vIndex, std::array<std::int32_t, 8>& vPosition) {
  const DecodedSymbol* symbol = SymbolAt(vIndex);
  vPosition = symbol ? symbol->position : std::array<std::int32_t, 8>{};
}

std::int32_t GetConcatenationInfo(std::int32_t vIndex, std::int32_t& vSequenceNumber,
                                  std::uint8_t& vParity) {
  const DecodedSymbol* symbol = SymbolAt(vIndex);
  vSequenceNumber = symbol ? symbol->seriesIndex : 0;
  vParity = symbol ? symbol->parity : 0;
  return symbol ? symbol->seriesCount : 0;
}

}  // namespace veskolm::platform::qr
