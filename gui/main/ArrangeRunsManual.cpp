// ArrangeRuns: the manual-run command and the manual run of one setting over the file list.
#include <exception>

#include "common/base/ThreadSeams.h"
#include "common/base/TrimBlanks.h"
#include "common/base/UiServices.h"
#include "common/vb/VbNumber.h"
#include "engine/EngineMessages.h"
#include "engine/SetPath.h"
#include "engine/SettingNodes.h"
#include "engine/VeskoltClass.h"
#include "gui/main/ArrangeRuns.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/modMain.h"

namespace veskolm::gui::main {
namespace {

const char kNoDialogPath[] = "\\オプション設定\\chkManualSetSelectNoDisp\\";

// The key of the setting at the 0-based position of ProcSet; empty outside it.
std::string SettingKeyAt(int vPosition) {
  const auto& procSet = ThisProgram().gcProcSet;
  if (vPosition < 0 || vPosition >= procSet->Count()) return {};
  return procSet->DataKeyOfNumber(static_cast<std::int16_t>(vPosition + 1));
}

}  // namespace

void ArrangeRuns::mnuExecProc_Click() {
  if (mHost_.ExecFlag()) return;
  try {
    mHost_.SetExecFlag(true);
    mHost_.SetExecMode("NowExec");
    const auto& basicSet = ThisProgram().gcBasicSet;
    std::string noDialog = "0";
    if (basicSet->ExistsOfPath(kNoDialogPath)) {
      noDialog = basicSet->ThreadOfPath(kNoDialogPath)->DataValue("Value");
    }
    std::string setKey;
    if (noDialog != "1") {
      const std::vector<int> selected = mHost_.SelectArrangeList();
      if (!selected.empty()) setKey = SettingKeyAt(selected.front());
    } else {
      const auto options = engine::RequiredThread(basicSet, "オプション設定");
      const std::int16_t position = common::CInt(
          engine::RequiredThread(options, "cboDefaultManualSet")->DataValue("ListIndex"));
      setKey = SettingKeyAt(position);
    }
    if (!setKey.empty()) ExecManualArrange(setKey);
    mHost_.SetExecFlag(false);
    mHost_.SetExecMode("Normal");
  } catch (...) {
    const std::string text = engine::ErrorNumberAndText(std::current_exception());
    mHost_.SetExecFlag(false);
    mHost_.SetExecMode("Normal");
    common::Ui().MessageBox(text, kProgramTitle, common::msgbox::kOkOnly);
  }
}

void ArrangeRuns::ExecManualArrange(const std::string& vSetKey) {
  mSetName_ = engine::SetPathOf(vSetKey);
  mEngine_.ExecData()->Clear();
  mEngine_.AnalyzeData()->Clear();
  mEngine_.FileList()->Clear();
  // The engine empties the trees it still holds when it reads the settings anew; after a failed
  // scheduled run those are the trees cached for the scheduled runs, which must stay.
  mEngine_.SetBasicSet(nullptr);
  mEngine_.SetProcSet(nullptr);
  mEngine_.SetProcPropertySet(nullptr);
  mEngine_.SetDetailSet(nullptr);
  mEngine_.LoadSetting(ThisProgram().gIniFilePath, vSetKey);
  SetMessageOutput(vSetKey);
  mEngine_.SetCallProgramName(engine::VeskoltClass::kCallerManual);
  const auto& fileList = mEngine_.FileList();
  for (const FileListRow& row : mHost_.FileListRows()) {
    if (!common::TrimBlanks(row.status).empty()) continue;
    const std::string path = row.folder + row.text;
    fileList->CreateThread(path)->AddData(path, engine::kFullPathFileName);
  }
  if (fileList->Count() >= 1) ExecArrangeProc(vSetKey, "Manual");
  DisconnectMessageEvents();
}

}  // namespace veskolm::gui::main
