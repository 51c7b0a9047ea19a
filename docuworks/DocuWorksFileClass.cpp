// DocuWorksFileClass: its life, its properties, opening with retries, saving and the three
// information reads.
#include "docuworks/DocuWorksFileClass.h"

#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/Utf8.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksCall.h"
#include "docuworks/DocuWorksThreadState.h"
#include "xdwapi.h"

namespace veskolm::docuworks {
namespace {

constexpr const char* kSource = "DocuWorksFileClass";
constexpr int kOpenAttempts = 30;
constexpr long kOpenRetryWaitMs = 100;

// A count or size of the document API in the 16 bits the fields keep; error 6 beyond them.
std::int16_t To16(int value) { return common::CInt(static_cast<double>(value)); }

// The last three characters of the text (fewer when it is shorter).
std::string LastThreeCharacters(const std::string& text) {
  std::size_t start = text.size();
  for (int kept = 0; kept < 3 && start > 0; ++kept) {
    do {
      --start;
    } while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80);
  }
  return text.substr(start);
}

}  // namespace

DocuWorksFileClass::DocuWorksFileClass() : annotationList_(common::StructuredDataClass::Create()) {}

DocuWorksFileClass::~DocuWorksFileClass() {
  try {
    annotationList_->Clear();
    annotationList_.reset();
    if (textPosition_) {
      textPosition_->Clear();
      textPosition_.reset();
    }
    if (documentHandle_ == 0) return;
    // The end never saves: only SaveDocument writes to the file.
    auto& thread = ThisDocuWorksThread();
    if (!thread.gcDwApi) return;
    thread.gcDwApi->SetDocumentHandle(documentHandle_);
    thread.gcDwApi->CloseXdw();
  } catch (...) {
    // Nothing of the end may fail; a close that fails leaves nothing to do.
  }
}

std::shared_ptr<DocuWorksAnnotationClass> DocuWorksFileClass::RefDwAnnotation() const {
  return annotationList_->CurrentDataReference().As<DocuWorksAnnotationClass>();
}

std::string DocuWorksFileClass::DocType() const {
  switch (docType_) {
    case 0: return "DOCUMENT";
    case 1: return "BINDER";
    default: return "";
  }
}

std::string DocuWorksFileClass::PagePageType() const {
  switch (pagePageType_) {
    case 0: return "NULL";
    case 1: return "FROMIMAGE";
    case 2: return "FROMAPPL";
    default: return "";
  }
}

std::string DocuWorksFileClass::PageCompressType() const {
  static const char* const kKeywords[] = {
      "NORMAL", "LOSSLESS", "HIGHQUALITY", "HIGHCOMPRESS", "NOCOMPRESS", "JPEG",
      "PACKBITS", "G4", "MRC_NORMAL", "MRC_HIGHQUALITY", "MRC_HIGHCOMPRESS", "MRC"};
  if (pageCompressType_ < 0 || pageCompressType_ >= static_cast<int>(std::size(kKeywords))) return "";
  return kKeywords[pageCompressType_];
}

std::int16_t DocuWorksFileClass::BitmapWidth() const { return To16(bitmapWidth_); }
std::int16_t DocuWorksFileClass::BitmapHeight() const { return To16(bitmapHeight_); }

void DocuWorksFileClass::OpenXdw(const std::string& vPath, std::int32_t vOption) {
  if (!vPath.empty()) dwPath_ = vPath;
  const std::string extension = common::ToUpper(LastThreeCharacters(dwPath_));
  if (extension != "XDW" && extension != "XCT" && extension != "XBD") {
    RaiseDocuWorksError(kSource, "OpenXdw",
                        "DocuWorks文書以外はオープンできません。 [File=" + dwPath_ + "]");
  }

  auto& api = ThreadDwApi();
  // Another program (or another object of ours) may hold the file for update for a moment:
  // try again while it does, letting the front end's events run between attempts. Those
  // events may use the same DwApi object, so each attempt's outcome is taken right after it.
  std::int32_t result = 0;
  std::string message;
  std::int32_t handle = 0;
  int attempts = 0;
  do {
    api.OpenXdw(dwPath_, vOption);
    result = api.GetError();
    if (result == 0) {
      handle = api.DocumentHandle();
    } else {
      message = api.GetErrorMessage();
      if (attempts > 0) {
        common::PumpMessages();
        common::SleepMilliseconds(kOpenRetryWaitMs);
      }
    }
    ++attempts;
  } while (attempts < kOpenAttempts && result == XDW_E_SHARING_VIOLATION);

  if (result != 0) RaiseDocuWorksError(kSource, "OpenXdw", message + " [File=" + dwPath_ + "]");
  const std::int32_t previous = documentHandle_;
  documentHandle_ = handle;
  // A second open of one object must not leave the first document open (and locked) for the
  // rest of the process.
  if (previous != 0 && previous != documentHandle_) {
    api.SetDocumentHandle(previous);
    api.CloseXdw();
    api.SetDocumentHandle(documentHandle_);
  }
}

void DocuWorksFileClass::SaveDocument() {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SaveDocument();
  CheckLastError(api, kSource, "SaveDocument");
}

void DocuWorksFileClass::ReadDocumentInformation() {
  auto& api = ThreadDwApi();
  pages_ = To16(api.GetDocInfoPages());
  version_ = To16(api.GetDocInfoVersion());
  originalData_ = To16(api.GetDocInfoOriginalData());
  docType_ = To16(api.GetDocInfoDocType());
  permission_ = To16(api.GetDocInfoPermission());
  showAnnotations_ = To16(api.GetDocInfoShowAnnotations());
  documents_ = To16(api.GetDocInfoDocuments());
  binderColor_ = To16(api.GetDocInfoBinderColor());
  binderSize_ = To16(api.GetDocInfoBinderSize());
}

void DocuWorksFileClass::GetDocumentInformation() {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.GetDocumentInformation();
  CheckLastError(api, kSource, "GetDocumentInformation");
  ReadDocumentInformation();
}

void DocuWorksFileClass::GetPageInformation(std::int16_t vPage) {
  const std::size_t dot = docuWorksVersion_.find('.');
  const std::int16_t major = common::CInt(std::string_view(docuWorksVersion_).substr(0, dot));
  if (major > 4) {
    GetPageInformationEx(vPage);
  } else {
    GetPageInformationNormal(vPage);
  }
}

void DocuWorksFileClass::ReadPageInformationRecord(dwobject::IDwApi& api) {
  pageWidth_ = api.GetPageInfoWidth();
  pageHeight_ = api.GetPageInfoHeight();
  pagePageType_ = To16(api.GetPageInfoPageType());
  pageHorRes_ = To16(api.GetPageInfoHorRes());
  pageVerRes_ = To16(api.GetPageInfoVerRes());
  pageCompressType_ = To16(api.GetPageInfoCompressType());
  pageAnnotations_ = To16(api.GetPageInfoAnnotations());
}

void DocuWorksFileClass::GetPageInformationNormal(std::int16_t vPage) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.GetPageInformation(vPage);
  CheckLastError(api, kSource, "GetPageInformation");
  ReadPageInformationRecord(api);
}

void DocuWorksFileClass::GetPageInformationEx(std::int16_t vPage) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.GetPageInformationEx(vPage);
  CheckLastError(api, kSource, "GetPageInformationEx");
  ReadPageInformationRecord(api);
  pageDegree_ = api.GetPageInfoDegree();
  pageOrgWidth_ = api.GetPageInfoOrgWidth();
  pageOrgHeight_ = api.GetPageInfoOrgHeight();
  pageOrgHorRes_ = api.GetPageInfoOrgHorRes();
  pageOrgVerRes_ = api.GetPageInfoOrgVerRes();
  pageImageWidth_ = api.GetPageInfoImageWidth();
  pageImageHeight_ = api.GetPageInfoImageHeight();
}

void DocuWorksFileClass::GetPageColorInformation(std::int16_t vPage) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.GetPageColorInformation(vPage);
  CheckLastError(api, kSource, "GetPageColorInformation");
  pageColor_ = api.GetPageInfoColor();
  pageImageDepth_ = api.GetPageInfoImageDepth();
}

}  // namespace veskolm::docuworks
