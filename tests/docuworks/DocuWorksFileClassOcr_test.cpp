// OCR and page text: recognition of a text page drawn by the test, with the areas that the
// thread's DwApi object keeps for every file object, and removing the text again; the option
// order, the page loops and the error rules against the mocked DwApi.
#include <filesystem>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "platform/imaging/ImageWriter.h"
#include "support/TextImage.h"

namespace veskolm::docuworks::testing {
namespace {

namespace imaging = veskolm::platform::imaging;
using ::testing::_;
using ::testing::Return;
using veskolm::testing::RenderTextPage;
using veskolm::testing::TextLineBox;
using veskolm::testing::TextPageLayout;
using veskolm::testing::SmallTextPage;
using veskolm::testing::UnitsAt300Dpi;
using veskolm::testing::kInvoiceLines;

// The two documents in these tests are separate file objects on one thread. Options such as the
// language belong to each file object, while the recognition areas belong to the thread's DwApi
// object, so an area set through one document also limits the other.
class OcrStandInTest : public StandInTest {
 protected:
  // A scanned document of the text page, made by the layer, opened in a new file object.
  std::shared_ptr<DocuWorksFileClass> Scanned(const std::string& name) {
    // The page goes through a G4 TIFF and the converter, so the document's page counts as made
    // from an image; the single-page OCR members skip pages of another kind.
    const imaging::Image page = RenderTextPage(kInvoiceLines, SmallTextPage());
    imaging::WriteTiffFile({&page, 1}, dir_.File(name + ".tif"), imaging::TiffCompression::kG4);
    DocuWorksClass dw;
    dw.SetFitImage("FIT");
    dw.CreateXdwFromImageFileEx2(dir_.File(name + ".tif"), dir_.File(name));
    auto file = std::make_shared<DocuWorksFileClass>();
    file->OpenXdw(dir_.File(name), 1);
    file->SetDocuWorksVersion("9.1.0");
    file->SetOcrLanguage("ENGLISH");
    return file;
  }
};

// Recognises one line through a shared area, then the whole page without areas, and checks that
// each document keeps its own text even though the areas are shared.
TEST_F(OcrStandInTest, AreasApplyToEveryFileObjectOfTheThreadAndTextCanBeRemoved) {
  const auto first = Scanned("first.xdw");
  const auto second = Scanned("second.xdw");
  EXPECT_EQ(first->GetPageTextToMemory(1), "");

  // The area is set through one object and used by the other.
  const auto line = TextLineBox(kInvoiceLines, 1, SmallTextPage());
  // AddRect adds to what the thread already holds, so the list is emptied first; an area kept from
  // earlier would let other text into the result.
  first->SetOcrOptionV7ClearRect();
  // The member takes left, top, width and height. The box grows by 20 pixels on every side, so
  // left and top lose 20 while width and height gain 40.
  first->SetOcrOptionV7AddRect(UnitsAt300Dpi(line.left - 20), UnitsAt300Dpi(line.top - 20),
                               UnitsAt300Dpi(line.right - line.left + 40),
                               UnitsAt300Dpi(line.bottom - line.top + 40));
  second->ApplyOcrV7(1);
  EXPECT_EQ(second->GetPageTextToMemory(1), "Delivery to Hamburg harbour");

  // The first form has no areas: the whole page.
  first->ApplyOcr(1);
  // Recognised lines are joined by CR LF, with none after the last line.
  EXPECT_EQ(first->GetPageTextToMemory(1), "Invoice number 4711\r\nDelivery to Hamburg harbour");
  first->ClearOcrData(1);
  EXPECT_EQ(first->GetPageTextToMemory(1), "");
  EXPECT_EQ(second->GetPageTextToMemory(1), "Delivery to Hamburg harbour");
  // The area was set on the thread's object, so it does not end with the file object that set it
  // and is cleared explicitly.
  first->SetOcrOptionV7ClearRect();
}

// The kind of page is read before anything else. A blank page therefore makes all three calls
// return without an error, whereas page 2 of this one-page document raises under the name of the
// read, GetPageInformationEx, and not under ApplyOcr.
TEST_F(OcrStandInTest, APageNotMadeFromAnImageIsLeftAlone) {
  DocuWorksFileClass file;
  file.OpenXdw(Document("blank.xdw", 1), 1);
  file.SetDocuWorksVersion("9.1.0");
  file.ApplyOcr(1);
  file.ApplyOcrV7(1);
  file.ClearOcrData(1);
  EXPECT_EQ(file.GetPageTextToMemory(1), "");
  EXPECT_EQ(Raised([&] { file.ApplyOcr(2); }).Description(),
            "GetPageInformationEx : 関数の引数に仕様外の値を渡しました。");
}

class OcrMockTest : public MockApiTest {
 protected:
  // Handle 3 is put in directly, without opening a file, and the page counts as made from an
  // image, so that OCR calls go through unless a test changes the type.
  OcrMockTest() {
    file_.SetDocumentHandle(3);
    file_.SetDocuWorksVersion("9.1.0");
    PageType(1);
  }
  // Runs before file_ is destroyed. With handle 0 the file object has no document to close at its
  // end.
  ~OcrMockTest() override { file_.SetDocumentHandle(0); }

  // 1 made from an image, 2 made from an application.
  void PageType(int type) { ON_CALL(*api_, GetPageInfoPageType()).WillByDefault(Return(type)); }

  void NonDefaultOptions() {
    file_.SetOcrNoiseReduction("STRONG");
    file_.SetOcrLanguage("ENGLISH");
    file_.SetOcrInsertSpaceCharacter(1);
    file_.SetOcrJapaneseKnowledgeProcessing(0);
    file_.SetOcrForm("TABLE");
    file_.SetOcrColumn("VERTICAL_MULTI");
    file_.SetOcrDisplayProcess(0);
    file_.SetOcrAutoDeskew(0);
    file_.SetOcrPriority(2);
    file_.SetOcrEngineLevel("ACCURACY");
    file_.SetOcrLanguageMixedRate("ENGLISH");
    file_.SetOcrHalfSizeChar(0);
  }

  DocuWorksFileClass file_;
};

TEST_F(OcrMockTest, EachFormSendsItsOptionsInOrder) {
  NonDefaultOptions();
  // Written before the InSequence object, so the handle may be set at any point between the
  // ordered calls, but only to 3.
  EXPECT_CALL(*api_, SetDocumentHandle(3)).Times(::testing::AnyNumber());
  EXPECT_CALL(*api_, SetDocumentHandle(::testing::Ne(3))).Times(0);
  ::testing::InSequence order;
  EXPECT_CALL(*api_, GetPageInformationEx(4));
  EXPECT_CALL(*api_, SetOcrOption("STRONG", "ENGLISH", 1, 0, "TABLE", "VERTICAL_MULTI", 0, 0));
  EXPECT_CALL(*api_, ApplyOcr(4));
  EXPECT_CALL(*api_, GetPageInformationEx(5));
  // The V7 form leaves out the Japanese knowledge processing value that the first form sends
  // fourth, and appends priority 2, engine level, mixed rate and half-size setting after the
  // deskew value.
  EXPECT_CALL(*api_, SetOcrOptionV7("STRONG", "ENGLISH", 1, "TABLE", "VERTICAL_MULTI", 0, 0, 2,
                                    "ACCURACY", "ENGLISH", 0));
  EXPECT_CALL(*api_, ApplyOcrV7(5));
  // The API takes right and bottom instead of width and height: 10 + 100 = 110 and 20 + 50 = 70.
  EXPECT_CALL(*api_, SetOcrOptionV7AddRect(10, 20, 110, 70));
  EXPECT_CALL(*api_, SetOcrOptionV7ClearRect());
  file_.ApplyOcr(4);
  file_.ApplyOcrV7(5);
  file_.SetOcrOptionV7AddRect(10, 20, 100, 50);
  file_.SetOcrOptionV7ClearRect();
}

TEST_F(OcrMockTest, PagesNotMadeFromAnImageAreNeitherRecognisedNorCleared) {
  PageType(2);
  EXPECT_CALL(*api_, SetOcrOption(_, _, _, _, _, _, _, _)).Times(0);
  EXPECT_CALL(*api_, SetOcrOptionV7(_, _, _, _, _, _, _, _, _, _, _)).Times(0);
  EXPECT_CALL(*api_, ApplyOcr(_)).Times(0);
  EXPECT_CALL(*api_, ApplyOcrV7(_)).Times(0);
  EXPECT_CALL(*api_, SetOcrData(_)).Times(0);
  file_.ApplyOcr(1);
  file_.ApplyOcrV7(1);
  file_.ClearOcrData(1);
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  // Clearing the expectations keeps the ON_CALL defaults, so only the page type changes here.
  // Removing text means storing an empty text record and then applying it to the page, in that
  // order.
  PageType(1);
  ::testing::InSequence order;
  EXPECT_CALL(*api_, SetOcrTextInfo(0, 0, 1, ""));
  EXPECT_CALL(*api_, SetOcrData(6));
  file_.ClearOcrData(6);
}

// The whole-document members set the options once and then loop over the pages. The error code is
// checked after each page, so the failure on page 3 ends the loop before page 4.
TEST_F(OcrMockTest, WholeDocumentsStopAtTheFirstFailingPage) {
  ON_CALL(*api_, GetDocInfoPages()).WillByDefault(Return(5));
  int failing = 0;
  ON_CALL(*api_, GetError()).WillByDefault([&] { return failing; });
  ON_CALL(*api_, GetErrorMessage()).WillByDefault(Return("OCR処理に失敗しました。"));
  // The code stays set until the test resets it, as GetError reads the variable afresh on each
  // call. The cast turns 0x80004005 into a negative number.
  const auto failOnPage3 = [&](int page) {
    if (page == 3) failing = static_cast<int>(0x80004005u);
  };
  ON_CALL(*api_, ApplyOcr(_)).WillByDefault(failOnPage3);
  ON_CALL(*api_, ApplyOcrV7(_)).WillByDefault(failOnPage3);

  // Every page goes to the OCR, whatever it was made from.
  PageType(2);
  EXPECT_CALL(*api_, SetOcrOption(_, _, _, _, _, _, _, _)).Times(1);
  // These expectations have no action of their own, so the ON_CALL default still runs and sets the
  // error on page 3. A call for page 5 would match none of them and fail the test too.
  for (int page = 1; page <= 3; ++page) EXPECT_CALL(*api_, ApplyOcr(page));
  EXPECT_CALL(*api_, ApplyOcr(4)).Times(0);
  // The error carries the name of the single-page call, ApplyOcr, and not that of the member the
  // caller used.
  EXPECT_EQ(Raised([&] { file_.ApplyOcrAll(); }).Description(), "ApplyOcr : OCR処理に失敗しました。");

  // Without the reset the V7 run would begin with the error of the first run still reported.
  failing = 0;
  EXPECT_CALL(*api_, SetOcrOptionV7(_, _, _, _, _, _, _, _, _, _, _)).Times(1);
  for (int page = 1; page <= 3; ++page) EXPECT_CALL(*api_, ApplyOcrV7(page));
  EXPECT_CALL(*api_, ApplyOcrV7(4)).Times(0);
  EXPECT_EQ(Raised([&] { file_.ApplyOcrAllV7(); }).Description(),
            "ApplyOcrV7 : OCR処理に失敗しました。");
  ::testing::Mock::VerifyAndClearExpectations(api_.get());

  // A document without pages: the options are set and nothing is recognised.
  failing = 0;
  ON_CALL(*api_, GetDocInfoPages()).WillByDefault(Return(0));
  EXPECT_CALL(*api_, SetOcrOption(_, _, _, _, _, _, _, _)).Times(1);
  EXPECT_CALL(*api_, ApplyOcr(_)).Times(0);
  file_.ApplyOcrAll();
}

// The far edge is computed before the API is called. 2147483600 + 100 lies above 2147483647, and
// -2147483600 - 100 lies below -2147483648, so each raises error 6.
TEST_F(OcrMockTest, AnAreaBeyond32BitsIsRefusedAndNothingIsAdded) {
  EXPECT_CALL(*api_, SetOcrOptionV7AddRect(_, _, _, _)).Times(0);
  EXPECT_EQ(Raised([&] { file_.SetOcrOptionV7AddRect(2147483600, 0, 100, 10); }).Number(), 6);
  EXPECT_EQ(Raised([&] { file_.SetOcrOptionV7AddRect(0, -2147483600, 10, -100); }).Number(), 6);
}

TEST_F(OcrMockTest, PageTextFailsOnlyForNegativeCodesOtherThanNoText) {
  ON_CALL(*api_, GetPageTextToMemory(1)).WillByDefault(Return("text"));
  struct Case {
    std::uint32_t code;
    bool raises;
  };
  // Seen as signed numbers, 0x80040004 and 0x80070057 are negative and 7 is positive. Only the
  // last case raises: 0x80040004 stands for a page without text, and positive codes pass.
  const Case cases[] = {{0, false}, {0x80040004u, false}, {7, false}, {0x80070057u, true}};
  for (const Case& c : cases) {
    FailWith(static_cast<int>(c.code), "関数の引数に仕様外の値を渡しました。");
    if (c.raises) {
      EXPECT_EQ(Raised([&] { file_.GetPageTextToMemory(1); }).Description(),
                "GetPageTextToMemory : 関数の引数に仕様外の値を渡しました。");
    } else {
      EXPECT_EQ(file_.GetPageTextToMemory(1), "text") << std::hex << c.code;
    }
  }
}

TEST_F(OcrMockTest, FailuresOfASinglePageCarryTheMembersName) {
  int failing = 0;
  ON_CALL(*api_, GetError()).WillByDefault([&] { return failing; });
  ON_CALL(*api_, GetErrorMessage()).WillByDefault(Return("OCR処理に失敗しました。"));
  const auto fail = [&](int) { failing = static_cast<int>(0x80004005u); };
  ON_CALL(*api_, ApplyOcr(_)).WillByDefault(fail);
  ON_CALL(*api_, ApplyOcrV7(_)).WillByDefault(fail);
  ON_CALL(*api_, SetOcrData(_)).WillByDefault(fail);
  struct Case {
    std::function<void()> call;
    const char* name;
  };
  const Case cases[] = {
      {[&] { file_.ApplyOcr(1); }, "ApplyOcr"},
      {[&] { file_.ApplyOcrV7(1); }, "ApplyOcrV7"},
      {[&] { file_.ClearOcrData(1); }, "ClearOcrData"},
  };
  for (const Case& c : cases) {
    // Each member reads the page first, so an error left from the previous case would be raised by
    // that read, under the wrong name, as the last check of this test shows.
    failing = 0;
    const RaisedError error = Raised(c.call);
    EXPECT_EQ(error.Number(), 6300);
    EXPECT_EQ(error.Description(), std::string(c.name) + " : OCR処理に失敗しました。");
  }
  // A page that cannot be read is reported by the read.
  failing = static_cast<int>(0x80070057u);
  EXPECT_EQ(Raised([&] { file_.ApplyOcr(9); }).Description(),
            "GetPageInformationEx : OCR処理に失敗しました。");
}

}  // namespace
}  // namespace veskolm::docuworks::testing
