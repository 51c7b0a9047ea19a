// Writing page images to image files: bitmap, TIFF (one or many pages, with its compression),
// JPEG and image PDF, each with the images' resolutions. Every writer goes through OutputFile,
// so a failed write reports an error and leaves no partial file.
#pragma once

#include <span>
#include <string>

#include "platform/imaging/Image.h"

namespace veskolm::platform::imaging {

enum class TiffCompression { kNone, kPackBits, kJpeg, kG4 };

// JPEG qualities that the compression keywords stand for.
inline constexpr int kJpegNormalQuality = 75;
inline constexpr int kJpegHighQuality = 90;
inline constexpr int kJpegHighCompressionQuality = 50;

void WriteBmpFile(const Image& image, const std::string& path);

// G4 needs black-and-white and JPEG needs grey or colour: pages are converted to suit.
void WriteTiffFile(std::span<const Image> pages, const std::string& path, TiffCompression compression);

void WriteJpegFile(const Image& image, const std::string& path, int quality);

// Black-and-white pages are stored G4-encoded, others JPEG-encoded at `quality`; each page keeps
// its physical size through its resolution.
void WritePdfFile(std::span<const Image> pages, const std::string& path, int quality);

// Encodings of a page image kept inside a document.
enum class StoredEncoding { kG4Tiff, kJpeg, kPng };

// The page image encoded for storage; black-and-white images are always G4 (lossless).
std::string EncodeStoredImage(const Image& image, StoredEncoding encoding, int jpegQuality);
// Decodes any encoding EncodeStoredImage makes (or any image file Leptonica reads).
Image DecodeStoredImage(const std::string& bytes);

}  // namespace veskolm::platform::imaging
