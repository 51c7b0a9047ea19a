// The QR utility over the QR-code library.
#include "common/qr/VeskQRUtyClass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/base/Utf8.h"
#include "platform/qr/VeskQRUty.h"

namespace veskolm::common {
namespace {

// Reads QR symbols out of a bitmap into a result tree and writes QR bitmaps, leaving the image
// work to the platform library. A decode checks the search window, sends the brightness and module
// settings, lets the library search, then fetches each symbol by its index and stores its text,
// position and series data under that number. Text crosses to and from the library in the ANSI
// code page, except that decoded bytes may be taken as UTF-8 when the caller allows it.
const char kSource[] = "VeskQRUtyClass";

// The first failed check decides the message, and each range check comes before the comparison
// that relies on it. 0 to 100 passes; 40 to 40 fails because the start must be smaller than the
// end.
void CheckWindow(std::int16_t xStart, std::int16_t xEnd, std::int16_t yStart, std::int16_t yEnd) {
  const auto outside = [](std::int16_t value) { return value < 0 || value > 100; };
  const char* text = nullptr;
  if (outside(xStart)) {
    text = "X開始位置は0～100を指定してください。";
  } else if (outside(xEnd)) {
    text = "X終了位置は0～100を指定してください。";
  } else if (xStart >= xEnd) {
    text = "X開始位置はX終了位置より小さい値で指定してください。";
  } else if (outside(yStart)) {
    text = "Y開始位置は0～100を指定してください。";
  } else if (outside(yEnd)) {
    text = "Y終了位置は0～100を指定してください。";
  } else if (yStart >= yEnd) {
    text = "Y開始位置はY終了位置より小さい値で指定してください。";
  }
  if (text) Raise(kErrQrDecode, kSource, std::string("DecodeBitmap : ") + text);
}

// No leading zero is added: 0xA5 gives "A5" and 5 gives "5".
std::string UpperHex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

}  // namespace

VeskQRUtyClass::VeskQRUtyClass() : resultData_(StructuredDataClass::Create()) {}

VeskQRUtyClass::~VeskQRUtyClass() { resultData_->Clear(); }

// An unknown code gives an empty text. A positive count from DecodeBitmap must not be passed here:
// one symbol found would read as the parameter error of code 1.
std::string VeskQRUtyClass::MessageOfCode(std::int32_t vCode) {
  switch (vCode) {
    case 0:
      return "QRコード シンボルが見つかりません。";
    case -1:
      return "メモリが不足しています。";
    case 1:
      return "パラメータが誤っています。";
    case 2:
      return "作成可能文字数を超えています。";
    case 3:
      return "ファイル出力でエラーが発生しました。";
    default:
      return "";
  }
}

// Out-of-range values are pulled to the nearest limit, not refused: 300 becomes 255 and -5 becomes
// 0. The clamp also keeps the cast to eight bits from changing the value.
void VeskQRUtyClass::SetBrightnessBorder(std::int16_t value) {
  brightnessBorder_ = std::clamp<std::int16_t>(value, 0, 255);
  platform::qr::SetBrightnessBorder(static_cast<std::uint8_t>(brightnessBorder_));
}

void VeskQRUtyClass::SetMinimumModuleSize(std::int16_t value) {
  minimumModuleSize_ = std::clamp<std::int16_t>(value, 1, 255);
  platform::qr::SetMinimumModuleSize(static_cast<std::uint8_t>(minimumModuleSize_));
}

// The library gets a rescaled value while the member keeps the caller's scale: 1 is sent as 33 and
// 100 as 330.
void VeskQRUtyClass::SetFinderPatternLimit(std::int16_t value) {
  finderPatternLimit_ = std::clamp<std::int16_t>(value, 1, 100);
  platform::qr::SetFinderPatternLimit(finderPatternLimit_ * 3 + 30);
}

// Turns the direction from the first point to the second into a quarter turn. The unit vector's x
// part is tested first, so (0,0) to (10,0) gives 90 and to (-10,0) gives 270. Between the two
// limits the sign of y decides: (0,10) gives 0 and (0,-10) gives 180.
std::int16_t VeskQRUtyClass::AutoRotate(double vX1, double vY1, double vX2, double vY2) const {
  const double dx = vX2 - vX1;
  const double dy = vY2 - vY1;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Dividing by a zero length would give no number, and every comparison below would fall
  // through to 180.
  if (length == 0 || !std::isfinite(length)) RaiseRuntime(kErrDivisionByZero, kSource);
  const double ux = dx / length;
  const double uy = dy / length;
  if (ux < -0.7) return 270;
  if (ux >= 0.7) return 90;
  return uy >= 0 ? 0 : 180;
}

std::int32_t VeskQRUtyClass::DecodeBitmap(const unsigned char* vDib, std::size_t vSize,
                                          std::int16_t vXStart, std::int16_t vXEnd,
                                          std::int16_t vYStart, std::int16_t vYEnd, bool vUtf8) {
  CheckWindow(vXStart, vXEnd, vYStart, vYEnd);
  // The library's setters take no object, so another instance can have changed these values since
  // they were set here.
  platform::qr::SetBrightnessBorder(static_cast<std::uint8_t>(brightnessBorder_));
  platform::qr::SetMinimumModuleSize(static_cast<std::uint8_t>(minimumModuleSize_));
  const std::int32_t count =
      platform::qr::DecodeBitmap(vDib, vSize, vXStart, vYStart, vXEnd, vYEnd);
  // A failed decode leaves the tree with the symbols of the previous one. A count of 0 is no
  // failure: it empties the tree and leaves errorCode_ as it was.
  if (count < 0) {
    errorCode_ = count;
    return count;
  }
  resultData_->Clear();
  for (std::int32_t i = 0; i < count; ++i) {
    const StructuredDataPtr symbol = resultData_->CreateThread(std::to_string(i));
    symbol->AddData(SymbolText(i, vUtf8), "Data");
    symbol->AddData(std::to_string(platform::qr::GetDecodeVersion(i)), "Version");
    symbol->AddData(std::to_string(platform::qr::GetDecodeLevel(i)), "Level");
    std::array<std::int32_t, 8> position{};
    platform::qr::GetSymbolePosition(i, position);
    for (std::size_t k = 0; k < position.size(); ++k) {
      symbol->AddData(std::to_string(position[k]), kPositionKeys[k]);
    }
    std::int32_t sequence = 0;
    std::uint8_t parity = 0;
    // For the third symbol of a series of four the library gives sequence 2 and total 4, stored as
    // "3" and "4". With a total below 1 the sequence is stored unchanged.
    const std::int32_t total = platform::qr::GetConcatenationInfo(i, sequence, parity);
    // The library counts the symbols of a series from 0, the system from 1.
    symbol->AddData(std::to_string(total >= 1 ? sequence + 1 : sequence),
                    "ConcatenationSequenceNumber");
    symbol->AddData(std::to_string(total), "ConcatenationTotalNumber");
    symbol->AddData(UpperHex(parity), "ConcatenationCheckDigit");
  }
  return count;
}

// vUtf8 merely permits UTF-8; the bytes must also look like it. Plain ASCII does not count as
// UTF-8 here and takes the code page route.
std::string VeskQRUtyClass::SymbolText(std::int32_t vIndex, bool vUtf8) {
  if (vUtf8) {
    const std::vector<std::uint8_t> bytes = platform::qr::GetDecodeDataByteArray(vIndex);
    if (IsUtf8Data(bytes)) return Utf8BytesToString(bytes);
  }
  return FromAnsi(platform::qr::GetDecodeDataString(vIndex));
}

// The first telling byte decides. E3 81 82 is a full three-byte sequence and gives true; 82 A0
// gives false at once, since 82 cannot begin a UTF-8 character. ASCII and C2 to DF decide nothing
// and the scan goes on, so text made up of these alone gives false.
bool VeskQRUtyClass::IsUtf8Data(const std::vector<std::uint8_t>& vBytes) {
  for (std::size_t i = 0; i < vBytes.size(); ++i) {
    const std::uint8_t byte = vBytes[i];
    if (byte >= 0xF0 && byte <= 0xFD) return true;
    if (byte >= 0x80 && byte <= 0xC1) return false;
    const auto continuation = [&](std::size_t k) {
      return k < vBytes.size() && vBytes[k] >= 0x80 && vBytes[k] <= 0xBF;
    };
    // A sequence cut off by the end of the data does not count: for a final E3 81 the scan moves
    // on to 81, which gives false.
    if (byte >= 0xE0 && byte <= 0xEF && continuation(i + 1) && continuation(i + 2)) return true;
  }
  return false;
}

std::string VeskQRUtyClass::Utf8BytesToString(const std::vector<std::uint8_t>& vBytes) {
  // Mended: characters of four bytes were dropped, and so was every byte of a broken sequence,
  // which left no trace of where the text was damaged; now every character comes through and
  // each stray byte reads as U+FFFD.
  const std::string_view bytes(reinterpret_cast<const char*>(vBytes.data()), vBytes.size());
  std::string text;
  text.reserve(bytes.size());
  // The decoder reports through `length` how many bytes it used, and the loop needs at least 1
  // each time to move on. E3 81 82 41 takes two rounds, of 3 bytes and 1.
  for (std::size_t i = 0, length = 0; i < bytes.size(); i += length) {
    AppendUtf8(text, DecodeUtf8At(bytes, i, length));
  }
  return text;
}

// The library's result goes back unchanged and is not kept in errorCode_, so the caller must look
// at the return value.
std::int32_t VeskQRUtyClass::EncodeBitmap(const std::string& vSaveFilePath,
                                          const std::string& vData, std::int32_t vSize,
                                          std::int32_t vLevel, std::int32_t vVersion,
                                          bool vAutoExtent, std::int32_t vMargin,
                                          std::int32_t vDpi) const {
  // The file name is the file system's (UTF-8); only the data travels in the code page.
  return platform::qr::EncodeBitmap(vSaveFilePath, ToAnsi(vData), 0, vSize, vLevel, vVersion,
                                    vAutoExtent, vMargin, vDpi);
}

// The data is converted as in EncodeBitmap, so the check measures the same bytes that would be
// encoded.
std::int32_t VeskQRUtyClass::CheckEncodeVersion(const std::string& vData,
                                                std::int32_t vLevel) const {
  return platform::qr::CheckEncodeVersion(ToAnsi(vData), vLevel);
}

}  // namespace veskolm::common
