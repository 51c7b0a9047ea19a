// DocuWorksFileClass: the documents inside a binder and the original data attached to a
// document, and the byte count that limits the paths they write.
#include "docuworks/DocuWorksFileClass.h"

#include "common/base/CodePage.h"
#include "common/files/DirClass.h"
#include "docuworks/DocuWorksCall.h"

namespace veskolm::docuworks {
namespace {

constexpr const char* kSource = "DocuWorksFileClass";
// The limit is inclusive: 255 bytes pass and 256 are refused.
constexpr std::int32_t kMaxPathBytes = 255;

}  // namespace

void DocuWorksFileClass::InsertOriginalData(std::int16_t vOriginalData,
                                            const std::string& vInputPath) {
  auto& api = ThreadDwApi();
  // The handle is set anew in each method here, because the api object comes from ThreadDwApi and
  // does not belong to this file object; a handle left from other use would direct the call at
  // another document.
  api.SetDocumentHandle(documentHandle_);
  api.InsertOriginalData(vOriginalData, vInputPath);
  CheckLastError(api, kSource, "InsertOriginalData");
}

void DocuWorksFileClass::DeleteOriginalData(std::int16_t vOriginalData) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.DeleteOriginalData(vOriginalData);
  CheckLastError(api, kSource, "DeleteOriginalData");
}

std::string DocuWorksFileClass::GetDocumentNameInBinder(std::int32_t vPosition) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  std::string name = api.GetDocumentNameInBinder(vPosition);
  // The check comes after the read, so a name fetched by a failed call is dropped and the caller
  // gets the error.
  CheckLastError(api, kSource, "GetDocumentNameInBinder");
  return name;
}

void DocuWorksFileClass::GetDocumentFromBinder(std::int32_t vPosition,
                                               const std::string& vOutputPath) {
  // Both tests run before the API is touched, so a refused path leaves document and disk
  // unchanged.
  if (CLibLenB(vOutputPath) > kMaxPathBytes) {
    RaiseDocuWorksError(kSource, "GetDocumentFromBinder",
                        "XDWファイル名は255バイト以下で指定してください。");
  }
  // An existing file is refused, not overwritten; a caller who wants to replace it must remove it
  // first.
  if (common::DirClass::ExistsFile(vOutputPath)) {
    RaiseDocuWorksError(kSource, "GetDocumentFromBinder", vOutputPath + "が既に存在します。");
  }
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.GetDocumentFromBinder(vPosition, vOutputPath);
  CheckLastError(api, kSource, "GetDocumentFromBinder");
}

void DocuWorksFileClass::GetDocumentInformationInBinder(std::int32_t vPosition) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.GetDocumentInformationInBinder(vPosition);
  CheckLastError(api, kSource, "GetDocumentInformationInBinder");
  // Reached only if the check above did not raise, so the information of a failed call is not
  // taken over.
  ReadDocumentInformation();
}

void DocuWorksFileClass::DeleteDocumentInBinder(std::int32_t vPosition) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.DeleteDocumentInBinder(vPosition);
  CheckLastError(api, kSource, "DeleteDocumentInBinder");
}

std::string DocuWorksFileClass::GetFileNameOfOriginalData(std::int32_t vPosition) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.GetOriginalDataInformation(vPosition);
  // The name belongs to the entry that the call before it looked up, so the two must stay in this
  // order on the same api object.
  std::string name = api.GetOrgDataInfoName();
  CheckLastError(api, kSource, "GetFileNameOfOriginalData");
  return name;
}

void DocuWorksFileClass::GetFileFromOriginalData(std::int32_t vPosition,
                                                 const std::string& vOutputPath) {
  // Same order as in GetDocumentFromBinder: length, existing file, then the write.
  if (CLibLenB(vOutputPath) > kMaxPathBytes) {
    RaiseDocuWorksError(kSource, "GetFileFromOriginalData",
                        "オリジナルデータファイル名は255バイト以下で指定してください。");
  }
  if (common::DirClass::ExistsFile(vOutputPath)) {
    RaiseDocuWorksError(kSource, "GetFileFromOriginalData", vOutputPath + "が既に存在します。");
  }
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.GetOriginalData(vPosition, vOutputPath);
  CheckLastError(api, kSource, "GetFileFromOriginalData");
}

// Counts bytes in the ANSI code page, not in the UTF-8 string itself. Under code page 932, 100
// kana count as 200 and pass, while their 300 UTF-8 bytes would break the limit.
std::int32_t DocuWorksFileClass::CLibLenB(const std::string& vValue) const {
  return static_cast<std::int32_t>(common::AnsiLength(vValue));
}

}  // namespace veskolm::docuworks
