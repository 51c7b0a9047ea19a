// Device-independent bitmaps in the Windows layout: the packed form (information header, colour
// table, rows bottom-up) that a page rendered to memory is handed out in, and the bitmap file.
#pragma once

#include <string>

#include "platform/imaging/Image.h"

namespace veskolm::platform::imaging {

inline constexpr int kDibHeaderSize = 40;
inline constexpr int kBmpFileHeaderSize = 14;

// The packed bitmap of an image: 1 bit with a black/white table (index 0 black) for
// black-and-white, 8 bit with a grey table for grey, 24 bit for colour. The resolution goes
// into the pixels-per-metre fields.
std::string EncodeDib(const Image& image);

// A bitmap file: the 14-byte file header followed by the packed bitmap.
std::string EncodeBmp(const Image& image);

// Row size in bytes of a bitmap row of `width` pixels at `bitCount` bits, padded to 4 bytes.
inline std::uint32_t DibRowSize(std::uint32_t width, std::uint32_t bitCount) {
  return ((width * bitCount + 31) / 32) * 4;
}

}  // namespace veskolm::platform::imaging
