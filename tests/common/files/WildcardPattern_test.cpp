// Name patterns match as the Windows platform matches them: "*" and "?", letter case ignored,
// "name.*" also without an extension, "*." only without one.
#include "common/files/WildcardPattern.h"

#include <gtest/gtest.h>

namespace veskolm::common {
namespace {

TEST(WildcardPatternTest, MatchesLikeTheWindowsPlatform) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.xdw", "report.xdw", true},
      {"*.xdw", "REPORT.XDW", true},
      {"*.XDW", "report.xdw", true},
      {"*.xdw", "report.xdw.bak", false},
      {"*.xdw", "report.xbd", false},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*", "anything at all", true},
      {"report.*", "report", true},
      {"report.*", "report.pdf", true},
      {"report.*", "reports", false},
      {"*.", "README", true},
      {"*.", "a.txt", false},
      {"a?c.txt", "abc.txt", true},
      {"a?c.txt", "ac.txt", false},
      {"a?c.txt", "a請c.txt", true},  // "?" is one character, not one byte
      {"請求書*.xdw", "請求書_2026.XDW", true},
      {"*ÄRGER*", "das ärger.txt", true},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},
      {"", "", true},
      {"", "x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardPattern(c.pattern).Matches(c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

}  // namespace
}  // namespace veskolm::common
