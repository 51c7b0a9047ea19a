// The plug-in's runs of single settings.
#include "plugin/PluginRun.h"

#include "common/CommonLibClass.h"
#include "common/base/ProductIdentity.h"
#include "common/base/RaisedError.h"
#include "common/messages/MessageControlClass.h"
#include "common/vb/VbNumber.h"
#include "engine/SettingNodes.h"
#include "engine/VeskoltClass.h"
#include "gui/editorkit/RunOutputsHold.h"
#include "plugin/PluginThreadState.h"
#include "settings/DataSaveLoadClass.h"
#include "settings/IniFilePathClass.h"
#include "settings/SettingsFileText.h"

namespace veskolm::plugin {
namespace {

const char kOptions[] = "オプション設定";

// The option txtMessageMaxLine, as the main program's runs read it: a missing or unreadable
// entry is the error of the run.
std::int16_t MessageMaxLine(const common::StructuredDataPtr& vBasicSet) {
  if (!vBasicSet->Exists(kOptions)) return kDefaultMessageMaxLine;
  const auto options = engine::RequiredThread(vBasicSet, kOptions);
  return common::CInt(engine::RequiredThread(options, "txtMessageMaxLine")->DataValue("Text"));
}

}  // namespace

engine::VeskoltClass& PluginEngine() {
  auto& engine = ThisPluginThread().gcEngine;
  if (!engine) common::RaiseRuntime(common::kErrObjectNotSet, "VeskolmPlugin");
  return *engine;
}

void LoadMainSettings() {
  auto& state = ThisPluginThread();
  auto location = settings::ProductIniFile();
  state.gIniFilePath = location.GetIniFilePathForOpen();
  if (!state.gcBasicSet || !state.gcProcSet || !state.gcProcPropertySet) {
    // One read of the file for whatever is missing.
    const settings::SettingsFileText file(state.gIniFilePath);
    settings::DataSaveLoadClass loader;
    if (!state.gcBasicSet) {
      state.gcBasicSet = common::StructuredDataClass::Create();
      loader.SetData(state.gcBasicSet);
      loader.Load(file, "BasicSet");
    }
    if (!state.gcProcSet) {
      state.gcProcSet = common::StructuredDataClass::Create();
      loader.SetData(state.gcProcSet);
      loader.Load(file, "ProcSet");
    }
    for (const std::string& key : state.gcProcSet->RefDataKey()) {
      loader.LoadOptionOfThreadKey()->AddData("", "\\" + key + "\\");
    }
    if (!state.gcProcPropertySet) {
      state.gcProcPropertySet = common::StructuredDataClass::Create();
      // The loader reads everything for an empty selection; without a setting there is no
      // setting node to read.
      if (loader.LoadOptionOfThreadKey()->Count() > 0) {
        loader.SetData(state.gcProcPropertySet);
        loader.Load(file, "ProcPropertySet");
      }
    }
  }
  state.gIniFilePath = location.IniFilePathForSave();
}

void ReportMissingSetting(const std::string& vKey) {
  ThisPluginThread().gcCommonLib->ErrMsgBox("設定名(" + vKey + ")が存在しません。\r\n"
                                            "プラグイン設定で再設定してください。");
}

void ExecSetting(const std::string& vKey, const std::string& vPluginId) {
  auto& state = ThisPluginThread();
  if (!state.gcProcSet->Exists(vKey)) {
    ReportMissingSetting(vKey);
    return;
  }
  engine::VeskoltClass& engine = *state.gcEngine;
  const auto msg = engine.Msg();
  msg->SetNormalIconNo(1);
  msg->SetErrorIconNo(2);
  msg->SetWarningIconNo(3);
  msg->SetOutputMaxLine(MessageMaxLine(state.gcBasicSet));
  engine.SetLogSet(vKey);
  engine.ExecData()->Clear();
  engine.EntryExecProc(vKey);
  engine.SetPluginId(vPluginId);
  // The result window's list and bars show the run at its pump's pace; all of it once it ends.
  const gui::editorkit::RunOutputsHold hold;
  engine.ExecProc();
}

}  // namespace veskolm::plugin
