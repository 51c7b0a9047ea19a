// Page images written to files and read back: every format keeps size and resolution, and a
// write that fails reports it and leaves nothing behind.
#include "platform/imaging/ImageWriter.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <filesystem>

#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/PdfDocument.h"
#include "support/TempDir.h"

namespace veskolm::platform::imaging {
namespace {

using veskolm::testing::TempDir;

// Synthetic pages go out through the BMP, TIFF, JPEG, PDF and stored-encoding writers and come
// back through ImageFileReader, PdfDocument or DecodeStoredImage, so a check here covers a writer
// and its reader together. Content is compared through Difference, with a limit of zero or a small
// share of the pixels, depending on the path. The tests that touch the disk have a TempDir of
// their own, which lets the failure test compare the whole folder listing.
Image Page(int width, int height, int depth, int dpi) {
  Image page = Image::Blank(width, height, depth, dpi, dpi);
  pixRasterop(page.Get(), 20, 20, width / 3, height / 4, PIX_SET, nullptr, 0, 0);
  return page;
}

// Fraction of pixels that differ between two images of one size, compared as black and white.
double Difference(const Image& a, const Image& b) {
  // Both images are first cut to 1 bit: grey below 128 becomes black, the rest white. That lets an
  // 8-bit page be compared with the 1-bit page a G4 file gives back, and it means a result of 0
  // says that no pixel crossed the threshold, not that the colours are equal.
  PixPtr ba(pixConvertTo1(a.Get(), 128));
  PixPtr bb(pixConvertTo1(b.Get(), 128));
  PixPtr x(pixXor(nullptr, ba.get(), bb.get()));
  l_int32 count = 0;
  pixCountPixels(x.get(), &count, nullptr);
  return static_cast<double>(count) / (a.Width() * a.Height());
}

// Lists whatever lies directly in the folder, so a leftover temporary file shows up under any
// name. The order of directory_iterator is unspecified; the comparisons below expect a single
// entry and don't depend on it.
std::vector<std::string> FolderEntries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(ImageWriter, EveryFormatKeepsSizeResolutionAndContent) {
  TempDir dir;
  struct Case {
    const char* name;
    int depth;
    std::function<void(const Image&, const std::string&)> write;
  };
  const std::vector<Case> cases = {
      {"mono.bmp", 1, [](const Image& i, const std::string& p) { WriteBmpFile(i, p); }},
      {"grey.bmp", 8, [](const Image& i, const std::string& p) { WriteBmpFile(i, p); }},
      {"colour.bmp", 32, [](const Image& i, const std::string& p) { WriteBmpFile(i, p); }},
      {"none.tif", 32, [](const Image& i, const std::string& p) { WriteTiffFile({&i, 1}, p, TiffCompression::kNone); }},
      {"packbits.tif", 1,
       [](const Image& i, const std::string& p) { WriteTiffFile({&i, 1}, p, TiffCompression::kPackBits); }},
      {"jpeg.tif", 32, [](const Image& i, const std::string& p) { WriteTiffFile({&i, 1}, p, TiffCompression::kJpeg); }},
      {"g4.tif", 1, [](const Image& i, const std::string& p) { WriteTiffFile({&i, 1}, p, TiffCompression::kG4); }},
      {"g4fromgrey.tif", 8,
       [](const Image& i, const std::string& p) { WriteTiffFile({&i, 1}, p, TiffCompression::kG4); }},
      {"page.jpg", 32, [](const Image& i, const std::string& p) { WriteJpegFile(i, p, kJpegHighQuality); }},
      {"mono.jpg", 1, [](const Image& i, const std::string& p) { WriteJpegFile(i, p, kJpegNormalQuality); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 330 pixels at 1 bit are ten 32-bit words and 10 bits, so the rows carry padding that must
    // not come back as pixels.
    const Image page = Page(330, 250, c.depth, 200);
    const std::string path = dir.File(c.name);
    c.write(page, path);
    ImageFileReader reader(path);
    const Image back = reader.ReadNextPage();
    EXPECT_EQ(back.Width(), 330);
    EXPECT_EQ(back.Height(), 250);
    // BMP stores resolution in whole pixels per metre: 200 dpi becomes 7874, which is 199.9996 dpi
    // again, so the way back has to round, not truncate.
    EXPECT_EQ(back.XRes(), 200);
    EXPECT_EQ(back.YRes(), 200);
    EXPECT_LT(Difference(page, back), 0.01);
  }
  EXPECT_EQ(ReadImageFileInfo(dir.File("g4.tif")).bitsPerPixel, 1);
  // G4 codes only black and white, so the 8-bit page has to be reduced to 1 bit on its way into
  // the file.
  EXPECT_EQ(ReadImageFileInfo(dir.File("g4fromgrey.tif")).bitsPerPixel, 1);
}

TEST(ImageWriter, PdfPagesKeepTheirPhysicalSize) {
  TempDir dir;
  std::vector<Image> pages;
  pages.push_back(Page(1654, 2339, 1, 200));  // A4 at 200 dpi
  pages.push_back(Page(600, 400, 32, 100));
  const std::string path = dir.File("out.pdf");
  WritePdfFile(pages, path, kJpegNormalQuality);
  PdfDocument pdf(path);
  ASSERT_EQ(pdf.PageCount(), 2);
  const Image first = pdf.RenderPage(0, 200);
  EXPECT_EQ(first.Depth(), 1);
  // A PDF page is measured in points: 1654 pixels at 200 dpi are 595.44 points. Rendered at the
  // same 200 dpi it must return to its pixel size, give or take one for rounding.
  EXPECT_NEAR(first.Width(), 1654, 1);
  EXPECT_NEAR(first.Height(), 2339, 1);
  EXPECT_LT(Difference(pages[0], first), 0.001);
  const Image second = pdf.RenderPage(1, 100);
  EXPECT_NEAR(second.Width(), 600, 1);
  EXPECT_NEAR(second.Height(), 400, 1);
}

TEST(ImageWriter, MultiPageTiffKeepsPageOrder) {
  TempDir dir;
  std::vector<Image> pages;
  // The widths 100, 110, 120 and 130 mark the pages, so a swapped or repeated page shows in the
  // loop below.
  for (int i = 0; i < 4; ++i) pages.push_back(Page(100 + 10 * i, 80, 1, 300));
  const std::string path = dir.File("pages.tif");
  WriteTiffFile(pages, path, TiffCompression::kG4);
  ImageFileReader reader(path);
  ASSERT_EQ(reader.PageCount(), 4);
  // ReadNextPage moves on by one page a call; asking for PageCount before has not used one up.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reader.ReadNextPage().Width(), 100 + 10 * i);
}

TEST(ImageWriter, FailedWriteLeavesNoFileAndKeepsTheOldOne) {
  TempDir dir;
  const Image page = Page(50, 40, 1, 100);
  // The target is a folder: everything is written, the final rename fails.
  std::filesystem::create_directory(dir.File("taken.bmp"));
  EXPECT_THROW(WriteBmpFile(page, dir.File("taken.bmp")), ImagingError);
  EXPECT_THROW(WriteTiffFile({&page, 1}, dir.File("taken.bmp"), TiffCompression::kG4), ImagingError);
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"taken.bmp"});

  try {
    WriteJpegFile(page, dir.File("missing/out.jpg"), 75);
    ADD_FAILURE() << "no error";
  } catch (const ImagingError& error) {
    EXPECT_EQ(error.Failure(), ImagingFailure::kNotFound);
  }

  // Nothing to write: refused before a file is made.
  EXPECT_THROW(WritePdfFile({}, dir.File("empty.pdf"), 75), ImagingError);
  // Neither empty.pdf nor the folder "missing" may have been created on the way.
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"taken.bmp"});

  // Replacing a file keeps its mode.
  const std::string kept = dir.Write("kept.bmp", "old");
  std::filesystem::permissions(kept, std::filesystem::perms(0640));
  WriteBmpFile(page, kept);
  EXPECT_EQ(std::filesystem::status(kept).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(ReadImageFileInfo(kept).width, 50);
}

TEST(ImageWriter, StoredEncodingsRoundTrip) {
  const Image mono = Page(300, 200, 1, 300);
  const Image colour = Page(300, 200, 32, 150);
  const Image fromG4 = DecodeStoredImage(EncodeStoredImage(mono, StoredEncoding::kJpeg, 75));
  EXPECT_EQ(fromG4.Depth(), 1);  // black-and-white is always stored losslessly
  EXPECT_EQ(Difference(mono, fromG4), 0);
  // The quality of 0 passed here must not cost any pixels, since PNG is lossless.
  const Image fromPng = DecodeStoredImage(EncodeStoredImage(colour, StoredEncoding::kPng, 0));
  EXPECT_EQ(fromPng.Depth(), 32);
  EXPECT_EQ(fromPng.XRes(), 150);
  EXPECT_EQ(Difference(colour, fromPng), 0);
  const Image fromJpeg = DecodeStoredImage(EncodeStoredImage(colour, StoredEncoding::kJpeg, 75));
  EXPECT_EQ(fromJpeg.XRes(), 150);
  EXPECT_LT(Difference(colour, fromJpeg), 0.01);
  EXPECT_THROW(DecodeStoredImage("garbage"), ImagingError);
}

}  // namespace
}  // namespace veskolm::platform::imaging
