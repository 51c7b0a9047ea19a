// Own bitmap writer: Leptonica's would store black-and-white with the opposite colour table,
// and callers that read the bits directly expect the Windows convention.
#include "platform/imaging/Dib.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/imaging/ImagingError.h"

namespace veskolm::platform::imaging {
namespace {

// Serialises an image into little-endian header fields, an optional colour table and padded rows,
// all appended to one string. EncodeDib takes the bit count from the image's depth, and that
// choice fixes the table size, the row size and the branch that converts each row. EncodeBmp puts
// a file header in front of that result and reads the table size back out of its bytes, so both
// functions depend on the header's field order.
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// An inch is 0.0254 metres, and the result is rounded to the nearest whole number: 300 dpi gives
// 11811.02, stored as 11811.
std::uint32_t PixelsPerMetre(int dpi) { return static_cast<std::uint32_t>(std::lround(dpi / 0.0254)); }

}  // namespace

std::string EncodeDib(const Image& image) {
  if (image.Empty()) throw ImagingError(ImagingFailure::kInvalidArgument, "no image");
  const std::uint32_t width = static_cast<std::uint32_t>(image.Width());
  const std::uint32_t height = static_cast<std::uint32_t>(image.Height());
  const int depth = image.Depth();
  // Depth 32 becomes 24 bits, since the fourth byte of a Leptonica pixel is not written out.
  const std::uint16_t bitCount = depth == 1 ? 1 : depth == 8 ? 8 : 24;
  const std::uint32_t paletteEntries = bitCount == 1 ? 2 : bitCount == 8 ? 256 : 0;
  const std::uint32_t rowSize = DibRowSize(width, bitCount);
  // Widened before multiplying, so that the limit below is tested against the full product and the
  // later cast to 32 bits loses nothing.
  const std::uint64_t imageBytes = static_cast<std::uint64_t>(rowSize) * height;
  if (imageBytes > 0x7fffffffu) throw ImagingError(ImagingFailure::kOutOfMemory, "bitmap too large");

  std::string out;
  out.reserve(kDibHeaderSize + paletteEntries * 4 + imageBytes);
  Put32(out, kDibHeaderSize);
  Put32(out, width);
  Put32(out, height);  // positive: rows bottom-up
  Put16(out, 1);
  Put16(out, bitCount);
  Put32(out, 0);  // uncompressed
  Put32(out, static_cast<std::uint32_t>(imageBytes));
  Put32(out, PixelsPerMetre(image.XRes()));
  Put32(out, PixelsPerMetre(image.YRes()));
  Put32(out, paletteEntries);
  Put32(out, 0);
  for (std::uint32_t i = 0; i < paletteEntries; ++i) {
    const std::uint8_t v = bitCount == 1 ? static_cast<std::uint8_t>(i * 255) : static_cast<std::uint8_t>(i);
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v));
    out.push_back(0);
  }

  Pix* pix = image.Get();
  const int wpl = pixGetWpl(pix);
  const l_uint32* data = pixGetData(pix);
  std::string row(rowSize, '\0');
  for (std::uint32_t r = 0; r < height; ++r) {
    const l_uint32* line = data + static_cast<size_t>(height - 1 - r) * wpl;
    std::fill(row.begin(), row.end(), '\0');
    if (bitCount == 1) {
      // Leptonica's 1 is black; in the bitmap, index 0 of the table is black. A word of Leptonica's
      // holds 32 pixels from its most significant bit on: in the byte order of big-endian memory,
      // it is four bytes of the bitmap's row, whole words at a time instead of byte by byte.
      const std::uint32_t bytes = (width + 7) / 8;
      const std::uint32_t words = std::min<std::uint32_t>(static_cast<std::uint32_t>(wpl), rowSize / 4);
      for (std::uint32_t j = 0; j < words; ++j) {
        std::uint32_t v = ~line[j];
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
        std::memcpy(row.data() + 4 * j, &v, 4);
      }
      // The inversion also flipped the unused bits after the last pixel, so they are cleared:
      // width 10 takes 2 bytes, and the mask 0xff << 6 keeps the top 2 bits of the second.
      if (width % 8 != 0) {
        row[bytes - 1] = static_cast<char>(static_cast<std::uint8_t>(row[bytes - 1]) &
                                           (0xff << (8 - width % 8)));
      }
      // Whole words reach into the row's padding, which must be zero again: width 10 leaves bytes
      // 2 and 3 to clear.
      std::fill(row.begin() + bytes, row.end(), '\0');
    } else if (bitCount == 8) {
      for (std::uint32_t x = 0; x < width; ++x) row[x] = static_cast<char>(GET_DATA_BYTE(line, x));
    } else {
      for (std::uint32_t x = 0; x < width; ++x) {
        l_int32 red, green, blue;
        extractRGBValues(line[x], &red, &green, &blue);
        row[3 * x] = static_cast<char>(blue);
        row[3 * x + 1] = static_cast<char>(green);
        row[3 * x + 2] = static_cast<char>(red);
      }
    }
    out += row;
  }
  return out;
}

std::string EncodeBmp(const Image& image) {
  const std::string dib = EncodeDib(image);
  // EncodeDib puts the table's entry count at offset 32. Two bytes are enough, as the count is at
  // most 256, stored as 0 and then 1.
  const std::uint32_t paletteEntries = static_cast<std::uint32_t>(
      static_cast<unsigned char>(dib[32]) | static_cast<unsigned char>(dib[33]) << 8);
  std::string out;
  out.reserve(kBmpFileHeaderSize + dib.size());
  out += "BM";
  Put32(out, static_cast<std::uint32_t>(kBmpFileHeaderSize + dib.size()));
  Put16(out, 0);
  Put16(out, 0);
  // Distance from the start of the file to the first row: 14 + 40 + 2 * 4 = 62 for 1 bit, 1078 for
  // 8 bit, 54 for 24 bit.
  Put32(out, kBmpFileHeaderSize + kDibHeaderSize + paletteEntries * 4);
  out += dib;
  return out;
}

}  // namespace veskolm::platform::imaging
