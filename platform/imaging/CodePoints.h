// Walking the UTF-8 text that OCR gives back and that searches compare, one code point at a
// time; the stand-in includes nothing of the program, so it carries its own decoder.
#pragma once

#include <cstddef>
#include <string_view>

namespace veskolm::platform::imaging {

// The code point that begins at `at`, moving `at` past it. A sequence cut short by the end of the
// text reads as its lead byte alone, so a walk always advances.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace veskolm::platform::imaging
