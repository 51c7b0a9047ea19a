// VeskoltClass: loading the settings trees, finding and entering settings, the log options and
// the run condition of a setting, and the engine's own macro evaluation.
#include <utility>

#include "appmacro/AppKeywordCallback.h"
#include "appmacro/AppMacroReplaceClass.h"
#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/messages/MessageControlClass.h"
#include "common/vb/VbNumber.h"
#include "engine/PluginSetting.h"
#include "engine/SetPath.h"
#include "engine/SettingNodes.h"
#include "engine/VeskoltClass.h"
#include "settings/DataSaveLoadClass.h"
#include "settings/IniFilePathClass.h"
#include "settings/SettingsFileText.h"

namespace veskolm::engine {
namespace {

using common::StructuredDataPtr;

const char* const kSections[] = {"BasicSet", "ProcSet", "ProcPropertySet", "DetailSet"};

// A tree the member needs; 91 while none is held, as for any object that was never set.
const StructuredDataPtr& Required(const StructuredDataPtr& tree) {
  if (!tree) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
  return tree;
}

// Whether the option thread of a group of option buttons is chosen; a missing thread is not.
bool OptionChosen(const StructuredDataPtr& group, const std::string& option) {
  return group->Exists(option) && OptionIsTrue(group, option);
}


}  // namespace

StructuredDataPtr VeskoltClass::GetProcList() {
  if (mProcList_)
    mProcList_->Clear();
  else
    mProcList_ = common::StructuredDataClass::Create();
  const auto& procSet = Required(mProcSet_);
  for (std::int16_t i = 1; i <= procSet->Count(); ++i) {
    const auto node = RequiredThread(mProcPropertySet_, SetPathOf(procSet->DataKeyOfNumber(i)));
    const std::string text = node->DataValue("Text");
    mProcList_->AddData(text, text);
  }
  return mProcList_;
}

// The search of the engine's own callers: it walks every node of ProcPropertySet, steps' nodes
// included, so a setting is known by its node-type code "Image" "1", as the settings editor
// writes it. VeskolmCmd does not use it: it walks the keys of ProcSet, which are settings by being
// there, and asks their nodes only for the name (cmd/FindSetKey.h), so that a settings file
// written by hand without "Image" entries finds its setting there.
std::string VeskoltClass::SearchProcName(const std::string& vName) {
  const auto& properties = Required(mProcPropertySet_);
  for (std::int16_t i = 1; i <= properties->Count(); ++i) {
    const std::string key = properties->DataKeyOfNumber(i);
    const auto node = properties->ThreadOfNumber(i);
    if (!node) continue;
    if (node->DataValue("Text") == vName && node->DataValue("Image") == "1") {
      return key.size() >= 2 ? key.substr(1, key.size() - 2) : std::string();
    }
  }
  return {};
}

void VeskoltClass::EntryExecProc(const std::string& vName) {
  mExecSetPath_ = SetPathOf(vName);
  if (!Required(mProcSet_)->Exists(vName)) return;
  const auto steps = RequiredThread(mProcSet_, vName);
  auto entered = mExecData_->CreateThread(vName);
  for (std::int16_t i = 1; i <= steps->Count(); ++i) entered->AddData(steps->DataKeyOfNumber(i));
}

void VeskoltClass::AllLoadSetting(const std::string& vFimeName, bool vNotCreate) {
  StructuredDataPtr* trees[] = {&mBasicSet_, &mProcSet_, &mProcPropertySet_, &mDetailSet_};
  if (!vNotCreate) {
    for (std::size_t i = 0; i < std::size(trees); ++i) {
      *trees[i] = common::StructuredDataClass::Create();
      mMadeSettings_[i] = trees[i]->get();
    }
  }
  const settings::SettingsFileText file(vFimeName);
  settings::DataSaveLoadClass loader;
  for (std::size_t i = 0; i < std::size(trees); ++i) {
    if (!*trees[i]) continue;
    loader.SetData(*trees[i]);
    loader.Load(file, kSections[i]);
  }
}

void VeskoltClass::LoadSetting(const std::string& vFimeName, const std::string& vSetName) {
  StructuredDataPtr* trees[] = {&mBasicSet_, &mProcSet_, &mProcPropertySet_, &mDetailSet_};
  for (std::size_t i = 0; i < std::size(trees); ++i) {
    // Trees a caller handed over stay as they were: only the engine's own are emptied.
    if (*trees[i] && trees[i]->get() == mMadeSettings_[i]) (*trees[i])->Clear();
    *trees[i] = common::StructuredDataClass::Create();
    mMadeSettings_[i] = trees[i]->get();
  }
  // One read of the file for its four sections.
  const settings::SettingsFileText file(vFimeName);
  settings::DataSaveLoadClass loader;
  loader.SetData(mBasicSet_);
  loader.Load(file, "BasicSet");

  const auto& selection = loader.LoadOptionOfThreadKey();
  if (!vSetName.empty()) selection->AddData(vSetName, vSetName);
  loader.SetData(mProcSet_);
  loader.Load(file, "ProcSet");

  if (!vSetName.empty()) {
    const auto set = RequiredThread(mProcSet_, vSetName);
    selection->AddData(SetPathOf(vSetName), SetPathOf(vSetName));
    for (std::int16_t i = 1; i <= set->Count(); ++i) {
      const auto step = set->ThreadOfNumber(i);
      if (!step) continue;
      const std::string path = step->GetPathOfKey();
      selection->AddData(path, path);
    }
  }
  loader.SetData(mProcPropertySet_);
  loader.Load(file, "ProcPropertySet");
  loader.SetData(mDetailSet_);
  loader.Load(file, "DetailSet");
}

void VeskoltClass::DefaultLoadSetting(const std::string& vSetName) {
  LoadSetting(settings::ProductIniFile().GetIniFilePathForOpen(), vSetName);
}

bool VeskoltClass::GetLogOut(const std::string& vName) {
  const std::string setPath = SetPathOf(vName);
  if (!Required(mDetailSet_)->Exists(setPath)) return false;
  return RequiredThread(RequiredThread(mDetailSet_, setPath), "chkProcLogSw")->DataValue("Value") ==
         "1";
}

bool VeskoltClass::SetLogSet(const std::string& vName) {
  mSetName_ = SetPathOf(vName);
  const auto options = RequiredThread(mDetailSet_, mSetName_);
  if (RequiredThread(options, "chkProcLogSw")->DataValue("Value") != "1") return false;

  const auto msg = Msg();
  if (!msg) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
  const auto& log = msg->RefLogOutClass();
  if (!log) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
  const auto period = RequiredThread(options, "optLogAppendMode");
  if (OptionChosen(period, "0"))
    log->SetCycle("DAY");
  else if (OptionChosen(period, "1"))
    log->SetCycle("MONTH");
  else if (OptionChosen(period, "2"))
    log->SetCycle("YEAR");
  const auto mode = RequiredThread(options, "optLogMode");
  if (OptionChosen(mode, "0"))
    log->SetMode("CYCLIC");
  else if (OptionChosen(mode, "1"))
    log->SetMode("DATE");
  log->SetMaxLine(common::CLng(RequiredThread(options, "txtLogMaxLine")->DataValue("Text")));

  msg->SetLogFileName(MacroReplace(RequiredThread(options, "txtLogFileName")->DataValue("Text")));
  msg->SetErrLogFileName(
      MacroReplace(RequiredThread(options, "txtErrorLogFileName")->DataValue("Text")));
  return true;
}

bool VeskoltClass::CheckCondition(const std::string& vName) {
  mSetName_ = SetPathOf(vName);
  const auto options = RequiredThread(mDetailSet_, mSetName_);
  if (!options->Exists("chkScheduleCondition")) return true;
  if (RequiredThread(options, "chkScheduleCondition")->DataValue("Value") == "0") return true;
  const std::string result =
      MacroReplace(RequiredThread(options, "txtScheduleCondition")->DataValue("Text"));
  return common::ToUpper(result) == "TRUE";
}

std::string VeskoltClass::MacroReplace(const std::string& vTargetText) {
  appmacro::AppMacroReplaceClass runner;
  return runner.MacroReplace2(vTargetText, this);
}

std::string VeskoltClass::MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                                          const std::string& vString) {
  appmacro::AppMacroContext context;
  context.SetName = mSetName_;
  context.BasicSet = mBasicSet_;
  context.ProcPropertySet = mProcPropertySet_;
  return appmacro::AnswerAppKeyword(std::move(context), appmacro::AppCallbackRule::kRuleA, vKeyword,
                                    vString);
}

}  // namespace veskolm::engine
