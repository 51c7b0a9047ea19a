// DocuWorksClass: the size and resolution of an image file before it becomes a document, its
// lengths in 1/100 mm, and pixel lengths as millimetres by proportion.
#include <cstdint>
#include <string>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksCall.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/InUseRetry.h"

namespace veskolm::docuworks {
namespace {

constexpr const char* kSource = "DocuWorksClass";

// pixels / dpi inches in 1/100 mm, rounded as the platform rounds to an integer.
std::int32_t HundredthsOfMillimetre(std::int32_t pixels, float dpi) {
  if (dpi == 0) common::RaiseRuntime(common::kErrDivisionByZero, kSource);
  return common::CLng(pixels / static_cast<double>(dpi) * 25.4 * 100);
}

}  // namespace

void DocuWorksClass::GetImageInformation(const std::string& vImagePath) {
  auto& api = ThreadDwApi();
  RepeatWhileInUse(api, [&] { api.GetImageInformation(vImagePath); });
  const std::int32_t code = api.GetError();
  if (code == 0) return;

  std::string number;
  std::string reason;
  const auto bits = static_cast<std::uint32_t>(code);
  if (code < 0 && (bits >> 16) == 0x8007) {
    // A system error wrapped as a result code: the user gets the system's own words for it.
    const std::int32_t systemError = static_cast<std::int32_t>(bits & 0xFFFF);
    number = std::to_string(systemError);
    reason = utility_->LastDllErrorText(systemError);
  } else if (code < 0) {
    number = std::to_string(code);
    reason = "予期しないエラーが発生しました。(COM ERROR)";
  } else {
    number = std::to_string(code);
    reason = "対応していない画像形式です。";
  }
  common::Raise(common::kErrFileOperation, kSource,
                "GetImageInformation: ErrorNo=" + number + " " +
                    "DW変換前の画像解像度を取得する処理でエラーが発生しました。" + reason +
                    "FileName = \"" + vImagePath + "\"");
}

std::int32_t DocuWorksClass::GetImageWidth() const {
  auto& api = ThreadDwApi();
  const float dpi = api.GetImageInfoHorizontalResolution();
  return HundredthsOfMillimetre(api.GetImageInfoWidth(), dpi);
}

std::int32_t DocuWorksClass::GetImageHeight() const {
  auto& api = ThreadDwApi();
  const float dpi = api.GetImageInfoVerticalResolution();
  return HundredthsOfMillimetre(api.GetImageInfoHeight(), dpi);
}

std::int32_t DocuWorksClass::ConvertMillimeter(std::int32_t vFullMillimeter,
                                               std::int32_t vFullPixel,
                                               std::int32_t vPixel) const {
  if (vFullPixel == 0) common::RaiseRuntime(common::kErrDivisionByZero, kSource);
  return common::CLng(static_cast<double>(vFullMillimeter) / vFullPixel * vPixel);
}

}  // namespace veskolm::docuworks
