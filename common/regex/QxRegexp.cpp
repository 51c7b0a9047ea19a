// The library's three operations on the compiled, cached expressions.
#include "common/regex/QxRegexp.h"

#include <algorithm>

#include "common/base/Utf8.h"
#include "common/regex/CompiledRegexp.h"
#include "common/regex/RegexpNotation.h"

namespace veskolm::common {
namespace {

// Searches texts with cached expressions and returns the matched pieces, or the text with its
// matches replaced. The match and replace functions first clear the thread's error text, then
// parse the notation, fetch the compiled expression and let ForEachMatch drive the search.
// ForEachMatch calls back after each match, and the callback must read the groups at once, because
// they live in the compiled expression only until its next match. Failures are recorded through
// SetError; callers otherwise see just an absent result or the unchanged text.
std::string& LastError() {
  thread_local std::string error;
  return error;
}

void SetError(std::string text) { LastError() = "qxregexp: " + std::move(text); }

// Calls `onMatch` for the first match, or for every match when `global` (Perl's rules: after an
// empty match the next one may not be empty at the same place). False when a limit was reached.
template <typename OnMatch>
bool ForEachMatch(CompiledRegexp& regexp, std::string_view subject, bool global, OnMatch onMatch) {
  std::size_t start = 0;
  bool notEmptyAtStart = false;
  // Lives as long as the loop, so what the first match at byte 0 learns about the text's encoding
  // serves the later matches.
  auto utf8 = CompiledRegexp::SubjectUtf8::kUnchecked;
  std::string error;
  while (start <= subject.size()) {
    const auto status = regexp.Match(subject, start, notEmptyAtStart, utf8, error);
    if (status == CompiledRegexp::MatchStatus::kError) {
      SetError(error);
      return false;
    }
    if (status == CompiledRegexp::MatchStatus::kNoMatch) {
      if (!notEmptyAtStart || start >= subject.size()) return true;
      // The empty match could not be followed at the same place: step over one character.
      std::size_t length;
      DecodeUtf8At(subject, start, length);
      // The step must cover a whole character: PCRE2 needs a start on a character boundary and no
      // longer checks this once the text is known to be valid.
      start += length;
      notEmptyAtStart = false;
      continue;
    }
    onMatch();
    if (!global) return true;
    const std::size_t begin = regexp.GroupBegin(0);
    const std::size_t end = regexp.GroupEnd(0);
    notEmptyAtStart = end == begin;
    start = end;
  }
  return true;
}

std::string GroupText(const CompiledRegexp& regexp, std::string_view subject, int n) {
  const std::size_t begin = regexp.GroupBegin(n);
  const std::size_t end = regexp.GroupEnd(n);
  // A group that took no part yields an empty text, so callers cannot tell it from one that
  // matched nothing.
  if (begin == CompiledRegexp::kUnset || end == CompiledRegexp::kUnset || end < begin) return {};
  return std::string(subject.substr(begin, end - begin));
}

void AppendGroup(std::string& out, const CompiledRegexp& regexp, std::string_view subject, long n) {
  // A number beyond the expression's groups adds nothing to the output and raises no error.
  if (n < 0 || n > regexp.CaptureCount()) return;
  out += GroupText(regexp, subject, static_cast<int>(n));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends the replacement for the current match to out, reading group texts from the regexp's last
// match. A backslash or "$" that starts no known form falls through to the plain copy, as does one
// at the very end.
void ExpandReplacement(std::string& out, std::string_view replacement,
                       const CompiledRegexp& regexp, std::string_view subject) {
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    const char c = replacement[i];
    if (c == '\\' && i + 1 < replacement.size()) {
      const char next = replacement[i + 1];
      ++i;
      // Takes a single digit, so "\12" is group 1 followed by the character 2, whereas "$12" is
      // group 12.
      if (IsDigit(next)) AppendGroup(out, regexp, subject, next - '0');
      else if (next == 'n') out += '\n';
      else if (next == 'r') out += '\r';
      else if (next == 't') out += '\t';
      else if (next == '\\' || next == '/' || next == '$') out += next;
      else out.append({'\\', next});
      continue;
    }
    if (c == '$' && i + 1 < replacement.size()) {
      const char next = replacement[i + 1];
      if (next == '&') {
        AppendGroup(out, regexp, subject, 0);
        ++i;
        continue;
      }
      if (IsDigit(next)) {
        long n = 0;
        std::size_t j = i + 1;
        for (; j < replacement.size() && IsDigit(replacement[j]); ++j) {
          // Further digits are consumed but no longer counted once n reaches 100000, which keeps n
          // below a million and thus from overflowing.
          if (n < 100000) n = n * 10 + (replacement[j] - '0');
        }
        AppendGroup(out, regexp, subject, n);
        // The loop's own ++i then lands on the first character after the digits.
        i = j - 1;
        continue;
      }
      if (next == '{') {
        const std::size_t close = replacement.find('}', i + 2);
        const std::string_view inside =
            close == std::string_view::npos ? std::string_view() : replacement.substr(i + 2, close - i - 2);
        // At most five digits keep std::stol within range. "${}", "${name}" or a missing brace
        // fail here, and the "$" is copied as written.
        if (!inside.empty() && inside.size() <= 5 &&
            inside.find_first_not_of("0123456789") == std::string_view::npos) {
          AppendGroup(out, regexp, subject, std::stol(std::string(inside)));
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
}

}  // namespace

QxRegexpResult QxRegexpMatchEx(std::string_view pattern, std::string_view subject,
                               std::int32_t mode) {
  LastError().clear();
  const auto notation = ParseMatchNotation(pattern);
  if (!notation) {
    SetError("the pattern is not written as /expression/flags");
    return std::nullopt;
  }
  std::string error;
  const auto regexp = CachedRegexp(notation->expression, notation->flags, error);
  if (!regexp) {
    SetError(error);
    return std::nullopt;
  }
  std::vector<std::string> elements;
  if (mode == kQxRegexpListMode) {
    // Every caller of the list mode (REGEX_MATCH, the reading steps' list form, the QR items)
    // takes it for the list of all matches, whether its pattern says "g" or not.
    const bool complete = ForEachMatch(*regexp, subject, true, [&] {
      elements.push_back(GroupText(*regexp, subject, 0));
    });
    // A list cut short by a limit is dropped whole, and no match gives no value rather than an
    // empty list.
    if (!complete || elements.empty()) return std::nullopt;
    return elements;
  }
  bool matched = false;
  const bool complete = ForEachMatch(*regexp, subject, false, [&] {
    matched = true;
    const std::size_t begin = regexp->GroupBegin(0);
    const std::size_t end = regexp->GroupEnd(0);
    elements.reserve(3 + static_cast<std::size_t>(regexp->CaptureCount()));
    elements.push_back(GroupText(*regexp, subject, 0));
    // For /b(c)?/ on "abd" the elements are "b", "a", "d" and an empty text for the group.
    elements.emplace_back(subject.substr(0, std::min(begin, end)));
    elements.emplace_back(subject.substr(std::max(begin, end)));
    for (int n = 1; n <= regexp->CaptureCount(); ++n) {
      elements.push_back(GroupText(*regexp, subject, n));
    }
  });
  if (!complete || !matched) return std::nullopt;
  return elements;
}

std::string QxRegexpMatch(std::string_view pattern, std::string_view subject) {
  // An empty match still counts as "1"; a failed compilation or a reached limit gives "0".
  return QxRegexpMatchEx(pattern, subject, kQxRegexpCaptureMode) ? "1" : "0";
}

std::string QxRegexpReplace(std::string_view substitution, std::string_view subject) {
  LastError().clear();
  const auto notation = ParseReplaceNotation(substitution);
  if (!notation) {
    SetError("the substitution is not written as s/expression/replacement/flags");
    return std::string(subject);
  }
  std::string error;
  const auto regexp = CachedRegexp(notation->expression, notation->flags, error);
  if (!regexp) {
    SetError(error);
    return std::string(subject);
  }
  std::string out;
  // End of the subject part already handled. With s/b/[$0]/g on "abcb" it goes 0, 2, 4 while out
  // grows to "a[b]" and then "a[b]c[b]".
  std::size_t copied = 0;
  const bool complete = ForEachMatch(*regexp, subject, notation->flags.global, [&] {
    const std::size_t begin = regexp->GroupBegin(0);
    const std::size_t end = regexp->GroupEnd(0);
    // A match beginning before copied is skipped, since the unsigned difference below would wrap
    // around.
    if (begin < copied) return;
    out.append(subject.substr(copied, begin - copied));
    ExpandReplacement(out, notation->replacement, *regexp, subject);
    copied = std::max(begin, end);
  });
  // A replacement cut short by the limits would be half done: the text stays as it was.
  if (!complete) return std::string(subject);
  out.append(subject.substr(std::min(copied, subject.size())));
  return out;
}

// The reference shows the calling thread's current text, so the next match or replacement on that
// thread changes it.
const std::string& QxRegexpLastError() { return LastError(); }

}  // namespace veskolm::common
