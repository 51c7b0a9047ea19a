// Text positions and annotation lookups: the search result turned into TextPosition (against the
// mocked DwApi, which gives any result text), a real search on a stand-in page with OCR text,
// and annotation handles by number.
#include <cstring>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksFileClass.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/xdw/AnsiText.h"
#include "xdwapi.h"

namespace veskolm::docuworks::testing {
namespace {

using ::testing::_;
using ::testing::Return;

// The children of TextPosition as "X,Y,Width,Height,Status,WordIndex,RectIndex,WordCount,
// RectCount", after checking their keys and the order of their entries.
std::vector<std::string> Positions(const DocuWorksFileClass& file) {
  // The order matters as well as the names: entry k of each child is compared with key k - 1,
  // since nodes count from 1 and the array from 0.
  static const char* const kKeys[] = {"X",         "Y",          "Width",     "Height",   "Status",
                                      "WordIndex", "RectIndex",  "WordCount", "RectCount"};
  std::vector<std::string> rows;
  const auto& node = file.TextPosition();
  for (std::int16_t i = 1; i <= node->Count(); ++i) {
    // Each child's key is its own position written as text, running through all hits without
    // starting again at a new word.
    EXPECT_EQ(node->DataKeyOfNumber(i), std::to_string(i));
    auto child = node->ThreadOfNumber(i);
    std::string row;
    for (std::int16_t k = 1; k <= child->Count(); ++k) {
      EXPECT_EQ(child->DataKeyOfNumber(k), kKeys[k - 1]);
      if (k > 1) row.push_back(',');
      row.append(child->DataValueOfNumber(k));
    }
    rows.push_back(row);
  }
  return rows;
}

class TextPositionMockTest : public MockApiTest {
 protected:
  TextPositionMockTest() { file_.SetDocumentHandle(5); }
  DocuWorksFileClass file_;
};

TEST_F(TextPositionMockTest, HitsBecomeChildrenWidenedByTheMargin) {
  struct Case {
    const char* found;
    std::int32_t margin;
    std::vector<std::string> rows;
  };
  // In the result text "/" separates hits and "|" the rectangles of one hit, each being X, Y,
  // width, height and status. A margin of 2 turns 10,20,30,40 into 8,18,34,44: the position moves
  // by the margin and the size grows by twice that. A negative margin shrinks the rectangle. The
  // last four numbers are hit index, rectangle index, number of hits and number of rectangles in
  // that hit.
  const Case cases[] = {
      {"10,20,30,40,0|50,20,30,40,1/10,60,30,40,0", 2,
       {"8,18,34,44,0,1,1,2,2", "48,18,34,44,1,1,2,2,2", "8,58,34,44,0,2,1,2,1"}},
      {"10,20,30,40,0", 0, {"10,20,30,40,0,1,1,1,1"}},
      {"10,20,30,40,7", -5, {"15,25,20,30,7,1,1,1,1"}},
      // A trailing "/" counts a hit that adds no child.
      {"10,20,30,40,0/", 1, {"9,19,32,42,0,1,1,2,1"}},
      {"", 3, {}},
  };
  for (const Case& c : cases) {
    EXPECT_CALL(*api_, SetDocumentHandle(5));
    EXPECT_CALL(*api_, FindTextEx(3, std::string("請求"), 1, 0, 1)).WillOnce(Return(c.found));
    // The third argument, "hits", is not passed on to FindTextEx.
    file_.GetTextPosition(3, "請求", "hits", 1, 0, 1, c.margin);
    EXPECT_EQ(Positions(file_), c.rows) << c.found;
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }
}

TEST_F(TextPositionMockTest, AFailedSearchRaisesAndLeavesNoHits) {
  ON_CALL(*api_, FindTextEx(_, _, _, _, _)).WillByDefault(Return("1,2,3,4,0"));
  file_.GetTextPosition(1, "x", "", 0, 0, 0, 0);
  // Keeps the node of the first search alive, to see what the next search does to it.
  auto first = file_.TextPosition();
  ASSERT_EQ(first->Count(), 1);
  FailWith(-2147024809, "関数の引数に仕様外の値を渡しました。");
  // FindTextEx still returns a hit here, so the empty result shows that the error is checked
  // before the text is used. A caller that kept the earlier node finds it emptied, so hits must be
  // copied out before searching again.
  RaisedError error = Raised([&] { file_.GetTextPosition(1, "x", "", 0, 0, 0, 0); });
  EXPECT_EQ(error.Number(), 6300);
  EXPECT_EQ(error.Description(), "GetTextPosition : 関数の引数に仕様外の値を渡しました。");
  ASSERT_TRUE(file_.TextPosition());
  EXPECT_EQ(file_.TextPosition()->Count(), 0);
  // The earlier node was emptied, not handed on.
  EXPECT_NE(first.get(), file_.TextPosition().get());
  EXPECT_EQ(first->Count(), 0);
}

TEST_F(TextPositionMockTest, SumsBeyond32BitsRaiseTheOverflowErrorKeepingEarlierHits) {
  // With margin -1 the first hit moves from 0 to 1 and is stored. The second needs 2147483647 + 1,
  // which raises error 6 halfway, and the first hit stays in the node.
  ON_CALL(*api_, FindTextEx(_, _, _, _, _)).WillByDefault(Return("0,0,1,1,0/2147483647,0,1,1,0"));
  EXPECT_EQ(Raised([&] { file_.GetTextPosition(1, "x", "", 0, 0, 0, -1); }).Number(), 6);
  EXPECT_EQ(file_.TextPosition()->ThreadOfNumber(1)->DataValue("X"), "1");
}

TEST_F(TextPositionMockTest, AnnotationLookupsNameTheNumberInTheirError) {
  ON_CALL(*api_, GetAnnoInfoAnnotationHandle()).WillByDefault(Return(321));
  ON_CALL(*api_, GetAnnoInfoHorPos()).WillByDefault(Return(-40));
  ON_CALL(*api_, GetAnnoInfoVerPos()).WillByDefault(Return(50));
  // Catches the handle calls that are not part of the order. The ordered one for handle 5 retires
  // once the lookup after it has matched, so the second lookup's call falls through to this
  // expectation.
  EXPECT_CALL(*api_, SetDocumentHandle(_)).Times(::testing::AnyNumber());
  {
    ::testing::InSequence order;
    EXPECT_CALL(*api_, SetDocumentHandle(5));
    EXPECT_CALL(*api_, GetAnnotationInformation(2, 0, 7));
    EXPECT_CALL(*api_, GetAnnotationInformation(2, 0, 9));
  }
  EXPECT_EQ(file_.GetAnnotationHandleFromNo(2, 7), 321);
  EXPECT_EQ(file_.GetAnnoInfoHorPos(), -40);
  EXPECT_EQ(file_.GetAnnoInfoVerPos(), 50);
  FailWith(-100, "DocuWorksハンドルが不正です。(VeskDwObject)");
  // The message begins with a fixed text about the annotation number, followed by the usual member
  // name and API text.
  RaisedError error = Raised([&] { file_.GetAnnotationHandleFromNo(2, 9); });
  EXPECT_EQ(error.Number(), 6300);
  EXPECT_EQ(error.Description(),
            "アノテーション番号が不正です。 GetAnnotationHandleFromNo : "
            "DocuWorksハンドルが不正です。(VeskDwObject)");
  // The positions report no failure; they give what the DwApi object keeps.
  EXPECT_EQ(file_.GetAnnoInfoHorPos(), -40);
}

class TextPositionStandInTest : public StandInTest {};

TEST_F(TextPositionStandInTest, ASearchOnAScannedPageFindsItsOcrTextAndLookupsFindAnnotations) {
  // A scanned page with two lines of OCR text, made by the stand-in's own functions.
  const std::string tiff = dir_.File("scan.tif");
  // The image is blank, so the text found later can only come from the OCR data written below.
  const platform::imaging::Image page = platform::imaging::Image::Blank(827, 1169, 1, 100, 100);
  platform::imaging::WriteTiffFile({&page, 1}, tiff, platform::imaging::TiffCompression::kG4);
  const std::string path = dir_.File("scan.xdw");
  XDW_CREATE_OPTION fit{};
  fit.nSize = sizeof fit;
  fit.nFitImage = XDW_CREATE_FIT;
  ASSERT_EQ(XDW_CreateXdwFromImageFile(tiff.c_str(), path.c_str(), &fit, nullptr), 0);
  {
    XDW_DOCUMENT_HANDLE h = 0;
    XDW_OPEN_MODE mode{sizeof mode, XDW_OPEN_UPDATE};
    ASSERT_EQ(XDW_OpenDocumentHandle(path.c_str(), &h, &mode), 0);
    // The API takes text in the ANSI code page. The record only points to this string and to the
    // rectangles, so both must live until XDW_SetOcrData returns.
    std::string text = platform::xdw::Utf8ToAnsi("請求書\r\n御請求額");
    // One rectangle per text line, as left, top, right and bottom.
    XDW_RECT lines[2] = {{1000, 2000, 5000, 3000}, {1000, 4000, 9000, 5000}};
    XDW_OCR_TEXTINFO info{XDW_SIZE_OCR_TEXTINFO, 0, 0, 128, text.data(), 2, lines};
    ASSERT_EQ(XDW_SetOcrData(h, 1, &info, nullptr), 0);
    XDW_ANNOTATION_HANDLE a = 0;
    ASSERT_EQ(XDW_AddAnnotation(h, XDW_AID_TEXT, 1, 300, 400, nullptr, &a, nullptr), 0);
    ASSERT_EQ(XDW_AddAnnotation(h, XDW_AID_STAMP, 1, 500, 600, nullptr, &a, nullptr), 0);
    ASSERT_EQ(XDW_SaveDocument(h, nullptr), 0);
    // Saved and closed before the file object opens the same path, so the search reads what is in
    // the file.
    XDW_CloseDocumentHandle(h, nullptr);
  }
  DocuWorksFileClass file;
  file.OpenXdw(path, 0);
  file.GetTextPosition(1, "請求書", "", 0, 0, 0, 10);
  // The first line is 5000 - 1000 = 4000 wide and 1000 high; the margin of 10 makes that 990,
  // 1990, 4020, 1020.
  EXPECT_EQ(Positions(file), (std::vector<std::string>{"990,1990,4020,1020,0,1,1,1,1"}));
  // "請求" stands in both lines.
  file.GetTextPosition(1, "請求", "", 0, 0, 0, 0);
  std::vector<std::string> two = Positions(file);
  ASSERT_EQ(two.size(), 2u);
  // Only the end of the row is compared: status 0, hit 2, rectangle 1, 2 hits, 1 rectangle. Where
  // part of a line lies is left open.
  EXPECT_EQ(two[1].substr(two[1].find(",0,2,1,2,1")), ",0,2,1,2,1");
  file.GetTextPosition(1, "見積書", "", 0, 0, 0, 0);
  // A search without a match is no error; it leaves an empty node.
  EXPECT_EQ(file.TextPosition()->Count(), 0);

  // Annotation numbers start at 1 in the order of adding, so 2 is the stamp at 500, 600. The
  // lookup also fills the positions read next, and number 3 does not exist.
  std::int32_t handle = file.GetAnnotationHandleFromNo(1, 2);
  EXPECT_NE(handle, 0);
  EXPECT_EQ(file.GetAnnoInfoHorPos(), 500);
  EXPECT_EQ(file.GetAnnoInfoVerPos(), 600);
  RaisedError error = Raised([&] { file.GetAnnotationHandleFromNo(1, 3); });
  EXPECT_EQ(error.Description(),
            "アノテーション番号が不正です。 GetAnnotationHandleFromNo : "
            "関数の引数に仕様外の値を渡しました。");
}

}  // namespace
}  // namespace veskolm::docuworks::testing
