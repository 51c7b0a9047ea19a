// The nesting analyser: the tree it builds, balance, single-character markers, failures that
// end it quietly.
#include "common/tree/LevelAnalyzeClass.h"

#include <gtest/gtest.h>

#include <string>

namespace veskolm::common {
namespace {

// The tree as text: DATA entries quoted, threads in brackets with their level.
std::string Shape(const StructuredDataPtr& node) {
  std::string shape;
  for (std::int16_t i = 1; i <= node->Count(); ++i) {
    if (!shape.empty()) shape += " ";
    if (node->DataTypeOfNumber(i) == StructuredDataClass::kTypeThread) {
      StructuredDataPtr thread = node->ThreadOfNumber(i);
      shape.append(std::to_string(thread->LevelNo())).append("[").append(Shape(thread)).append("]");
    } else {
      shape.append("'").append(node->DataValueOfNumber(i)).append("'");
    }
  }
  return shape;
}

TEST(LevelAnalyzeClassTest, BuildsTheNestingTree) {
  struct Case {
    std::string text;
    std::string start;
    std::string end;
    std::string shape;
  };
  const Case cases[] = {
      {R"(a"b"c)", "\"", "\"", "'a' 2['b'] 'c'"},
      {R"(a"b")", "\"", "\"", "'a' 2['b'] ''"},
      {R"("b"c)", "\"", "\"", "2['b'] 'c'"},
      {R"(a""b)", "\"", "\"", "'a' 2[] 'b'"},
      {R"("x""y")", "\"", "\"", "2['x'] 2['y'] ''"},
      {"plain", "\"", "\"", "'plain'"},
      {"(a(b)c)d", "(", ")", "'' 2['a' 3['b'] 'c'] 'd'"},
      {"x(a)", "(", ")", "'x' 2['a'] ''"},
      {"a<<b>>c", "<<", ">>", "'a<<b>>c'"},  // markers of two characters never match
      {"「注意」書", "「", "」", "'' 2['注意'] '書'"},
      {R"(a"b)", "\"", "\"", ""},  // odd count
      {"(a))", "(", ")", ""},       // counts differ
      {"(a))(", "(", ")", "'' 2['a']"},  // one closing too many: ends at the next addition
      {"a)b(c", "(", ")", "'a'"},   // a closing before its opening ends the analysis
      {"))((", "(", ")", ""},
  };
  for (const auto& c : cases) {
    LevelAnalyzeClass analyzer;
    analyzer.AnalyzeString(c.text, c.start, c.end);
    EXPECT_EQ(Shape(analyzer.StructurdData()), c.shape) << c.text;
    EXPECT_EQ(analyzer.StructurdData()->LevelNo(), 1);
  }
}

TEST(LevelAnalyzeClassTest, EmptyArgumentsKeepThePropertiesAndAnalysesAddUp) {
  LevelAnalyzeClass analyzer;
  analyzer.AnalyzeString("", "(", ")");  // nothing to analyse: the markers are not taken either
  EXPECT_EQ(analyzer.StartString(), "");
  EXPECT_EQ(Shape(analyzer.StructurdData()), "");

  analyzer.SetTargetString("a(b)");
  analyzer.SetStartString("(");
  analyzer.SetEndString(")");
  analyzer.AnalyzeString();
  analyzer.AnalyzeString("c[d]", "[", "]");
  EXPECT_EQ(Shape(analyzer.StructurdData()), "'a' 2['b'] '' 'c' 2['d'] ''");
  EXPECT_EQ(analyzer.TargetString(), "c[d]");
  EXPECT_EQ(analyzer.EndString(), "]");
}

TEST(LevelAnalyzeClassTest, MarkersBeyondCharacter32766AddNothing) {
  LevelAnalyzeClass fits;
  fits.AnalyzeString(std::string(32764, 'x') + R"("")", "\"", "\"");
  EXPECT_EQ(fits.StructurdData()->Count(), 3);

  LevelAnalyzeClass beyond;
  beyond.AnalyzeString(std::string(32765, 'x') + R"("")", "\"", "\"");
  EXPECT_EQ(beyond.StructurdData()->Count(), 0);

  std::string wide;  // characters, not bytes, are counted
  for (int i = 0; i < 20000; ++i) wide += "あ";
  LevelAnalyzeClass japanese;
  japanese.AnalyzeString(wide + R"("a")", "\"", "\"");
  EXPECT_EQ(japanese.StructurdData()->Count(), 3);
}

}  // namespace
}  // namespace veskolm::common
