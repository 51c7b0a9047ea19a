// DocuWorksFileClass: one page of the document as an image file, as a bitmap file of an area
// or of its thumbnail, or as a bitmap in memory; and the compression options of the formats.
#include <algorithm>

#include "docuworks/DocuWorksCall.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::docuworks {
namespace {

// Renders one page to an image file, an area bitmap, a thumbnail or a bitmap in memory, through
// the thread's DwApi object. Arguments that are checked here raise before the render call is made.
// pendingImageCompression_ ties the SetImage methods to ConvertPageToImageFile: they record the
// chosen compression, and the conversion reads it to refuse colour with G4 and to decide whether a
// default is needed. ConvertPageToImageHandle also leaves the bitmap's size in members and passes
// ownership of the handle to its caller.
constexpr const char* kSource = "DocuWorksFileClass";
constexpr const char* kResolutionText = "解像度は10～600dpiを指定してください。";

// Both ends count: 10 and 600 pass, 9 and 601 do not. 0 fails too, so callers must handle it as
// "the page's own" before asking.
bool ResolutionInRange(std::int16_t vResolution) {
  return vResolution >= 10 && vResolution <= 600;
}

// A resolution of 0 means the page's own, the larger of its two.
std::int16_t PageResolution(DocuWorksFileClass& file, std::int16_t vPage) {
  // Loads the values that the two getters read, so it has to come first. A page of 200 by 300 dpi
  // gives 300. As a side effect the object's page information is now that of vPage.
  file.GetPageInformation(vPage);
  return std::max(file.PageHorRes(), file.PageVerRes());
}

}  // namespace

void DocuWorksFileClass::ConvertPageToImageFile(std::int16_t vPage,
                                                const std::string& vOutputPath,
                                                std::int16_t vResolution, std::int16_t vColor,
                                                const std::string& vType) {
  const char* name = "ConvertPageToImageFile";
  // Looks at the compression recorded by the last SetImage call. With none recorded the test
  // passes, and the TIFF default set below is PACKBITS, which this rule does not restrict.
  if (vColor != 0 && vType == "TIFF" && pendingImageCompression_ == "G4") {
    RaiseDocuWorksError(kSource, name, "G4圧縮の場合カラー指定はできません。");
  }
  std::int16_t resolution = vResolution;
  if (resolution == 0) {
    // The page's own resolution is used as it is; the 10 to 600 range applies only to a value
    // given by the caller.
    resolution = PageResolution(*this, vPage);
  } else if (!ResolutionInRange(resolution)) {
    RaiseDocuWorksError(kSource, name, kResolutionText);
  }
  // Defaults are sent only while no compression is recorded, so an explicit choice is kept. The
  // SetImage methods record the default as well, and from then on it counts as the choice. A type
  // other than these three gets no default.
  if (pendingImageCompression_.empty()) {
    if (vType == "TIFF") {
      SetImageTiff("PACKBITS", 0);
    } else if (vType == "JPEG") {
      SetImageJpeg("NORMAL");
    } else if (vType == "PDF") {
      SetImagePdf("NORMAL", "", 0);
    }
  }
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.ConvertPageToImageFile(vPage, vOutputPath, resolution, vColor, vType);
  CheckLastError(api, kSource, name);
}

void DocuWorksFileClass::ConvertPageToImageFileEx(std::int16_t vPage,
                                                  const std::string& vOutputPath,
                                                  std::int16_t vResolution, std::int16_t vColor,
                                                  std::int16_t vXStart, std::int16_t vXEnd,
                                                  std::int16_t vYStart, std::int16_t vYEnd) {
  const char* name = "ConvertPageToImageFileEx";
  // Positions run from 0 to 100 with both ends allowed, so 0 to 100 on both axes is the full range
  // and 25 to 75 its middle half.
  const auto percent = [](std::int16_t value) { return value >= 0 && value <= 100; };
  if (vResolution != 0 && !ResolutionInRange(vResolution)) {
    RaiseDocuWorksError(kSource, name, kResolutionText);
  }
  if (!percent(vXStart)) RaiseDocuWorksError(kSource, name, "X開始位置は0～100を指定してください。");
  if (!percent(vXEnd)) RaiseDocuWorksError(kSource, name, "X終了位置は0～100を指定してください。");
  // The comparison is strict because equal positions would leave an area without width: 50 to 50
  // raises, 50 to 51 passes. A start of 100 can therefore never pass.
  if (vXStart >= vXEnd) {
    RaiseDocuWorksError(kSource, name, "X開始位置はX終了位置より小さい値で指定してください。");
  }
  if (!percent(vYStart)) RaiseDocuWorksError(kSource, name, "Y開始位置は0～100を指定してください。");
  if (!percent(vYEnd)) RaiseDocuWorksError(kSource, name, "Y終了位置は0～100を指定してください。");
  if (vYStart >= vYEnd) {
    RaiseDocuWorksError(kSource, name, "Y開始位置はY終了位置より小さい値で指定してください。");
  }
  // Looked up only after all the checks, so a bad area raises without the page information being
  // read or replaced.
  const std::int16_t resolution = vResolution == 0 ? PageResolution(*this, vPage) : vResolution;
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.ConvertPageToImageFileEx(vPage, vOutputPath, resolution, vColor, vXStart, vXEnd, vYStart,
                               vYEnd);
  CheckLastError(api, kSource, name);
}

std::int32_t DocuWorksFileClass::ConvertPageToImageHandle(std::int16_t vPage,
                                                          std::int16_t vResolution,
                                                          std::int16_t vColor) {
  const char* name = "ConvertPageToImageHandle";
  // Only 0 and 1 are accepted here, while the two file conversions pass the colour value on.
  if (vColor != 0 && vColor != 1) {
    RaiseDocuWorksError(kSource, name, "カラー指定が正しくありません。");
  }
  std::int16_t resolution = vResolution;
  if (resolution == 0) {
    resolution = PageResolution(*this, vPage);
  } else if (!ResolutionInRange(resolution)) {
    RaiseDocuWorksError(kSource, name, kResolutionText);
  }
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  const std::int32_t handle = api.ConvertPageToImageHandle(vPage, resolution, vColor);
  // Any code other than 0 is a failure here, positive ones included, unlike in
  // GetPageTextToMemory, which fails only on negative codes.
  if (api.GetError() != 0) {
    // A bitmap handed out with a warning would belong to nobody once the error is raised.
    const std::string message = api.GetErrorMessage();
    // The message is fetched before this call, since freeing goes through the same DwApi object
    // and could change its last error. A handle of 0 means there is nothing to free.
    if (handle != 0) api.GlobalFree(handle);
    RaiseDocuWorksError(kSource, name, message);
  }
  // The size describes the latest successful rendering only, so read it before rendering another
  // page. After a failure the members keep their earlier values.
  bitmapWidth_ = api.GetBitmapWidth();
  bitmapHeight_ = api.GetBitmapHeight();
  return handle;
}

void DocuWorksFileClass::SetImageTiff(const std::string& vCompress,
                                      std::int16_t vEndOfMultiPages) {
  // Recorded as given, without a check, so that ConvertPageToImageFile can later test for G4 and
  // for an earlier choice.
  pendingImageCompression_ = vCompress;
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SetImageTiff(vCompress, vEndOfMultiPages);
}

void DocuWorksFileClass::SetImageJpeg(const std::string& vCompress) {
  pendingImageCompression_ = vCompress;
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SetImageJpeg(vCompress);
}

void DocuWorksFileClass::SetImagePdf(const std::string& vCompress,
                                     const std::string& vConvertMethod,
                                     std::int16_t vEndOfMultiPages) {
  pendingImageCompression_ = vCompress;
  // The conversion method is kept beside the compression, which the PDF form shares with TIFF and
  // JPEG in one member.
  pdfConvertMethod_ = vConvertMethod;
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SetImagePdf(vCompress, vConvertMethod, vEndOfMultiPages);
}

// Takes neither resolution nor colour, and the recorded compression is not consulted.
void DocuWorksFileClass::ConvertPageToThumbnailImageFile(std::int16_t vPage,
                                                         const std::string& vOutputPath) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.ConvertPageToThumbnailImageFile(vPage, vOutputPath);
  CheckLastError(api, kSource, "ConvertPageToThumbnailImageFile");
}

}  // namespace veskolm::docuworks
