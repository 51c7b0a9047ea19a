// The callback rules: what replaces a call for each status under rules A and B, the report of
// every non-zero status, and the path that comes back from the answerer under rule B.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppMacroTestSupport.h"

#include "run/RunThreadState.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;

// Tests evaluate call texts against context_ and then read the traces: the text, the status, the
// raised flag, the messages and the context that the callback ends up with.
class AppKeywordCallbackTest : public AppMacroTest {
 protected:
  // The step values come back through keywords: "S" answers SETTING_NAME and "P" answers
  // PROC_NAME.
  void SetUp() override { context_ = ContextBuilder().File("/in/a.xdw").Step("S", "P", "p"); }
};

// Runs each text under both rules. A status 1 call such as CHANGE_FILE() stays in the text either
// way, while LOAD_MACRO on a missing file stays under rule A and vanishes under rule B.
TEST_F(AppKeywordCallbackTest, TheStatusDecidesWhatReplacesTheCall) {
  struct Case {
    std::string text;
    std::string ruleA;
    std::string ruleB;
    std::string reported;  // the start of the message of the status, empty for none
  };
  // The last row is no failure: the name in lower case gives the empty text under both rules,
  // without a message.
  const Case cases[] = {
      {"<{%FILE_NAME}>", "<a.xdw>", "<a.xdw>", ""},
      {"<{%CHANGE_FILE()}>", "<{%CHANGE_FILE()}>", "<{%CHANGE_FILE()}>",
       "文書からキーワードを取得できませんでした。マクロ = {%CHANGE_FILE()}"},
      {"<{%LOAD_MACRO(/no/such/m.txt)}>", "<{%LOAD_MACRO(/no/such/m.txt)}>", "<>",
       "ファイルが見つかりません。 FileName = /no/such/m.txt マクロ = {%LOAD_MACRO(/no/such/m.txt)}"},
      {"<{%DB_COMIT(x)}>", "<{%DB_COMIT(x)}>", "<>", "マクロでエラー発生が発生しました。"},
      {"<{%ERROR_RAISE(止めます)}>", "<{%ERROR_RAISE(止めます)}>", "<>",
       "エラーマクロによるエラーが発生しました。 内容 = 止めます"},
      {"<{%file_name}>", "<>", "<>", ""},
  };
  for (const Case& c : cases) {
    for (const AppCallbackRule rule : {kRuleA, kRuleB}) {
      messages_.Clear();
      // Reset for each pass, or the flag raised by the ERROR_RAISE row would still stand when the
      // last row expects none.
      run::ThisRunThread().gErrorRaised = false;
      EXPECT_EQ(Evaluate(c.text, rule), rule == kRuleA ? c.ruleA : c.ruleB) << c.text;
      EXPECT_EQ(Status(), 0) << c.text;  // reported and reset
      if (c.reported.empty()) {
        EXPECT_TRUE(messages_.All().empty()) << c.text;
        EXPECT_FALSE(Raised()) << c.text;
        continue;
      }
      // One failure makes exactly two messages, Msg1 and then Msg2, with the same text.
      ASSERT_EQ(messages_.All().size(), 2u) << c.text;
      EXPECT_EQ(messages_.All()[0].target, "Msg1");
      EXPECT_EQ(messages_.All()[1].target, "Msg2");
      EXPECT_EQ(messages_.All()[0].status, "ERR");
      // rfind from position 0 is a prefix test, so a row may give just the start of its message,
      // as the DB_COMIT row does.
      EXPECT_EQ(messages_.All()[0].text.rfind(c.reported, 0), 0u) << messages_.All()[0].text;
      EXPECT_EQ(messages_.All()[1].text, messages_.All()[0].text);
      EXPECT_TRUE(Raised()) << c.text;
    }
  }
}

// Two of the four calls fail, which gives two messages per target, and the calls after them still
// answer. FILE_NO is 0 because the context sets no file number.
TEST_F(AppKeywordCallbackTest, EachFailureIsReportedByItselfAndTheNextCallStartsClean) {
  EXPECT_EQ(Evaluate("{%CHANGE_FILE()}{%FILE_NAME}{%ERROR_RAISE(e)}{%FILE_NO}"),
            "{%CHANGE_FILE()}a.xdw{%ERROR_RAISE(e)}0");
  EXPECT_EQ(messages_.Texts("Msg1").size(), 2u);
  EXPECT_EQ(messages_.Texts("Msg2").size(), 2u);
}

// Under rule A, FILE_NAME after CHANGE_FILE still reads /in/a.xdw. Under rule B the new path
// reaches the next call and stays in the callback's context.
TEST_F(AppKeywordCallbackTest, OnlyRuleBTakesThePathBackFromTheAnswerer) {
  const std::string text = "{%CHANGE_FILE(/other/b.xdw)}{%FILE_NAME}";
  EXPECT_EQ(Evaluate(text, kRuleA), "a.xdw");
  EXPECT_EQ(callback_->Context().PathFileName, "/in/a.xdw");
  EXPECT_EQ(Evaluate(text, kRuleB), "b.xdw");
  EXPECT_EQ(callback_->Context().PathFileName, "/other/b.xdw");
  // Both times the change was announced.
  EXPECT_EQ(messages_.Texts("Msg1"),
            std::vector<std::string>(
                2, "一時的に処理中ファイルを変更します。ファイル名 = /other/b.xdw"));
}

// The answerer must hold the same tree objects as the caller, not copies, or data stored by a
// keyword would be lost to the caller.
TEST_F(AppKeywordCallbackTest, TheTreesAreSharedWithTheAnswerer) {
  AppMacroReplaceClass answerer(context_);
  EXPECT_EQ(answerer.Context().UserData, context_.UserData);
  EXPECT_EQ(answerer.Context().BasicSet, context_.BasicSet);
}

TEST_F(AppKeywordCallbackTest, AnAnswererFilledPropertyByPropertyAnswersWithThatContext) {
  AppMacroReplaceClass answerer;
  answerer.SetSetName(context_.SetName);
  answerer.SetSetPath(context_.SetPath);
  answerer.SetBasicSet(context_.BasicSet);
  answerer.SetDetailSet(context_.DetailSet);
  answerer.SetProcPropertySet(context_.ProcPropertySet);
  answerer.SetAnalyzeData(context_.AnalyzeData);
  answerer.SetUserData(context_.UserData);
  answerer.SetDbList(context_.DbList);
  answerer.SetPathFileName("/in/a.xdw");
  answerer.SetSavePathFileName("/in/saved.xdw");
  answerer.SetNowProcPage(3);
  answerer.SetNowProcScopeEndPage(4);
  answerer.SetNowProcFileNo(2);
  answerer.SetTotalFileCount(7);
  EXPECT_EQ(answerer.NowProcFileNo(), 2);
  EXPECT_EQ(answerer.TotalFileCount(), 7);

  const std::pair<std::string, std::string> calls[] = {
      {"SETTING_NAME", "S"}, {"PROC_NAME", "P"},        {"PAGE_NO", "3"},
      {"FILE_NO", "2"},      {"TOTAL_FILE_COUNT", "7"}, {"FILE_NAME", "a.xdw"},
  };
  for (const auto& [keyword, value] : calls) {
    EXPECT_EQ(answerer.ReplaceCustom(keyword, "%" + keyword), value) << keyword;
  }
  // Written through the answerer and read through context_, which shows that the setter passed on
  // the same tree.
  answerer.ReplaceCustom("SET_U", "%SET_U(T,k,v)");
  EXPECT_EQ(context_.UserData->Thread("T")->DataValue("k"), "v");
  // Comes last because it replaces the path that FILE_NAME reads: /in/a.xdw becomes /in/saved.xdw.
  answerer.ReplaceCustom("PUT_BACK_FILE", "%PUT_BACK_FILE");
  EXPECT_EQ(answerer.PathFileName(), "/in/saved.xdw");
}

}  // namespace
}  // namespace veskolm::appmacro

namespace veskolm::appmacro {
namespace {

// The keywords that only read the context are answered without an answerer: with what their
// handlers answer, status 0 and nothing reported, under either rule, whatever the call text.
TEST_F(AppKeywordCallbackTest, KeywordsThatOnlyReadTheContextAnswerAsTheirHandlers) {
  // Collected in table order, so the comparison below also fixes the order. A keyword that becomes
  // a context reader must be added to the expected list.
  std::vector<std::string> readers;
  for (const auto& row : AppMacroReplaceClass::KeywordTable()) {
    const std::string name(row.name);
    if (AppMacroReplaceClass::ContextReaderOf(name) != nullptr) readers.push_back(name);
  }
  const std::vector<std::string> expected = {"FILE_NAME", "BASE_FILE_NAME", "FOLDER_PATH",
                                             "FOLDER_NAME", "FILE_FULL_PATH", "FILE_NO",
                                             "TOTAL_FILE_COUNT"};
  EXPECT_EQ(readers, expected);
  // Paths at the edges of name splitting: no extension, several dots, no folder, no file name,
  // nothing at all, a leading dot, and a line break inside.
  for (const char* path : {"/in/sub/a.xdw", "/in/a", "/a.b.c", "a.txt", "/in/sub/", "",
                           "/書庫/文書.pdf", "/in/.hidden", "/in/x\n/y.txt"}) {
    const AppMacroContext context = ContextBuilder().File(path).FileNo(3, 12).Build();
    for (const std::string& name : readers) {
      for (const std::string& call : {"%" + name + "()", "%" + name + "(x,y)", std::string("")}) {
        AppMacroReplaceClass answerer(context);
        // A non-zero value is planted before each way of answering, so the 0 found afterwards must
        // have been written by that call.
        run::ThisRunThread().gErrorCode = 77;
        const std::string byHandler = answerer.ReplaceCustom(name, call);
        EXPECT_EQ(Status(), 0);
        run::ThisRunThread().gErrorCode = 77;
        EXPECT_EQ(AnswerAppKeyword(AppMacroContext(context), kRuleA, name, call), byHandler)
            << name << " " << path;
        EXPECT_EQ(Status(), 0);
        // Rule B gets a named copy because its path is read afterwards; a reader must leave it
        // unchanged.
        AppMacroContext handed = context;
        EXPECT_EQ(AnswerAppKeyword(handed, kRuleB, name, call), byHandler) << name << " " << path;
        EXPECT_EQ(handed.PathFileName, context.PathFileName);
      }
    }
  }
  // A null result means that the keyword has no context reader. Lookup is by exact letter case,
  // and a keyword that changes the path must not be found here.
  EXPECT_EQ(AppMacroReplaceClass::ContextReaderOf("file_name"), nullptr);
  EXPECT_EQ(AppMacroReplaceClass::ContextReaderOf("PAGE_NO"), nullptr);
  EXPECT_EQ(AppMacroReplaceClass::ContextReaderOf("CHANGE_FILE"), nullptr);
  EXPECT_TRUE(messages_.All().empty());
}

}  // namespace
}  // namespace veskolm::appmacro
