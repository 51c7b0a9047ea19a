// Adding, pasting and reading annotations against the mocked DwApi: the range checks in their
// order and with their messages, nothing sent when a check fails, the error texts of failed
// calls, and what a read copies into the object.
#include "DocLayerSupport.h"
#include "docuworks/DocuWorksAnnotationClass.h"

namespace veskolm::docuworks::testing {
namespace {

using ::testing::_;
using ::testing::Return;

// Drives DocuWorksAnnotationClass against the mock that the base fixture installs as the thread's
// DwApi object. An add checks the position, then the size, vector or file its kind needs, sends
// that initial data, selects the document, makes the call and finally reads the error and the new
// handle. Calls nobody set up answer 0, which counts as success, until FailWith makes later error
// reads answer a code. Expectations must be set before the call they describe, and cleared before
// a later phase of the same test expects something else.
class AnnotationAddTest : public MockApiTest {
 protected:
  AnnotationAddTest() { annotation_.SetDocumentHandle(11); }

  // Nothing at all may reach the DwApi object.
  void ExpectNothingSent() {
    // These expectations stay in force until the mock is verified and cleared, so a test that goes
    // on to a successful call has to clear them first.
    EXPECT_CALL(*api_, AddAnnotation(_, _, _, _)).Times(0);
    EXPECT_CALL(*api_, AddAnnotationOnParentAnnotation(_, _, _, _)).Times(0);
    EXPECT_CALL(*api_, AddAnnotationFromAnnFile(_, _, _, _, _, _)).Times(0);
    EXPECT_CALL(*api_, SetAnnotationRect(_, _)).Times(0);
    EXPECT_CALL(*api_, SetAnnotationLine(_, _)).Times(0);
    EXPECT_CALL(*api_, SetAnnotationFusen(_, _)).Times(0);
    EXPECT_CALL(*api_, SetAnnotationBitmap(_)).Times(0);
  }

  DocuWorksAnnotationClass annotation_;
  TempDir dir_;
};

TEST_F(AnnotationAddTest, RangeChecksRunInTheirOrderAndSendNothingWhenOneFails) {
  struct Case {
    std::int16_t code;
    std::int32_t x, y, first, second;  // first and second: Width and Height, or the vector
    const char* message;               // null: accepted
  };
  // Each kind has its own limits: 100 to 240000 for kind 2, 500 to 50000 for kind 7, and -240000
  // to 240000 for the vector of kind 5. Rows that break two rules pin the order: width 99 with
  // height 240001 reports the width. Rows with a null message sit on the limits and must pass.
  const Case cases[] = {
      {1, 240000, -240000, 0, 0, nullptr},
      {1, 240001, 0, 0, 0, "AddAnnotation : X座標には240000より大きい値を設定できません。"},
      {1, 0, 240001, 0, 0, "AddAnnotation : Y座標には240000より大きい値を設定できません。"},
      {1, -240001, 0, 0, 0, "AddAnnotation : X座標には-240000より小さい値を設定できません。"},
      // Both lower bounds come before both upper ones.
      {1, 300000, -300000, 0, 0, "AddAnnotation : Y座標には-240000より小さい値を設定できません。"},
      {2, 0, 0, 100, 240000, nullptr},
      {2, 0, 0, 99, 240001, "AddAnnotation : 幅には100より小さい値を設定できません。"},
      {2, 0, 0, 240001, 240001, "AddAnnotation : 幅には240000より大きい値を設定できません。"},
      {2, 0, 0, 100, 99, "AddAnnotation : 高さには100より小さい値を設定できません。"},
      {7, 0, 0, 500, 50000, nullptr},
      {7, 0, 0, 500, 50001, "AddAnnotation : 高さには50000より大きい値を設定できません。"},
      {7, 0, 0, 499, 500, "AddAnnotation : 幅には500より小さい値を設定できません。"},
      {5, 0, 0, -240000, 240000, nullptr},
      {5, 0, 0, -240001, 0, "AddAnnotation : 水平移動量には-240000より小さい値を設定できません。"},
      {5, 0, 0, 0, 240001, "AddAnnotation : 垂直移動量には240000より大きい値を設定できません。"},
      // The kinds without initial data check nothing more.
      {3, 0, 0, -1, -1, nullptr},
      {6, 0, 0, -1, -1, nullptr},
  };
  for (const Case& c : cases) {
    // A new object for each row starts with page and position 0, so the checks below can see
    // whether a refused call changed them.
    DocuWorksAnnotationClass a;
    if (c.code == 5) {
      a.SetHorVec(c.first);
      a.SetVerVec(c.second);
    } else {
      a.SetWidth(c.first);
      a.SetHeight(c.second);
    }
    if (c.message) {
      ExpectNothingSent();
      RaisedError error = Raised([&] { a.AddAnnotation(c.code, 2, c.x, c.y, 0); });
      EXPECT_EQ(error.Number(), 6300);
      EXPECT_EQ(error.Description(), c.message);
      // A refused range check leaves page and position alone, unlike a call that DwApi itself
      // fails, after which the requested place is kept.
      EXPECT_EQ(a.Page(), 0);
      EXPECT_EQ(a.XPosition(), 0);
    } else {
      // Without a count the call is expected exactly once, with just these arguments.
      EXPECT_CALL(*api_, AddAnnotation(c.code, 2, c.x, c.y));
      EXPECT_NO_THROW(a.AddAnnotation(c.code, 2, c.x, c.y, 0)) << c.code;
    }
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }
}

TEST_F(AnnotationAddTest, EachKindSendsItsInitialDataThenAddsToItsOwnDocument) {
  // Two bytes are enough, because the class only needs the file to exist and the mock never opens
  // it.
  const std::string bmp = dir_.Write("b.bmp", "BM");
  annotation_.SetWidth(3000);
  annotation_.SetHeight(4000);
  annotation_.SetHorVec(-10);
  annotation_.SetVerVec(20);
  annotation_.SetBitmapPath(bmp);
  ON_CALL(*api_, AnnotationHandle()).WillByDefault(Return(77));
  {
    ::testing::InSequence order;
    // The sequence pins three steps for each add: initial data, document handle, then the add
    // itself. Sending the data after the add would break the order and fail. The expectations keep
    // their order after this block ends, so the calls can follow outside it.
    EXPECT_CALL(*api_, SetAnnotationRect(3000, 4000));
    EXPECT_CALL(*api_, SetDocumentHandle(11));
    EXPECT_CALL(*api_, AddAnnotation(2, 3, 1000, 2000));
    EXPECT_CALL(*api_, SetAnnotationFusen(3000, 4000));
    EXPECT_CALL(*api_, SetDocumentHandle(11));
    // A parent other than 0 switches to the call for child annotations, which takes the parent
    // handle 55 where the page would stand.
    EXPECT_CALL(*api_, AddAnnotationOnParentAnnotation(7, 55, 1, 2));
    EXPECT_CALL(*api_, SetAnnotationLine(-10, 20));
    EXPECT_CALL(*api_, SetDocumentHandle(11));
    EXPECT_CALL(*api_, AddAnnotation(5, 1, 0, 0));
    EXPECT_CALL(*api_, SetAnnotationBitmap(bmp));
    EXPECT_CALL(*api_, SetDocumentHandle(11));
    EXPECT_CALL(*api_, AddAnnotation(4, 1, 0, 0));
  }
  annotation_.AddAnnotation(2, 3, 1000, 2000, 0);
  // The new handle is not a result of the add; it is read from DwApi afterwards.
  EXPECT_EQ(annotation_.annotationHandle(), 77);
  EXPECT_EQ(annotation_.Page(), 3);
  EXPECT_EQ(annotation_.XPosition(), 1000);
  EXPECT_EQ(annotation_.YPosition(), 2000);
  // What the add does not read stays as it was.
  EXPECT_EQ(annotation_.AnnotationType(), "");
  EXPECT_EQ(annotation_.Width(), 3000);
  annotation_.AddAnnotation(7, 1, 1, 2, 55);
  annotation_.AddAnnotation(5, 1, 0, 0, 0);
  annotation_.AddAnnotation(4, 1, 0, 0, 0);
}

TEST_F(AnnotationAddTest, BitmapsNeedAnExistingFileAndCodesOutsideTheKindsAreRefused) {
  // Set once at the top, this covers the whole test: a refused bitmap or code must not reach an
  // add or an initial-data call.
  ExpectNothingSent();
  EXPECT_EQ(Raised([&] { annotation_.AddAnnotation(4, 1, 0, 0, 0); }).Description(),
            "AddAnnotation : DIBファイルの指定がありません。");
  const std::string missing = dir_.File("無い.bmp");
  annotation_.SetBitmapPath(missing);
  EXPECT_EQ(Raised([&] { annotation_.AddAnnotation(4, 1, 0, 0, 0); }).Description(),
            "AddAnnotation : " + missing + "が見つかりません。");
  // A position check comes first.
  EXPECT_EQ(Raised([&] { annotation_.AddAnnotation(4, 1, 240001, 0, 0); }).Description(),
            "AddAnnotation : X座標には240000より大きい値を設定できません。");
  // 0 and 8 lie just outside the kinds 1 to 7. The mock has no message set up here, so the text
  // must come from the class itself.
  for (std::int16_t code : {0, 8, -1}) {
    RaisedError error = Raised([&] { annotation_.AddAnnotation(code, 1, 0, 0, 0); });
    EXPECT_EQ(error.Number(), 6300);
    EXPECT_EQ(error.Description(), "AddAnnotation : 関数の引数に仕様外の値を渡しました。");
  }
}

TEST_F(AnnotationAddTest, AFailedAddRaisesTheMessageAndKeepsTheHandle) {
  FailWith(-2147024809, "関数の引数に仕様外の値を渡しました。");
  // DwApi offers handle 99 even though the add fails, so the 0 expected below proves that the
  // handle is copied only after success.
  ON_CALL(*api_, AnnotationHandle()).WillByDefault(Return(99));
  RaisedError page = Raised([&] { annotation_.AddAnnotation(1, 2, 10, 20, 0); });
  EXPECT_EQ(page.Number(), 6300);
  EXPECT_EQ(page.Description(), "AddAnnotation : 関数の引数に仕様外の値を渡しました。");
  // With a parent the message begins with the name of the child call, which tells the two failures
  // apart.
  EXPECT_EQ(Raised([&] { annotation_.AddAnnotation(1, 2, 10, 20, 5); }).Description(),
            "AddAnnotationOnParentAnnotation : 関数の引数に仕様外の値を渡しました。");
  EXPECT_EQ(annotation_.annotationHandle(), 0);
  // The requested place is remembered all the same.
  EXPECT_EQ(annotation_.Page(), 2);
  EXPECT_EQ(annotation_.YPosition(), 20);
}

TEST_F(AnnotationAddTest, AnnotationFilesAreCheckedThenPasted) {
  ExpectNothingSent();
  // The file checks follow the position check: the bad Y is reported although the file x does not
  // exist either.
  EXPECT_EQ(Raised([&] { annotation_.AddAnnotationFile(1, 0, -240001, "x", 1, 0); }).Description(),
            "AddAnnotationFile : Y座標には-240000より小さい値を設定できません。");
  EXPECT_EQ(Raised([&] { annotation_.AddAnnotationFile(1, 0, 0, "", 1, 0); }).Description(),
            "AddAnnotationFile : アノテーションツールファイルの指定がありません。");
  const std::string missing = dir_.File("none.xct");
  EXPECT_EQ(Raised([&] { annotation_.AddAnnotationFile(1, 0, 0, missing, 1, 0); }).Description(),
            "AddAnnotationFile : " + missing + "が見つかりません。");
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  const std::string tools = dir_.Write("tools.xct", "x");
  ON_CALL(*api_, AnnotationHandle()).WillByDefault(Return(31));
  // The arguments are reordered on the way: the file and the fifth argument go first, then the
  // first and the sixth, then the position. Two calls are expected because the failing paste below
  // also reaches DwApi.
  EXPECT_CALL(*api_, AddAnnotationFromAnnFile(tools, 4, 2, 9, 100, 200)).Times(2);
  annotation_.AddAnnotationFile(2, 100, 200, tools, 4, 9);
  EXPECT_EQ(annotation_.annotationHandle(), 31);
  EXPECT_EQ(annotation_.XPosition(), 100);
  FailWith(-103, "インストールされているDocuWorksが対応していないAPIです。(VeskDwObject)");
  // The prefix is the class's own method name here, not the name of the DwApi call.
  EXPECT_EQ(Raised([&] { annotation_.AddAnnotationFile(2, 100, 200, tools, 4, 9); }).Description(),
            "AddAnnotationFile : インストールされているDocuWorksが対応していないAPIです。(VeskDwObject)");
}

TEST_F(AnnotationAddTest, ReadingCopiesTheInformationAndNamesTheKind) {
  struct Case {
    int id;
    const char* keyword;
  };
  // The last row is an id with no keyword; it must give empty text and raise nothing.
  const Case kinds[] = {{32794, "FUSEN"},  {32785, "TEXT"},      {32819, "STAMP"},
                        {32829, "RECTANGLE"}, {32830, "ARC"},    {32795, "MARKER"},
                        {49199, "LINK"},   {32814, "PAGEFORM"},  {32783, "OLE"},
                        {32831, "BITMAP"}, {32834, "POLYGON"},   {32838, "TITLE"},
                        {32837, "CUSTOM"}, {32839, "GROUP"},     {12345, ""}};
  for (const Case& kind : kinds) {
    DocuWorksAnnotationClass a;
    // A later default replaces the earlier one, so each turn of the loop sees its own kind.
    ON_CALL(*api_, GetAnnoInfoAnnotationType()).WillByDefault(Return(kind.id));
    a.GetAnnotation(1, 1, 0);
    EXPECT_EQ(a.AnnotationType(), kind.keyword);
    EXPECT_EQ(a.HorVec(), 0);
  }

  ON_CALL(*api_, GetAnnoInfoAnnotationType()).WillByDefault(Return(32828));
  ON_CALL(*api_, GetAnnoInfoAnnotationHandle()).WillByDefault(Return(41));
  ON_CALL(*api_, GetAnnoInfoHorPos()).WillByDefault(Return(-5));
  ON_CALL(*api_, GetAnnoInfoVerPos()).WillByDefault(Return(6));
  ON_CALL(*api_, GetAnnoInfoWidth()).WillByDefault(Return(3000));
  ON_CALL(*api_, GetAnnoInfoHeight()).WillByDefault(Return(500));
  ON_CALL(*api_, GetAnnoInfoChildAnnotations()).WillByDefault(Return(2));
  EXPECT_CALL(*api_, SetDocumentHandle(11));
  // DwApi takes the third argument of the read before the index, hence 4, 8, 3 for a call with 4,
  // 3, 8.
  EXPECT_CALL(*api_, GetAnnotationInformation(4, 8, 3));
  annotation_.GetAnnotation(4, 3, 8);
  EXPECT_EQ(annotation_.annotationHandle(), 41);
  EXPECT_EQ(annotation_.Page(), 4);
  EXPECT_EQ(annotation_.Index(), 3);
  EXPECT_EQ(annotation_.XPosition(), -5);
  EXPECT_EQ(annotation_.YPosition(), 6);
  EXPECT_EQ(annotation_.Width(), 3000);
  EXPECT_EQ(annotation_.Height(), 500);
  // For a straight line the width and height also serve as its vector, so 3000 and 500 appear in
  // both pairs.
  EXPECT_EQ(annotation_.HorVec(), 3000);
  EXPECT_EQ(annotation_.VerVec(), 500);
  EXPECT_EQ(annotation_.ChildAnnotations(), 2);
  EXPECT_EQ(annotation_.AnnotationType(), "STRAIGHTLINE");
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  // A failed read keeps all but the page and the index.
  FailWith(-2147024809, "関数の引数に仕様外の値を渡しました。");
  RaisedError error = Raised([&] { annotation_.GetAnnotation(7, 9, 0); });
  EXPECT_EQ(error.Description(), "GetAnnotationInformation : 関数の引数に仕様外の値を渡しました。");
  // Page and index are stored before DwApi is asked, and the remaining fields only after success,
  // so a failed read leaves the new place beside the old handle and type.
  EXPECT_EQ(annotation_.Page(), 7);
  EXPECT_EQ(annotation_.Index(), 9);
  EXPECT_EQ(annotation_.annotationHandle(), 41);
  EXPECT_EQ(annotation_.AnnotationType(), "STRAIGHTLINE");
}

TEST_F(AnnotationAddTest, RemovingAddressesTheAnnotationAndReportsNothing) {
  ON_CALL(*api_, GetAnnoInfoAnnotationHandle()).WillByDefault(Return(41));
  // The read has to come before FailWith, since it would raise otherwise; it gives the object the
  // handle 41 that the removal must address.
  annotation_.GetAnnotation(1, 1, 0);
  FailWith(-101, "アノテーションハンドルが不正です。(VeskDwObject)");
  ::testing::InSequence order;
  EXPECT_CALL(*api_, SetDocumentHandle(11));
  EXPECT_CALL(*api_, SetAnnotationHandle(41));
  EXPECT_CALL(*api_, RemoveAnnotation());
  EXPECT_NO_THROW(annotation_.RemoveAnnotation());
  // Removing does not reset the handle, so the object still holds 41 afterwards.
  EXPECT_EQ(annotation_.annotationHandle(), 41);
}

}  // namespace
}  // namespace veskolm::docuworks::testing
