// Paper layout is done on the pixels: every page holds one image covering the whole sheet, so
// that export, OCR and search never need to know how the page was laid out.
#include "platform/xdw/ImageDocument.h"

#include <algorithm>
#include <cmath>

#include "platform/imaging/ImageFile.h"
#include "platform/imaging/PdfDocument.h"
#include "platform/imaging/Transform.h"
#include "platform/xdw/ImagingFailure.h"
#include "platform/xdw/PageImage.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi_image.h"

namespace veskolm::platform::xdw {
namespace {

struct Paper {
  int width;  // portrait, 1/100 mm
  int height;
};

// Standard papers from the smallest; the first five make the default range (up to A3).
constexpr Paper kPapers[] = {{14800, 21000}, {18200, 25700}, {21000, 29700}, {25700, 36400}, {29700, 42000},
                             {42000, 59400}, {59400, 84100}, {84100, 118900}, {118900, 168200}};
constexpr int kDefaultPaperCount = 5;
constexpr int kLargestPaperSide = 240000;  // 2.4 m
constexpr double kLargestPixelCount = 200e6;

double WidthInUnits(const imaging::Image& image) { return image.Width() * 2540.0 / image.XRes(); }
double HeightInUnits(const imaging::Image& image) { return image.Height() * 2540.0 / image.YRes(); }

int Offset(int sheet, int image, int position) {
  if (position == XDW_CREATE_LEFT) return 0;  // also TOP
  if (position == XDW_CREATE_RIGHT) return sheet - image;  // also BOTTOM
  return (sheet - image) / 2;
}

LaidOutPage Place(imaging::Image image, double factor, int paperWidth, int paperHeight,
                  const CreationOptions& options) {
  const int sheetWidth = PageUnitsToPixels(paperWidth, image.XRes());
  const int sheetHeight = PageUnitsToPixels(paperHeight, image.YRes());
  const int width = std::max(1, static_cast<int>(std::lround(image.Width() * factor)));
  const int height = std::max(1, static_cast<int>(std::lround(image.Height() * factor)));
  if (sheetWidth < 1 || sheetHeight < 1 ||
      static_cast<double>(sheetWidth) * sheetHeight > kLargestPixelCount ||
      static_cast<double>(width) * height > kLargestPixelCount) {
    Fail(XDW_E_INVALIDARG);
  }
  return WithImagingErrors([&] {
    // A scan made for its paper at scale 1.0 (the common case) is the page as it is: scaling
    // it and laying it on a blank sheet would only copy it twice.
    if (width != image.Width() || height != image.Height()) {
      imaging::Image scaled = imaging::ScaleTo(image, width, height);
      scaled.SetResolution(image.XRes(), image.YRes());
      image = std::move(scaled);
    }
    return LaidOutPage{imaging::PlaceOnSheet(std::move(image), sheetWidth, sheetHeight,
                                             Offset(sheetWidth, width, options.horPos),
                                             Offset(sheetHeight, height, options.verPos)),
                       paperWidth, paperHeight};
  });
}

double ZoomFactor(const CreationOptions& options) {
  if (options.zoomDetail > 0) return options.zoomDetail / 100000.0;
  if (options.zoom > 0) return options.zoom / 100.0;
  if (options.zoom < 0 || options.zoomDetail < 0) Fail(XDW_E_INVALIDARG);
  return 1.0;
}

void CheckPaper(int width, int height) {
  if (width <= 0 || height <= 0 || width > kLargestPaperSide || height > kLargestPaperSide) Fail(XDW_E_INVALIDARG);
}

LaidOutPage OnDefaultPaper(imaging::Image image, const CreationOptions& options) {
  const double width = WidthInUnits(image);
  const double height = HeightInUnits(image);
  const bool landscape = width > height;
  const int count = options.maxPaperSize == XDW_CREATE_2A0_SIZE ? static_cast<int>(std::size(kPapers))
                                                                : kDefaultPaperCount;
  for (int i = 0; i < count; ++i) {
    const int paperWidth = landscape ? kPapers[i].height : kPapers[i].width;
    const int paperHeight = landscape ? kPapers[i].width : kPapers[i].height;
    // A unit of tolerance: an image made for the paper must not spill over by rounding.
    if (width <= paperWidth + 1 && height <= paperHeight + 1) {
      return Place(std::move(image), 1.0, paperWidth, paperHeight, options);
    }
  }
  const Paper& largest = kPapers[count - 1];
  const int paperWidth = landscape ? largest.height : largest.width;
  const int paperHeight = landscape ? largest.width : largest.height;
  const double factor = std::min(paperWidth / width, paperHeight / height);
  return Place(std::move(image), factor, paperWidth, paperHeight, options);
}

}  // namespace

CreationOptions CreationOptionsOf(const XDW_CREATE_OPTION* record) {
  CreationOptions options;
  if (!record) return options;
  if (record->nSize != 32 && record->nSize != static_cast<int>(sizeof(XDW_CREATE_OPTION))) Fail(XDW_E_INVALIDARG);
  options.fit = record->nFitImage;
  options.compress = record->nCompress;
  options.zoom = record->nZoom;
  options.width = record->nWidth;
  options.height = record->nHeight;
  options.horPos = record->nHorPos;
  options.verPos = record->nVerPos;
  if (record->nSize == static_cast<int>(sizeof(XDW_CREATE_OPTION))) {
    options.zoomDetail = record->nZoomDetail;
    options.maxPaperSize = record->nMaxPaperSize;
  }
  return options;
}

LaidOutPage LayOutOnPaper(imaging::Image image, const CreationOptions& options) {
  switch (options.fit) {
    case XDW_CREATE_FIT:
      return {std::move(image), 0, 0};
    case XDW_CREATE_USERDEF:
      CheckPaper(options.width, options.height);
      return Place(std::move(image), ZoomFactor(options), options.width, options.height, options);
    case XDW_CREATE_USERDEF_FIT: {
      CheckPaper(options.width, options.height);
      const double factor =
          std::min(options.width / WidthInUnits(image), options.height / HeightInUnits(image));
      return Place(std::move(image), factor, options.width, options.height, options);
    }
    default:
      // FITDEF; FITDEF_DIVIDEBMP lays a large image out the same way instead of cutting it.
      return OnDefaultPaper(std::move(image), options);
  }
}

std::unique_ptr<Container> DocumentFromImageFile(const std::string& path, const CreationOptions& options) {
  if (options.fit < XDW_CREATE_FITDEF || options.fit > XDW_CREATE_FITDEF_DIVIDEBMP) Fail(XDW_E_INVALIDARG);
  auto document = Container::NewDocument();
  imaging::ImageFileReader reader = WithImagingErrors([&] { return imaging::ImageFileReader(path); });
  for (int i = 0; i < reader.PageCount(); ++i) {
    imaging::Image source = WithImagingErrors([&] { return reader.ReadNextPage(); });
    const LaidOutPage page = LayOutOnPaper(std::move(source), options);
    PageRecord record = PageFromImage(page.image, options.compress);
    // A page on paper has the paper's size exactly, not the size of its whole pixels.
    if (page.paperWidth > 0) record.width = record.orgWidth = page.paperWidth;
    if (page.paperHeight > 0) record.height = record.orgHeight = page.paperHeight;
    InsertPage(*document, i + 1, record);
  }
  return document;
}

std::unique_ptr<Container> DocumentFromImagePdf(const std::string& path) {
  auto document = Container::NewDocument();
  const auto pdf = WithImagingErrors([&] { return std::make_unique<imaging::PdfDocument>(path); });
  if (pdf->PageCount() <= 0) Fail(XDW_E_BAD_FORMAT);
  for (int i = 0; i < pdf->PageCount(); ++i) {
    const imaging::Image page = WithImagingErrors([&] { return pdf->RenderPage(i, kImagePdfResolution); });
    InsertPage(*document, i + 1, PageFromImage(page, XDW_COMPRESS_HIGHQUALITY));
  }
  return document;
}

}  // namespace veskolm::platform::xdw
