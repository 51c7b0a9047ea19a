// Image files through Leptonica, from memory. Resolutions come from the files' own headers; a
// file without one reads as 96 dpi.
#include "platform/imaging/ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <leptonica/allheaders.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/LeptonicaSetup.h"

namespace veskolm::platform::imaging {
namespace {

// Loads a file into a string and answers every question about it from those bytes. ReadWholeFile
// supplies them and DetectImageFileFormat sorts them into a kind, which then decides how pages are
// counted, where the resolution is looked up and which decoder runs. ImageFileReader keeps the
// bytes for its whole life and moves through them with next_ and tiffOffset_, so its pages come in
// file order and cannot be revisited.
struct FileCloser {
  void operator()(FILE* file) const noexcept {
    if (file) fclose(file);
  }
};
using MemoryFile = std::unique_ptr<FILE, FileCloser>;

// The stream may read straight from the string's buffer, so the string has to outlive it; the
// callers here keep the stream within a single if statement.
MemoryFile OpenMemory(const std::string& bytes) {
  return MemoryFile(fopenReadFromMemory(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size()));
}

const l_uint8* Data(const std::string& bytes) { return reinterpret_cast<const l_uint8*>(bytes.data()); }

// Starts at the highest byte and shifts down to the lowest: 2c 01 00 00 gives 0x012c, or 300. The
// caller must make sure that four bytes exist from `at` on.
std::uint32_t Le32(const std::string& bytes, size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// BMP files state pixels per metre; Leptonica rounds them to whole dots per inch, and the
// Windows graphics library reported the exact value.
void BmpResolution(const std::string& bytes, double& xres, double& yres) {
  // The resolution fields need the 14-byte file header plus an information header of at least 40
  // bytes. A file with a shorter header leaves both outputs as the caller set them, which is 0
  // here, so the default applies later.
  if (bytes.size() < 54 || Le32(bytes, 14) < 40) return;
  // Read as signed, so a negative value stays negative and is replaced by the default instead of
  // turning into a huge resolution. 11811 pixels per metre gives 299.9994.
  xres = static_cast<std::int32_t>(Le32(bytes, 38)) * 0.0254;
  yres = static_cast<std::int32_t>(Le32(bytes, 42)) * 0.0254;
}

void FileResolution(const std::string& bytes, ImageFileFormat format, double& xres, double& yres) {
  l_int32 x = 0;
  l_int32 y = 0;
  switch (format) {
    case ImageFileFormat::kTiff:
      if (MemoryFile f = OpenMemory(bytes)) getTiffResolution(f.get(), &x, &y);
      break;
    case ImageFileFormat::kJpeg:
      if (MemoryFile f = OpenMemory(bytes)) fgetJpegResolution(f.get(), &x, &y);
      break;
    case ImageFileFormat::kPng:
      if (MemoryFile f = OpenMemory(bytes)) fgetPngResolution(f.get(), &x, &y);
      break;
    case ImageFileFormat::kBmp:
      // Returns here because the values are already in place; going on would overwrite them with
      // the zeros in x and y.
      BmpResolution(bytes, xres, yres);
      return;
    default:
      break;
  }
  xres = x;
  yres = y;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ImagingError(FailureFromErrno(errno, ImagingFailure::kNotFound), "cannot open " + path);
  // Closes the descriptor on every way out, including the throws below.
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  // Linux has no share modes: a read lease is refused while another process has the file open
  // for writing, which is what the Windows platform reported as a sharing violation. Where a
  // lease cannot be had at all (not the owner, a network file system) the plain open stands.
  if (fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
    fcntl(fd, F_SETLEASE, F_UNLCK);
  } else if (errno == EAGAIN) {
    throw ImagingError(ImagingFailure::kInUse, path + " is in use");
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) throw ImagingError(ImagingFailure::kAccessDenied, "cannot read " + path);
  // Opening a folder for reading succeeds on Linux, so it has to be recognised here.
  if (S_ISDIR(st.st_mode)) throw ImagingError(ImagingFailure::kAccessDenied, path + " is a folder");
  std::string bytes;
  // The size only saves reallocations. The loop below reads until end of file, so the result
  // follows what is actually there even if the size has changed.
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data arrived; nothing is lost by trying again.
      if (errno == EINTR) continue;
      throw ImagingError(FailureFromErrno(errno, ImagingFailure::kAccessDenied), "cannot read " + path);
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

ImageFileFormat DetectImageFileFormat(const std::string& bytes) {
  // Tested before the length check, so that even a very short file with this prefix counts as a
  // PDF.
  if (bytes.rfind("%PDF-", 0) == 0) return ImageFileFormat::kPdf;
  // Leptonica judges the format by the first 12 bytes.
  if (bytes.size() < 12) return ImageFileFormat::kUnknown;
  EnsureLeptonicaQuiet();
  // The call's result is not checked: when nothing is recognised the format stays unknown and ends
  // in the default branch.
  l_int32 format = IFF_UNKNOWN;
  findFileFormatBuffer(Data(bytes), &format);
  switch (format) {
    case IFF_TIFF:
    case IFF_TIFF_PACKBITS:
    case IFF_TIFF_RLE:
    case IFF_TIFF_G3:
    case IFF_TIFF_G4:
    case IFF_TIFF_LZW:
    case IFF_TIFF_ZIP:
    case IFF_TIFF_JPEG:
      return ImageFileFormat::kTiff;
    case IFF_JFIF_JPEG:
      return ImageFileFormat::kJpeg;
    case IFF_BMP:
      return ImageFileFormat::kBmp;
    case IFF_PNG:
      return ImageFileFormat::kPng;
    case IFF_GIF:
      return ImageFileFormat::kGif;
    default:
      return ImageFileFormat::kUnknown;
  }
}

ImageFileInfo ReadImageFileInfo(const std::string& path) { return ReadImageFileInfoFromBytes(ReadWholeFile(path)); }

ImageFileInfo ReadImageFileInfoFromBytes(const std::string& bytes) {
  ImageFileInfo info;
  info.format = DetectImageFileFormat(bytes);
  if (info.format == ImageFileFormat::kUnknown || info.format == ImageFileFormat::kPdf) {
    throw ImagingError(ImagingFailure::kBadFormat, "not an image file");
  }
  l_int32 format = 0, w = 0, h = 0, bps = 0, spp = 0, cmap = 0;
  if (pixReadHeaderMem(Data(bytes), bytes.size(), &format, &w, &h, &bps, &spp, &cmap) != 0 || w <= 0 ||
      h <= 0) {
    throw ImagingError(ImagingFailure::kBadFormat, "image cannot be decoded");
  }
  info.width = w;
  info.height = h;
  // Bits per sample times samples per pixel: 8 * 3 = 24 for ordinary colour.
  info.bitsPerPixel = bps * spp;
  info.pages = 1;
  if (info.format == ImageFileFormat::kTiff) {
    l_int32 n = 0;
    // If the pages cannot be counted, the file is treated as having one.
    if (MemoryFile f = OpenMemory(bytes); f && tiffGetCount(f.get(), &n) == 0 && n > 0) info.pages = n;
  }
  FileResolution(bytes, info.format, info.xres, info.yres);
  // Each axis falls back on its own, so a file stating only a horizontal resolution keeps it.
  if (info.xres <= 0) info.xres = kDefaultResolution;
  if (info.yres <= 0) info.yres = kDefaultResolution;
  return info;
}

ImageFileReader::ImageFileReader(const std::string& path) : bytes_(ReadWholeFile(path)) {
  format_ = DetectImageFileFormat(bytes_);
  if (format_ == ImageFileFormat::kUnknown || format_ == ImageFileFormat::kPdf) {
    throw ImagingError(ImagingFailure::kBadFormat, path + " is not an image file");
  }
  pages_ = 1;
  if (format_ == ImageFileFormat::kTiff) {
    l_int32 n = 0;
    if (MemoryFile f = OpenMemory(bytes_); f && tiffGetCount(f.get(), &n) == 0 && n > 0) pages_ = n;
  }
}

Image ImageFileReader::ReadNextPage() {
  // The page counter decides when to stop, because Leptonica sets the TIFF offset back to 0 after
  // the last page and another read would start over at the first.
  if (next_ >= pages_) throw ImagingError(ImagingFailure::kInvalidArgument, "no further page");
  Pix* pix = nullptr;
  if (format_ == ImageFileFormat::kTiff) {
    pix = pixReadMemFromMultipageTiff(Data(bytes_), bytes_.size(), &tiffOffset_);
  } else {
    pix = pixReadMem(Data(bytes_), bytes_.size());
  }
  // Counted before the null check, so a page that fails to decode still uses up its place.
  ++next_;
  if (!pix) throw ImagingError(ImagingFailure::kBadFormat, "page cannot be decoded");
  // `owned` frees the image if anything below throws; `pix` remains usable beside it until the
  // move at the end.
  PixPtr owned(pix);
  if (format_ == ImageFileFormat::kBmp) {
    double x = 0, y = 0;
    BmpResolution(bytes_, x, y);
    // Leptonica holds whole numbers, so 299.9994 is stored as 300. A file without the fields gives
    // 0 here and gets the default just below.
    pixSetResolution(pix, static_cast<l_int32>(std::lround(x)), static_cast<l_int32>(std::lround(y)));
  }
  if (pixGetXRes(pix) <= 0 || pixGetYRes(pix) <= 0) {
    pixSetResolution(pix, pixGetXRes(pix) > 0 ? pixGetXRes(pix) : kDefaultResolution,
                     pixGetYRes(pix) > 0 ? pixGetYRes(pix) : kDefaultResolution);
  }
  return Image(std::move(owned));
}

}  // namespace veskolm::platform::imaging
