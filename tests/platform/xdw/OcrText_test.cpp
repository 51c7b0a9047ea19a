// OCR of stand-in pages drawn by the test, page text, OCR text written by callers, text search
// with its flags and rectangles, and automatic rotation. Pages are small: OCR is the slow part.
#include <gtest/gtest.h>

#include <cstring>

#include "StandInSupport.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/Transform.h"
#include "support/TempDir.h"
#include "support/TextImage.h"

namespace veskolm::platform::xdw {
namespace {

using imaging::Image;
using veskolm::testing::RenderTextPage;
using veskolm::testing::TempDir;
using veskolm::testing::TextLineBox;
using veskolm::testing::TextPageLayout;
using veskolm::testing::SmallTextPage;
using veskolm::testing::UnitsAt300Dpi;
using veskolm::testing::kInvoiceLines;
using namespace veskolm::platform::xdw::testing;

// Puts text on a page, by OCR of a drawn image or through text handed over with rectangles, and
// checks what reading and searching give back. A test makes a document file from an image, opens
// it, applies the OCR or the text, and then compares page text, hits and rectangles. Rectangles
// are in hundredths of a millimetre, counted from the top left of the page as it is turned now. A
// search yields hits, and a hit holds one rectangle for each line it touches. Handles are closed
// at the end of each test, and the files go with the fixture's temporary folder.
struct Hit {
  std::vector<XDW_RECT> rects;
};

// GoogleTest builds a new fixture for each test, so every test has its own folder and document
// names need to differ only within one test.
class OcrTextTest : public ::testing::Test {
 protected:
  // Goes through a one-page TIFF, because the API creates documents from image files. Returns the
  // path and not a handle, so that the test chooses the open mode and can open the file again
  // later.
  std::string Document(const std::string& name, const Image& page) {
    const std::string tiff = dir_.File(name + ".tif");
    imaging::WriteTiffFile(std::span<const Image>(&page, 1), tiff, imaging::TiffCompression::kG4);
    XDW_CREATE_OPTION fit{};
    fit.nSize = sizeof fit;
    fit.nFitImage = XDW_CREATE_FIT;
    const std::string xdw = dir_.File(name + ".xdw");
    EXPECT_EQ(XDW_CreateXdwFromImageFile(Utf8ToAnsi(tiff).c_str(), Utf8ToAnsi(xdw).c_str(), &fit, nullptr), 0);
    return xdw;
  }

  // Asks twice: the call without a buffer returns the size needed, the second fills a buffer of
  // that size and must report the same number.
  static std::string PageText(XDW_DOCUMENT_HANDLE h, int page) {
    const int size = XDW_GetPageTextToMemory(h, page, nullptr, 0, nullptr);
    // A page without text reports 0. A negative error code also ends here and reads as empty text.
    if (size <= 0) return "";
    std::string buffer(static_cast<size_t>(size), '\0');
    EXPECT_EQ(XDW_GetPageTextToMemory(h, page, buffer.data(), size, nullptr), size);
    // The reported size can take in the terminator, so the string is cut at the first zero byte;
    // otherwise comparisons with literals would fail.
    buffer.resize(std::strlen(buffer.c_str()));
    return AnsiToUtf8(buffer);
  }

  // Collects all hits of a page in the order the API gives them. The found handle is both cursor
  // and end mark: XDW_FindNext changes it in place, and 0 means no further hit, also straight
  // after a search that found nothing.
  static std::vector<Hit> Find(XDW_DOCUMENT_HANDLE h, int page, const std::string& text, int flags = 0) {
    XDW_FIND_TEXT_OPTION option{sizeof(XDW_FIND_TEXT_OPTION), flags, 0, 0};
    XDW_FOUND_HANDLE found = 0;
    EXPECT_EQ(XDW_FindTextInPage(h, page, Utf8ToAnsi(text).c_str(), &option, &found, nullptr), 0);
    std::vector<Hit> hits;
    while (found != 0) {
      Hit hit;
      const int count = XDW_GetNumberOfRectsInFoundObject(found, nullptr);
      // Rectangles are numbered from 1, so the loop includes count.
      for (int i = 1; i <= count; ++i) {
        XDW_RECT rect{};
        // Starts at a value other than 0, so that the check below proves the call has written it.
        int status = -1;
        EXPECT_EQ(XDW_GetRectInFoundObject(found, i, &rect, &status, nullptr), 0);
        EXPECT_EQ(status, 0);
        hit.rects.push_back(rect);
      }
      hits.push_back(hit);
      EXPECT_EQ(XDW_FindNext(&found, nullptr), 0);
    }
    return hits;
  }

  TempDir dir_;
};

TEST_F(OcrTextTest, RecognisedTextBecomesThePageTextAndCanBeFound) {
  const TextPageLayout layout = SmallTextPage();
  XDW_DOCUMENT_HANDLE h = OpenOrFail(Document("english", RenderTextPage(kInvoiceLines, layout)));
  XDW_OCR_OPTION_V5 option{XDW_SIZE_OCR_OPTION_V5, XDW_OCR_NOISEREDUCTION_NORMAL, XDW_OCR_LANGUAGE_ENGLISH, 0, 0, 0,
                           XDW_OCR_COLUMN_AUTO, 0, 0};
  ASSERT_EQ(XDW_ApplyOcr(h, 1, XDW_OCR_ENGINE_DEFAULT, &option, nullptr), 0);
  EXPECT_EQ(PageText(h, 1), "Invoice number 4711\r\nDelivery to Hamburg harbour");
  // Four bytes cannot hold the text: the call must report this and not hand back a shortened text.
  char small[4];
  EXPECT_EQ(XDW_GetPageTextToMemory(h, 1, small, sizeof small, nullptr), XDW_E_INSUFFICIENT_BUFFER);

  // Letter case decides unless the flag says otherwise; the rectangle covers the word.
  EXPECT_TRUE(Find(h, 1, "HAMBURG").empty());
  const std::vector<Hit> hits = Find(h, 1, "HAMBURG", XDW_FTO_IGNORECASE);
  ASSERT_EQ(hits.size(), 1u);
  ASSERT_EQ(hits[0].rects.size(), 1u);
  const auto line = TextLineBox(kInvoiceLines, 1, layout);
  const XDW_RECT& rect = hits[0].rects[0];
  // The tolerance of 60 units is 0.6 mm, room for the OCR's own idea of where the letters end.
  EXPECT_NEAR(rect.top, UnitsAt300Dpi(line.top), 60);
  EXPECT_NEAR(rect.bottom, UnitsAt300Dpi(line.bottom), 60);
  // "Hamburg" stands inside the line, so its box must begin over 20 mm after the line's start and
  // end over 10 mm before its end. The box of the whole line would fail both checks.
  EXPECT_GT(rect.left, UnitsAt300Dpi(line.left) + 2000);
  EXPECT_LT(rect.right, UnitsAt300Dpi(line.right) - 1000);
  // Across the line break: one rectangle per line.
  const std::vector<Hit> across = Find(h, 1, "4711Delivery");
  // The pattern has no line break although the page text has "\r\n" between the two words, so the
  // search has to pass over it.
  ASSERT_EQ(across.size(), 1u);
  EXPECT_EQ(across[0].rects.size(), 2u);

  // The text is kept with the document.
  ASSERT_EQ(XDW_SaveDocument(h, nullptr), 0);
  XDW_CloseDocumentHandle(h, nullptr);
  // Opened anew from the file, so the hit below can come only from what was saved.
  h = OpenOrFail(dir_.File("english.xdw"), XDW_OPEN_READONLY);
  EXPECT_EQ(Find(h, 1, "invoice", XDW_FTO_IGNORECASE).size(), 1u);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(OcrTextTest, AreasOfTheSecondFormLimitTheRecognition) {
  const TextPageLayout layout = SmallTextPage();
  XDW_DOCUMENT_HANDLE h = OpenOrFail(Document("areas", RenderTextPage(kInvoiceLines, layout)));
  const auto line = TextLineBox(kInvoiceLines, 1, layout);
  // The second line's box with 20 pixels of margin, about 1.7 mm at 300 dpi; the first line must
  // stay outside for the text check below to hold.
  XDW_RECT area{UnitsAt300Dpi(line.left - 20), UnitsAt300Dpi(line.top - 20), UnitsAt300Dpi(line.right + 20), UnitsAt300Dpi(line.bottom + 20)};
  // The option takes an array of pointers to rectangles; this one pointer serves as an array of
  // length one.
  XDW_RECT* cell = &area;
  XDW_OCR_OPTION_V7 option{};
  option.nSize = XDW_SIZE_OCR_OPTION_V7;
  option.nLanguage = XDW_OCR_LANGUAGE_ENGLISH;
  option.nAreaNum = 1;
  option.pAreaRects = &cell;
  ASSERT_EQ(XDW_ApplyOcr(h, 1, XDW_OCR_ENGINE_DEFAULT, &option, nullptr), 0);
  EXPECT_EQ(PageText(h, 1), "Delivery to Hamburg harbour");

  // Only one pointer stands behind the list, so the count must be refused before the list is read.
  option.nAreaNum = 21;
  EXPECT_EQ(XDW_ApplyOcr(h, 1, XDW_OCR_ENGINE_DEFAULT, &option, nullptr), XDW_E_INVALIDARG);
  option.nSize = 64;
  EXPECT_EQ(XDW_ApplyOcr(h, 1, XDW_OCR_ENGINE_DEFAULT, &option, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_ApplyOcr(h, 1, XDW_OCR_ENGINE_DEFAULT, nullptr, nullptr), XDW_E_INVALIDARG);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(OcrTextTest, JapanesePageIsFoundWithKanaAndWidthFolded) {
  TextPageLayout layout = SmallTextPage();
  layout.font = "IPAGothic";
  layout.pointSize = 18;
  XDW_DOCUMENT_HANDLE h = OpenOrFail(Document("japanese", RenderTextPage({"請求書番号は１２３です"}, layout)));
  XDW_OCR_OPTION_V9 option{};
  option.nSize = XDW_SIZE_OCR_OPTION_V9;
  option.nLanguage = XDW_OCR_MULTIPLELANGUAGES_JAPANESE;
  // Makes the OCR write the drawn full-width digits as half-width ones, which is why the searches
  // below need the width flag.
  option.nHalfSizeChar = 1;
  ASSERT_EQ(XDW_ApplyOcr(h, 1, XDW_OCR_ENGINE_DEFAULT, &option, nullptr), 0);
  EXPECT_EQ(PageText(h, 1), "請求書番号は123です");
  EXPECT_EQ(Find(h, 1, "番号は１２３").size(), 0u);
  EXPECT_EQ(Find(h, 1, "番号は１２３", XDW_FTO_IGNOREWIDTH).size(), 1u);
  // The page has the hiragana です; the katakana pattern matches only when the two scripts are
  // folded together.
  EXPECT_EQ(Find(h, 1, "デス").size(), 0u);
  EXPECT_EQ(Find(h, 1, "デス", XDW_FTO_IGNOREHIRAKATA).size(), 1u);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(OcrTextTest, OcrTextFromTheCallerWithLineRectanglesFollowsRotation) {
  XDW_DOCUMENT_HANDLE h = OpenOrFail(Document("given", Image::Blank(1000, 2000, 1, 100, 100)));  // 254 x 508 mm
  char text[] = "first line\r\nsecond line";
  XDW_RECT rects[] = {{1000, 2000, 11000, 3000}, {1000, 4000, 13000, 5000}};
  // The two zeros before the 1 mean no grid, so rectangles are in page units. Rectangles belong to
  // the text's lines in order, here two for two.
  XDW_OCR_TEXTINFO info{XDW_SIZE_OCR_TEXTINFO, 0, 0, 1, text, 2, rects};
  ASSERT_EQ(XDW_SetOcrData(h, 1, &info, nullptr), 0);
  EXPECT_EQ(PageText(h, 1), "first line\r\nsecond line");
  std::vector<Hit> hits = Find(h, 1, "second line");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].rects[0].left, 1000);
  EXPECT_EQ(hits[0].rects[0].right, 13000);
  // "line" twice: the second word of each line's box, shared out by characters.
  hits = Find(h, 1, "line");
  ASSERT_EQ(hits.size(), 2u);
  // "first line" has 10 characters over 10000 units, 1000 each. "line" starts after 6 of them:
  // 1000 + 6 * 1000 = 7000, and ends with the box at 11000.
  EXPECT_EQ(hits[0].rects[0].left, 7000);
  EXPECT_EQ(hits[0].rects[0].right, 11000);

  // Turned a quarter clockwise, the rectangle turns with the page (width 25400 -> height).
  ASSERT_EQ(XDW_RotatePage(h, 1, 90, nullptr), 0);
  hits = Find(h, 1, "first line");
  ASSERT_EQ(hits.size(), 1u);
  const XDW_RECT turned = hits[0].rects[0];
  // A clockwise quarter turn takes (x, y) to (50800 - y, x). The old bottom 3000 thus becomes the
  // left edge, the old top 2000 the right edge, and the old left and right become top and bottom.
  EXPECT_EQ(turned.left, 50800 - 3000);
  EXPECT_EQ(turned.top, 1000);
  EXPECT_EQ(turned.right, 50800 - 2000);
  EXPECT_EQ(turned.bottom, 11000);

  // Rectangles on a grid laid over the page; an empty text clears the page's text.
  XDW_RECT grid[] = {{0, 0, 50, 10}};
  char one[] = "grid";
  XDW_OCR_TEXTINFO onGrid{XDW_SIZE_OCR_TEXTINFO, 100, 100, 1, one, 1, grid};
  ASSERT_EQ(XDW_SetOcrData(h, 1, &onGrid, nullptr), 0);
  hits = Find(h, 1, "grid");
  ASSERT_EQ(hits.size(), 1u);
  // The grid of 100 by 100 covers the page as turned, 50800 wide and 25400 high: 50 columns reach
  // 25400, 10 rows reach 2540.
  EXPECT_EQ(hits[0].rects[0].right, 50800 / 2);
  EXPECT_EQ(hits[0].rects[0].bottom, 25400 / 10);
  char empty[] = "";
  XDW_OCR_TEXTINFO clear{XDW_SIZE_OCR_TEXTINFO, 0, 0, 1, empty, 0, nullptr};
  ASSERT_EQ(XDW_SetOcrData(h, 1, &clear, nullptr), 0);
  EXPECT_EQ(XDW_GetPageTextToMemory(h, 1, nullptr, 0, nullptr), 0);
  EXPECT_TRUE(Find(h, 1, "grid").empty());

  // Characters stacked close in a column (vertical writing) make one line: one rectangle.
  char column[] = "\x8f\x63\r\n\x8f\x91\r\n\x82\xab";  // 縦 書 き in the ANSI code page
  // The gaps are 100 units between cells 1000 high; the joined box runs from the first top, 1000,
  // to the last bottom, 4200.
  XDW_RECT cells[] = {{1000, 1000, 2000, 2000}, {1000, 2100, 2000, 3100}, {1000, 3200, 2000, 4200}};
  XDW_OCR_TEXTINFO vertical{XDW_SIZE_OCR_TEXTINFO, 0, 0, 1, column, 3, cells};
  ASSERT_EQ(XDW_SetOcrData(h, 1, &vertical, nullptr), 0);
  hits = Find(h, 1, "縦書き");
  ASSERT_EQ(hits.size(), 1u);
  ASSERT_EQ(hits[0].rects.size(), 1u);
  EXPECT_EQ(hits[0].rects[0].top, 1000);
  EXPECT_EQ(hits[0].rects[0].bottom, 4200);

  // Claims 21 rectangles where the array has two, so the count has to be checked before the array
  // is read.
  XDW_OCR_TEXTINFO tooMany{XDW_SIZE_OCR_TEXTINFO, 0, 0, 1, text, 21, rects};
  EXPECT_EQ(XDW_SetOcrData(h, 1, &tooMany, nullptr), XDW_E_INVALIDARG);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(OcrTextTest, PagesWithoutImageAndBadSearchesAreRefused) {
  CreateBlankDocument(dir_.File("blank.xdw"), 1);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(dir_.File("blank.xdw"));
  XDW_OCR_OPTION_V5 option{XDW_SIZE_OCR_OPTION_V5, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(XDW_ApplyOcr(h, 1, XDW_OCR_ENGINE_DEFAULT, &option, nullptr), XDW_E_INVALID_OPERATION);
  char text[] = "x";
  XDW_OCR_TEXTINFO info{XDW_SIZE_OCR_TEXTINFO, 0, 0, 1, text, 0, nullptr};
  EXPECT_EQ(XDW_SetOcrData(h, 1, &info, nullptr), XDW_E_INVALID_OPERATION);
  // Unlike the two calls above, automatic rotation accepts a page without an image and leaves its
  // angle at 0.
  EXPECT_EQ(XDW_RotatePageAuto(h, 1, nullptr), 0);  // nothing to turn
  EXPECT_EQ(PageInfo(h, 1).nDegree, 0);

  // A value other than 0, to show that a refused search also resets the handle.
  XDW_FOUND_HANDLE found = 99;
  XDW_FIND_TEXT_OPTION badOption{8, 0, 0, 0};
  EXPECT_EQ(XDW_FindTextInPage(h, 1, "x", &badOption, &found, nullptr), XDW_E_INVALIDARG);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(XDW_FindTextInPage(h, 2, "x", nullptr, &found, nullptr), XDW_E_INVALIDARG);
  // No option is allowed, and finding nothing is a success with handle 0, which the loop in Find
  // relies on.
  EXPECT_EQ(XDW_FindTextInPage(h, 1, "x", nullptr, &found, nullptr), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(XDW_GetNumberOfRectsInFoundObject(12345, nullptr), XDW_E_INVALID_HANDLE);
  found = 12345;
  EXPECT_EQ(XDW_FindNext(&found, nullptr), XDW_E_INVALID_HANDLE);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(OcrTextTest, UpsideDownScanIsTurnedUpright) {
  TextPageLayout layout;
  layout.widthPixels = 1240;
  layout.heightPixels = 1754;
  layout.dpi = 150;
  layout.pointSize = 12;
  layout.left = 100;
  layout.top = 120;
  std::vector<std::string> lines;
  for (int i = 0; i < 12; ++i) lines.push_back("The quick brown fox jumps over the lazy dog " + std::to_string(i));
  const Image upright = RenderTextPage(lines, layout);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(Document("upside", imaging::Rotate(upright, 180)));
  ASSERT_EQ(XDW_RotatePageAuto(h, 1, nullptr), 0);
  // The turn is recorded as the page's angle.
  EXPECT_EQ(PageInfo(h, 1).nDegree, 180);
  // Upright now: a second pass leaves it.
  ASSERT_EQ(XDW_RotatePageAuto(h, 1, nullptr), 0);
  // The second pass has to judge the page with its angle applied. Judging the stored image alone
  // would find it upside down again and turn it once more.
  EXPECT_EQ(PageInfo(h, 1).nDegree, 180);
  XDW_CloseDocumentHandle(h, nullptr);
}

}  // namespace
}  // namespace veskolm::platform::xdw
