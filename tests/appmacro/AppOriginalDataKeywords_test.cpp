// Saving the current document and the original-data keywords, through the evaluator against
// stand-in documents: counting, listing into user data, writing out under a free name,
// inserting and deleting on the document named (not the current one), and status 4 throughout.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "common/base/RaisedError.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using Texts = std::vector<std::string>;

class AppOriginalDataKeywordsTest : public AppMacroTest {
 protected:
  // A document of one page carrying the given files as its original data, in order.
  std::string DocumentWith(const std::string& name, const std::vector<std::string>& files) {
    const std::string path = documents_.Document(name, 1);
    docuworks::DocuWorksFileClass document;
    document.OpenXdw(path, 1);
    std::int16_t position = 1;
    for (const std::string& file : files) document.InsertOriginalData(position++, file);
    document.SaveDocument();
    return path;
  }
  // The count and the names of a document's original data, read without the keywords.
  static std::vector<std::string> Names(const std::string& path) {
    docuworks::DocuWorksFileClass document;
    document.OpenXdw(path, 0);
    document.GetDocumentInformation();
    std::vector<std::string> names;
    for (std::int16_t i = 1; i <= document.OriginalData(); ++i) {
      names.push_back(document.GetFileNameOfOriginalData(i));
    }
    return names;
  }

  testing::StandInDocuments documents_;
  std::string estimate_ = documents_.Write("見積書.txt", "見積の元データ");
  std::string table_ = documents_.Write("b.csv", "a,b\r\n");
};

TEST_F(AppOriginalDataKeywordsTest, CountsListsAndWritesOutUnderAFreeName) {
  const std::string doc = DocumentWith("本体.xdw", {estimate_, table_});
  const std::string bare = documents_.Document("なし.xdw", 1);
  context_ = ContextBuilder().File(bare);
  EXPECT_EQ(Evaluate("{%DW_GET_COUNT_OF_ORIGINAL_DATA}{%DW_GET_NAMES_OF_ORIGINAL_DATA(空)}"), "0");
  EXPECT_FALSE(context_.UserData->Exists("空"));

  context_ = ContextBuilder().File(doc);
  const auto table = context_.UserData->CreateThread("Orig");
  for (const char* key : {"1", "2", "3", "4", "5"}) table->AddData("old", key);
  EXPECT_EQ(Evaluate("{%DW_GET_COUNT_OF_ORIGINAL_DATA}/{%DW_GET_NAMES_OF_ORIGINAL_DATA(orig)}"),
            "2/");
  EXPECT_EQ(table->GetAllDataValue(","), "見積書.txt,b.csv,old,old,old");

  veskolm::testing::TempDir out;
  const std::string target = out.File("a.txt");
  const std::string text =
      "{%DW_GET_ORIGINAL_DATA(1," + target + ")}{%DW_GET_ORIGINAL_DATA(02," + target + ")}";
  EXPECT_EQ(Evaluate(text), "");
  EXPECT_EQ(veskolm::testing::TempDir::Read(target), "見積の元データ");
  EXPECT_EQ(veskolm::testing::TempDir::Read(out.File("a_0001.txt")), "a,b\r\n");
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"オリジナルデータを(" + target + ")へ出力しました。",
                   "オリジナルデータを(" + out.File("a_0001.txt") + ")へ出力しました。"}));
  // The keywords opened the document for reading only and closed it again.
  docuworks::DocuWorksClass layer;
  EXPECT_TRUE(layer.OpenCheck(doc));
}

TEST_F(AppOriginalDataKeywordsTest, ANumberOutsideTheEntriesIsStatus4WithTheCount) {
  context_ = ContextBuilder().File(DocumentWith("本体.xdw", {estimate_, table_}));
  veskolm::testing::TempDir out;
  for (const std::string number : {"0", "3", "99999"}) {
    messages_.Clear();
    const std::string call = "%DW_GET_ORIGINAL_DATA(" + number + "," + out.File("x.txt") + ")";
    EXPECT_EQ(Evaluate("<{" + call + "}>", kRuleB), "<>");
    const std::string expected =
        number == "99999"
            ? "APIでエラーが発生しました。 内容 = " + common::RuntimeErrorText(common::kErrOverflow)
            : "APIでエラーが発生しました。 内容 = ファイル番号に範囲外の値(" + number +
                  ")が指定されました。対象のオリジナルデータのファイル数は2です。";
    EXPECT_EQ(messages_.Texts("Msg1", "ERR"), (Texts{expected + " マクロ = {" + call + "}"}));
  }
  EXPECT_FALSE(std::filesystem::exists(out.File("x.txt")));
  // A number that is no number leaves the call unevaluated.
  messages_.Clear();
  EXPECT_EQ(Evaluate("{%DW_GET_ORIGINAL_DATA(a,b)}", kRuleB), "{%DW_GET_ORIGINAL_DATA(a,b)}");
  EXPECT_EQ(
      messages_.Texts("Msg1", "ERR"),
      (Texts{"文書からキーワードを取得できませんでした。マクロ = {%DW_GET_ORIGINAL_DATA(a,b)}"}));
}

// Mended: insertion and deletion count on the document they change, not on the current one.
TEST_F(AppOriginalDataKeywordsTest, InsertAndDeleteCountOnTheDocumentTheyChange) {
  const std::string current = DocumentWith("処理中.xdw", {estimate_, table_});
  const std::string other = DocumentWith("別.xdw", {});
  context_ = ContextBuilder().File(current);

  EXPECT_EQ(Evaluate("{%DW_INSERT_ORIGINAL_DATA(" + other + "," + table_ + ")}"), "OK");
  EXPECT_EQ(Evaluate("{%DW_INSERT_ORIGINAL_DATA(" + other + "," + estimate_ + ",01)}"), "OK");
  EXPECT_EQ(Names(other), (Texts{"見積書.txt", "b.csv"}));
  EXPECT_EQ(Evaluate("{%DW_INSERT_ORIGINAL_DATA(" + other + "," + estimate_ + ")}"), "OK");
  EXPECT_EQ(Names(other), (Texts{"見積書.txt", "b.csv", "見積書.txt"}));
  // A position the document does not have is refused by the document layer.
  EXPECT_EQ(Evaluate("<{%DW_INSERT_ORIGINAL_DATA(" + other + "," + estimate_ + ",5)}>", kRuleB),
            "<>");
  EXPECT_EQ(Names(other).size(), 3u);

  // Three entries in the named document, two in the current one: 3 is valid here.
  EXPECT_EQ(Evaluate("{%DW_DELETE_ORIGINAL_DATA(" + other + ",3)}"), "OK");
  EXPECT_EQ(Evaluate("{%DW_DELETE_ORIGINAL_DATA(" + other + ",001)}"), "OK");
  EXPECT_EQ(Names(other), (Texts{"b.csv"}));
  messages_.Clear();
  const std::string refused = "%DW_DELETE_ORIGINAL_DATA(" + other + ",2)";
  EXPECT_EQ(Evaluate("<{" + refused + "}>", kRuleB), "<>");
  EXPECT_EQ(
      messages_.Texts("Msg1", "ERR"),
      (Texts{"APIでエラーが発生しました。 内容 = ファイル番号に範囲外の値(2)が指定されました。"
             "対象のオリジナルデータのファイル数は1です。 マクロ = {" +
             refused + "}"}));
  EXPECT_EQ(Names(other), (Texts{"b.csv"}));
  EXPECT_EQ(Names(current), (Texts{"見積書.txt", "b.csv"}));

  messages_.Clear();
  Evaluate("{%DW_INSERT_ORIGINAL_DATA(" + other + "," + estimate_ + ")}{%DW_DELETE_ORIGINAL_DATA(" +
           other + ",01)}");
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"XDW文書(" + other + ")の位置(2)に" + estimate_ + "を挿入しました。",
                   "XDW文書(" + other + ")の位置(1)のオリジナルデータを削除しました。"}));
}

TEST_F(AppOriginalDataKeywordsTest, SavingClosesTheDocumentAndLaterKeywordsOpenTheFileAgain) {
  const std::string doc = DocumentWith("本体.xdw", {estimate_});
  const std::string appendix = documents_.Document("付録.xdw", 2);
  context_ = ContextBuilder().File(doc);
  docuworks::DocuWorksClass layer;
  context_.RefDwFile = layer.OpenXdw(doc, 1);
  // Inserted pages wait in the open document until it is saved.
  EXPECT_EQ(Evaluate("{%DW_INSERT_DOCUMENT(BOTTOM," + appendix +
                         ")}{%DW_SAVE_DOCUMENT}"
                         "{%DW_GET_COUNT_OF_ORIGINAL_DATA}/{%DW_TOTAL_PAGE}",
                     kRuleB),
            "1/3");
  EXPECT_EQ(callback_->Context().RefDwFile, nullptr);
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"XDW文書(" + appendix + ")を末尾に挿入しました。", "文書を保存しました。"}));
  EXPECT_TRUE(layer.OpenCheck(doc));

  // Without a document held open the file is opened, saved and closed.
  context_ = ContextBuilder().File(doc);
  EXPECT_EQ(Evaluate("{%DW_SAVE_DOCUMENT()}"), "");
  EXPECT_TRUE(layer.OpenCheck(doc));

  // The two keywords without arguments set no NotFoundKeyword: a failure leaves the empty text
  // under either rule.
  context_ = ContextBuilder().File(documents_.File("missing.xdw"));
  messages_.Clear();
  EXPECT_EQ(Evaluate("<{%DW_SAVE_DOCUMENT}{%DW_GET_COUNT_OF_ORIGINAL_DATA}>", kRuleA), "<>");
  const Texts errors = messages_.Texts("Msg1");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0],
            "APIでエラーが発生しました。 内容 = OpenXdw : " + documents_.File("missing.xdw") +
                "が見つかりません。 マクロ = {%DW_SAVE_DOCUMENT}");
}

}  // namespace
}  // namespace veskolm::appmacro
