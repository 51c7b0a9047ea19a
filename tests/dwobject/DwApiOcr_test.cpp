// OCR, page text and text search through the wrapper over the real stand-in: the option forms
// and their area lists, the OCR text record, and the text form of search hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "WrapperSupport.h"
#include "platform/imaging/ImageWriter.h"
#include "support/TextImage.h"

namespace veskolm::dwobject::testing {
namespace {

namespace imaging = veskolm::platform::imaging;
using veskolm::testing::RenderTextPage;
using veskolm::testing::TextLineBox;
using veskolm::testing::TextPageLayout;
using veskolm::testing::SmallTextPage;
using veskolm::testing::UnitsAt300Dpi;
using veskolm::testing::kInvoiceLines;

class DwApiOcrTest : public WrapperTest {
 protected:
  void Open(const imaging::Image& page) {
    imaging::WriteTiffFile({&page, 1}, dir_.File("page.tif"), imaging::TiffCompression::kG4);
    api_->SetXdwCreateOption("FIT", "NORMAL", 0, 0, 0, 0, 0);
    api_->CreateXdwFromImageFile(dir_.File("page.tif"), dir_.File("page.xdw"));
    ASSERT_EQ(api_->GetError(), 0);
    api_->OpenXdw(dir_.File("page.xdw"), 1);
    ASSERT_EQ(api_->GetError(), 0);
  }
  void TearDown() override { api_->CloseXdw(); }

  std::unique_ptr<IDwApi> api_ = CreateDwApi();
};

TEST_F(DwApiOcrTest, FirstFormRecognisesAndHitsComeBackAsText) {
  const TextPageLayout layout = SmallTextPage();
  Open(RenderTextPage(kInvoiceLines, layout));
  EXPECT_EQ(api_->GetPageTextToMemory(1), "");
  EXPECT_EQ(api_->GetError(), 0);

  api_->SetOcrOption("NONE", "ENGLISH", 0, 0, "AUTO", "AUTO", 0, 0);
  EXPECT_EQ(api_->GetError(), 0);
  api_->ApplyOcr(1);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetPageTextToMemory(1), "Invoice number 4711\r\nDelivery to Hamburg harbour");

  // One hit: left, top, width, height and status of its rectangle.
  const std::string hit = api_->FindTextEx(1, "hamburg", -1, 0, 1);
  ASSERT_EQ(api_->GetError(), 0);
  int left = 0, top = 0, width = 0, height = 0, status = -1;
  ASSERT_EQ(std::sscanf(hit.c_str(), "%d,%d,%d,%d,%d", &left, &top, &width, &height, &status), 5) << hit;
  const auto line = TextLineBox(kInvoiceLines, 1, layout);
  EXPECT_NEAR(top, UnitsAt300Dpi(line.top), 60);
  EXPECT_NEAR(top + height, UnitsAt300Dpi(line.bottom), 60);
  EXPECT_GT(left, UnitsAt300Dpi(line.left));
  EXPECT_EQ(status, 0);
  // Case matters without the flag; no hit is an empty text and no error.
  EXPECT_EQ(api_->FindTextEx(1, "hamburg", 0, 0, 0), "");
  EXPECT_EQ(api_->GetError(), 0);
  // Hits are separated by "/".
  const std::string two = api_->FindTextEx(1, "r", 0, 0, 0);
  EXPECT_EQ(std::count(two.begin(), two.end(), '/'), 4) << two;  // numbeR, DeliveRy, HambuRg, haRbouR
}

TEST_F(DwApiOcrTest, AreasCountAsTheyWereWhenTheFormWasSet) {
  const TextPageLayout layout = SmallTextPage();
  Open(RenderTextPage(kInvoiceLines, layout));
  const auto line = TextLineBox(kInvoiceLines, 1, layout);
  api_->SetOcrOptionV7ClearRect();
  api_->SetOcrOptionV7AddRect(UnitsAt300Dpi(line.left - 20), UnitsAt300Dpi(line.top - 20), UnitsAt300Dpi(line.right + 20),
                              UnitsAt300Dpi(line.bottom + 20));
  api_->SetOcrOptionV7("NONE", "ENGLISH", 0, "AUTO", "AUTO", 0, 0, 0, "STANDARD", "BALANCED", 0);
  // Cleared after the setter: the apply still sends the one area.
  api_->SetOcrOptionV7ClearRect();
  api_->ApplyOcrV7(1);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetPageTextToMemory(1), "Delivery to Hamburg harbour");

  // 21 areas: the last is dropped without an error, and the form takes 20.
  for (int i = 0; i < 21; ++i) {
    api_->SetOcrOptionV9AddRect(0, 0, 100 + i, 100);
    EXPECT_EQ(api_->GetError(), 0);
  }
  api_->SetOcrOptionV9("NONE", "ENGLISH", 0, "AUTO", "AUTO", 0, 0, 0, "SPEED", 0);
  api_->ApplyOcrV9(1);
  EXPECT_EQ(api_->GetError(), 0);  // 20 tiny empty areas: no text
  EXPECT_EQ(api_->GetPageTextToMemory(1), "");
}

TEST_F(DwApiOcrTest, OcrTextRecordAndTheTextFormOfHits) {
  Open(imaging::Image::Blank(1000, 1000, 1, 100, 100));
  api_->SetOcrTextInfoClearRect();
  api_->SetOcrTextInfoAddRect(10, 20, 30, 40);
  api_->SetOcrTextInfoAddRect(10, 60, 30, 80);
  api_->SetOcrTextInfo(0, 0, 1, "ab\r\ncd\r\nab");
  EXPECT_EQ(api_->GetError(), 0);
  api_->SetOcrData(1);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetPageTextToMemory(1), "ab\r\ncd\r\nab");
  // One hit over two lines: two rectangles joined by "|" (each the share of one letter).
  EXPECT_EQ(api_->FindTextEx(1, "bc", 0, 0, 0), "20,20,10,20,0|10,60,10,20,0");
  // The third line has no rectangle of its own.
  EXPECT_EQ(api_->FindTextEx(1, "AB", 1, 0, 0), "10,20,20,20,0/0,0,0,0,0");

  // An empty text as the document layer writes it to clear a page.
  api_->SetOcrTextInfoClearRect();
  api_->SetOcrTextInfo(0, 0, 1, "");
  api_->SetOcrData(1);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetPageTextToMemory(1), "");

  api_->SetDocumentHandle(0);
  EXPECT_EQ(api_->FindTextEx(1, "ab", 0, 0, 0), "");
  EXPECT_EQ(api_->GetError(), -100);
  api_->ApplyOcr(1);
  EXPECT_EQ(api_->GetError(), -100);
}

}  // namespace
}  // namespace veskolm::dwobject::testing
