// Image PDF pages rendered back at the depth they hold; files that are no readable PDF refused.
#include "platform/imaging/PdfDocument.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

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
