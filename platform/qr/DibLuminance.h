// The brightness of a window of a packed bitmap (the Windows layout in which a page is rendered
// to memory), one byte a pixel, top row first: what the symbol finder reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veskolm::platform::qr {

struct LuminanceWindow {
  std::vector<std::uint8_t> pixels;  // width * height, rows from the top
  int width = 0;
  int height = 0;
  int left = 0;  // where the window lies in the bitmap, in pixels
  int top = 0;
};

// The window given in percent of the bitmap's width and height (Y from the top edge; values
// outside 0 to 100 count as the nearest end). False when the bytes are not a bitmap of 1, 4,
// 8, 24 or 32 bits without compression that fits in `size`; an empty window is no error.
bool ReadLuminanceWindow(const unsigned char* dib, std::size_t size, int xStart, int yStart,
                         int xEnd, int yEnd, LuminanceWindow& window);

}  // namespace veskolm::platform::qr
