// Reading image files (TIFF with any number of pages, JPEG, BMP, PNG, GIF): their kind, page
// count, pixel size, resolution and pixels. The file is read whole into memory under a read
// lease, so a file that another process is still writing is refused as in use.
#pragma once

#include <string>
#include <vector>

#include "platform/imaging/Image.h"

namespace veskolm::platform::imaging {

enum class ImageFileFormat { kUnknown, kTiff, kJpeg, kBmp, kPng, kGif, kPdf };

struct ImageFileInfo {
  ImageFileFormat format = ImageFileFormat::kUnknown;
  int pages = 0;
  int width = 0;   // pixels, of the first page
  int height = 0;
  double xres = 0;  // dots per inch; kDefaultResolution when the file states none
  double yres = 0;
  int bitsPerPixel = 0;
};

// The whole file, read under a read lease. Raises kNotFound, kAccessDenied or kInUse.
std::string ReadWholeFile(const std::string& path);

// The kind of an image file by its first bytes.
ImageFileFormat DetectImageFileFormat(const std::string& bytes);

// Size and resolution of the first page (of a raster image file; a PDF gives kBadFormat).
ImageFileInfo ReadImageFileInfo(const std::string& path);
// The same for the bytes of a file already read.
ImageFileInfo ReadImageFileInfoFromBytes(const std::string& bytes);

// The pages of one raster image file, read from memory one after the other.
class ImageFileReader {
 public:
  // Reads the file; raises kBadFormat unless it is a raster image file this library reads.
  explicit ImageFileReader(const std::string& path);
  ImageFileFormat Format() const { return format_; }
  int PageCount() const { return pages_; }
  // The next page (0 first); raises kBadFormat for a page that cannot be decoded and
  // kInvalidArgument after the last page.
  Image ReadNextPage();

 private:
  std::string bytes_;
  ImageFileFormat format_ = ImageFileFormat::kUnknown;
  int pages_ = 0;
  int next_ = 0;
  size_t tiffOffset_ = 0;
};

}  // namespace veskolm::platform::imaging
