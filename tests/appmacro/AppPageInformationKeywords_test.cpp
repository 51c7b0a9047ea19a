// The page-information keywords through the evaluator against stand-in documents (the user-data
// thread "PageInformation", the document held open by the caller), and DW_GET_PAPER_SIZE over
// the shipped paper-size file and files of the test's own, with its three outcomes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "settings/PaperSizeFile.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using Texts = std::vector<std::string>;

// Lets a test compare a whole user-data thread, order included, with a list of texts. Evaluate
// writes into the thread through context_, Entries reads it back, and documents_ supplies the
// files the keywords open.
class AppPageInformationKeywordsTest : public AppMacroTest {
 protected:
  // The keys and values of a user-data thread, "key=value" in order.
  Texts Entries(const std::string& thread) const {
    Texts entries;
    const common::StructuredDataPtr node = context_.UserData->Thread(thread);
    // Entries are numbered from 1, so the loop runs up to and including Count().
    for (std::int16_t i = 1; i <= node->Count(); ++i) {
      entries.push_back(node->DataKeyOfNumber(i) + "=" + node->DataValueOfNumber(i));
    }
    return entries;
  }

  testing::StandInDocuments documents_;
};

TEST_F(AppPageInformationKeywordsTest, PageFactsFillTheThreadAndColourFactsJoinThem) {
  const std::string a4 = documents_.Document("a4.xdw", 1);
  const std::string a3 = documents_.Document("a3.xdw", 1, 42000, 29700);
  // The merged file has the A4 page as page 1 and the A3 landscape page as page 2, so the width
  // alone tells which page was read: 21000 or 42000, in hundredths of a millimetre.
  const std::string doc = documents_.Merged("two.xdw", {a4, a3});
  context_ = ContextBuilder().File(doc);
  // Leading zeros are accepted: "002" is page 2, and the message checked below gives the number
  // without them.
  EXPECT_EQ(Evaluate("{%DW_GET_PAGE_INFORMATION(002)}"), "");

  // What the document layer reads of the page, each under its own key.
  docuworks::DocuWorksClass layer;
  // The pointer from OpenXdw is not kept, so this reference is good only while layer holds the
  // file object. Keep layer in scope until the last use of page.
  docuworks::DocuWorksFileClass& page = *layer.OpenXdw(doc, 0);
  page.GetPageInformation(2);
  const Texts expected = {
      "PageWidth=42000",
      "PageHeight=29700",
      "PagePageType=NULL",
      "PageHorRes=200",
      "PageVerRes=200",
      "PageCompressType=" + page.PageCompressType(),
      "PageAnnotations=0",
      "PageDegree=0",
      "PageOrgWidth=42000",
      "PageOrgHeight=29700",
      "PageOrgHorRes=200",
      "PageOrgVerRes=200",
      "PageImageWidth=" + std::to_string(page.PageImageWidth()),
      "PageImageHeight=" + std::to_string(page.PageImageHeight()),
  };
  EXPECT_EQ(Entries("PageInformation"), expected);
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"ページ2の情報を取得しました。"}));

  messages_.Clear();
  EXPECT_EQ(Evaluate("{%DW_GET_PAGE_COLOR_INFORMATION(2)}"), "");
  // The colour facts need a call of their own on the page before PageColor and PageImageDepth are
  // read.
  page.GetPageColorInformation(2);
  Texts withColour = expected;
  withColour.push_back("PageColor=" + std::to_string(page.PageColor()));
  withColour.push_back("PageImageDepth=" + std::to_string(page.PageImageDepth()));
  EXPECT_EQ(Entries("PageInformation"), withColour);
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"ページ2のカラー情報を取得しました。"}));

  // Another page replaces the page facts in place and leaves the colour facts.
  EXPECT_EQ(Evaluate("{%DW_GET_PAGE_INFORMATION(1)}"), "");
  const Texts after = Entries("PageInformation");
  // 14 page facts and 2 colour facts make 16; a second set appended instead of replaced would give
  // more. The assertion also guards the indexes used below.
  ASSERT_EQ(after.size(), 16u);
  EXPECT_EQ(after[0], "PageWidth=21000");
  // Index 14 is PageColor, the first entry after the 14 page facts (0 to 13).
  EXPECT_EQ(after[14], withColour[14]);
}

TEST_F(AppPageInformationKeywordsTest, PagesThatCannotBeReadWriteNothing) {
  context_ = ContextBuilder().File(documents_.Document("one.xdw", 1));
  // Page 2 is past the end of a one-page document, 0 lies before the first page, and 32768 is one
  // more than a signed 16-bit number can hold.
  for (const char* call : {"%DW_GET_PAGE_INFORMATION(2)", "%DW_GET_PAGE_COLOR_INFORMATION(0)",
                           "%DW_GET_PAGE_INFORMATION(32768)"}) {
    messages_.Clear();
    // The angle brackets show that the failed call was replaced by nothing, rather than left
    // standing in the text.
    EXPECT_EQ(Evaluate(std::string("<{") + call + "}>", kRuleB), "<>");
    const Texts msg1 = messages_.Texts("Msg1");
    ASSERT_EQ(msg1.size(), 1u) << call;
    // rfind with position 0 tests for a prefix; the detail after it differs from call to call and
    // is not compared.
    EXPECT_EQ(msg1[0].rfind("APIでエラーが発生しました。 内容 = ", 0), 0u) << msg1[0];
  }
  // An argument that is not a number leaves the call in the text, unlike a page that cannot be
  // read, which gives an empty result.
  EXPECT_EQ(Evaluate("{%DW_GET_PAGE_INFORMATION(a)}", kRuleB), "{%DW_GET_PAGE_INFORMATION(a)}");
  EXPECT_FALSE(context_.UserData->Exists("PageInformation"));
}

TEST_F(AppPageInformationKeywordsTest, ADocumentHeldOpenIsReadWhereItIs) {
  const std::string doc = documents_.Document("held.xdw", 2, 14800, 21000);
  docuworks::DocuWorksClass layer;
  // The context's path names a file that is never created, so the facts can come only from the
  // document passed in. Its width of 14800 differs from the default page's 21000.
  context_ = ContextBuilder().File(documents_.File("not-this.xdw")).Document(layer.OpenXdw(doc, 1));
  EXPECT_EQ(Evaluate("{%DW_GET_PAGE_INFORMATION(2)}{%DW_GET_PAGE_COLOR_INFORMATION(2)}"), "");
  EXPECT_EQ(Entries("PageInformation")[0], "PageWidth=14800");
  EXPECT_FALSE(layer.OpenCheck(doc));  // still the caller's
}

// Runs the keyword against a chosen paper-size file. Until a test calls UsePapers or sets seam_,
// the shipped file is in use.
class AppPaperSizeKeywordTest : public AppMacroTest {
 protected:
  // A paper-size file of the test's own in place of the program folder's.
  void UsePapers(const std::string& itemLines, int lineCount) {
    const std::string path = dir_.Write(
        "PaperSize.ini",
        common::ToAnsi("[!LABEL_PaperSize]\t" + std::to_string(lineCount) + "\r\n" + itemLines));
    // The seam in place is ended first: it puts back what it found when it ends.
    seam_.reset();
    // Assigning without the reset would build the new seam first and then destroy the old one,
    // whose end would put the earlier path back over the new one.
    seam_ = std::make_unique<settings::ScopedPaperSizeFilePath>(path);
  }
  static std::string Paper(const std::string& name, int w, int h) {
    return "[!Thread]\t" + name + "\t" + name + "\r\n\tW\t" + std::to_string(w) + "\r\n\tH\t" +
           std::to_string(h) + "\r\n";
  }

  veskolm::testing::TempDir dir_;
  // Declared after dir_, so it is destroyed first: the path is restored before the temporary
  // folder goes.
  std::unique_ptr<settings::ScopedPaperSizeFilePath> seam_;
};

TEST_F(AppPaperSizeKeywordTest, TheFirstPaperInFileOrderThatFitsIsNamed) {
  // The file shipped beside the programs.
  EXPECT_EQ(Evaluate("{%DW_GET_PAPER_SIZE(21000,29700,100)}/{%DW_GET_PAPER_SIZE(29650,21040,50)}"),
            "A4縦/A4横");

  // The second paper is only 50 larger than the first each way, so many sizes fit both and the
  // file order decides. Three papers of three lines make 9.
  UsePapers(
      Paper("A4縦", 21000, 29700) + Paper("近い紙", 21050, 29750) + Paper("A4横", 29700, 21000), 9);
  struct Case {
    const char* call;
    const char* paper;
  };
  // The tolerance is inclusive and applies to each side. 21100 x 29800 is exactly 100 off the
  // first paper and still fits. 21101 is 101 off it but 51 off the second, so the second is named.
  // 21151 is 101 off the second as well, so none fits. Tolerance 0 asks for an exact match, and
  // leading zeros do not matter.
  const Case cases[] = {
      {"{%DW_GET_PAPER_SIZE(21000,29700,100)}", "A4縦"},
      {"{%DW_GET_PAPER_SIZE(21100,29800,100)}", "A4縦"},
      {"{%DW_GET_PAPER_SIZE(21101,29800,100)}", "近い紙"},
      {"{%DW_GET_PAPER_SIZE(21151,29800,100)}", "該当なし"},
      {"{%DW_GET_PAPER_SIZE(29700,21000,0)}", "A4横"},
      {"{%DW_GET_PAPER_SIZE(0029700,021000,000)}", "A4横"},
  };
  for (const Case& c : cases) EXPECT_EQ(Evaluate(c.call), c.paper) << c.call;
  // A file with no papers is not an error: the answer is the same "none fits" text, without a
  // message.
  UsePapers("", 0);
  EXPECT_EQ(Evaluate("{%DW_GET_PAPER_SIZE(21000,29700,100)}"), "該当なし");
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppPaperSizeKeywordTest, AMissingFileIsAMacroErrorAndABrokenOneKeepsStatus1) {
  const std::string missing = dir_.File("none/PaperSize.ini");
  // No seam is in place yet, so a plain assignment is enough here. The folder "none" is not
  // created.
  seam_ = std::make_unique<settings::ScopedPaperSizeFilePath>(missing);
  const std::string call = "%DW_GET_PAPER_SIZE(21000,29700,100)";
  EXPECT_EQ(Evaluate("<{" + call + "}>", kRuleB), "<>");
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"マクロでエラー発生が発生しました。 " + missing +
                                            "が見つかりません。 マクロ = {" + call + "}"}));

  // A paper without its height; the status stays 1, so the call stays in the text.
  UsePapers("[!Thread]\t壊れ\t壊れ\r\n\tW\t21000\r\n", 2);
  struct Case {
    std::string call;
    std::string description;
  };
  // The absent height surfaces as a type mismatch. 2147483648 is one more than a signed 32-bit
  // number holds, so that call reports an overflow instead.
  const Case cases[] = {
      {call, common::RuntimeErrorText(common::kErrTypeMismatch)},
      {"%DW_GET_PAPER_SIZE(2147483648,29700,100)", common::RuntimeErrorText(common::kErrOverflow)},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    EXPECT_EQ(Evaluate("<{" + c.call + "}>", kRuleB), "<{" + c.call + "}>");
    EXPECT_EQ(messages_.Texts("Msg1"),
              (Texts{"文書からキーワードを取得できませんでした。マクロ = " + c.description +
                     " マクロ = {" + c.call + "}"}));
  }
  messages_.Clear();
  // Two arguments where three are needed: the call stays in the text.
  EXPECT_EQ(Evaluate("{%DW_GET_PAPER_SIZE(1,2)}"), "{%DW_GET_PAPER_SIZE(1,2)}");
}

}  // namespace
}  // namespace veskolm::appmacro
