// The row copy follows the layout callers of the bitmap files rely on: bottom row first, rows
// padded to four bytes, pixels of 1 and 4 bits packed from the most significant bits.
#include "dwobject/DibBitmapFile.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "common/files/AtomicFileWrite.h"

namespace veskolm::dwobject {
namespace {

// Cuts a percent area out of an uncompressed bitmap held in memory and writes it as a bitmap file
// of its own. The header fields are read and checked first, then the percentages become pixel
// bounds, and the whole file is built in one string before anything reaches the disk. Numbers are
// read and written byte by byte, low byte first, so neither the alignment of the input nor the
// byte order of the machine matters. No state is kept between calls.
constexpr std::int32_t kOutputFileNotOpened = -102;
constexpr std::int32_t kInvalidArgument = static_cast<std::int32_t>(0x80070057u);
constexpr std::int32_t kWriteFault = static_cast<std::int32_t>(0x8007001Du);
constexpr std::int32_t kDiskFull = static_cast<std::int32_t>(0x80070027u);

std::uint32_t Get32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// Overwrites four bytes that are already in the output, where Put32 appends; the copied header is
// patched with it.
void Set32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
}

// Bits per row are rounded up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, (240 + 31)
// / 32 = 8 units, so 32 bytes.
std::uint32_t RowSize(std::uint32_t width, std::uint32_t bitCount) { return ((width * bitCount + 31) / 32) * 4; }

int Clamp(int value) { return value < 0 ? 0 : value > 100 ? 100 : value; }

// The stage counts before the cause: a failure to open gives -102 even when the disk is full, and
// only later failures tell a full disk or quota from other write faults.
std::int32_t WriteResult(std::error_code error, bool creating) {
  if (!error) return 0;
  if (creating) return kOutputFileNotOpened;
  return error.value() == ENOSPC || error.value() == EDQUOT ? kDiskFull : kWriteFault;
}

}  // namespace

std::int32_t WriteDibAreaAsBitmapFile(const unsigned char* dib, std::size_t size, const std::string& path,
                                      int xStart, int xEnd, int yStart, int yEnd) {
  // Must come before the reads below, which go up to byte 35 of the header.
  if (!dib || size < 40) return kInvalidArgument;
  const std::uint32_t headerSize = Get32(dib);
  const std::int32_t signedHeight = static_cast<std::int32_t>(Get32(dib + 8));
  const std::int32_t signedWidth = static_cast<std::int32_t>(Get32(dib + 4));
  const std::uint16_t bitCount = Get16(dib + 14);
  const std::uint32_t compression = Get32(dib + 16);
  const std::uint32_t coloursUsed = Get32(dib + 32);
  // Bit counts and layouts a page rendering never has are refused rather than misread.
  const bool knownDepth =
      bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
  // Only positive heights pass, because the row arithmetic below takes the first stored row for
  // the bottom of the page.
  if (headerSize < 40 || headerSize > size || !knownDepth || compression != 0 || signedWidth <= 0 ||
      signedHeight <= 0) {
    return kInvalidArgument;
  }
  const std::uint32_t width = static_cast<std::uint32_t>(signedWidth);
  const std::uint32_t height = static_cast<std::uint32_t>(signedHeight);
  // A colour count of 0 means a full palette for depths up to 8 bits, so 4 bits give 16 entries or
  // 64 bytes, and no palette for deeper pixels.
  const std::uint32_t entries = coloursUsed != 0 ? coloursUsed : bitCount <= 8 ? (1u << bitCount) : 0;
  const std::uint64_t paletteBytes = 4ull * entries;
  const std::uint32_t sourceRowSize = RowSize(width, bitCount);
  // The row loop does no bounds check of its own and relies on this one.
  if (headerSize + paletteBytes + static_cast<std::uint64_t>(sourceRowSize) * height > size) return kInvalidArgument;

  // Mended: an area that is empty or reversed after clamping was outside the contract and would
  // have given a huge unsigned size; it is refused.
  xStart = Clamp(xStart);
  xEnd = Clamp(xEnd);
  yStart = Clamp(yStart);
  yEnd = Clamp(yEnd);
  if (xStart > xEnd || yStart > yEnd) return kInvalidArgument;
  // Divisions round down, so areas that share a bound neither overlap nor leave a gap. A width of
  // 850 with 10 to 50 percent gives columns 85 up to but not including 425, so w is 340.
  const std::uint32_t x0 = width * static_cast<std::uint32_t>(xStart) / 100;
  const std::uint32_t x1 = width * static_cast<std::uint32_t>(xEnd) / 100;
  const std::uint32_t y0 = height * static_cast<std::uint32_t>(yStart) / 100;
  const std::uint32_t y1 = height * static_cast<std::uint32_t>(yEnd) / 100;
  const std::uint32_t w = x1 - x0;
  const std::uint32_t h = y1 - y0;
  const std::uint32_t rowSize = RowSize(w, bitCount);
  const std::uint64_t imageBytes = static_cast<std::uint64_t>(rowSize) * h;

  std::string out;
  out.reserve(static_cast<std::size_t>(54 + paletteBytes + imageBytes));
  out += "BM";
  // 54 is the 14-byte file header plus the 40-byte info header.
  Put32(out, static_cast<std::uint32_t>(54 + paletteBytes + imageBytes));
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, static_cast<std::uint32_t>(54 + paletteBytes));
  const std::size_t info = out.size();
  // Copying the header keeps depth, resolution and colour count; only the fields that the cut
  // changes are patched. A longer source header is cut to 40 bytes, hence the new size field.
  out.append(reinterpret_cast<const char*>(dib), 40);
  Set32(reinterpret_cast<unsigned char*>(out.data() + info) + 0, 40);
  Set32(reinterpret_cast<unsigned char*>(out.data() + info) + 4, w);
  Set32(reinterpret_cast<unsigned char*>(out.data() + info) + 8, h);
  Set32(reinterpret_cast<unsigned char*>(out.data() + info) + 20, static_cast<std::uint32_t>(imageBytes));
  out.append(reinterpret_cast<const char*>(dib) + headerSize, static_cast<std::size_t>(paletteBytes));

  const unsigned char* pixels = dib + headerSize + paletteBytes;
  std::vector<unsigned char> row(rowSize);
  for (std::uint32_t k = 0; k < h; ++k) {
    // The area is measured from the top but rows are stored from the bottom. With height 100 and
    // rows 20 to 50, h is 30 and the first source row is 100 - 30 - 20 = 50, the last 79.
    const unsigned char* source = pixels + static_cast<std::size_t>(height - h - y0 + k) * sourceRowSize;
    // Clearing is needed for each row, as the packed branch only ORs bits in, and it keeps the
    // padding zero.
    std::fill(row.begin(), row.end(), 0);
    if (bitCount >= 8) {
      const std::uint32_t bytesPerPixel = bitCount / 8u;
      std::copy_n(source + x0 * bytesPerPixel, w * bytesPerPixel, row.begin());
    } else {
      const std::uint32_t perByte = 8u / bitCount;
      const unsigned mask = (1u << bitCount) - 1;
      for (std::uint32_t i = 0; i < w; ++i) {
        const std::uint32_t from = x0 + i;
        // The area may start inside a byte, so pixels are moved one at a time. At 1 bit with x0 =
        // 3, the first pixel is read with shift 4 and stored with shift 7.
        const unsigned shiftIn = (perByte - 1 - from % perByte) * bitCount;
        const unsigned value = (source[from / perByte] >> shiftIn) & mask;
        const unsigned shiftOut = (perByte - 1 - i % perByte) * bitCount;
        row[i / perByte] = static_cast<unsigned char>(row[i / perByte] | (value << shiftOut));
      }
    }
    out.append(reinterpret_cast<const char*>(row.data()), row.size());
  }

  // Mended: the rows go to a temporary file renamed into place, so a write that fails is
  // reported and leaves no short file behind.
  common::AtomicFileWrite file;
  if (std::error_code error = file.Open(path)) return WriteResult(error, true);
  if (std::error_code error = file.Write(out)) return WriteResult(error, false);
  if (std::error_code error = file.Commit()) return WriteResult(error, false);
  return 0;
}

}  // namespace veskolm::dwobject
