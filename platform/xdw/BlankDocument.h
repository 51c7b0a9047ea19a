// New stand-in files made from nothing: documents of blank pages, as fixtures and xdwtool need
// them. Paths are UTF-8.
#pragma once

#include <string>

namespace veskolm::platform::xdw {

// Writes a new document of `pages` blank pages of `width` x `height` (1/100 mm) at
// `resolution` dpi; XdwError when the file exists or cannot be written.
void CreateBlankDocument(const std::string& path, int pages, int width = 21000, int height = 29700,
                         int resolution = 200);

}  // namespace veskolm::platform::xdw
