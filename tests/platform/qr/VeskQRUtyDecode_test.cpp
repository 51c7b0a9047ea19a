// Decoding page bitmaps: several symbols a page in any of four orientations, their data bytes,
// levels, versions and corners, structured-append series, windows, the depths a page is
// rendered in, and the library's settings.
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "platform/imaging/Dib.h"
#include "platform/imaging/Transform.h"
#include "platform/qr/VeskQRUty.h"
#include "support/QrPages.h"

namespace veskolm::platform::qr {
namespace {

using testing::EncodeQr;
using testing::EncodeQrSeries;
using testing::PlacedQr;
using testing::QrPage;

// Symbols are encoded, drawn on a page and turned into an in-memory bitmap, which Decode hands to
// DecodeBitmap with a window in percent, the whole page by default. The call returns how many
// symbols it found, or an error code, and keeps them for the Get functions, which read them by
// index. Those therefore describe the latest successful decode of the calling thread. Expected
// values come from the encoder and the page layout, and where a page holds several symbols the
// tests don't assume in what order they are found.
std::int32_t Decode(const std::string& dib, int xStart = 0, int yStart = 0, int xEnd = 100,
                    int yEnd = 100) {
  return DecodeBitmap(reinterpret_cast<const unsigned char*>(dib.data()), dib.size(), xStart,
                      yStart, xEnd, yEnd);
}

std::vector<int> Position(int index) {
  std::array<std::int32_t, 8> p{};
  GetSymbolePosition(index, p);
  return {p.begin(), p.end()};
}

// The index of the symbol whose data is `bytes`; -1 when none has it.
int IndexOf(const std::string& bytes, int count) {
  for (int i = 0; i < count; ++i) {
    if (GetDecodeDataString(i) == bytes) return i;
  }
  return -1;
}

TEST(QrDecode, FindsEverySymbolOfAPageWithItsFields) {
  struct Case {
    std::string bytes;
    int level;
    int rotation;
    int left, top;
  };
  const std::vector<Case> cases = {
      {"A[1] B[2]", kLevelM, 0, 60, 60},
      {"\x93\xfa\x96\x7b\x8c\xea", kLevelH, 90, 560, 60},          // CP932 日本語
      {"\xe6\x97\xa5\xf0\x9f\x98\x80", kLevelL, 180, 60, 560},    // UTF-8 日 and an emoji
      {"quarter turn the other way", kLevelQ, 270, 560, 560},
  };
  std::vector<PlacedQr> symbols;
  for (const Case& c : cases) symbols.push_back({EncodeQr(c.bytes, c.level), c.left, c.top, 6, c.rotation});
  const std::string dib = imaging::EncodeDib(QrPage(symbols));

  ASSERT_EQ(Decode(dib), 4);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].rotation);
    const int i = IndexOf(cases[k].bytes, 4);
    ASSERT_GE(i, 0);
    const std::vector<std::uint8_t> bytes = GetDecodeDataByteArray(i);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), cases[k].bytes);
    EXPECT_EQ(GetDecodeLevel(i), cases[k].level);
    EXPECT_EQ(GetDecodeVersion(i), symbols[k].modules.version);
    EXPECT_EQ(Position(i), symbols[k].Corners());
    // Both start at 7 so that the zeros expected below must have been written by the call; a
    // return of 0 means the symbol belongs to no series.
    std::int32_t sequence = 7;
    std::uint8_t parity = 7;
    EXPECT_EQ(GetConcatenationInfo(i, sequence, parity), 0);
    EXPECT_EQ(sequence, 0);
    EXPECT_EQ(parity, 0);
  }
  // Outside the symbols found: empty answers.
  EXPECT_EQ(GetDecodeDataString(4), "");
  EXPECT_EQ(GetDecodeVersion(-1), 0);
  EXPECT_EQ(Position(9), std::vector<int>(8, 0));
}

TEST(QrDecode, TellsTheVersionOfEveryVersionAndLevel) {
  for (int level = kLevelL; level <= kLevelH; ++level) {
    for (int version = 1; version <= 40; ++version) {
      SCOPED_TRACE(std::to_string(version) + "/" + std::to_string(level));
      PlacedQr symbol{EncodeQr("V" + std::to_string(version), level, version), 8, 8, 3, 0};
      ASSERT_EQ(symbol.modules.version, version);
      // The page grows with the symbol, from 21 modules a side in version 1 to 177 in version 40,
      // with 8 pixels around it.
      const int side = symbol.Side() + 16;
      if (Decode(imaging::EncodeDib(QrPage({symbol}, side, side))) != 1) {
        ADD_FAILURE() << "not decoded";
        continue;
      }
      EXPECT_EQ(GetDecodeVersion(0), version);
      EXPECT_EQ(GetDecodeLevel(0), level);
    }
  }
}

TEST(QrDecode, StructuredAppendSeries) {
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrst";
  const auto series = EncodeQrSeries(text, 1, kLevelL);
  // Version 1 at level L holds 152 data bits. The series header takes 20 and mode and length 12,
  // which leaves 120, or 15 bytes a symbol: the 56 characters split into 15, 15, 15 and 11.
  ASSERT_EQ(series.size(), 4u);
  std::uint8_t parity = 0;
  // Every symbol of a series carries the exclusive-or of all bytes of the undivided text, which
  // helps tell parts of one series from those of another.
  for (char c : text) parity ^= static_cast<std::uint8_t>(c);

  std::vector<PlacedQr> symbols;
  for (std::size_t k = 0; k < series.size(); ++k) {
    symbols.push_back({series[k], 60 + static_cast<int>(k % 2) * 400, 60 + static_cast<int>(k / 2) * 400, 8, 0});
  }
  ASSERT_EQ(Decode(imaging::EncodeDib(QrPage(symbols))), 4);
  std::vector<int> positions;
  for (int i = 0; i < 4; ++i) {
    std::int32_t sequence = -1;
    std::uint8_t checkDigit = 0;
    EXPECT_EQ(GetConcatenationInfo(i, sequence, checkDigit), 4);
    EXPECT_EQ(checkDigit, parity);
    positions.push_back(sequence);
    // The sequence number starts at 0, so part 3 begins at 45 and substr gives the 11 characters
    // left.
    EXPECT_EQ(GetDecodeDataString(i), text.substr(static_cast<std::size_t>(sequence) * 15, 15));
  }
  // Sorted because the symbols may be found in any order; each place must occur exactly once.
  std::sort(positions.begin(), positions.end());
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3}));
}

TEST(QrDecode, WindowInPercentWithPositionsOfTheWholeBitmap) {
  const PlacedQr symbol{EncodeQr("right half"), 600, 900, 5, 0};
  const std::string dib = imaging::EncodeDib(QrPage({symbol}));  // 1000 x 1400
  EXPECT_EQ(Decode(dib, 0, 0, 50, 100), 0);
  EXPECT_EQ(Decode(dib, 0, 0, 100, 50), 0);
  ASSERT_EQ(Decode(dib, 50, 50, 100, 100), 1);
  // The window starts at (500, 700), yet the corners count from the bitmap's own: (600, 900) must
  // not turn into (100, 200).
  EXPECT_EQ(Position(0), symbol.Corners());
  // A window that is empty after clamping finds nothing and is no error.
  EXPECT_EQ(Decode(dib, 60, 0, 60, 100), 0);
}

TEST(QrDecode, ReadsEveryDepthAPageIsRenderedIn) {
  const PlacedQr symbol{EncodeQr("depth"), 100, 100, 5, 0};
  const imaging::Image page = QrPage({symbol}, 500, 500);
  for (int depth : {1, 8, 32}) {
    SCOPED_TRACE(depth);
    const std::string dib = imaging::EncodeDib(imaging::ToDepth(page, depth));
    ASSERT_EQ(Decode(dib), 1);
    EXPECT_EQ(GetDecodeDataString(0), "depth");
    EXPECT_EQ(Position(0), symbol.Corners());
  }
}

TEST(QrDecode, RefusesWhatIsNoBitmapAndKeepsTheLastSymbols) {
  const std::string dib = imaging::EncodeDib(QrPage({{EncodeQr("kept"), 50, 50, 4, 0}}, 300, 300));
  ASSERT_EQ(Decode(dib), 1);
  std::string truncated = dib.substr(0, dib.size() - 100);
  std::string compressed = dib;
  // The bitmap begins with its info header, no file header before it, so the compression field is
  // at byte 16 and the bit count at byte 14.
  compressed[16] = 1;  // run-length compression
  std::string depth16 = dib;
  depth16[14] = 16;
  for (const std::string& bad : {truncated, compressed, depth16, std::string("BM")}) {
    EXPECT_EQ(Decode(bad), kDecodeBadBitmap);
  }
  EXPECT_EQ(DecodeBitmap(nullptr, 0, 0, 0, 100, 100), kDecodeBadBitmap);
  EXPECT_EQ(GetDecodeDataString(0), "kept");
}

TEST(QrDecode, TheSymbolsOfADecodeBelongToItsThread) {
  ASSERT_EQ(Decode(imaging::EncodeDib(QrPage({{EncodeQr("main"), 50, 50, 4, 0}}, 300, 300))), 1);
  std::string other;
  std::thread([&] {
    Decode(imaging::EncodeDib(QrPage({{EncodeQr("other"), 50, 50, 4, 0}}, 300, 300)));
    // Read inside the thread, since the results are kept per thread; the join makes the string
    // ready for the check after it.
    other = GetDecodeDataString(0);
  }).join();
  EXPECT_EQ(other, "other");
  EXPECT_EQ(GetDecodeDataString(0), "main");
}

// The settings are the process's; each test puts them back.
class QrSettings : public ::testing::Test {
 protected:
  // A destructor also runs when an assertion has ended the test early, so no changed setting
  // reaches the next test.
  ~QrSettings() override {
    SetBrightnessBorder(0);
    SetMinimumModuleSize(1);
    SetFinderPatternLimit(255 * 3);
  }
};

TEST_F(QrSettings, BrightnessBorderDecidesWhatIsDark) {
  // A symbol printed in grey 150 on white.
  imaging::Image page = imaging::ToDepth(QrPage({{EncodeQr("grey"), 60, 60, 5, 0}}, 400, 400), 8);
  Pix* pix = page.Get();
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      l_uint32 value = 0;
      pixGetPixel(pix, x, y, &value);
      if (value == 0) pixSetPixel(pix, x, y, 150);
    }
  }
  const std::string dib = imaging::EncodeDib(page);
  ASSERT_EQ(Decode(dib), 1);  // automatic: by the page's own brightness
  SetBrightnessBorder(100);
  // Grey 150 isn't below a border of 100, so the symbol counts as light and nothing is found; with
  // 200 it is dark again.
  EXPECT_EQ(Decode(dib), 0);
  SetBrightnessBorder(200);
  EXPECT_EQ(Decode(dib), 1);
}

TEST_F(QrSettings, MinimumModuleSizeAndFinderPatternLimit) {
  const std::string dib = imaging::EncodeDib(QrPage(
      {{EncodeQr("small"), 50, 50, 2, 0}, {EncodeQr("large"), 300, 300, 6, 0}}, 600, 600));
  ASSERT_EQ(Decode(dib), 2);
  SetMinimumModuleSize(4);
  // Modules of 2 pixels fall below the minimum of 4, those of 6 pass.
  ASSERT_EQ(Decode(dib), 1);
  EXPECT_EQ(GetDecodeDataString(0), "large");
  SetMinimumModuleSize(1);
  // A symbol has three finder patterns, so two need 6 and a limit of 33 leaves room, while 3 is
  // enough for just one.
  SetFinderPatternLimit(1 * 3 + 30);  // room for the patterns of 11 symbols
  EXPECT_EQ(Decode(dib), 2);
  SetFinderPatternLimit(3);  // of one
  EXPECT_EQ(Decode(dib), 1);
}

}  // namespace
}  // namespace veskolm::platform::qr
