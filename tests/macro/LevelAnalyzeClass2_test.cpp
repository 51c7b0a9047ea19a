// The nesting analyser: trees with and without the tags, unpaired tags dropped, balance,
// failures as error 5000, tags as regular expressions, and the literal tag scan agreeing with
// the scan by expression.
#include "macro/LevelAnalyzeClass2.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "MacroTestSupport.h"

namespace veskolm::macro {
namespace {

using testing::Caught;
using testing::Shape;

// One row of the table below: a text with its tags, two settings and the expected tree as Shape
// prints it. Texts are in quotes; a nested node is its level number followed by its contents in
// brackets, so "a{b}c" gives 'a' 2['b'] 'c'.
struct TreeCase {
  std::string text;
  std::string start;
  std::string end;
  // When false, the tags stay in the tree at the level they open, and the text between them moves
  // one level further down: "x{y}z" has its braces on level 2 and 'y' on level 3.
  bool omitTag;
  // When true, tags without a partner become plain text and are not counted as tags.
  bool oceTagDelete;
  std::string shape;
};

TEST(LevelAnalyzeClass2Test, BuildsTheNestingTree) {
  // Texts between tags are kept even when empty, so "{a}" has '' on both sides. Equal tags open
  // and close in turn. In "{a{b}c}d}" the second of two starts pairs with the last of three ends,
  // and the other tags stay as text.
  const TreeCase cases[] = {
      {"a{b}c", "{", "}", true, false, "'a' 2['b'] 'c'"},
      {"x{y}z", "{", "}", false, false, "'x' 2['{' 3['y'] '}'] 'z'"},
      {"{a}", "{", "}", true, false, "'' 2['a'] ''"},
      {"a{{b}}", "{", "}", true, false, "'a' 2['' 3['b'] ''] ''"},
      {"{%A({%B()})}", "{", "}", true, false, "'' 2['%A(' 3['%B()'] ')'] ''"},
      {"a|b|c", "|", "|", true, false, "'a' 2['b'] 'c'"},
      {"f(x)+g(y)", "(", ")", true, false, "'f' 2['x'] '+g' 2['y'] ''"},
      {"「注」書", "「", "」", true, false, "'' 2['注'] '書'"},
      {"a<<b>>c", "<<", ">>", false, false, "'a' 2['<<' 3['b'] '>>'] 'c'"},
      // The start tag wins where both could begin: "ab" opens, the lone "b" closes.
      {"xaby b", "ab", "b", true, false, "'x' 2['y '] ''"},
      {"plain", "{", "}", true, false, "'plain'"},
      // Unpaired tags dropped: of runs only the last tag stays, leading ends go.
      {"{a{b}c}d}", "{", "}", true, true, "'{a' 2['b}c}d'] ''"},
      {"}}{a}", "{", "}", true, true, "'}}' 2['a'] ''"},
      {"{a}{b", "{", "}", true, true, "'' 2['a'] '{b'"},
      {"{a", "{", "}", true, true, "'{a'"},
  };
  for (const auto& c : cases) {
    // A new analyser for each row, because a second analysis adds its tree to the first.
    LevelAnalyzeClass2 analyzer;
    analyzer.SetOmitTag(c.omitTag);
    analyzer.SetOceTagDelete(c.oceTagDelete);
    analyzer.AnalyzeString(c.text, c.start, c.end);
    EXPECT_EQ(Shape(analyzer.Data()), c.shape) << c.text;
    EXPECT_EQ(analyzer.AnalyzeError(), "") << c.text;
  }
}

TEST(LevelAnalyzeClass2Test, UnequalTagCountsLeaveTheTreeEmpty) {
  // The last text has three equal tags, which makes two starts against one end.
  for (const std::string text : {"{a", "a}", "{{a}", "|a|b|"}) {
    LevelAnalyzeClass2 analyzer;
    analyzer.SetOmitTag(true);
    const std::string tag = text.find('|') != std::string::npos ? "|" : "";
    analyzer.AnalyzeString(text, tag.empty() ? "{" : tag, tag.empty() ? "}" : tag);
    // Unequal counts are reported through AnalyzeError and raise nothing, so a caller has to ask
    // for it.
    EXPECT_EQ(analyzer.AnalyzeError(), "開始タグと終了タグの数が一致しませんでした。") << text;
    EXPECT_EQ(analyzer.Data()->Count(), 0) << text;
  }
}

TEST(LevelAnalyzeClass2Test, AnEndTagBeforeItsStartRaises5000) {
  for (const bool omitTag : {true, false}) {
    LevelAnalyzeClass2 analyzer;
    analyzer.SetOmitTag(omitTag);
    // One start and one end: the counts agree and only the order is wrong, which raises instead of
    // filling AnalyzeError.
    const auto error = Caught([&] { analyzer.AnalyzeString("}a{", "{", "}"); });
    EXPECT_EQ(error.number, 5000);
    // The message appears twice, first with number 5000 and then with 0, because the failure is
    // wrapped once more on its way out.
    EXPECT_EQ(error.description,
              "LevelAnalyzeClass2 AnalyzeStringでエラーが発生しました。\r\nErrNo = 5000 "
              "LevelAnalyzeClass2 AnalyzeStringでエラーが発生しました。\r\nErrNo = 0 ");
  }
}

TEST(LevelAnalyzeClass2Test, EmptyArgumentsKeepTheirPropertiesAndLiteralTagsAreStoredEscaped) {
  LevelAnalyzeClass2 analyzer;
  analyzer.SetOmitTag(true);
  analyzer.AnalyzeString("", "{", "}");  // no text: nothing happens, the tags are not taken
  // Tags that were taken read back escaped, as they do further down; the plain brace shows that
  // these were not.
  EXPECT_EQ(analyzer.StartString(), "{");
  EXPECT_EQ(analyzer.Data()->Count(), 0);

  analyzer.SetTargetString("a{b}");
  // Without arguments the analysis uses the stored text and tags.
  analyzer.AnalyzeString();
  EXPECT_EQ(Shape(analyzer.Data()), "'a' 2['b'] ''");
  EXPECT_EQ(analyzer.StartString(), "\\{");
  EXPECT_EQ(analyzer.EndString(), "\\}");
  // A second text adds its tree after the first; the stored escaped tags are escaped once more.
  analyzer.AnalyzeString("c\\{d\\}", "", "");
  // The stored start tag, a backslash and a brace, was itself taken literally, so the backslashes
  // of the second text belong to its tags and are missing from 'c' and 'd'.
  EXPECT_EQ(Shape(analyzer.Data()), "'a' 2['b'] '' 'c' 2['d'] ''");
  EXPECT_EQ(LevelAnalyzeClass2::Quotemeta("a+?.*^$()[]{}|\\/b"),
            "a\\+\\?\\.\\*\\^\\$\\(\\)\\[\\]\\{\\}\\|\\\\\\/b");
}

TEST(LevelAnalyzeClass2Test, TagsAsRegularExpressions) {
  LevelAnalyzeClass2 kept;
  kept.SetRegEx(true);
  kept.AnalyzeString("x<b1>y<e22>z", "<b\\d+>", "<e\\d+>");
  EXPECT_EQ(Shape(kept.Data()), "'x' 2['<b1>' 3['y'] '<e22>'] 'z'");
  // A tag given as an expression is stored as it came, without escaping.
  EXPECT_EQ(kept.StartString(), "<b\\d+>");

  LevelAnalyzeClass2 same;
  same.SetRegEx(true);
  same.SetOmitTag(true);
  // The expression takes a whole run of signs as one tag, so "##" opens and "###" closes.
  same.AnalyzeString("a##b###c", "#+", "#+");
  EXPECT_EQ(Shape(same.Data()), "'a' 2['b'] 'c'");

  LevelAnalyzeClass2 broken;
  broken.SetRegEx(true);
  const auto error = Caught([&] { broken.AnalyzeString("a(b", "(", "x"); });
  EXPECT_EQ(error.number, 5000);
  // The number becomes 5000, but the expression's own error, here for the unclosed group, stays
  // readable in the description.
  EXPECT_NE(error.description.find("ErrNo = 5 qxregexp"), std::string::npos) << error.description;
}

// The literal scan must find exactly the tags that the expression of the escaped strings finds.
TEST(LevelAnalyzeClass2Test, TheLiteralScanAgreesWithTheExpressionScan) {
  // Pairs that are easy to confuse: one tag inside the other, both equal, or overlapping, as "{a"
  // and "a}" do in "{a}".
  const std::pair<std::string, std::string> tagPairs[] = {
      {"{", "}"}, {"ab", "b"}, {"b", "ab"}, {"((", ")"}, {"a", "a"}, {"aa", "a"}, {"{a", "a}"}};
  // A fixed seed gives the same texts in every run, so a failure can be repeated.
  std::mt19937 random(7);
  // Few characters, nearly all of them from the tags, so that short texts contain many tags and
  // near misses.
  const std::string alphabet = "ab(){}x";
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const int length = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    for (const auto& [start, end] : tagPairs) {
      for (const bool oce : {false, true}) {
        LevelAnalyzeClass2 literal;
        LevelAnalyzeClass2 expression;
        literal.SetOceTagDelete(oce);
        expression.SetOceTagDelete(oce);
        expression.SetRegEx(true);
        // Caught turns a failure into a value, so texts on which both scans fail are compared as
        // well.
        const auto literalError = Caught([&] { literal.AnalyzeString(text, start, end); });
        const auto expressionError = Caught([&] {
          expression.AnalyzeString(text, LevelAnalyzeClass2::Quotemeta(start),
                                   LevelAnalyzeClass2::Quotemeta(end));
        });
        ASSERT_EQ(literalError.number, expressionError.number) << text << " " << start << end;
        ASSERT_EQ(literal.AnalyzeError(), expression.AnalyzeError()) << text << " " << start << end;
        ASSERT_EQ(Shape(literal.Data()), Shape(expression.Data())) << text << " " << start << end;
      }
    }
  }
}

// The texts and levels of a tree walk, as AnalyzeSegments gives them without the tree.
using Texts = std::vector<std::pair<std::string, std::int16_t>>;

// Goes through the children in order, numbered from 1, and enters a nested node where it stands.
// Each text is paired with the level of the node that holds it, which gives the order of the
// source text.
void Walk(const common::StructuredDataPtr& node, Texts& out) {
  for (std::int16_t i = 1; i <= node->Count(); ++i) {
    if (node->DataTypeOfNumber(i) == common::StructuredDataClass::kTypeThread) {
      Walk(node->ThreadOfNumber(i), out);
    } else {
      out.emplace_back(node->DataValueOfNumber(i), node->LevelNo());
    }
  }
}

TEST(LevelAnalyzeClass2Test, TheSegmentsAreTheTextsOfTheTreeWalk) {
  std::mt19937 random(11);
  const std::string alphabet = "{}a%(";
  for (int round = 0; round < 600; ++round) {
    std::string text;
    // Lengths run from 0 to 13, so the empty text is covered too.
    const int length = static_cast<int>(random() % 14);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    for (const bool omitTag : {true, false}) {
      LevelAnalyzeClass2 tree;
      LevelAnalyzeClass2 segments;
      tree.SetOmitTag(omitTag);
      segments.SetOmitTag(omitTag);
      Texts expected;
      Texts actual;
      const auto treeError = Caught([&] {
        tree.AnalyzeString(text, "{", "}");
        // Walked inside Caught, so a raised error leaves the expected list empty.
        Walk(tree.Data(), expected);
      });
      const auto segmentError = Caught([&] {
        for (const LevelSegment& segment : segments.AnalyzeSegments(text, "{", "}")) {
          actual.emplace_back(std::string(segment.text), segment.level);
        }
      });
      ASSERT_EQ(treeError.number, segmentError.number) << text;
      ASSERT_EQ(treeError.description, segmentError.description) << text;
      ASSERT_EQ(tree.AnalyzeError(), segments.AnalyzeError()) << text;
      EXPECT_EQ(expected, actual) << text;
      // The segments are handed out directly and no tree may be left behind.
      EXPECT_EQ(segments.Data()->Count(), 0);
    }
  }
}

}  // namespace
}  // namespace veskolm::macro
