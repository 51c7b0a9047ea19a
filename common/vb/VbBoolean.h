// The platform run-time's text to Boolean conversion, as stored settings and form states need
// it: "True" and "False" in any letter case, or any number (non-zero is True).
#pragma once

#include <string_view>

namespace veskolm::common {

// True or False from a text; error 13 (type mismatch) for any other text, the empty one too.
bool CBool(std::string_view text);

}  // namespace veskolm::common
