// Image file information: sizes in 1/100 mm of images written by the test, the error 6800 texts
// of files that cannot be read, and the proportion of ConvertMillimeter.
#include <fcntl.h>
#include <unistd.h>

#include "DocLayerSupport.h"
#include "common/files/DirClass.h"
#include "docuworks/DocuWorksClass.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"

namespace veskolm::docuworks::testing {
namespace {

namespace imaging = veskolm::platform::imaging;
using ::testing::Return;

constexpr const char* kPrefix =
    "DW変換前の画像解像度を取得する処理でエラーが発生しました。";

class ImageInformationStandInTest : public StandInTest {
 protected:
  std::string Tiff(const std::string& name, int width, int height, int xdpi, int ydpi) {
    const imaging::Image page = imaging::Image::Blank(width, height, 1, xdpi, ydpi);
    const std::string path = dir_.File(name);
    imaging::WriteTiffFile({&page, 1}, path, imaging::TiffCompression::kG4);
    return path;
  }
};

TEST_F(ImageInformationStandInTest, SizesComeInHundredthsOfAMillimetre) {
  DocuWorksClass dw;
  dw.GetImageInformation(Tiff("a4.tif", 2480, 3508, 300, 300));
  EXPECT_EQ(dw.GetImageWidth(), 20997);
  EXPECT_EQ(dw.GetImageHeight(), 29701);
  // 1240 / 200 x 25.4 x 100 is a hair below 15748 in floating point: rounded, not cut off.
  dw.GetImageInformation(Tiff("b.tif", 1240, 1754, 200, 100));
  EXPECT_EQ(dw.GetImageWidth(), 15748);
  EXPECT_EQ(dw.GetImageHeight(), 44552);
  // The values belong to the thread: another object reads what this one read last.
  DocuWorksClass other;
  EXPECT_EQ(other.GetImageWidth(), 15748);
  EXPECT_EQ(waits_.sleeps, 0);
}

TEST_F(ImageInformationStandInTest, FilesThatCannotBeReadRaise6800WithTheReason) {
  DocuWorksClass dw;
  const std::string missing = dir_.File("none.tif");
  RaisedError error = Raised([&] { dw.GetImageInformation(missing); });
  EXPECT_EQ(error.Number(), 6800);
  EXPECT_EQ(error.Description(), std::string("GetImageInformation: ErrorNo=2 ") + kPrefix +
                                     common::DirClass::LastDllErrorText(2) + "FileName = \"" +
                                     missing + "\"");
  EXPECT_EQ(waits_.sleeps, 0);

  const std::string text = dir_.Write("text.tif", "not an image at all");
  EXPECT_EQ(Raised([&] { dw.GetImageInformation(text); }).Description(),
            std::string("GetImageInformation: ErrorNo=2 ") + kPrefix +
                "対応していない画像形式です。FileName = \"" + text + "\"");

  // A file another holder writes is tried 31 times, 100 ms apart, before the error.
  const std::string busy = Tiff("busy.tif", 100, 100, 100, 100);
  const int writer = open(busy.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  error = Raised([&] { dw.GetImageInformation(busy); });
  close(writer);
  EXPECT_EQ(waits_.sleeps, 31);
  EXPECT_EQ(waits_.sleptMs, 3100);
  EXPECT_EQ(error.Description(), std::string("GetImageInformation: ErrorNo=32 ") + kPrefix +
                                     common::DirClass::LastDllErrorText(32) + "FileName = \"" +
                                     busy + "\"");
}

class ImageInformationMockTest : public MockApiTest {};

TEST_F(ImageInformationMockTest, OtherFailuresAndTheArithmeticOfTheSizes) {
  DocuWorksClass dw;
  FailWith(static_cast<int>(0x80004005u), "");
  EXPECT_EQ(Raised([&] { dw.GetImageInformation("/x.tif"); }).Description(),
            std::string("GetImageInformation: ErrorNo=-2147467259 ") + kPrefix +
                "予期しないエラーが発生しました。(COM ERROR)FileName = \"/x.tif\"");

  // The sizes read whatever the object holds, without looking at the last error.
  ON_CALL(*api_, GetImageInfoWidth()).WillByDefault(Return(100));
  ON_CALL(*api_, GetImageInfoHeight()).WillByDefault(Return(2000000000));
  ON_CALL(*api_, GetImageInfoHorizontalResolution()).WillByDefault(Return(0.0f));
  ON_CALL(*api_, GetImageInfoVerticalResolution()).WillByDefault(Return(1.0f));
  EXPECT_EQ(Raised([&] { dw.GetImageWidth(); }).Number(), 11);
  EXPECT_EQ(Raised([&] { dw.GetImageHeight(); }).Number(), 6);
  ON_CALL(*api_, GetImageInfoHorizontalResolution()).WillByDefault(Return(254.0f));
  EXPECT_EQ(dw.GetImageWidth(), 1000);
}

TEST(ConvertMillimeterTest, ProportionRoundedHalfToEven) {
  DocuWorksClass dw;
  struct Case {
    std::int32_t millimetre, fullPixels, pixels, expected;
  };
  const Case cases[] = {
      {210, 2480, 100, 8},  // 8.47
      {297, 3508, 0, 0},
      {10, 4, 1, 2},        // 2.5 goes to the even 2
      {10, 4, 3, 8},        // 7.5 goes to the even 8
      {210, 2480, 2480, 210},
      {-210, 2480, 1240, -105},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dw.ConvertMillimeter(c.millimetre, c.fullPixels, c.pixels), c.expected)
        << c.millimetre << " " << c.fullPixels << " " << c.pixels;
  }
  EXPECT_EQ(Raised([&] { dw.ConvertMillimeter(210, 0, 100); }).Number(), 11);
  EXPECT_EQ(Raised([&] { dw.ConvertMillimeter(2000000000, 1, 2); }).Number(), 6);
}

}  // namespace
}  // namespace veskolm::docuworks::testing
