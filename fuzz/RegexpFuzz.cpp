// Fuzz target: the regular-expression adapter. The first line of the input is an expression in
// the library's notation ("/expression/flags", or "s/expression/replacement/flags"), the rest
// the subject; both are matched in both modes and replaced. Expressions that do not compile and
// matches that reach the limits answer "no match", never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/regex/QxRegexp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string_view pattern = input.substr(0, lineEnd);
  const std::string_view subject =
      lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
  using namespace veskolm::common;
  QxRegexpMatchEx(pattern, subject, kQxRegexpCaptureMode);
  QxRegexpMatchEx(pattern, subject, kQxRegexpListMode);
  QxRegexpMatch(pattern, subject);
  QxRegexpReplace(pattern, subject);
  return 0;
}
