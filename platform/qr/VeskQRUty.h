// VeskQRUty, the QR-code library of the system: finds the QR-code symbols in a page bitmap and
// answers for each its data, version, error-correction level, corners and structured-append
// data; writes a QR-code bitmap file for a text and tells the version a text needs. Texts are
// bytes in the system code page, as the system hands them over and takes them back.
//
// The library's settings (brightness border, minimum module size, finder-pattern limit) hold for
// the whole process until they are set again. The symbols of the last decode belong to the
// calling thread: each thread reads the symbols of its own last DecodeBitmap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace veskolm::platform::qr {

// Results of DecodeBitmap below 0.
inline constexpr std::int32_t kDecodeOutOfMemory = -1;
// The bitmap is not a packed bitmap the library reads (header, bit count, compression, size).
inline constexpr std::int32_t kDecodeBadBitmap = -2;

// Results of EncodeBitmap.
inline constexpr std::int32_t kEncodeSuccess = 0;
inline constexpr std::int32_t kEncodeOutOfMemory = -1;
inline constexpr std::int32_t kEncodeBadParameter = 1;
inline constexpr std::int32_t kEncodeTooLong = 2;
inline constexpr std::int32_t kEncodeFileError = 3;

// Error-correction levels as the library numbers them, in DecodeBitmap's answers and the
// encoder's arguments alike.
inline constexpr std::int32_t kLevelL = 0;
inline constexpr std::int32_t kLevelM = 1;
inline constexpr std::int32_t kLevelQ = 2;
inline constexpr std::int32_t kLevelH = 3;

// 0: the page is binarised by its own local brightness; 1 to 255: a pixel darker than the
// border is dark. Applies to later decodes.
void SetBrightnessBorder(std::uint8_t vBorder);
// Symbols whose modules are smaller than this many pixels are not reported (1: all).
void SetMinimumModuleSize(std::uint8_t vSize);
// How many finder patterns a decode follows up; every symbol takes three, so a page yields at
// most a third of the limit in symbols. Until it is set, a decode reports up to 255 symbols.
void SetFinderPatternLimit(std::int32_t vLimit);

// Finds the symbols of the packed bitmap `vDib` of `vSize` bytes (information header, colour
// table, rows; 1, 4, 8, 24 or 32 bits, uncompressed) inside the window given in percent of its
// width and height (Y from the top edge). Returns the number of symbols (0 for none) in reading
// order, or kDecodeOutOfMemory or kDecodeBadBitmap; a failed decode leaves the symbols of the
// thread's previous one. Positions are pixels of the whole bitmap, window or not.
std::int32_t DecodeBitmap(const unsigned char* vDib, std::size_t vSize, std::int32_t vXStart,
                          std::int32_t vYStart, std::int32_t vXEnd, std::int32_t vYEnd);

// Answers for the symbols 0 to count-1 of the thread's last decode; an index outside gives an
// empty text, 0 or zeros.
// The symbol's data: the bytes of its segments (kanji segments as their two-byte codes),
// which is the text in the system code page when the symbol was written in it.
std::string GetDecodeDataString(std::int32_t vIndex);
std::vector<std::uint8_t> GetDecodeDataByteArray(std::int32_t vIndex);
std::int32_t GetDecodeVersion(std::int32_t vIndex);  // 1 to 40
std::int32_t GetDecodeLevel(std::int32_t vIndex);    // kLevelL ... kLevelH
// Left-top x, y, right-top x, y, right-bottom x, y, left-bottom x, y, in bitmap pixels, the
// corners as the symbol itself has them whichever way it lies on the page.
void GetSymbolePosition(std::int32_t vIndex, std::array<std::int32_t, 8>& vPosition);
// The number of symbols of the symbol's structured-append series, with its 0-based position in
// it and the series' parity byte; 0 (position and parity 0) for a symbol that is in no series.
std::int32_t GetConcatenationInfo(std::int32_t vIndex, std::int32_t& vSequenceNumber,
                                  std::uint8_t& vParity);

// Writes the symbol of `vData` (bytes, up to the first NUL) as a black-and-white bitmap file at
// `vSaveFilePath`: `vSize` pixels a module, `vMargin` modules of quiet zone around it, `vDpi`
// recorded as its resolution; at level vLevel (kLevelL ... kLevelH) in version `vVersion` (1 to
// 40), or the smallest larger version that holds the data when `vAutoExtent` is set. The third
// argument is reserved (0). Returns a result above; the file appears only when it was written
// whole.
std::int32_t EncodeBitmap(const std::string& vSaveFilePath, const std::string& vData,
                          std::int32_t vReserved, std::int32_t vSize, std::int32_t vLevel,
                          std::int32_t vVersion, bool vAutoExtent, std::int32_t vMargin,
                          std::int32_t vDpi);

// The smallest version that holds `vData` at level vLevel; 0 when none does or the level is
// not one of the four.
std::int32_t CheckEncodeVersion(const std::string& vData, std::int32_t vLevel);

}  // namespace veskolm::platform::qr
