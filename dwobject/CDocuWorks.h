// CDocuWorks: the wrapper object of the document API that each DwApi object owns. It binds
// libxdwapi.so by name at construction, reads the installed version from the registry once,
// and keeps what the interface members share: the current document and annotation handles,
// the records read last, the pending options, the merge list and the last-error code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dwobject/DwApiErrorCode.h"
#include "dwobject/XdwApiLibrary.h"
#include "dwobject/XdwFunctionTable.h"
#include "xdwapi.h"

namespace veskolm::dwobject {

// The registry keys that hold the installed version, the first that exists counts.
inline constexpr const char* kSystemInfoKey = "SOFTWARE\\FUJIFILM\\MPM3\\SystemInfo";
inline constexpr const char* kOldSystemInfoKey = "SOFTWARE\\FujiXerox\\MPM3\\SystemInfo";

// OCR areas and OCR text rectangles that the wrapper keeps, at most.
inline constexpr std::uint32_t kMostOcrRects = 20;

class CDocuWorks {
 public:
  // Loads the library `libraryName` (already loaded, else from the program folder, else from
  // this library's folder, else by the system's search); -500 when none gives it. The version
  // is read only when the library loaded.
  explicit CDocuWorks(const std::string& libraryName = kXdwApiLibraryName);
  ~CDocuWorks();
  CDocuWorks(const CDocuWorks&) = delete;
  CDocuWorks& operator=(const CDocuWorks&) = delete;

  // The function of a cell, typed; null after setting -501 when the library or the function is
  // missing.
  template <typename Fn>
  Fn* Resolve(XdwFunctionId id) {
    void* address = library ? functions[static_cast<int>(id)] : nullptr;
    if (!address) {
      lastError = kDwApiFunctionMissing;
      return nullptr;
    }
    return reinterpret_cast<Fn*>(address);
  }
  // Whether the library and every named function are there (without touching the last error).
  bool Has(XdwFunctionId id) const { return library && functions[static_cast<int>(id)]; }
  // False after setting -100 when there is no current document.
  bool RequireDocument();
  // False after setting -101 when there is no current annotation.
  bool RequireAnnotation();
  // The installed version is at least a.b.c (unsigned comparison).
  bool IsInstalledAtLeast(std::uint32_t major, std::uint32_t minor, std::uint32_t patch) const;

  std::int32_t documentHandle = 0;
  std::int32_t lastError = 0;
  std::string attributeValueText;
  std::string pageText;
  std::vector<std::string> mergeList;
  std::string userAttributeText;
  std::string documentAttributeText;
  int documentAttributeType = 0;
  int pageInformationKind = 0;
  std::string documentNameText;
  std::uint32_t installedMajor = 0;
  std::uint32_t installedMinor = 0;
  std::uint32_t installedPatch = 0;
  std::uint32_t installedTrial = 0;
  // Initial data of the next annotation of each kind; zero-filled until its setter runs.
  XDW_AA_RECT_INITIAL_DATA rectInitialData{};
  XDW_AA_BITMAP_INITIAL_DATA bitmapInitialData{};
  XDW_AA_STRAIGHTLINE_INITIAL_DATA lineInitialData{};
  XDW_AA_FUSEN_INITIAL_DATA fusenInitialData{};
  std::int32_t annotationHandle = 0;
  XDW_ANNOTATION_INFO annotationInformation{};
  XDW_IMAGE_OPTION imageHandleOptions{};
  XDW_IMAGE_OPTION_EX imageFileOptions{};
  XDW_IMAGE_OPTION_TIFF tiffDetails{};
  XDW_IMAGE_OPTION_JPEG jpegDetails{};
  XDW_IMAGE_OPTION_PDF pdfDetails{};
  XDW_CREATE_OPTION creationOptions{};
  XDW_CREATE_HANDLE creationHandle = 0;
  XDW_CREATE_STATUS creationStatus{};
  XDW_DOCUMENT_INFO documentInformation{};
  XDW_PAGE_INFO pageInformation{};
  XDW_PAGE_INFO_EX pageInformationEx{};
  XDW_PAGE_COLOR_INFO pageColorInformation{};
  XDW_OCR_OPTION_V5 ocrOptionV5{};
  XDW_OCR_OPTION_V7 ocrOptionV7{};
  XDW_OCR_OPTION_V9 ocrOptionV9{};
  XDW_RECT* ocrAreaCellV7 = nullptr;
  std::array<XDW_RECT, kMostOcrRects> ocrAreasV7{};
  std::uint32_t ocrAreaCountV7 = 0;
  XDW_RECT* ocrAreaCellV9 = nullptr;
  std::array<XDW_RECT, kMostOcrRects> ocrAreasV9{};
  std::uint32_t ocrAreaCountV9 = 0;
  // The protection record lives only for its call (it holds passwords), so it is no field.
  int bitmapWidth = 0;
  int bitmapHeight = 0;
  std::uint32_t imageWidth = 0;
  std::uint32_t imageHeight = 0;
  float imageHorizontalResolution = 0;
  float imageVerticalResolution = 0;
  XDW_FOUND_HANDLE foundHandle = 0;
  XDW_RECT foundRect{};
  int foundStatus = 0;
  XDW_ORGDATA_INFO originalDataInformation{};
  XDW_OCR_TEXTINFO ocrTextInfo{};
  std::string ocrText;
  std::array<XDW_RECT, kMostOcrRects> ocrTextRects{};
  std::uint32_t ocrTextRectCount = 0;
  std::array<char, 1024> informationBuffer{};
  void* library = nullptr;
  std::array<void*, kXdwFunctionCount> functions{};

 private:
  void Load(const std::string& libraryName);
  void ReadInstalledVersion();
};

}  // namespace veskolm::dwobject
