// The argument matcher's own ways agree with what they stand for: the one-sweep protection of a
// call text with the marker rounds and the three replacements, and the match of the text-and-
// count shape (LEFT, RIGHT, ...) with the expression engine's, for every text, malformed calls,
// escapes, result markers, line feeds and broken UTF-8 included.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/base/ReplaceAll.h"
#include "common/regex/QxRegexp.h"
#include "macro/MacroArguments.h"

namespace veskolm::macro {
namespace {

const std::string kS(1, kResultStart);
const std::string kE(1, kResultEnd);

// The protection as rounds: the first start marker from where the last round began with the
// first end marker behind it, the characters between protected and both markers dropped; then
// the writer's "\\", "\," and lone backslashes, replaced one kind after the other.
std::string ProtectByRounds(std::string text) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find(kResultStart, from);
    if (open == std::string::npos) break;
    const std::size_t close = text.find(kResultEnd, open + 1);
    if (close == std::string::npos) break;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (text[i] == ',') text[i] = kProtectedComma;
      else if (text[i] == '\\') text[i] = kProtectedBackslash;
    }
    text.erase(close, 1);
    text.erase(open, 1);
    from = open;
  }
  const std::string backslash(1, kProtectedBackslash);
  text = common::ReplaceAll(text, "\\\\", backslash);
  text = common::ReplaceAll(text, "\\,", std::string(1, kProtectedComma));
  return common::ReplaceAll(text, "\\", backslash);
}

// What the expression engine matches in the prepared call text, with the groups turned back.
common::QxRegexpResult MatchByEngine(const std::string& pattern, const std::string& call,
                                     std::int32_t mode = common::kQxRegexpCaptureMode) {
  common::QxRegexpResult result = common::QxRegexpMatchEx(pattern, ProtectCallText(call), mode);
  if (!result) return result;
  for (std::size_t i = 3; i < result->size(); ++i) {
    for (char& c : (*result)[i]) {
      if (c == kProtectedComma) c = ',';
      else if (c == kProtectedBackslash) c = '\\';
    }
  }
  return result;
}

std::string Printable(const std::string& text) { return ::testing::PrintToString(text); }

TEST(MacroArgumentsEquivalenceTest, OneSweepProtectsAsTheRoundsAndReplacementsDid) {
  // Every text of up to eight characters from the characters that take part.
  const char alphabet[] = {kResultStart, kResultEnd, ',', '\\', 'a'};
  std::string text;
  std::vector<std::size_t> digits;
  for (std::size_t length = 0; length <= 8; ++length) {
    digits.assign(length, 0);
    for (;;) {
      text.clear();
      for (const std::size_t d : digits) text.push_back(alphabet[d]);
      ASSERT_EQ(ProtectCallText(text), ProtectByRounds(text)) << Printable(text);
      std::size_t at = 0;
      while (at < length && ++digits[at] == std::size(alphabet)) digits[at++] = 0;
      if (at == length) break;
    }
  }
}

// The patterns of the shape, and one that only looks like it.
const std::string kTextAndCount[] = {
    R"(/\%LEFT\((.+?),(\d+?)\)$/k)",
    R"(/\%RIGHT_B\((.+?),(\d+?)\)$/k)",
    R"(/\%GET_USER_DATA_BY_NUMBER\((.+?),(\d+?)\)$/k)",
};

void ExpectAlike(const std::string& pattern, const std::string& call) {
  const common::QxRegexpResult expected = MatchByEngine(pattern, call);
  ASSERT_EQ(MatchMacroArguments(pattern, call), expected)
      << pattern << " " << Printable(call) << " " << common::QxRegexpLastError();
  // The two arguments alone, as the handlers of the shape take them.
  const std::optional<TextAndCount> arguments = MatchTextAndCountArguments(pattern, call);
  ASSERT_EQ(arguments.has_value(), HasGroups(expected, 2)) << pattern << " " << Printable(call);
  if (!arguments) return;
  EXPECT_EQ(arguments->text, (*expected)[3]) << pattern << " " << Printable(call);
  EXPECT_EQ(arguments->count, (*expected)[4]) << pattern << " " << Printable(call);
}

TEST(MacroArgumentsEquivalenceTest, TextAndCountCallsMatchAsTheEngineMatchesThem) {
  const std::vector<std::string> calls = {
      "%LEFT(abc,3)", "%LEFT(a,b,1)", "%LEFT(a,,1)", "%LEFT(,,1)", "%LEFT(abc,)", "%LEFT(,3)",
      "%LEFT(abc,3)x", "%LEFT(abc,3)\n", "%LEFT(abc,3)\n\n", "%LEFT(abc,3)\r\n", "%LEFT(abc,3\n)",
      "%LEFT(a\nb,3)", "%LEFT(\na,3)", "%LEFT(a\n,3)", "\n%LEFT(a,3)", "%LEFT(\n%LEFT(a,3)",
      "x%LEFT(a,1)", "%LEFT(%LEFT(a,1),2)", "%LEFT(a,1)%LEFT(b,2)", "%LEFT(a,1),2)",
      "%left(a,1)", "%LEFT (a,1)", "%LEFT(a,1 )", "%LEFT(a, 1)", "%LEFT(a,+1)", "%LEFT(a,-1)",
      "%LEFT(a,1.5)", "%LEFT(a,00012)", "%LEFT(a,123456)", "%LEFT(a,1)(", "%LEFT(a,1))",
      "%LEFT(a,\xD9\xA1)", "%LEFT(a,\xEF\xBC\x91)",  // an Arabic-Indic and a full-width one
      "%LEFT(日本語,2)", "%LEFT(😀x,1)", "%LEFT(\r,1)", "%LEFT(\t,1)", "%LEFT()", "%LEFT(",
      "%LEFT", "", ",1)", "(a,1)", "%LEFT(a\\,1)", "%LEFT(a\\,b,1)", "%LEFT(a\\\\,1)",
      "%LEFT(C:\\data,2)", "%LEFT(a,1\\)", "%LEFT(a\\", "%LEFT(" + kS + "x,y" + kE + ",1)",
      "%LEFT(" + kS + "x,1" + kE + ")", "%LEFT(" + kS + "x,1)", "%LEFT(x" + kE + ",1)",
      "%LEFT(" + kS + kE + ",1)", "%LEFT(" + kS + "a," + kS + "b,c" + kE + ",d" + kE + ",9)",
      "%LEFT(" + kS + "\n" + kE + ",1)", "%LEFT(a," + kS + "1" + kE + ")",
      std::string("%LEFT(a\0b,1)", 12), std::string("%LEFT(a,1)\0", 11),
      // Not UTF-8: left to the engine, which never takes such bytes for a character.
      "%LEFT(\xFF,1)", "%LEFT(a,1)\xFF", "\xFF%LEFT(a,1)", "%LEFT(\xC0\xAF,1)", "%LEFT(\xC3,1)",
      "%LEFT(\xE3\x81,1)", "%LEFT(\xED\xA0\x80,1)", "%LEFT(\xF4\x90\x80\x80,1)",
      "%LEFT(\xF0\x8F\xBF\xBF,1)", "%LEFT(\xE0\x80\x80,1)", "%LEFT(\xF5\x80\x80\x80,1)",
      "%LEFT(\xED\x9F\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF\xF0\x90\x80\x80\xC2\x80\xDF\xBF,1)",
  };
  for (const std::string& pattern : kTextAndCount) {
    for (std::string call : calls) {
      // The same calls under each pattern's own name.
      const std::string name = pattern.substr(3, pattern.find('\\', 3) - 3);
      for (std::size_t at = call.find("LEFT"); at != std::string::npos; at = call.find("LEFT", at)) {
        call.replace(at, 4, name);
        at += name.size();
      }
      ExpectAlike(pattern, call);
    }
  }
}

TEST(MacroArgumentsEquivalenceTest, RandomTextsMatchAsTheEngineMatchesThem) {
  const std::vector<std::string> pieces = {
      "%LEFT(", "%LEFT(", "%LEFT", "%RIGHT_B(", "(", ")", ")", ",", ",", ",1)", "\\,", "\\\\",
      "\\", "1", "23", "0", "x", "ab", " ", "\n", "\r", kS, kE, kS + "r,\\" + kE, "é", "日",
      "😀", "\xFF", "\xE3\x81", "\xED\xA0\x80", "%", "L", ")\n",
  };
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(0, 9);
  for (int round = 0; round < 30000; ++round) {
    std::string call;
    const int n = count(random);
    for (int i = 0; i < n; ++i) call += pieces[piece(random)];
    // Most texts end like a call, so that the shape's paths beyond its first test are taken.
    if (round % 3 != 0) call += round % 2 == 0 ? ",7)" : "2)";
    ExpectAlike(kTextAndCount[0], call);
    ExpectAlike(kTextAndCount[1], call);
  }
}

// Long texts up to and past the size the quick match takes, built so that the engine works
// hardest: many calls begun, a long line of commas, the one comma that ends a match far away.
TEST(MacroArgumentsEquivalenceTest, LongTextsMatchAsTheEngineMatchesThem) {
  const std::string& pattern = kTextAndCount[0];
  for (const std::size_t size : {1000u, 1022u, 1023u, 1024u, 1025u, 1026u, 5000u}) {
    const auto filled = [&](const std::string& unit, const std::string& tail) {
      std::string text;
      while (text.size() + unit.size() + tail.size() <= size) text += unit;
      text += tail;
      text.resize(size, 'x');
      return text;
    };
    for (const std::string& tail : {std::string(",1)"), std::string(",12)\n"), std::string("")}) {
      for (const std::string& unit : {std::string("%LEFT("), std::string(",%LEFT(a"),
                                      std::string(","), std::string("a\n%LEFT(")}) {
        ExpectAlike(pattern, filled(unit, tail));
        ExpectAlike(pattern, filled(unit, "") + tail);
        ExpectAlike(pattern, "%LEFT(" + filled(unit, tail));
      }
    }
  }
}

// Other shapes and the list mode are the engine's alone.
TEST(MacroArgumentsEquivalenceTest, OtherPatternsAndTheListModeGoToTheEngine) {
  const std::string call = "%LEFT(a,1)";
  for (const std::string& pattern :
       {std::string(R"(/\%LEFT\((.+?),(\d+?)\)$/ki)"), std::string(R"(/\%left\((.+?),(\d+?)\)$/k)"),
        std::string(R"(/\%LE.T\((.+?),(\d+?)\)$/k)"), std::string(R"(/\%LEFT\((.+),(\d+?)\)$/k)"),
        std::string(R"(/x\%LEFT\((.+?),(\d+?)\)$/k)")}) {
    ExpectAlike(pattern, call);
    ExpectAlike(pattern, "%left(a,1)");
  }
  EXPECT_EQ(MatchMacroArguments(kTextAndCount[0], call + call, common::kQxRegexpListMode),
            MatchByEngine(kTextAndCount[0], call + call, common::kQxRegexpListMode));
}

}  // namespace
}  // namespace veskolm::macro
