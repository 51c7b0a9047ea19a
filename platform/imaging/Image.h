// One raster image with its resolution: the page images, image files and OCR inputs of the
// document API stand-in. Owns its Leptonica image; every image it holds is 1 bit (1 = black),
// 8 bit grey or 32 bit RGB, whatever depth the source had.
#pragma once

#include <memory>

struct Pix;

namespace veskolm::platform::imaging {

struct PixDeleter {
  void operator()(Pix* pix) const noexcept;
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// A resolution that a source does not state reads as this (as the Windows graphics library did).
inline constexpr int kDefaultResolution = 96;

class Image {
 public:
  Image() = default;
  // Takes the image over and brings it to one of the three depths; raises kOutOfMemory for null.
  explicit Image(PixPtr pix);
  Image(Image&&) noexcept = default;
  Image& operator=(Image&&) noexcept = default;

  // A white image of the given size, depth (1, 8 or 32) and resolution.
  static Image Blank(int width, int height, int depth, int xres, int yres);

  bool Empty() const { return !pix_; }
  int Width() const;
  int Height() const;
  int Depth() const;
  int XRes() const;
  int YRes() const;
  void SetResolution(int xres, int yres);

  // The Leptonica image, still owned by this object.
  Pix* Get() const { return pix_.get(); }
  Image Copy() const;

  // True when a 8 or 32 bit image holds only black and white.
  bool IsBlackAndWhite() const;

 private:
  PixPtr pix_;
};

// Wraps a Leptonica result; raises kOutOfMemory (with `what`) when it is null.
PixPtr TakePix(Pix* pix, const char* what);

}  // namespace veskolm::platform::imaging
