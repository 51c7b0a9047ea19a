// Transforms on Leptonica; each returns a new image and leaves its input alone.
#include "platform/imaging/Transform.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>

#include "platform/imaging/ImagingError.h"

namespace veskolm::platform::imaging {
namespace {

// Wraps Leptonica calls that convert, turn, scale, crop, place and despeckle page images. Public
// operations pass through this check first, so an empty image raises kInvalidArgument before its
// Pix is used. The Pix that Leptonica returns goes to TakePix together with a failure message and
// then becomes an Image. Resolution travels separately from the pixels, so operations that change
// size or swap axes set it again at the end. Resample builds on ScaleTo and then corrects the
// resolution that ScaleTo derived.
void RequireImage(const Image& image) {
  if (image.Empty()) throw ImagingError(ImagingFailure::kInvalidArgument, "no image");
}

}  // namespace

Image ToDepth(const Image& image, int depth) {
  RequireImage(image);
  if (image.Depth() == depth) return image.Copy();
  Pix* pix = image.Get();
  switch (depth) {
    case 1:
      // Grey values below 128 become set bits, which Leptonica treats as black: 127 turns black,
      // 128 white.
      return Image(TakePix(pixConvertTo1(pix, 128), "depth conversion failed"));
    case 8:
      return Image(TakePix(pixConvertTo8(pix, 0), "depth conversion failed"));
    case 32:
      return Image(TakePix(pixConvertTo32(pix), "depth conversion failed"));
    default:
      throw ImagingError(ImagingFailure::kInvalidArgument, "unknown bit depth");
  }
}

Image Rotate(const Image& image, int degreesClockwise) {
  RequireImage(image);
  // The remainder test alone would let -90 and 360 through, as both are multiples of 90.
  if (degreesClockwise % 90 != 0 || degreesClockwise < 0 || degreesClockwise > 270) {
    throw ImagingError(ImagingFailure::kInvalidArgument, "rotation must be 0, 90, 180 or 270");
  }
  const int quads = degreesClockwise / 90;
  Image rotated(TakePix(pixRotateOrth(image.Get(), quads), "rotation failed"));
  // An odd number of quarter turns exchanges the axes: 300 x 200 dpi turned by 90 degrees becomes
  // 200 x 300, while 180 degrees keeps it.
  if (quads % 2 == 1) rotated.SetResolution(image.YRes(), image.XRes());
  return rotated;
}

Image ScaleTo(const Image& image, int width, int height) {
  RequireImage(image);
  if (width <= 0 || height <= 0) throw ImagingError(ImagingFailure::kInvalidArgument, "empty scaled size");
  if (width == image.Width() && height == image.Height()) return image.Copy();
  const float sx = static_cast<float>(width) / static_cast<float>(image.Width());
  const float sy = static_cast<float>(height) / static_cast<float>(image.Height());
  Pix* scaled = nullptr;
  // Whole-number enlargement repeats each pixel as a block, so 100 x 50 to 300 x 100 uses factors
  // 3 and 2.
  if (image.Depth() == 1 && width % image.Width() == 0 && height % image.Height() == 0) {
    scaled = pixExpandBinaryReplicate(image.Get(), width / image.Width(), height / image.Height());
  } else if (image.Depth() == 1 && sx >= 1.0f && sy >= 1.0f) {
    scaled = pixScaleBySamplingToSize(image.Get(), width, height);
  } else if (image.Depth() == 1) {
    // Sampling would drop thin strokes; averaging through grey and thresholding keeps them.
    PixPtr grey = TakePix(pixConvertTo8(image.Get(), 0), "depth conversion failed");
    // An image that shrinks along just one axis takes this path too, since both factors must reach
    // 1 for sampling.
    PixPtr small = TakePix(pixScaleToSize(grey.get(), width, height), "scaling failed");
    // The threshold lies above half grey to favour ink: a pixel 40% covered by black averages 153
    // and stays black, one covered 30% averages about 178 and turns white.
    scaled = pixThresholdToBinary(small.get(), 160);
  } else {
    scaled = pixScaleToSize(image.Get(), width, height);
  }
  Image result(TakePix(scaled, "scaling failed"));
  result.SetResolution(static_cast<int>(std::lround(image.XRes() * sx)),
                       static_cast<int>(std::lround(image.YRes() * sy)));
  return result;
}

Image Resample(const Image& image, int xres, int yres) {
  RequireImage(image);
  if (xres <= 0 || yres <= 0) throw ImagingError(ImagingFailure::kInvalidArgument, "bad resolution");
  if (xres == image.XRes() && yres == image.YRes()) return image.Copy();
  const double fx = static_cast<double>(xres) / image.XRes();
  const double fy = static_cast<double>(yres) / image.YRes();
  // 2480 pixels going from 300 to 200 dpi give 1653. The lower bound of 1 keeps tiny images from
  // rounding to 0, which ScaleTo refuses.
  const int width = std::max(1, static_cast<int>(std::lround(image.Width() * fx)));
  const int height = std::max(1, static_cast<int>(std::lround(image.Height() * fy)));
  Image result = ScaleTo(image, width, height);
  // Rounding to whole pixels shifts the resolution ScaleTo computes: 10 pixels from 300 to 200 dpi
  // become 7, which it records as 210. The requested value replaces that.
  result.SetResolution(xres, yres);
  return result;
}

Image Crop(const Image& image, int x, int y, int width, int height) {
  RequireImage(image);
  // Both corners are clamped separately, so the area shrinks instead of moving: x = -10 with width
  // 50 keeps columns 0 to 39.
  const int x0 = std::clamp(x, 0, image.Width());
  const int y0 = std::clamp(y, 0, image.Height());
  const int x1 = std::clamp(x + width, 0, image.Width());
  const int y1 = std::clamp(y + height, 0, image.Height());
  if (x1 <= x0 || y1 <= y0) throw ImagingError(ImagingFailure::kInvalidArgument, "empty crop area");
  Box* box = boxCreate(x0, y0, x1 - x0, y1 - y0);
  Pix* cropped = pixClipRectangle(image.Get(), box, nullptr);
  // Freed before TakePix examines the result, so a failed crop does not leak the box.
  boxDestroy(&box);
  Image result(TakePix(cropped, "crop failed"));
  result.SetResolution(image.XRes(), image.YRes());
  return result;
}

Image PlaceOnSheet(const Image& image, int sheetWidth, int sheetHeight, int x, int y) {
  RequireImage(image);
  Image sheet = Image::Blank(sheetWidth, sheetHeight, image.Depth(), image.XRes(), image.YRes());
  // PIX_SRC overwrites the sheet's pixels and needs equal depths, which Blank received from the
  // image. Leptonica clips the rectangle, so negative offsets work.
  pixRasterop(sheet.Get(), x, y, image.Width(), image.Height(), PIX_SRC, image.Get(), 0, 0);
  return sheet;
}

Image PlaceOnSheet(Image&& image, int sheetWidth, int sheetHeight, int x, int y) {
  RequireImage(image);
  if (x != 0 || y != 0 || sheetWidth != image.Width() || sheetHeight != image.Height()) {
    return PlaceOnSheet(static_cast<const Image&>(image), sheetWidth, sheetHeight, x, y);
  }
  // What a blank sheet would not have carried over into the stored page.
  pixSetText(image.Get(), nullptr);
  pixSetSpecial(image.Get(), 0);
  return std::move(image);
}

Image ReduceNoise(const Image& image, NoiseLevel level) {
  RequireImage(image);
  if (image.Depth() != 1) {
    throw ImagingError(ImagingFailure::kInvalidArgument, "noise reduction needs a black-and-white image");
  }
  double millimetres = 0.2;
  if (level == NoiseLevel::kWeak) millimetres = 0.1;
  if (level == NoiseLevel::kStrong) millimetres = 0.3;
  const int resolution = std::max(image.XRes(), image.YRes()) > 0 ? std::max(image.XRes(), image.YRes())
                                                                    : kDefaultResolution;
  // At 300 dpi the levels give 1 pixel for weak, 2 for normal and 4 for strong. With 2, a 2 x 2
  // dot goes and a 3 x 1 dash stays.
  const int speck = std::max(1, static_cast<int>(std::lround(resolution * millimetres / 25.4)));
  // A component stays when it is wider or higher than a speck: strokes and dots of letters are.
  l_int32 changed = 0;
  // Connectivity 8 joins pixels that touch only at corners, so a thin slanting stroke counts as
  // one component and is not removed piece by piece.
  Image cleaned(TakePix(pixSelectBySize(image.Get(), speck, speck, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GT,
                                        &changed),
                        "noise reduction failed"));
  cleaned.SetResolution(image.XRes(), image.YRes());
  return cleaned;
}

}  // namespace veskolm::platform::imaging
