// The keywords that paste annotations, evaluated against stand-in documents: every kind where it
// was asked for and with what belongs to it, the counts the sticky note and the tool file
// answer, parents, the date stamp's optional width, calls that do not fit, failures that leave
// the file as it was, attribute sets read back from the document, and a document the caller
// holds, which the keywords change but neither save nor close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "DwKeywordTestSupport.h"
#include "common/base/RaisedError.h"
#include "platform/imaging/ImageWriter.h"

namespace veskolm::appmacro {
namespace {

using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using testing::Placed;
using testing::PlacedOnPage;
using testing::StoredDocument;
using Texts = std::vector<std::string>;
using PlacedList = std::vector<Placed>;

// Pastes annotations by evaluating calls, then reads kinds, positions and attributes back from the
// saved file. SetUp leaves a bitmap and a tool file for the calls to name, and each test
// afterwards points context_ at a document of its own. For a path the keyword opens and saves the
// file itself; a held document changes in memory until its holder saves, which is why file bytes
// are compared in places. The last fixture swaps in a mocked API and compares the recorded calls,
// since the order of adding and sizing cannot be seen in a file.
class AppAnnotationPasteKeywordsTest : public testing::AppMacroTest {
 protected:
  void SetUp() override {
    bitmap_ = documents_.File("mark.bmp");
    platform::imaging::WriteBmpFile(platform::imaging::Image::Blank(40, 20, 32, 96, 96), bitmap_);
    // An annotation-tool file holding one date stamp, made by the keyword itself.
    tools_ = documents_.Document("tools.xct", 1);
    // The tool file is itself the document being processed here, so a test has to replace context_
    // before it pastes anything.
    context_ = ContextBuilder().File(tools_);
    // The top field serves as a mark: a stamp that reads "ツール" later on can only have come from
    // this file.
    EXPECT_EQ(Evaluate("{%DW_PASTE_DATESTAMP_ANNOTATION(1,ツール,,0,0,)}"), "");
    // Drops the message of the paste above, so that tests can compare whole message lists.
    messages_.Clear();
  }

  testing::StandInDocuments documents_;
  std::string bitmap_;
  std::string tools_;
};

TEST_F(AppAnnotationPasteKeywordsTest, EveryKindIsPastedWhereAskedWithWhatBelongsToIt) {
  const std::string doc = documents_.Document("paste.xdw", 2);
  context_ = ContextBuilder().File(doc);
  // Every position differs from the next by 100, so a swapped or lost argument shows up. Only the
  // sticky note and the tool file leave text behind, the number of annotations on the page after
  // the paste: 7 and then 8. The backslash before the comma keeps it inside the caption.
  EXPECT_EQ(Evaluate("{%DW_PASTE_TEXT_ANNOTATION(1,一行目\n二行目,1000,2000,)}"
                     "{%DW_PASTE_LINK_ANNOTATION(1,リンク\\,先,1100,2100,)}"
                     "{%DW_PASTE_BITMAP_ANNOTATION(1," + bitmap_ + ",1200,2200)}"
                     "{%DW_PASTE_LINE_ANNOTATION(1,1300,2300,3000,0,)}"
                     "{%DW_PASTE_RECT_ANNOTATION(1,1400,2400,1000,500,)}"
                     "{%DW_PASTE_DATESTAMP_ANNOTATION(1,上,,1500,2500,)}"
                     "[{%DW_PASTE_FUSEN_ANNOTATION(1,1600,2600,2000,1500,)}]"
                     "[{%DW_PASTE_ANNOTATION_TOOL_FILE(1,1700,2700," + tools_ + ",1)}]"),
            "[7][8]");
  EXPECT_EQ(PlacedOnPage(doc, 1),
            (PlacedList{{"TEXT", 1000, 2000}, {"LINK", 1100, 2100}, {"BITMAP", 1200, 2200},
                        {"STRAIGHTLINE", 1300, 2300}, {"RECTANGLE", 1400, 2400},
                        {"STAMP", 1500, 2500}, {"FUSEN", 1600, 2600}, {"STAMP", 1700, 2700}}));
  EXPECT_TRUE(PlacedOnPage(doc, 2).empty());
  StoredDocument stored(doc);
  // The list follows the order of pasting, so index 1 is the link, 4 the rectangle, 5 the date
  // stamp and 7 the stamp from the tool file.
  const auto pasted = stored.Annotations(1);
  EXPECT_EQ(pasted[0]->Text(), "一行目\n二行目");
  EXPECT_EQ(pasted[1]->Caption(), "リンク,先");
  EXPECT_EQ(pasted[4]->Width(), 1000);
  EXPECT_EQ(pasted[4]->Height(), 500);
  EXPECT_EQ(pasted[5]->TopField(), "上");
  EXPECT_EQ(pasted[5]->BottomField(), "");
  EXPECT_EQ(pasted[7]->TopField(), "ツール");
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"テキストアノテーションを貼り付けました。Page : 1",
                   "リンクアノテーションを貼り付けました。Page : 1",
                   "ビットマップアノテーションを貼り付けました。Page : 1",
                   "直線アノテーションを貼り付けました。Page : 1",
                   "矩形アノテーションを貼り付けました。Page : 1",
                   "日付アノテーションを貼り付けました。Page : 1",
                   "付箋アノテーションを貼り付けました。Page : 1",
                   "アノテーションファイルの1番目のアノテーションを貼り付けました。Page : 1"}));
  EXPECT_TRUE(messages_.Texts("Msg2").empty());
}

TEST_F(AppAnnotationPasteKeywordsTest, AnEmptyTextOrCaptionPastesNothingAndOpensNothing) {
  context_ = ContextBuilder().File(documents_.File("missing.xdw"));
  // The file does not exist and page 40000 is beyond the accepted range, yet neither is reported.
  // The empty text is therefore noticed before the page is converted and before anything is
  // opened.
  EXPECT_EQ(Evaluate("[{%DW_PASTE_TEXT_ANNOTATION(1,,0,0,)}{%DW_PASTE_LINK_ANNOTATION(40000,,0,0,s)}]"),
            "[]");
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppAnnotationPasteKeywordsTest, CallsThatDoNotFitStayInTheText) {
  const std::string doc = documents_.Document("fit.xdw", 1);
  context_ = ContextBuilder().File(doc);
  // Each call has one flaw: a space before a number, a page with a decimal point, a negative
  // width, a line break in a set name or in a path, a missing set argument, and an empty tool file
  // name. A line break is accepted in the pasted text itself, as the first paste test shows.
  for (const std::string call :
       {"%DW_PASTE_TEXT_ANNOTATION(1,t, 1,2,)", "%DW_PASTE_TEXT_ANNOTATION(1.0,t,1,2,)",
        "%DW_PASTE_LINE_ANNOTATION(1,0,0,-5,0,)", "%DW_PASTE_RECT_ANNOTATION(1,0,0,1000,1000,名\n前)",
        "%DW_PASTE_BITMAP_ANNOTATION(1,a\nb.bmp,0,0)", "%DW_PASTE_FUSEN_ANNOTATION(1,0,0,600,600)",
        "%DW_PASTE_ANNOTATION_TOOL_FILE(1,0,0,,1)"}) {
    messages_.Clear();
    EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
    // A call that does not fit is told as a keyword that could not be obtained, not as an API
    // error with a detail.
    EXPECT_EQ(messages_.Texts("Msg1"),
              (Texts{"文書からキーワードを取得できませんでした。マクロ = {" + call + "}"}));
  }
  EXPECT_TRUE(PlacedOnPage(doc, 1).empty());
}

TEST_F(AppAnnotationPasteKeywordsTest, ChildrenArePastedUnderTheNumberedTopLevelAnnotation) {
  const std::string doc = documents_.Document("parents.xdw", 1);
  // The group is the first top-level annotation, so it is the parent that number 1 means in the
  // calls below.
  testing::AddGroup(doc, 1, 5000, 6000);
  context_ = ContextBuilder().File(doc);
  // The two tool file calls answer 2 and 3 because children are not counted. At the first there
  // are the group and the wide stamp; the second adds a top-level stamp.
  EXPECT_EQ(Evaluate("{%DW_PASTE_DATESTAMP_ANNOTATION(1,幅,,100,200,,3000)}"
                     "{%DW_PASTE_DATESTAMP_ANNOTATION(1,子,,100,200,,,1)}"
                     "[{%DW_PASTE_ANNOTATION_TOOL_FILE(1,100,200," + tools_ + ",1,1)}]"
                     "[{%DW_PASTE_ANNOTATION_TOOL_FILE(1,100,200," + tools_ + ",1)}]"
                     "{%DW_PASTE_TEXT_ANNOTATION(1,子,300,400,,1)}"),
            "[2][3]");
  StoredDocument stored(doc);
  // With true the children are listed too, directly after their parent. The stamp pasted first
  // therefore comes at index 4, behind the group and its three children.
  const auto read = stored.Annotations(1, true);
  PlacedList placed;
  // For the tool file's child, 100 first becomes 5100 by adding the group's 5000; kept as a
  // relative position, it is read back as 5000 + 5100 = 10100. The other stamp's 100 is read back
  // as 5100.
  for (const auto& a : read) placed.push_back({a->AnnotationType(), a->XPosition(), a->YPosition()});
  // Children are kept relative to their parent and read back as page positions. The tool
  // file's position counts from the parent's; the other kinds pass theirs unchanged.
  EXPECT_EQ(placed, (PlacedList{{"GROUP", 5000, 6000}, {"STAMP", 5100, 6200},
                                {"STAMP", 10100, 12200}, {"TEXT", 5300, 6400},
                                {"STAMP", 100, 200}, {"STAMP", 100, 200}}));
  // The date stamp's width argument sizes the stamp.
  EXPECT_EQ(read[4]->Width(), 3000);
  EXPECT_EQ(read[4]->TopField(), "幅");
  EXPECT_EQ(read[1]->TopField(), "子");
}

TEST_F(AppAnnotationPasteKeywordsTest, FailuresAreStatus4AndLeaveTheFileAsItWas) {
  const std::string doc = documents_.Document("fail.xdw", 1);
  testing::AddGroup(doc, 1, 5000, 6000);
  const std::string text = documents_.Write("note.txt", "not a document");
  const std::string missing = documents_.File("missing.bmp");
  // The whole file is compared byte by byte, so even a save that changed no annotation could be
  // noticed.
  const std::string before = veskolm::testing::TempDir::Read(doc);
  struct Case {
    std::string call;
    std::string detail;  // the start of the reported detail
    // Left empty, the case runs against the common document; only the case that opens a text file
    // sets it.
    std::string file = "";
  };
  // The first three calls miss a limit by one: 99 under 100, 499 under 500 and 240001 over 240000.
  // 40000 does not fit 16 bits and 3000000000 does not fit 32. 2147483000 does fit, but adding the
  // parent's 5000 goes past 2147483647.
  const Case cases[] = {
      {"%DW_PASTE_RECT_ANNOTATION(1,0,0,99,1000,)", "AddAnnotation : 幅には100より小さい値を設定できません。"},
      {"%DW_PASTE_FUSEN_ANNOTATION(1,0,0,499,1000,)", "AddAnnotation : 幅には500より小さい値を設定できません。"},
      {"%DW_PASTE_TEXT_ANNOTATION(1,t,240001,0,)", "AddAnnotation : X座標には240000より大きい値を設定できません。"},
      {"%DW_PASTE_BITMAP_ANNOTATION(1," + missing + ",0,0)", "AddAnnotation : " + missing + "が見つかりません。"},
      {"%DW_PASTE_ANNOTATION_TOOL_FILE(1,0,0," + missing + ",1)", "AddAnnotationFile : " + missing + "が見つかりません。"},
      {"%DW_PASTE_LINE_ANNOTATION(1,0,0,10,10,,5)", "アノテーション番号が不正です。 GetAnnotationHandleFromNo : "},
      {"%DW_PASTE_TEXT_ANNOTATION(40000,t,0,0,)", common::RuntimeErrorText(common::kErrOverflow)},
      {"%DW_PASTE_RECT_ANNOTATION(1,3000000000,0,1000,1000,)", common::RuntimeErrorText(common::kErrOverflow)},
      {"%DW_PASTE_ANNOTATION_TOOL_FILE(1,0,0," + tools_ + ",40000)", common::RuntimeErrorText(common::kErrOverflow)},
      {"%DW_PASTE_ANNOTATION_TOOL_FILE(1,2147483000,0," + tools_ + ",1,1)", common::RuntimeErrorText(common::kErrOverflow)},
      {"%DW_PASTE_FUSEN_ANNOTATION(1,0,0,1000,1000,桃)", common::RuntimeErrorText(common::kErrTypeMismatch)},
      {"%DW_PASTE_RECT_ANNOTATION(1,0,0,1000,1000,平)", common::RuntimeErrorText(common::kErrObjectNotSet)},
      {"%DW_PASTE_TEXT_ANNOTATION(1,t,0,0,)", "OpenXdw : DocuWorks文書以外はオープンできません。", text},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    // A new context for every case also means new user data, so both sets are filled again each
    // time round.
    context_ = ContextBuilder().File(c.file.empty() ? doc : c.file);
    // "桃" is a proper set whose colour cannot be converted, which gives the type mismatch. "平" is
    // a single value and not a set, which gives the error for a missing object.
    context_.UserData->CreateThread("桃")->AddData("pink", "FillColor");
    context_.UserData->AddData("plain", "平");
    EXPECT_EQ(Evaluate("{" + c.call + "}", kRuleA), "{" + c.call + "}");
    testing::ExpectOneDocumentError(messages_, c.call, c.detail);
    EXPECT_EQ(veskolm::testing::TempDir::Read(doc), before) << c.call;
  }
  // A failed call must also let go of the document. OpenCheck answers false while a document is
  // held open, as the test with a holder shows.
  EXPECT_TRUE(docuworks::DocuWorksClass().OpenCheck(doc));
}

TEST_F(AppAnnotationPasteKeywordsTest, PastedAnnotationsReadBackWithTheAttributesOfTheirSet) {
  const std::string doc = documents_.Document("sets.xdw", 1);
  context_ = ContextBuilder().File(doc);
  // Sets are filled before the pastes that name them, since evaluation runs from left to right.
  // "rectset1" finds RectSet1, so set names match regardless of case, and the last paste names a
  // set that was never filled.
  EXPECT_EQ(Evaluate("{%SET_U(FontSet1,FontSize,10.5)}{%SET_U(FontSet1,ForeColor,赤)}"
                     "{%SET_U(FontSet1,FontName,ＭＳ 明朝)}"
                     "{%SET_U(RectSet1,BorderStyle,なし)}{%SET_U(RectSet1,FillColor,黄)}"
                     "{%SET_U(RectSet1,FillStyle,する)}{%SET_U(RectSet1,BorderWidth,3.5)}"
                     "{%SET_U(StampSet1,DateField_FirstChar,')}{%SET_U(StampSet1,YearField,令和)}"
                     "{%SET_U(StampSet1,BorderColor,青)}"
                     "{%DW_PASTE_TEXT_ANNOTATION(1,本文,100,100,FontSet1)}"
                     "{%DW_PASTE_RECT_ANNOTATION(1,200,200,1000,1000,rectset1)}"
                     "{%DW_PASTE_DATESTAMP_ANNOTATION(1,承認,,300,300,StampSet1)}"
                     "{%DW_PASTE_TEXT_ANNOTATION(1,既定,400,400,無い組)}"),
            "");
  StoredDocument stored(doc);
  const auto read = stored.Annotations(1);
  // Stops the test here if a paste is missing, because the checks below index the list directly.
  ASSERT_EQ(read.size(), 4u);
  EXPECT_DOUBLE_EQ(read[0]->FontSize(), 10.5);
  // Colours are numbers with red in the lowest byte: red is 255, yellow 255 + 255 * 256 = 65535,
  // and blue 255 * 65536 = 16711680.
  EXPECT_EQ(read[0]->ForeColor(), 255);
  EXPECT_EQ(read[0]->FontName(), "ＭＳ 明朝");
  EXPECT_EQ(read[1]->BorderStyle(), 0);
  EXPECT_EQ(read[1]->FillColor(), 65535);
  EXPECT_EQ(read[1]->FillStyle(), 1);
  // Border widths are whole numbers, so 3.5 from the set is rounded to 4, whereas the font size
  // keeps its fraction.
  EXPECT_EQ(read[1]->BorderWidth(), 4);
  EXPECT_EQ(read[2]->DateField_FirstChar(), "'");
  EXPECT_EQ(read[2]->YearField(), "令和");
  // No entry of the set names the date style; it is checked beside the year field that the set
  // does give.
  EXPECT_EQ(read[2]->DateStyle(), 1);
  EXPECT_EQ(read[2]->BorderColor(), 16711680);
  // A set that does not exist applies nothing.
  EXPECT_EQ(read[3]->Text(), "既定");
  // The defaults themselves are not pinned down. It is enough that the values of FontSet1, used
  // earlier in the same text, have not carried over.
  EXPECT_NE(read[3]->ForeColor(), 255);
  EXPECT_NE(read[3]->FontName(), "ＭＳ 明朝");
}

TEST_F(AppAnnotationPasteKeywordsTest, AHeldDocumentIsChangedButNeitherSavedNorClosed) {
  const std::string doc = documents_.Document("held.xdw", 1);
  const std::string before = veskolm::testing::TempDir::Read(doc);
  docuworks::DocuWorksClass holder;
  context_ = ContextBuilder().File(doc).Document(holder.OpenXdw(doc, 1));
  // The rectangle leaves no text and the sticky note answers 2, so the count includes the
  // rectangle that is still unsaved.
  EXPECT_EQ(Evaluate("{%DW_PASTE_RECT_ANNOTATION(1,10,20,1000,1000,)}"
                     "{%DW_PASTE_FUSEN_ANNOTATION(1,30,40,1000,1000,)}",
                     kRuleB),
            "2");
  // The evaluator went on with the very object it was given and did not open a second one.
  EXPECT_EQ(callback_->Context().RefDwFile, context_.RefDwFile);
  EXPECT_FALSE(holder.OpenCheck(doc));
  // Compared before the holder saves; the same pastes reach the file only through the SaveDocument
  // call below.
  EXPECT_EQ(veskolm::testing::TempDir::Read(doc), before);
  // The pastes left no objects in the document's list.
  docuworks::DocuWorksFileClass& held = *context_.RefDwFile;
  EXPECT_EQ(held.RefDwAnnotationData()->Count(), 0);
  held.SaveDocument();
  EXPECT_EQ(PlacedOnPage(doc, 1), (PlacedList{{"RECTANGLE", 10, 20}, {"FUSEN", 30, 40}}));
}

// The date stamp's two optional trailing numbers, against a mocked document API that records
// how the stamp is added and sized.
class AppDateStampArgumentsTest : public testing::MockedDocumentApiTest {
 protected:
  // Default actions write each call into calls_ in the order it happens. They set no expectation
  // on how often a method runs; the comparison of the list decides that.
  AppDateStampArgumentsTest() {
    using ::testing::_;
    // Every lookup of a parent yields 77, so "under 77" in the record proves that the parent's
    // number was turned into a handle and not passed on as it was.
    ON_CALL(*api_, GetAnnoInfoAnnotationHandle()).WillByDefault(::testing::Return(77));
    ON_CALL(*api_, AddAnnotation(_, _, _, _)).WillByDefault([this](int type, int page, int x, int y) {
      calls_.push_back("add " + std::to_string(type) + " page " + std::to_string(page) + " at " +
                       std::to_string(x) + "," + std::to_string(y));
    });
    ON_CALL(*api_, AddAnnotationOnParentAnnotation(_, _, _, _))
        .WillByDefault([this](int type, std::int32_t parent, int x, int y) {
          calls_.push_back("add " + std::to_string(type) + " under " + std::to_string(parent) +
                           " at " + std::to_string(x) + "," + std::to_string(y));
        });
    ON_CALL(*api_, SetAnnotationSize(_, _)).WillByDefault([this](int width, int height) {
      calls_.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    });
  }
};

TEST_F(AppDateStampArgumentsTest, OneTrailingNumberIsTheWidthAndASecondTheParent) {
  struct Case {
    std::string arguments;
    Texts calls;
  };
  // The first number after the set is the width and the second the parent. An empty width with
  // parent 2 adds under the parent and never sizes, while 2500 with parent 2 does both, adding
  // first. The height is passed as 0. A comma with nothing behind it counts as no width at all.
  const Case cases[] = {
      {"1,a,b,100,200,,3000", {"add 6 page 1 at 100,200", "size 3000x0"}},
      {"1,a,b,100,200,,,2", {"add 6 under 77 at 100,200"}},
      {"1,a,b,100,200,set,2500,2", {"add 6 under 77 at 100,200", "size 2500x0"}},
      {"1,a,b,100,200,set,", {"add 6 page 1 at 100,200"}},
      {"1,a,b,100,200,set", {"add 6 page 1 at 100,200"}},
  };
  for (const Case& c : cases) {
    // The record belongs to the fixture and would otherwise carry the calls of the previous case
    // into this comparison.
    calls_.clear();
    EXPECT_EQ(Evaluate("{%DW_PASTE_DATESTAMP_ANNOTATION(" + c.arguments + ")}"), "") << c.arguments;
    EXPECT_EQ(calls_, c.calls) << c.arguments;
  }
}

}  // namespace
}  // namespace veskolm::appmacro
