// The regular-expression library: its notation, the capture and list layouts, replacements,
// and what it answers for bad expressions and runaway matches.
#include "common/regex/QxRegexp.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/regex/RegexpNotation.h"

namespace veskolm::common {
namespace {

using Elements = std::vector<std::string>;

// Runs tables of notation strings through the two parsers and through QxRegexpMatchEx,
// QxRegexpMatch and QxRegexpReplace, comparing whole results. A capture result holds the whole
// match, the text before it, the text after it, and then the groups from index 3, while a list
// result holds whole matches only. QxRegexpLastError is state that one call leaves for the caller
// to read, so the tests look at it before making the next call. An empty answer with an empty
// error means no match, and an empty answer with a text means failure.
TEST(RegexpNotationTest, MatchFormTakesTheExpressionBetweenFirstAndLastSlash) {
  const auto a = ParseMatchNotation("/\\s*(.+)\\[([^\\[\\]]*)\\]/k");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->expression, "\\s*(.+)\\[([^\\[\\]]*)\\]");
  EXPECT_FALSE(a->flags.global);
  const auto b = ParseMatchNotation("/a\\/b/gimsx");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->expression, "a\\/b");
  EXPECT_TRUE(b->flags.global && b->flags.ignoreCase && b->flags.multiLine && b->flags.dotAll &&
              b->flags.extended);
  // A lone "/" cannot serve as both the first and the last slash, and " /a/" fails because the
  // slash must be the very first character.
  for (const char* bad : {"", "/", "abc", "abc/", " /a/"}) {
    EXPECT_FALSE(ParseMatchNotation(bad)) << bad;
  }
}

TEST(RegexpNotationTest, ReplaceFormEndsTheExpressionAtTheFirstUnescapedSlash) {
  struct Case {
    const char* text;
    const char* expression;
    const char* replacement;
    bool global;
  };
  // The replacement runs on to the last slash, so "s/a/b/c/" splits into "a" and "b/c". In
  // "s/a\/b/c/gk" the slash after the backslash is passed over, and the backslash stays in the
  // expression.
  const Case cases[] = {
      {"s/[^\\.]*$/xdw/", "[^\\.]*$", "xdw", false},
      {"s/([\\+\\?\\.\\*\\^\\$\\(\\)\\[\\]\\{\\}\\|\\\\\\/])/\\\\$1/g",
       "([\\+\\?\\.\\*\\^\\$\\(\\)\\[\\]\\{\\}\\|\\\\\\/])", "\\\\$1", true},
      {"s/a//", "a", "", false},
      {"s/a/b/c/", "a", "b/c", false},
      {"s/a\\/b/c/gk", "a\\/b", "c", true},
  };
  for (const auto& c : cases) {
    const auto n = ParseReplaceNotation(c.text);
    ASSERT_TRUE(n) << c.text;
    EXPECT_EQ(n->expression, c.expression) << c.text;
    EXPECT_EQ(n->replacement, c.replacement) << c.text;
    EXPECT_EQ(n->flags.global, c.global) << c.text;
  }
  for (const char* bad : {"", "s", "s/a", "s/a/b", "/a/b/", "x/a/b/"}) {
    EXPECT_FALSE(ParseReplaceNotation(bad)) << bad;
  }
}

TEST(QxRegexpTest, CaptureModeLayout) {
  struct Case {
    const char* pattern;
    const char* subject;
    Elements expected;
  };
  // Group n sits at index n + 2 even when an earlier group took no part: "/x(a)?(y)/" on "-xy-"
  // leaves index 3 empty and keeps "y" at index 4.
  const Case cases[] = {
      {"/\\s*(.+)\\[([^\\[\\]]*)\\]/k", "  品名[りんご]", {"  品名[りんご]", "", "", "品名", "りんご"}},
      {"/([0-9]+)/", "abc123xyz", {"123", "abc", "xyz", "123"}},
      {"/x(a)?(y)/", "-xy-", {"xy", "-", "-", "", "y"}},  // group 1 took no part
      {"/\\%LEFT\\((.+?),(\\d+?)\\)$/k", "%LEFT(abc,3)", {"%LEFT(abc,3)", "", "", "abc", "3"}},
      {"/\\%TRIM\\(((?:.|\\n)*?)\\)$/k", "%TRIM(a\r\nb)", {"%TRIM(a\r\nb)", "", "", "a\r\nb"}},
      {"/ABC/i", "xabcx", {"abc", "x", "x"}},
      {"/ＡＢ/i", "ａｂ", {"ａｂ", "", ""}},
      {"/^b$/m", "a\nb\nc", {"b", "a\n", "\nc"}},
      {"/a.c/s", "a\nc", {"a\nc", "", ""}},
      {"/a b c # letters/x", "abc", {"abc", "", ""}},
      {"/^.{3}$/", "あいう", {"あいう", "", ""}},  // characters, with or without k
      {"/a\\/b/", "x/a/b", {"a/b", "x/", ""}},
      {"/([^\\/]+)\\/[^\\/]+$/k", "/data/受信/a.xdw", {"受信/a.xdw", "/data/", "", "受信"}},
      {"/b/", "a\xFF" "b", {"b", "a\xFF", ""}},  // a byte that is no UTF-8 does not stop the match
      // Classes behind multibyte characters, in texts that are UTF-8 throughout and in others.
      {"/担当:(\\S+)/k", "No.12 担当:山田 様", {"担当:山田", "No.12 ", " 様", "山田"}},
      {"/:(\\S+)/k", "\xFF:山田", {":山田", "\xFF", "", "山田"}},
      {"/(\\D+)$/k", "12番地", {"番地", "12", "", "番地"}},
      {"/a/g", "banana", {"a", "b", "nana"}},      // "g" changes nothing in capture mode
  };
  for (const auto& c : cases) {
    const auto result = QxRegexpMatchEx(c.pattern, c.subject, kQxRegexpCaptureMode);
    // The fatal assertion is needed because the next check dereferences the result.
    ASSERT_TRUE(result) << c.pattern << " " << QxRegexpLastError();
    EXPECT_EQ(*result, c.expected) << c.pattern;
    EXPECT_EQ(QxRegexpLastError(), "");
  }
}

TEST(QxRegexpTest, NoMatchIsNoArray) {
  struct Case {
    const char* pattern;
    const char* subject;
  };
  // Each pattern fails for want of a flag or a character: no "i" for the letter case, no "m" for
  // inner line ends, no "s" for a dot over a newline. Full-width digits are not matched by \d.
  const Case cases[] = {
      {"/ABC/", "xabcx"}, {"/^b$/", "a\nb\nc"}, {"/a.c/", "a\nc"}, {"/(\\d+)/", "１２３"},
      {"/x/", ""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(QxRegexpMatchEx(c.pattern, c.subject, kQxRegexpCaptureMode)) << c.pattern;
    EXPECT_FALSE(QxRegexpMatchEx(c.pattern, c.subject, kQxRegexpListMode)) << c.pattern;
    EXPECT_EQ(QxRegexpMatch(c.pattern, c.subject), "0") << c.pattern;
    // Finding nothing is no error, so the text must stay empty here, unlike after a bad
    // expression.
    EXPECT_EQ(QxRegexpLastError(), "");
  }
  EXPECT_EQ(QxRegexpMatch("/b/", "abc"), "1");
}

TEST(QxRegexpTest, ListModeGivesWholeMatches) {
  struct Case {
    const char* pattern;
    const char* subject;
    Elements expected;
  };
  // Empty matches count and the search still moves on: "a*" on "baaa" gives "" before the b, then
  // "aaa", then "" at the end. Groups add no elements, so "(a)(n)" lists "an" twice.
  const Case cases[] = {
      {"/.+?\\[[^\\[\\]]*\\]/gk", "名前[山田]住所[東京都]x", {"名前[山田]", "住所[東京都]"}},
      {"/a/g", "banana", {"a", "a", "a"}},
      {"/a/", "banana", {"a", "a", "a"}},  // every match, also without "g"
      {"/(a)(n)/g", "banana", {"an", "an"}},
      {"/a*/g", "baaa", {"", "aaa", ""}},
      {"/\\{%|\\}/gk", "{%A}{%B}", {"{%", "}", "{%", "}"}},
      {"/./g", "日本", {"日", "本"}},
      {"/\\S+/gk", "山田 様 \xFF佐藤", {"山田", "様", "佐藤"}},
  };
  for (const auto& c : cases) {
    const auto result = QxRegexpMatchEx(c.pattern, c.subject, kQxRegexpListMode);
    ASSERT_TRUE(result) << c.pattern;
    EXPECT_EQ(*result, c.expected) << c.pattern;
  }
}

TEST(QxRegexpTest, Replacements) {
  struct Case {
    const char* substitution;
    const char* subject;
    const char* expected;
  };
  // With "x*" on "abc" the empty matches at positions 0 to 3 each receive a dash, giving
  // "-a-b-c-". Braces part a group number from a following digit, a group that is absent or unused
  // inserts nothing, and a backslash before a letter such as the d in "C:\data" is kept.
  const Case cases[] = {
      {"s/a/x/", "banana", "bxnana"},
      {"s/a/x/g", "banana", "bxnxnx"},
      {"s/a//", "banana", "bnana"},
      {"s/[^\\.]*$/xdw/", "file.pdf", "file.xdw"},
      {"s/[^\\.]*$/xdw/", "a.b.tif", "a.b.xdw"},
      {"s/([\\+\\?\\.\\*\\^\\$\\(\\)\\[\\]\\{\\}\\|\\\\\\/])/\\\\$1/g", "a.b/c(1)", "a\\.b\\/c\\(1\\)"},
      {"s/(\\w+) (\\w+)/$2 $1/", "hello world", "world hello"},
      {"s/(\\w+) (\\w+)/\\2 \\1/", "hello world", "world hello"},
      {"s/(\\w+)/${1}1/", "ab", "ab1"},
      {"s/b/[$&]/", "abc", "a[b]c"},
      {"s/(a)|(b)/[$2]/g", "ab", "[][b]"},
      {"s/a/$9/", "abc", "bc"},
      {"s/a/\\$1\\\\\\//", "a", "$1\\/"},
      {"s/,/\\n/g", "a,b", "a\nb"},
      {"s/a/C:\\data/", "a", "C:\\data"},
      {"s/a/5$/", "a", "5$"},
      {"s/x*/-/g", "abc", "-a-b-c-"},
      {"s/株式会社/(株)/", "山田株式会社", "山田(株)"},
      {"s/B/x/gi", "abcB", "axcx"},
      {"s/^/> /gm", "a\nb", "> a\n> b"},
      {"s/q/x/", "abc", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QxRegexpReplace(c.substitution, c.subject), c.expected) << c.substitution;
  }
}

TEST(QxRegexpTest, BadExpressionsAnswerNoMatchAndTheTextUnchanged) {
  // "/[/" has valid notation but an unclosed class, while "abc" below already fails as notation.
  // Both give an empty result and set the error.
  EXPECT_FALSE(QxRegexpMatchEx("/[/", "abc", kQxRegexpCaptureMode));
  EXPECT_NE(QxRegexpLastError().find("qxregexp:"), std::string::npos);
  EXPECT_FALSE(QxRegexpMatchEx("abc", "abc", kQxRegexpCaptureMode));
  EXPECT_NE(QxRegexpLastError(), "");
  // A failed replacement returns its subject, which looks the same as finding nothing, so only the
  // error text tells the two apart.
  EXPECT_EQ(QxRegexpReplace("s/(/x/", "a(b"), "a(b");
  EXPECT_NE(QxRegexpLastError(), "");
  EXPECT_EQ(QxRegexpReplace("s/a/b", "abc"), "abc");
  EXPECT_NE(QxRegexpLastError(), "");
  // The next good call clears the error.
  EXPECT_EQ(QxRegexpReplace("s/a/b/", "abc"), "bbc");
  EXPECT_EQ(QxRegexpLastError(), "");
}

TEST(QxRegexpTest, RunawayMatchesStopAtTheLimit) {
  // The closing "!" keeps "$" from matching after the run of a's. A run of 40 can be divided among
  // the nested repeats in 2^39 ways, so plain backtracking would not finish in reasonable time.
  const std::string subject = std::string(40, 'a') + "!";
  EXPECT_FALSE(QxRegexpMatchEx("/(a+)+$/", subject, kQxRegexpCaptureMode));
  // No match would also be the true answer here; the error text is what shows that the search was
  // cut short.
  EXPECT_NE(QxRegexpLastError(), "");
  EXPECT_EQ(QxRegexpReplace("s/(a|aa)+$/x/", subject), subject);
  EXPECT_NE(QxRegexpLastError(), "");
}

TEST(QxRegexpTest, LongTextsUnderRepeatedGroupsStillMatch) {
  const std::string body(200000, 'x');
  const std::string call = "%TRIM(" + body + "\r\n" + body + ")";
  // The group repeats once per character, 400,002 times in all, so the limit on runaway matches
  // must leave room for that. The dot takes the "\r" but not the "\n", which needs its own
  // alternative.
  const auto result = QxRegexpMatchEx("/\\%TRIM\\(((?:.|\\n)*?)\\)$/k", call, kQxRegexpCaptureMode);
  ASSERT_TRUE(result) << QxRegexpLastError();
  EXPECT_EQ((*result)[3].size(), body.size() * 2 + 2);
}

TEST(QxRegexpTest, CacheKeepsWorkingPastItsCapacityAndAcrossThreads) {
  for (int i = 0; i < 600; ++i) {
    const std::string number = std::to_string(i);
    // Every round has a new pattern text, and group 1 must return that round's number, so an entry
    // mixed up with another would show at once.
    const std::string pattern = "/(" + number + ")x/";
    const std::string subject = "a" + number + "x";
    const auto result = QxRegexpMatchEx(pattern, subject, 0);
    ASSERT_TRUE(result) << i;
    ASSERT_EQ((*result)[3], std::to_string(i));
  }
  // Goes back to the first pattern after 599 others, whether or not its entry is still held.
  EXPECT_TRUE(QxRegexpMatchEx("/(0)x/", "0x", 0));
  EXPECT_EQ(QxRegexpMatchEx("/(0)x/i", "0X", 0)->at(0), "0X");  // other flags, other entry
  EXPECT_FALSE(QxRegexpMatchEx("/(0)x/", "0X", 0));

  std::vector<std::thread> threads;
  // Each thread writes only its own element and the vector never grows while they run, so the
  // counters need no lock.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop variable changes while the thread
    // runs.
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 2000; ++i) {
        const std::string subject = "item" + std::to_string(t) + "[" + std::to_string(i) + "]";
        const auto r = QxRegexpMatchEx("/\\s*(.+)\\[([^\\[\\]]*)\\]/k", subject, 0);
        // The test for an empty result comes first, so the elements are read only when there are
        // some. "item2[17]" must give "item2" and "17".
        if (!r || (*r)[3] != "item" + std::to_string(t) || (*r)[4] != std::to_string(i)) {
          ++failures[static_cast<std::size_t>(t)];
        }
      }
    });
  }
  // The counters may be read only after every thread has been joined.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace veskolm::common
