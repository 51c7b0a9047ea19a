// PDF files read page by page: poppler renders each page at a chosen resolution, and the result
// comes back as black-and-white, grey or colour, whichever the page really holds; a page drawn
// with text (a PDF printed by an application, not a scan) also gives that text and its boxes.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/imaging/Image.h"
#include "platform/imaging/TextSearch.h"

namespace poppler {
class document;
class page;
}

namespace veskolm::platform::imaging {

// A word that a PDF page draws as text, with its box and, where the file tells them apart, the
// box of each of its characters; boxes in 1/100 mm from the page's upper-left corner.
struct PdfWord {
  std::string text;  // UTF-8
  TextRect box;
  std::vector<TextRect> characters;  // one per character of `text`, or none
};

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
  // The size of page `index` as it is shown (turned as the page says), in 1/100 mm.
  std::pair<int, int> PageSize(int index) const;
  // The text page `index` draws, line by line as the page shows it (lines end in LF, blanks at
  // their ends removed); empty for a page without text, such as a scan.
  std::string PageText(int index) const;
  // The words page `index` draws, in reading order.
  std::vector<PdfWord> PageWords(int index) const;

 private:
  std::unique_ptr<poppler::page> Page(int index) const;

  std::string bytes_;
  std::unique_ptr<poppler::document> document_;
};

}  // namespace veskolm::platform::imaging
