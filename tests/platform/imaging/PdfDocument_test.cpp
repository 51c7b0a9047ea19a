// PDF pages rendered back at the depth they hold, the text a page draws with its word boxes;
// files that are no readable PDF refused.
#include "platform/imaging/PdfDocument.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/ImagingError.h"
#include "support/TempDir.h"

namespace veskolm::platform::imaging {
namespace {

using veskolm::testing::TempDir;

TEST(PdfDocument, PagesComeBackBlackAndWhiteGreyOrColour) {
  TempDir dir;
  std::vector<Image> pages;
  pages.push_back(Image::Blank(300, 200, 1, 100, 100));
  pixRasterop(pages.back().Get(), 10, 10, 50, 50, PIX_SET, nullptr, 0, 0);
  pages.push_back(Image::Blank(300, 200, 8, 100, 100));
  pixRasterop(pages.back().Get(), 10, 10, 50, 50, PIX_CLR, nullptr, 0, 0);
  pages.push_back(Image::Blank(300, 200, 32, 100, 100));
  pixSetAllArbitrary(pages.back().Get(), 0x3060a000);
  const std::string path = dir.File("three.pdf");
  WritePdfFile(pages, path, kJpegHighQuality);

  PdfDocument pdf(path);
  ASSERT_EQ(pdf.PageCount(), 3);
  const int depths[] = {1, 8, 32};
  for (int i = 0; i < 3; ++i) {
    const Image page = pdf.RenderPage(i, 100);
    EXPECT_EQ(page.Depth(), depths[i]) << i;
    EXPECT_EQ(page.XRes(), 100);
  }
  EXPECT_EQ(pdf.RenderPage(0, 300).Width(), 900);
  EXPECT_THROW(pdf.RenderPage(3, 100), ImagingError);
  EXPECT_THROW(pdf.RenderPage(0, 0), ImagingError);
}

// A one-page PDF (US letter, 612 x 792 points) that draws `lines` in 20-point Helvetica, the
// first with its baseline at 720 points from the bottom, each further one 30 points lower.
std::string TextPdf(const std::vector<std::string>& lines) {
  std::string content = "BT /F1 20 Tf 72 720 Td";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    content += (i == 0 ? " (" : " 0 -30 Td (") + lines[i] + ") Tj";
  }
  content += " ET";
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

TEST(PdfDocument, APageGivesTheTextItDrawsWithItsBoxes) {
  TempDir dir;
  PdfDocument pdf(dir.Write("text.pdf", TextPdf({"Hello World", "Second line"})));
  EXPECT_EQ(pdf.PageText(0), "Hello World\nSecond line");
  EXPECT_EQ(pdf.PageSize(0), std::make_pair(21590, 27940));  // 8.5 x 11 inches
  const std::vector<PdfWord> words = pdf.PageWords(0);
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[0].text, "Hello");
  EXPECT_EQ(words[3].text, "line");
  // 1/100 mm from the upper-left corner: "Hello" starts one inch from the left edge, and its
  // line lies about 72 points (25.4 mm) below the top edge.
  EXPECT_NEAR(words[0].box.left, 2540, 5);
  EXPECT_NEAR(words[0].box.bottom, (792 - 720) * 2540 / 72, 300);
  EXPECT_LT(words[0].box.right, words[1].box.left);
  EXPECT_GT(words[2].box.top, words[0].box.bottom);
  ASSERT_EQ(words[0].characters.size(), 5u);
  EXPECT_EQ(words[0].characters.front().left, words[0].box.left);
  EXPECT_LT(words[0].characters[0].right, words[0].characters[4].right);

  // A scanned page draws no text.
  const std::string scan = dir.File("scan.pdf");
  std::vector<Image> scanned;
  scanned.push_back(Image::Blank(300, 200, 1, 100, 100));
  WritePdfFile(scanned, scan, kJpegHighQuality);
  PdfDocument image(scan);
  EXPECT_EQ(image.PageText(0), "");
  EXPECT_TRUE(image.PageWords(0).empty());
  EXPECT_THROW(image.PageWords(1), ImagingError);
}

TEST(PdfDocument, RefusesWhatIsNoReadablePdf) {
  TempDir dir;
  for (const char* bytes : {"%PDF-1.4\nbroken", "GIF89a not a pdf at all"}) {
    try {
      PdfDocument pdf(dir.Write("bad.pdf", bytes));
      ADD_FAILURE() << bytes;
    } catch (const ImagingError& error) {
      EXPECT_EQ(error.Failure(), ImagingFailure::kBadFormat);
    }
  }
  try {
    PdfDocument pdf(dir.File("missing.pdf"));
    ADD_FAILURE();
  } catch (const ImagingError& error) {
    EXPECT_EQ(error.Failure(), ImagingFailure::kNotFound);
  }
}

}  // namespace
}  // namespace veskolm::platform::imaging
