// Recognition of pages drawn by the test: text, word and character boxes, areas, Japanese, and
// the orientation of a page turned upside down. Pages are kept small: OCR is the slow part.
#include "platform/imaging/Ocr.h"

#include <gtest/gtest.h>

#include "platform/imaging/Transform.h"
#include "support/TextImage.h"

namespace veskolm::platform::imaging {
namespace {

using veskolm::testing::RenderTextPage;
using veskolm::testing::TextLineBox;
using veskolm::testing::TextPageLayout;
using veskolm::testing::SmallTextPage;

// The tests draw text with RenderTextPage, run it through RecognizeText or DetectOrientation and
// compare the answer with what was drawn. Text must match exactly. Boxes are checked with Near
// against TextLineBox, which works from the same lines and layout, and may be off by a few pixels,
// the tolerance itself included.
bool Near(int actual, int expected, int tolerance) { return std::abs(actual - expected) <= tolerance; }

TEST(Ocr, EnglishPageGivesItsLinesWithWordAndCharacterBoxes) {
  const std::vector<std::string>& lines = veskolm::testing::kInvoiceLines;
  const TextPageLayout layout = SmallTextPage();
  const Image page = RenderTextPage(lines, layout);
  OcrOptions options;
  options.languages = "eng";
  const OcrResult result = RecognizeText(page, options);
  EXPECT_EQ(result.text, "Invoice number 4711\r\nDelivery to Hamburg harbour");

  ASSERT_EQ(result.words.size(), 7u);
  const OcrWord& first = result.words[0];
  EXPECT_EQ(first.text, "Invoice");
  EXPECT_EQ(first.line, 0);
  // All words of the page stand in one list, three from the first line and four from the second,
  // so index 3 is "Delivery".
  EXPECT_EQ(result.words[3].line, 1);
  const auto box = TextLineBox(lines, 0, layout);
  EXPECT_TRUE(Near(first.box.left, box.left, 6)) << first.box.left;
  EXPECT_TRUE(Near(first.box.top, box.top, 6)) << first.box.top;
  // Word 2, "4711", ends the first line, so its right edge is held against that of the line's box.
  EXPECT_TRUE(Near(result.words[2].box.right, box.right, 8)) << result.words[2].box.right;
  ASSERT_EQ(first.characters.size(), 7u);
  EXPECT_LE(first.characters.front().right, first.characters.back().left);
}

TEST(Ocr, AreasLimitRecognitionToTheirRectangles) {
  const std::vector<std::string>& lines = veskolm::testing::kInvoiceLines;
  const TextPageLayout layout = SmallTextPage();
  const Image page = RenderTextPage(lines, layout);
  const auto second = TextLineBox(lines, 1, layout);
  OcrOptions options;
  options.languages = "eng";
  options.areas.push_back({second.left - 20, second.top - 20, second.right + 20, second.bottom + 20});
  options.areas.push_back({-50, -50, 0, 0});  // outside the page: ignored
  const OcrResult result = RecognizeText(page, options);
  EXPECT_EQ(result.text, "Delivery to Hamburg harbour");
  ASSERT_FALSE(result.words.empty());
  // Boxes stay in page coordinates even when an area is read: measured from the area, whose edge
  // lies 20 pixels higher, the top would be about 20.
  EXPECT_TRUE(Near(result.words[0].box.top, second.top, 6));
}

TEST(Ocr, JapanesePageWithoutBlanksBetweenCharacters) {
  TextPageLayout layout = SmallTextPage();
  layout.font = "IPAGothic";
  layout.pointSize = 18;
  const Image page = RenderTextPage({"請求書番号は１２３です", "東京都千代田区"}, layout);
  OcrOptions options;
  options.languages = "jpn";
  // The page is drawn with full-width digits; this option makes the result hold 123 in half-width
  // form.
  options.halfWidthAlphanumerics = true;
  const OcrResult result = RecognizeText(page, options);
  EXPECT_EQ(result.text, "請求書番号は123です\r\n東京都千代田区");
}

TEST(Ocr, UpsideDownPageIsDetected) {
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
  const OrientationGuess straight = DetectOrientation(upright);
  EXPECT_TRUE(straight.found);
  EXPECT_EQ(straight.degreesClockwise, 0);
  for (int turn : {90, 180, 270}) {
    const OrientationGuess guess = DetectOrientation(Rotate(upright, turn));
    EXPECT_TRUE(guess.found);
    // degreesClockwise is the turn that sets the page upright, not the one it has had: a page
    // turned by 90 needs 270 more, and 270 + 90 leaves 0 modulo 360.
    EXPECT_EQ((guess.degreesClockwise + turn) % 360, 0) << "turned " << turn << " confidence " << guess.confidence;
  }
}

}  // namespace
}  // namespace veskolm::platform::imaging
