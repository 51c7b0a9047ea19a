// New documents made from image files (TIFF with any number of pages, JPEG, BMP, PNG) and from
// image PDF files: one page per image, laid on paper as the creation options say.
#pragma once

#include <memory>
#include <string>

#include "platform/imaging/Image.h"
#include "platform/xdw/Container.h"
#include "xdwapi.h"

namespace veskolm::platform::xdw {

// The creation options, with the defaults that apply without a record.
struct CreationOptions {
  int fit = 0;       // XDW_CREATE_FITDEF ...
  int compress = 0;  // XDW_COMPRESS_NORMAL ...
  int zoom = 0;      // percent (0: 100)
  int width = 0;     // paper, 1/100 mm
  int height = 0;
  int horPos = 0;  // XDW_CREATE_CENTER, _LEFT, _RIGHT
  int verPos = 0;  // XDW_CREATE_CENTER, _TOP, _BOTTOM
  int zoomDetail = 0;  // 1/1000 percent (100000: 100); takes the place of zoom when above 0
  int maxPaperSize = 0;  // XDW_CREATE_DEFAULT_SIZE (A3), _A3_SIZE, _2A0_SIZE
};

// The options of a record (null: the defaults); XDW_E_INVALIDARG for a record of another size.
CreationOptions CreationOptionsOf(const XDW_CREATE_OPTION* record);

// A page image laid out on its paper; the paper size (1/100 mm) is 0 x 0 when the page takes
// the image's own size.
struct LaidOutPage {
  imaging::Image image;
  int paperWidth = 0;
  int paperHeight = 0;
};

// The page for one source image under the options: the image itself ("fit"), on the smallest
// standard paper that holds it ("fit to default"; scaled down to the largest allowed paper when
// none does), or on the given paper, zoomed or fitted, at the given position.
// XDW_E_INVALIDARG for a paper or zoom out of range.
LaidOutPage LayOutOnPaper(imaging::Image image, const CreationOptions& options);

// A document of the pages of an image file; XdwError for what cannot be read.
std::unique_ptr<Container> DocumentFromImageFile(const std::string& path, const CreationOptions& options);

// The resolution at which image PDF pages are taken.
inline constexpr int kImagePdfResolution = 300;

// A document of the pages of an image PDF, each at its own size.
std::unique_ptr<Container> DocumentFromImagePdf(const std::string& path);

}  // namespace veskolm::platform::xdw
