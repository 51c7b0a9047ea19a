// Page images between the container and the imaging layer: the image of a page as shown (the
// stored image turned by the page's rotation), page records made from images, replacing a
// page's image, and the conversions between page units (1/100 mm) and pixels.
#pragma once

#include <string>

#include "platform/imaging/Image.h"
#include "platform/imaging/TextSearch.h"
#include "platform/xdw/Pages.h"

namespace veskolm::platform::xdw {

// 1/100 mm of `pixels` at `dpi`, and back.
int PixelsToPageUnits(double pixels, int dpi);
int PageUnitsToPixels(double units, int dpi);

// The page as shown, at its own resolution: its stored image (of a page made from an image or
// from an application file) turned by its rotation, or a white sheet of its size for a page
// without one.
imaging::Image ShownPageImage(const PageRecord& page);

// Whether the page was made from an image and holds it: the pages that OCR, automatic rotation
// and noise reduction work on.
bool HasPageImage(const PageRecord& page);

// A page made from an image: its size is the image's physical size, its type FROMIMAGE, and
// the image is stored by the creation compression `compress` (XDW_COMPRESS_...; a
// black-and-white image is always stored G4 and reported as such).
PageRecord PageFromImage(const imaging::Image& image, int compress);

// Replaces the stored (unturned) image of page `position`, keeping its size, type and rotation.
void ReplaceStoredImage(Container& container, int position, const imaging::Image& image, int compressType);

// Rectangles between the stored orientation of a page and the orientation shown: turned by
// `degree` clockwise within a frame of `width` x `height` (the frame's own size).
imaging::TextRect TurnRect(const imaging::TextRect& rect, int degree, int width, int height);

}  // namespace veskolm::platform::xdw
