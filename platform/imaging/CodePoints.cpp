// The UTF-8 decoder of the imaging stand-in.
#include "platform/imaging/CodePoints.h"

namespace veskolm::platform::imaging {

// The caller must keep `at` below the text's size, since the lead byte is read unchecked.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
  if (at + length > text.size()) length = 1;
  char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1f) : length == 3 ? (lead & 0x0f) : (lead & 0x07);
  // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233 (U+00E9).
  for (int i = 1; i < length; ++i) c = (c << 6) | (byte(at + i) & 0x3f);
  at += length;
  return c;
}

}  // namespace veskolm::platform::imaging
