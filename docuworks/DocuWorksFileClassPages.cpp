// DocuWorksFileClass: extracting, inserting, cleaning, rotating and deleting pages, and closing
// the document.
#include "docuworks/DocuWorksFileClass.h"

#include "docuworks/DocuWorksCall.h"
#include "docuworks/modXdwApi.h"

namespace veskolm::docuworks {
namespace {

// Changes or extracts pages by one DwApi call per method: select this object's document, make the
// call, then hand the last error to CheckLastError. Page numbers, degrees and levels are passed on
// as given. RotatePageAuto leaves that path and calls the library function directly, and
// CloseDocument ends the use of the handle, so the other methods need a newly opened document
// after it.
constexpr const char* kSource = "DocuWorksFileClass";

}  // namespace

void DocuWorksFileClass::GetPage(std::int16_t vPage, const std::string& vOutputPath) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.GetPage(vPage, vOutputPath);
  CheckLastError(api, kSource, "GetPage");
}

void DocuWorksFileClass::InsertDocument(std::int16_t vPage, const std::string& vInputPath) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.InsertDocument(vPage, vInputPath);
  CheckLastError(api, kSource, "InsertDocument");
}

void DocuWorksFileClass::ReducePageNoise(std::int16_t vPage, std::int16_t vLevel) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.ReducePageNoise(vPage, vLevel);
  CheckLastError(api, kSource, "ReducePageNoise");
}

void DocuWorksFileClass::RotatePage(std::int16_t vPage, std::int16_t vDegree) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.RotatePage(vPage, vDegree);
  CheckLastError(api, kSource, "RotatePage");
}

void DocuWorksFileClass::RotatePageAuto(std::int32_t vPage) {
  // The DwApi object plays no part: its current document and last error stay as they were.
  const std::int32_t result = XdwRotatePageAuto(documentHandle_, vPage);
  // The outcome exists only as this return value, so the message is looked up from it and not from
  // the DwApi object. Any value other than 0 raises.
  if (result != 0) RaiseDocuWorksError(kSource, "RotatePageAuto", GetXdwErrorMessage(result));
}

void DocuWorksFileClass::DeletePage(std::int16_t vPage) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.DeletePage(vPage);
  CheckLastError(api, kSource, "DeletePage");
}

void DocuWorksFileClass::CloseDocument() {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.CloseXdw();
  // Cleared whatever CloseXdw reports, as the last error is not read here. Later calls then send
  // 0, which CDocuWorks::RequireDocument treats as no document, and not a handle that was already
  // closed.
  documentHandle_ = 0;
}

}  // namespace veskolm::docuworks
