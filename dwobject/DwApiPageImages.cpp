// DwApi members for page images and image files: pages written by the document API to image
// files, rendered to bitmaps in memory (whose handles name blocks of the library), bitmap files
// of an area or of the thumbnail written here from such a bitmap, and the size and resolution
// of any image file, read without the document API.
#include <dlfcn.h>

#include <cstring>

#include "dwobject/DibBitmapFile.h"
#include "dwobject/DwApi.h"
#include "dwobject/DwApiCalls.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImagingError.h"

namespace veskolm::dwobject {
namespace {

// The library's functions for its bitmap blocks: the port's counterpart of the platform's
// global memory, looked up by name beside the API's functions.
template <typename Fn>
Fn* GlobalFunction(const CDocuWorks& w, const char* name) {
  // Gives null both without a loaded library and for a name it does not export, so callers test
  // the pointer before calling. lastError is not touched.
  return w.library ? reinterpret_cast<Fn*>(dlsym(w.library, name)) : nullptr;
}

int TiffCompressCode(const std::string& keyword) {
  if (keyword == "PACKBITS") return XDW_COMPRESS_PACKBITS;
  if (keyword == "JPEG") return XDW_COMPRESS_JPEG;
  if (keyword == "G4") return XDW_COMPRESS_G4;
  return XDW_COMPRESS_NOCOMPRESS;
}

int JpegCompressCode(const std::string& keyword) {
  if (keyword == "HIGHQUALITY") return XDW_COMPRESS_HIGHQUALITY;
  if (keyword == "HIGHCOMPRESS") return XDW_COMPRESS_HIGHCOMPRESS;
  return XDW_COMPRESS_NORMAL;
}

// Keywords outside the MRC group are tried as JPEG keywords, so "HIGHQUALITY" works for PDF too
// and anything unknown ends as normal compression.
int PdfCompressCode(const std::string& keyword) {
  if (keyword == "MRC_NORMAL") return XDW_COMPRESS_MRC_NORMAL;
  if (keyword == "MRC_HIGHQUALITY") return XDW_COMPRESS_MRC_HIGHQUALITY;
  if (keyword == "MRC_HIGHCOMPRESS") return XDW_COMPRESS_MRC_HIGHCOMPRESS;
  return JpegCompressCode(keyword);
}

// The status numbers of the Windows graphics library for an image it cannot load.
constexpr std::int32_t kGraphicsInvalidParameter = 2;
constexpr std::int32_t kGraphicsOutOfMemory = 3;

// Translates a file-reading failure into the result codes that XdwResultMessage has texts for. The
// casts keep the bit pattern, since these values exceed the int32 range. Failures without a case
// of their own share the out-of-memory code.
std::int32_t OpenFailure(platform::imaging::ImagingFailure failure) {
  using platform::imaging::ImagingFailure;
  switch (failure) {
    case ImagingFailure::kNotFound:
      return static_cast<std::int32_t>(0x80070002u);
    case ImagingFailure::kAccessDenied:
      return static_cast<std::int32_t>(0x80070005u);
    case ImagingFailure::kInUse:
      return static_cast<std::int32_t>(0x80070020u);
    default:
      return static_cast<std::int32_t>(0x8007000Eu);
  }
}

}  // namespace

void DwApi::SetImageTiff(const std::string& vCompress, int vEndOfMultiPages) {
  if (!w_) return;
  // Only stores the record. It takes effect when ConvertPageToImageFile is called with type
  // "TIFF", and stays in force for later pages until it is set again.
  w_->tiffDetails = {static_cast<int>(sizeof(XDW_IMAGE_OPTION_TIFF)), TiffCompressCode(vCompress), vEndOfMultiPages};
  w_->lastError = 0;
}

void DwApi::SetImageJpeg(const std::string& vCompress) {
  if (!w_) return;
  w_->jpegDetails = {static_cast<int>(sizeof(XDW_IMAGE_OPTION_JPEG)), JpegCompressCode(vCompress)};
  w_->lastError = 0;
}

void DwApi::SetImagePdf(const std::string& vCompress, const std::string& vConvertMethod, int vEndOfMultiPages) {
  if (!w_) return;
  // Only the exact keyword "MRC_OS" selects method 1; other text, empty included, gives 0.
  const int method = vConvertMethod == "MRC_OS" ? 1 : 0;
  w_->pdfDetails = {static_cast<int>(sizeof(XDW_IMAGE_OPTION_PDF)), PdfCompressCode(vCompress), method,
                    vEndOfMultiPages};
  w_->lastError = 0;
}

void DwApi::ConvertPageToImageFile(int vPage, const std::string& vOutputPath, int vDpi, int vColor,
                                   const std::string& vType) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* convert = XDW_FUNCTION(w, XDW_ConvertPageToImageFile);
  if (!convert || !w.RequireDocument()) return;
  XDW_IMAGE_OPTION_EX& o = w.imageFileOptions;
  // Starts as a DIB without a detail record, which is what an unlisted type keeps. The type and
  // its detail pointer must be changed together, as the pointer's meaning depends on the type.
  o = {XDW_SIZE_IMAGE_OPTION_EX, vDpi, vColor, XDW_IMAGE_DIB, nullptr};
  // The pending record goes as it stands (zero-filled before its setter first ran).
  if (vType == "TIFF") {
    o.nImageType = XDW_IMAGE_TIFF;
    o.pDetailOption = &w.tiffDetails;
  } else if (vType == "JPEG") {
    o.nImageType = XDW_IMAGE_JPEG;
    o.pDetailOption = &w.jpegDetails;
  } else if (vType == "PDF") {
    o.nImageType = XDW_IMAGE_PDF;
    o.pDetailOption = &w.pdfDetails;
  }
  // The named string keeps the converted path alive while the library reads it through c_str().
  const std::string output = Ansi(vOutputPath);
  w.lastError = convert(w.documentHandle, vPage, output.c_str(), &o);
}

// Renders a page into a block of the library and notes its pixel size for GetBitmapWidth and
// GetBitmapHeight. The caller owns the returned handle and must give it to GlobalFree; 0 means
// there is no bitmap.
std::int32_t DwApi::ConvertPageToImageHandle(int vPage, int vDpi, int vColor) {
  if (!w_) return 0;
  CDocuWorks& w = *w_;
  auto* convert = XDW_FUNCTION(w, XDW_ConvertPageToImageHandle);
  if (!convert || !w.RequireDocument()) return 0;
  w.imageHandleOptions = {static_cast<int>(sizeof(XDW_IMAGE_OPTION)), vDpi, vColor};
  XDW_HGLOBAL dib = 0;
  w.lastError = convert(w.documentHandle, vPage, &dib, &w.imageHandleOptions);
  // Only negative results count as failure, so a positive one still leads to a usable handle.
  if (w.lastError < 0) return 0;
  std::size_t size = 0;
  // Width and height lie at bytes 4 to 7 and 8 to 11 of the bitmap header, so 12 bytes must be
  // there. If the block cannot be read, the handle is still returned and the sizes of the former
  // bitmap remain.
  if (const unsigned char* header = GlobalLock(dib, &size); header && size >= 12) {
    std::memcpy(&w.bitmapWidth, header + 4, 4);
    std::memcpy(&w.bitmapHeight, header + 8, 4);
    GlobalUnlock(dib);
  }
  return dib;
}

void DwApi::GlobalFree(std::int32_t Handle) {
  if (!w_) return;
  if (auto* free = GlobalFunction<decltype(::XDW_GlobalFree)>(*w_, "XDW_GlobalFree")) free(Handle);
}

const unsigned char* DwApi::GlobalLock(std::int32_t Handle, std::size_t* vSize) {
  // Set first, so that each path returning null also reports size 0.
  if (vSize) *vSize = 0;
  if (!w_) return nullptr;
  auto* lock = GlobalFunction<decltype(::XDW_GlobalLock)>(*w_, "XDW_GlobalLock");
  // A local size lets the library write its result even when the caller passes null for vSize.
  std::size_t size = 0;
  const void* block = lock ? lock(Handle, &size) : nullptr;
  if (block && vSize) *vSize = size;
  return static_cast<const unsigned char*>(block);
}

void DwApi::GlobalUnlock(std::int32_t Handle) {
  if (!w_) return;
  if (auto* unlock = GlobalFunction<decltype(::XDW_GlobalUnlock)>(*w_, "XDW_GlobalUnlock")) unlock(Handle);
}

// The sizes come from ConvertPageToImageHandle; writing an area or a thumbnail to a file does not
// change them.
int DwApi::GetBitmapWidth() { return w_ ? w_->bitmapWidth : 0; }
int DwApi::GetBitmapHeight() { return w_ ? w_->bitmapHeight : 0; }

// Takes over the bitmap: it is freed here whether or not the file could be written, so callers
// must not use or free the handle afterwards. It reads w_ without a test, so callers have to check
// it first.
void DwApi::WriteBitmapFile(XDW_HGLOBAL dib, const std::string& vOutputPath, int xStart, int xEnd, int yStart,
                            int yEnd) {
  std::size_t size = 0;
  const unsigned char* bitmap = GlobalLock(dib, &size);
  // A rendered bitmap the library does not give back counts as one it cannot read.
  const std::int32_t written = bitmap ? WriteDibAreaAsBitmapFile(bitmap, size, vOutputPath, xStart, xEnd, yStart, yEnd)
                                      : static_cast<std::int32_t>(0x80070057u);
  // The pointer is readable only while the block is held, so unlocking and freeing wait until the
  // file has been written.
  if (bitmap) GlobalUnlock(dib);
  GlobalFree(dib);
  // Only a failure replaces lastError; after a successful write the result of the rendering call
  // remains.
  if (written != 0) w_->lastError = written;
}

void DwApi::ConvertPageToImageFileEx(int vPage, const std::string& vOutputPath, int vDpi, int vColor, int XStart,
                                     int XEnd, int YStart, int YEnd) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* convert = XDW_FUNCTION(w, XDW_ConvertPageToImageHandle);
  if (!convert || !w.RequireDocument()) return;
  // A local record, so the options kept by ConvertPageToImageHandle are left as they were.
  XDW_IMAGE_OPTION option{static_cast<int>(sizeof(XDW_IMAGE_OPTION)), vDpi, vColor};
  XDW_HGLOBAL dib = 0;
  w.lastError = convert(w.documentHandle, vPage, &dib, &option);
  // On failure there is no bitmap to hand over, so WriteBitmapFile, which would free it, is
  // skipped.
  if (w.lastError < 0) return;
  WriteBitmapFile(dib, vOutputPath, XStart, XEnd, YStart, YEnd);
}

void DwApi::ConvertPageToThumbnailImageFile(int vPage, const std::string& vOutputPath) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* thumbnail = XDW_FUNCTION(w, XDW_GetThumbnailImageHandle);
  if (!thumbnail || !w.RequireDocument()) return;
  XDW_HGLOBAL dib = 0;
  w.lastError = thumbnail(w.documentHandle, vPage, &dib, nullptr);
  if (w.lastError < 0) return;
  // The thumbnail takes the same way as a page area, with the range fixed at 0 to 100 in both
  // directions.
  WriteBitmapFile(dib, vOutputPath, 0, 100, 0, 100);
}

void DwApi::GetImageInformation(const std::string& vPath) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  namespace imaging = platform::imaging;
  // Reading the file stands for opening the stream; decoding its header for loading the image.
  std::string bytes;
  try {
    // The path goes on unconverted, without the Ansi step used for paths given to the document
    // API, because the file is read by the platform code.
    bytes = imaging::ReadWholeFile(vPath);
  } catch (const imaging::ImagingError& error) {
    w.lastError = OpenFailure(error.Failure());
    return;
  }
  // Marks the reading as done; only a decoding failure below replaces it.
  w.lastError = 0;
  try {
    // Decoding finishes before the first field is assigned, so a failure leaves the four values of
    // the previous image together, never a mixture.
    const imaging::ImageFileInfo info = imaging::ReadImageFileInfoFromBytes(bytes);
    w.imageWidth = static_cast<std::uint32_t>(info.width);
    w.imageHeight = static_cast<std::uint32_t>(info.height);
    w.imageHorizontalResolution = static_cast<float>(info.xres);
    w.imageVerticalResolution = static_cast<float>(info.yres);
  } catch (const imaging::ImagingError& error) {
    // These are the small positive numbers 2 and 3, unlike the negative codes of the reading step.
    // DwApiErrorMessage lists neither, so it gives its unexpected-error text for them.
    w.lastError = error.Failure() == imaging::ImagingFailure::kOutOfMemory ? kGraphicsOutOfMemory
                                                                           : kGraphicsInvalidParameter;
  }
}

// Without a wrapper the four getters return 0. After a failed GetImageInformation they still give
// the previous image, so lastError has to be checked first.
std::int32_t DwApi::GetImageInfoWidth() { return w_ ? static_cast<std::int32_t>(w_->imageWidth) : 0; }
std::int32_t DwApi::GetImageInfoHeight() { return w_ ? static_cast<std::int32_t>(w_->imageHeight) : 0; }
float DwApi::GetImageInfoHorizontalResolution() { return w_ ? w_->imageHorizontalResolution : 0; }
float DwApi::GetImageInfoVerticalResolution() { return w_ ? w_->imageVerticalResolution : 0; }

}  // namespace veskolm::dwobject
