// Rendering without anti-aliasing keeps a black-and-white page black-and-white when it is
// rendered at its own resolution, so it can be stored losslessly and cleaned of noise later.
#include "platform/imaging/PdfDocument.h"

#include <leptonica/allheaders.h>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/Transform.h"

namespace veskolm::platform::imaging {
namespace {

void QuietPoppler() {
  static std::once_flag once;
  std::call_once(once, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

}  // namespace

PdfDocument::PdfDocument(const std::string& path) : bytes_(ReadWholeFile(path)) {
  QuietPoppler();
  if (DetectImageFileFormat(bytes_) != ImageFileFormat::kPdf || bytes_.size() > INT_MAX) {
    throw ImagingError(ImagingFailure::kBadFormat, path + " is not a PDF file");
  }
  document_.reset(poppler::document::load_from_raw_data(bytes_.data(), static_cast<int>(bytes_.size())));
  if (!document_ || document_->is_locked()) {
    throw ImagingError(ImagingFailure::kBadFormat, path + " cannot be opened as a PDF file");
  }
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::PageCount() const { return document_->pages(); }

namespace {

// poppler's renderer, with the hints every rendering here uses.
poppler::image Render(const poppler::page& page, int dpi, poppler::image::format_enum format) {
  poppler::page_renderer renderer;
  renderer.set_render_hint(poppler::page_renderer::antialiasing, false);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, false);
  renderer.set_image_format(format);
  poppler::image rendered = renderer.render_page(&page, dpi, dpi);
  if (!rendered.is_valid() || rendered.width() <= 0 || rendered.height() <= 0) {
    throw ImagingError(ImagingFailure::kBadFormat, "PDF page cannot be rendered");
  }
  return rendered;
}

// Whether a colour rendering holds any pixel that is not grey.
bool HasColour(const poppler::image& argb) {
  for (int y = 0; y < argb.height(); ++y) {
    const char* row = argb.const_data() + static_cast<size_t>(y) * argb.bytes_per_row();
    for (int x = 0; x < argb.width(); ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, row + 4 * x, 4);
      const std::uint32_t r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
      if (r != g || g != b) return true;
    }
  }
  return false;
}

// Resolution of the small rendering that tells colour pages from grey ones.
constexpr int kColourProbeResolution = 36;

}  // namespace

Image PdfDocument::RenderPage(int index, int dpi) const {
  if (index < 0 || index >= PageCount()) throw ImagingError(ImagingFailure::kInvalidArgument, "no such PDF page");
  if (dpi <= 0) throw ImagingError(ImagingFailure::kInvalidArgument, "bad resolution");
  std::unique_ptr<poppler::page> page(document_->create_page(index));
  if (!page) throw ImagingError(ImagingFailure::kBadFormat, "PDF page cannot be read");
  // Rendering in colour costs several times rendering in grey, and most scanned pages are grey
  // or black and white: a small colour rendering decides which one the page needs.
  const bool colour = HasColour(Render(*page, std::min(dpi, kColourProbeResolution), poppler::image::format_argb32));
  const poppler::image rendered = Render(*page, dpi, colour ? poppler::image::format_argb32 : poppler::image::format_gray8);
  const int width = rendered.width();
  const int height = rendered.height();
  PixPtr pix = TakePix(pixCreate(width, height, colour ? 32 : 8), "cannot allocate page image");
  if (colour) pixSetSpp(pix.get(), 3);
  pixSetResolution(pix.get(), dpi, dpi);
  const int wpl = pixGetWpl(pix.get());
  l_uint32* out = pixGetData(pix.get());
  for (int y = 0; y < height; ++y) {
    const char* row = rendered.const_data() + static_cast<size_t>(y) * rendered.bytes_per_row();
    l_uint32* line = out + static_cast<size_t>(y) * wpl;
    for (int x = 0; x < width; ++x) {
      if (colour) {
        std::uint32_t argb;
        std::memcpy(&argb, row + 4 * x, 4);
        line[x] = argb << 8;
      } else {
        SET_DATA_BYTE(line, x, static_cast<unsigned char>(row[x]));
      }
    }
  }
  Image image(std::move(pix));
  if (image.IsBlackAndWhite()) return ToDepth(image, 1);
  return image;
}

}  // namespace veskolm::platform::imaging
