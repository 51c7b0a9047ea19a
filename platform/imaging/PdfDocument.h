// Image PDF files read page by page: poppler renders each page at a chosen resolution, and the
// result comes back as black-and-white, grey or colour, whichever the page really holds.
#pragma once

#include <memory>
#include <string>

#include "platform/imaging/Image.h"

namespace poppler {
class document;
}

namespace veskolm::platform::imaging {

class PdfDocument {
 public:
  // Reads the file; raises kNotFound, kAccessDenied, kInUse, or kBadFormat for a file that is
  // not a PDF or needs a password.
  explicit PdfDocument(const std::string& path);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  int PageCount() const;
  // Page `index` (0 first) rendered at `dpi`; kInvalidArgument for a page that does not exist.
  Image RenderPage(int index, int dpi) const;

 private:
  std::string bytes_;
  std::unique_ptr<poppler::document> document_;
};

}  // namespace veskolm::platform::imaging
