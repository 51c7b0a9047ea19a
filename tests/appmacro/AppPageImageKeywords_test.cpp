// The keywords that write pages as image files: files of every format read back by Leptonica
// (and poppler for PDF) with the size, resolution, colour and compression asked for; the checks
// of the arguments and the layer's refusals; a document the caller holds; and, against a mocked
// document API, exactly what options reach the wrapper and the installed version the image PDF
// needs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppDocumentTestSupport.h"
#include "AppMacroTestSupport.h"
#include "DwKeywordTestSupport.h"
#include "common/base/RaisedError.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/PdfDocument.h"

namespace veskolm::appmacro {
namespace {

namespace imaging = platform::imaging;
using testing::ContextBuilder;
using testing::kRuleB;
using Texts = std::vector<std::string>;

// Two fixtures divide the work between real output and recorded calls. The first merges three
// pages of different shape into one document, and its tests evaluate keyword texts that write
// beside it, then open the results with readers that do not go through the keywords. Since no two
// pages share a shape, an output's size also tells which page it came from. The second fixture has
// its mock turn wrapper calls into strings in calls_, so a comparison covers their order and
// number as well as their values.
class AppPageImageKeywordsTest : public testing::AppMacroTest {
 protected:
  // Three scanned grey pages at 100 dpi: 4 x 4, 2 x 4 and 4 x 2 inches.
  void SetUp() override {
    // Pixel sizes at 100 dpi. An export at 50 dpi halves them to 200 x 200, 100 x 200 and 200 x
    // 100, which are the sizes the tests below expect.
    const int sizes[][2] = {{400, 400}, {200, 400}, {400, 200}};
    std::vector<std::string> pages;
    for (const auto& size : sizes) {
      const imaging::Image page = imaging::Image::Blank(size[0], size[1], 8, 100, 100);
      // The name is built before the entry is added, so size() + 1 numbers the files from 1. The
      // order of this list is the page order of the merged document.
      pages.push_back(documents_.File("page" + std::to_string(pages.size() + 1) + ".xdw"));
      testing::WriteScannedDocument(page, documents_.File("scan.tif"), pages.back());
    }
    doc_ = documents_.Merged("three.xdw", pages);
    context_ = ContextBuilder().File(doc_);
  }

  imaging::ImageFileInfo Info(const std::string& name) {
    return imaging::ReadImageFileInfo(documents_.File(name));
  }
  static l_int32 FileFormat(const std::string& path) {
    // The return value of findFileFormat is not looked at. A file it cannot read leaves
    // IFF_UNKNOWN, which equals no expected format, so the comparison in the test fails.
    l_int32 format = IFF_UNKNOWN;
    findFileFormat(path.c_str(), &format);
    return format;
  }

  testing::StandInDocuments documents_;
  std::string doc_;
};

TEST_F(AppPageImageKeywordsTest, FilesHoldThePagesAskedForAtTheResolutionAskedFor) {
  // The bytes are taken before the first export and compared after the last, so a change to the
  // source file by one of the six calls would show.
  const std::string before = veskolm::testing::TempDir::Read(doc_);
  const std::string out = documents_.File("out-");
  // The calls run from left to right and each expands to nothing, hence the empty result. An end
  // page left empty, as in "2,)", exports the start page alone, while "1,3" writes three pages
  // into one file.
  EXPECT_EQ(Evaluate("{%DW_OUTPUT_TIFF_IMAGE(" + out + "p2.tif,50,MONO,2,)}"
                     "{%DW_OUTPUT_TIFF_IMAGE(" + out + "all.tif,50,COLOR,1,3)}"
                     "{%DW_OUTPUT_PDF_IMAGE(" + out + "p23.pdf,50,MONO,2,3)}"
                     "{%DW_OUTPUT_PDF_IMAGE(" + out + "p1.pdf,50,COLOR,1,)}"
                     "{%DW_OUTPUT_JPEG_IMAGE(" + out + "p3.jpg,100,COLOR,3)}"
                     "{%DW_OUTPUT_BMP_IMAGE(" + out + "p1.bmp,30,MONO_HIGHQUALITY,1)}"),
            "");
  struct Expected {
    std::string name;
    imaging::ImageFileFormat format;
    int pages, width, height, dpi;
  };
  // Sizes are the source pixels times the asked dpi over 100: page 2 at 50 dpi is 100 x 200, page
  // 1 at 30 dpi is 120 x 120, and page 3 at 100 dpi keeps 400 x 200. For the three-page TIFF the
  // size is that of its first page.
  const Expected files[] = {
      {"out-p2.tif", imaging::ImageFileFormat::kTiff, 1, 100, 200, 50},
      {"out-all.tif", imaging::ImageFileFormat::kTiff, 3, 200, 200, 50},
      {"out-p3.jpg", imaging::ImageFileFormat::kJpeg, 1, 400, 200, 100},
      {"out-p1.bmp", imaging::ImageFileFormat::kBmp, 1, 120, 120, 30},
  };
  for (const Expected& e : files) {
    const imaging::ImageFileInfo info = Info(e.name);
    EXPECT_EQ(info.format, e.format) << e.name;
    EXPECT_EQ(info.pages, e.pages) << e.name;
    EXPECT_EQ(info.width, e.width) << e.name;
    EXPECT_EQ(info.height, e.height) << e.name;
    // For example, 30 dpi is about 1181.1 dots per metre; stored as the whole number 1181 it reads
    // back as roughly 29.997, so an exact comparison would fail.
    EXPECT_NEAR(info.xres, e.dpi, 0.5) << e.name;  // a bitmap stores dots per metre
    EXPECT_NEAR(info.yres, e.dpi, 0.5) << e.name;
  }
  // The range's other pages follow in order, each at its own size.
  imaging::ImageFileReader tiff(out + "all.tif");
  // The reader moves on with each call. This one skips page 1, whose size the table has already
  // checked.
  tiff.ReadNextPage();
  EXPECT_EQ(tiff.ReadNextPage().Width(), 100);
  EXPECT_EQ(tiff.ReadNextPage().Width(), 200);
  // A PDF page keeps its paper size: rendered at the export's resolution it has the pixels.
  const imaging::PdfDocument range(out + "p23.pdf");
  // An assertion that stops the test, because the lines below render page indexes 0 and 1.
  ASSERT_EQ(range.PageCount(), 2);
  // Indexes count from 0 within the PDF, so index 0 is page 2 of the document: 2 x 4 inches, or
  // 100 x 200 pixels at 50 dpi.
  EXPECT_EQ(range.RenderPage(0, 50).Width(), 100);
  EXPECT_EQ(range.RenderPage(0, 50).Height(), 200);
  EXPECT_EQ(range.RenderPage(1, 50).Width(), 200);
  EXPECT_EQ(range.RenderPage(1, 50).Height(), 100);
  EXPECT_EQ(imaging::PdfDocument(out + "p1.pdf").PageCount(), 1);

  // Each export is told to both message targets, and the document is never saved.
  const Texts told{"TIFFイメージを出力しました。ファイル名 = " + out + "p2.tif",
                   "TIFFイメージを出力しました。ファイル名 = " + out + "all.tif",
                   "イメージPDFを出力しました。ファイル名 = " + out + "p23.pdf",
                   "イメージPDFを出力しました。ファイル名 = " + out + "p1.pdf",
                   "JPEGイメージを出力しました。ファイル名 = " + out + "p3.jpg",
                   "BMPイメージを出力しました。ファイル名 = " + out + "p1.bmp"};
  EXPECT_EQ(messages_.Texts("Msg1"), told);
  EXPECT_EQ(messages_.Texts("Msg2"), told);
  EXPECT_EQ(veskolm::testing::TempDir::Read(doc_), before);
  // OpenCheck answers false while a document is held, as the test with a held document shows, so
  // true means the exports have closed it again.
  EXPECT_TRUE(docuworks::DocuWorksClass().OpenCheck(doc_));
}

TEST_F(AppPageImageKeywordsTest, ColourAndCompressionWordsReachTheTiffFile) {
  struct Case {
    std::string color;
    std::string compress;
    l_int32 format;
    int bitsPerPixel;
  };
  // Colour words match in any letter case, and an unknown one such as "black" gives one bit per
  // pixel like MONO. An empty compression word, or one the wrapper does not know, gives an
  // uncompressed TIFF.
  const Case cases[] = {
      {"MONO", "PACKBITS", IFF_TIFF_PACKBITS, 1},
      {"color", "", IFF_TIFF, 24},
      {"Mono_HighQuality", "JPEG", IFF_TIFF_JPEG, 8},
      {"MONO", "G4", IFF_TIFF_G4, 1},
      // Passes the check here in any letter case, but the wrapper knows capitals only.
      {"COLOR", "g4", IFF_TIFF, 24},
      {"black", "packbits", IFF_TIFF, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new file name for each case keeps an earlier case's output from being read in place of one
    // that was not written.
    const std::string path = documents_.File("c" + std::to_string(++n) + ".tif");
    const std::string call =
        "{%DW_OUTPUT_TIFF_IMAGE(" + path + ",40," + c.color + ",1,," + c.compress + ")}";
    EXPECT_EQ(Evaluate(call), "") << call;
    EXPECT_EQ(FileFormat(path), c.format) << call;
    EXPECT_EQ(imaging::ReadImageFileInfo(path).bitsPerPixel, c.bitsPerPixel) << call;
  }
}

TEST_F(AppPageImageKeywordsTest, BadArgumentsAndRefusalsAreStatus4AndWriteNothing) {
  const std::string out = documents_.File("out.img");
  const std::string missing = documents_.File("missing.xdw");
  struct Case {
    std::string call;
    std::string detail;  // the start of the reported detail
    // Empty stands for the three-page document; only the last case names another file.
    std::string file = "";
  };
  // Details that begin with the keyword's name come from its own argument checks, those with
  // ConvertPageToImageFile from the layer below. Pages 9 and 4 lie beyond the three pages, 5 dpi
  // is under the lower limit of 10, and G4 is refused only together with COLOR. 40000 passes as a
  // number but is too large for the DPI value, so the overflow text is reported.
  const Case cases[] = {
      {"%DW_OUTPUT_TIFF_IMAGE(" + out + ",x,MONO,1,)", "DW_OUTPUT_TIFF_IMAGEのDPIは数字で指定してください。"},
      {"%DW_OUTPUT_TIFF_IMAGE(" + out + ",100,MONO,a,)", "DW_OUTPUT_TIFF_IMAGEの開始ページは数字で指定してください。"},
      {"%DW_OUTPUT_TIFF_IMAGE(" + out + ",100,MONO,1,b)", "DW_OUTPUT_TIFF_IMAGEの終了ページは数字で指定してください。"},
      {"%DW_OUTPUT_TIFF_IMAGE(" + out + ",100,COLOR,1,,G4)", "ConvertPageToImageFile : G4圧縮の場合カラー指定はできません。"},
      {"%DW_OUTPUT_TIFF_IMAGE(" + out + ",5,MONO,1,)", "ConvertPageToImageFile : 解像度は10～600dpiを指定してください。"},
      {"%DW_OUTPUT_TIFF_IMAGE(" + out + ",100,MONO,1,9)", "ConvertPageToImageFile : "},
      {"%DW_OUTPUT_PDF_IMAGE(" + out + ",x,MONO,1,)", "DW_OUTPUT_PDF_IMAGEのDPIは数字で指定してください。"},
      {"%DW_OUTPUT_PDF_IMAGE(" + out + ",100,MONO,a,)", "DW_OUTPUT_PDF_IMAGEの開始ページは数字で指定してください。"},
      {"%DW_OUTPUT_PDF_IMAGE(" + out + ",100,MONO,1,b)", "DW_OUTPUT_PDF_IMAGEの終了ページは数字で指定してください。"},
      {"%DW_OUTPUT_JPEG_IMAGE(" + out + ",x,MONO,1)", "DW_OUTPUT_JPEG_IMAGEのDPIは数字で指定してください。"},
      {"%DW_OUTPUT_JPEG_IMAGE(" + out + ",100,MONO,a)", "DW_OUTPUT_JPEG_IMAGEの変換ページは数字で指定してください。"},
      {"%DW_OUTPUT_BMP_IMAGE(" + out + ",x,MONO,1)", "DW_OUTPUT_BMP_IMAGEのDPIは数字で指定してください。"},
      {"%DW_OUTPUT_BMP_IMAGE(" + out + ",100,MONO,a)", "DW_OUTPUT_BMP_IMAGEの変換ページは数字で指定してください。"},
      {"%DW_OUTPUT_BMP_IMAGE(" + out + ",100,MONO,4)", "ConvertPageToImageFile : "},
      {"%DW_OUTPUT_BMP_IMAGE(" + out + ",40000,MONO,1)", common::RuntimeErrorText(common::kErrOverflow)},
      {"%DW_OUTPUT_BMP_IMAGE(" + out + ",100,MONO,1)", "OpenXdw : " + missing + "が見つかりません。", missing},
  };
  for (const Case& c : cases) {
    // Messages pile up over the loop, and the check below is about the error of this call alone.
    messages_.Clear();
    context_ = ContextBuilder().File(c.file.empty() ? doc_ : c.file);
    // Under the default rule a failed call stays in the text as it was written.
    EXPECT_EQ(Evaluate("{" + c.call + "}"), "{" + c.call + "}");
    testing::ExpectOneDocumentError(messages_, c.call, c.detail);
    EXPECT_FALSE(std::filesystem::exists(out)) << c.call;
  }
  // Too few arguments: the call is not evaluated.
  messages_.Clear();
  // The page argument has no default here: with three arguments the call stays in the text and one
  // message is reported.
  EXPECT_EQ(Evaluate("{%DW_OUTPUT_BMP_IMAGE(" + out + ",100,MONO)}"),
            "{%DW_OUTPUT_BMP_IMAGE(" + out + ",100,MONO)}");
  EXPECT_EQ(messages_.Texts("Msg1").size(), 1u);
}

TEST_F(AppPageImageKeywordsTest, AHeldDocumentIsExportedAsItStandsAndStaysOpen) {
  docuworks::DocuWorksClass holder;
  // Placing the open document in RefDwFile makes the keyword work on it instead of opening the
  // file itself.
  context_.RefDwFile = holder.OpenXdw(doc_, 1);
  // Page 3 is 400 x 200 on disk and 200 x 400 after the turn. The size of the bitmap therefore
  // tells whether the export used the open document or read the file again.
  context_.RefDwFile->RotatePage(3, 90);  // not saved
  EXPECT_EQ(Evaluate("{%DW_OUTPUT_BMP_IMAGE(" + documents_.File("held.bmp") + ",100,MONO,3)}",
                     kRuleB),
            "");
  EXPECT_EQ(Info("held.bmp").width, 200);
  EXPECT_EQ(Info("held.bmp").height, 400);
  EXPECT_EQ(callback_->Context().RefDwFile, context_.RefDwFile);
  // False shows that the document is still open, so the keyword left closing it to its holder.
  EXPECT_FALSE(holder.OpenCheck(doc_));
}

// What the keywords hand the document API wrapper, with every call recorded.
class AppPageImageOptionsTest : public testing::MockedDocumentApiTest {
 protected:
  // ON_CALL only sets what a call does and demands none. Order and count are checked by comparing
  // calls_, where a setting must stand before the export it applies to.
  AppPageImageOptionsTest() {
    using ::testing::_;
    ON_CALL(*api_, SetImageTiff(_, _)).WillByDefault([this](const std::string& c, int end) {
      calls_.push_back("TIFF " + c + " " + std::to_string(end));
    });
    ON_CALL(*api_, SetImagePdf(_, _, _))
        .WillByDefault([this](const std::string& c, const std::string& m, int end) {
          calls_.push_back("PDF " + c + " " + m + " " + std::to_string(end));
        });
    ON_CALL(*api_, SetImageJpeg(_)).WillByDefault([this](const std::string& c) {
      calls_.push_back("JPEG " + c);
    });
    // The colour arrives as a number: in the cases below 1 goes with COLOR, 2 with
    // MONO_HIGHQUALITY and 0 with mono or an unknown word.
    ON_CALL(*api_, ConvertPageToImageFile(_, _, _, _, _))
        .WillByDefault([this](int page, const std::string& path, int dpi, int color,
                              const std::string& type) {
          calls_.push_back("export " + type + " " + path + " page " + std::to_string(page) +
                           " dpi " + std::to_string(dpi) + " color " + std::to_string(color));
        });
  }
};

TEST_F(AppPageImageOptionsTest, DefaultsAndWordsAsWrittenReachTheWrapper) {
  struct Case {
    std::string call;
    Texts calls;
  };
  // An empty end page arrives as 0. Fractions round to the nearest whole number and halves to the
  // even one, so 12.5 dpi becomes 12 and page 3.5 becomes 4. "\," puts a comma into the file name.
  // Accepted words keep their letter case, while unknown ones fall back to NOCOMPRESS, NORMAL or
  // MRC_ORIGINAL. BMP has no options, so its export is the only call.
  const Case cases[] = {
      {"DW_OUTPUT_TIFF_IMAGE(o.tif,100,COLOR,2,)", {"TIFF NOCOMPRESS 0", "export TIFF o.tif page 2 dpi 100 color 1"}},
      {"DW_OUTPUT_TIFF_IMAGE(o.tif,100,mono,2,5,packbits)", {"TIFF packbits 5", "export TIFF o.tif page 2 dpi 100 color 0"}},
      {"DW_OUTPUT_TIFF_IMAGE(o.tif,100,MONO,1,,LZW)", {"TIFF NOCOMPRESS 0", "export TIFF o.tif page 1 dpi 100 color 0"}},
      {"DW_OUTPUT_TIFF_IMAGE(o\\,1.tif,12.5,x,3.5,)", {"TIFF NOCOMPRESS 0", "export TIFF o,1.tif page 4 dpi 12 color 0"}},
      {"DW_OUTPUT_PDF_IMAGE(o.pdf,200,Color,1,,,MRC_OS)", {"PDF NORMAL MRC_OS 0", "export PDF o.pdf page 1 dpi 200 color 1"}},
      {"DW_OUTPUT_PDF_IMAGE(o.pdf,200,x,1,4,mrc_highquality)", {"PDF mrc_highquality MRC_ORIGINAL 4", "export PDF o.pdf page 1 dpi 200 color 0"}},
      {"DW_OUTPUT_PDF_IMAGE(o.pdf,200,MONO_HIGHQUALITY,1,2,ZIP,OTHER)", {"PDF NORMAL MRC_ORIGINAL 2", "export PDF o.pdf page 1 dpi 200 color 2"}},
      {"DW_OUTPUT_JPEG_IMAGE(o.jpg,150,COLOR,3,whatever)", {"JPEG NORMAL", "export JPEG o.jpg page 3 dpi 150 color 1"}},
      {"DW_OUTPUT_JPEG_IMAGE(o.jpg,150,COLOR,3,HighCompress)", {"JPEG HighCompress", "export JPEG o.jpg page 3 dpi 150 color 1"}},
      {"DW_OUTPUT_BMP_IMAGE(o.bmp,72,MONO_HIGHQUALITY,2)", {"export DIB o.bmp page 2 dpi 72 color 2"}},
  };
  for (const Case& c : cases) {
    // The constructor's handlers append for the whole test, so the list is emptied before each
    // case.
    calls_.clear();
    EXPECT_EQ(Evaluate("{%" + c.call + "}"), "") << c.call;
    EXPECT_EQ(calls_, c.calls) << c.call;
  }
}

TEST_F(AppPageImageOptionsTest, TheImagePdfNeedsVersion6BeforeAnyOtherCheck) {
  ON_CALL(*api_, GetInformation(1)).WillByDefault(::testing::Return("5.0.2"));
  // Both the DPI and the start page are invalid here, so a version message proves that the version
  // is checked before either of them.
  const std::string call = "%DW_OUTPUT_PDF_IMAGE(o.pdf,x,MONO,y,)";
  EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
  EXPECT_EQ(messages_.Texts("Msg1"),
            (Texts{"APIでエラーが発生しました。 内容 = DW_OUTPUT_PDF_IMAGEマクロはDocuWorks6.0以上でのみ使用"
                   "可能なマクロです。 マクロ = {" + call + "}"}));
  // The refusal comes before the wrapper is given options or asked to export.
  EXPECT_TRUE(calls_.empty());
  // The other formats do not ask.
  EXPECT_EQ(Evaluate("{%DW_OUTPUT_JPEG_IMAGE(o.jpg,100,MONO,1)}"), "");
}

}  // namespace
}  // namespace veskolm::appmacro
