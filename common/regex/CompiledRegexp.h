// A regular expression compiled by PCRE2 in character (UTF) mode, with the match limits that
// keep a runaway expression from hanging a run, and the per-thread cache of compiled
// expressions that makes a repeated pattern cost only its match.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "common/regex/RegexpNotation.h"

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace veskolm::common {

class CompiledRegexp {
 public:
  static constexpr std::size_t kUnset = static_cast<std::size_t>(-1);

  enum class MatchStatus { kMatch, kNoMatch, kError };
  // What the matches of one text have learnt of it: unknown before the first match, then
  // whether it is UTF-8 throughout.
  enum class SubjectUtf8 { kUnchecked, kValid, kInvalid };

  // Compiles the expression; nothing, with the library's message in `error`, when it does not.
  static std::shared_ptr<CompiledRegexp> Compile(std::string_view expression,
                                                 const RegexpFlags& flags, std::string& error);

  ~CompiledRegexp();
  CompiledRegexp(const CompiledRegexp&) = delete;
  CompiledRegexp& operator=(const CompiledRegexp&) = delete;

  int CaptureCount() const { return captureCount_; }

  // Looks for the next match at or after byte `start`. With `notEmptyAtStart` an empty match at
  // `start` does not count and the match must begin there (the step after an empty match).
  // `utf8` carries what the first match of the text (at byte 0) found of it to the later ones.
  // kError (message in `error`) when a limit was reached.
  MatchStatus Match(std::string_view subject, std::size_t start, bool notEmptyAtStart,
                    SubjectUtf8& utf8, std::string& error);

  // Byte range of group n (0 = the whole match) of the last match; kUnset for a group that took
  // no part in it.
  std::size_t GroupBegin(int n) const;
  std::size_t GroupEnd(int n) const;

 private:
  CompiledRegexp(pcre2_real_code_8* code, pcre2_real_match_data_8* matchData, int captureCount,
                 std::string_view expression, const RegexpFlags& flags);
  // The expression compiled for texts that are not UTF-8 throughout, made at the first such text.
  pcre2_real_code_8* LenientCode(std::string& error);

  pcre2_real_code_8* code_;
  pcre2_real_code_8* lenientCode_ = nullptr;
  std::string expression_;
  RegexpFlags flags_;
  pcre2_real_match_data_8* matchData_;
  int captureCount_;
};

// The compiled expression from the calling thread's cache, compiling it on a miss. Nothing, with
// the library's message in `error`, when it does not compile.
std::shared_ptr<CompiledRegexp> CachedRegexp(std::string_view expression, const RegexpFlags& flags,
                                             std::string& error);

}  // namespace veskolm::common
