// Depth normalisation keeps every later operation (export, storage, OCR) to three cases.
#include "platform/imaging/Image.h"

#include <leptonica/allheaders.h>

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/LeptonicaSetup.h"

namespace veskolm::platform::imaging {

// Gives a Leptonica image a single owner and brings it to one of the supported layouts on the way
// in. The public constructor passes its image through Normalize, while Blank and Copy fill pix_
// directly because their images already have a permitted depth. A default-constructed or
// moved-from Image holds nothing, and its size, depth and resolution then read as 0.
void PixDeleter::operator()(Pix* pix) const noexcept {
  if (pix) pixDestroy(&pix);
}

PixPtr TakePix(Pix* pix, const char* what) {
  if (!pix) throw ImagingError(ImagingFailure::kOutOfMemory, what);
  return PixPtr(pix);
}

namespace {

PixPtr Normalize(PixPtr pix) {
  if (pixGetColormap(pix.get())) {
    const int type = pixGetDepth(pix.get()) == 1 ? REMOVE_CMAP_TO_BINARY : REMOVE_CMAP_BASED_ON_SRC;
    // The new image is made from the old one before the assignment releases the old one; the
    // conversions below rely on the same order.
    pix = TakePix(pixRemoveColormap(pix.get(), type), "colormap removal failed");
  }
  switch (pixGetDepth(pix.get())) {
    case 1:
    case 8:
      break;
    case 2:
    case 4:
      pix = TakePix(pixConvertTo8(pix.get(), 0), "depth conversion failed");
      break;
    case 16:
      // Keeps the high byte of each sample, so 0x1234 becomes 0x12.
      pix = TakePix(pixConvert16To8(pix.get(), L_MS_BYTE), "depth conversion failed");
      break;
    case 24:
      pix = TakePix(pixConvert24To32(pix.get()), "depth conversion failed");
      break;
    case 32:
      // Declares three samples per pixel, so that an alpha channel the source may have had is no
      // longer counted as part of the image.
      pixSetSpp(pix.get(), 3);
      break;
    default:
      throw ImagingError(ImagingFailure::kBadFormat, "unsupported image depth");
  }
  if (pixGetDepth(pix.get()) == 8 && pixGetColormap(pix.get())) {
    pix = TakePix(pixRemoveColormap(pix.get(), REMOVE_CMAP_TO_GRAYSCALE), "colormap removal failed");
  }
  return pix;
}

}  // namespace

Image::Image(PixPtr pix) {
  EnsureLeptonicaQuiet();
  if (!pix) throw ImagingError(ImagingFailure::kOutOfMemory, "no image");
  pix_ = Normalize(std::move(pix));
}

Image Image::Blank(int width, int height, int depth, int xres, int yres) {
  if (width <= 0 || height <= 0 || (depth != 1 && depth != 8 && depth != 32)) {
    throw ImagingError(ImagingFailure::kInvalidArgument, "bad image size or depth");
  }
  EnsureLeptonicaQuiet();
  PixPtr pix = TakePix(pixCreate(width, height, depth), "cannot allocate image");
  // White is 0 at 1 bit but all ones at 8 and 32 bits, hence the opposite fills.
  if (depth == 1) {
    pixClearAll(pix.get());
  } else {
    pixSetAll(pix.get());
  }
  if (depth == 32) pixSetSpp(pix.get(), 3);
  pixSetResolution(pix.get(), xres, yres);
  Image image;
  image.pix_ = std::move(pix);
  return image;
}

int Image::Width() const { return pix_ ? pixGetWidth(pix_.get()) : 0; }
int Image::Height() const { return pix_ ? pixGetHeight(pix_.get()) : 0; }
int Image::Depth() const { return pix_ ? pixGetDepth(pix_.get()) : 0; }
int Image::XRes() const { return pix_ ? pixGetXRes(pix_.get()) : 0; }
int Image::YRes() const { return pix_ ? pixGetYRes(pix_.get()) : 0; }

void Image::SetResolution(int xres, int yres) {
  if (pix_) pixSetResolution(pix_.get(), xres, yres);
}

Image Image::Copy() const {
  Image image;
  // With a null destination pixCopy allocates a new image, so later changes to one do not show in
  // the other.
  if (pix_) image.pix_ = TakePix(pixCopy(nullptr, pix_.get()), "cannot copy image");
  return image;
}

bool Image::IsBlackAndWhite() const {
  if (!pix_) return false;
  const int depth = Depth();
  if (depth == 1) return true;
  const int w = Width();
  const int h = Height();
  const int wpl = pixGetWpl(pix_.get());
  const l_uint32* line = pixGetData(pix_.get());
  for (int y = 0; y < h; ++y, line += wpl) {
    for (int x = 0; x < w; ++x) {
      if (depth == 8) {
        const int v = GET_DATA_BYTE(line, x);
        if (v != 0 && v != 255) return false;
      } else {
        // Red, green and blue fill the upper three bytes of the word; the lowest is masked off so
        // that its content cannot affect the answer. Pure red, 0xff000000, matches neither value
        // and ends the scan.
        const l_uint32 v = line[x] & 0xffffff00u;
        if (v != 0 && v != 0xffffff00u) return false;
      }
    }
  }
  return true;
}

}  // namespace veskolm::platform::imaging
