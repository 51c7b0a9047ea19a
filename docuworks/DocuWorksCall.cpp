// The call pattern shared by the document layer's members.
#include "docuworks/DocuWorksCall.h"

#include "common/base/RaisedError.h"
#include "docuworks/DocuWorksThreadState.h"

namespace veskolm::docuworks {

dwobject::IDwApi& ThreadDwApi() {
  auto& api = ThisDocuWorksThread().gcDwApi;
  // A thread without its engine object has no document API; that is a caller's error, not a
  // crash.
  if (!api) common::RaiseRuntime(common::kErrObjectNotSet, "DocuWorksClass");
  return *api;
}

void RaiseDocuWorksError(const char* source, const std::string& vName, const std::string& vText) {
  common::Raise(common::kErrValidation, source, vName + " : " + vText);
}

void RaiseLastError(dwobject::IDwApi& api, const char* source, const std::string& vName) {
  RaiseDocuWorksError(source, vName, api.GetErrorMessage());
}

void CheckLastError(dwobject::IDwApi& api, const char* source, const std::string& vName) {
  if (api.GetError() != 0) RaiseLastError(api, source, vName);
}

}  // namespace veskolm::docuworks
