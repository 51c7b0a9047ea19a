// Global data, plug-in data and regular-expression matches through the evaluator, and the texts
// that reach themselves again through them, which end at the nesting limit with status 8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "UserDataTestSupport.h"
#include "common/base/CodePage.h"
#include "run/RunThreadState.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleB;
using testing::Table;
using testing::TableEntries;
using Texts = std::vector<std::string>;

const std::string kLimitMessage = "マクロでエラー発生が発生しました。 マクロの入れ子が" +
                                  std::to_string(kNestedMacroDepthLimit) +
                                  "段を超えたため、これ以上展開しません。";

class AppGlobalDataKeywordsTest : public AppMacroTest {
 protected:
  void SetUp() override {
    context_ = ContextBuilder()
                   .File("/in/sub/a.xdw")
                   .Setting("S1", "請求書")
                   .GlobalData("Folder", "/out/{%FILE_NAME}")
                   .GlobalData("Plain", "固定,値");
  }
  void TearDown() override {
    auto& state = run::ThisRunThread();
    state.gPluginId.clear();
    state.gcPluginSet.reset();
    AppMacroTest::TearDown();
  }
  TableEntries UserTable(const std::string& name) const { return Table(context_.UserData, name); }
};

TEST_F(AppGlobalDataKeywordsTest, GlobalDataIsEvaluatedWithTheCallersContext) {
  EXPECT_EQ(Evaluate("{%GET_G(folder)}|{%GET_GLOBAL_DATA(FOLDER)}|{%GET_G(Plain)}"),
            "/out/a.xdw|/out/a.xdw|固定,値");
  // A global text's comma is no argument separator of the call around it.
  EXPECT_EQ(Evaluate("{%SET_U(T,k,{%GET_G(Plain)})}{%GET_U(T,k)}"), "固定,値");
  // A name that is not there: the empty text, no message.
  EXPECT_EQ(Evaluate("[{%GET_G(None)}]"), "[]");
  EXPECT_FALSE(Raised());
  EXPECT_TRUE(messages_.All().empty());
  // Without any global data, too.
  context_.BasicSet = common::StructuredDataClass::Create();
  EXPECT_EQ(Evaluate("[{%GET_G(Folder)}]"), "[]");
}

TEST_F(AppGlobalDataKeywordsTest, GlobalDataInTheRunCondition) {
  EXPECT_EQ(EvaluateCondition("{%GET_G(Plain)}/{%SETTING_NAME}"), "固定,値/請求書");
  // The keywords inside the global text are answered in full, whatever the condition allows.
  EXPECT_EQ(EvaluateCondition("{%GET_G(Folder)}"), "/out/a.xdw");
}

TEST_F(AppGlobalDataKeywordsTest, FailingKeywordsInsideAGlobalTextAreReportedOneByOne) {
  context_ = ContextBuilder().File("/in/a.xdw").GlobalData("Bad", "{%GET_U(x)}-{%JOIN(None,-)}-ok");
  EXPECT_EQ(Evaluate("{%GET_G(Bad)}"), "{%GET_U(x)}--ok");
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 2u);
  EXPECT_EQ(msg1[0], "文書からキーワードを取得できませんでした。マクロ = {%GET_U(x)}");
  EXPECT_EQ(msg1[1].rfind("マクロでエラー発生が発生しました。 指定されたユーザーデータが存在しません。", 0),
            0u);
}

TEST_F(AppGlobalDataKeywordsTest, PluginData) {
  // Outside a plug-in run the call stays, with a message of status 1.
  EXPECT_EQ(Evaluate("{%GET_PLUGIN_DATA(name)}"), "{%GET_PLUGIN_DATA(name)}");
  EXPECT_EQ(messages_.Texts("Msg1"),
            Texts{"文書からキーワードを取得できませんでした。マクロ = {%GET_PLUGIN_DATA(name)}"});
  messages_.Clear();

  auto& state = run::ThisRunThread();
  state.gPluginId = "Button1";
  state.gcPluginSet = common::StructuredDataClass::Create();
  // No data for this button: the empty text.
  EXPECT_EQ(Evaluate("[{%GET_PLUGIN_DATA(name)}]"), "[]");
  state.gcPluginSet->CreateThreadOfPath("\\PluginSetting\\Button1\\プラグインデータ\\")
      ->AddData("{%FILE_NAME}", "Name");
  state.gcPluginSet->CreateThreadOfPath("\\PluginSetting\\Button2\\プラグインデータ\\")
      ->AddData("other", "Name");
  // The stored text as it is, not evaluated; names ignore letter case.
  EXPECT_EQ(Evaluate("[{%GET_PLUGIN_DATA(NAME)}][{%GET_PLUGIN_DATA(none)}]"), "[{%FILE_NAME}][]");
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppGlobalDataKeywordsTest, RegExMatchStoresEveryMatch) {
  EXPECT_EQ(Evaluate(R"({%REGEX_MATCH(\d+,a1b22c333,M,g)})"), "");
  EXPECT_EQ(UserTable("M"), (TableEntries{{"1", "1"}, {"2", "22"}, {"3", "333"}}));
  // A second call replaces the numbers it matches and leaves the rest.
  EXPECT_EQ(Evaluate(R"({%REGEX_MATCH([a-z]\d,x9y8,m,g)})"), "");
  EXPECT_EQ(UserTable("M"), (TableEntries{{"1", "x9"}, {"2", "y8"}, {"3", "333"}}));
  // Every match also without "g"; no match leaves the table as it is.
  EXPECT_EQ(Evaluate(R"({%REGEX_MATCH(\d,a12,F)}{%REGEX_MATCH(z,abc,M,g)})"), "");
  EXPECT_EQ(UserTable("F"), (TableEntries{{"1", "1"}, {"2", "2"}}));
  EXPECT_EQ(UserTable("M").size(), 3u);
  // The expression takes the argument rules: "\," is a comma, "\\" one backslash.
  EXPECT_EQ(Evaluate(R"({%REGEX_MATCH(\d\,\d,1\,2 3,C,g)}{%REGEX_MATCH(\\\\,a\\b,B,g)})"), "");
  EXPECT_EQ(UserTable("C"), (TableEntries{{"1", "1,2"}}));
  EXPECT_EQ(UserTable("B"), (TableEntries{{"1", "\\"}}));
  // The text may span lines; flags apply; a plain entry of the name becomes a table.
  context_.UserData->AddData("v", "L");
  EXPECT_EQ(Evaluate("{%REGEX_MATCH(^[a-z]+$,abc\n一行\nDEF,L,gim)}"), "");
  EXPECT_EQ(UserTable("L"), (TableEntries{{"1", "abc"}, {"2", "DEF"}}));
  EXPECT_FALSE(Raised());
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppGlobalDataKeywordsTest, RegExMatchThatDoesNotFitIsReplacedByItsCallText) {
  EXPECT_EQ(Evaluate("<{%REGEX_MATCH(x)}>"), "<%REGEX_MATCH(x)>");
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppGlobalDataKeywordsTest, RegExMatchInsideAGlobalTextIsNoFailure) {
  context_ = ContextBuilder().GlobalData("Find", "{%REGEX_MATCH(\\d+,no 42,N,g)}found");
  EXPECT_EQ(Evaluate("{%GET_G(Find)}"), "found");
  EXPECT_EQ(UserTable("N"), (TableEntries{{"1", "42"}}));
  EXPECT_TRUE(messages_.All().empty());
  EXPECT_FALSE(Raised());
}

TEST_F(AppGlobalDataKeywordsTest, AGlobalTextThatCallsItselfEndsAtTheNestingLimit) {
  context_ = ContextBuilder().GlobalData("Self", "x{%GET_G(Self)}");
  EXPECT_EQ(Evaluate("{%GET_G(Self)}"), std::string(kNestedMacroDepthLimit, 'x'));
  EXPECT_EQ(messages_.Texts("Msg1"), Texts{kLimitMessage + " マクロ = {%GET_G(Self)}"});
  EXPECT_TRUE(Raised());
}

// Two calls of itself per level would repeat the refused innermost runs 2^32 times; the whole
// evaluation ends after the first refusal.
TEST_F(AppGlobalDataKeywordsTest, AGlobalTextThatCallsItselfTwiceEndsAtTheNestingLimit) {
  context_ = ContextBuilder().GlobalData("Twice", "x{%GET_G(Twice)}{%GET_G(Twice)}");
  EXPECT_EQ(Evaluate("{%GET_G(Twice)}"), std::string(kNestedMacroDepthLimit, 'x'));
  EXPECT_EQ(messages_.Texts("Msg1"), Texts{kLimitMessage + " マクロ = {%GET_G(Twice)}"});
  // The next evaluation starts from depth 0 again.
  messages_.Clear();
  EXPECT_EQ(Evaluate("{%GET_G(Twice)}").size(), static_cast<std::size_t>(kNestedMacroDepthLimit));
}

TEST_F(AppGlobalDataKeywordsTest, AMacroRunPerLineThatRunsItselfEndsAtTheNestingLimit) {
  veskolm::testing::TempDir dir;
  const std::string file = dir.Write("lines.txt", "1\r\n2\r\n3\r\n");
  const std::string call = "%FILE_READ_AND_MACRO_EXECUTE(" + file + ",L,Each)";
  context_ = ContextBuilder().GlobalData("Each", "{" + call + "}");
  EXPECT_EQ(Evaluate("{" + call + "}"), "");
  EXPECT_EQ(messages_.Texts("Msg1"), Texts{kLimitMessage + " マクロ = {" + call + "}"});
  EXPECT_TRUE(Raised());
}

TEST_F(AppGlobalDataKeywordsTest, MacroFilesThatLoadEachOtherEndAtTheNestingLimit) {
  veskolm::testing::TempDir dir;
  const std::string a = dir.File("a.txt");
  const std::string b = dir.File("b.txt");
  dir.Write("a.txt", "{%LOAD_MACRO(" + b + ")}{%LOAD_MACRO(" + b + ")}");
  dir.Write("b.txt", "{%GET_G(Again)}");
  context_ = ContextBuilder().GlobalData("Again", "{%LOAD_MACRO(" + a + ")}");
  EXPECT_EQ(Evaluate("{%LOAD_MACRO(" + a + ")}", kRuleB), "");
  // One refusal; the loads around it are each reported once, not once per refused branch.
  const Texts msg1 = messages_.Texts("Msg1");
  EXPECT_LT(msg1.size(), 4u * kNestedMacroDepthLimit);
  std::size_t refusals = 0;
  for (const auto& m : msg1) refusals += m.rfind(kLimitMessage, 0) == 0;
  EXPECT_EQ(refusals, 1u);
}

}  // namespace
}  // namespace veskolm::appmacro
