// The page's own text takes the place of OCR: it is what the application wrote, exactly, with
// a box per character where the PDF gives them, so text search finds it as on a scanned page.
#include "platform/xdw/ApplicationPage.h"

#include <string>
#include <vector>

#include "platform/imaging/CodePoints.h"
#include "platform/xdw/ImagingFailure.h"
#include "platform/xdw/PageImage.h"
#include "platform/xdw/PageText.h"
#include "platform/xdw/Pages.h"
#include "xdwapi_image.h"

namespace veskolm::platform::xdw {
namespace {

// The page text's lines end in CR LF, as on every page.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

std::vector<PageTextBox> BoxesOf(const std::vector<imaging::PdfWord>& words) {
  std::vector<PageTextBox> boxes;
  for (const imaging::PdfWord& word : words) {
    if (word.characters.empty()) {
      boxes.push_back({word.text, word.box});
      continue;
    }
    std::size_t at = 0;
    for (const imaging::TextRect& box : word.characters) {
      const std::size_t from = at;
      imaging::NextCodePoint(word.text, at);
      boxes.push_back({word.text.substr(from, at - from), box});
    }
  }
  return boxes;
}

}  // namespace

void AppendApplicationPage(Container& document, const imaging::PdfDocument& pdf, int index, int dpi) {
  const imaging::Image image = WithImagingErrors([&] { return pdf.RenderPage(index, dpi); });
  // Kept losslessly: an application's page is drawn, sharp edges and flat colours, which a
  // lossy encoding would blur.
  PageRecord page = PageFromImage(image, XDW_COMPRESS_LOSSLESS);
  page.pageType = XDW_PGT_FROMAPPL;
  // The page has the application's paper size exactly, not the size of its whole pixels.
  const auto [width, height] = WithImagingErrors([&] { return pdf.PageSize(index); });
  page.width = page.orgWidth = width;
  page.height = page.orgHeight = height;
  const int position = document.PageCount() + 1;
  InsertPage(document, position, page);
  const std::string text = WithImagingErrors([&] { return pdf.PageText(index); });
  const std::vector<imaging::PdfWord> words = WithImagingErrors([&] { return pdf.PageWords(index); });
  if (!text.empty() || !words.empty()) WritePageText(document, position, WithCrLf(text), BoxesOf(words));
}

}  // namespace veskolm::platform::xdw
