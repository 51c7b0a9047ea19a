// Rotation, scaling, placing on a sheet and noise reduction of page images.
#include "platform/imaging/Transform.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include "platform/imaging/ImagingError.h"

namespace veskolm::platform::imaging {
namespace {

// Images with a few known pixels are transformed, then judged by size, resolution and either
// single pixels, read with At, or the count of black ones. BlackPixels needs a 1-bit image, where
// a set bit is black; in the 8-bit sheet test black is 0 and white 255. The tests share no state.
l_int32 BlackPixels(const Image& image) {
  l_int32 count = 0;
  pixCountPixels(image.Get(), &count, nullptr);
  return count;
}

l_uint32 At(const Image& image, int x, int y) {
  l_uint32 v = 0;
  pixGetPixel(image.Get(), x, y, &v);
  return v;
}

TEST(Transform, RightAngleRotationsTurnClockwiseAndSwapResolutions) {
  Image image = Image::Blank(40, 20, 1, 200, 100);
  pixSetPixel(image.Get(), 0, 0, 1);  // top-left corner
  const Image quarter = Rotate(image, 90);
  EXPECT_EQ(quarter.Width(), 20);
  EXPECT_EQ(quarter.Height(), 40);
  EXPECT_EQ(quarter.XRes(), 100);
  EXPECT_EQ(quarter.YRes(), 200);
  // A quarter turn takes (x, y) to (height - 1 - y, x), so (0, 0) lands on (19, 0); three quarters
  // take it to (y, width - 1 - x), here (0, 39).
  EXPECT_EQ(At(quarter, 19, 0), 1u);  // top-left went to top-right
  const Image half = Rotate(image, 180);
  EXPECT_EQ(At(half, 39, 19), 1u);
  EXPECT_EQ(half.XRes(), 200);
  EXPECT_EQ(At(Rotate(image, 270), 0, 39), 1u);
  EXPECT_EQ(At(Rotate(image, 0), 0, 0), 1u);
  EXPECT_THROW(Rotate(image, 45), ImagingError);
  // 360 is refused, not reduced to 0.
  EXPECT_THROW(Rotate(image, 360), ImagingError);
}

TEST(Transform, ScalingKeepsPhysicalSizeAndBlackAndWhite) {
  Image image = Image::Blank(600, 300, 1, 300, 300);
  pixRasterop(image.Get(), 100, 100, 200, 2, PIX_SET, nullptr, 0, 0);  // a thin rule
  const Image smaller = Resample(image, 100, 100);
  EXPECT_EQ(smaller.Width(), 200);
  EXPECT_EQ(smaller.Height(), 100);
  EXPECT_EQ(smaller.Depth(), 1);
  EXPECT_EQ(smaller.XRes(), 100);
  // At a third of the size the 200 x 2 rule is about 67 pixels long and less than one high, so
  // sampling every third row could miss it.
  EXPECT_GT(BlackPixels(smaller), 50);  // the thin rule survives the reduction
  const Image larger = ScaleTo(image, 1200, 600);
  // The page stays two inches wide, and 1200 pixels over 2 inches are 600 dpi.
  EXPECT_EQ(larger.XRes(), 600);
  EXPECT_EQ(BlackPixels(larger), 4 * BlackPixels(image));
  EXPECT_EQ(ScaleTo(Image::Blank(10, 10, 32, 96, 96), 5, 20).Depth(), 32);
}

TEST(Transform, PlacingOnASheetCutsOffWhatLiesOutside) {
  Image image = Image::Blank(100, 100, 8, 150, 150);
  pixSetAll(image.Get());
  pixClearAll(image.Get());  // all black
  const Image sheet = PlaceOnSheet(image, 300, 200, 250, 150);
  EXPECT_EQ(sheet.Width(), 300);
  EXPECT_EQ(sheet.Depth(), 8);
  EXPECT_EQ(sheet.XRes(), 150);
  EXPECT_EQ(At(sheet, 249, 150), 255u);
  EXPECT_EQ(At(sheet, 250, 150), 0u);
  EXPECT_EQ(At(sheet, 299, 199), 0u);
  const Image cropped = Crop(sheet, 240, 140, 100, 100);
  // 240 + 100 passes the sheet's width of 300 by 40, so 60 columns remain; a crop that starts
  // beyond the edge has nothing left and throws.
  EXPECT_EQ(cropped.Width(), 60);
  EXPECT_EQ(cropped.Height(), 60);
  EXPECT_THROW(Crop(sheet, 400, 0, 10, 10), ImagingError);
}

TEST(Transform, NoiseReductionRemovesSpecksByLevelAndKeepsStrokes) {
  Image image = Image::Blank(600, 600, 1, 300, 300);  // 0.1 mm ~ 1 px, 0.2 mm ~ 2 px, 0.3 mm ~ 4 px
  pixRasterop(image.Get(), 100, 100, 300, 4, PIX_SET, nullptr, 0, 0);  // a stroke
  pixRasterop(image.Get(), 10, 10, 1, 1, PIX_SET, nullptr, 0, 0);      // 1 px speck
  pixRasterop(image.Get(), 20, 20, 2, 2, PIX_SET, nullptr, 0, 0);      // 2 px speck
  pixRasterop(image.Get(), 30, 30, 4, 4, PIX_SET, nullptr, 0, 0);      // 4 px speck
  const l_int32 stroke = 300 * 4;
  EXPECT_EQ(BlackPixels(ReduceNoise(image, NoiseLevel::kWeak)), stroke + 4 + 16);
  EXPECT_EQ(BlackPixels(ReduceNoise(image, NoiseLevel::kNormal)), stroke + 16);
  // The stroke is as thin as the biggest speck, 4 pixels, but 300 long, so removal can't go by
  // thickness alone.
  EXPECT_EQ(BlackPixels(ReduceNoise(image, NoiseLevel::kStrong)), stroke);
  EXPECT_EQ(ReduceNoise(image, NoiseLevel::kNormal).XRes(), 300);
  EXPECT_THROW(ReduceNoise(Image::Blank(10, 10, 8, 300, 300), NoiseLevel::kNormal), ImagingError);
}

}  // namespace
}  // namespace veskolm::platform::imaging
