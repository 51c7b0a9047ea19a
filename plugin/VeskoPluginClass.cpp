// The plug-in object: creation and release, the documents, the run of a button.
#include "plugin/VeskoPluginClass.h"

#include <exception>

#include "common/CommonLibClass.h"
#include "common/base/ProductIdentity.h"
#include "common/base/RaisedError.h"
#include "common/base/Utf8.h"
#include "common/messages/MessageControlClass.h"
#include "engine/EngineMessages.h"
#include "engine/VeskoltClass.h"
#include "plugin/PluginErrorBoxes.h"
#include "plugin/PluginIdentifiers.h"
#include "plugin/PluginRun.h"
#include "plugin/PluginServices.h"
#include "plugin/PluginSettingsFile.h"
#include "plugin/PluginThreadState.h"
#include "plugin/frmDisplay.h"
#include "plugin/frmPluginSetting.h"
#include "plugin/frmSelectArrangeList.h"

namespace veskolm::plugin {
namespace {

using common::MessageControlClass;
using common::StructuredDataPtr;

bool ButtonConfigured(const StructuredDataPtr& vPluginSet, const std::string& vPluginId) {
  if (vPluginSet->Count() == 0 || !vPluginSet->Exists(kPluginSettingThread)) return false;
  const auto buttons = vPluginSet->Thread(kPluginSettingThread);
  return buttons && buttons->Exists(vPluginId);
}

// Whether the engine's failed load of the setting came from a settings file that no longer
// holds it.
bool MissingFromFile(engine::VeskoltClass& vEngine, const std::string& vKey) {
  return !vEngine.ProcSet() || !vEngine.ProcSet()->Exists(vKey);
}

}  // namespace

VeskoPluginClass::VeskoPluginClass() {
  auto& state = ThisPluginThread();
  // A new object replaces the thread's engine; the one a run is using must stay until the run
  // has ended.
  if (state.gExecFlag) {
    common::Raise(common::kErrCannotCreateObject, "VeskolmPlugin",
                  "処理の実行中はプラグインを作成できません。");
  }
  // The engine's per-thread objects are the thread's, not the engine's: the old engine goes
  // before the new one makes them again.
  state.gcEngine.reset();
  state.gcEngine = std::make_unique<engine::VeskoltClass>();
  state.gcCommonLib = std::make_unique<common::CommonLibClass>();
  state.gExecFlag = false;
  state.gcEngine->SetCallProgramName(common::kCallerPlugin);
}

VeskoPluginClass::~VeskoPluginClass() {
  auto& state = ThisPluginThread();
  state.gcEngine.reset();
  state.gcCommonLib.reset();
  for (StructuredDataPtr* tree : {&state.gcBasicSet, &state.gcProcSet, &state.gcProcPropertySet,
                                  &state.gcPluginSet}) {
    if (*tree) (*tree)->Clear();
    tree->reset();
  }
}

void VeskoPluginClass::SetOwnerHnandle(std::int32_t& vHandle) { mOwnerHandle_ = vHandle; }

void VeskoPluginClass::AddFile(const std::string& vFileName) {
  const PluginServicesScope services;
  engine::VeskoltClass& engine = PluginEngine();
  if (!ThisPluginThread().gcBasicSet) LoadMainSettings();
  if (common::Utf8HasFewerCharacters(vFileName, 4)) return;
  engine.FileList()->CreateThread(vFileName)->AddData(vFileName, engine::kFullPathFileName);
}

void VeskoPluginClass::ExecuteProc(const std::string& vPluginId) {
  const PluginServicesScope services;
  try {
    Execute(vPluginId);
  } catch (...) {
    // Every failure of a run ends here, in the box; the desk hears of none.
    ThisPluginThread().gExecFlag = false;
    ReportError(std::current_exception());
  }
}

void VeskoPluginClass::Execute(const std::string& vPluginId) {
  auto& state = ThisPluginThread();
  LoadMainSettings();
  LoadPluginSettings();
  if (!ButtonConfigured(state.gcPluginSet, vPluginId)) {
    state.gcCommonLib->ErrMsgBox(
        "DocuWorksDeskのメニュー > プラグイン > 設定から、プラグインの設定を行ってください。");
    return;
  }
  if (state.gExecFlag) return;
  engine::VeskoltClass& engine = PluginEngine();
  if (engine.FileList()->Count() == 0) return;

  engine.SetDeskHnandle(mOwnerHandle_);
  const StructuredDataPtr runList = common::StructuredDataClass::Create();
  state.gExecFlag = true;

  const std::string buttonPath = ButtonPath(vPluginId);
  const bool buttonExists = state.gcPluginSet->ExistsOfPath(buttonPath);
  StructuredDataPtr button;
  if (buttonExists) button = state.gcPluginSet->ThreadOfPath(buttonPath);
  bool chosen = false;
  if (buttonExists && button->DataValue("Mode") != kChoiceMode) {
    const std::string defaultSetting = button->DataValue("DefaultSetting");
    if (!defaultSetting.empty() && state.gcProcSet->Exists(defaultSetting)) {
      runList->AddData(defaultSetting);
      chosen = true;
    }
  }
  if (!chosen) ChooseSettings(vPluginId, runList);

  if (runList->Count() == 0) {
    state.gExecFlag = false;
  } else {
    std::string hidden = "0";
    if (buttonExists) {
      hidden = button->Thread(kAutoSaveGroup)->Thread("chkPluginProcResultNoDisp")->DataValue("Value");
    }
    if (hidden != "0") {
      ExecuteHidden(runList, vPluginId);
    } else {
      ShowResultWindow(runList, vPluginId);
    }
  }
  state.gcPluginSet->Clear();
  state.gcPluginSet.reset();
}

void VeskoPluginClass::ExecuteHidden(const StructuredDataPtr& vRunList,
                                     const std::string& vPluginId) {
  PluginWaitCursor waitCursor;
  engine::VeskoltClass& engine = PluginEngine();
  for (std::int16_t i = 1; i <= vRunList->Count(); ++i) {
    const std::string key = vRunList->DataValueOfNumber(i);
    try {
      engine.DefaultLoadSetting(key);
    } catch (const common::RaisedError& error) {
      // Mended: a setting deleted from the settings file since the plug-in read its copy made
      // the engine's load fail with a bare tree error, which ended the whole run; it gets the
      // message for a missing setting, and the next setting runs.
      if (error.Number() != common::kErrTreeKey || !MissingFromFile(engine, key)) throw;
      ReportMissingSetting(key);
      continue;
    }
    const auto msg = engine.Msg();
    msg->RegisterControl("Msg1", nullptr, MessageControlClass::TYPE_NULL, "ALL");
    msg->SetControlPropertyOfLog("Msg1", engine.GetLogOut(key), "ALL");
    msg->SetControlPropertyOfListSequence("Msg1", false, "ALL");
    ExecSetting(key, vPluginId);
  }
  ThisPluginThread().gExecFlag = false;
  waitCursor.Restore();
}

std::string VeskoPluginClass::GetNewPluginID() {
  const PluginServicesScope services;
  try {
    return IssuePluginId();
  } catch (...) {
    ReportError(std::current_exception());
  }
  return {};
}

std::int32_t VeskoPluginClass::DispPluginSetting(const std::string& vPluginId) {
  const PluginServicesScope services;
  try {
    auto& state = ThisPluginThread();
    LoadMainSettings();
    LoadPluginSettings();
    ShowPluginSetting(vPluginId);
    std::int32_t confirmed = 0;
    if (!state.gSettingCancelFlag) {
      SavePluginSettings();
      confirmed = 1;
    }
    // A cancelled dialog's changes go with the tree; the next request reads the file again.
    state.gcPluginSet->Clear();
    state.gcPluginSet.reset();
    return confirmed;
  } catch (...) {
    ReportError(std::current_exception());
  }
  return 0;
}

void VeskoPluginClass::ReleasePluginID(const std::string& vPluginId) {
  const PluginServicesScope services;
  try {
    ForgetPluginId(vPluginId);
  } catch (...) {
    ReportError(std::current_exception());
  }
}

}  // namespace veskolm::plugin
