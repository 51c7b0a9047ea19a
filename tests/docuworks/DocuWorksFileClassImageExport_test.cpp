// Page image export: image files of every format, areas, thumbnails and bitmaps in memory from a
// scanned page made by the test; the checks and default compressions against the mocked DwApi.
#include <filesystem>

#include "DocLayerSupport.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "docuworks/DocuWorksThreadState.h"
#include "docuworks/PageBitmapHandle.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageWriter.h"

namespace veskolm::docuworks::testing {
namespace {

namespace imaging = veskolm::platform::imaging;
using ::testing::_;
using ::testing::Return;

// The tests share one small page whose size in inches is a whole number, so each expected pixel
// size follows from inches times dpi.
class ImageExportStandInTest : public StandInTest {
 protected:
  // Opens a document of one scanned page of 400 x 800 pixels at 100 x 200 dpi (4 x 4 inches).
  void SetUp() override {
    // The two resolutions differ on purpose of the checks below: at any single resolution the 4 x
    // 4 inch page must come out square, although the scan itself is 400 x 800.
    const imaging::Image page = imaging::Image::Blank(400, 800, 8, 100, 200);
    imaging::WriteTiffFile({&page, 1}, dir_.File("scan.tif"), imaging::TiffCompression::kNone);
    DocuWorksClass dw;
    dw.SetFitImage("FIT");
    dw.CreateXdwFromImageFile(dir_.File("scan.tif"), dir_.File("scan.xdw"));
    file_.OpenXdw(dir_.File("scan.xdw"), 0);
    // Resolution 0 makes the member read the page information, and the form of that read is chosen
    // by the version, so it has to be set before the exports.
    file_.SetDocuWorksVersion("9.1.0");
  }

  // Reads the written file back, so that format and size are judged from the file itself and not
  // from its extension.
  imaging::ImageFileInfo Info(const std::string& name) {
    return imaging::ReadImageFileInfo(dir_.File(name));
  }

  DocuWorksFileClass file_;
};

TEST_F(ImageExportStandInTest, FilesOfEveryFormatAreasAndThumbnails) {
  // Resolution 0 takes the larger resolution of the page.
  file_.ConvertPageToImageFile(1, dir_.File("page.bmp"), 0, 0, "DIB");
  EXPECT_EQ(Info("page.bmp").format, imaging::ImageFileFormat::kBmp);
  // The larger of 100 and 200 dpi is used in both directions: 4 inches x 200 = 800 pixels each
  // way.
  EXPECT_EQ(Info("page.bmp").width, 800);
  EXPECT_EQ(Info("page.bmp").height, 800);

  file_.ConvertPageToImageFile(1, dir_.File("page.tif"), 50, 0, "TIFF");
  file_.ConvertPageToImageFile(1, dir_.File("page.jpg"), 50, 0, "JPEG");
  file_.ConvertPageToImageFile(1, dir_.File("page.pdf"), 50, 0, "PDF");
  EXPECT_EQ(Info("page.tif").format, imaging::ImageFileFormat::kTiff);
  // An explicit resolution replaces the page's own: 4 inches x 50 dpi = 200 pixels.
  EXPECT_EQ(Info("page.tif").width, 200);
  EXPECT_EQ(Info("page.jpg").format, imaging::ImageFileFormat::kJpeg);
  // Searching backwards from position 0 can match at the very start alone, so a result of 0 means
  // the file begins with this mark.
  EXPECT_EQ(TempDir::Read(dir_.File("page.pdf")).rfind("%PDF-", 0), 0u);

  // The left half and the lower quarter of the page at 100 dpi.
  file_.ConvertPageToImageFileEx(1, dir_.File("area.bmp"), 100, 0, 0, 50, 75, 100);
  // The bounds are percentages in the order X start, X end, Y start, Y end. At 100 dpi the page is
  // 400 pixels each way, so 0 to 50 gives 200 in width and 75 to 100 gives 100 in height.
  EXPECT_EQ(Info("area.bmp").width, 200);
  EXPECT_EQ(Info("area.bmp").height, 100);
  file_.ConvertPageToThumbnailImageFile(1, dir_.File("thumb.bmp"));
  EXPECT_EQ(Info("thumb.bmp").format, imaging::ImageFileFormat::kBmp);

  EXPECT_EQ(Raised([&] { file_.ConvertPageToImageFile(2, dir_.File("p2.bmp"), 100, 0, "DIB"); })
                .Description(),
            "ConvertPageToImageFile : 関数の引数に仕様外の値を渡しました。");
  // The document has one page; a refused page number must not leave an empty output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("p2.bmp")));
}

TEST_F(ImageExportStandInTest, ABitmapInMemoryBelongsToItsHolderUntilFreed) {
  // The same thread-wide layer object that file_ works through is used here to look at the
  // bitmap's memory directly.
  auto& api = *docuworks::ThisDocuWorksThread().gcDwApi;
  std::int32_t handle = 0;
  {
    PageBitmapHandle bitmap(file_.ConvertPageToImageHandle(1, 50, 0));
    // The number is copied out because the holder frees the bitmap at the end of the block, and
    // the check after it needs the old handle.
    handle = bitmap.Get();
    ASSERT_NE(handle, 0);
    EXPECT_EQ(file_.BitmapWidth(), 200);
    EXPECT_EQ(file_.BitmapHeight(), 200);
    std::size_t size = 0;
    ASSERT_NE(api.GlobalLock(handle, &size), nullptr);
    EXPECT_GT(size, 40u);
    // The lock is given back before the holder goes out of scope and frees the memory.
    api.GlobalUnlock(handle);
  }
  std::size_t size = 0;
  // A handle that can no longer be locked shows that the holder really released it.
  EXPECT_EQ(api.GlobalLock(handle, &size), nullptr);

  // A failed render hands out nothing and keeps the size of the last bitmap.
  EXPECT_EQ(Raised([&] { file_.ConvertPageToImageHandle(3, 50, 0); }).Description(),
            "ConvertPageToImageHandle : 関数の引数に仕様外の値を渡しました。");
  // The width is still the 200 of the 50 dpi render above, as page 3 does not exist and the fields
  // were left alone.
  EXPECT_EQ(file_.BitmapWidth(), 200);
}

// These tests need no file: the mock answers in place of a document, and file_ just carries a
// handle number.
class ImageExportMockTest : public MockApiTest {
 protected:
  ImageExportMockTest() { file_.SetDocumentHandle(7); }
  // The destructor body runs before file_ is destroyed, so the made-up handle 7 is gone by the
  // time the object itself is torn down.
  ~ImageExportMockTest() override { file_.SetDocumentHandle(0); }
  DocuWorksFileClass file_;
};

// Each refusal must come from the member itself, with error 6300 and its own name, and with
// nothing asked of the layer.
TEST_F(ImageExportMockTest, ResolutionColourAndAreaChecksComeBeforeAnyCall) {
  EXPECT_CALL(*api_, ConvertPageToImageFile(_, _, _, _, _)).Times(0);
  EXPECT_CALL(*api_, ConvertPageToImageFileEx(_, _, _, _, _, _, _, _)).Times(0);
  EXPECT_CALL(*api_, ConvertPageToImageHandle(_, _, _)).Times(0);
  // The page read is banned as well: in the rows with resolution 0 the bounds have to be refused
  // before the page is asked for its own resolution.
  EXPECT_CALL(*api_, GetPageInformationEx(_)).Times(0);
  const std::string resolution = "解像度は10～600dpiを指定してください。";
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  // The rows sit just outside the limits: 9 and 601 for 10 to 600, -1 and 101 for 0 to 100. Equal
  // bounds such as 40 and 40 are refused, so an area cannot be empty. With Y from 101 to 100 the
  // range message wins over the order message, which shows that each range is checked before the
  // two are compared. Colour takes 0 or 1.
  const Case cases[] = {
      {[&] { file_.ConvertPageToImageFile(1, "/o", 9, 0, "DIB"); },
       "ConvertPageToImageFile : " + resolution},
      {[&] { file_.ConvertPageToImageFile(1, "/o", 601, 0, "DIB"); },
       "ConvertPageToImageFile : " + resolution},
      {[&] { file_.ConvertPageToImageFileEx(1, "/o", -1, 0, 0, 100, 0, 100); },
       "ConvertPageToImageFileEx : " + resolution},
      {[&] { file_.ConvertPageToImageFileEx(1, "/o", 0, 0, -1, 100, 0, 100); },
       "ConvertPageToImageFileEx : X開始位置は0～100を指定してください。"},
      {[&] { file_.ConvertPageToImageFileEx(1, "/o", 0, 0, 0, 101, 0, 100); },
       "ConvertPageToImageFileEx : X終了位置は0～100を指定してください。"},
      {[&] { file_.ConvertPageToImageFileEx(1, "/o", 0, 0, 40, 40, 0, 100); },
       "ConvertPageToImageFileEx : X開始位置はX終了位置より小さい値で指定してください。"},
      {[&] { file_.ConvertPageToImageFileEx(1, "/o", 0, 0, 0, 100, 101, 100); },
       "ConvertPageToImageFileEx : Y開始位置は0～100を指定してください。"},
      {[&] { file_.ConvertPageToImageFileEx(1, "/o", 0, 0, 0, 100, 0, -1); },
       "ConvertPageToImageFileEx : Y終了位置は0～100を指定してください。"},
      {[&] { file_.ConvertPageToImageFileEx(1, "/o", 0, 0, 0, 100, 60, 50); },
       "ConvertPageToImageFileEx : Y開始位置はY終了位置より小さい値で指定してください。"},
      {[&] { file_.ConvertPageToImageHandle(1, 0, 2); },
       "ConvertPageToImageHandle : カラー指定が正しくありません。"},
      {[&] { file_.ConvertPageToImageHandle(1, 0, -1); },
       "ConvertPageToImageHandle : カラー指定が正しくありません。"},
      {[&] { file_.ConvertPageToImageHandle(1, 5, 0); },
       "ConvertPageToImageHandle : " + resolution},
  };
  for (const Case& c : cases) {
    const RaisedError error = Raised(c.call);
    EXPECT_EQ(error.Number(), 6300);
    EXPECT_EQ(error.Description(), c.text);
  }
  // Colour under G4 is refused for TIFF only, as the type is written exactly.
  file_.SetImageTiff("G4", 0);
  // Resolution 100 and colour 1 are both valid by themselves; the combination with the G4 set
  // before is what gets refused.
  EXPECT_EQ(Raised([&] { file_.ConvertPageToImageFile(1, "/o", 100, 1, "TIFF"); }).Description(),
            "ConvertPageToImageFile : G4圧縮の場合カラー指定はできません。");
}

TEST_F(ImageExportMockTest, BoundsAndResolutionsAtTheEdgesPassAndZeroTakesThePagesOwn) {
  file_.SetDocuWorksVersion("9.1.0");
  // With 200 across and 400 down, the larger value, 400, must appear in the conversions that were
  // asked for with resolution 0.
  ON_CALL(*api_, GetPageInfoHorRes()).WillByDefault(Return(200));
  ON_CALL(*api_, GetPageInfoVerRes()).WillByDefault(Return(400));
  ::testing::InSequence order;
  // The sequence makes the order part of the check. Resolutions 10 and 600 go straight through,
  // while for pages 2 and 3 the page read has to come before the conversion that uses its result.
  EXPECT_CALL(*api_, ConvertPageToImageFile(1, "/a", 10, 0, "DIB"));
  EXPECT_CALL(*api_, ConvertPageToImageFile(1, "/a", 600, 0, "DIB"));
  EXPECT_CALL(*api_, GetPageInformationEx(2));
  EXPECT_CALL(*api_, ConvertPageToImageFile(2, "/a", 400, 0, "DIB"));
  EXPECT_CALL(*api_, GetPageInformationEx(3));
  EXPECT_CALL(*api_, ConvertPageToImageFileEx(3, "/b", 400, 1, 0, 100, 0, 100));
  EXPECT_CALL(*api_, ConvertPageToImageHandle(4, 600, 1)).WillOnce(Return(55));
  file_.ConvertPageToImageFile(1, "/a", 10, 0, "DIB");
  file_.ConvertPageToImageFile(1, "/a", 600, 0, "DIB");
  file_.ConvertPageToImageFile(2, "/a", 0, 0, "DIB");
  file_.ConvertPageToImageFileEx(3, "/b", 0, 1, 0, 100, 0, 100);
  // The handle from the layer, 55, reaches the caller unchanged.
  EXPECT_EQ(file_.ConvertPageToImageHandle(4, 600, 1), 55);
}

// An export without a compression asked for sets the default of its own format, and after that the
// object counts as having one pending.
TEST_F(ImageExportMockTest, TheFirstExportOfAFormatSetsItsDefaultCompressionOnce) {
  struct Case {
    const char* type;
    // The expectation is wrapped in a function because it must be set inside the loop, just before
    // the export of that row, and not when the table is built.
    std::function<void()> expectDefault;
  };
  const Case cases[] = {
      {"TIFF", [&] { EXPECT_CALL(*api_, SetImageTiff("PACKBITS", 0)); }},
      {"JPEG", [&] { EXPECT_CALL(*api_, SetImageJpeg("NORMAL")); }},
      {"PDF", [&] { EXPECT_CALL(*api_, SetImagePdf("NORMAL", "", 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The pending state belongs to the file object, so a new one for each format starts without
    // it.
    DocuWorksFileClass file;
    c.expectDefault();
    // Colour is fine while no G4 was asked for.
    file.ConvertPageToImageFile(1, "/o", 100, 1, c.type);
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
    // Once a compression is pending, no export sets one again, whatever its type.
    EXPECT_CALL(*api_, SetImageTiff(_, _)).Times(0);
    EXPECT_CALL(*api_, SetImageJpeg(_)).Times(0);
    EXPECT_CALL(*api_, SetImagePdf(_, _, _)).Times(0);
    // Even a TIFF export after a JPEG one sets no TIFF default: the one mark of a pending
    // compression covers all the formats.
    file.ConvertPageToImageFile(1, "/o", 100, 0, "TIFF");
    file.ConvertPageToImageFile(1, "/o", 100, 0, "JPEG");
    ::testing::Mock::VerifyAndClearExpectations(api_.get());
  }
  // Types are compared exactly: "tiff" is no TIFF, so neither the G4 check nor a default.
  file_.SetImageTiff("G4", 0);
  // Two objects are needed to show both halves. file_ has G4 pending, so its colour export would
  // be refused if "tiff" counted as TIFF; `fresh` has nothing pending, so it would set a default.
  DocuWorksFileClass fresh;
  // The ban comes after the explicit G4 setting above, so that setting is not counted against it.
  EXPECT_CALL(*api_, SetImageTiff(_, _)).Times(0);
  EXPECT_CALL(*api_, ConvertPageToImageFile(1, "/o", 100, 1, "tiff")).Times(2);
  file_.ConvertPageToImageFile(1, "/o", 100, 1, "tiff");
  fresh.ConvertPageToImageFile(1, "/o", 100, 1, "tiff");
}

// Three export members report the layer's failure under their own names, and the in-memory export
// must also clean up.
TEST_F(ImageExportMockTest, FailuresCarryTheMembersNameAndLeaveNoBitmapBehind) {
  FailWith(static_cast<int>(0x80070057u), "関数の引数に仕様外の値を渡しました。");
  EXPECT_EQ(Raised([&] { file_.ConvertPageToImageFile(1, "/o", 100, 0, "DIB"); }).Description(),
            "ConvertPageToImageFile : 関数の引数に仕様外の値を渡しました。");
  EXPECT_EQ(Raised([&] { file_.ConvertPageToImageFileEx(1, "/o", 100, 0, 0, 1, 0, 1); })
                .Description(),
            "ConvertPageToImageFileEx : 関数の引数に仕様外の値を渡しました。");
  EXPECT_EQ(Raised([&] { file_.ConvertPageToThumbnailImageFile(1, "/o"); }).Description(),
            "ConvertPageToThumbnailImageFile : 関数の引数に仕様外の値を渡しました。");
  // The setters report nothing.
  EXPECT_NO_THROW(file_.SetImagePdf("MRC_NORMAL", "MRC_OS", 1));

  // A bitmap that comes with a failure code is freed before the error is raised.
  FailWith(5, "warning");
  // Code 5 is positive and a handle comes with it, yet it counts as a failure here. The caller
  // gets no handle to free, so the member has to free 42 exactly once before raising.
  EXPECT_CALL(*api_, ConvertPageToImageHandle(1, 100, 0)).WillOnce(Return(42));
  EXPECT_CALL(*api_, GlobalFree(42));
  EXPECT_EQ(Raised([&] { file_.ConvertPageToImageHandle(1, 100, 0); }).Description(),
            "ConvertPageToImageHandle : warning");
}

}  // namespace
}  // namespace veskolm::docuworks::testing
