// Protected copies with permissions from user data, documents inserted into the current one
// (saved only when the keyword opened it), image sizes and resolutions into user data, and the
// conversion step's result, all through the evaluator against stand-in files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "common/base/RaisedError.h"
#include "common/tree/AnalyzeDataTree.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using Texts = std::vector<std::string>;

// Checks keyword effects by opening the resulting files again. Layout uses a layer of its own, so
// it sees what is on disk and not changes still pending in a document that another layer holds
// open.
class AppProtectionAndInsertionKeywordsTest : public AppMacroTest {
 protected:
  // Page count and the width of each page, as "pages:w1,w2,...".
  static std::string Layout(const std::string& path) {
    docuworks::DocuWorksClass layer;
    const auto file = layer.OpenXdw(path, 0);
    // The document facts must be read before Pages(), and the facts of each page before
    // PageWidth(), which speaks of the page last read.
    file->GetDocumentInformation();
    const std::int16_t pages = file->Pages();
    std::string layout = std::to_string(pages) + ":";
    for (std::int16_t page = 1; page <= pages; ++page) {
      file->GetPageInformation(page);
      // Hundredths of a millimetre become whole millimetres: 42000 gives 420.
      layout += (page > 1 ? "," : "") + std::to_string(file->PageWidth() / 100);
    }
    return layout;
  }

  testing::StandInDocuments documents_;
};

TEST_F(AppProtectionAndInsertionKeywordsTest, AProtectedCopyTakesItsPermissionsFromUserData) {
  const std::string input = documents_.Document("原本.xdw", 1);
  // The thread's name is what the keyword's third argument refers to. AddData takes the value
  // first and the key second.
  const auto settings = context_.UserData->CreateThread("保護");
  settings->AddData("true", "DocEdit");  // only "True" grants
  settings->AddData("True", "AnnoEdit");
  settings->AddData("", "Print");  // left at its default
  settings->AddData("True", "Copy");
  settings->AddData("管理者の合言葉", "FullAccessPass");
  settings->AddData("社外秘", "Comment");
  const std::string output = documents_.File("保護.xdw");
  const std::string plain = documents_.File("既定.xdw");
  // The second call names a thread that does not exist. That is no error: the copy is made with
  // default permissions, all four of which are checked as denied below.
  EXPECT_EQ(Evaluate("{%DW_PROTECT_DOCUMENT(" + input + "," + output +
                     ",保護)}"
                     "{%DW_PROTECT_DOCUMENT(" +
                     input + "," + plain + ",無い名前)}"),
            "");
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"セキュリティ文書(" + output + ")を作成しました。",
                                            "セキュリティ文書(" + plain + ")を作成しました。"}));
  docuworks::DocuWorksClass layer;
  // The permissions are read from the written copy, so they are those stored in the file and not
  // those asked for.
  const auto copy = layer.OpenXdw(output, 0);
  copy->GetDocumentInformation();
  EXPECT_FALSE(copy->PermissionOfDocumentEdit());
  EXPECT_TRUE(copy->PermissionOfAnnotationEdit());
  EXPECT_FALSE(copy->PermissionOfPrint());
  EXPECT_TRUE(copy->PermissionOfCopy());
  const auto bare = layer.OpenXdw(plain, 0);
  bare->GetDocumentInformation();
  EXPECT_FALSE(bare->PermissionOfAnnotationEdit() || bare->PermissionOfCopy() ||
               bare->PermissionOfPrint() || bare->PermissionOfDocumentEdit());

  // An open password keeps the copy shut to whoever lacks it.
  context_.UserData->CreateThread("封")->AddData("開ける言葉", "OpenPass");
  const std::string sealed = documents_.File("封印.xdw");
  EXPECT_EQ(Evaluate("{%DW_PROTECT_DOCUMENT(" + input + "," + sealed + ",封)}"), "");
  // Opened directly and without a password, so the refusal arrives as a raised error.
  docuworks::DocuWorksFileClass file;
  EXPECT_THROW(file.OpenXdw(sealed, 0), common::RaisedError);
}

TEST_F(AppProtectionAndInsertionKeywordsTest, ProtectionFailuresWriteNoCopy) {
  const std::string input = documents_.Document("原本.xdw", 1);
  const std::string taken = documents_.Document("既存.xdw", 1);
  // A plain value under the name the third case passes, where the keyword needs a thread. It ends
  // in the object-not-set error, whereas a name that is absent altogether is accepted.
  context_.UserData->AddData("a data entry, not a thread", "値");
  const std::string output = documents_.File("出力.xdw");
  struct Case {
    std::string call;
    std::string detailStart;
  };
  // In turn: the output already exists, the input does not exist, and the settings name is not a
  // thread. The last two share one output path, so a single check after the loop shows that
  // neither left a file.
  const Case cases[] = {
      {"%DW_PROTECT_DOCUMENT(" + input + "," + taken + ",無い名前)",
       "ProtectDocument : " + taken + "が既に存在しています。"},
      {"%DW_PROTECT_DOCUMENT(" + documents_.File("無い.xdw") + "," + output + ",無い名前)",
       "ProtectDocument : " + documents_.File("無い.xdw") + "が見つかりません。"},
      {"%DW_PROTECT_DOCUMENT(" + input + "," + output + ",値)",
       common::RuntimeErrorText(common::kErrObjectNotSet)},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    EXPECT_EQ(Evaluate("<{" + c.call + "}>", kRuleB), "<>");
    EXPECT_EQ(messages_.Texts("Msg1", "ERR"),
              (Texts{"APIでエラーが発生しました。 内容 = " + c.detailStart + " マクロ = {" +
                     c.call + "}"}));
  }
  EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(AppProtectionAndInsertionKeywordsTest, DocumentsAreInsertedBeforeAPageOrAtTheEnd) {
  const std::string doc = documents_.Document("本体.xdw", 4);
  // The inserted page is 420 mm wide and the document's own are 210 mm, so the layout shows where
  // each insertion landed.
  const std::string a3 = documents_.Document("挿入.xdw", 1, 42000, 29700);
  context_ = ContextBuilder().File(doc);
  EXPECT_EQ(Evaluate("{%DW_INSERT_DOCUMENT(1," + a3 + ")}"), "");
  EXPECT_EQ(Layout(doc), "5:420,210,210,210,210");
  // Both calls work on the result of the first insertion. BOTTOM makes 420,210,210,210,210,420;
  // then 003 puts a page before the third, giving 420,210,420,210,210,210,420.
  EXPECT_EQ(
      Evaluate("{%DW_INSERT_DOCUMENT(BOTTOM," + a3 + ")}{%DW_INSERT_DOCUMENT(003," + a3 + ")}"),
      "");
  EXPECT_EQ(Layout(doc), "7:420,210,420,210,210,210,420");
  // The message repeats the page argument as written, so "003" keeps its zeros here.
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"XDW文書(" + a3 + ")を1ページの前に挿入しました。",
                                            "XDW文書(" + a3 + ")を末尾に挿入しました。",
                                            "XDW文書(" + a3 + ")を003ページの前に挿入しました。"}));

  messages_.Clear();
  // "BOTTOM" is a word of capitals only; a page the document lacks is the layer's error.
  EXPECT_EQ(Evaluate("{%DW_INSERT_DOCUMENT(bottom," + a3 + ")}", kRuleB),
            "{%DW_INSERT_DOCUMENT(bottom," + a3 + ")}");
  // The document has 7 pages by now, so 9 is beyond its end.
  EXPECT_EQ(Evaluate("<{%DW_INSERT_DOCUMENT(9," + a3 + ")}>", kRuleB), "<>");
  EXPECT_EQ(Evaluate("<{%DW_INSERT_DOCUMENT(1," + documents_.File("無い.xdw") + ")}>", kRuleB),
            "<>");
  // The three calls above leave three errors between them, including the one whose text was left
  // in place.
  EXPECT_EQ(messages_.Texts("Msg1", "ERR").size(), 3u);
  EXPECT_EQ(Layout(doc), "7:420,210,420,210,210,210,420");
}

TEST_F(AppProtectionAndInsertionKeywordsTest,
       ADocumentHeldOpenKeepsTheInsertionUntilItsOwnerSaves) {
  const std::string doc = documents_.Document("本体.xdw", 2);
  const std::string a3 = documents_.Document("挿入.xdw", 1, 42000, 29700);
  {
    // The block bounds the owner's life, so the layout below is read after it has gone.
    docuworks::DocuWorksClass owner;
    context_ = ContextBuilder().File(doc).Document(owner.OpenXdw(doc, 1));
    // The page count in the same text already sees the inserted page, because both keywords use
    // the document held open.
    EXPECT_EQ(Evaluate("{%DW_INSERT_DOCUMENT(BOTTOM," + a3 + ")}{%DW_TOTAL_PAGE}"), "3");
    // The context's reference and the callback are dropped before the block ends, so that neither
    // outlives the layer that opened the document.
    context_.RefDwFile.reset();
    callback_.reset();
    // The owner ends without saving.
  }
  // The file still has its two pages: the keyword did not save a document it had not opened.
  EXPECT_EQ(Layout(doc), "2:210,210");
}

TEST_F(AppProtectionAndInsertionKeywordsTest, ImageSizesAndResolutionsGoToUserData) {
  struct Case {
    int width, height, xres, yres;
    Texts entries;
  };
  // Sizes are pixels * 2540 / resolution, in hundredths of a millimetre: 2480 at 300 gives 20997,
  // and 400 at 200 gives 5080. Width goes with the horizontal resolution and Height with the
  // vertical. The two uneven cases show that Resolution is the larger of the two, whichever
  // direction it belongs to.
  const Case cases[] = {
      {2480,
       3508,
       300,
       300,
       {"Width=20997", "Height=29701", "VerRes=300", "HorRes=300", "Resolution=300"}},
      {400,
       400,
       200,
       100,
       {"Width=5080", "Height=10160", "VerRes=100", "HorRes=200", "Resolution=200"}},
      {400,
       400,
       100,
       200,
       {"Width=10160", "Height=5080", "VerRes=200", "HorRes=100", "Resolution=200"}},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    const std::string path =
        documents_.File("画像" + std::to_string(c.xres) + "x" + std::to_string(c.yres) + ".tif");
    const platform::imaging::Image image =
        platform::imaging::Image::Blank(c.width, c.height, 1, c.xres, c.yres);
    // Group 4 compression codes bilevel images only.
    platform::imaging::WriteTiffFile({&image, 1}, path, platform::imaging::TiffCompression::kG4);
    EXPECT_EQ(Evaluate("{%GET_IMAGE_INFORMATION(" + path + ")}"), "");
    Texts entries;
    // The user data lives on across the cases, so an exact match also shows that a later image
    // replaces the earlier values instead of adding to them.
    const auto info = context_.UserData->Thread("ImageInformation");
    for (std::int16_t i = 1; i <= info->Count(); ++i) {
      entries.push_back(info->DataKeyOfNumber(i) + "=" + info->DataValueOfNumber(i));
    }
    EXPECT_EQ(entries, c.entries) << path;
    EXPECT_EQ(messages_.Texts("Msg1"), (Texts{path + "の画像情報を取得しました。"}));
  }

  // A file that is no image is a macro error.
  messages_.Clear();
  const std::string text = documents_.Write("メモ.txt", "no image");
  EXPECT_EQ(Evaluate("<{%GET_IMAGE_INFORMATION(" + text + ")}>", kRuleB), "<>");
  const Texts errors = messages_.Texts("Msg1", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("マクロでエラー発生が発生しました。 GetImageInformation: ", 0), 0u)
      << errors[0];
}

TEST_F(AppProtectionAndInsertionKeywordsTest, TheConversionResultIsReadForTheCurrentSetting) {
  const std::string file = "/in/a.tif";
  context_ = ContextBuilder().File(file).Setting("S1", "設定");
  const std::string call = "{%DW_CREATE_DW_RESULT(P1)}";
  // No step has touched the file.
  EXPECT_EQ(Evaluate(call), "");
  // Another step has, this one not.
  common::analyze::CreateStepNode(context_.AnalyzeData, file, "\\S1\\P2\\")
      ->AddData("True", "Result");
  EXPECT_EQ(Evaluate(call), "False");
  const auto step = common::analyze::CreateStepNode(context_.AnalyzeData, file, "\\S1\\P1\\");
  step->AddData("False", "Result");
  EXPECT_EQ(Evaluate(call), "False");
  // Adding under an existing key replaces the value: the next evaluation answers "True".
  step->AddData("True", "Result");
  EXPECT_EQ(Evaluate(call), "True");
  // The same step key under another setting is another step.
  context_.SetName = "\\S2\\";
  EXPECT_EQ(Evaluate(call), "False");
  EXPECT_TRUE(messages_.All().empty());

  // Without an error trap, a tree that is not shaped as the step writes it raises to the caller.
  context_ = ContextBuilder().File(file).Setting("S1", "設定");
  // The file's key holds a plain value here, where the step would have put a thread.
  context_.AnalyzeData->AddData("not a thread", file);
  EXPECT_THROW(Evaluate(call), common::RaisedError);
}

}  // namespace
}  // namespace veskolm::appmacro
