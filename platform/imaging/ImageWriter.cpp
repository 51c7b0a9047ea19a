// Writers on Leptonica. TIFF pages are appended to the temporary file one by one (Leptonica has
// no in-memory multi-page writer with a chosen compression); the rest is encoded in memory.
#include "platform/imaging/ImageWriter.h"

#include <leptonica/allheaders.h>

#include <cstdlib>

#include "platform/imaging/Dib.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/LeptonicaSetup.h"
#include "platform/imaging/OutputFile.h"
#include "platform/imaging/Transform.h"

namespace veskolm::platform::imaging {
namespace {

// Encodes images with Leptonica and hands the result either to a file or back as a string. The
// writers check their input, convert a page whose depth the chosen encoding cannot take, and only
// then encode. TIFF pages go straight to an OutputFile's temporary path and appear under the final
// name on Commit, while the other formats are complete in memory before WriteFileAtomically is
// called. Encoder buffers belong to a LeptonicaBytes and are freed with it, so a View must be used
// up before that object goes out of scope.
struct LeptonicaBytes {
  l_uint8* data = nullptr;
  size_t size = 0;
  ~LeptonicaBytes() { std::free(data); }
  std::string_view View() const { return {reinterpret_cast<const char*>(data), size}; }
};

struct PixaDeleter {
  void operator()(Pixa* pixa) const noexcept {
    if (pixa) pixaDestroy(&pixa);
  }
};

// Runs before any output is opened, so an empty list or an empty page in the middle is refused
// before anything is written.
void RequirePages(std::span<const Image> pages) {
  if (pages.empty()) throw ImagingError(ImagingFailure::kInvalidArgument, "no page to write");
  for (const Image& page : pages) {
    if (page.Empty()) throw ImagingError(ImagingFailure::kInvalidArgument, "empty page");
  }
}

// Brings the value into 1 to 100: 0 becomes 1 and 250 becomes 100.
int ClampQuality(int quality) { return quality < 1 ? 1 : quality > 100 ? 100 : quality; }

}  // namespace

void WriteBmpFile(const Image& image, const std::string& path) {
  // Encoding comes first, so an empty or oversized image throws before the target path is touched.
  const std::string bytes = EncodeBmp(image);
  WriteFileAtomically(path, bytes);
}

void WriteTiffFile(std::span<const Image> pages, const std::string& path, TiffCompression compression) {
  RequirePages(pages);
  EnsureLeptonicaQuiet();
  OutputFile file(path);
  bool first = true;
  for (const Image& page : pages) {
    l_int32 type = IFF_TIFF;
    // Declared outside the switch because `source` may point to it until the page has been
    // written. A page that needs no conversion is used in place, without a copy.
    Image converted;
    const Image* source = &page;
    switch (compression) {
      case TiffCompression::kNone:
        break;
      case TiffCompression::kPackBits:
        type = IFF_TIFF_PACKBITS;
        break;
      case TiffCompression::kJpeg:
        type = IFF_TIFF_JPEG;
        // The assignment yields `converted` itself, so `source` points to the named object and not
        // to a temporary.
        if (page.Depth() == 1) source = &(converted = ToDepth(page, 8));
        break;
      case TiffCompression::kG4:
        type = IFF_TIFF_G4;
        if (page.Depth() != 1) source = &(converted = ToDepth(page, 1));
        break;
    }
    if (type == IFF_TIFF_PACKBITS && source->Depth() == 32) {
      // PackBits is defined for 1 and 8 bit samples in Leptonica; colour goes without it.
      type = IFF_TIFF;
    }
    // The first page starts the file and later ones are appended; with "w" throughout, only the
    // last page would remain.
    if (pixWriteTiff(file.TempPath().c_str(), source->Get(), type, first ? "w" : "a") != 0) {
      throw ImagingError(ImagingFailure::kWriteFailed, "cannot write " + path);
    }
    first = false;
  }
  // Reached only when every page was written; a throw in the loop leaves without committing.
  file.Commit();
}

void WriteJpegFile(const Image& image, const std::string& path, int quality) {
  RequirePages(std::span<const Image>(&image, 1));
  EnsureLeptonicaQuiet();
  Image converted;
  const Image* source = &image;
  if (image.Depth() == 1) source = &(converted = ToDepth(image, 8));
  LeptonicaBytes bytes;
  if (pixWriteMemJpeg(&bytes.data, &bytes.size, source->Get(), ClampQuality(quality), 0) != 0) {
    throw ImagingError(ImagingFailure::kWriteFailed, "cannot encode " + path);
  }
  WriteFileAtomically(path, bytes.View());
}

void WritePdfFile(std::span<const Image> pages, const std::string& path, int quality) {
  RequirePages(pages);
  EnsureLeptonicaQuiet();
  std::unique_ptr<Pixa, PixaDeleter> pixa(pixaCreate(static_cast<l_int32>(pages.size())));
  if (!pixa) throw ImagingError(ImagingFailure::kOutOfMemory, "cannot collect pages");
  // A clone shares the pixels and raises the reference count, so no page is duplicated and
  // destroying the collection leaves the caller's images intact.
  for (const Image& page : pages) pixaAddPix(pixa.get(), page.Get(), L_CLONE);
  LeptonicaBytes bytes;
  // Resolution 0 keeps each page's own, and with it each page's physical size.
  if (pixaConvertToPdfData(pixa.get(), 0, 1.0f, L_DEFAULT_ENCODE, ClampQuality(quality), nullptr, &bytes.data,
                           &bytes.size) != 0) {
    throw ImagingError(ImagingFailure::kWriteFailed, "cannot encode " + path);
  }
  WriteFileAtomically(path, bytes.View());
}

std::string EncodeStoredImage(const Image& image, StoredEncoding encoding, int jpegQuality) {
  if (image.Empty()) throw ImagingError(ImagingFailure::kInvalidArgument, "no image");
  EnsureLeptonicaQuiet();
  LeptonicaBytes bytes;
  l_ok failed = 1;
  // Depth is tested first, so a 1 bit image is stored as G4 even when kJpeg or kPng was asked for.
  // A deeper image with kG4Tiff is reduced to 1 bit, which loses its greys and colours.
  if (image.Depth() == 1 || encoding == StoredEncoding::kG4Tiff) {
    Image converted;
    const Image* source = &image;
    if (image.Depth() != 1) source = &(converted = ToDepth(image, 1));
    failed = pixWriteMemTiff(&bytes.data, &bytes.size, source->Get(), IFF_TIFF_G4);
  } else if (encoding == StoredEncoding::kJpeg) {
    failed = pixWriteMemJpeg(&bytes.data, &bytes.size, image.Get(), ClampQuality(jpegQuality), 0);
  } else {
    failed = pixWriteMemPng(&bytes.data, &bytes.size, image.Get(), 0.0f);
  }
  if (failed != 0) throw ImagingError(ImagingFailure::kOutOfMemory, "cannot encode page image");
  // Copies the bytes out before the destructor frees the encoder's buffer.
  return std::string(bytes.View());
}

Image DecodeStoredImage(const std::string& bytes) {
  EnsureLeptonicaQuiet();
  Pix* pix = pixReadMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size());
  if (!pix) throw ImagingError(ImagingFailure::kBadFormat, "page image cannot be decoded");
  PixPtr owned(pix);
  // One missing axis resets both: 300 by 0 becomes 96 by 96.
  if (pixGetXRes(pix) <= 0 || pixGetYRes(pix) <= 0) pixSetResolution(pix, kDefaultResolution, kDefaultResolution);
  return Image(std::move(owned));
}

}  // namespace veskolm::platform::imaging
