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
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/imaging/CodePoints.h"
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

std::unique_ptr<poppler::page> PdfDocument::Page(int index) const {
  if (index < 0 || index >= PageCount()) throw ImagingError(ImagingFailure::kInvalidArgument, "no such PDF page");
  std::unique_ptr<poppler::page> page(document_->create_page(index));
  if (!page) throw ImagingError(ImagingFailure::kBadFormat, "PDF page cannot be read");
  return page;
}

Image PdfDocument::RenderPage(int index, int dpi) const {
  if (dpi <= 0) throw ImagingError(ImagingFailure::kInvalidArgument, "bad resolution");
  const std::unique_ptr<poppler::page> page = Page(index);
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

namespace {

std::string Utf8Of(const poppler::ustring& text) {
  const poppler::byte_array bytes = text.to_utf8();
  return std::string(bytes.begin(), bytes.end());
}

// PDF boxes are in points (1/72 inch).
int PointsToUnits(double points) { return static_cast<int>(std::lround(points * 2540.0 / 72.0)); }

TextRect UnitsOf(const poppler::rectf& box) {
  return {PointsToUnits(box.left()), PointsToUnits(box.top()), PointsToUnits(box.right()),
          PointsToUnits(box.bottom())};
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < utf8.size(); ++count) NextCodePoint(utf8, at);
  return count;
}

}  // namespace

std::pair<int, int> PdfDocument::PageSize(int index) const {
  const std::unique_ptr<poppler::page> page = Page(index);
  const poppler::rectf box = page->page_rect();
  const bool turned = page->orientation() == poppler::page::landscape ||
                      page->orientation() == poppler::page::seascape;
  const int width = PointsToUnits(box.width());
  const int height = PointsToUnits(box.height());
  return turned ? std::pair(height, width) : std::pair(width, height);
}

std::string PdfDocument::PageText(int index) const {
  const std::unique_ptr<poppler::page> page = Page(index);
  // The physical layout keeps the page's lines and columns, as a reader of the page sees them
  // (a table's cells stay on their rows).
  const std::string laidOut = Utf8Of(page->text(page->page_rect(), poppler::page::physical_layout));
  std::string text;
  std::size_t blankLines = 0;
  for (std::size_t from = 0; from < laidOut.size();) {
    std::size_t end = laidOut.find('\n', from);
    if (end == std::string::npos) end = laidOut.size();
    std::string line = laidOut.substr(from, end - from);
    from = end + 1;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\f')) line.pop_back();
    while (!line.empty() && line.front() == '\f') line.erase(0, 1);
    if (line.empty()) {
      ++blankLines;
      continue;
    }
    // Blank lines between lines stay; those at the start and the end go.
    if (!text.empty()) text.append(blankLines + 1, '\n');
    blankLines = 0;
    text += line;
  }
  return text;
}

std::vector<PdfWord> PdfDocument::PageWords(int index) const {
  const std::unique_ptr<poppler::page> page = Page(index);
  std::vector<PdfWord> words;
  for (const poppler::text_box& box : page->text_list()) {
    PdfWord word{Utf8Of(box.text()), UnitsOf(box.bbox()), {}};
    if (word.text.empty()) continue;
    const std::size_t count = CharacterCount(word.text);
    for (std::size_t i = 0; i < count; ++i) {
      const poppler::rectf character = box.char_bbox(i);
      // A glyph that stands for several characters leaves the file's character boxes short.
      if (character.width() <= 0 && character.height() <= 0) {
        word.characters.clear();
        break;
      }
      word.characters.push_back(UnitsOf(character));
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace veskolm::platform::imaging
