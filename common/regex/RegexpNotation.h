// The notation of the regular-expression library: "/expression/flags" for a match and
// "s/expression/replacement/flags" for a replacement. A "/" inside the expression is written
// "\/"; the match form takes the expression between the first and the last "/", the replacement
// form ends the expression at the first "/" that no backslash escapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veskolm::common {

struct RegexpFlags {
  bool global = false;     // g: every match rather than the first
  bool ignoreCase = false; // i
  bool multiLine = false;  // m: ^ and $ at every line
  bool dotAll = false;     // s: . also matches a line feed
  bool extended = false;   // x: blanks and # comments in the expression are ignored
  // k (double-byte character mode) is accepted; texts are always matched by characters here.
};

struct RegexpMatchNotation {
  std::string_view expression;
  RegexpFlags flags;
};

struct RegexpReplaceNotation {
  std::string_view expression;
  std::string_view replacement;
  RegexpFlags flags;
};

// Unknown flag letters are ignored. Nothing when the text is not in the notation.
std::optional<RegexpMatchNotation> ParseMatchNotation(std::string_view pattern);
std::optional<RegexpReplaceNotation> ParseReplaceNotation(std::string_view substitution);

}  // namespace veskolm::common
