// The answer of one keyword call by the rules A and B.
#include "appmacro/AppKeywordCallback.h"

#include <utility>

#include "appmacro/AppMacroReplaceClass.h"
#include "run/RunThreadState.h"
#include "run/StatusMessageWriter.h"

namespace veskolm::appmacro {

namespace {

// Shared end of both overloads; a null vWriteBack means the context was handed over, so rule B has
// nowhere to copy back to.
std::string Answer(AppMacroReplaceClass& answerer, AppMacroContext* vWriteBack,
                   AppCallbackRule vRule, const std::string& vKeyword, const std::string& vString) {
  std::string result = answerer.ReplaceCustom(vKeyword, vString);
  // Copied before the status is looked at, so a file or document change sticks even when the
  // handler then ends with a failure status.
  if (vRule == AppCallbackRule::kRuleB && vWriteBack != nullptr) {
    vWriteBack->PathFileName = answerer.PathFileName();
    vWriteBack->RefDwFile = answerer.RefDwFile();
  }

  run::RunThreadState& state = run::ThisRunThread();
  const std::int16_t code = state.gErrorCode;
  if (code == run::kStatusSuccess) return result;
  // With status 8, rule A puts "{%NAME(...)}" back into the text while rule B yields "".
  // NotFoundKeyword is still empty if the handler failed without recording its call.
  if (code == run::kStatusKeywordNotObtained || vRule == AppCallbackRule::kRuleA) {
    result = answerer.NotFoundKeyword();
  } else {
    result.clear();
  }
  run::ReportError();
  state.gErrorRaised = true;
  return result;
}

}  // namespace

// A keyword that only reads the context answers without an answerer made and dropped for it: a
// step's folder and name texts ask for the file's name for every file.
bool AnswerFileKeyword(const AppFileContext& vFile, const std::string& vKeyword,
                       std::string& vResult) {
  const AppMacroReplaceClass::ContextReader reader = AppMacroReplaceClass::ContextReaderOf(vKeyword);
  if (reader == nullptr) return false;
  vResult = reader(vFile);
  // Clears what an earlier keyword left, which would otherwise be taken for this call's status.
  run::ThisRunThread().gErrorCode = run::kStatusSuccess;
  return true;
}

std::string AnswerAppKeyword(AppMacroContext& vContext, AppCallbackRule vRule,
                             const std::string& vKeyword, const std::string& vString) {
  if (std::string result; AnswerFileKeyword(FileContextOf(vContext), vKeyword, result)) {
    return result;
  }
  // The copy shares the trees through their pointers, so user data written by a handler reaches
  // the caller under either rule; only PathFileName and RefDwFile need the write-back.
  AppMacroReplaceClass answerer(vContext);
  return Answer(answerer, &vContext, vRule, vKeyword, vString);
}

std::string AnswerAppKeyword(AppMacroContext&& vContext, AppCallbackRule vRule,
                             const std::string& vKeyword, const std::string& vString) {
  if (std::string result; AnswerFileKeyword(FileContextOf(vContext), vKeyword, result)) {
    return result;
  }
  // The move must follow the AnswerFileKeyword attempt, whose AppFileContext refers to vContext's
  // own PathFileName.
  AppMacroReplaceClass answerer(std::move(vContext));
  return Answer(answerer, nullptr, vRule, vKeyword, vString);
}

AppKeywordCallback::AppKeywordCallback(AppMacroContext vContext, AppCallbackRule vRule)
    : context_(std::move(vContext)), rule_(vRule) {}

std::string AppKeywordCallback::MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                                                const std::string& vString) {
  // context_ is an lvalue, so the copying overload runs: under rule B a CHANGE_FILE in one call
  // decides what FILE_NAME answers in the next.
  return AnswerAppKeyword(context_, rule_, vKeyword, vString);
}

}  // namespace veskolm::appmacro
