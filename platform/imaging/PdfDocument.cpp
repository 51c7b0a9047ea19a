// Rendering without anti-aliasing keeps a black-and-white page black-and-white when it is
// rendered at its own resolution, so it can be stored losslessly and cleaned of noise later.
#include "platform/imaging/PdfDocument.h"

#include <leptonica/allheaders.h>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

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

Image PdfDocument::RenderPage(int index, int dpi) const {
  if (index < 0 || index >= PageCount()) throw ImagingError(ImagingFailure::kInvalidArgument, "no such PDF page");
  if (dpi <= 0) throw ImagingError(ImagingFailure::kInvalidArgument, "bad resolution");
  std::unique_ptr<poppler::page> page(document_->create_page(index));
  if (!page) throw ImagingError(ImagingFailure::kBadFormat, "PDF page cannot be read");
  poppler::page_renderer renderer;
  renderer.set_render_hint(poppler::page_renderer::antialiasing, false);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, false);
  renderer.set_image_format(poppler::image::format_argb32);
  const poppler::image rendered = renderer.render_page(page.get(), dpi, dpi);
  if (!rendered.is_valid() || rendered.width() <= 0 || rendered.height() <= 0) {
    throw ImagingError(ImagingFailure::kBadFormat, "PDF page cannot be rendered");
  }
  const int width = rendered.width();
  const int height = rendered.height();
  PixPtr pix = TakePix(pixCreate(width, height, 32), "cannot allocate page image");
  pixSetSpp(pix.get(), 3);
  pixSetResolution(pix.get(), dpi, dpi);
  const int wpl = pixGetWpl(pix.get());
  l_uint32* out = pixGetData(pix.get());
  const char* in = rendered.const_data();
  for (int y = 0; y < height; ++y) {
    const char* row = in + static_cast<size_t>(y) * rendered.bytes_per_row();
    l_uint32* line = out + static_cast<size_t>(y) * wpl;
    for (int x = 0; x < width; ++x) {
      std::uint32_t argb;
      std::memcpy(&argb, row + 4 * x, 4);
      line[x] = argb << 8;
    }
  }
  Image image(std::move(pix));
  if (image.IsBlackAndWhite()) return ToDepth(image, 1);
  if (image.IsGrey()) return ToDepth(image, 8);
  return image;
}

}  // namespace veskolm::platform::imaging
