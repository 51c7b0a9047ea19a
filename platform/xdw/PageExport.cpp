// Rendering scales the page's own image to the asked resolution, so an export at the page's
// resolution gives its pixels unchanged.
#include "platform/xdw/PageExport.h"

#include <algorithm>
#include <cmath>

#include "platform/imaging/Dib.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/OutputFile.h"
#include "platform/imaging/Transform.h"
#include "platform/xdw/ImagingFailure.h"
#include "platform/xdw/PageImage.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi_image.h"

namespace veskolm::platform::xdw {
namespace {

int DepthOfColour(int color) {
  switch (color) {
    case XDW_IMAGE_MONO:
      return 1;
    case XDW_IMAGE_COLOR:
      return 32;
    case XDW_IMAGE_MONO_HIGHQUALITY:
      return 8;
    default:
      Fail(XDW_E_INVALIDARG);
  }
}

int JpegQuality(int compress) {
  switch (compress) {
    case XDW_COMPRESS_HIGHQUALITY:
    case XDW_COMPRESS_MRC_HIGHQUALITY:
      return imaging::kJpegHighQuality;
    case XDW_COMPRESS_HIGHCOMPRESS:
    case XDW_COMPRESS_MRC_HIGHCOMPRESS:
      return imaging::kJpegHighCompressionQuality;
    default:
      return imaging::kJpegNormalQuality;
  }
}

imaging::TiffCompression TiffCompressionOf(int compress) {
  switch (compress) {
    case XDW_COMPRESS_PACKBITS:
      return imaging::TiffCompression::kPackBits;
    case XDW_COMPRESS_JPEG:
      return imaging::TiffCompression::kJpeg;
    case XDW_COMPRESS_G4:
      return imaging::TiffCompression::kG4;
    default:
      return imaging::TiffCompression::kNone;
  }
}

}  // namespace

imaging::Image RenderPageForExport(const PageRecord& page, int dpi, int color) {
  if (dpi < kLowestExportResolution || dpi > kHighestExportResolution) Fail(XDW_E_INVALIDARG);
  const int depth = DepthOfColour(color);
  imaging::Image shown = ShownPageImage(page);
  return WithImagingErrors([&] {
    // A page stored at the asked resolution and depth (a scan read back as it was scanned) is
    // handed on as decoded, without the copies that a change would make.
    if (shown.XRes() != dpi || shown.YRes() != dpi) shown = imaging::Resample(shown, dpi, dpi);
    if (shown.Depth() != depth) shown = imaging::ToDepth(shown, depth);
    return std::move(shown);
  });
}

imaging::Image RenderThumbnail(const PageRecord& page) {
  const imaging::Image shown = ShownPageImage(page);
  return WithImagingErrors([&] {
    constexpr int kSide = 128;
    const double factor = static_cast<double>(kSide) / std::max(shown.Width(), shown.Height());
    const int width = std::max(1, static_cast<int>(std::lround(shown.Width() * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(shown.Height() * factor)));
    // Reduced through grey, so that black-and-white pages keep their strokes as shades.
    const imaging::Image source = shown.Depth() == 1 ? imaging::ToDepth(shown, 8) : shown.Copy();
    return imaging::ScaleTo(source, width, height);
  });
}

void WriteExportFile(const std::vector<imaging::Image>& pages, const std::string& path, const ExportFormat& format) {
  if (pages.empty()) Fail(XDW_E_INVALIDARG);
  WithOutputErrors([&] {
    switch (format.type) {
      case XDW_IMAGE_TIFF:
        imaging::WriteTiffFile(pages, path, TiffCompressionOf(format.compress));
        break;
      case XDW_IMAGE_JPEG:
        imaging::WriteJpegFile(pages.front(), path, JpegQuality(format.compress));
        break;
      case XDW_IMAGE_PDF:
        imaging::WritePdfFile(pages, path, JpegQuality(format.compress));
        break;
      default:
        imaging::WriteBmpFile(pages.front(), path);
        break;
    }
  });
}

}  // namespace veskolm::platform::xdw
