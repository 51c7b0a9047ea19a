// Test pages with clear printed text, drawn at test time with FreeType in a font found through
// fontconfig, so that OCR and search tests need no image files in the repository.
#pragma once

#include <string>
#include <vector>

#include "platform/imaging/Image.h"

namespace veskolm::testing {

struct TextPageLayout {
  int widthPixels = 2480;   // an A4 sheet at 300 dpi
  int heightPixels = 3508;
  int dpi = 300;
  double pointSize = 20;
  int left = 240;  // where the first line starts, in pixels
  int top = 300;
  double lineSpacing = 1.8;     // line advance as a multiple of the point size
  std::string font = "DejaVu Sans";  // a fontconfig family; "IPAGothic" for Japanese
  int depth = 1;  // 1 (black and white) or 8 (grey)
};

// A white page with `lines` printed black, one under the other.
platform::imaging::Image RenderTextPage(const std::vector<std::string>& lines, const TextPageLayout& layout = {});

// The pixel box of line `index` as RenderTextPage places it (for area and search tests).
struct LineBox {
  int left, top, right, bottom;
};
LineBox TextLineBox(const std::vector<std::string>& lines, size_t index, const TextPageLayout& layout = {});

// The page most OCR tests read: two lines of an invoice, in English.
inline const std::vector<std::string> kInvoiceLines = {"Invoice number 4711",
                                                       "Delivery to Hamburg harbour"};

// A small page at 300 dpi, which keeps the recognition quick.
inline TextPageLayout SmallTextPage() {
  TextPageLayout layout;
  layout.widthPixels = 1400;
  layout.heightPixels = 500;
  layout.left = 60;
  layout.top = 40;
  layout.pointSize = 16;
  return layout;
}

// 1/100 mm of a pixel length or position on a 300-dpi page.
inline int UnitsAt300Dpi(int pixels) { return static_cast<int>(pixels * 2540.0 / 300 + 0.5); }

}  // namespace veskolm::testing
