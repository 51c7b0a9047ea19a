// A hash for maps keyed by text that are looked up by std::string_view: with std::equal_to<>,
// a lookup needs no std::string made of its key.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace veskolm::common {

struct TransparentStringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

}  // namespace veskolm::common
