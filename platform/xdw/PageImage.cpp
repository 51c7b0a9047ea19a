// Pages keep their image as stored and the rotation apart (rotating a page only changes the
// rotation), so everything that looks at a page turns the stored image first.
#include "platform/xdw/PageImage.h"

#include <cmath>

#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/Transform.h"
#include "platform/xdw/ImagingFailure.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi_image.h"

namespace veskolm::platform::xdw {
namespace {

// Moves page images between their encoded form in a page record and pixels in memory. Encode picks
// the encoding, and both PageFromImage and ReplaceStoredImage go through it, so the bytes, the
// encoding name and the reported compression agree. ShownPageImage goes the other way: it decodes,
// applies the recorded resolution and turns the result. TurnRect does the same turn for
// rectangles.
struct StoredForm {
  std::string encoding;
  std::string bytes;
  int compressType;
};

// Depth is looked at before `compress`, so a 1-bit image becomes G4 even when JPEG was asked for.
// The compression returned can therefore differ from the one requested, and callers must record
// the returned one.
StoredForm Encode(const imaging::Image& image, int compress) {
  using imaging::StoredEncoding;
  if (image.Depth() == 1) {
    return {"tiff", imaging::EncodeStoredImage(image, StoredEncoding::kG4Tiff, 0), XDW_COMPRESS_G4};
  }
  switch (compress) {
    case XDW_COMPRESS_LOSSLESS:
    case XDW_COMPRESS_NOCOMPRESS:
    case XDW_COMPRESS_PACKBITS:
      return {"png", imaging::EncodeStoredImage(image, StoredEncoding::kPng, 0), XDW_COMPRESS_LOSSLESS};
    // The MRC variants produce the same JPEG as their plain counterparts; only the code kept in
    // compressType tells them apart.
    case XDW_COMPRESS_HIGHQUALITY:
    case XDW_COMPRESS_MRC_HIGHQUALITY:
      return {"jpeg", imaging::EncodeStoredImage(image, StoredEncoding::kJpeg, imaging::kJpegHighQuality), compress};
    case XDW_COMPRESS_HIGHCOMPRESS:
    case XDW_COMPRESS_MRC_HIGHCOMPRESS:
      return {"jpeg", imaging::EncodeStoredImage(image, StoredEncoding::kJpeg, imaging::kJpegHighCompressionQuality),
              compress};
    case XDW_COMPRESS_MRC_NORMAL:
      return {"jpeg", imaging::EncodeStoredImage(image, StoredEncoding::kJpeg, imaging::kJpegNormalQuality), compress};
    default:
      return {"jpeg", imaging::EncodeStoredImage(image, StoredEncoding::kJpeg, imaging::kJpegNormalQuality),
              XDW_COMPRESS_NORMAL};
  }
}

int ColourOf(int depth) { return depth == 1 ? 0 : depth == 8 ? 2 : 1; }
// Images of 32 bits per pixel are recorded as 24; other depths are recorded unchanged.
int ImageDepthOf(int depth) { return depth == 32 ? 24 : depth; }

}  // namespace

// An inch is 2540 units, so 100 pixels at 200 dpi give 1270. A zero or negative dpi falls back to
// the default resolution.
int PixelsToPageUnits(double pixels, int dpi) {
  return static_cast<int>(std::lround(pixels * 2540.0 / (dpi > 0 ? dpi : imaging::kDefaultResolution)));
}

// Rounds to the nearest pixel, so a round trip may drift: 21000 units at 200 dpi become 1654
// pixels, which convert back to 21006.
int PageUnitsToPixels(double units, int dpi) {
  return static_cast<int>(std::lround(units * (dpi > 0 ? dpi : imaging::kDefaultResolution) / 2540.0));
}

bool HasPageImage(const PageRecord& page) { return page.pageType == XDW_PGT_FROMIMAGE && !page.image.empty(); }

imaging::Image ShownPageImage(const PageRecord& page) {
  return WithImagingErrors([&] {
    // A page made from an application file keeps its rendering too, and shows it.
    if (page.image.empty()) {
      const int dpi = page.horRes > 0 ? page.horRes : imaging::kDefaultResolution;
      const int vdpi = page.verRes > 0 ? page.verRes : dpi;
      // Width and height already describe the turned page, so the blank sheet needs no rotation.
      // The minimum of 1 keeps a tiny page from rounding down to zero pixels.
      return imaging::Image::Blank(std::max(1, PageUnitsToPixels(page.width, dpi)),
                                   std::max(1, PageUnitsToPixels(page.height, vdpi)), 1, dpi, vdpi);
    }
    imaging::Image stored = imaging::DecodeStoredImage(page.image);
    // The recorded resolution replaces the decoded one before turning, because it belongs to the
    // stored orientation.
    if (page.orgHorRes > 0 && page.orgVerRes > 0) stored.SetResolution(page.orgHorRes, page.orgVerRes);
    return page.degree == 0 ? std::move(stored) : imaging::Rotate(stored, page.degree);
  });
}

PageRecord PageFromImage(const imaging::Image& image, int compress) {
  return WithImagingErrors([&] {
    StoredForm stored = Encode(image, compress);
    PageRecord page;
    page.width = page.orgWidth = PixelsToPageUnits(image.Width(), image.XRes());
    page.height = page.orgHeight = PixelsToPageUnits(image.Height(), image.YRes());
    page.pageType = XDW_PGT_FROMIMAGE;
    page.horRes = page.orgHorRes = image.XRes();
    page.verRes = page.orgVerRes = image.YRes();
    page.compressType = stored.compressType;
    page.degree = 0;
    page.color = ColourOf(image.Depth());
    page.imageDepth = ImageDepthOf(image.Depth());
    page.imageEncoding = std::move(stored.encoding);
    page.imageWidth = image.Width();
    page.imageHeight = image.Height();
    page.image = std::move(stored.bytes);
    return page;
  });
}

void ReplaceStoredImage(Container& container, int position, const imaging::Image& image, int compressType) {
  StoredForm stored = WithImagingErrors([&] { return Encode(image, compressType); });
  Statement update(container.Db(),
                   "UPDATE page SET image = ?, image_encoding = ?, image_width = ?, image_height = ?, "
                   "compress_type = ?, color = ?, image_depth = ? WHERE position = ?");
  update.BindBlob(1, stored.bytes).BindText(2, stored.encoding).Bind(3, image.Width()).Bind(4, image.Height());
  update.Bind(5, stored.compressType).Bind(6, ColourOf(image.Depth())).Bind(7, ImageDepthOf(image.Depth()));
  update.Bind(8, position).Run();
}

// The degree is first brought into 0 to 359, so -90 acts as 270. In a 200 x 100 frame, {10, 20,
// 30, 40} turned by 90 becomes {60, 10, 80, 30}; turning that by 270 in the resulting 100 x 200
// frame restores it. Degrees other than the three quarter turns return the rectangle as it came.
imaging::TextRect TurnRect(const imaging::TextRect& r, int degree, int width, int height) {
  switch (((degree % 360) + 360) % 360) {
    case 90:
      return {height - r.bottom, r.left, height - r.top, r.right};
    case 180:
      return {width - r.right, height - r.bottom, width - r.left, height - r.top};
    case 270:
      return {r.top, width - r.right, r.bottom, width - r.left};
    default:
      return r;
  }
}

}  // namespace veskolm::platform::xdw
