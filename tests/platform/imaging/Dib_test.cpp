// The packed bitmap layout that callers read bit by bit: headers, colour tables, bottom-up rows.
#include "platform/imaging/Dib.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <cstdint>

namespace veskolm::platform::imaging {
namespace {

// Encodes small images and reads the bytes back at fixed offsets, low byte first, through U32 and
// U16. A packed bitmap is a 40-byte header, a colour table of 4 bytes an entry, then the rows, so
// the pixels start at 40 without a table and at 48 with two entries. The file form puts 14 more
// bytes in front.
std::uint32_t U32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
                                    static_cast<unsigned char>(b[at + 2]) << 16 |
                                    static_cast<unsigned char>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::string& b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

TEST(Dib, HeadersAndTablesByDepth) {
  struct Case {
    int depth;
    int bitCount;
    int entries;
  };
  // A 32-bit image is stored with 24 bits a pixel and no table. The odd width makes padding count
  // at each depth: rows of 126, 1001 and 3003 bytes grow to 128, 1004 and 3004.
  for (const Case& c : {Case{1, 1, 2}, Case{8, 8, 256}, Case{32, 24, 0}}) {
    SCOPED_TRACE(c.depth);
    const Image image = Image::Blank(1001, 3, c.depth, 300, 200);
    const std::string dib = EncodeDib(image);
    const std::uint32_t rowSize = DibRowSize(1001, c.bitCount);
    EXPECT_EQ(U32(dib, 0), 40u);
    EXPECT_EQ(U32(dib, 4), 1001u);
    EXPECT_EQ(U32(dib, 8), 3u);
    EXPECT_EQ(U16(dib, 12), 1);
    EXPECT_EQ(U16(dib, 14), c.bitCount);
    EXPECT_EQ(U32(dib, 20), rowSize * 3);
    // Resolution is stored in whole pixels per metre: 300 / 0.0254 is about 11811.02.
    EXPECT_EQ(U32(dib, 24), 11811u);  // 300 dpi
    EXPECT_EQ(U32(dib, 28), 7874u);   // 200 dpi
    EXPECT_EQ(U32(dib, 32), static_cast<std::uint32_t>(c.entries));
    EXPECT_EQ(dib.size(), 40 + 4u * c.entries + rowSize * 3);
  }
  EXPECT_EQ(DibRowSize(1001, 24), 3004u);
  EXPECT_EQ(DibRowSize(500, 24), 1500u);
  // Nine bits need 2 bytes, and the row is filled up to a multiple of 4.
  EXPECT_EQ(DibRowSize(9, 1), 4u);
}

TEST(Dib, BlackAndWhiteRowsAreBottomUpWithIndexZeroBlack) {
  Image image = Image::Blank(10, 2, 1, 100, 100);
  // A set bit is black in the image but index 0 is black in the bitmap, so the stored bits are
  // inverted.
  pixSetPixel(image.Get(), 0, 0, 1);  // top row, first pixel black
  pixSetPixel(image.Get(), 9, 1, 1);  // bottom row, last pixel black
  const std::string dib = EncodeDib(image);
  // Table: index 0 black, index 1 white.
  EXPECT_EQ(U32(dib, 40), 0x00000000u);
  EXPECT_EQ(U32(dib, 44), 0x00ffffffu);
  const size_t rows = 48;
  // First stored row is the bottom one: pixels 0-8 white, pixel 9 black, padding clear.
  EXPECT_EQ(static_cast<unsigned char>(dib[rows]), 0xff);
  EXPECT_EQ(static_cast<unsigned char>(dib[rows + 1]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(dib[rows + 2]), 0x00);
  EXPECT_EQ(static_cast<unsigned char>(dib[rows + 3]), 0x00);
  // Second stored row is the top one: pixel 0 black.
  EXPECT_EQ(static_cast<unsigned char>(dib[rows + 4]), 0x7f);
  EXPECT_EQ(static_cast<unsigned char>(dib[rows + 5]), 0xc0);
}

TEST(Dib, ColourPixelsAreBlueGreenRed) {
  Image image = Image::Blank(2, 1, 32, 96, 96);
  // The pixel value holds red, green and blue from the top byte down, so 0x33, the blue, is stored
  // first.
  pixSetPixel(image.Get(), 1, 0, 0x11223300);
  const std::string dib = EncodeDib(image);
  EXPECT_EQ(static_cast<unsigned char>(dib[40]), 0xff);
  EXPECT_EQ(static_cast<unsigned char>(dib[43]), 0x33);
  EXPECT_EQ(static_cast<unsigned char>(dib[44]), 0x22);
  EXPECT_EQ(static_cast<unsigned char>(dib[45]), 0x11);
}

TEST(Dib, BitmapFileHeaderPointsAtThePixels) {
  const std::string bmp = EncodeBmp(Image::Blank(16, 16, 8, 96, 96));
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(U32(bmp, 2), bmp.size());
  // 14 + 40 + 256 * 4 = 1078; without a table it is 14 + 40 = 54.
  EXPECT_EQ(U32(bmp, 10), 1078u);
  EXPECT_EQ(U32(EncodeBmp(Image::Blank(16, 16, 32, 96, 96)), 10), 54u);
}

}  // namespace
}  // namespace veskolm::platform::imaging
