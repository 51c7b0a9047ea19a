// How a keyword handler takes its arguments from a call text: results of inner calls keep their
// commas and backslashes, a writer's "\," and "\\" are a comma and a backslash of the argument,
// and the captured arguments come back with those characters restored. Free of any processor
// state, so a host's own keyword handlers match their call texts the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/regex/QxRegexp.h"

namespace veskolm::macro {

// Characters with a fixed role inside an evaluation pass.
inline constexpr char kResultStart = '\x01';        // before a call result
inline constexpr char kResultEnd = '\x02';          // after a call result
inline constexpr char kProtectedComma = '\x03';     // a comma that belongs to an argument
inline constexpr char kProtectedBackslash = '\x04'; // a backslash that belongs to an argument

// The call text prepared for matching: commas and backslashes inside each pair of result
// markers protected (markers dropped), then "\\", "\," and any remaining "\" protected.
std::string ProtectCallText(const std::string& vString);

// The match of the pattern ("/expression/flags") against the prepared call text, in the
// library's match mode; in the capture groups (elements 3 on) protected characters are turned
// back, elements 0 to 2 keep them. No value when the pattern does not match.
common::QxRegexpResult MatchMacroArguments(std::string_view vPattern, const std::string& vString,
                                           std::int32_t vMatchMode = common::kQxRegexpCaptureMode);

// The two arguments of a call of the text-and-count shape, the pattern
// "/\%NAME\((.+?),(\d+?)\)$/k" (LEFT, RIGHT, STR_CONV ...): what MatchMacroArguments gives as
// its elements 3 and 4, without the elements a handler of that shape never reads. No value when
// the call does not fit the pattern (any pattern: another shape gives its first two groups).
struct TextAndCount {
  std::string text;
  std::string count;
};
std::optional<TextAndCount> MatchTextAndCountArguments(std::string_view vPattern,
                                                       const std::string& vString);

// Whether the match holds at least vGroups capture groups (upper bound at least 2 + vGroups).
inline bool HasGroups(const common::QxRegexpResult& vResult, std::size_t vGroups) {
  return vResult && vResult->size() >= 3 + vGroups;
}

}  // namespace veskolm::macro
