// Creation, dispatch and nested runs of the application vocabulary.
#include "appmacro/AppMacroReplaceClass.h"

#include "appmacro/AppKeywordCallback.h"
#include "common/CommonLibClass.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {
namespace {

// Nested runs active on this thread, counted across the answerers they pass through.
thread_local int tNestedRuns = 0;
// Set when a run was refused at the limit, until the outermost nested run ends.
thread_local bool tNestingLimitReached = false;

class NestedRun {
 public:
  NestedRun() { ++tNestedRuns; }
  ~NestedRun() {
    if (--tNestedRuns == 0) tNestingLimitReached = false;
  }
  NestedRun(const NestedRun&) = delete;
  NestedRun& operator=(const NestedRun&) = delete;
};

}  // namespace

AppMacroReplaceClass::AppMacroReplaceClass() = default;

AppMacroReplaceClass::AppMacroReplaceClass(AppMacroContext vContext)
    : context_(std::move(vContext)) {}

AppMacroReplaceClass::~AppMacroReplaceClass() = default;

std::string AppMacroReplaceClass::ReplaceCustom(const std::string& vKeyword,
                                                const std::string& vString) {
  const KeywordEntry* entry = FindKeyword(vKeyword);
  if (entry == nullptr) return {};
  if (entry->handler != nullptr) return (this->*entry->handler)(vString);
  return (this->*entry->modeHandler)(vString, std::string(entry->mode));
}

std::string AppMacroReplaceClass::MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                                                  const std::string& vString) {
  AppMacroContext handed = context_;
  handed.NowProcScopeEndPage = 0;
  std::string result = AnswerAppKeyword(handed, AppCallbackRule::kRuleB, vKeyword, vString);
  context_.PathFileName = std::move(handed.PathFileName);
  context_.RefDwFile = std::move(handed.RefDwFile);
  return result;
}

std::string AppMacroReplaceClass::RunNestedMacro(const std::string& vString) {
  // Once a text has run into the limit, every further nested run of the same outermost one is
  // refused at once, without another report: a text that reaches itself twice per level (two
  // GET_G calls of its own name, a macro run for every line of a file) would otherwise repeat
  // its refused innermost runs an exponential number of times before the outermost ends.
  nestedRunCut_ = true;
  if (tNestingLimitReached) return {};
  if (tNestedRuns >= kNestedMacroDepthLimit) {
    tNestingLimitReached = true;
    // A text that reaches itself again (a global text naming itself, a macro file loading
    // itself) would otherwise nest until the stack runs out. The innermost run is refused and
    // reported here, whatever trap the keyword that asked for it has, and the texts around it
    // go on.
    run::RunThreadState& state = run::ThisRunThread();
    state.gErrorCode = run::kStatusMacroError;
    state.gErrorDetail = "マクロの入れ子が" + std::to_string(kNestedMacroDepthLimit) +
                         "段を超えたため、これ以上展開しません。";
    if (!notFoundKeyword_.empty()) state.gErrorDetail += " マクロ = " + notFoundKeyword_;
    run::ReportError();
    state.gErrorRaised = true;
    return {};
  }
  NestedRun nested;
  std::string result = MacroReplace(vString, this);
  nestedRunCut_ = tNestingLimitReached;
  return result;
}

}  // namespace veskolm::appmacro
