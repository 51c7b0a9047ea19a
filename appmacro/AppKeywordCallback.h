// How the objects that start an evaluation answer the application keywords in it: each call
// goes to a fresh AppMacroReplaceClass filled with the caller's context, and the status the
// handler leaves decides what replaces the call and is reported at once. The engine, its steps,
// the main window and nested runs all answer this way; they differ in the context they hand
// in and in the rule.
#pragma once

#include <string>

#include "appmacro/AppMacroContext.h"
#include "macro/MacroReplaceCallback.h"

namespace veskolm::appmacro {

enum class AppCallbackRule {
  // Any non-zero status leaves the call in the text as "{" + call text + "}". The engine, the
  // steps other than the macro step, the main window's run condition.
  kRuleA,
  // Status 1 leaves the call in the text, any other non-zero status gives the empty text, and
  // PathFileName and RefDwFile come back from the answerer (CHANGE_FILE, PUT_BACK_FILE and the
  // document keywords change them). The macro step and nested runs.
  kRuleB,
};

// Answers one keyword call: a fresh answerer with a copy of vContext dispatches it; under rule B
// its PathFileName and RefDwFile are copied back into vContext; the replacement follows the
// rule; a non-zero status is reported (run::ReportError) and gErrorRaised set. An error that
// a handler without an error trap raises passes through unchanged.
std::string AnswerAppKeyword(AppMacroContext& vContext, AppCallbackRule vRule,
                             const std::string& vKeyword, const std::string& vString);
// The same for a context made for this one call: the answerer takes it over instead of a copy,
// and nothing comes back from it.
std::string AnswerAppKeyword(AppMacroContext&& vContext, AppCallbackRule vRule,
                             const std::string& vKeyword, const std::string& vString);

// Answers the call when its keyword only reads the file and its place in the run (FILE_NAME,
// BASE_FILE_NAME, ...): with what an answerer with those values answers, status 0 and nothing
// reported. False, with nothing done, for any other keyword. AnswerAppKeyword answers such calls
// this way; a caller that makes its context for each call may ask here first.
bool AnswerFileKeyword(const AppFileContext& vFile, const std::string& vKeyword,
                       std::string& vResult);

// A callback over a context of its own, for a caller that has nothing else to answer with: it
// answers every keyword with AnswerAppKeyword.
class AppKeywordCallback : public macro::MacroReplaceCallback {
 public:
  AppKeywordCallback(AppMacroContext vContext, AppCallbackRule vRule);

  AppMacroContext& Context() { return context_; }
  const AppMacroContext& Context() const { return context_; }
  AppCallbackRule Rule() const { return rule_; }

  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override;

 private:
  AppMacroContext context_;
  AppCallbackRule rule_;
};

}  // namespace veskolm::appmacro
