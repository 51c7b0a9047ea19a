// Drawing symbols module by module into Leptonica images, and documents of page images.
#include "support/QrPages.h"

#include <leptonica/allheaders.h>
#include <qrencode.h>

#include <memory>
#include <stdexcept>

#include "platform/xdw/Container.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/PageImage.h"
#include "platform/xdw/Pages.h"
#include "xdwapi_image.h"

namespace veskolm::testing {
namespace {

// Copies what is needed out of libqrencode's structure, so the result stays valid after the caller
// frees the symbol.
QrModules ModulesOf(const QRcode* code) {
  QrModules modules;
  modules.width = code->width;
  modules.version = code->version;
  // The cast comes before the product, so the multiplication is done in size_t. A symbol 21
  // modules wide gives 441 entries.
  modules.dark.resize(static_cast<std::size_t>(code->width) * code->width);
  // libqrencode keeps one byte per module, and only its lowest bit is the colour; the others tell
  // the module's role. So 0x03 is dark and 0x02 light, though neither is zero.
  for (std::size_t i = 0; i < modules.dark.size(); ++i) modules.dark[i] = (code->data[i] & 1) != 0;
  return modules;
}

}  // namespace

// The length is passed explicitly, so the data may hold zero bytes. Null from the library, as for
// data too long for any version, becomes an exception.
QrModules EncodeQr(const std::string& bytes, int level, int version) {
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeData(static_cast<int>(bytes.size()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), version,
                        static_cast<QRecLevel>(level)),
      QRcode_free);
  if (!code) throw std::runtime_error("libqrencode could not encode the test data");
  return ModulesOf(code.get());
}

// Freeing the head of the list frees each entry and its symbol, so the modules are copied while
// the list is still owned here. The result keeps the list's order.
std::vector<QrModules> EncodeQrSeries(const std::string& bytes, int version, int level) {
  std::unique_ptr<QRcode_List, void (*)(QRcode_List*)> list(
      QRcode_encodeDataStructured(static_cast<int>(bytes.size()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), version,
                                  static_cast<QRecLevel>(level)),
      QRcode_List_free);
  if (!list) throw std::runtime_error("libqrencode could not encode the test series");
  std::vector<QrModules> series;
  for (const QRcode_List* entry = list.get(); entry; entry = entry->next) {
    series.push_back(ModulesOf(entry->code));
  }
  return series;
}

std::vector<int> PlacedQr::Corners() const {
  const int l = left;
  const int t = top;
  const int r = left + Side();
  const int b = top + Side();
  // The symbol's own corners in its order, walking clockwise round the box from where its
  // left-top corner went.
  const std::vector<std::pair<int, int>> box = {{l, t}, {r, t}, {r, b}, {l, b}};
  // At rotation 90 `first` is 1, so the walk starts at (r, t): the symbol's own left-top corner
  // lies at the right-top of the box. The modulo then wraps the walk round to (l, t).
  const int first = rotation / 90;
  std::vector<int> corners;
  for (int k = 0; k < 4; ++k) {
    corners.push_back(box[(first + k) % 4].first);
    corners.push_back(box[(first + k) % 4].second);
  }
  return corners;
}

platform::imaging::Image QrPage(const std::vector<PlacedQr>& symbols, int width, int height,
                                int dpi) {
  auto page = platform::imaging::Image::Blank(width, height, 1, dpi, dpi);
  for (const PlacedQr& symbol : symbols) {
    const int n = symbol.modules.width;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        if (!symbol.modules.dark[static_cast<std::size_t>(y) * n + x]) continue;
        int px = x;
        int py = y;
        // Must agree with Corners. With n = 21, module (0, 0) goes to (20, 0) at 90, the box's
        // right-top, and to (0, 20) at 270, its left-bottom. Any value not listed is drawn
        // unturned.
        switch (symbol.rotation) {
          case 90:
            px = n - 1 - y, py = x;
            break;
          case 180:
            px = n - 1 - x, py = n - 1 - y;
            break;
          case 270:
            px = y, py = n - 1 - x;
            break;
          default:
            break;
        }
        // PIX_SET needs no source image, hence the null, and on a 1-bit page it makes the square
        // black. Leptonica clips the rectangle to the page, so a symbol placed over the edge is
        // cut off without an error.
        pixRasterop(page.Get(), symbol.left + px * symbol.moduleSize,
                    symbol.top + py * symbol.moduleSize, symbol.moduleSize, symbol.moduleSize,
                    PIX_SET, nullptr, 0, 0);
      }
    }
  }
  return page;
}

void WriteImageDocument(const std::string& path,
                        const std::vector<platform::imaging::Image>& pages) {
  namespace xdw = veskolm::platform::xdw;
  auto document = xdw::Container::NewDocument();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Positions count from 1, so each image goes in behind those already inserted and the document
    // keeps the vector's order.
    xdw::InsertPage(*document, static_cast<int>(i) + 1,
                    xdw::PageFromImage(pages[i], XDW_COMPRESS_NORMAL));
  }
  xdw::WriteNewFile(path, document->ToBytes());
}

}  // namespace veskolm::testing
