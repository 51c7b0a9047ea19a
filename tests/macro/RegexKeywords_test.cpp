// The regular-expression keywords through one evaluation pass.
#include <gtest/gtest.h>

#include <string>

#include "KeywordTestSupport.h"

namespace veskolm::macro {
namespace {

using testing::Evaluate;

TEST(RegexKeywordsTest, CaptureAndReplace) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"{%REGEX_CAPTURE(([0-9]+),abc123xyz)}", "123"},
      {"[{%REGEX_CAPTURE([0-9]+,abc123xyz)}]", "[]"},  // no group: empty even on a match
      {"[{%REGEX_CAPTURE(([0-9]+),abc)}]", "[]"},      // no match: empty, not the call text
      {"{%REGEX_CAPTURE((b+),ABBB,i)}", "BBB"},
      {"{%REGEX_CAPTURE(^(.+)$,line1\nline2,m)}", "line1"},
      // Commas of the pattern and the text are escaped; a plain one starts the options.
      {"{%REGEX_CAPTURE((\\d{2}\\,\\d),x12\\,3y)}", "12,3"},
      {"[{%REGEX_CAPTURE((\\d{2}\\,\\d),x12,3y)}]", "[]"},
      {"{%REGEX_CAPTURE(([あ-ん]+),カナひらがなカナ)}", "ひらがな"},
      {"[{%REGEX_CAPTURE(((,abc)}]", "[]"},  // a pattern that does not compile
      {"{%REGEX_CAPTURE(abc)}", "%REGEX_CAPTURE(abc)"},
      {"{%REGEX_REPLACE(a,x,banana)}", "bxnana"},
      {"{%REGEX_REPLACE(a,x,banana,g)}", "bxnxnx"},
      {"{%REGEX_REPLACE(a,,banana)}", "bnana"},
      {"{%REGEX_REPLACE((\\d+)-(\\d+),$2-$1,10-20)}", "20-10"},
      {"{%REGEX_REPLACE(\\s+, ,a  b\n c,g)}", "a b c"},
      {"{%REGEX_REPLACE(a,x,)}", ""},
      {"{%REGEX_REPLACE(a,x)}", "%REGEX_REPLACE(a,x)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Evaluate(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace veskolm::macro
