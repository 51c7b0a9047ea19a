// The context keywords that read the current document: page count, documents of a binder, page
// sizes; the document the caller holds open or the current file, opened and closed again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "common/base/RaisedError.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using Texts = std::vector<std::string>;

class AppDocumentKeywordsTest : public AppMacroTest {
 protected:
  testing::StandInDocuments documents_;
};

TEST_F(AppDocumentKeywordsTest, PagesDocumentsAndPageSizes) {
  const std::string a4 = documents_.Document("a4.xdw", 2);
  const std::string landscape = documents_.Document("a3.xdw", 1, 42000, 29700);
  const std::string mixed = documents_.Merged("mixed.xdw", {a4, landscape});
  const std::string binder = documents_.Binder("b.xbd", {a4, landscape, a4});
  struct Case {
    std::string file;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {mixed, "{%TOTAL_PAGE}/{%DW_TOTAL_PAGE}", "3/3"},
      {mixed, "{%TOTAL_PAGE(ignored)}", "3"},
      {mixed, "{%DW_PAGE_WIDTH(1)}x{%DW_PAGE_HEIGHT(1)}", "21000x29700"},
      {mixed, "{%DW_PAGE_WIDTH(3)}x{%DW_PAGE_HEIGHT(0003)}", "42000x29700"},
      {binder, "{%DW_DOCUMENTS_IN_BINDER}", "3"},
      {a4, "{%DW_DOCUMENTS_IN_BINDER}", "0"},
  };
  for (const Case& c : cases) {
    context_ = ContextBuilder().File(c.file);
    EXPECT_EQ(Evaluate(c.text), c.expected) << c.text;
  }
  EXPECT_TRUE(messages_.All().empty());
  // What the keywords opened they closed again: the files open for update at once.
  docuworks::DocuWorksClass layer;
  EXPECT_TRUE(layer.OpenCheck(mixed));
  EXPECT_TRUE(layer.OpenCheck(binder));
}

TEST_F(AppDocumentKeywordsTest, DocumentErrorsAreStatus4WithTheLayersText) {
  const std::string doc = documents_.Document("two.xdw", 2);
  const std::string text = documents_.Write("note.txt", "not a document");
  const std::string missing = documents_.File("missing.xdw");
  struct Case {
    std::string file;
    std::string call;
    std::string detailStart;  // the message after its status text
  };
  const Case cases[] = {
      {missing, "%TOTAL_PAGE", "OpenXdw : " + missing + "が見つかりません。"},
      {text, "%DW_DOCUMENTS_IN_BINDER", "OpenXdw : DocuWorks文書以外はオープンできません。"},
      {doc, "%DW_PAGE_WIDTH(3)", "GetPageInformation"},
      {doc, "%DW_PAGE_HEIGHT(0)", "GetPageInformation"},
      {doc, "%DW_PAGE_WIDTH(32768)", common::RuntimeErrorText(common::kErrOverflow)},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    context_ = ContextBuilder().File(c.file);
    // Rule A keeps the call in the text, rule B removes it.
    EXPECT_EQ(Evaluate("<{" + c.call + "}>", kRuleA), "<{" + c.call + "}>");
    EXPECT_EQ(Evaluate("<{" + c.call + "}>", kRuleB), "<>");
    const Texts msg1 = messages_.Texts("Msg1");
    ASSERT_EQ(msg1.size(), 2u) << c.call;
    const std::string prefix = "APIでエラーが発生しました。 内容 = " + c.detailStart;
    EXPECT_EQ(msg1[0].rfind(prefix, 0), 0u) << msg1[0];
    EXPECT_NE(msg1[0].find(" マクロ = {" + c.call + "}"), std::string::npos) << msg1[0];
  }
}

TEST_F(AppDocumentKeywordsTest, APageNumberThatIsNoNumberIsNotEvaluated) {
  context_ = ContextBuilder().File(documents_.Document("d.xdw", 1));
  EXPECT_EQ(Evaluate("{%DW_PAGE_WIDTH()}{%DW_PAGE_HEIGHT(a)}"), "{%DW_PAGE_WIDTH()}{%DW_PAGE_HEIGHT(a)}");
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"文書からキーワードを取得できませんでした。マクロ = {%DW_PAGE_WIDTH()}",
                   "文書からキーワードを取得できませんでした。マクロ = {%DW_PAGE_HEIGHT(a)}"}));
}

TEST_F(AppDocumentKeywordsTest, ChangedFilesCountOnlyWhereNoDocumentIsOpenAndThePathComesBack) {
  const std::string own = documents_.Document("own.xdw", 2);
  const std::string other = documents_.Document("other.xdw", 5);
  const std::string text = "{%TOTAL_PAGE}{%CHANGE_FILE(" + other + ")}{%TOTAL_PAGE}{%PUT_BACK_FILE}{%TOTAL_PAGE}";
  context_ = ContextBuilder().File(own).SavedFile(own);
  EXPECT_EQ(Evaluate(text, kRuleB), "252");  // the macro step without an open document
  EXPECT_EQ(Evaluate(text, kRuleA), "222");  // any other step

  // With the document open, the keywords read it whatever the path says, and leave it open.
  docuworks::DocuWorksClass layer;
  context_.RefDwFile = layer.OpenXdw(own, 1);
  EXPECT_EQ(Evaluate(text, kRuleB), "222");
  EXPECT_EQ(callback_->Context().RefDwFile, context_.RefDwFile);
  context_.RefDwFile->GetDocumentInformation();
  EXPECT_EQ(context_.RefDwFile->Pages(), 2);
  EXPECT_FALSE(layer.OpenCheck(own));  // still held for update by the caller
}

}  // namespace
}  // namespace veskolm::appmacro
