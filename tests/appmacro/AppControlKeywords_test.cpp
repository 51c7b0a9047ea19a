// The keywords that steer the run: changing and restoring the current file, macro files, the
// settings author's own errors and messages, and stopping the loop over the files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "common/base/CodePage.h"
#include "run/RunThreadState.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using Texts = std::vector<std::string>;

// Evaluates the steering keywords against a current file /in/a.xdw that is also the saved one, and
// checks three results: the text left behind, the messages per target and the raised or cancel
// state. Keywords in one text run from left to right, so a later one sees what an earlier one
// changed. Under the default rule a keyword that fails leaves its call in the text, and under
// kRuleB it is replaced by nothing. A call whose arguments do not fit stays even under kRuleB.
// Messages pile up over several evaluations until Clear is called.
class AppControlKeywordsTest : public AppMacroTest {
 protected:
  void SetUp() override {
    // The saved path is what PUT_BACK_FILE returns to, so it must be set here as well as the
    // current one.
    context_ = ContextBuilder().File("/in/a.xdw").SavedFile("/in/a.xdw").FileNo(1, 2);
  }
  // A macro file as the system writes its text files: the code page, CR LF.
  std::string MacroFile(const std::string& name, const std::string& text) {
    return dir_.Write(name, common::ToAnsi(text));
  }
  veskolm::testing::TempDir dir_;
};

TEST_F(AppControlKeywordsTest, ChangeFileAndPutBackFile) {
  // The two FILE_NAME calls show the order: the first reads the changed path, the second the
  // restored one.
  EXPECT_EQ(Evaluate("{%CHANGE_FILE(/x/b.xdw)}{%FILE_NAME}|{%PUT_BACK_FILE}{%FILE_NAME}", kRuleB),
            "b.xdw|a.xdw");
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"一時的に処理中ファイルを変更します。ファイル名 = /x/b.xdw",
                   "処理中ファイルを元に戻しました。ファイル名 = /in/a.xdw"}));
  EXPECT_TRUE(messages_.Texts("Msg2").empty());
  // The path is taken as written, commas and backslashes by the argument rules.
  EXPECT_EQ(Evaluate("{%CHANGE_FILE(/x/c\\,d\\\\e.xdw)}{%FILE_NAME}", kRuleB), "c,d\\e.xdw");
  // Without a saved path (every step but the macro step) the path becomes empty.
  context_.SavePathFileName.clear();
  // The brackets make an empty file name visible in the result.
  EXPECT_EQ(Evaluate("{%PUT_BACK_FILE}[{%FILE_NAME}]", kRuleB), "[]");
  EXPECT_FALSE(Raised());
}

TEST_F(AppControlKeywordsTest, ChangeFileWithoutAPathIsNotEvaluated) {
  EXPECT_EQ(Evaluate("{%CHANGE_FILE()}{%FILE_NAME}", kRuleB), "{%CHANGE_FILE()}a.xdw");
  EXPECT_EQ(messages_.Texts("Msg1"),
            Texts{"文書からキーワードを取得できませんでした。マクロ = {%CHANGE_FILE()}"});
}

TEST_F(AppControlKeywordsTest, LoadMacroEvaluatesTheFileWithTheCallersContext) {
  // The #-- vanishes from the result but the CR LF after it stays, and LOG_OUT leaves no text. The
  // load message goes to Msg1 alone, ahead of what the file itself logs.
  const std::string file = MacroFile("m.txt", "名前={%FILE_NAME}#--\r\n{%LOG_OUT(読み込み済み)}");
  EXPECT_EQ(Evaluate("[{%LOAD_MACRO(" + file + ")}]"), "[名前=a.xdw\r\n]");
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"マクロを読み込みました。ファイル名 = " + file, "読み込み済み"}));
  EXPECT_EQ(messages_.Texts("Msg2"), Texts{"読み込み済み"});
  EXPECT_EQ(Status(), 0);
}

TEST_F(AppControlKeywordsTest, LoadMacroOfAFileThatOnlyLogsIsReplacedByNothing) {
  const std::string file = MacroFile("log.txt", "{%LOG_OUT(x)}");
  EXPECT_EQ(Evaluate("<{%LOAD_MACRO(" + file + ")}>"), "<>");
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"マクロを読み込みました。ファイル名 = " + file, "x"}));
}

TEST_F(AppControlKeywordsTest, LoadMacroFailures) {
  const std::string missing = dir_.File("missing.txt");
  EXPECT_EQ(Evaluate("{%LOAD_MACRO(" + missing + ")}"), "{%LOAD_MACRO(" + missing + ")}");
  EXPECT_EQ(messages_.Texts("Msg1"),
            Texts{"ファイルが見つかりません。 FileName = " + missing + " マクロ = {%LOAD_MACRO(" +
                  missing + ")}"});
  messages_.Clear();
  // The same failure under the other rule: the call disappears instead of staying.
  EXPECT_EQ(Evaluate("{%LOAD_MACRO(" + missing + ")}", kRuleB), "");

  // A folder exists but cannot be read as a file: the reader's error, status 8.
  messages_.Clear();
  const std::string folder = dir_.Path().string();
  EXPECT_EQ(Evaluate("{%LOAD_MACRO(" + folder + ")}"), "{%LOAD_MACRO(" + folder + ")}");
  ASSERT_EQ(messages_.Texts("Msg1").size(), 1u);
  // Only the fixed start and the macro part are compared, leaving the reader's own error text
  // between them open.
  EXPECT_EQ(messages_.Texts("Msg1")[0].rfind("マクロでエラー発生が発生しました。 ", 0), 0u);
  EXPECT_NE(messages_.Texts("Msg1")[0].find(" マクロ = {%LOAD_MACRO(" + folder + ")}"),
            std::string::npos);

  messages_.Clear();
  EXPECT_EQ(Evaluate("{%LOAD_MACRO()}"), "{%LOAD_MACRO()}");
  EXPECT_EQ(messages_.Texts("Msg1"),
            Texts{"文書からキーワードを取得できませんでした。マクロ = {%LOAD_MACRO()}"});
}

TEST_F(AppControlKeywordsTest, KeywordsThatFailInsideAMacroFileAreReportedByThemselves) {
  const std::string file = MacroFile("bad.txt", "{%CHANGE_FILE()}{%DB_COMIT(x)}ok");
  // The failed DB_COMIT disappears although the outer call uses the default rule, while the call
  // that does not fit stays. LOAD_MACRO itself still succeeds, so its own call is replaced and the
  // first of the three messages is its load message.
  EXPECT_EQ(Evaluate("{%LOAD_MACRO(" + file + ")}"), "{%CHANGE_FILE()}ok");
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 3u);
  EXPECT_EQ(msg1[1], "文書からキーワードを取得できませんでした。マクロ = {%CHANGE_FILE()}");
  EXPECT_EQ(msg1[2].rfind("マクロでエラー発生が発生しました。 オープンされたデータベース識別名が", 0), 0u);
  EXPECT_TRUE(Raised());
}

TEST_F(AppControlKeywordsTest, ErrorRaise) {
  // The text around a raised error is kept under both rules. A line break inside the argument
  // reaches the message unchanged, but an empty argument does not fit.
  EXPECT_EQ(Evaluate("a{%ERROR_RAISE(在庫がありません)}b"), "a{%ERROR_RAISE(在庫がありません)}b");
  EXPECT_EQ(Evaluate("a{%ERROR_RAISE(二行\r\nの文)}b", kRuleB), "ab");
  EXPECT_EQ(Evaluate("a{%ERROR_RAISE()}b", kRuleB), "a{%ERROR_RAISE()}b");
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"エラーマクロによるエラーが発生しました。 内容 = 在庫がありません",
                   "エラーマクロによるエラーが発生しました。 内容 = 二行\r\nの文",
                   "文書からキーワードを取得できませんでした。マクロ = {%ERROR_RAISE()}"}));
  EXPECT_EQ(messages_.Texts("Msg2").size(), 3u);
}

TEST_F(AppControlKeywordsTest, LogOutWritesToBothTargets) {
  // The inner FILE_NO is replaced before the outer call logs its text, giving 1 from FileNo(1, 2).
  // Unlike ERROR_RAISE, LOG_OUT accepts an empty argument and writes an empty message.
  EXPECT_EQ(Evaluate("{%LOG_OUT(処理 {%FILE_NO}件目\r\n次へ)}{%LOG_OUT()}"), "");
  const Texts expected = {"処理 1件目\r\n次へ", ""};
  EXPECT_EQ(messages_.Texts("Msg1"), expected);
  EXPECT_EQ(messages_.Texts("Msg2"), expected);
  for (const auto& m : messages_.All()) EXPECT_EQ(m.status, "OK");
  EXPECT_FALSE(Raised());
}

TEST_F(AppControlKeywordsTest, StopFileLoopSetsTheFileCancelFlagAndTheTextGoesOn) {
  EXPECT_EQ(Evaluate("{%STOP_FILE_LOOP}{%FILE_NAME}"), "a.xdw");
  // Only the flag for the file loop is set; the general cancel flag must stay false, and the rest
  // of the text is still evaluated.
  EXPECT_TRUE(run::ThisRunThread().gCancelFileFlag);
  EXPECT_FALSE(run::ThisRunThread().gCancelFlag);
  EXPECT_EQ(messages_.Texts("Msg1"), Texts{"STOP_FILE_LOOPマクロによりファイルループを中断しました。"});
}

}  // namespace
}  // namespace veskolm::appmacro
