// The step-class contract.
#include "engine/StepClass.h"

#include "appmacro/AppKeywordCallback.h"
#include "appmacro/AppMacroReplaceClass.h"
#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "engine/EngineMessages.h"
#include "engine/SetPath.h"
#include "engine/SettingNodes.h"
#include "run/StatusMessageWriter.h"

namespace veskolm::engine {

// Keeps what a step is told about its file and settings, and decides whether its action may start.
// The setters fill this context first; BeginAction then records the file's path and tests the run
// condition. Texts evaluated on the way call back into MacroReplaceClass_ReplaceCustom, which
// answers keywords from the same context. The path must therefore be stored before a text is
// evaluated, or file keywords would answer with the previous file.
StepClass::StepClass() = default;

StepClass::~StepClass() = default;

void StepClass::SetSetPath(const std::string& value) {
  setPath_ = value;
  // The kept node was found under the old path. A new path with an unchanged DetailSet would
  // otherwise go on answering with the old step's node.
  options_.Forget();
  // "\set\step\": the set is what lies between the first and the second backslash.
  const std::size_t first = value.find('\\');
  std::string set;
  if (first != std::string::npos) {
    const std::size_t second = value.find('\\', first + 1);
    // For "\A\B\" first is 0 and second is 2, so one character from index 1 gives "A". For "\A"
    // second is npos, which as a length takes the rest of the text.
    set = value.substr(first + 1, second == std::string::npos ? second : second - first - 1);
  }
  setName_ = SetPathOf(set);
}

bool StepClass::BeginAction(const std::string& vPathFileName) {
  return StartAction(vPathFileName) && CheckStepCondition();
}

bool StepClass::StartAction(const std::string& vPathFileName) {
  if (setPath_.empty() || vPathFileName.empty()) return false;
  pathFileName_ = vPathFileName;
  // Reached only when the action starts: a refused start leaves both the earlier path and the
  // earlier status as they were.
  run::ClearError();
  return true;
}

bool StepClass::CheckStepCondition() {
  const auto options = Options();
  const auto condition = Condition();
  const auto& switchControl = conditionSwitch_.Optional(options, condition.switchControl);
  // The text control is not looked up when the switch is absent or "0". Any other value, even an
  // empty one, counts as on.
  if (!switchControl || conditionSwitch_.Entry(switchControl, "Value") == "0") return true;
  const std::string text = conditionText_.Entry(options, condition.textControl, "Text");
  const std::string result = StepMacroReplace(text);
  if (common::ToUpper(result) == "TRUE") return true;
  SendToMsg1AndMsg2(std::string(condition.message) + "結果 = " + result, "OK");
  return false;
}

std::string StepClass::StepMacroReplace(const std::string& vText) {
  return appmacro::AppMacroReplaceClass::MacroReplace(vText, this);
}

appmacro::AppMacroContext StepClass::AnswerContext() const {
  appmacro::AppMacroContext context;
  context.SetName = setName_;
  context.SetPath = setPath_;
  context.BasicSet = basicSet_;
  context.DetailSet = detailSet_;
  context.ProcPropertySet = procPropertySet_;
  context.AnalyzeData = analyzeData_;
  context.UserData = userData_;
  context.PathFileName = AnswerPathFileName();
  context.NowProcFileNo = nowProcFileNo_;
  context.TotalFileCount = totalFileCount_;
  context.NowProcPage = 0;
  return context;
}

std::string StepClass::MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                                       const std::string& vString) {
  // A keyword that only reads the file needs nothing else of the context: a step's folder and
  // name texts ask for the file's name for every file.
  if (std::string answer; appmacro::AnswerFileKeyword(
          {AnswerPathFileName(), nowProcFileNo_, totalFileCount_}, vKeyword, answer)) {
    return answer;
  }
  return appmacro::AnswerAppKeyword(AnswerContext(), appmacro::AppCallbackRule::kRuleA, vKeyword,
                                    vString);
}

common::StructuredDataPtr StepClass::Options() const {
  return options_.Get(detailSet_, [this](const common::StructuredDataPtr& vDetailSet) {
    return RequiredThread(vDetailSet, setPath_);
  });
}

common::StructuredDataPtr StepClass::Control(const common::StructuredDataPtr& vOptions,
                                             const std::string& vName) {
  return RequiredThread(vOptions, vName);
}

bool StepClass::IsChecked(const common::StructuredDataPtr& vOptions, const std::string& vName) {
  // Stricter than the run-condition switch: only "1" is on here, while an empty value is off.
  return Control(vOptions, vName)->DataValue("Value") == "1";
}

}  // namespace veskolm::engine
