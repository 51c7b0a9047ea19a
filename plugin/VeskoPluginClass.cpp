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
#include "plugin/PendingParts.h"
#include "plugin/PluginRun.h"
#include "plugin/PluginServices.h"
#include "plugin/frmDisplay.h"
#include "plugin/PluginSettingsFile.h"
#include "plugin/PluginThreadState.h"

namespace veskolm::plugin {
namespace {

using common::MessageControlClass;
using common::StructuredDataPtr;

const char kPluginSetting[] = "PluginSetting";
const char kChoiceMode[] = "設定選択画面";

// The error box of the plug-in's methods: the error's number, " : " and its description.
void ReportError(const std::exception_ptr& vError) {
  auto& state = ThisPluginThread();
  const std::string text = engine::ErrorNumberAndText(vError);
  if (state.gcCommonLib) {
    state.gcCommonLib->ErrMsgBox(text);
  } else {
    common::CommonLibClass().ErrMsgBox(text);
  }
}

std::string ButtonPath(const std::string& vPluginId) {
  return std::string("\\") + kPluginSetting + "\\" + vPluginId + "\\";
}

bool ButtonConfigured(const StructuredDataPtr& vPluginSet, const std::string& vPluginId) {
  if (vPluginSet->Count() == 0 || !vPluginSet->Exists(kPluginSetting)) return false;
  const auto buttons = vPluginSet->Thread(kPluginSetting);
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
  engine.FileList()->CreateThread(vFileName)->AddData(vFileName, "フルパスファイル名");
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
  if (!chosen) {
    const StructuredDataPtr picked = ChooseSettings(vPluginId);
    for (std::int16_t i = 1; i <= picked->Count(); ++i) runList->AddData(picked->DataValueOfNumber(i));
  }

  if (runList->Count() == 0) {
    state.gExecFlag = false;
  } else {
    std::string hidden = "0";
    if (buttonExists) {
      hidden = button->Thread("自動保存項目")->Thread("chkPluginProcResultNoDisp")->DataValue("Value");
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
    RaisePartMissing("ボタン識別子の発行 (GetNewPluginID)");
  } catch (...) {
    ReportError(std::current_exception());
  }
  return {};
}

std::int32_t VeskoPluginClass::DispPluginSetting(const std::string& vPluginId) {
  const PluginServicesScope services;
  try {
    ShowPluginSetting(vPluginId);
  } catch (...) {
    ReportError(std::current_exception());
  }
  return 0;
}

void VeskoPluginClass::ReleasePluginID(const std::string&) {
  const PluginServicesScope services;
  try {
    RaisePartMissing("ボタンの削除 (ReleasePluginID)");
  } catch (...) {
    ReportError(std::current_exception());
  }
}

}  // namespace veskolm::plugin
