// Pixels are read through a table of the colour table's brightnesses, eight at a time for
// black-and-white pages, the usual rendering of a scanned page.
#include "platform/qr/DibLuminance.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace veskolm::platform::qr {
namespace {

// Turns a percentage window of an uncompressed bitmap in memory into one brightness byte per
// pixel, top row first. The header is decoded and the whole bitmap checked against the given size
// before the colour table or a pixel is read. Palette entries become brightnesses once, then a
// loop chosen by bit depth fills the window row by row. Nothing is kept between calls.
constexpr std::uint32_t kInfoHeaderSize = 40;

// Builds the value from single bytes, lowest first, so neither the pointer's alignment nor the
// machine's byte order matters.
std::uint32_t Get32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// ITU-R BT.601 weights in integers, rounded.
std::uint8_t Brightness(unsigned red, unsigned green, unsigned blue) {
  // The weights add up to 1024, so the shift by 10 maps white back to exactly 255; pure red gives
  // 76.
  return static_cast<std::uint8_t>((306 * red + 601 * green + 117 * blue + 512) >> 10);
}

int Percent(int value) { return std::clamp(value, 0, 100); }

}  // namespace

bool ReadLuminanceWindow(const unsigned char* dib, std::size_t size, int xStart, int yStart,
                         int xEnd, int yEnd, LuminanceWindow& window) {
  // Reset before any check, so a refused bitmap leaves an empty window and no pixels of an earlier
  // call.
  window = LuminanceWindow();
  if (!dib || size < kInfoHeaderSize) return false;
  const std::uint32_t headerSize = Get32(dib);
  const auto signedWidth = static_cast<std::int32_t>(Get32(dib + 4));
  const auto signedHeight = static_cast<std::int32_t>(Get32(dib + 8));
  const std::uint16_t bitCount = Get16(dib + 14);
  const std::uint32_t compression = Get32(dib + 16);
  const std::uint32_t coloursUsed = Get32(dib + 32);
  const bool knownDepth =
      bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
  // INT32_MIN is refused because negating it for a top-down bitmap would overflow.
  if (headerSize < kInfoHeaderSize || headerSize > size || !knownDepth || compression != 0 ||
      signedWidth <= 0 || signedHeight == 0 || signedHeight == INT32_MIN) {
    return false;
  }
  const auto width = static_cast<std::uint32_t>(signedWidth);
  const bool bottomUp = signedHeight > 0;
  const auto height = static_cast<std::uint32_t>(bottomUp ? signedHeight : -signedHeight);
  const std::uint32_t tableSize = bitCount <= 8 ? (1u << bitCount) : 0;
  // A colour count of 0 stands for the full table of the depth, such as 16 entries at 4 bits.
  const std::uint32_t entries = coloursUsed != 0 && bitCount <= 8 ? coloursUsed : tableSize;
  if (entries > 256) return false;
  // Rows are padded to four bytes: 10 pixels at 1 bit take 4 bytes, 101 pixels at 24 bits take
  // 304.
  const std::uint64_t rowSize = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
  const std::uint64_t pixelsAt = headerSize + 4ull * entries;
  // Width and height are below 2^31, so this sum stays under 2^64 and the comparison cannot wrap.
  if (pixelsAt + rowSize * height > size) return false;

  // Colours the table does not list read as black, as a display would show them.
  std::array<std::uint8_t, 256> table{};
  for (std::uint32_t i = 0; i < entries; ++i) {
    const unsigned char* quad = dib + headerSize + 4 * i;
    // Table entries store blue, green, red, hence the reversed indices.
    table[i] = Brightness(quad[2], quad[1], quad[0]);
  }

  // Start and end round down alike, so neighbouring windows meet without overlap: at width 101,
  // 0-50% covers columns 0 to 49 and 50-100% starts at 50.
  const auto x0 = static_cast<std::uint32_t>(static_cast<std::uint64_t>(width) * Percent(xStart) / 100);
  const auto x1 = static_cast<std::uint32_t>(static_cast<std::uint64_t>(width) * Percent(xEnd) / 100);
  const auto y0 = static_cast<std::uint32_t>(static_cast<std::uint64_t>(height) * Percent(yStart) / 100);
  const auto y1 = static_cast<std::uint32_t>(static_cast<std::uint64_t>(height) * Percent(yEnd) / 100);
  window.left = static_cast<int>(x0);
  window.top = static_cast<int>(y0);
  if (x1 <= x0 || y1 <= y0) return true;
  window.width = static_cast<int>(x1 - x0);
  window.height = static_cast<int>(y1 - y0);
  // The new bytes are unset, so the loops below must write exactly width bytes for each row.
  window.pixels.resize(static_cast<std::size_t>(window.width) * window.height);

  // The eight brightnesses of every byte of a black-and-white row.
  std::vector<std::array<std::uint8_t, 8>> octets;
  if (bitCount == 1) {
    octets.resize(256);
    for (unsigned byte = 0; byte < 256; ++byte) {
      // The highest bit is the leftmost pixel: byte 0x80 gives table[1] followed by seven times
      // table[0].
      for (int bit = 0; bit < 8; ++bit) octets[byte][bit] = table[(byte >> (7 - bit)) & 1];
    }
  }

  const unsigned char* pixels = dib + pixelsAt;
  for (std::uint32_t y = y0; y < y1; ++y) {
    // A positive height means the last row is stored first: with 100 rows, y = 0 reads stored row
    // 99.
    const std::uint32_t stored = bottomUp ? height - 1 - y : y;
    const unsigned char* row = pixels + stored * rowSize;
    std::uint8_t* out = window.pixels.data() + static_cast<std::size_t>(y - y0) * window.width;
    switch (bitCount) {
      case 1: {
        std::uint32_t x = x0;
        // Up to the first whole byte bit by bit, then a byte (eight pixels) at a time.
        for (; x < x1 && x % 8 != 0; ++x) *out++ = table[(row[x / 8] >> (7 - x % 8)) & 1];
        // Here x is a multiple of 8 or already x1. For columns 5 to 29, the first loop takes 5 to
        // 7, this one 8 to 23 and the last 24 to 29.
        for (; x + 8 <= x1; x += 8, out += 8) std::memcpy(out, octets[row[x / 8]].data(), 8);
        for (; x < x1; ++x) *out++ = table[(row[x / 8] >> (7 - x % 8)) & 1];
        break;
      }
      // The high half of each byte is the left pixel of the pair.
      case 4:
        for (std::uint32_t x = x0; x < x1; ++x) {
          *out++ = table[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0f];
        }
        break;
      case 8:
        for (std::uint32_t x = x0; x < x1; ++x) *out++ = table[row[x]];
        break;
      default: {
        // Three or four bytes a pixel; the fourth byte of a 32-bit pixel is ignored.
        const std::uint32_t step = bitCount / 8u;
        for (std::uint32_t x = x0; x < x1; ++x) {
          const unsigned char* p = row + x * step;
          *out++ = Brightness(p[2], p[1], p[0]);
        }
        break;
      }
    }
  }
  return true;
}

}  // namespace veskolm::platform::qr
