// The platform's Trim: the text without its leading and trailing blanks (U+0020 only).
#pragma once

#include <string>
#include <string_view>

namespace veskolm::common {

inline std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace veskolm::common
