// The text of a page and the boxes of its characters, as OCR or an OCR text record leaves
// them. Boxes are kept in the page's stored orientation (1/100 mm), so that turning the page
// later keeps them on their characters; they are handed out in the orientation shown.
#pragma once

#include <string>
#include <vector>

#include "platform/imaging/TextSearch.h"
#include "platform/xdw/Pages.h"

namespace veskolm::platform::xdw {

struct PageTextBox {
  std::string text;        // UTF-8: a character, a word or a line
  imaging::TextRect rect;  // 1/100 mm of the page as shown
};

// The page's text (UTF-8, lines separated by CR LF); empty when it has none.
std::string ReadPageText(const Container& container, int position);

// Replaces the page's text and boxes; boxes are given in the orientation shown.
void WritePageText(Container& container, int position, const std::string& text,
                   const std::vector<PageTextBox>& boxes);

// The page's boxes in the orientation shown, in reading order, with line numbers found from
// their places (a box that continues the previous one's line or column shares its number).
std::vector<imaging::SearchBox> ReadSearchBoxes(const Container& container, int position);

}  // namespace veskolm::platform::xdw
