// Pixel operations on page images: depth conversion, rotation by right angles, scaling,
// cropping, placing an image on a sheet, and removing specks from black-and-white pages.
#pragma once

#include "platform/imaging/Image.h"

namespace veskolm::platform::imaging {

// The image at depth 1 (threshold at half grey), 8 (grey) or 32 (RGB); a copy when it has it.
Image ToDepth(const Image& image, int depth);

// Turned clockwise by 0, 90, 180 or 270 degrees (other values: kInvalidArgument); the horizontal
// and vertical resolutions swap with the axes.
Image Rotate(const Image& image, int degreesClockwise);

// Scaled to the given pixel size (at least 1 x 1); black-and-white stays black-and-white. The
// resolution is scaled with it, so the image keeps its physical size.
Image ScaleTo(const Image& image, int width, int height);

// The image as it is at another resolution (same physical size).
Image Resample(const Image& image, int xres, int yres);

// The part of the image inside the rectangle (clipped to the image; kInvalidArgument if empty).
Image Crop(const Image& image, int x, int y, int width, int height);

// A white sheet of the given pixel size, at the image's depth and resolution, with the image
// placed with its top-left corner at (x, y); what lies outside the sheet is cut off.
Image PlaceOnSheet(const Image& image, int sheetWidth, int sheetHeight, int x, int y);
// The same for an image that is handed over: one that fills the sheet exactly is the sheet
// itself, without a copy (and, as a new sheet, without the source's stored text).
Image PlaceOnSheet(Image&& image, int sheetWidth, int sheetHeight, int x, int y);

// Noise levels of the document API: 1 normal, 2 weak, 3 strong.
enum class NoiseLevel { kNormal = 1, kWeak = 2, kStrong = 3 };

// A black-and-white image without the isolated black specks no larger than the level's size
// (0.1 mm weak, 0.2 mm normal, 0.3 mm strong, at the image's resolution). Other depths:
// kInvalidArgument, since only black-and-white pages have specks to tell from content.
Image ReduceNoise(const Image& image, NoiseLevel level);

}  // namespace veskolm::platform::imaging
