// Reading the library's "/expression/flags" and "s/expression/replacement/flags" notation.
#include "common/regex/RegexpNotation.h"

namespace veskolm::common {
namespace {

// Splits the slash-delimited notations into expression, replacement and flags without compiling
// anything. The results are views into the caller's text, which must outlive them, and escapes
// stay in the pieces for later readers.
RegexpFlags ReadFlags(std::string_view letters) {
  RegexpFlags flags;
  for (char c : letters) {
    switch (c) {
      case 'g': flags.global = true; break;
      case 'i': flags.ignoreCase = true; break;
      case 'm': flags.multiLine = true; break;
      case 's': flags.dotAll = true; break;
      case 'x': flags.extended = true; break;
      default: break;
    }
  }
  return flags;
}

}  // namespace

std::optional<RegexpMatchNotation> ParseMatchNotation(std::string_view pattern) {
  if (pattern.empty() || pattern.front() != '/') return std::nullopt;
  const std::size_t last = pattern.rfind('/');
  // A lone slash is refused, while "//" gives an empty expression. "/a/b/i" yields "a/b" with flag
  // i.
  if (last == 0) return std::nullopt;
  return RegexpMatchNotation{pattern.substr(1, last - 1), ReadFlags(pattern.substr(last + 1))};
}

std::optional<RegexpReplaceNotation> ParseReplaceNotation(std::string_view substitution) {
  if (substitution.size() < 2 || substitution[0] != 's' || substitution[1] != '/') {
    return std::nullopt;
  }
  std::size_t middle = std::string_view::npos;
  for (std::size_t i = 2; i < substitution.size(); ++i) {
    if (substitution[i] == '\\') {
      // Skips the escaped character, so in "s/a\/b/c/g" the slash at 4 is passed over and middle
      // becomes 6.
      ++i;
    } else if (substitution[i] == '/') {
      middle = i;
      break;
    }
  }
  if (middle == std::string_view::npos) return std::nullopt;
  const std::size_t last = substitution.rfind('/');
  // No slash follows the one ending the expression, so the replacement is unterminated.
  if (last == middle) return std::nullopt;
  return RegexpReplaceNotation{substitution.substr(2, middle - 2),
                               substitution.substr(middle + 1, last - middle - 1),
                               ReadFlags(substitution.substr(last + 1))};
}

}  // namespace veskolm::common
