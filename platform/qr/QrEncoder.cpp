// Encoding with libqrencode, in byte mode: the data's bytes come back from a decoder exactly as
// they were given, in whatever code page the system writes.
#include <leptonica/allheaders.h>
#include <qrencode.h>

#include <cerrno>
#include <memory>
#include <new>
#include <utility>

#include "platform/imaging/Image.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/ImagingError.h"
#include "platform/qr/QrSymbolImage.h"
#include "platform/qr/VeskQRUty.h"

namespace veskolm::platform::qr {
namespace {

constexpr std::int32_t kLowestVersion = 1;
constexpr std::int32_t kHighestVersion = 40;
// Bitmaps wider than this are refused as a parameter error rather than filling the memory.
constexpr long long kLargestSide = 32767;

struct CodeDeleter {
  void operator()(QRcode* code) const noexcept { QRcode_free(code); }
};
using CodePtr = std::unique_ptr<QRcode, CodeDeleter>;

bool IsLevel(std::int32_t level) { return level >= kLevelL && level <= kLevelH; }

QRecLevel EncoderLevel(std::int32_t level) {
  switch (level) {
    case kLevelL:
      return QR_ECLEVEL_L;
    case kLevelQ:
      return QR_ECLEVEL_Q;
    case kLevelH:
      return QR_ECLEVEL_H;
    default:
      return QR_ECLEVEL_M;
  }
}

// The symbol of the bytes up to the first NUL, in the version or a larger one; the encoder's
// errno tells why there is none.
CodePtr Encode(const std::string& data, std::int32_t version, std::int32_t level) {
  const std::string text = data.substr(0, data.find('\0'));
  errno = 0;
  if (text.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  return CodePtr(QRcode_encodeString8bit(text.c_str(), version, EncoderLevel(level)));
}

std::int32_t FailureOf(int error) {
  if (error == ENOMEM) return kEncodeOutOfMemory;
  if (error == ERANGE) return kEncodeTooLong;
  return kEncodeBadParameter;
}

}  // namespace

std::int32_t DrawSymbol(const std::string& vData, std::int32_t vSize, std::int32_t vLevel,
                        std::int32_t vVersion, bool vAutoExtent, std::int32_t vMargin,
                        std::int32_t vDpi, imaging::Image& vImage) {
  if (vSize < 1 || !IsLevel(vLevel) || vVersion < kLowestVersion || vVersion > kHighestVersion ||
      vMargin < 0 || vDpi < 1) {
    return kEncodeBadParameter;
  }
  const CodePtr code = Encode(vData, vVersion, vLevel);
  if (!code) return FailureOf(errno);
  // The encoder moves to a larger version by itself; without automatic extension the data
  // simply does not fit the version asked for.
  if (!vAutoExtent && code->version != vVersion) return kEncodeTooLong;
  const long long side = (static_cast<long long>(code->width) + 2LL * vMargin) * vSize;
  if (side > kLargestSide) return kEncodeBadParameter;

  imaging::Image image = imaging::Image::Blank(static_cast<int>(side), static_cast<int>(side), 1,
                                               vDpi, vDpi);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // Bit 0 of a module is its colour, 1 for dark.
      if ((code->data[y * code->width + x] & 1) == 0) continue;
      pixRasterop(image.Get(), (vMargin + x) * vSize, (vMargin + y) * vSize, vSize, vSize,
                  PIX_SET, nullptr, 0, 0);
    }
  }
  vImage = std::move(image);
  return kEncodeSuccess;
}

std::int32_t EncodeBitmap(const std::string& vSaveFilePath, const std::string& vData,
                          std::int32_t /*vReserved*/, std::int32_t vSize, std::int32_t vLevel,
                          std::int32_t vVersion, bool vAutoExtent, std::int32_t vMargin,
                          std::int32_t vDpi) {
  if (vSaveFilePath.empty()) return kEncodeBadParameter;
  try {
    imaging::Image image;
    const std::int32_t result =
        DrawSymbol(vData, vSize, vLevel, vVersion, vAutoExtent, vMargin, vDpi, image);
    if (result != kEncodeSuccess) return result;
    imaging::WriteBmpFile(image, vSaveFilePath);
    return kEncodeSuccess;
  } catch (const imaging::ImagingError& error) {
    return error.Failure() == imaging::ImagingFailure::kOutOfMemory ? kEncodeOutOfMemory
                                                                    : kEncodeFileError;
  } catch (const std::bad_alloc&) {
    return kEncodeOutOfMemory;
  }
}

std::int32_t CheckEncodeVersion(const std::string& vData, std::int32_t vLevel) {
  if (!IsLevel(vLevel)) return 0;
  try {
    const CodePtr code = Encode(vData, 0, vLevel);
    return code ? code->version : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // namespace veskolm::platform::qr
