// Replacing every occurrence of a text, byte for byte: the platform's Replace with a binary
// comparison, which the SQL text builders and several keywords need without a CommonLibClass.
#pragma once

#include <string>
#include <string_view>

namespace veskolm::common {

// The text with every occurrence of `what` replaced by `with`, from left to right; replaced
// parts are not searched again. An empty `what` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);

}  // namespace veskolm::common
