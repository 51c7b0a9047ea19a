// A page of a document made from an application file: the page of the application's PDF
// rendering, kept as its image with the text it carries and the boxes of that text's words.
#pragma once

#include "platform/imaging/PdfDocument.h"
#include "platform/xdw/Container.h"

namespace veskolm::platform::xdw {

// Appends page `index` (0 first) of `pdf` to `document` as an application page rendered at
// `dpi`, with its text; XdwError for a page that cannot be read.
void AppendApplicationPage(Container& document, const imaging::PdfDocument& pdf, int index, int dpi);

}  // namespace veskolm::platform::xdw
