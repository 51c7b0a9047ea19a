// The arithmetic keywords through one evaluation pass, with their error frames.
#include <gtest/gtest.h>

#include <string>

#include "KeywordTestSupport.h"
#include "common/base/RaisedError.h"

namespace veskolm::macro {
namespace {

using testing::ErrorOf;
using testing::Evaluate;

// Runs each text through Evaluate or ErrorOf and checks what comes back. Values compares the whole
// resulting text: a number, an empty text where the expression is invalid, or the call without its
// braces where the arguments do not fit the keyword. The failure test takes calls that are
// accepted but cannot be carried out and checks the number and description of the error they
// raise.
TEST(NumericKeywordsTest, Values) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Square brackets around a call make an empty result visible. MOD rounds halves to the even
  // number before dividing, so 7.5 becomes 8 and 8 mod 2 is 0, while 6.5 becomes 6 and 6 mod 4 is
  // 2.
  const Case cases[] = {
      {"{%CALC(1+2*3)}", "7"},
      {"{%CALC((1+2)*3)}", "9"},
      {"{%CALC({%LEN(abc)}*2)}", "6"},
      {"{%CALC(1,000+1)}", "1001"},  // the comma of an argument is dropped like a blank
      {"[{%CALC(10/0)}]", "[]"},
      {"{%CALC()}", "%CALC()"},
      {"{%ROUND(2.5,0)}", "3"},
      {"{%ROUND(-2.45,0)}", "-3"},
      {"{%ROUND(1234.5678,2)}", "1234.57"},
      {"{%ROUND(1234.5678,-2)}", "1200"},
      {"{%ROUND(1234.5678,+1)}", "1234.6"},
      {"[{%ROUND(1 5,0)}]", "[]"},
      {"{%ROUND_DOWN(-2.5,0)}", "-3"},
      {"{%ROUND_UP(-2.5,0)}", "-2"},
      {"{%ROUND_UP(2.1,0)}", "3"},
      {"{%ROUND(2.5)}", "%ROUND(2.5)"},
      {"{%MOD(7,3)}", "1"},
      {"{%MOD(-7,3)}", "-1"},
      {"{%MOD(7,-3)}", "1"},
      {"{%MOD(7.5,2)}", "0"},  // 7.5 rounds to 8
      {"{%MOD(6.5,4)}", "2"},  // 6.5 rounds to 6
      {"{%MOD(+7,3)}", "%MOD(+7,3)"},
      {"{%MOD(7, 3)}", "%MOD(7, 3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Evaluate(c.text), c.expected) << c.text;
}

TEST(NumericKeywordsTest, FailuresBecomeTheKeywordsOwnError) {
  struct Case {
    std::string text;
    std::string description;
  };
  // This is 10 to the 300; its square, 10 to the 600, is far beyond the double range of about 1.8
  // times 10 to the 308.
  const std::string huge = "1" + std::string(300, '0');
  const Case cases[] = {
      {"{%ROUND(1,--1)}",
       "ROUNDマクロでエラーが発生しました。No = 13:型が一致しません。 マクロ=%ROUND(1,--1)"},
      {"{%ROUND_DOWN(1,40000)}", "ROUND_DOWNマクロでエラーが発生しました。No = 6:"},
      {"{%ROUND_UP(1,-32768)}", "ROUND_UPマクロでエラーが発生しました。No = 6:"},
      {"{%MOD(5,0)}", "MODマクロでエラーが発生しました。No = 11:"},
      {"{%MOD(40000,3)}", "MODマクロでエラーが発生しました。No = 6:"},
      {"{%MOD(-32768,-1)}", "MODマクロでエラーが発生しました。No = 6:"},
      {"{%CALC(" + huge + "*" + huge + ")}", "CALCマクロでエラーが発生しました。No = 6:"},
      // -1.234567890123E-15: cutting its mantissa to fit leaves only the sign.
      {"{%CALC(0-0.000000000000001234567890123)}", "CALCマクロでエラーが発生しました。No = 13:"},
  };
  for (const auto& c : cases) {
    const auto error = ErrorOf(c.text);
    EXPECT_EQ(error.number, common::kErrValidation) << c.text;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(error.description.rfind(c.description, 0), 0u) << error.description;
  }
}

}  // namespace
}  // namespace veskolm::macro
