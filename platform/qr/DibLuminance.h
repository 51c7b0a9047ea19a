// The brightness of a window of a packed bitmap (the Windows layout in which a page is rendered
// to memory), one byte a pixel, top row first: what the symbol finder reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace veskolm::platform::qr {

// An allocator whose vectors leave the bytes they grow by unset: a page's window is megabytes,
// every byte of which is written once, and setting them to zero first cost as much again.
template <class T>
struct UnsetOnGrowth : std::allocator<T> {
  using std::allocator<T>::allocator;
  template <class U>
  struct rebind {
    using other = UnsetOnGrowth<U>;
  };
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Arguments>
  void construct(U* p, Arguments&&... arguments) {
    std::construct_at(p, std::forward<Arguments>(arguments)...);
  }
};

struct LuminanceWindow {
  std::vector<std::uint8_t, UnsetOnGrowth<std::uint8_t>> pixels;  // width * height, rows from the top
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
