// The step-class contract.
#include "engine/StepClass.h"

#include "appmacro/AppKeywordCallback.h"
#include "appmacro/AppMacroReplaceClass.h"
#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/messages/StatusMessageWriter.h"
#include "common/tree/SplitClass.h"
#include "engine/EngineMessages.h"
#include "engine/SetPath.h"
#include "engine/SettingNodes.h"

namespace veskolm::engine {

StepClass::StepClass() = default;

StepClass::~StepClass() = default;

void StepClass::SetSetPath(const std::string& value) {
  setPath_ = value;
  // "\set\step\" splits into "", set, step, "": the set is the second item.
  common::SplitClass split;
  split.SplitD(value, "\\");
  setName_ = SetPathOf(split.ItemCount() >= 2 ? split.Item(2) : std::string());
}

bool StepClass::BeginAction(const std::string& vPathFileName) {
  return StartAction(vPathFileName) && CheckStepCondition();
}

bool StepClass::StartAction(const std::string& vPathFileName) {
  if (setPath_.empty() || vPathFileName.empty()) return false;
  pathFileName_ = vPathFileName;
  common::ClearError();
  return true;
}

bool StepClass::CheckStepCondition() {
  const auto options = Options();
  const auto condition = Condition();
  const std::string switchName(condition.switchControl);
  if (!options->Exists(switchName)) return true;
  if (Control(options, switchName)->DataValue("Value") == "0") return true;
  const std::string result =
      StepMacroReplace(Control(options, std::string(condition.textControl))->DataValue("Text"));
  if (common::ToUpper(result) == "TRUE") return true;
  SendToMsg1AndMsg2(std::string(condition.message) + "結果 = " + result, "OK");
  return false;
}

std::string StepClass::StepMacroReplace(const std::string& vText) {
  appmacro::AppMacroReplaceClass runner;
  return runner.MacroReplace(vText, this);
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
  context.PathFileName = pathFileName_;
  context.NowProcFileNo = nowProcFileNo_;
  context.TotalFileCount = totalFileCount_;
  context.NowProcPage = 0;
  return context;
}

std::string StepClass::MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                                       const std::string& vString) {
  auto context = AnswerContext();
  return appmacro::AnswerAppKeyword(context, appmacro::AppCallbackRule::kRuleA, vKeyword, vString);
}

common::StructuredDataPtr StepClass::Options() const {
  return RequiredThread(detailSet_, setPath_);
}

common::StructuredDataPtr StepClass::Control(const common::StructuredDataPtr& vOptions,
                                             const std::string& vName) {
  return RequiredThread(vOptions, vName);
}

bool StepClass::IsChecked(const common::StructuredDataPtr& vOptions, const std::string& vName) {
  return Control(vOptions, vName)->DataValue("Value") == "1";
}

}  // namespace veskolm::engine
