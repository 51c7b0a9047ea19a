// Bitmap files written from a rendered page: cropping by percent, headers, palettes, the bits
// of 1 and 4 bit rows, and the refusals.
#include "dwobject/DibBitmapFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace veskolm::dwobject {
namespace {

using veskolm::testing::TempDir;

constexpr std::int32_t kInvalidArgument = static_cast<std::int32_t>(0x80070057u);

std::uint32_t RowSize(std::uint32_t w, std::uint32_t b) { return ((w * b + 31) / 32) * 4; }

void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
std::uint32_t Get32(const std::string& s, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8 |
                                    static_cast<unsigned char>(s[at + 2]) << 16 |
                                    static_cast<unsigned char>(s[at + 3]) << 24);
}

// A packed bitmap whose pixel bytes are filled by `byteAt(row from bottom, byte in row)`.
std::string Dib(std::uint32_t width, std::uint32_t height, std::uint16_t bitCount, std::uint32_t coloursUsed,
                const std::function<unsigned char(std::uint32_t, std::uint32_t)>& byteAt) {
  std::string dib;
  Put32(dib, 40);
  Put32(dib, width);
  Put32(dib, height);
  Put16(dib, 1);
  Put16(dib, bitCount);
  Put32(dib, 0);
  Put32(dib, RowSize(width, bitCount) * height);
  Put32(dib, 11811);
  Put32(dib, 11811);
  Put32(dib, coloursUsed);
  Put32(dib, 0);
  const std::uint32_t entries = coloursUsed ? coloursUsed : bitCount <= 8 ? (1u << bitCount) : 0;
  for (std::uint32_t i = 0; i < entries; ++i) Put32(dib, i * 0x010101);
  for (std::uint32_t r = 0; r < height; ++r) {
    for (std::uint32_t b = 0; b < RowSize(width, bitCount); ++b) dib.push_back(static_cast<char>(byteAt(r, b)));
  }
  return dib;
}

std::int32_t Write(const std::string& dib, const std::string& path, int xs, int xe, int ys, int ye) {
  return WriteDibAreaAsBitmapFile(reinterpret_cast<const unsigned char*>(dib.data()), dib.size(), path, xs, xe, ys,
                                  ye);
}

TEST(DibBitmapFile, WholeAreaRewritesHeadersAndKeepsPixels) {
  TempDir dir;
  // Padding bytes are 0, as the written rows have them.
  const std::string dib =
      Dib(7, 3, 24, 0, [](std::uint32_t r, std::uint32_t b) { return b < 21 ? r * 40 + b : 0; });
  for (auto bounds : {std::vector<int>{0, 100, 0, 100}, std::vector<int>{-10, 150, -5, 200}}) {
    const std::string path = dir.File("whole.bmp");
    ASSERT_EQ(Write(dib, path, bounds[0], bounds[1], bounds[2], bounds[3]), 0);
    const std::string bmp = TempDir::Read(path);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Get32(bmp, 2), bmp.size());
    EXPECT_EQ(Get32(bmp, 10), 54u);  // 24 bits, colours used 0: no palette
    EXPECT_EQ(Get32(bmp, 18), 7u);
    EXPECT_EQ(Get32(bmp, 22), 3u);
    EXPECT_EQ(Get32(bmp, 34), RowSize(7, 24) * 3);
    EXPECT_EQ(Get32(bmp, 38), 11811u);  // resolutions copied
    EXPECT_EQ(bmp.substr(54), dib.substr(40));
  }
}

TEST(DibBitmapFile, CroppedAreaOf24BitRows) {
  TempDir dir;
  // Width 1001, X 0 to 50: 500 pixels, rows of 1500 bytes.
  const std::string dib = Dib(1001, 10, 24, 0, [](std::uint32_t r, std::uint32_t b) { return (r * 7 + b) & 0xff; });
  const std::string path = dir.File("half.bmp");
  ASSERT_EQ(Write(dib, path, 0, 50, 20, 60), 0);
  const std::string bmp = TempDir::Read(path);
  EXPECT_EQ(Get32(bmp, 18), 500u);
  EXPECT_EQ(Get32(bmp, 22), 4u);  // y0 = 2, y1 = 6
  EXPECT_EQ(bmp.size(), 54u + 1500 * 4);
  // The first row written is the lowest row of the area: index H - h - y0 = 4 from the bottom.
  const std::string firstRow = bmp.substr(54, 1500);
  const std::string source = dib.substr(40 + 4 * RowSize(1001, 24), 1500);
  EXPECT_EQ(firstRow, source);
}

TEST(DibBitmapFile, OneAndFourBitPixelsMoveToTheHighBits) {
  TempDir dir;
  // 1 bit, width 80, pixel k of each row set when k % 5 == 3; crop from x0 = 3 (4 %).
  const auto oneBit = [](std::uint32_t, std::uint32_t b) {
    unsigned char v = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if ((b * 8 + bit) % 5 == 3) v |= static_cast<unsigned char>(0x80 >> bit);
    }
    return v;
  };
  const std::string mono = Dib(80, 2, 1, 0, oneBit);
  const std::string path = dir.File("mono.bmp");
  ASSERT_EQ(Write(mono, path, 4, 100, 0, 100), 0);
  std::string bmp = TempDir::Read(path);
  EXPECT_EQ(Get32(bmp, 10), 54u + 8);  // two palette entries
  EXPECT_EQ(Get32(bmp, 18), 77u);
  // Source pixels 3, 8, 13 ... become 0, 5, 10 ...: 1000 0100 | 0010 0001 ...
  EXPECT_EQ(static_cast<unsigned char>(bmp[62]), 0x84);
  EXPECT_EQ(static_cast<unsigned char>(bmp[63]), 0x21);

  // 4 bit, width 20, pixel k holds k % 16; crop from x0 = 3 (15 %): bytes hold 3|4, 5|6 ...
  const auto fourBit = [](std::uint32_t, std::uint32_t b) {
    return static_cast<unsigned char>(((2 * b) % 16) << 4 | ((2 * b + 1) % 16));
  };
  const std::string nibbles = Dib(20, 1, 4, 0, fourBit);
  ASSERT_EQ(Write(nibbles, path, 15, 100, 0, 100), 0);
  bmp = TempDir::Read(path);
  EXPECT_EQ(Get32(bmp, 10), 54u + 64);
  EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 64]), 0x34);
  EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 65]), 0x56);
}

TEST(DibBitmapFile, EightBitPaletteFromColoursUsed) {
  TempDir dir;
  const std::string path = dir.File("grey.bmp");
  ASSERT_EQ(Write(Dib(4, 4, 8, 0, [](auto, auto) { return 1; }), path, 0, 100, 0, 100), 0);
  EXPECT_EQ(Get32(TempDir::Read(path), 10), 1078u);
  ASSERT_EQ(Write(Dib(4, 4, 8, 16, [](auto, auto) { return 1; }), path, 0, 100, 0, 100), 0);
  EXPECT_EQ(Get32(TempDir::Read(path), 10), 54u + 64);
}

TEST(DibBitmapFile, RefusalsLeaveNoFile) {
  TempDir dir;
  const std::string dib = Dib(10, 10, 24, 0, [](auto, auto) { return 0; });
  const std::string path = dir.File("out.bmp");
  EXPECT_EQ(Write(dib, path, 60, 40, 0, 100), kInvalidArgument);  // start after end
  EXPECT_EQ(Write(dib, path, 0, 100, 150, -10), kInvalidArgument);
  std::string odd = Dib(10, 10, 24, 0, [](auto, auto) { return 0; });
  odd[14] = 2;  // a 2-bit bitmap
  EXPECT_EQ(Write(odd, path, 0, 100, 0, 100), kInvalidArgument);
  EXPECT_EQ(Write(dib.substr(0, 100), path, 0, 100, 0, 100), kInvalidArgument);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(Write(dib, dir.File("missing/out.bmp"), 0, 100, 0, 100), -102);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace veskolm::dwobject
