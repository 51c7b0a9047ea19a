// Documents made from image files and image PDFs with the creation options, and their pages
// written back out: image files in four formats, bitmaps in memory, thumbnails; page ranges,
// rotation, noise reduction, and the refusals that leave no file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "StandInSupport.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/PdfDocument.h"
#include "support/TempDir.h"

namespace veskolm::platform::xdw {
namespace {

using imaging::Image;
using veskolm::testing::TempDir;
using namespace veskolm::platform::xdw::testing;

// A page image with a black square of `side` pixels at (x, y).
Image Square(int width, int height, int depth, int dpi, int x, int y, int side) {
  Image image = Image::Blank(width, height, depth, dpi, dpi);
  // Leptonica keeps red in the highest byte of a 32-bit pixel, so the background is white and the
  // square is a dark red (c0, 20, 40), not true black.
  if (depth == 32) {
    pixSetAllArbitrary(image.Get(), 0xffffff00);
    Box* box = boxCreate(x, y, side, side);
    pixSetInRectArbitrary(image.Get(), box, 0xc0204000);
    boxDestroy(&box);
  } else {
    // In a 1-bit image a set bit is black, but in a grey image black is 0, so the operation that
    // paints the square depends on the depth. No source image is needed, since both operations
    // ignore it.
    pixRasterop(image.Get(), x, y, side, side, depth == 1 ? PIX_SET : PIX_CLR, nullptr, 0, 0);
  }
  return image;
}

// Builds the vector by moving, because a braced initializer list could only copy its elements.
// std::move is applied to named arguments as well, so an image variable passed in, such as specks
// in the noise test, must not be used afterwards.
template <typename... Images>
std::vector<Image> List(Images&&... images) {
  std::vector<Image> list;
  (list.push_back(std::move(images)), ...);
  return list;
}

l_int32 BlackPixels(const Image& image) {
  // Grey or colour input is reduced to black and white first, with values below 128 turning black.
  // One count thus serves all depths, and a square of side 100 yields 10000.
  imaging::PixPtr mono(pixConvertTo1(image.Get(), 128));
  l_int32 count = 0;
  pixCountPixels(mono.get(), &count, nullptr);
  return count;
}

// Shared helpers for making documents from images and exporting their pages. The XDW_ calls get
// their paths through Ansi(), while the imaging functions take the same paths unconverted.
class ImagePagesTest : public ::testing::Test {
 protected:
  std::string Ansi(const std::string& path) { return Utf8ToAnsi(path); }

  // A null option stands for the defaults, which the refusal test relies on as well.
  int Create(const std::string& image, const std::string& output, XDW_CREATE_OPTION* option = nullptr) {
    return XDW_CreateXdwFromImageFile(Ansi(image).c_str(), Ansi(output).c_str(), option, nullptr);
  }

  // G4 can encode only black and white, so the pages must have a depth of 1. Colour input goes
  // through BMP or JPEG files instead.
  std::string Tiff(const std::string& name, const std::vector<Image>& pages) {
    const std::string path = dir_.File(name);
    imaging::WriteTiffFile(pages, path, imaging::TiffCompression::kG4);
    return path;
  }

  // Fields not set here stay zero. For the position fields that means centred, as the fitdef case
  // below shows, and for nMaxPaperSize it means a limit of A3.
  static XDW_CREATE_OPTION Option(int fit, int compress = XDW_COMPRESS_NORMAL) {
    XDW_CREATE_OPTION option{};
    option.nSize = sizeof option;
    option.nFitImage = fit;
    option.nCompress = compress;
    return option;
  }

  // The record behind details must match type: a TIFF, JPEG or PDF option record, or null where
  // there is none.
  int Export(XDW_DOCUMENT_HANDLE h, int page, const std::string& path, int dpi, int color, int type,
             void* details = nullptr) {
    XDW_IMAGE_OPTION_EX option{XDW_SIZE_IMAGE_OPTION_EX, dpi, color, type, details};
    return XDW_ConvertPageToImageFile(h, page, Ansi(path).c_str(), &option);
  }

  TempDir dir_;
};

TEST_F(ImagePagesTest, MultiPageTiffBecomesOnePagePerImageAtItsOwnSize) {
  const std::string tiff = Tiff("scan.tif", List(Square(1654, 2339, 1, 200, 100, 100, 50),  // A4 at 200 dpi
                                             Square(600, 400, 1, 100, 10, 10, 10)));
  // This fit mode gives each page the size of its own image, so the two pages may differ.
  XDW_CREATE_OPTION fit = Option(XDW_CREATE_FIT);
  ASSERT_EQ(Create(tiff, dir_.File("scan.xdw"), &fit), 0);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(dir_.File("scan.xdw"), XDW_OPEN_READONLY);
  EXPECT_EQ(DocumentInfo(h).nPages, 2);
  const XDW_PAGE_INFO_EX first = PageInfo(h, 1);
  EXPECT_NEAR(first.nWidth, 21006, 1);  // 1654 px at 200 dpi
  // 2339 px at 200 dpi is 2339 * 2540 / 200 = 29705.3 hundredths of a millimetre, hence the
  // tolerance of 1.
  EXPECT_NEAR(first.nHeight, 29705, 1);
  EXPECT_EQ(first.nPageType, XDW_PGT_FROMIMAGE);
  EXPECT_EQ(first.nHorRes, 200);
  EXPECT_EQ(first.nCompressType, XDW_COMPRESS_G4);
  EXPECT_EQ(first.nImageWidth, 1654);
  const XDW_PAGE_INFO_EX second = PageInfo(h, 2);
  // 600 px at 100 dpi is exactly 6 inches, or 15240, so no tolerance is needed here.
  EXPECT_EQ(second.nWidth, 15240);
  EXPECT_EQ(second.nHeight, 10160);
  XDW_PAGE_COLOR_INFO color{};
  color.nSize = sizeof color;
  ASSERT_EQ(XDW_GetPageColorInformation(h, 2, &color, nullptr), 0);
  EXPECT_EQ(color.nColor, 0);
  EXPECT_EQ(color.nImageDepth, 1);
  // A page made from an image carries no text, so the length returned is 0 even with no buffer
  // given.
  EXPECT_EQ(XDW_GetPageTextToMemory(h, 1, nullptr, 0, nullptr), 0);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(ImagePagesTest, CreationOptionsChooseThePaperAndPlaceTheImage) {
  // A 100 x 50 mm image at 254 dpi (1000 x 500 px), its square at the top left corner.
  const std::string tiff = Tiff("small.tif", List(Square(1000, 500, 1, 254, 0, 0, 100)));
  struct Case {
    const char* name;
    XDW_CREATE_OPTION option;
    int width, height;     // expected page size, 1/100 mm
    int squareX, squareY;  // expected top-left of the square at 254 dpi (pixels = 1/10 mm)
    int squareSide;
  };
  XDW_CREATE_OPTION fitDefault = Option(XDW_CREATE_FITDEF);
  XDW_CREATE_OPTION topLeft = Option(XDW_CREATE_FITDEF);
  topLeft.nHorPos = XDW_CREATE_LEFT;
  topLeft.nVerPos = XDW_CREATE_TOP;
  // At 50 % the image is 500 x 250 px on a page of 2100 x 2970 px. Right and bottom alignment put
  // its corner at 2100 - 500 = 1600 and 2970 - 250 = 2720, and the square shrinks to 50.
  XDW_CREATE_OPTION zoomed = Option(XDW_CREATE_USERDEF);
  zoomed.nWidth = 21000;
  zoomed.nHeight = 29700;
  zoomed.nZoomDetail = 50000;  // 50 %
  zoomed.nHorPos = XDW_CREATE_RIGHT;
  zoomed.nVerPos = XDW_CREATE_BOTTOM;
  // The image of 100 x 50 mm grows until one side fills the 200 x 200 mm page: the width allows a
  // factor of 2, the height 4, and the smaller wins. The square doubles to 200 and the image spans
  // the full width, so x is 0.
  XDW_CREATE_OPTION fitted = Option(XDW_CREATE_USERDEF_FIT);
  fitted.nWidth = 20000;
  fitted.nHeight = 20000;
  fitted.nVerPos = XDW_CREATE_TOP;
  // The copy still holds nZoomDetail = 50000, but a size of 32 ends the record before that field,
  // so nZoom must count. At 200 % the image is 2000 x 1000 px and lands at 2100 - 2000 = 100 and
  // 2970 - 1000 = 1970.
  XDW_CREATE_OPTION plainZoom = zoomed;
  plainZoom.nSize = 32;  // the short record: zoom in percent, no detail
  plainZoom.nZoom = 200;
  // The centred case works out as (2100 - 1000) / 2 = 550 and (1480 - 500) / 2 = 490.
  const Case cases[] = {
      // Smallest standard paper holding a landscape 100 x 50 mm image: A5 landscape, centred.
      {"fitdef", fitDefault, 21000, 14800, 550, 490, 100},
      {"topleft", topLeft, 21000, 14800, 0, 0, 100},
      {"userdef", zoomed, 21000, 29700, 1600, 2720, 50},
      {"userdef_fit", fitted, 20000, 20000, 0, 0, 200},
      {"plain_zoom", plainZoom, 21000, 29700, 100, 1970, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The creation call takes a pointer to a mutable record, while the table is const.
    XDW_CREATE_OPTION option = c.option;
    const std::string xdw = dir_.File(std::string(c.name) + ".xdw");
    ASSERT_EQ(Create(tiff, xdw, &option), 0);
    XDW_DOCUMENT_HANDLE h = OpenOrFail(xdw, XDW_OPEN_READONLY);
    const XDW_PAGE_INFO_EX info = PageInfo(h, 1);
    EXPECT_NEAR(info.nWidth, c.width, 1);
    EXPECT_NEAR(info.nHeight, c.height, 1);
    const std::string bmp = dir_.File(std::string(c.name) + ".bmp");
    // At 254 dpi one pixel is a tenth of a millimetre, so the exported bitmap can be compared
    // directly with the positions in the table.
    ASSERT_EQ(Export(h, 1, bmp, 254, XDW_IMAGE_MONO, XDW_IMAGE_DIB), 0);
    XDW_CloseDocumentHandle(h, nullptr);
    const Image page = imaging::ImageFileReader(bmp).ReadNextPage();
    // An exact count shows that the square was scaled to the right size and that no part of it was
    // cut off.
    EXPECT_EQ(BlackPixels(page), c.squareSide * c.squareSide);
    // Both start with the value that fails the checks, so a read outside the image cannot pass
    // unnoticed.
    l_uint32 inside = 0, before = 1;
    // Samples one pixel inside the corner and two pixels left of it, which pins the left edge
    // while allowing for a pixel of rounding. A square at x = 0 has nothing to its left to sample.
    pixGetPixel(page.Get(), c.squareX + 1, c.squareY + 1, &inside);
    if (c.squareX > 0) pixGetPixel(page.Get(), c.squareX - 2, c.squareY + 1, &before);
    EXPECT_EQ(inside, 1u);
    if (c.squareX > 0) {
      EXPECT_EQ(before, 0u);
    }
  }
}

TEST_F(ImagePagesTest, LargeImagesShrinkToTheLargestAllowedPaper) {
  // 600 x 800 mm at 20 dpi: larger than A3, and than A1 (594 mm wide), smaller than A0.
  const std::string tiff = Tiff("poster.tif", List(Square(472, 630, 1, 20, 0, 0, 10)));
  XDW_CREATE_OPTION a3 = Option(XDW_CREATE_FITDEF);
  ASSERT_EQ(Create(tiff, dir_.File("a3.xdw"), &a3), 0);
  XDW_CREATE_OPTION a0 = Option(XDW_CREATE_FITDEF);
  // Raising the limit is the only difference from the first document, and it lets the image get
  // the A0 paper that holds it.
  a0.nMaxPaperSize = XDW_CREATE_2A0_SIZE;
  ASSERT_EQ(Create(tiff, dir_.File("a0.xdw"), &a0), 0);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(dir_.File("a3.xdw"), XDW_OPEN_READONLY);
  // One pixel at 20 dpi is 2540 / 20 = 127 hundredths of a millimetre, so 130 allows an error of
  // about one pixel.
  EXPECT_NEAR(PageInfo(h, 1).nWidth, 29700, 130);
  EXPECT_NEAR(PageInfo(h, 1).nHeight, 42000, 130);
  XDW_CloseDocumentHandle(h, nullptr);
  h = OpenOrFail(dir_.File("a0.xdw"), XDW_OPEN_READONLY);
  EXPECT_NEAR(PageInfo(h, 1).nWidth, 84100, 130);
  EXPECT_NEAR(PageInfo(h, 1).nHeight, 118900, 130);
  XDW_CloseDocumentHandle(h, nullptr);
}

TEST_F(ImagePagesTest, ColourImagesKeepTheirCompression) {
  const Image colour = Square(400, 300, 32, 150, 50, 50, 100);
  imaging::WriteJpegFile(colour, dir_.File("photo.jpg"), 90);
  imaging::WriteBmpFile(colour, dir_.File("photo.bmp"));
  struct Case {
    const char* input;
    int compress;
    int reported;
  };
  for (const Case& c : {Case{"photo.jpg", XDW_COMPRESS_HIGHQUALITY, XDW_COMPRESS_HIGHQUALITY},
                        Case{"photo.bmp", XDW_COMPRESS_LOSSLESS, XDW_COMPRESS_LOSSLESS},
                        Case{"photo.bmp", XDW_COMPRESS_MRC_NORMAL, XDW_COMPRESS_MRC_NORMAL}}) {
    SCOPED_TRACE(c.input);
    XDW_CREATE_OPTION option = Option(XDW_CREATE_FIT, c.compress);
    // Named after the compression and not the input, because photo.bmp is used twice and an
    // existing output would be refused.
    const std::string xdw = dir_.File(std::to_string(c.compress) + ".xdw");
    ASSERT_EQ(Create(dir_.File(c.input), xdw, &option), 0);
    XDW_DOCUMENT_HANDLE h = OpenOrFail(xdw, XDW_OPEN_READONLY);
    EXPECT_EQ(PageInfo(h, 1).nCompressType, c.reported);
    XDW_PAGE_COLOR_INFO color{};
    color.nSize = sizeof color;
    XDW_GetPageColorInformation(h, 1, &color, nullptr);
    EXPECT_EQ(color.nColor, 1);
    // Counts the three colour channels of 8 bits, although the image in memory used 32 bits per
    // pixel.
    EXPECT_EQ(color.nImageDepth, 24);
    XDW_CloseDocumentHandle(h, nullptr);
  }
}

TEST_F(ImagePagesTest, CreationRefusalsLeaveNoDocument) {
  const std::string tiff = Tiff("in.tif", List(Square(100, 100, 1, 100, 0, 0, 10)));
  // The name says TIFF but the content does not, so this is refused for what is in the file.
  const std::string text = dir_.Write("notes.tif", "no image in here, just words");
  // This mode takes the paper from nWidth and nHeight, which are still zero here.
  XDW_CREATE_OPTION userdefWithoutPaper = Option(XDW_CREATE_USERDEF);
  XDW_CREATE_OPTION badSize = Option(XDW_CREATE_FIT);
  badSize.nSize = 36;
  XDW_CREATE_OPTION badFit = Option(7);
  EXPECT_EQ(Create(dir_.File("missing.tif"), dir_.File("a.xdw")), XDW_E_FILE_NOT_FOUND);
  EXPECT_EQ(Create(text, dir_.File("a.xdw")), XDW_E_BAD_FORMAT);
  EXPECT_EQ(Create(tiff, dir_.File("a.xdw"), &userdefWithoutPaper), XDW_E_INVALIDARG);
  EXPECT_EQ(Create(tiff, dir_.File("a.xdw"), &badSize), XDW_E_INVALIDARG);
  EXPECT_EQ(Create(tiff, dir_.File("a.xdw"), &badFit), XDW_E_INVALIDARG);
  EXPECT_EQ(XDW_CreateXdwFromImagePdfFile(Ansi(tiff).c_str(), Ansi(dir_.File("a.xdw")).c_str(), nullptr),
            XDW_E_BAD_FORMAT);
  // All the refused calls above share this one output name, so a single check covers them.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("a.xdw")));

  // A scanner still writing the input: in use, which callers retry.
  const int writer = open(tiff.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(Create(tiff, dir_.File("a.xdw")), XDW_E_SHARING_VIOLATION);
  close(writer);

  // No options at all: the defaults; an existing output is never replaced.
  ASSERT_EQ(Create(tiff, dir_.File("a.xdw")), 0);
  EXPECT_EQ(Create(tiff, dir_.File("a.xdw")), XDW_E_FILE_EXISTS);
}

TEST_F(ImagePagesTest, ImagePdfPagesKeepTheirSizeAndDepth) {
  // One black and white page and one colour page, so that size, compression and depth can be
  // checked for both kinds in a single file.
  const std::vector<Image> pages = List(Square(2480, 3508, 1, 300, 300, 300, 60), Square(900, 600, 32, 150, 0, 0, 90));
  imaging::WritePdfFile(pages, dir_.File("scan.pdf"), 90);
  ASSERT_EQ(XDW_CreateXdwFromImagePdfFile(Ansi(dir_.File("scan.pdf")).c_str(), Ansi(dir_.File("pdf.xdw")).c_str(),
                                          nullptr),
            0);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(dir_.File("pdf.xdw"), XDW_OPEN_READONLY);
  ASSERT_EQ(DocumentInfo(h).nPages, 2);
  const XDW_PAGE_INFO_EX first = PageInfo(h, 1);
  // A PDF page is sized in whole points: within a pixel of the image.
  EXPECT_NEAR(first.nWidth, 21000, 12);
  EXPECT_NEAR(first.nHeight, 29700, 12);
  EXPECT_EQ(first.nCompressType, XDW_COMPRESS_G4);
  // 900 px at 150 dpi is 6 inches, or 432 whole points, so this page loses nothing to rounding.
  EXPECT_NEAR(PageInfo(h, 2).nWidth, 15240, 12);
  XDW_PAGE_COLOR_INFO color{};
  color.nSize = sizeof color;
  XDW_GetPageColorInformation(h, 2, &color, nullptr);
  EXPECT_EQ(color.nColor, 1);
  XDW_CloseDocumentHandle(h, nullptr);
}

// Gives each export test an open document of three pages. It is opened for update because SetUp
// appends the third page. That change is never saved, so doc.xdw on disk keeps two pages and only
// handle_ sees all three.
class ExportTest : public ImagePagesTest {
 protected:
  void SetUp() override {
    // Three A6 pages at 200 dpi (827 x 1165 px) with squares growing page by page; page 3 in colour.
    const std::string tiff = Tiff("three.tif", List(Square(827, 1165, 1, 200, 100, 100, 100),
                                                Square(827, 1165, 1, 200, 100, 100, 200)));
    XDW_CREATE_OPTION fit = Option(XDW_CREATE_FIT);
    ASSERT_EQ(Create(tiff, dir_.File("doc.xdw"), &fit), 0);
    // The colour page needs a document of its own, since the G4 TIFF above cannot hold it.
    imaging::WriteBmpFile(Square(827, 1165, 32, 200, 100, 100, 300), dir_.File("colour.bmp"));
    ASSERT_EQ(Create(dir_.File("colour.bmp"), dir_.File("colour.xdw"), &fit), 0);
    handle_ = OpenOrFail(dir_.File("doc.xdw"));
    // Position 3 in a document of two pages means appending.
    ASSERT_EQ(XDW_InsertDocument(handle_, 3, Ansi(dir_.File("colour.xdw")).c_str(), nullptr), 0);
  }
  void TearDown() override { XDW_CloseDocumentHandle(handle_, nullptr); }
  // Stays 0 if an assertion in SetUp fails first. Googletest then skips the test body but still
  // runs TearDown, which closes this value.
  XDW_DOCUMENT_HANDLE handle_ = 0;
};

TEST_F(ExportTest, EveryFormatAtTheAskedResolutionAndColour) {
  struct Case {
    const char* name;
    int type;
    int color;
    int dpi;
    int depth;
  };
  XDW_IMAGE_OPTION_TIFF g4{sizeof(XDW_IMAGE_OPTION_TIFF), XDW_COMPRESS_G4, 0};
  XDW_IMAGE_OPTION_JPEG jpeg{sizeof(XDW_IMAGE_OPTION_JPEG), XDW_COMPRESS_HIGHQUALITY};
  const Case cases[] = {
      {"mono.bmp", XDW_IMAGE_DIB, XDW_IMAGE_MONO, 200, 1},  {"colour.bmp", XDW_IMAGE_DIB, XDW_IMAGE_COLOR, 100, 32},
      {"grey.bmp", XDW_IMAGE_DIB, XDW_IMAGE_MONO_HIGHQUALITY, 100, 8},
      {"page.tif", XDW_IMAGE_TIFF, XDW_IMAGE_MONO, 300, 1}, {"page.jpg", XDW_IMAGE_JPEG, XDW_IMAGE_COLOR, 150, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each format reads its own kind of record, so the pointer has to follow the type. Bitmaps
    // have none.
    void* details = c.type == XDW_IMAGE_TIFF ? static_cast<void*>(&g4)
                    : c.type == XDW_IMAGE_JPEG ? static_cast<void*>(&jpeg)
                                               : nullptr;
    // Page 3 is the colour page, so the mono and grey cases also prove that colour is converted
    // down.
    ASSERT_EQ(Export(handle_, 3, dir_.File(c.name), c.dpi, c.color, c.type, details), 0);
    const Image page = imaging::ImageFileReader(dir_.File(c.name)).ReadNextPage();
    // The page was made at 200 dpi, so its pixels scale with dpi / 200: at 300 dpi the width is
    // 827 * 300 / 200 = 1240.
    EXPECT_NEAR(page.Width(), 827 * c.dpi / 200, 1);
    EXPECT_NEAR(page.Height(), 1165 * c.dpi / 200, 1);
    EXPECT_EQ(page.XRes(), c.dpi);
    EXPECT_EQ(page.Depth(), c.depth);
  }
}

TEST_F(ExportTest, PageRangesGoIntoOneFileAndReversedRangesAreRefused) {
  // The last field is the final page of the range and the page argument is the first, so this
  // exports pages 2 to 3. A 0 there means just the one page.
  XDW_IMAGE_OPTION_TIFF range{sizeof(XDW_IMAGE_OPTION_TIFF), XDW_COMPRESS_PACKBITS, 3};
  ASSERT_EQ(Export(handle_, 2, dir_.File("two.tif"), 100, XDW_IMAGE_MONO, XDW_IMAGE_TIFF, &range), 0);
  imaging::ImageFileReader reader(dir_.File("two.tif"));
  ASSERT_EQ(reader.PageCount(), 2);
  // Page order shows in the square sizes: 200 and 300 px at 200 dpi become 100 and 150 at 100 dpi.
  EXPECT_EQ(BlackPixels(reader.ReadNextPage()), 100 * 100);
  EXPECT_EQ(BlackPixels(reader.ReadNextPage()), 150 * 150);

  XDW_IMAGE_OPTION_PDF pdf{sizeof(XDW_IMAGE_OPTION_PDF), XDW_COMPRESS_NORMAL, 0, 3};
  ASSERT_EQ(Export(handle_, 1, dir_.File("all.pdf"), 100, XDW_IMAGE_COLOR, XDW_IMAGE_PDF, &pdf), 0);
  EXPECT_EQ(imaging::PdfDocument(dir_.File("all.pdf")).PageCount(), 3);
  // A PDF record never filled in: the defaults, one page.
  XDW_IMAGE_OPTION_PDF zero{};
  ASSERT_EQ(Export(handle_, 1, dir_.File("one.pdf"), 100, XDW_IMAGE_MONO, XDW_IMAGE_PDF, &zero), 0);
  EXPECT_EQ(imaging::PdfDocument(dir_.File("one.pdf")).PageCount(), 1);

  // Exporting from page 2, an end of 1 runs backwards and an end of 4 lies past the last page.
  XDW_IMAGE_OPTION_TIFF reversed{sizeof(XDW_IMAGE_OPTION_TIFF), XDW_COMPRESS_NOCOMPRESS, 1};
  XDW_IMAGE_OPTION_TIFF beyond{sizeof(XDW_IMAGE_OPTION_TIFF), XDW_COMPRESS_NOCOMPRESS, 4};
  XDW_IMAGE_OPTION_TIFF g4{sizeof(XDW_IMAGE_OPTION_TIFF), XDW_COMPRESS_G4, 0};
  XDW_IMAGE_OPTION_TIFF badRecord{4, XDW_COMPRESS_G4, 0};
  const std::string refused = dir_.File("refused.tif");
  EXPECT_EQ(Export(handle_, 2, refused, 100, XDW_IMAGE_MONO, XDW_IMAGE_TIFF, &reversed), XDW_E_INVALIDARG);
  EXPECT_EQ(Export(handle_, 2, refused, 100, XDW_IMAGE_MONO, XDW_IMAGE_TIFF, &beyond), XDW_E_INVALIDARG);
  // The same G4 record works with mono output elsewhere. It is refused here only because G4 cannot
  // hold colour.
  EXPECT_EQ(Export(handle_, 2, refused, 100, XDW_IMAGE_COLOR, XDW_IMAGE_TIFF, &g4), XDW_E_INVALIDARG);
  EXPECT_EQ(Export(handle_, 2, refused, 100, XDW_IMAGE_MONO, XDW_IMAGE_TIFF, &badRecord), XDW_E_INVALIDARG);
  EXPECT_EQ(Export(handle_, 4, refused, 100, XDW_IMAGE_MONO, XDW_IMAGE_DIB), XDW_E_INVALIDARG);
  // 9 and 601 both fall outside the accepted resolutions, one below and one above.
  EXPECT_EQ(Export(handle_, 1, refused, 9, XDW_IMAGE_MONO, XDW_IMAGE_DIB), XDW_E_INVALIDARG);
  EXPECT_EQ(Export(handle_, 1, refused, 601, XDW_IMAGE_MONO, XDW_IMAGE_DIB), XDW_E_INVALIDARG);
  EXPECT_EQ(Export(handle_, 1, refused, 100, 3, XDW_IMAGE_DIB), XDW_E_INVALIDARG);
  EXPECT_EQ(Export(handle_, 1, refused, 100, XDW_IMAGE_MONO, 4), XDW_E_INVALIDARG);
  EXPECT_FALSE(std::filesystem::exists(refused));
}

TEST_F(ExportTest, FailedWritesLeaveNothingBehind) {
  // A directory already holds the output name, so the finished image cannot be put there. The
  // other case fails differently because its parent directory does not exist.
  std::filesystem::create_directory(dir_.File("taken.bmp"));
  EXPECT_EQ(Export(handle_, 1, dir_.File("taken.bmp"), 100, XDW_IMAGE_MONO, XDW_IMAGE_DIB), XDW_E_WRITE_FAULT);
  EXPECT_EQ(Export(handle_, 1, dir_.File("missing/page.bmp"), 100, XDW_IMAGE_MONO, XDW_IMAGE_DIB),
            XDW_E_INVALID_NAME);
  // Looks for names that begin with a dot, so a leftover under an ordinary name would not be
  // noticed here.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

TEST_F(ExportTest, BitmapsInMemoryAndThumbnails) {
  XDW_IMAGE_OPTION option{sizeof(XDW_IMAGE_OPTION), 100, XDW_IMAGE_COLOR};
  XDW_HGLOBAL dib = 0;
  ASSERT_EQ(XDW_ConvertPageToImageHandle(handle_, 3, &dib, &option), 0);
  ASSERT_NE(dib, 0);
  size_t size = 0;
  // The memory starts with the bitmap's info header, without the file header of a .bmp: width at
  // offset 4, height at 8, bits per pixel at 14. memcpy reads the fields without assuming
  // alignment.
  const auto* bytes = static_cast<const unsigned char*>(XDW_GlobalLock(dib, &size));
  ASSERT_NE(bytes, nullptr);
  std::int32_t width = 0, height = 0;
  std::memcpy(&width, bytes + 4, 4);
  std::memcpy(&height, bytes + 8, 4);
  // Half of 827 x 1165 is 413.5 x 582.5, and the tolerance of 1 accepts rounding either way.
  EXPECT_NEAR(width, 414, 1);
  EXPECT_NEAR(height, 583, 1);
  EXPECT_EQ(bytes[14], 24);
  EXPECT_EQ(XDW_GlobalUnlock(dib), 0);
  EXPECT_EQ(XDW_GlobalFree(dib), 0);
  EXPECT_EQ(XDW_GlobalLock(dib, &size), nullptr);
  // Freeing returns 0 on success and the handle itself on failure, so a second free reports an
  // error.
  EXPECT_EQ(XDW_GlobalFree(dib), dib);

  XDW_HGLOBAL thumbnail = 0;
  ASSERT_EQ(XDW_GetThumbnailImageHandle(handle_, 1, &thumbnail, nullptr), 0);
  bytes = static_cast<const unsigned char*>(XDW_GlobalLock(thumbnail, &size));
  ASSERT_NE(bytes, nullptr);
  std::memcpy(&width, bytes + 4, 4);
  std::memcpy(&height, bytes + 8, 4);
  // The portrait page is scaled to a height of 128, which makes the width 128 * 827 / 1165 = 90.9.
  EXPECT_EQ(height, 128);
  EXPECT_NEAR(width, 91, 1);
  XDW_GlobalFree(thumbnail);

  option.nColor = 5;
  // A planted value: a refused call must reset the handle to 0, so that a caller does not go on to
  // free a number that was never allocated.
  dib = 77;
  EXPECT_EQ(XDW_ConvertPageToImageHandle(handle_, 1, &dib, &option), XDW_E_INVALIDARG);
  EXPECT_EQ(dib, 0);
  // The option still carries the bad colour 5, yet the handle error is the one reported, so the
  // handle is checked first.
  EXPECT_EQ(XDW_ConvertPageToImageHandle(StaleHandle(dir_.File("doc.xdw")), 1, &dib, &option),
            XDW_E_INVALID_HANDLE);
}

TEST_F(ExportTest, RotatedPagesAreExportedAsShown) {
  ASSERT_EQ(XDW_RotatePage(handle_, 1, 90, nullptr), 0);
  ASSERT_EQ(Export(handle_, 1, dir_.File("turned.bmp"), 200, XDW_IMAGE_MONO, XDW_IMAGE_DIB), 0);
  const Image page = imaging::ImageFileReader(dir_.File("turned.bmp")).ReadNextPage();
  EXPECT_EQ(page.Width(), 1165);
  EXPECT_EQ(page.Height(), 827);
  // The square near the top-left corner is now near the top-right corner.
  l_uint32 v = 0;
  // The square covered 100 to 199 both ways. Turned clockwise, it spans x from 965 to 1064 and y
  // from 100 to 199, so (1015, 150) lies inside. A turn the other way would put it near the bottom
  // left.
  pixGetPixel(page.Get(), 1165 - 150, 150, &v);
  EXPECT_EQ(v, 1u);
}

TEST_F(ExportTest, NoiseReductionCleansBlackAndWhitePagesOnly) {
  // Add specks to page 1 through a fresh document, then clean it.
  Image specks = Square(827, 1165, 1, 200, 100, 100, 100);
  // Fifty single black pixels, 7 apart, from x = 400 to 743. They touch neither each other nor the
  // square, so each is a speck of its own.
  for (int i = 0; i < 50; ++i) pixSetPixel(specks.Get(), 400 + 7 * i, 600, 1);
  const std::string tiff = Tiff("specks.tif", List(specks));
  XDW_CREATE_OPTION fit = Option(XDW_CREATE_FIT);
  ASSERT_EQ(Create(tiff, dir_.File("specks.xdw"), &fit), 0);
  XDW_DOCUMENT_HANDLE h = OpenOrFail(dir_.File("specks.xdw"));
  // 0 is not a valid reduction level; it does not mean that the page is left as it is.
  EXPECT_EQ(XDW_ReducePageNoise(h, 1, 0, nullptr), XDW_E_INVALIDARG);
  ASSERT_EQ(XDW_ReducePageNoise(h, 1, XDW_OCR_NOISEREDUCTION_NORMAL, nullptr), 0);
  ASSERT_EQ(Export(h, 1, dir_.File("clean.bmp"), 200, XDW_IMAGE_MONO, XDW_IMAGE_DIB), 0);
  // Exactly the area of the square: the specks are gone and its edges and corners have lost
  // nothing.
  EXPECT_EQ(BlackPixels(imaging::ImageFileReader(dir_.File("clean.bmp")).ReadNextPage()), 100 * 100);
  ASSERT_EQ(XDW_SaveDocument(h, nullptr), 0);
  XDW_CloseDocumentHandle(h, nullptr);
  // Page number and level are both valid here. It is the colour content of page 3 that rules the
  // operation out, hence a different code from the bad level above.
  EXPECT_EQ(XDW_ReducePageNoise(handle_, 3, XDW_OCR_NOISEREDUCTION_NORMAL, nullptr), XDW_E_INVALID_OPERATION);
}

}  // namespace
}  // namespace veskolm::platform::xdw
