// A page rendered for export: the page as shown, at the asked resolution and colour, written
// to an image file (bitmap, TIFF, JPEG, image PDF) or to a bitmap in memory.
#pragma once

#include <string>
#include <vector>

#include "platform/imaging/Image.h"
#include "platform/xdw/Pages.h"

namespace veskolm::platform::xdw {

inline constexpr int kLowestExportResolution = 10;
inline constexpr int kHighestExportResolution = 600;

// The page at `dpi` (10 to 600) in colour `color` (XDW_IMAGE_MONO black and white,
// XDW_IMAGE_COLOR 24-bit colour, XDW_IMAGE_MONO_HIGHQUALITY grey); XDW_E_INVALIDARG outside.
imaging::Image RenderPageForExport(const PageRecord& page, int dpi, int color);

// The thumbnail of a page: at most 128 pixels on its longer side, grey or colour.
imaging::Image RenderThumbnail(const PageRecord& page);

struct ExportFormat {
  int type = 0;      // XDW_IMAGE_DIB, _TIFF, _JPEG, _PDF
  int compress = 0;  // of the detail record
};

// Writes the pages (already rendered) as one file; a failed write leaves no file.
void WriteExportFile(const std::vector<imaging::Image>& pages, const std::string& path, const ExportFormat& format);

}  // namespace veskolm::platform::xdw
