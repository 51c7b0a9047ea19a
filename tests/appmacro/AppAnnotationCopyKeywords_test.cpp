// Annotation display, annotations and attributes taken over from another document, and text
// positions written into user data, through the evaluator against stand-in documents; a
// document opened by the keyword is saved, one held by the caller is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/xdw/AnsiText.h"
#include "xdwapi.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using Texts = std::vector<std::string>;

// Evaluates keyword calls and judges each by the text it leaves, by the messages it sends and by
// what has reached the document or the user data. The static readers reopen a path through a
// DocuWorksClass of their own, so they see only what was saved, never what merely changed in an
// open document. The second fixture builds a page with OCR text and reads its results out of
// context_.UserData instead. messages_ and the user data collect across evaluations within a test,
// so a check depends on the last Clear and on the last rebuilding of context_.
class AppAnnotationCopyKeywordsTest : public AppMacroTest {
 protected:
  // Whether the document shows its annotations (1) or hides them (0).
  static int Shown(const std::string& path) {
    docuworks::DocuWorksClass layer;
    const auto file = layer.OpenXdw(path, 0);
    // The information is loaded before the flag is asked for; the check on a held document further
    // down keeps the same order.
    file->GetDocumentInformation();
    return file->ShowAnnotations();
  }
  static int Annotations(const std::string& path) {
    docuworks::DocuWorksClass layer;
    const auto file = layer.OpenXdw(path, 0);
    // Loads page 1, so the count answered is that page's alone. The documents counted here have a
    // single page.
    file->GetPageInformation(1);
    return file->PageAnnotations();
  }
  static std::string Attribute(const std::string& path, const std::string& name) {
    docuworks::DocuWorksClass layer;
    return layer.OpenXdw(path, 0)->GetDocumentAttribute(name);
  }

  testing::StandInDocuments documents_;
};

// The argument is taken in any mix of upper and lower case. Each evaluation opens the file by its
// path, changes it and saves it, which is why the flag can be checked from disk after each step.
TEST_F(AppAnnotationCopyKeywordsTest, AnnotationsAreShownOrHiddenAndSaved) {
  const std::string doc = documents_.Document("本体.xdw", 1);
  context_ = ContextBuilder().File(doc);
  EXPECT_EQ(Evaluate("{%DW_SHOW_AND_HIDE_ANNOTATION(hide)}"), "");
  EXPECT_EQ(Shown(doc), 0);
  EXPECT_EQ(Evaluate("{%DW_SHOW_AND_HIDE_ANNOTATION(Show)}"), "");
  EXPECT_EQ(Shown(doc), 1);
  // Both calls in one text are carried out, left to right. The messages are not cleared in
  // between, so the list below holds four: one from each of the two earlier evaluations and two
  // from this one.
  EXPECT_EQ(Evaluate("{%DW_SHOW_AND_HIDE_ANNOTATION(HIDE)}{%DW_SHOW_AND_HIDE_ANNOTATION(show)}"),
            "");
  EXPECT_EQ(
      messages_.Texts("Msg1"),
      (Texts{"アノテーションを非表示状態にしました。", "アノテーションを表示状態にしました。",
             "アノテーションを非表示状態にしました。", "アノテーションを表示状態にしました。"}));

  // Any other word is refused before the document is opened (here it is not even there).
  messages_.Clear();
  context_ = ContextBuilder().File(documents_.File("無い.xdw"));
  // Under kRuleA a refused call stays in the text as written, while under kRuleB, used further
  // down, it is replaced by nothing.
  EXPECT_EQ(Evaluate("<{%DW_SHOW_AND_HIDE_ANNOTATION(ON)}>", kRuleA),
            "<{%DW_SHOW_AND_HIDE_ANNOTATION(ON)}>");
  EXPECT_EQ(messages_.Texts("Msg1", "ERR"),
            (Texts{"APIでエラーが発生しました。 内容 = DW_SHOW_AND_HIDE_ANNOTATIONの引数には"
                   "SHOWまたはHIDEを指定してください。 マクロ = "
                   "{%DW_SHOW_AND_HIDE_ANNOTATION(ON)}"}));

  // A document held by the caller changes there and is saved by its owner alone.
  {
    docuworks::DocuWorksClass owner;
    // The document is opened for changing (1) and handed over through the context, so the keyword
    // works on this object instead of opening the path itself.
    context_ = ContextBuilder().File(doc).Document(owner.OpenXdw(doc, 1));
    EXPECT_EQ(Evaluate("{%DW_SHOW_AND_HIDE_ANNOTATION(HIDE)}"), "");
    context_.RefDwFile->GetDocumentInformation();
    EXPECT_EQ(context_.RefDwFile->ShowAnnotations(), 0);
    // The context and the callback can both refer to the held document. Both let go before the
    // owner leaves the scope, so that the reopening below meets a closed file.
    context_.RefDwFile.reset();
    callback_.reset();
  }
  // The last state saved was "show", from the two-call text above. Had the keyword saved the held
  // document, this would read 0.
  EXPECT_EQ(Shown(doc), 1);
}

TEST_F(AppAnnotationCopyKeywordsTest, AnnotationsAndAttributesAreTakenOverFromAnotherFile) {
  const std::string source = documents_.Document("元.xdw", 1);
  {
    docuworks::DocuWorksClass layer;
    const auto file = layer.OpenXdw(source, 1);
    file->AddTextAnnotation(1, 1000, 1000, 0);
    file->AddTextAnnotation(1, 2000, 2000, 0);
    // The leading % marks a summary attribute; the next name, without it, is a user attribute.
    // SUMMARY and USER select between these two.
    file->SetDocumentAttribute("%Title", "見積書", "STRING");
    file->SetDocumentAttribute("部署", "経理", "STRING");
    // The keyword reads the source by its path, so the annotations and attributes have to be in
    // the file before the calls run.
    file->SaveDocument();
  }
  struct Case {
    std::string kinds;
    std::string title;
    std::string section;
    std::string label;
  };
  // A kind counts when its word occurs anywhere in the argument: "xSUMMARYx" copies the summary
  // just as "SUMMARY" does. The order of the words does not matter either, since the message names
  // the summary first even for "USER|SUMMARY".
  const Case cases[] = {
      {"SUMMARY", "見積書", "", "概要"},
      {"USER", "", "経理", "文書属性属性"},
      {"USER|SUMMARY", "見積書", "経理", "概要及び文書属性属性"},
      {"xSUMMARYx", "見積書", "", "概要"},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    // Each case gets a new target, so nothing copied by an earlier case can satisfy a later one.
    // Four characters of the kinds plus the label are enough to tell the names apart, as in "SUMM"
    // and "xSUM", and they keep the "|" out of the file name.
    const std::string doc = documents_.Document("先" + c.kinds.substr(0, 4) + c.label + ".xdw", 1);
    context_ = ContextBuilder().File(doc);
    EXPECT_EQ(Evaluate("{%DW_COPY_ATTRIBUTE(" + source + "," + c.kinds + ")}"), "") << c.kinds;
    EXPECT_EQ(Attribute(doc, "%Title"), c.title) << c.kinds;
    EXPECT_EQ(Attribute(doc, "部署"), c.section) << c.kinds;
    // The source holds two annotations, so 0 shows that copying attributes leaves them behind. The
    // annotation copy below is checked the other way round, with an empty title.
    EXPECT_EQ(Annotations(doc), 0);
    EXPECT_EQ(messages_.Texts("Msg1"), (Texts{c.label + "を" + source + "からコピーしました。"}));
  }

  const std::string doc = documents_.Document("先.xdw", 1);
  context_ = ContextBuilder().File(doc);
  messages_.Clear();
  EXPECT_EQ(Evaluate("{%DW_COPY_ANNOTATION(" + source + ")}"), "");
  EXPECT_EQ(Annotations(doc), 2);
  EXPECT_EQ(Attribute(doc, "%Title"), "");
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"アノテーションを" + source + "からコピーしました。"}));
}

TEST_F(AppAnnotationCopyKeywordsTest, AMissingSourceOrUnknownKindsAreRefusedFirst) {
  const std::string source = documents_.Document("元.xdw", 1);
  const std::string missing = documents_.File("無い.xdw");
  // The current file is missing too: the refusal comes before it is opened.
  context_ = ContextBuilder().File(documents_.File("処理中.xdw"));
  struct Case {
    std::string call;
    std::string detail;
  };
  // The first two calls fail on the source file. The third names one that exists, so its second
  // argument is what gets refused: the kinds are matched in upper case only.
  const Case cases[] = {
      {"%DW_COPY_ANNOTATION(" + missing + ")",
       "DW_COPY_ANNOTATIONの引数で指定されたファイルが見つかりません。File=\"" + missing + "\""},
      {"%DW_COPY_ATTRIBUTE(" + missing + ",USER)",
       "DW_COPY_ATTRIBUTEの引数で指定されたファイルが見つかりません。File=\"" + missing + "\""},
      {"%DW_COPY_ATTRIBUTE(" + source + ",summary)",
       "DW_COPY_ATTRIBUTEの2番目の引数にはSUMMARY、USER、SUMMARY|"
       "USERのいずれかを指定してください。"},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    EXPECT_EQ(Evaluate("<{" + c.call + "}>", kRuleB), "<>");
    EXPECT_EQ(
        messages_.Texts("Msg1", "ERR"),
        (Texts{"APIでエラーが発生しました。 内容 = " + c.detail + " マクロ = {" + c.call + "}"}));
  }
}

class AppTextPositionKeywordTest : public AppMacroTest {
 protected:
  // A scanned page whose OCR text has three lines: "請求書", then "請求" and "書" below it, so
  // that "請求書" is found once on one line and once across two.
  std::string ScannedDocument() {
    const std::string tiff = documents_.File("scan.tif");
    // Group 4 compression encodes two-level images, so the page is made with one bit per pixel.
    const platform::imaging::Image page = platform::imaging::Image::Blank(827, 1169, 1, 100, 100);
    platform::imaging::WriteTiffFile({&page, 1}, tiff, platform::imaging::TiffCompression::kG4);
    const std::string path = documents_.File("scan.xdw");
    XDW_CREATE_OPTION fit{};
    fit.nSize = sizeof fit;
    fit.nFitImage = XDW_CREATE_FIT;
    // Fatal assertions need a function that returns void. This one returns the path, so a failed
    // step is reported and the following steps still run.
    EXPECT_EQ(XDW_CreateXdwFromImageFile(tiff.c_str(), path.c_str(), &fit, nullptr), 0);
    XDW_DOCUMENT_HANDLE h = 0;
    XDW_OPEN_MODE mode{sizeof mode, XDW_OPEN_UPDATE};
    EXPECT_EQ(XDW_OpenDocumentHandle(path.c_str(), &h, &mode), 0);
    // The OCR call takes ANSI text. The string and the rectangles are passed as pointers and must
    // live until XDW_SetOcrData has returned.
    std::string text = platform::xdw::Utf8ToAnsi("請求書\r\n請求\r\n書");
    // One rectangle per line of the text, in the same order, as left, top, right and bottom. The
    // count in the structure below has to match both.
    XDW_RECT lines[3] = {
        {1000, 2000, 4000, 3000}, {1000, 4000, 3000, 5000}, {1000, 6000, 2000, 7000}};
    XDW_OCR_TEXTINFO info{XDW_SIZE_OCR_TEXTINFO, 0, 0, 128, text.data(), 3, lines};
    EXPECT_EQ(XDW_SetOcrData(h, 1, &info, nullptr), 0);
    // The keyword opens the file by its path, so the OCR text must be written out before the
    // handle is closed.
    EXPECT_EQ(XDW_SaveDocument(h, nullptr), 0);
    XDW_CloseDocumentHandle(h, nullptr);
    return path;
  }
  // A user-data thread as "key=value" entries joined by ",".
  std::string Thread(const std::string& name) const {
    const auto node = context_.UserData->Thread(name);
    std::string entries;
    // Entries are numbered from 1. Joining them by number makes the comparisons cover the order of
    // the keys as well as their values.
    for (std::int16_t i = 1; i <= node->Count(); ++i) {
      entries += (i > 1 ? "," : "") + node->DataKeyOfNumber(i) + "=" + node->DataValueOfNumber(i);
    }
    return entries;
  }

  testing::StandInDocuments documents_;
};

TEST_F(AppTextPositionKeywordTest, EveryRectangleIsWrittenAndEachHitsLastCarriesTheMergedBox) {
  const std::string doc = ScannedDocument();
  context_ = ContextBuilder().File(doc);
  // The last argument widens each rectangle on every side. With 50, the line from 1000,2000 to
  // 4000,3000 becomes X 950, Y 1950, width 3000 + 100 and height 1000 + 100.
  EXPECT_EQ(Evaluate("{%DW_GET_TEXT_POSITION(1,請求書,Hit,0,0,0,50)}"), "");
  EXPECT_EQ(Thread("Hit_1"),
            "X=950,Y=1950,Width=3100,Height=1100,Status=0,WordIndex=1,WordCount=2,RectIndex=1,"
            "RectCount=1,MergeRectX=950,MergeRectY=1950,MergeRectWidth=3100,MergeRectHeight=1100");
  EXPECT_EQ(Thread("Hit_2"),
            "X=950,Y=3950,Width=2100,Height=1100,Status=0,WordIndex=2,WordCount=2,RectIndex=1,"
            "RectCount=2");
  // The merged box spans both lines of the second hit, 1000,4000 to 3000,7000, and is widened
  // once: 950,3950 with width 2100 and height 3100. Only the last rectangle of a hit has these
  // keys, so Hit_2 above goes without.
  EXPECT_EQ(Thread("Hit_3"),
            "X=950,Y=5950,Width=1100,Height=1100,Status=0,WordIndex=2,WordCount=2,RectIndex=2,"
            "RectCount=2,MergeRectX=950,MergeRectY=3950,MergeRectWidth=2100,MergeRectHeight=3100");
  // Rectangles are counted, not hits: two hits give three here.
  EXPECT_EQ(Thread("Hit"), "Count=3");
  EXPECT_EQ(messages_.Texts("Msg1"), (Texts{"テキスト検索を行いました。 Page : 1"}));

  // A search that finds nothing counts 0 and leaves the earlier rectangles where they were.
  EXPECT_EQ(Evaluate("{%DW_GET_TEXT_POSITION(01,見積書,hit,1,1,1,0)}"), "");
  // "hit" reached the thread "Hit", so names match regardless of case. Because old rectangles
  // remain, a reader has to go by Count and not by whether Hit_1 exists.
  EXPECT_EQ(Thread("Hit"), "Count=0");
  EXPECT_TRUE(context_.UserData->Exists("Hit_3"));
  // An empty text fits the call; the document API refuses to search for it.
  EXPECT_EQ(Evaluate("<{%DW_GET_TEXT_POSITION(1,,Empty,0,0,0,0)}>", kRuleB), "<>");
  EXPECT_FALSE(context_.UserData->Exists("Empty"));
}

TEST_F(AppTextPositionKeywordTest, CallsThatDoNotFitStayAndFailuresAreStatus4) {
  const std::string doc = ScannedDocument();
  context_ = ContextBuilder().File(doc);
  // Each call breaks one condition: a flag other than 0 or 1, six arguments instead of seven, and
  // a page that is not a number. Such calls stay in the text even under kRuleB, which removes
  // calls that fit but fail.
  for (const char* call :
       {"%DW_GET_TEXT_POSITION(1,請求書,Hit,2,0,0,0)", "%DW_GET_TEXT_POSITION(1,請求書,Hit,0,0,0)",
        "%DW_GET_TEXT_POSITION(x,請求書,Hit,0,0,0,0)"}) {
    EXPECT_EQ(Evaluate(std::string("{") + call + "}", kRuleB), std::string("{") + call + "}");
  }
  messages_.Clear();
  // The call is well formed, but the document has one page only, so the failure comes from the
  // document API.
  EXPECT_EQ(Evaluate("<{%DW_GET_TEXT_POSITION(2,請求書,Hit,0,0,0,0)}>", kRuleB), "<>");
  const Texts errors = messages_.Texts("Msg1", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  // Only the start is compared, because the rest of the detail is the API's own wording.
  EXPECT_EQ(errors[0].rfind("APIでエラーが発生しました。 内容 = GetTextPosition : ", 0), 0u)
      << errors[0];
  EXPECT_FALSE(context_.UserData->Exists("Hit"));
}

}  // namespace
}  // namespace veskolm::appmacro
