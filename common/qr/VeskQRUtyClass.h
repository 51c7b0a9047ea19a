// VeskQRUtyClass: the system's only way to the QR-code library. It decodes the symbols of a page
// bitmap into a keyed tree, writes a QR-code bitmap file for a text, tells the version a text
// needs, and turns two corners of a symbol into the symbol's rotation. A new object is made for
// every use; the library's own settings (brightness border, minimum module size, finder-pattern
// limit) hold for the whole process once sent.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::common {

class VeskQRUtyClass {
 public:
  // The corner entries of a symbol thread of ResultData, in their order: left top, right top,
  // right bottom, left bottom, X then Y.
  static constexpr std::array<const char*, 8> kPositionKeys = {
      "PositionLeftTopX",    "PositionLeftTopY",     "PositionRightTopX",   "PositionRightTopY",
      "PositionRightBottomX", "PositionRightBottomY", "PositionLeftBottomX", "PositionLeftBottomY"};

  VeskQRUtyClass();
  // Clears the result tree (the caller may still hold it).
  ~VeskQRUtyClass();
  VeskQRUtyClass(const VeskQRUtyClass&) = delete;
  VeskQRUtyClass& operator=(const VeskQRUtyClass&) = delete;

  // The result of the last failed decode (negative); 0 until one failed, and kept through later
  // successful ones.
  std::int32_t errorCode() const { return errorCode_; }
  // The text of errorCode (MessageOfCode).
  std::string ErrorMessage() const { return MessageOfCode(errorCode_); }
  // The library's codes as texts: 0 no symbol, -1 memory, 1 parameter, 2 too long, 3 file
  // output; "" for any other.
  static std::string MessageOfCode(std::int32_t vCode);

  // The symbols of the last successful decode: a thread per symbol keyed 0, 1, ... with
  // "Data", "Version", "Level", the eight "Position..." corners in pixels and the three
  // "Concatenation..." entries. The tree itself, not a copy.
  const StructuredDataPtr& ResultData() const { return resultData_; }

  // Stored kept within 0 to 255 and sent to the library at once.
  std::int16_t BrightnessBorder() const { return brightnessBorder_; }
  void SetBrightnessBorder(std::int16_t value);
  // Stored kept within 1 to 255 and sent to the library at once.
  std::int16_t MinimumModuleSize() const { return minimumModuleSize_; }
  void SetMinimumModuleSize(std::int16_t value);
  // Stored kept within 1 to 100; the library receives value × 3 + 30 at once.
  std::int16_t FinderPatternLimit() const { return finderPatternLimit_; }
  void SetFinderPatternLimit(std::int16_t value);

  // The direction of the edge from point 1 to point 2 as 0, 90, 180 or 270 (y grows downwards:
  // left-top to left-bottom of an upright symbol gives 0). Two equal points have no direction:
  // error 11 (division by zero), raised before anything is divided.
  std::int16_t AutoRotate(double vX1, double vY1, double vX2, double vY2) const;

  // Decodes the packed bitmap `vDib` (`vSize` bytes, as the document layer renders a page) in
  // the window given in percent; vUtf8 reads symbol texts as UTF-8 when their bytes look like
  // it. Returns the number of symbols, whose fields replace ResultData, or the library's
  // negative code, which becomes errorCode while ResultData stays. A window outside 0 to 100 or
  // with its start not below its end raises 6400 before the library is called.
  std::int32_t DecodeBitmap(const unsigned char* vDib, std::size_t vSize, std::int16_t vXStart,
                            std::int16_t vXEnd, std::int16_t vYStart, std::int16_t vYEnd,
                            bool vUtf8);

  // Writes the QR-code bitmap of vData (converted to the system code page) to vSaveFilePath;
  // the library's result unchanged (0 written, else a code of MessageOfCode).
  std::int32_t EncodeBitmap(const std::string& vSaveFilePath, const std::string& vData,
                            std::int32_t vSize, std::int32_t vLevel, std::int32_t vVersion,
                            bool vAutoExtent, std::int32_t vMargin, std::int32_t vDpi) const;

  // The version the library needs for vData at level vLevel.
  std::int32_t CheckEncodeVersion(const std::string& vData, std::int32_t vLevel) const;

 private:
  // Whether the bytes look like UTF-8 by the system's test: decided at the first byte F0 to FD
  // (yes), 80 to C1 (no), or E0 to EF followed by two continuation bytes (yes); no otherwise.
  static bool IsUtf8Data(const std::vector<std::uint8_t>& vBytes);
  // The bytes decoded as UTF-8; a byte that begins no valid sequence becomes U+FFFD.
  static std::string Utf8BytesToString(const std::vector<std::uint8_t>& vBytes);
  // The text of symbol vIndex of the last decode.
  static std::string SymbolText(std::int32_t vIndex, bool vUtf8);

  StructuredDataPtr resultData_;
  std::int32_t errorCode_ = 0;
  std::int16_t brightnessBorder_ = 0;
  std::int16_t minimumModuleSize_ = 1;
  std::int16_t finderPatternLimit_ = 0;
};

}  // namespace veskolm::common
