// The helpers the keyword handlers share: the argument rules around the regular-expression
// match, delimited sections, one-line storage of tabs and breaks, operator comparisons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appmacro/AppMacroReplaceClass.h"

namespace veskolm::appmacro {
namespace {

using App = AppMacroReplaceClass;

constexpr const char* kTwoArguments = R"(/\%X\((.+?),(.+?)\)$/k)";

TEST(AppMacroArgumentsTest, ArgumentRules) {
  struct Case {
    std::string call;
    std::vector<std::string> groups;
  };
  const Case cases[] = {
      {"%X(a\\,b,c)", {"a,b", "c"}},          // "\," is a comma of the argument
      {"%X(a\\\\,c)", {"a\\", "c"}},           // "\\" is one backslash
      {"%X(C:\\temp,c)", {"C:\\temp", "c"}},   // a lone backslash stays
      {"%X(\x01" "1,2\x02,c)", {"1,2", "c"}},  // an inner result keeps its commas
      {"%X(\x01" "C:\\\\x\x02,c)", {"C:\\\\x", "c"}},  // and its backslashes as they are
      {"%X(\x01" "a\x01" "b,c\x02" "d,e\x02,f)", {"ab,cd,e", "f"}},  // nested results whole
      {"%X(日本,語)", {"日本", "語"}},
  };
  for (const Case& c : cases) {
    const auto match = App::MatchMacroArguments(kTwoArguments, c.call);
    ASSERT_TRUE(macro::HasGroups(match, 2)) << c.call;
    EXPECT_EQ(std::vector<std::string>(match->begin() + 3, match->end()), c.groups) << c.call;
  }
  EXPECT_FALSE(App::MatchMacroArguments(kTwoArguments, "%X(a\\,b)"));
  EXPECT_FALSE(App::MatchMacroArguments(kTwoArguments, "%X(\x01" "a,b\x02)"));
}

TEST(AppMacroArgumentsTest, OnlyTheGroupsGetTheirCommasAndBackslashesBack) {
  const auto match = App::MatchMacroArguments(kTwoArguments, "%X(a\\,b,c)");
  ASSERT_TRUE(match);
  EXPECT_EQ((*match)[0], "%X(a\x03" "b,c)");
  EXPECT_EQ((*match)[3], "a,b");
}

TEST(AppMacroArgumentsTest, AStartMarkerWithoutEndStaysInTheText) {
  const auto match = App::MatchMacroArguments(kTwoArguments, "%X(\x01" "a,b)");
  ASSERT_TRUE(macro::HasGroups(match, 2));
  EXPECT_EQ((*match)[3], "\x01" "a");
  EXPECT_EQ((*match)[4], "b");
}

TEST(AppMacroArgumentsTest, AGroupThatTookNoPartIsPresentAndEmpty) {
  const auto match =
      App::MatchMacroArguments(R"(/\%X\((.+?),(.+?)(?:,(\d+?))?\)$/k)", "%X(a,b)");
  ASSERT_TRUE(macro::HasGroups(match, 3));
  EXPECT_EQ((*match)[5], "");
}

TEST(AppMacroArgumentsTest, SearchDelimitedSection) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(App::SearchDelimitedSection("a[b]c]d", "[", "]", ""), (Parts{"a[", "b", "]c]d"}));
  EXPECT_EQ(App::SearchDelimitedSection("a[b]c]d", "[", "]", "Last"), (Parts{"a[", "b]c", "]d"}));
  EXPECT_EQ(App::SearchDelimitedSection("a[b]c]d", "[", "]", "last"), (Parts{"a[", "b", "]c]d"}));
  EXPECT_EQ(App::SearchDelimitedSection("[]", "[", "]", ""), (Parts{"[", "", "]"}));
  EXPECT_EQ(App::SearchDelimitedSection("a]b[c", "[", "]", ""), Parts{});
  EXPECT_EQ(App::SearchDelimitedSection("a]b[c", "[", "]", "Last"), Parts{});
  EXPECT_EQ(App::SearchDelimitedSection("abc", "[", "]", ""), Parts{});
  EXPECT_EQ(App::SearchDelimitedSection("<<x>>", "<<", ">>", ""), (Parts{"<<", "x", ">>"}));
  EXPECT_EQ(App::SearchDelimitedSection("<<<x", "<<", "<", ""), (Parts{"<<", "", "<x"}));
}

TEST(AppMacroArgumentsTest, TabsAndBreaksOnOneLine) {
  struct Case {
    std::string plain;
    std::string escaped;
  };
  const Case cases[] = {
      {"a\r\nb\n", "a[!CrLf]b[!Lf]"},
      {"\t\r\r\n\n", "[!Tab][!Cr][!CrLf][!Lf]"},
      {"\n\r", "[!Lf][!Cr]"},  // LF CR is no pair
      {"日本\t語", "日本[!Tab]語"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(App::EscapeTabsAndBreaks(c.plain), c.escaped);
    EXPECT_EQ(App::UnescapeTabsAndBreaks(c.escaped), c.plain);
  }
  // A text that held the escape words already does not come back as it was.
  EXPECT_EQ(App::UnescapeTabsAndBreaks(App::EscapeTabsAndBreaks("x[!Tab]")), "x\t");
  EXPECT_EQ(App::UnescapeTabsAndBreaks("[!tab][!Lf"), "[!tab][!Lf");
}

TEST(AppMacroArgumentsTest, CompareByOperator) {
  struct Case {
    std::string op;
    std::string left;
    std::string right;
    std::string expected;  // T, F or D
  };
  const Case cases[] = {
      {">", "10", "9", "T"},       // numbers
      {">", "10", "9a", "F"},      // texts: "1" < "9"
      {"<>", "1", "2", "D"},       // unknown operator
      {" = ", "abc", "ABC", "F"},  // letter case counts; blanks around the operator do not
      {"=", "1.00001", "1", "T"},  // four decimal places
      {"=", "1.0001", "1", "F"},
      {"=", "１０", "10", "T"},    // full-width digits are a number
      {"=", "99999999999999999999", "99999999999999999998", "F"},  // beyond currency: texts
      {">=", "2", "2", "T"}, {"=>", "2", "3", "F"}, {"<=", "2", "2", "T"}, {"=<", "3", "2", "F"},
      {"!=", "a", "b", "T"}, {"<", "-1", "0", "T"}, {"<", "b", "a", "F"},
      {"=", "", "", "T"},
      // By UTF-16 code units: a private-use character sorts after a supplementary one.
      {">", "\xEE\x80\x80", "\xF0\x9F\x98\x80", "T"},
      {"", "a", "a", "D"},
  };
  const AppMacroReplaceClass app;
  for (const Case& c : cases) {
    EXPECT_EQ(app.CompareByOperator(c.op, c.left, c.right, "T", "F", "D"), c.expected)
        << "'" << c.op << "' " << c.left << " " << c.right;
  }
}

}  // namespace
}  // namespace veskolm::appmacro
