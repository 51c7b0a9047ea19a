// The regular-expression library of the system (qxregexp): Perl-style expressions in the
// library's notation, "/expression/flags" and "s/expression/replacement/flags", with the flags
// g (every match), i, m, s, x and k (character mode, always on here). Texts are UTF-8 and are
// matched by characters. Compiled expressions are cached per thread.
//
// An expression that does not compile, a text not in the notation, or a match that reaches the
// match limits is no error for the callers: the match functions answer "no match" and the
// replacement returns the text unchanged; QxRegexpLastError tells what happened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veskolm::common {

// Match modes of QxRegexpMatchEx.
inline constexpr std::int32_t kQxRegexpCaptureMode = 0;
inline constexpr std::int32_t kQxRegexpListMode = 1;

// A match result: no value means "not an array" (no match).
using QxRegexpResult = std::optional<std::vector<std::string>>;

// Capture mode (0): the first match as element 0, the text before it as element 1, the text
// after it as element 2, and its groups from element 3 on (group 1 at element 3; a group that
// took no part is an empty text), so the upper bound is 2 + the number of groups; "g" changes
// nothing. List mode (1): every whole match in text order from element 0, with or without "g".
// Any other mode counts as capture mode.
QxRegexpResult QxRegexpMatchEx(std::string_view pattern, std::string_view subject,
                               std::int32_t mode);

// "1" when the pattern matches the subject, else "0".
std::string QxRegexpMatch(std::string_view pattern, std::string_view subject);

// The subject with the first match (every match with "g") replaced. In the replacement "$n",
// "${n}" and "\n" (a digit) stand for group n, "$0", "$&" and "\0" for the whole match; "\\",
// "\/" and "\$" are the characters themselves; "\n", "\r" and "\t" (the letters) are line feed,
// carriage return and tab; any other backslash stays as written.
std::string QxRegexpReplace(std::string_view substitution, std::string_view subject);

// Why the last call of the calling thread answered "no match" or an unchanged text although it
// could not look properly (notation, compilation, limits); empty when it could.
const std::string& QxRegexpLastError();

}  // namespace veskolm::common
