// Page images through the wrapper over the real stand-in: documents made from images with the
// creation options, pages written to image files and bitmaps with the pending format options,
// bitmap files of an area and of the thumbnail, and image file information.
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <cstring>
#include <filesystem>

#include "WrapperSupport.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/PdfDocument.h"

namespace veskolm::dwobject::testing {
namespace {

namespace imaging = veskolm::platform::imaging;
constexpr int kInvalidArgument = static_cast<int>(0x80070057u);

imaging::Image Page(int width, int height, int dpi, int square) {
  imaging::Image page = imaging::Image::Blank(width, height, 1, dpi, dpi);
  pixRasterop(page.Get(), 10, 10, square, square, PIX_SET, nullptr, 0, 0);
  return page;
}

l_int32 BlackPixels(const std::string& file, int page = 0) {
  imaging::ImageFileReader reader(file);
  for (int i = 0; i < page; ++i) reader.ReadNextPage();
  const imaging::Image image = reader.ReadNextPage();
  imaging::PixPtr mono(pixConvertTo1(image.Get(), 128));
  l_int32 count = 0;
  pixCountPixels(mono.get(), &count, nullptr);
  return count;
}

class DwApiPageImagesTest : public WrapperTest {
 protected:
  // A three-page document from a TIFF at 100 dpi, 400 x 600 pixels a page, made through the
  // wrapper with "FIT"; page n has a black square of 50 n pixels.
  void SetUp() override {
    std::vector<imaging::Image> pages;
    for (int n = 1; n <= 3; ++n) pages.push_back(Page(400, 600, 100, 50 * n));
    imaging::WriteTiffFile(pages, dir_.File("scan.tif"), imaging::TiffCompression::kG4);
    api_->SetXdwCreateOption("FIT", "NORMAL", 0, 0, 0, 0, 0);
    api_->CreateXdwFromImageFile(dir_.File("scan.tif"), dir_.File("scan.xdw"));
    ASSERT_EQ(api_->GetError(), 0);
    api_->OpenXdw(dir_.File("scan.xdw"), 1);
    ASSERT_EQ(api_->GetError(), 0);
  }
  void TearDown() override { api_->CloseXdw(); }

  std::unique_ptr<IDwApi> api_ = CreateDwApi();
};

TEST_F(DwApiPageImagesTest, FormatKeywordsAndPendingOptions) {
  // "tiff" in lower case is no keyword: a bitmap without details.
  api_->ConvertPageToImageFile(1, dir_.File("lower.tif"), 100, 0, "tiff");
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(TempDir::Read(dir_.File("lower.tif")).substr(0, 2), "BM");

  // An unknown TIFF compression stores no compression.
  api_->SetImageTiff("LZW", 0);
  EXPECT_EQ(api_->GetError(), 0);
  api_->ConvertPageToImageFile(1, dir_.File("plain.tif"), 100, 0, "TIFF");
  ASSERT_EQ(api_->GetError(), 0);
  l_int32 format = 0;
  findFileFormat(dir_.File("plain.tif").c_str(), &format);
  EXPECT_EQ(format, IFF_TIFF);
  api_->SetImageTiff("G4", 3);
  api_->ConvertPageToImageFile(2, dir_.File("range.tif"), 100, 0, "TIFF");
  ASSERT_EQ(api_->GetError(), 0);
  findFileFormat(dir_.File("range.tif").c_str(), &format);
  EXPECT_EQ(format, IFF_TIFF_G4);
  EXPECT_EQ(imaging::ImageFileReader(dir_.File("range.tif")).PageCount(), 2);
  EXPECT_EQ(BlackPixels(dir_.File("range.tif"), 1), 150 * 150);

  // A range that ends before it starts is refused, and nothing is written.
  api_->SetImageTiff("G4", 1);
  api_->ConvertPageToImageFile(2, dir_.File("reversed.tif"), 100, 0, "TIFF");
  EXPECT_EQ(api_->GetError(), kInvalidArgument);
  EXPECT_EQ(api_->GetErrorMessage(), "関数の引数に仕様外の値を渡しました。");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("reversed.tif")));

  // A PDF before any PDF options: the zero-filled record, one page.
  api_->ConvertPageToImageFile(1, dir_.File("page.pdf"), 100, 0, "PDF");
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(imaging::PdfDocument(dir_.File("page.pdf")).PageCount(), 1);
  api_->SetImagePdf("MRC_HIGHQUALITY", "MRC_OS", 3);
  api_->ConvertPageToImageFile(1, dir_.File("all.pdf"), 100, 1, "PDF");
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(imaging::PdfDocument(dir_.File("all.pdf")).PageCount(), 3);
  api_->SetImageJpeg("HIGHCOMPRESS");
  api_->ConvertPageToImageFile(3, dir_.File("page.jpg"), 50, 1, "JPEG");
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(imaging::ReadImageFileInfo(dir_.File("page.jpg")).width, 200);
}

TEST_F(DwApiPageImagesTest, BitmapsInMemoryKeepTheirSize) {
  const std::int32_t dib = api_->ConvertPageToImageHandle(2, 50, 1);
  ASSERT_EQ(api_->GetError(), 0);
  ASSERT_NE(dib, 0);
  EXPECT_EQ(api_->GetBitmapWidth(), 200);
  EXPECT_EQ(api_->GetBitmapHeight(), 300);
  std::size_t size = 0;
  const unsigned char* bitmap = api_->GlobalLock(dib, &size);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(size, 40u + ((200 * 24 + 31) / 32) * 4 * 300);
  api_->GlobalUnlock(dib);
  const int before = api_->GetError();
  api_->GlobalFree(dib);
  EXPECT_EQ(api_->GetError(), before);
  EXPECT_EQ(api_->GlobalLock(dib, &size), nullptr);
  EXPECT_EQ(size, 0u);

  // A failed render gives 0 and keeps the size of the last bitmap.
  EXPECT_EQ(api_->ConvertPageToImageHandle(9, 50, 1), 0);
  EXPECT_EQ(api_->GetError(), kInvalidArgument);
  EXPECT_EQ(api_->GetBitmapWidth(), 200);
  api_->SetDocumentHandle(0);
  EXPECT_EQ(api_->ConvertPageToImageHandle(1, 50, 1), 0);
  EXPECT_EQ(api_->GetError(), -100);
}

TEST_F(DwApiPageImagesTest, BitmapFilesOfAnAreaAndOfTheThumbnail) {
  // Whole page, with bounds beyond 0 and 100 clamped.
  for (auto bounds : {std::vector<int>{0, 100, 0, 100}, std::vector<int>{-10, 150, -5, 200}}) {
    api_->ConvertPageToImageFileEx(3, dir_.File("whole.bmp"), 100, 0, bounds[0], bounds[1], bounds[2], bounds[3]);
    ASSERT_EQ(api_->GetError(), 0);
    const imaging::ImageFileInfo info = imaging::ReadImageFileInfo(dir_.File("whole.bmp"));
    EXPECT_EQ(info.width, 400);
    EXPECT_EQ(info.height, 600);
    EXPECT_EQ(BlackPixels(dir_.File("whole.bmp")), 150 * 150);
  }
  // The top-left quarter holds the whole square; the bottom half none of it.
  api_->ConvertPageToImageFileEx(3, dir_.File("quarter.bmp"), 100, 0, 0, 50, 0, 50);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(imaging::ReadImageFileInfo(dir_.File("quarter.bmp")).width, 200);
  EXPECT_EQ(BlackPixels(dir_.File("quarter.bmp")), 150 * 150);
  api_->ConvertPageToImageFileEx(3, dir_.File("bottom.bmp"), 100, 1, 0, 100, 50, 100);
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(BlackPixels(dir_.File("bottom.bmp")), 0);

  // Refused: an area whose start lies after its end; a file that cannot be made (-102).
  api_->ConvertPageToImageFileEx(3, dir_.File("reversed.bmp"), 100, 0, 60, 40, 0, 100);
  EXPECT_EQ(api_->GetError(), kInvalidArgument);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("reversed.bmp")));
  api_->ConvertPageToImageFileEx(3, dir_.File("missing/page.bmp"), 100, 0, 0, 100, 0, 100);
  EXPECT_EQ(api_->GetError(), -102);
  EXPECT_EQ(api_->GetErrorMessage(), "ファイルのオープンに失敗しました。(VeskDwObject)");

  api_->ConvertPageToThumbnailImageFile(1, dir_.File("thumb.bmp"));
  ASSERT_EQ(api_->GetError(), 0);
  const imaging::ImageFileInfo thumb = imaging::ReadImageFileInfo(dir_.File("thumb.bmp"));
  EXPECT_EQ(thumb.height, 128);
  EXPECT_NEAR(thumb.width, 85, 1);
}

TEST_F(DwApiPageImagesTest, ImageFileInformationWithoutTheDocumentApi) {
  const imaging::Image a4 = Page(2480, 3508, 300, 10);
  imaging::WriteTiffFile({&a4, 1}, dir_.File("a4.tif"), imaging::TiffCompression::kG4);
  api_->GetImageInformation(dir_.File("a4.tif"));
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_EQ(api_->GetImageInfoWidth(), 2480);
  EXPECT_EQ(api_->GetImageInfoHeight(), 3508);
  EXPECT_FLOAT_EQ(api_->GetImageInfoHorizontalResolution(), 300);
  EXPECT_FLOAT_EQ(api_->GetImageInfoVerticalResolution(), 300);

  // Not an image: a status of the image reading (positive); the kept values stay.
  api_->GetImageInformation(dir_.Write("notes.jpg", "just some words"));
  EXPECT_GT(api_->GetError(), 0);
  EXPECT_EQ(api_->GetImageInfoWidth(), 2480);
  api_->GetImageInformation(dir_.File("missing.jpg"));
  EXPECT_EQ(api_->GetError(), static_cast<int>(0x80070002u));

  // A file that states no resolution reads as 96 dpi.
  const imaging::Image grey = imaging::Image::Blank(50, 40, 8, 0, 0);
  dir_.Write("nores.png", imaging::EncodeStoredImage(grey, imaging::StoredEncoding::kPng, 0));
  api_->GetImageInformation(dir_.File("nores.png"));
  ASSERT_EQ(api_->GetError(), 0);
  EXPECT_FLOAT_EQ(api_->GetImageInfoHorizontalResolution(), 96);
}

}  // namespace
}  // namespace veskolm::dwobject::testing
