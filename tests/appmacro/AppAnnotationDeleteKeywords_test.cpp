// The keywords that delete annotations, evaluated against a stand-in document that holds every
// kind: exactly the annotations selected by kind, text or date stamp (and inside an area when
// one is named) go, on the page asked for only; the checks of the sets come before the document
// is opened; a document opened here is saved also when nothing went; and a document the caller
// holds, whose annotation list is read afresh before the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "DwKeywordTestSupport.h"
#include "common/base/RaisedError.h"

namespace veskolm::appmacro {
namespace {

using testing::ContextBuilder;
using testing::kRuleB;
using testing::Placed;
using testing::PlacedOnPage;
using Texts = std::vector<std::string>;
using PlacedList = std::vector<Placed>;

// Page 1, in this order: texts "請求書 A" and "見積", a group holding a text "請求", date stamps
// 承認/山田 and 却下, a rectangle, a sticky note, a link captioned "請求". Page 2: a text
// "請求書 B".
const PlacedList kPageOne{{"TEXT", 1000, 1000},  {"TEXT", 5000, 5000},    {"GROUP", 7000, 7000},
                          {"STAMP", 2000, 2000}, {"STAMP", 8000, 8000},   {"RECTANGLE", 3000, 3000},
                          {"FUSEN", 4000, 4000}, {"LINK", 6000, 6000}};
const PlacedList kPageTwo{{"TEXT", 1000, 1000}};

PlacedList Without(const PlacedList& all, const std::vector<std::size_t>& gone) {
  PlacedList left;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (std::find(gone.begin(), gone.end(), i) == gone.end()) left.push_back(all[i]);
  }
  return left;
}

class AppAnnotationDeleteKeywordsTest : public testing::AppMacroTest {
 protected:
  // A fresh document of the fixture's annotations.
  std::string Fixture() {
    const std::string doc = documents_.Document("del" + std::to_string(++made_) + ".xdw", 2);
    context_ = ContextBuilder().File(doc);
    testing::AddGroup(doc, 1, 7000, 7000);
    EXPECT_EQ(Evaluate("{%DW_PASTE_TEXT_ANNOTATION(1,請求書 A,1000,1000,)}"
                       "{%DW_PASTE_TEXT_ANNOTATION(1,見積,5000,5000,)}"
                       "{%DW_PASTE_TEXT_ANNOTATION(1,請求,10,10,,1)}"
                       "{%DW_PASTE_DATESTAMP_ANNOTATION(1,承認,山田,2000,2000,)}"
                       "{%DW_PASTE_DATESTAMP_ANNOTATION(1,却下,,8000,8000,)}"
                       "{%DW_PASTE_RECT_ANNOTATION(1,3000,3000,1000,1000,)}"
                       "[{%DW_PASTE_FUSEN_ANNOTATION(1,4000,4000,1000,1000,)}]"
                       "{%DW_PASTE_LINK_ANNOTATION(1,請求,6000,6000,)}"
                       "{%DW_PASTE_TEXT_ANNOTATION(2,請求書 B,1000,1000,)}"),
              "[7]");
    // The group came first; the later ones follow in the order pasted.
    PlacedList placed = PlacedOnPage(doc, 1);
    std::rotate(placed.begin(), placed.begin() + 1, placed.begin() + 3);
    EXPECT_EQ(placed, kPageOne);
    messages_.Clear();
    return doc;
  }

  testing::StandInDocuments documents_;
  int made_ = 0;
};

TEST_F(AppAnnotationDeleteKeywordsTest, ExactlyTheSelectedAnnotationsOfThePageGo) {
  // Page 1 in the order the document keeps it: the group first.
  const auto order = [](const PlacedList& list) {
    PlacedList kept = list;
    const auto group = std::find(kept.begin(), kept.end(), Placed{"GROUP", 7000, 7000});
    if (group != kept.end()) std::rotate(kept.begin(), group, group + 1);
    return kept;
  };
  struct Case {
    std::string text;
    std::vector<std::size_t> gone;  // positions in kPageOne
  };
  const Case cases[] = {
      {"{%SET_U(型,ALL,)}{%DW_DEL_ANNO_TYPE(1,型)}", {0, 1, 2, 3, 4, 5, 6, 7}},
      {"{%SET_U(型,text,)}{%SET_U(型,Stamp,)}{%DW_DEL_ANNO_TYPE(1,型)}", {0, 1, 3, 4}},
      {"{%SET_U(型,GROUP,)}{%SET_U(型,FUSEN,)}{%SET_U(型,LINK,)}{%DW_DEL_ANNO_TYPE(1,型,)}", {2, 6, 7}},
      // The area's edges belong to it.
      {"{%SET_U(型,ALL,)}{%SET_U(域,StartX,1000)}{%SET_U(域,StartY,1000)}{%SET_U(域,EndX,3000)}"
       "{%SET_U(域,EndY,3000)}{%DW_DEL_ANNO_TYPE(1,型,域)}",
       {0, 3, 5}},
      {"{%SET_U(型,ALL,)}{%SET_U(域,StartX,1000)}{%SET_U(域,StartY,1001)}{%SET_U(域,EndX,2999.4)}"
       "{%SET_U(域,EndY,3000)}{%DW_DEL_ANNO_TYPE(1,型,域)}",
       {3}},
      // Text annotations only: not the link's caption, the stamp or the text inside the group.
      {"{%DW_DEL_ANNO_TEXT(1,/請求/)}", {0}},
      {"{%DW_DEL_ANNO_TEXT(1,/^見/)}", {1}},
      {"{%DW_DEL_ANNO_TEXT(1,/請求書 [A\\,B]/i)}", {0}},
      {"{%DW_DEL_ANNO_TEXT(1,/./)}", {0, 1}},
      // Date stamps by their tagged fields.
      {"{%DW_DEL_ANNO_STAMP(1,/<Top>承認<\\/Top>/)}", {3}},
      {"{%DW_DEL_ANNO_STAMP(1,/山田/)}", {3}},
      {"{%DW_DEL_ANNO_STAMP(1,/^承認/)}", {}},
      {"{%DW_DEL_ANNO_STAMP(1,/<Bottom><\\/Bottom>/)}", {4}},
      {"{%DW_DEL_ANNO_STAMP(1,/請求/)}", {}},
      {"{%DW_DEL_ANNO_STAMP(1,not an expression)}", {}},
  };
  for (const Case& c : cases) {
    const std::string doc = Fixture();
    const ino_t before = testing::FileIdentity(doc);
    EXPECT_EQ(Evaluate(c.text), "") << c.text;
    EXPECT_EQ(PlacedOnPage(doc, 1), order(Without(kPageOne, c.gone))) << c.text;
    EXPECT_EQ(PlacedOnPage(doc, 2), kPageTwo) << c.text;
    // Saved also when nothing went.
    EXPECT_NE(testing::FileIdentity(doc), before) << c.text;
    EXPECT_EQ(messages_.Texts("Msg1").size(), c.gone.size()) << c.text;
  }
}

TEST_F(AppAnnotationDeleteKeywordsTest, EachRemovalIsToldWithItsKindAndPosition) {
  const std::string doc = Fixture();
  EXPECT_EQ(Evaluate("{%DW_DEL_ANNO_STAMP(1,/./)}{%DW_DEL_ANNO_TEXT(2,/B/)}"), "");
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"アノテーションを削除しました。Page : 1 Type : STAMP X : 2000 Y : 2000",
                   "アノテーションを削除しました。Page : 1 Type : STAMP X : 8000 Y : 8000",
                   "アノテーションを削除しました。Page : 2 Type : TEXT X : 1000 Y : 1000"}));
  EXPECT_TRUE(messages_.Texts("Msg2").empty());
  EXPECT_TRUE(PlacedOnPage(doc, 2).empty());
}

TEST_F(AppAnnotationDeleteKeywordsTest, SetsAreCheckedBeforeTheDocumentIsOpened) {
  const std::string missing = documents_.File("missing.xdw");
  const std::string key = "の座標指定ユーザデータには、StartX,StartY,EndX,EndYをキーとした座標を";
  struct Case {
    std::string sets;
    std::string call;
    std::string detail;
  };
  const Case cases[] = {
      {"", "%DW_DEL_ANNO_TYPE(1,無い型)",
       "DW_DEL_ANNO_TYPEのタイプにはタイプが定義されたユーザデータの名前を指定してください。"},
      {"{%SET_U(型,ALL,)}", "%DW_DEL_ANNO_TYPE(1,型,無い域)",
       "DW_DEL_ANNO_TYPEの座標指定には座標が定義されたユーザデータの名前を指定してください。"},
      {"", "%DW_DEL_ANNO_TEXT(1,/a/,無い域)",
       "DW_DEL_ANNO_TEXTの座標指定には座標が定義されたユーザデータの名前を指定してください。"},
      {"{%SET_U(域,StartY,0)}{%SET_U(域,EndX,1)}{%SET_U(域,EndY,1)}", "%DW_DEL_ANNO_STAMP(1,/a/,域)",
       "DW_DEL_ANNO_STAMP" + key + "設定してください。"},
      {"{%SET_U(域,StartX,0)}{%SET_U(域,StartY,0)}{%SET_U(域,EndX,1)}{%SET_U(域,EndY,下)}",
       "%DW_DEL_ANNO_TEXT(1,/a/,域)", "DW_DEL_ANNO_TEXT" + key + "数値で設定してください。"},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    context_ = ContextBuilder().File(missing);
    EXPECT_EQ(Evaluate(c.sets + "{" + c.call + "}"), "{" + c.call + "}");
    EXPECT_EQ(messages_.Texts("Msg1"),
              (Texts{"APIでエラーが発生しました。 内容 = " + c.detail + " マクロ = {" + c.call + "}"}));
  }
}

TEST_F(AppAnnotationDeleteKeywordsTest, OtherFailuresAreStatus4AndRemoveNothing) {
  const std::string doc = Fixture();
  const std::string text = documents_.Write("note.txt", "not a document");
  const ino_t before = testing::FileIdentity(doc);
  struct Case {
    std::string file;
    std::string call;
    std::string detail;
  };
  const Case cases[] = {
      {text, "%DW_DEL_ANNO_TEXT(1,/a/)", "OpenXdw : DocuWorks文書以外はオープンできません。"},
      {doc, "%DW_DEL_ANNO_TEXT(40000,/a/)", common::RuntimeErrorText(common::kErrOverflow)},
      {doc, "%DW_DEL_ANNO_STAMP(3,/a/)", "GetPageInformation"},
      {doc, "%DW_DEL_ANNO_TYPE(1,平)", common::RuntimeErrorText(common::kErrObjectNotSet)},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    context_ = ContextBuilder().File(c.file);
    context_.UserData->AddData("plain", "平");
    EXPECT_EQ(Evaluate("{" + c.call + "}"), "{" + c.call + "}");
    testing::ExpectOneDocumentError(messages_, c.call, c.detail);
  }
  EXPECT_EQ(testing::FileIdentity(doc), before);

  // Calls that do not fit are not evaluated.
  for (const std::string call : {"%DW_DEL_ANNO_TYPE(a,型)", "%DW_DEL_ANNO_TEXT(1)",
                                 "%DW_DEL_ANNO_STAMP(1,)"}) {
    messages_.Clear();
    EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
    EXPECT_EQ(messages_.Texts("Msg1"),
              (Texts{"文書からキーワードを取得できませんでした。マクロ = {" + call + "}"}));
  }
}

TEST_F(AppAnnotationDeleteKeywordsTest, AHeldDocumentsListIsReadAfreshForThePageAskedFor) {
  const std::string doc = Fixture();
  const ino_t before = testing::FileIdentity(doc);
  docuworks::DocuWorksClass holder;
  context_ = ContextBuilder().File(doc).Document(holder.OpenXdw(doc, 1));
  docuworks::DocuWorksFileClass& held = *context_.RefDwFile;
  EXPECT_EQ(Evaluate("{%DW_PASTE_RECT_ANNOTATION(2,500,500,1000,1000,)}"
                     "{%SET_U(型,ALL,)}{%SET_U(域,StartX,0)}{%SET_U(域,StartY,0)}"
                     "{%SET_U(域,EndX,2000)}{%SET_U(域,EndY,2000)}{%DW_DEL_ANNO_TYPE(1,型,域)}",
                     kRuleB),
            "");
  // What another use of the held document left in its list: the annotations of page 2, which
  // lie inside the area too.
  held.GetAnnotation(2, false, false);
  EXPECT_EQ(Evaluate("{%DW_DEL_ANNO_TYPE(1,型,域)}", kRuleB), "");
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"矩形アノテーションを貼り付けました。Page : 2",
                   "アノテーションを削除しました。Page : 1 Type : TEXT X : 1000 Y : 1000",
                   "アノテーションを削除しました。Page : 1 Type : STAMP X : 2000 Y : 2000"}));
  EXPECT_EQ(held.RefDwAnnotationData()->Count(), 0);
  // Neither saved nor closed: the file is as it was until its holder saves.
  EXPECT_EQ(testing::FileIdentity(doc), before);
  EXPECT_FALSE(holder.OpenCheck(doc));
  held.SaveDocument();
  EXPECT_EQ(PlacedOnPage(doc, 2), (PlacedList{{"TEXT", 1000, 1000}, {"RECTANGLE", 500, 500}}));
  EXPECT_EQ(PlacedOnPage(doc, 1).size(), kPageOne.size() - 2);
}

}  // namespace
}  // namespace veskolm::appmacro
