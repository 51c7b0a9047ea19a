// Call arguments: results of inner calls and the writer's escapes keep their commas and
// backslashes, and the error frame of the keywords that report failures as their own.
#include "macro/MacroArguments.h"

#include <gtest/gtest.h>

#include <string>

#include "MacroTestSupport.h"
#include "macro/KeywordErrorFrame.h"

namespace veskolm::macro {
namespace {

constexpr const char* kLeft = R"(/\%LEFT\((.+?),(\d+?)\)$/k)";
constexpr const char* kTrim = R"(/\%TRIM\(((?:.|\n)*?)\)$/k)";

TEST(MacroArgumentsTest, ProtectedCommasAndBackslashesStayInTheirArgument) {
  struct Case {
    std::string call;
    std::string text;
    std::string count;
  };
  const std::string s = std::string(1, kResultStart);
  const std::string e = std::string(1, kResultEnd);
  const Case cases[] = {
      {"%LEFT(abc,3)", "abc", "3"},
      {"%LEFT(a\\,b,1)", "a,b", "1"},
      {"%LEFT(a\\\\,1)", "a\\", "1"},
      {"%LEFT(C:\\data,2)", "C:\\data", "2"},
      {"%LEFT(a,b,1)", "a,b", "1"},  // only the last argument must be digits
      {"%LEFT(" + s + "x,y" + e + ",1)", "x,y", "1"},
      {"%LEFT(" + s + "C:\\x" + e + ",1)", "C:\\x", "1"},
      // A result inside a result is protected in a later round.
      {"%LEFT(" + s + "a," + s + "b,c" + e + ",d" + e + ",9)", "a,b,c,d", "9"},
      // An unpaired start marker stays in the text that is matched.
      {"%LEFT(" + s + "x,1)", s + "x", "1"},
  };
  for (const auto& c : cases) {
    const auto match = MatchMacroArguments(kLeft, c.call);
    ASSERT_TRUE(HasGroups(match, 2)) << c.call;
    EXPECT_EQ((*match)[3], c.text) << c.call;
    EXPECT_EQ((*match)[4], c.count) << c.call;
  }
}

TEST(MacroArgumentsTest, TheWholeMatchKeepsTheProtectedCharacters) {
  const auto match = MatchMacroArguments(kLeft, "%LEFT(a\\,b,1)");
  ASSERT_TRUE(match);
  EXPECT_EQ((*match)[0], std::string("%LEFT(a") + kProtectedComma + "b,1)");
}

TEST(MacroArgumentsTest, ACallThatDoesNotMatchGivesNoResult) {
  EXPECT_FALSE(MatchMacroArguments(kTrim, "%TRIM(abc"));
  EXPECT_FALSE(MatchMacroArguments(kLeft, "%LEFT(abc)"));
  EXPECT_FALSE(MatchMacroArguments(kLeft, "%LEFT(a\\,1)"));  // the escaped comma separates nothing
  const auto lines = MatchMacroArguments(kTrim, "%TRIM( a\nb )");
  ASSERT_TRUE(HasGroups(lines, 1));
  EXPECT_EQ((*lines)[3], " a\nb ");
}

TEST(MacroArgumentsTest, TheErrorFrameNamesTheKeywordTheCaughtErrorAndTheCall) {
  const auto error = testing::Caught([] {
    RunInKeywordErrorFrame("CALC", "%CALC(1/0)", []() -> std::string {
      common::Raise(11, "test", "0 で除算しました。");
    });
  });
  EXPECT_EQ(error.number, 6300);
  EXPECT_EQ(error.description,
            "CALCマクロでエラーが発生しました。No = 11:0 で除算しました。 マクロ=%CALC(1/0)");
  EXPECT_EQ(RunInKeywordErrorFrame("MOD", "%MOD(5,3)", [] { return std::string("2"); }), "2");
}

}  // namespace
}  // namespace veskolm::macro
