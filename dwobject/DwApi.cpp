// DwApi: creation, the wrapper object, the last error, the handles and the version gates.
#include "dwobject/DwApi.h"

#include <new>

#include "dwobject/DwApiCalls.h"

namespace veskolm::dwobject {
namespace {

// Creates the API object and answers for its wrapper, last error, current handles and version. The
// wrapper is made at the first test or use of w_, so even a plain getter can load the library.
// When memory runs out the wrapper stays null, and the members here then return 0, a fixed message
// or nothing.
std::unique_ptr<CDocuWorks> MakeWrapper() {
  try {
    return std::make_unique<CDocuWorks>(kXdwApiLibraryName);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<IDwApi> CreateDwApi() { return std::make_unique<DwApi>(); }

DwApi::DwApi() : DwApi(MakeWrapper) {}

void LazyWrapper::Make() const {
  // Set before the factory runs, so a failed try is not repeated at every look; only another call
  // of Make tries again.
  made_ = true;
  try {
    w_ = factory_();
  } catch (const std::bad_alloc&) {
    w_ = nullptr;
  }
}

DwApi::DwApi(WrapperFactory factory) : w_(std::move(factory)) {}

DwApi::~DwApi() = default;

bool DwApi::EnsureWrapper() {
  // This test already makes the first try if there was none, so Make below is a retry.
  if (w_) return true;
  w_.Make();
  return static_cast<bool>(w_);
}

int DwApi::GetError() {
  // Made must be asked before w_ is tested, because that test would load the library.
  if (endedUnloaded_ && !w_.Made()) return 0;
  return w_ ? w_->lastError : 0;
}

std::string DwApi::GetErrorMessage() {
  if (endedUnloaded_ && !w_.Made()) return DwApiErrorMessage(0);
  return w_ ? DwApiErrorMessage(w_->lastError) : std::string(kNoWrapperMessage);
}

std::int32_t DwApi::AnnotationHandle() { return w_ ? w_->annotationHandle : 0; }

void DwApi::SetAnnotationHandle(std::int32_t pVal) {
  if (!w_) return;
  w_->annotationHandle = pVal;
  w_->lastError = 0;
}

std::int32_t DwApi::DocumentHandle() { return w_ ? w_->documentHandle : 0; }

void DwApi::SetDocumentHandle(std::int32_t pVal) {
  if (!w_) return;
  w_->documentHandle = pVal;
  w_->lastError = 0;
}

std::int32_t DwApi::CheckVersion(int vMajorVersion, int vMinorVersion, int vPatchVersion) {
  if (!w_) return 0;
  return w_->IsInstalledAtLeast(static_cast<std::uint32_t>(vMajorVersion),
                                static_cast<std::uint32_t>(vMinorVersion),
                                static_cast<std::uint32_t>(vPatchVersion))
             ? 1
             : 0;
}

std::int32_t DwApi::IsEnabledForOcr() {
  if (!w_) return 0;
  CDocuWorks& w = *w_;
  // Below 9.0.1 the version alone decides: 9.0.0 gives 0 and an older one such as 8.2.0 gives 1,
  // with lastError untouched.
  if (!w.IsInstalledAtLeast(9, 0, 1)) return w.IsInstalledAtLeast(9, 0, 0) ? 0 : 1;
  auto* getInformation = XDW_FUNCTION(w, XDW_GetInformationW);
  if (!getInformation) return 0;
  w.lastError = getInformation(XDW_GI_OCR_ENABLED, nullptr, 0, nullptr);
  return w.lastError == 0 ? 1 : 0;
}

}  // namespace veskolm::dwobject
