// PCRE2 behind the regular-expression library: compile options, limits, JIT, the cache.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "common/regex/CompiledRegexp.h"

#include <pcre2.h>

#include <list>
#include <unordered_map>
#include <utility>

namespace veskolm::common {
namespace {

// A runaway expression (nested quantifiers over a long text) stops with an error instead of
// holding the run: about a tenth of a second of matching at most.
constexpr std::uint32_t kMatchLimit = 10'000'000;
constexpr std::uint32_t kHeapLimitKiB = 128 * 1024;
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMaximum = 8 * 1024 * 1024;
constexpr std::size_t kCacheCapacity = 256;

std::string ErrorMessage(int code) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "PCRE2 error " + std::to_string(code);
  return reinterpret_cast<const char*>(buffer);
}

// The match context of the calling thread: limits and a JIT stack larger than the default, so
// that long texts under repeated groups match in JIT code.
class MatchEnvironment {
 public:
  MatchEnvironment()
      : context_(pcre2_match_context_create(nullptr)),
        jitStack_(pcre2_jit_stack_create(kJitStackStart, kJitStackMaximum, nullptr)) {
    pcre2_set_match_limit(context_, kMatchLimit);
    pcre2_set_heap_limit(context_, kHeapLimitKiB);
    if (jitStack_) pcre2_jit_stack_assign(context_, nullptr, jitStack_);
  }
  ~MatchEnvironment() {
    pcre2_match_context_free(context_);
    if (jitStack_) pcre2_jit_stack_free(jitStack_);
  }
  MatchEnvironment(const MatchEnvironment&) = delete;
  MatchEnvironment& operator=(const MatchEnvironment&) = delete;

  pcre2_match_context* Context() { return context_; }

 private:
  pcre2_match_context* context_;
  pcre2_jit_stack* jitStack_;
};

MatchEnvironment& ThreadMatchEnvironment() {
  thread_local MatchEnvironment environment;
  return environment;
}

bool IsUtf8Error(int rc) { return rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21; }

pcre2_code* CompileCode(std::string_view expression, std::uint32_t options, std::string& error) {
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  // Perl's line ends: "." stops only at LF, so "(?:.|\n)" still spans CR LF texts.
  pcre2_set_newline(context, PCRE2_NEWLINE_LF);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()),
                                   expression.size(), options, &errorCode, &errorOffset, context);
  pcre2_compile_context_free(context);
  if (!code) error = ErrorMessage(errorCode) + " (offset " + std::to_string(errorOffset) + ")";
  return code;
}

// Texts are matched by characters, and a byte sequence that is not UTF-8 simply never matches
// a character instead of failing the whole match (vLenient). \C could cut a character in two.
//
// Mended: the lenient form once served every text, but PCRE2 10.42 compiles it into JIT code
// that misses matches of classes such as \S behind multibyte characters (":(\S+)" found nothing
// in ":山田"). Texts that are UTF-8 throughout, nearly all of them, now go through JIT code of the
// strict form, and only the others through the interpreter in the lenient form.
std::uint32_t CompileOptions(const RegexpFlags& flags, bool vLenient) {
  std::uint32_t options = PCRE2_UTF | PCRE2_NEVER_BACKSLASH_C;
  if (vLenient) options |= PCRE2_MATCH_INVALID_UTF;
  if (flags.ignoreCase) options |= PCRE2_CASELESS;
  if (flags.multiLine) options |= PCRE2_MULTILINE;
  if (flags.dotAll) options |= PCRE2_DOTALL;
  if (flags.extended) options |= PCRE2_EXTENDED;
  return options;
}

// Least-recently-used cache of compiled expressions, one per thread (a compiled expression and
// its match data are then never shared between threads).
class RegexpCache {
 public:
  std::shared_ptr<CompiledRegexp> Get(std::string_view expression, const RegexpFlags& flags,
                                      std::string& error) {
    std::string key;
    key.reserve(expression.size() + 1);
    key.push_back(static_cast<char>('A' + (flags.ignoreCase ? 1 : 0) + (flags.multiLine ? 2 : 0) +
                                    (flags.dotAll ? 4 : 0) + (flags.extended ? 8 : 0)));
    key.append(expression);
    if (const auto found = index_.find(key); found != index_.end()) {
      entries_.splice(entries_.begin(), entries_, found->second);
      return found->second->second;
    }
    auto compiled = CompiledRegexp::Compile(expression, flags, error);
    if (!compiled) return nullptr;
    entries_.emplace_front(key, compiled);
    index_.emplace(std::move(key), entries_.begin());
    if (entries_.size() > kCacheCapacity) {
      index_.erase(entries_.back().first);
      entries_.pop_back();
    }
    return compiled;
  }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<CompiledRegexp>>;
  std::list<Entry> entries_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace

std::shared_ptr<CompiledRegexp> CompiledRegexp::Compile(std::string_view expression,
                                                        const RegexpFlags& flags,
                                                        std::string& error) {
  pcre2_code* code = CompileCode(expression, CompileOptions(flags, false), error);
  if (!code) return nullptr;
  // Without JIT support (or where executable memory is refused) the interpreter matches.
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  std::uint32_t captureCount = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captureCount);
  pcre2_match_data* matchData = pcre2_match_data_create_from_pattern(code, nullptr);
  return std::shared_ptr<CompiledRegexp>(new CompiledRegexp(
      code, matchData, static_cast<int>(captureCount), expression, flags));
}

CompiledRegexp::CompiledRegexp(pcre2_real_code_8* code, pcre2_real_match_data_8* matchData,
                               int captureCount, std::string_view expression,
                               const RegexpFlags& flags)
    : code_(code),
      expression_(expression),
      flags_(flags),
      matchData_(matchData),
      captureCount_(captureCount) {}

pcre2_real_code_8* CompiledRegexp::LenientCode(std::string& error) {
  if (!lenientCode_) lenientCode_ = CompileCode(expression_, CompileOptions(flags_, true), error);
  return lenientCode_;
}

CompiledRegexp::~CompiledRegexp() {
  pcre2_match_data_free(matchData_);
  pcre2_code_free(lenientCode_);
  pcre2_code_free(code_);
}

CompiledRegexp::MatchStatus CompiledRegexp::Match(std::string_view subject, std::size_t start,
                                                  bool notEmptyAtStart, SubjectUtf8& utf8,
                                                  std::string& error) {
  std::uint32_t options = notEmptyAtStart ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
  pcre2_match_context* context = ThreadMatchEnvironment().Context();
  const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
  pcre2_code* code = code_;
  if (utf8 == SubjectUtf8::kInvalid) {
    code = LenientCode(error);
    if (!code) return MatchStatus::kError;
  } else if (utf8 == SubjectUtf8::kValid) {
    // The first match checked the whole text; checking it again at every match of a global
    // search would cost its length each time.
    options |= PCRE2_NO_UTF_CHECK;
  }
  int rc = pcre2_match(code, text, subject.size(), start, options, matchData_, context);
  if (IsUtf8Error(rc) && utf8 == SubjectUtf8::kUnchecked) {
    utf8 = SubjectUtf8::kInvalid;
    return Match(subject, start, notEmptyAtStart, utf8, error);
  }
  // The check at byte 0 covers the text to its end.
  if (utf8 == SubjectUtf8::kUnchecked && start == 0) utf8 = SubjectUtf8::kValid;
  if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
    // The interpreter keeps its backtracking on the heap, within the heap limit.
    rc = pcre2_match(code, text, subject.size(), start, options | PCRE2_NO_JIT, matchData_,
                     context);
  }
  if (rc == PCRE2_ERROR_NOMATCH) return MatchStatus::kNoMatch;
  if (rc < 0) {
    error = ErrorMessage(rc);
    return MatchStatus::kError;
  }
  return MatchStatus::kMatch;
}

std::size_t CompiledRegexp::GroupBegin(int n) const {
  const PCRE2_SIZE value = pcre2_get_ovector_pointer(matchData_)[2 * n];
  return value == PCRE2_UNSET ? kUnset : value;
}

std::size_t CompiledRegexp::GroupEnd(int n) const {
  const PCRE2_SIZE value = pcre2_get_ovector_pointer(matchData_)[2 * n + 1];
  return value == PCRE2_UNSET ? kUnset : value;
}

std::shared_ptr<CompiledRegexp> CachedRegexp(std::string_view expression, const RegexpFlags& flags,
                                             std::string& error) {
  thread_local RegexpCache cache;
  return cache.Get(expression, flags, error);
}

}  // namespace veskolm::common
