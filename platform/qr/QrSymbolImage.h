// A QR-code symbol drawn as a black-and-white image, for the library's bitmap files and for the
// tool that prints symbols on sample scans.
#pragma once

#include <cstdint>
#include <string>

#include "platform/imaging/Image.h"

namespace veskolm::platform::qr {

// Draws the symbol of `vData` (bytes, up to the first NUL) into vImage, with the arguments of
// EncodeBitmap (VeskQRUty.h), and answers kEncodeSuccess, or the result that EncodeBitmap
// gives for them (vImage then unchanged). Raises imaging::ImagingError and std::bad_alloc when
// the image cannot be made.
std::int32_t DrawSymbol(const std::string& vData, std::int32_t vSize, std::int32_t vLevel,
                        std::int32_t vVersion, bool vAutoExtent, std::int32_t vMargin,
                        std::int32_t vDpi, imaging::Image& vImage);

}  // namespace veskolm::platform::qr
