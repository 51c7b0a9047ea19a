// Blank documents.
#include "platform/xdw/BlankDocument.h"

#include "platform/xdw/FileAccess.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {

// Builds the document in memory, adding each page after the last, and writes it only at the end,
// so a failure while building leaves no file. Zero pages is accepted and gives an empty document.
void CreateBlankDocument(const std::string& path, int pages, int width, int height,
                         int resolution) {
  if (pages < 0 || width <= 0 || height <= 0 || resolution <= 0) Fail(XDW_E_INVALIDARG);
  auto document = Container::NewDocument();
  for (int page = 1; page <= pages; ++page) {
    InsertPage(*document, page, BlankPage(width, height, resolution));
  }
  WriteNewFile(path, document->ToBytes());
}

}  // namespace veskolm::platform::xdw
