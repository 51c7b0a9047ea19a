// Image files: kind, page count, size and resolution, pixels, and the refusals.
#include "platform/imaging/ImageFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>
#include <unistd.h>

#include <vector>

#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/ImagingError.h"
#include "support/TempDir.h"

namespace veskolm::platform::imaging {
namespace {

using veskolm::testing::TempDir;

// Writes images made by Page into a temporary folder, then reads them back through
// ReadImageFileInfo, which describes a file in one call, and ImageFileReader, which hands out its
// pages one after another. What comes back is compared with the image written or with the figures
// of a table. Calls that must be refused run inside FailureOf, which turns the error into a value
// to compare.
Image Page(int width, int height, int depth, int xres, int yres) {
  Image page = Image::Blank(width, height, depth, xres, yres);
  // A black bar, so pages are not blank and can be told apart by their bars.
  pixRasterop(page.Get(), 10, 10, width / 2, 5, PIX_SET, nullptr, 0, 0);
  return page;
}

// Other exception types are not caught here and fail the test by themselves. When nothing is
// thrown, ADD_FAILURE has already failed the test; the value returned after it only satisfies the
// return type and is one that no test here expects.
ImagingFailure FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const ImagingError& error) {
    return error.Failure();
  }
  ADD_FAILURE() << "no error";
  return ImagingFailure::kOutOfMemory;
}

TEST(ImageFile, MultiPageTiffGivesEveryPageWithItsOwnSizeAndResolution) {
  TempDir dir;
  // The pages differ in size, depth and resolution, so a reader that repeated a page or carried
  // one page's values over to the next would be noticed.
  std::vector<Image> pages;
  pages.push_back(Page(400, 300, 1, 200, 200));
  pages.push_back(Page(300, 500, 8, 300, 150));
  pages.push_back(Page(200, 100, 32, 72, 72));
  const std::string path = dir.File("scan.tif");
  WriteTiffFile(pages, path, TiffCompression::kNone);

  // For a file of several pages, the size and resolution are those of the first one.
  const ImageFileInfo info = ReadImageFileInfo(path);
  EXPECT_EQ(info.format, ImageFileFormat::kTiff);
  EXPECT_EQ(info.pages, 3);
  EXPECT_EQ(info.width, 400);
  EXPECT_EQ(info.height, 300);
  EXPECT_DOUBLE_EQ(info.xres, 200);

  ImageFileReader reader(path);
  ASSERT_EQ(reader.PageCount(), 3);
  for (const Image& expected : pages) {
    const Image page = reader.ReadNextPage();
    EXPECT_EQ(page.Width(), expected.Width());
    EXPECT_EQ(page.Height(), expected.Height());
    EXPECT_EQ(page.Depth(), expected.Depth());
    EXPECT_EQ(page.XRes(), expected.XRes());
    EXPECT_EQ(page.YRes(), expected.YRes());
  }
  // The loop has used up all three pages; a fourth read is an error, not an empty image.
  EXPECT_EQ(FailureOf([&] { reader.ReadNextPage(); }), ImagingFailure::kInvalidArgument);
}

TEST(ImageFile, EachKindReportsItsSizeAndResolution) {
  TempDir dir;
  const Image grey = Page(640, 480, 8, 150, 150);
  WriteJpegFile(grey, dir.File("a.jpg"), kJpegNormalQuality);
  WriteBmpFile(grey, dir.File("a.bmp"));
  const Image mono = Page(800, 600, 1, 300, 300);
  // G4 is a fax compression for black-and-white images, hence the 1-bit page. The span lets a
  // single image stand for the list of pages.
  WriteTiffFile(std::span<const Image>(&mono, 1), dir.File("a.tif"), TiffCompression::kG4);

  struct Case {
    const char* file;
    ImageFileFormat format;
    int width, height;
    double dpi;
  };
  for (const Case& c : {Case{"a.jpg", ImageFileFormat::kJpeg, 640, 480, 150},
                        Case{"a.bmp", ImageFileFormat::kBmp, 640, 480, 150},
                        Case{"a.tif", ImageFileFormat::kTiff, 800, 600, 300}}) {
    SCOPED_TRACE(c.file);
    const ImageFileInfo info = ReadImageFileInfo(dir.File(c.file));
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.pages, 1);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    // A tolerance is needed because a bitmap file keeps whole pixels per metre: 150 dpi is 5905.5,
    // and either neighbour reads back about 0.013 dpi off.
    EXPECT_NEAR(info.xres, c.dpi, 0.05);
    EXPECT_NEAR(info.yres, c.dpi, 0.05);
  }
}

TEST(ImageFile, FileWithoutResolutionReadsAs96Dpi) {
  TempDir dir;
  // Resolution 0 stands for unknown, and the 96 must come from reading: both the file information
  // and the page itself report it.
  Image page = Page(100, 80, 8, 0, 0);
  const std::string path = dir.File("nores.png");
  const std::string bytes = EncodeStoredImage(page, StoredEncoding::kPng, 0);
  dir.Write("nores.png", bytes);
  const ImageFileInfo info = ReadImageFileInfo(path);
  EXPECT_EQ(info.format, ImageFileFormat::kPng);
  EXPECT_DOUBLE_EQ(info.xres, 96);
  EXPECT_DOUBLE_EQ(info.yres, 96);
  ImageFileReader reader(path);
  EXPECT_EQ(reader.ReadNextPage().XRes(), 96);
}

TEST(ImageFile, RefusesMissingUnreadableAndBusyFiles) {
  TempDir dir;
  EXPECT_EQ(FailureOf([&] { ReadImageFileInfo(dir.File("missing.tif")); }), ImagingFailure::kNotFound);
  const std::string text = dir.Write("notes.tif", "these are not the pixels you are looking for");
  // The name ends in .tif but the content is plain text, so the extension alone does not make a
  // file acceptable.
  EXPECT_EQ(FailureOf([&] { ReadImageFileInfo(text); }), ImagingFailure::kBadFormat);
  EXPECT_EQ(FailureOf([&] { ImageFileReader reader(text); }), ImagingFailure::kBadFormat);
  const std::string pdf = dir.Write("a.pdf", "%PDF-1.4\n");
  EXPECT_EQ(FailureOf([&] { ReadImageFileInfo(pdf); }), ImagingFailure::kBadFormat);

  // A file that a writer (a scanner still storing it) holds open is reported in use.
  const Image page = Page(50, 50, 1, 200, 200);
  const std::string busy = dir.File("busy.tif");
  WriteTiffFile(std::span<const Image>(&page, 1), busy, TiffCompression::kG4);
  // Nothing is written through this descriptor; holding it open for writing is enough for the
  // refusal.
  const int writer = open(busy.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(FailureOf([&] { ReadImageFileInfo(busy); }), ImagingFailure::kInUse);
  close(writer);
  // The same file is readable once the descriptor is closed, which shows that the open writer, not
  // the content, caused the refusal.
  EXPECT_EQ(ReadImageFileInfo(busy).width, 50);
}

}  // namespace
}  // namespace veskolm::platform::imaging
