// ArrangeRuns: the scheduled run of one setting, the search of its monitored folders, its run
// condition and the keyword callback of both.
#include <unistd.h>

#include <cstdint>
#include <exception>

#include "appmacro/AppMacroReplaceClass.h"
#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/files/DirClass.h"
#include "common/messages/MessageControlClass.h"
#include "engine/AppFileListClass.h"
#include "engine/EngineMessages.h"
#include "engine/SetPath.h"
#include "engine/SettingNodes.h"
#include "engine/VeskoltClass.h"
#include "gui/main/ArrangeRuns.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/SettingDetail.h"
#include "run/RunThreadState.h"
#include "run/StatusMessageWriter.h"

namespace veskolm::gui::main {
namespace {

using common::StructuredDataPtr;

constexpr double kFolderRetrySeconds = 3;
// The folders searched when the setting names no patterns of its own.
const char kDefaultPattern[] = "*.xdw";

// The setting key of a "\" + key + "\" node name.
std::string SetKeyOf(const std::string& vSetName) {
  // Takes off the two separators that SetPathOf puts around a key: "\A1\" has 4 characters, so
  // substr(1, 2) gives "A1". Below two characters the unsigned size() - 2 would wrap around, so
  // such text is returned as it is.
  return vSetName.size() < 2 ? vSetName : vSetName.substr(1, vSetName.size() - 2);
}

// vLabel is the last stage entered. GatherInputFiles and SearchMonitorFolder change the caller's
// label by reference, so the text also names a stage inside the search.
std::string MonitorErrorText(const std::string& vLabel, const std::exception_ptr& vError) {
  return "フォルダ監視処理 位置 = " + vLabel + " : " + engine::ErrorNumberAndText(vError);
}

}  // namespace

void ArrangeRuns::ExecAutoArrange(const std::string& vSetKey) {
  std::string label = "ExecAutoArrange開始";
  try {
    // Has to be set before the run condition is evaluated, because the keyword callback reads
    // mSetName_ to know which setting it answers for.
    mSetName_ = engine::SetPathOf(vSetKey);
    // A run that failed skipped the clearing further down. In tree mode the count is that of the
    // whole FileList, so entries left in it would be counted and processed again with this run's
    // files.
    mEngine_.ExecData()->Clear();
    mEngine_.AnalyzeData()->Clear();
    mEngine_.FileList()->Clear();
    // A condition that does not hold ends the run without a message of its own, before the
    // settings are handed over or the setting's log is connected.
    if (!CheckScheduleCondition(vSetKey)) {
      DisconnectMessageEvents();
      return;
    }
    mEngine_.SetCallProgramName(engine::VeskoltClass::kCallerSchedule);
    HandCachedSettings(label);

    label = "リストビューとログ設定の登録";
    SetMessageOutput(vSetKey);

    const auto detail = SettingDetail(vSetKey);
    bool treeMode = true;
    // The engine object outlives the run, so the path of an earlier database-mode run is taken out
    // first. mDbFilePath_ keeps its value, since it stands for the last database used.
    mEngine_.SetDbFilePath("");
    // A setting without optProcFileListType stays in tree mode.
    if (detail->Exists("optProcFileListType") &&
        engine::OptionIsTrue(engine::RequiredThread(detail, "optProcFileListType"), "1")) {
      treeMode = false;
      mDbFilePath_ = GetFileListDbPath();
      mEngine_.SetDbFilePath(mDbFilePath_);
    }
    const std::int32_t count = GatherInputFiles(vSetKey, label, detail, treeMode);

    PanelTextOut("");
    // With no input files neither the engine nor the mail check runs, as the mail is considered
    // inside ExecArrangeProc. The closing steps below are carried out in both cases.
    if (count > 0) {
      label = "処理実行前";
      ExecArrangeProc(vSetKey, "Schedule");
    }

    label = "処理実行後";
    // Gives up only the engine's share of the trees. The members of this object keep them alive
    // for the next scheduled run, and a later load by the engine can no longer empty them.
    mEngine_.SetBasicSet(nullptr);
    mEngine_.SetProcSet(nullptr);
    mEngine_.SetProcPropertySet(nullptr);
    mEngine_.SetDetailSet(nullptr);
    PanelTextOut("メモリの開放中");
    mEngine_.FileList()->Clear();
    PanelTextOut("");
    DisconnectMessageEvents();
  } catch (...) {
    ReportMonitorError(vSetKey, MonitorErrorText(label, std::current_exception()));
  }
}

void ArrangeRuns::HandCachedSettings(std::string& vLabel) {
  // mBasicSet_ stands for all four trees, because they are cached together below.
  if (mBasicSet_) {
    vLabel = "設定の参照をセット";
  } else {
    vLabel = "設定の読み込み";
    const StructuredDataPtr trees[] = {
        common::StructuredDataClass::Create(), common::StructuredDataClass::Create(),
        common::StructuredDataClass::Create(), common::StructuredDataClass::Create()};
    // The engine loads into the trees it holds, so the new ones must be set before AllLoadSetting.
    mEngine_.SetBasicSet(trees[0]);
    mEngine_.SetProcSet(trees[1]);
    mEngine_.SetProcPropertySet(trees[2]);
    mEngine_.SetDetailSet(trees[3]);
    mEngine_.AllLoadSetting(ThisProgram().gIniFilePath, true);
    // Mended: the trees were cached before they were loaded, so a settings file that could not
    // be read once left every later scheduled run on empty settings until monitoring was
    // switched on again. They are kept only once loaded; a failed load is tried again.
    mBasicSet_ = trees[0];
    mProcSet_ = trees[1];
    mProcPropertySet_ = trees[2];
    mDetailSet_ = trees[3];
    // The engine already holds these trees from the calls above, so handing them over again is not
    // needed.
    return;
  }
  mEngine_.SetBasicSet(mBasicSet_);
  mEngine_.SetProcSet(mProcSet_);
  mEngine_.SetProcPropertySet(mProcPropertySet_);
  mEngine_.SetDetailSet(mDetailSet_);
}

// In database mode mFileList_ lives only for this search: it is created here, filled through
// FindFile while the folders are searched, and released once the records are counted. In tree mode
// it is not touched.
std::int32_t ArrangeRuns::GatherInputFiles(const std::string& vSetKey, std::string& vLabel,
                                           const StructuredDataPtr& vDetail, bool vTreeMode) {
  if (!vTreeMode) {
    mFileList_ = std::make_unique<engine::AppFileListClass>();
    // The same file that ExecAutoArrange has handed to the engine, as the name is built again from
    // the same data folder and process id.
    mFileList_->CreateDatabase(GetFileListDbPath());
    mFileList_->BeginTransaction();
    mFileList_->ClearAll();
    // Fetched once before the search, since FindFile enters every file under this number.
    mProcNo_ = mFileList_->GetProcNo(engine::AppFileListClass::kInputFileList);
  }
  const auto folders =
      engine::RequiredThread(engine::RequiredThread(vDetail, "lstScheduleFolder"), "List");
  for (const std::string& key : folders->RefDataKey()) {
    // A folder that fails is reported inside the call, so the count returned below can come from
    // the remaining folders alone.
    SearchMonitorFolder(vSetKey, vLabel, vDetail, folders->DataValue(key), vTreeMode);
  }
  if (vTreeMode) return mEngine_.FileList()->Count();
  // The order matters: the entries are committed first, then counted, and only then is the object
  // that does both released.
  mFileList_->Commit();
  const std::int32_t count = mFileList_->GetFileListRecordCount(
      mFileList_->GetProcNo(engine::AppFileListClass::kInputFileList));
  mFileList_.reset();
  return count;
}

void ArrangeRuns::SearchMonitorFolder(const std::string& vSetKey, std::string& vLabel,
                                      const StructuredDataPtr& vDetail,
                                      const std::string& vFolder, bool vTreeMode) {
  common::DirClass dir;
  try {
    vLabel = "検索ループ";
    dir.SetFileName(kDefaultPattern);
    if (IsChecked(vDetail, "chkScheduleTargetExt")) {
      dir.SetFileName(
          engine::RequiredThread(vDetail, "txtScheduleTargetExt")->DataValue("Text"));
    }
    // vFolder is macro text, so keywords in it are answered through the callback for the setting
    // in mSetName_.
    dir.SetPathName(ReplaceMacroText(vFolder));
    dir.SetSubDirSearchFlag(IsChecked(vDetail, "chkScheduleSubFolder"));
    PanelTextOut(dir.PathName() + "を検索中");
    vLabel = "ファイル検索前";
    if (!vTreeMode) {
      // Passing this object makes the search hand its finds to FindFile, so no name list is read
      // afterwards as in tree mode.
      dir.SerchFileName(dir.FileName(), dir.PathName(), "", this);
      vLabel = "ファイル検索後";
      return;
    }
    dir.SerchFileName();
    vLabel = "ファイル検索後";
    const auto names = dir.FileList();
    const auto folders = dir.PathList();
    const auto& fileList = mEngine_.FileList();
    // The two lists run in parallel: entry i of one is the folder of entry i of the other. They
    // are joined without a separator, so "/in/" and "a.xdw" give "/in/a.xdw".
    for (std::size_t i = 0; i < names->size(); ++i) {
      const std::string path = (*folders)[i] + (*names)[i];
      // The full path is the key in FileList. A path that is already there, for instance when a
      // monitored folder lies inside another one searched with its subfolders, is reported and
      // skipped, and the first entry stays.
      if (fileList->Exists(path)) {
        mEngine_.Msg()->MessageOut(
            "全角半角のみが違う同一ファイルを同時に処理できません。FileName = " + path, "Msg1",
            "ERR");
        continue;
      }
      fileList->CreateThread(path)->AddData(path, engine::kFullPathFileName);
    }
  } catch (...) {
    // A platform error 52 (a bad folder name) has no counterpart here: a folder that cannot be
    // searched is the search's 6800, which takes the general form.
    ReportMonitorError(vSetKey, MonitorErrorText(vLabel, std::current_exception()));
  }
}

// Works only while GatherInputFiles holds a database-mode list open; outside that time it raises.
void ArrangeRuns::FindFile(const std::string& vFileName, const std::string& vPathName) {
  if (!mFileList_) common::RaiseRuntime(common::kErrObjectNotSet, "Veskolm");
  mFileList_->AddFileList(mProcNo_, vPathName, vFileName, mFileNo_);
  // Checked before the increment, because signed overflow is undefined in C++. The file numbered
  // INT32_MAX has been entered by then; the error comes in place of the next number.
  if (mFileNo_ == INT32_MAX) common::RaiseRuntime(common::kErrOverflow, "Veskolm");
  ++mFileNo_;
  common::PumpMessages();
}

std::string ArrangeRuns::GetFileListDbPath() {
  std::string folder = common::DirClass::AddYen(ThisProgram().gMyAppDataPath) + "temp/filelist";
  if (!common::DirClass::ExistsDir(folder)) {
    folder = common::DirClass::CreateFolder(folder, kFolderRetrySeconds);
  }
  // The process id keeps programs running at the same time on separate databases: process 1234
  // uses "Veskolm_FileList_1234.db".
  return folder + "/Veskolm_FileList_" + std::to_string(::getpid()) + ".db";
}

bool ArrangeRuns::CheckScheduleCondition(const std::string& vSetKey) {
  const auto detail = SettingDetail(vSetKey);
  if (!detail->Exists("chkScheduleCondition")) return true;
  // A switched-off condition counts as holding, whatever text is still stored for it.
  if (engine::RequiredThread(detail, "chkScheduleCondition")->DataValue("Value") == "0") {
    return true;
  }
  const std::string result = ReplaceMacroText(
      engine::RequiredThread(detail, "txtScheduleCondition")->DataValue("Text"));
  // The whole result must be the word: "True" holds, while "1", an empty result or "TRUE" with a
  // blank after it does not.
  return common::ToUpper(result) == "TRUE";
}

// Serves the monitored folder names as well as the run condition. Each call has a runner of its
// own, so nothing carries over between texts.
std::string ArrangeRuns::ReplaceMacroText(const std::string& vText) {
  appmacro::AppMacroReplaceClass runner;
  return runner.MacroReplace2(vText, this);
}

// Answers from the program's own trees and not from the cached members, because the run condition
// is evaluated before HandCachedSettings has filled those.
std::string ArrangeRuns::MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                                         const std::string& vString) {
  const MainProgramState& program = ThisProgram();
  appmacro::AppMacroReplaceClass answerer;
  answerer.SetSetName(mSetName_);
  answerer.SetBasicSet(program.gcBasicSet);
  answerer.SetProcPropertySet(program.gcProcPropertySet);
  const std::string result = answerer.ReplaceCustom(vKeyword, vString);

  run::RunThreadState& state = run::ThisRunThread();
  // ReplaceCustom reports a failed keyword through this thread's run state, so the code has to be
  // looked at after the call even though nothing was thrown.
  if (state.gErrorCode == run::kStatusSuccess) return result;
  // Mended: the failed keyword used to be reported to a message object with no outputs, so a
  // misspelt run condition or folder name silently kept the setting from ever running. It is
  // a failure of the monitoring run like the others.
  const std::string message = run::PendingErrorMessage();
  // Reset only after the message has been fetched. Left in place, the code would make the next
  // keyword answered on this thread look failed too.
  state.gErrorCode = run::kStatusSuccess;
  state.gErrorDetail.clear();
  state.gErrorRaised = true;
  if (!message.empty()) ReportMonitorError(SetKeyOf(mSetName_), message);
  return answerer.NotFoundKeyword();
}

// Output is the default: a missing DetailSet, setting or control lets the message through. Only an
// existing control with a value other than "0" holds it back.
void ArrangeRuns::ReportMonitorError(const std::string& vSetKey, const std::string& vMessage) {
  const auto& detailSet = ThisProgram().gcDetailSet;
  const std::string path = engine::SetPathOf(vSetKey);
  if (detailSet && detailSet->Exists(path)) {
    const auto detail = detailSet->Thread(path);
    if (detail && detail->Exists("chkLogMonitorErrNoOut")) {
      const auto control = detail->Thread("chkLogMonitorErrNoOut");
      if (control && control->DataValue("Value") != "0") return;
    }
  }
  mEngine_.Msg()->MessageOut(vMessage, "Msg1", "ERR");
}

}  // namespace veskolm::gui::main
