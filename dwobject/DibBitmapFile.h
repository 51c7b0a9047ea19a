// Bitmap files that the wrapper writes itself from a page rendered to memory: a chosen area of
// the page, or the whole thumbnail, re-written with fresh headers in the Windows bitmap layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace veskolm::dwobject {

// Writes the area of the packed bitmap `dib` given in percent of the page (X from the left
// edge, Y from the top edge; values below 0 count as 0 and above 100 as 100) to `path`.
// Returns 0; -102 when the file cannot be created; 0x80070057 for an area whose start lies
// after its end, or a bitmap it cannot read (a bit count other than 1, 4, 8, 16, 24 or 32,
// colour masks, top-down rows, too short); 0x8007001D or 0x80070027 when writing fails. The
// file appears only when it has been written whole.
std::int32_t WriteDibAreaAsBitmapFile(const unsigned char* dib, std::size_t size, const std::string& path,
                                      int xStart, int xEnd, int yStart, int yEnd);

}  // namespace veskolm::dwobject
