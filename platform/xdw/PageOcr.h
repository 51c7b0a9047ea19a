// OCR of one page: the three option records read into one set of options, recognition of the
// page as shown (in its areas, if any), and the text and character boxes written to the page.
#pragma once

#include "platform/imaging/Ocr.h"
#include "platform/xdw/Container.h"

namespace veskolm::platform::xdw {

struct PageOcrOptions {
  imaging::OcrOptions recognition;  // areas still in 1/100 mm of the page as shown
  int noiseLevel = 0;               // 0 none, else XDW_OCR_NOISEREDUCTION_ level
};

// The options of an OCR record, told apart by its size; XDW_E_INVALIDARG for anything else or
// for more areas than the record can name.
PageOcrOptions OcrOptionsOf(const void* record);

// Recognises page `position` and makes the result its text (replacing what it had).
// XDW_E_INVALID_OPERATION for a page not made from an image.
void RecognizePage(Container& container, int position, const PageOcrOptions& options);

}  // namespace veskolm::platform::xdw
