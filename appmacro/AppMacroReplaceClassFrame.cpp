// The handler frame: the status a handler starts and ends with, its error trap and its
// messages.
#include "appmacro/AppMacroReplaceClass.h"

#include "common/messages/MessageControlClass.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {

std::string AppMacroReplaceClass::BeginKeyword(const std::string& vString) {
  run::RunThreadState& state = run::ThisRunThread();
  notFoundKeyword_ = "{" + vString + "}";
  state.gErrorCode = run::kStatusKeywordNotObtained;
  state.gErrorDetail = notFoundKeyword_;
  return vString;
}

std::string AppMacroReplaceClass::Succeed(std::string vResult) {
  run::ThisRunThread().gErrorCode = run::kStatusSuccess;
  return vResult;
}

void AppMacroReplaceClass::SetTrappedError(std::int16_t vCode, const std::string& vDescription,
                                           const std::string& vString) {
  run::RunThreadState& state = run::ThisRunThread();
  state.gErrorCode = vCode;
  state.gErrorDetail = vDescription + " マクロ = {" + vString + "}";
}

void RaiseWithStatus(std::int16_t vCode, const std::string& vDescription) {
  run::ThisRunThread().gErrorCode = vCode;
  common::Raise(common::kErrValidation, "AppMacroReplaceClass", vDescription);
}

std::int16_t AppMacroReplaceClass::TrapStatus(std::int16_t vTrapCode, std::int16_t vEntryCode) {
  // Nested keywords leave 0 behind once reported, and the frame's own start leaves 1; neither
  // is a failure status of the body, nor is whatever the status was when the body began.
  const std::int16_t code = run::ThisRunThread().gErrorCode;
  const bool ownStatus = code != vEntryCode && code != run::kStatusSuccess &&
                         code != run::kStatusKeywordNotObtained;
  return ownStatus ? code : vTrapCode;
}

void AppMacroReplaceClass::WriteMessage(const std::string& vMessage, const std::string& vTarget,
                                        const std::string& vStatus) {
  // Without a message object nobody listens, as for a target nobody registered.
  const std::shared_ptr<common::MessageControlClass> msg = run::ThisRunThread().gcMsg;
  if (msg) msg->MessageOut(vMessage, vTarget, vStatus);
}

}  // namespace veskolm::appmacro
