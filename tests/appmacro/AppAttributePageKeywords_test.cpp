// The keywords that set, read and delete document attributes and that clean, rotate and delete
// pages, evaluated against stand-in documents: what reaches the file, the messages, the types an
// attribute is stored with, the page lists of user data, the failures, and a document the caller
// holds open, which the keywords change but neither save nor close.
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "DwKeywordTestSupport.h"
#include "common/base/RaisedError.h"
#include "platform/imaging/ImageFile.h"

namespace veskolm::appmacro {
namespace {

using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using testing::StoredDocument;
using Texts = std::vector<std::string>;
using Widths = std::vector<std::int32_t>;

class AppAttributePageKeywordsTest : public testing::AppMacroTest {
 protected:
  // Six pages told apart by their widths 10100 ... 10600.
  std::string SixPages(const std::string& name) {
    std::vector<std::string> pages;
    for (int i = 1; i <= 6; ++i) {
      pages.push_back(documents_.Document(name + std::to_string(i) + ".xdw", 1, 10000 + 100 * i));
    }
    return documents_.Merged(name, pages);
  }
  testing::StandInDocuments documents_;
};

TEST_F(AppAttributePageKeywordsTest, AttributesAreStoredWithTheTypeTheirValueFits) {
  const std::string doc = documents_.Document("attr.xdw", 1);
  context_ = ContextBuilder().File(doc);
  struct Case {
    std::string value;
    std::string type;
    std::string readBack;  // integers are stored as plain digits, dates and booleans as such
  };
  const Case cases[] = {
      {"0012", "INTEGER", "12"},
      {"0012", "integer", "12"},
      {"12A45", "INTEGER", "12A45"},  // no number: kept as text
      {"0012", "", "0012"},
      {"2024/5/6", "Date", "2024/05/06"},
      {"2024/5/6", "STRING", "2024/5/6"},
      {"5月の頃", "DATE", "5月の頃"},
      {"true", "BOOL", "True"},
      {"yes", "BOOL", "yes"},
      {"0012", "NUMBER", "0012"},  // a type the layer does not know: text
      {"行1\n行2", "", "行1\n行2"},
  };
  for (const Case& c : cases) {
    const std::string call = "{%DW_SET_USER_ATTRIBUTE(属性," + c.value +
                             (c.type.empty() ? "" : "," + c.type) + ")}";
    EXPECT_EQ(Evaluate(call), "") << call;
    EXPECT_EQ(StoredDocument(doc).Attribute("属性"), c.readBack) << call;
    EXPECT_EQ(Evaluate("{%DW_GET_USER_ATTRIBUTE(属性)}"), c.readBack) << call;
  }
  EXPECT_EQ(messages_.Texts("Msg1").front(), "ユーザ定義属性を設定しました。属性名 = 属性");
  EXPECT_EQ(messages_.Texts("Msg1").back(), "ユーザ定義属性を取得しました。属性名 = 属性");
  EXPECT_TRUE(messages_.Texts("Msg2").empty());

  messages_.Clear();
  EXPECT_EQ(Evaluate("[{%DW_DELETE_USER_ATTRIBUTE(属性)}{%DW_GET_USER_ATTRIBUTE(属性)}"
                     "{%DW_GET_USER_ATTRIBUTE(ない属性)}]"),
            "[]");
  EXPECT_EQ(StoredDocument(doc).Attribute("属性"), "");
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"ユーザ定義属性を削除しました。属性名 = 属性",
                                            "ユーザ定義属性を取得しました。属性名 = 属性",
                                            "ユーザ定義属性を取得しました。属性名 = ない属性"}));
  // Each keyword closed what it opened.
  EXPECT_TRUE(docuworks::DocuWorksClass().OpenCheck(doc));
}

TEST_F(AppAttributePageKeywordsTest, FailuresAreStatus4WithTheLayersTextAndLeaveTheFileAsItWas) {
  const std::string doc = documents_.Document("fail.xdw", 2);
  const std::string text = documents_.Write("note.txt", "not a document");
  const std::string missing = documents_.File("missing.xdw");
  const std::string longName(256, 'n');
  struct Case {
    std::string file;
    std::string call;
    std::string detail;  // the start of the reported detail
  };
  const Case cases[] = {
      {doc, "%DW_SET_USER_ATTRIBUTE(桁,1234567890,INTEGER)",
       "SetDocumentAttribute : TypeがIntegerの場合Valueは9桁以内で設定してください。"},
      {doc, "%DW_GET_USER_ATTRIBUTE(" + longName + ")",
       "GetDocumentAttribute : 属性名は255文字以内で設定してください。"},
      {doc, "%DW_DELETE_USER_ATTRIBUTE(" + longName + ")",
       "DeleteDocumentAttribute : 属性名は255文字以内で設定してください。"},
      {missing, "%DW_SET_USER_ATTRIBUTE(a,b)", "OpenXdw : " + missing + "が見つかりません。"},
      {text, "%DW_DELETE_PAGE(1)", "OpenXdw : DocuWorks文書以外はオープンできません。"},
      {doc, "%DW_DELETE_PAGE(3)", "DeletePage : "},
      {doc, "%DW_ROTATE_PAGE(3,90)", "RotatePage : "},
      {doc, "%DW_ROTATE_PAGE_AUTO(40000)", "RotatePageAuto : "},  // 32 bits: no overflow
      {doc, "%DW_ROTATE_PAGE(40000,90)", common::RuntimeErrorText(common::kErrOverflow)},
      {doc, "%DW_DELETE_PAGE(40000)", common::RuntimeErrorText(common::kErrOverflow)},
      {doc, "%DW_REDUCE_PAGE_NOISE(1,NORMAL)", "ReducePageNoise : "},  // no image on the page
  };
  for (const Case& c : cases) {
    messages_.Clear();
    context_ = ContextBuilder().File(c.file);
    EXPECT_EQ(Evaluate("<{" + c.call + "}>", kRuleA), "<{" + c.call + "}>");
    EXPECT_EQ(Status(), 0);  // reported and reset by the callback
    testing::ExpectOneDocumentError(messages_, c.call, c.detail);
  }
  EXPECT_EQ(StoredDocument(doc).PageWidths().size(), 2u);
  EXPECT_EQ(StoredDocument(doc).Attribute("桁"), "");
}

TEST_F(AppAttributePageKeywordsTest, CallsThatDoNotFitStayInTheText) {
  context_ = ContextBuilder().File(documents_.Document("fit.xdw", 1));
  for (const std::string call :
       {"%DW_ROTATE_PAGE(1,-90)", "%DW_ROTATE_PAGE(1)", "%DW_REDUCE_PAGE_NOISE(a,NORMAL)",
        "%DW_ROTATE_PAGE_AUTO( 1)", "%DW_DELETE_PAGE()", "%DW_SET_USER_ATTRIBUTE(a)",
        "%DW_GET_USER_ATTRIBUTE()"}) {
    messages_.Clear();
    EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
    EXPECT_EQ(messages_.Texts("Msg1"),
              (Texts{"文書からキーワードを取得できませんでした。マクロ = {" + call + "}"}));
  }
}

TEST_F(AppAttributePageKeywordsTest, PagesAreRotatedOnlyByRightAngles) {
  const std::string doc = documents_.Document("rot.xdw", 2, 21000, 29700);
  context_ = ContextBuilder().File(doc);
  EXPECT_EQ(Evaluate("{%DW_ROTATE_PAGE(1,0090)}{%DW_ROTATE_PAGE(2,180)}"), "");
  EXPECT_EQ(StoredDocument(doc).PageWidths(), (Widths{29700, 21000}));
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"ページ1を90度、回転しました。", "ページ2を180度、回転しました。"}));

  // Another angle does nothing, not even open the file, and still succeeds.
  messages_.Clear();
  context_ = ContextBuilder().File(documents_.File("nowhere.xdw"));
  EXPECT_EQ(Evaluate("[{%DW_ROTATE_PAGE(1,45)}]"), "[]");
  EXPECT_TRUE(messages_.All().empty());

  // A page without text to tell its orientation by is left upright.
  context_ = ContextBuilder().File(doc);
  EXPECT_EQ(Evaluate("{%DW_ROTATE_PAGE_AUTO(2)}"), "");
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"ページ2を自動正立しました。"}));
}

TEST_F(AppAttributePageKeywordsTest, PagesAreDeletedByNumberOrByTheKeysOfAUserDataThread) {
  const std::string doc = SixPages("six.xdw");
  context_ = ContextBuilder().File(doc);
  EXPECT_EQ(Evaluate("{%DW_DELETE_PAGE( 3 )}"), "");  // the numeric test allows blanks
  EXPECT_EQ(StoredDocument(doc).PageWidths(), (Widths{10100, 10200, 10400, 10500, 10600}));

  // Keys 0 and 9 are no pages of the document; values are not read.
  EXPECT_EQ(Evaluate("{%SET_U(消す,5,)}{%SET_U(消す,0,x)}{%SET_U(消す,2,x)}{%SET_U(消す,9,x)}"
                     "{%DW_DELETE_PAGE(消す)}"),
            "");
  EXPECT_EQ(StoredDocument(doc).PageWidths(), (Widths{10100, 10400, 10500}));

  EXPECT_EQ(Evaluate("{%SET_U(なし,a,1)}{%DW_DELETE_PAGE(なし)}{%DW_DELETE_PAGE(無い表)}"), "");
  EXPECT_EQ(StoredDocument(doc).PageWidths().size(), 3u);
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"ページ3を削除しました。", "ページ2,5を削除しました。", "ページを削除しました。",
                   "DW_DELETE_PAGEマクロ:ユーザーデータが存在しないためページ削除は行いません。"}));

  // A name that holds a plain value gives no table.
  messages_.Clear();
  context_.UserData->AddData("1", "平");
  EXPECT_EQ(Evaluate("[{%DW_DELETE_PAGE(平)}]", kRuleB), "[]");
  testing::ExpectOneDocumentError(messages_, "%DW_DELETE_PAGE(平)",
                                  common::RuntimeErrorText(common::kErrObjectNotSet));
  EXPECT_EQ(StoredDocument(doc).PageWidths().size(), 3u);
}

TEST_F(AppAttributePageKeywordsTest, NoiseIsReducedAtTheLevelNamed) {
  namespace imaging = platform::imaging;
  // A stroke and specks of 1, 2 and 4 pixels at 300 dpi (about 0.1, 0.2 and 0.3 mm).
  imaging::Image page = imaging::Image::Blank(600, 600, 1, 300, 300);
  pixRasterop(page.Get(), 100, 100, 300, 4, PIX_SET, nullptr, 0, 0);
  pixRasterop(page.Get(), 10, 10, 1, 1, PIX_SET, nullptr, 0, 0);
  pixRasterop(page.Get(), 20, 20, 2, 2, PIX_SET, nullptr, 0, 0);
  pixRasterop(page.Get(), 30, 30, 4, 4, PIX_SET, nullptr, 0, 0);
  const int stroke = 300 * 4;
  struct Case {
    std::string word;
    int blackLeft;
    std::string name;
  };
  const Case cases[] = {
      {"NORMAL", stroke + 16, "普通"},
      {"WEAK", stroke + 4 + 16, "弱"},
      {"STRONG", stroke, "強"},
      {"weak", stroke + 16, "普通"},  // words are compared exactly
      {"中", stroke + 16, "普通"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string doc = documents_.File("noise" + std::to_string(++n) + ".xdw");
    testing::WriteScannedDocument(page, documents_.File("noise.tif"), doc);
    messages_.Clear();
    context_ = ContextBuilder().File(doc);
    EXPECT_EQ(Evaluate("{%DW_REDUCE_PAGE_NOISE(1," + c.word + ")}"), "");
    EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"ページ1をノイズ除去(" + c.name + ")しました。"}));
    StoredDocument(doc).File().ConvertPageToImageFile(1, documents_.File("out.bmp"), 300, 0, "DIB");
    imaging::ImageFileReader reader(documents_.File("out.bmp"));
    l_int32 black = 0;
    pixCountPixels(reader.ReadNextPage().Get(), &black, nullptr);
    EXPECT_EQ(black, c.blackLeft) << c.word;
  }
}

TEST_F(AppAttributePageKeywordsTest, AHeldDocumentIsChangedButNeitherSavedNorClosed) {
  const std::string doc = SixPages("held.xdw");
  docuworks::DocuWorksClass holder;
  context_ = ContextBuilder().File(doc).Document(holder.OpenXdw(doc, 1));
  const std::string text =
      "{%DW_SET_USER_ATTRIBUTE(保持,1)}{%DW_GET_USER_ATTRIBUTE(保持)}{%DW_DELETE_PAGE(2)}"
      "{%SET_U(p,1,)}{%DW_DELETE_PAGE(p)}{%DW_ROTATE_PAGE(1,90)}";
  EXPECT_EQ(Evaluate(text, kRuleB), "1");
  EXPECT_EQ(callback_->Context().RefDwFile, context_.RefDwFile);
  EXPECT_EQ(messages_.Texts("Msg1").size(), 5u);
  EXPECT_FALSE(holder.OpenCheck(doc));  // still held for update

  docuworks::DocuWorksFileClass& held = *context_.RefDwFile;
  EXPECT_EQ(held.GetDocumentAttribute("保持"), "1");
  held.GetDocumentInformation();
  EXPECT_EQ(held.Pages(), 4);
  held.GetPageInformation(1);
  EXPECT_EQ(held.PageWidth(), 29700);  // the former page 3, rotated

  // Let go without saving: the file is as it was.
  context_.RefDwFile.reset();
  callback_.reset();
  held.CloseDocument();
  EXPECT_EQ(StoredDocument(doc).PageWidths().size(), 6u);
  EXPECT_EQ(StoredDocument(doc).Attribute("保持"), "");
}

}  // namespace
}  // namespace veskolm::appmacro
