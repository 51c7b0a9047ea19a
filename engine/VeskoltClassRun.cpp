// VeskoltClass: the run loop over the input files and the steps of every entered setting.
#include <sys/stat.h>

#include <exception>
#include <limits>
#include <string_view>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/Utf8.h"
#include "common/files/DirClass.h"
#include "common/messages/MessageControlClass.h"
#include "common/sqlite/SQLiteStatementClass.h"
#include "engine/AppFileListClass.h"
#include "engine/EngineMessages.h"
#include "engine/InputFileKind.h"
#include "engine/PluginSetting.h"
#include "engine/SetPath.h"
#include "engine/VeskoltClass.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {
namespace {

constexpr std::int32_t kRow = 100;
constexpr double kDbDeleteRetrySeconds = 3;

void ProgressStart(std::int32_t count) {
  if (const auto& msg = run::ThisRunThread().gcMsg) msg->ProgressStart("ProgressBar1", count);
}

void ProgressNext() {
  if (const auto& msg = run::ThisRunThread().gcMsg) msg->ProgressNext("ProgressBar1");
}

}  // namespace

bool VeskoltClass::ExecProc() {
  auto& state = run::ThisRunThread();
  // Step objects serve the files of one run only: a step class put in place between runs (or
  // anything else a new run brings) is never bypassed.
  mRunSteps_.clear();
  mStepKinds_.clear();
  struct ForgetRunSteps {
    VeskoltClass& engine;
    ~ForgetRunSteps() {
      engine.mRunSteps_.clear();
      engine.mStepKinds_.clear();
    }
  } forget{*this};
  try {
    mTraceLabel_ = "ExecProc_Start";
    state.gCancelFlag = false;
    state.gCancelFileFlag = false;
    mTraceLabel_ = "ExecProc_スケジュール実行の開始時UserDataのクリア";
    ResetUserData();
    mTraceLabel_ = "ExecProc_設定名取得";
    mExecSetText_ = mExecSetPath_;
    if (mProcPropertySet_ && mProcPropertySet_->Exists(mExecSetPath_)) {
      if (const auto node = mProcPropertySet_->Thread(mExecSetPath_)) {
        mExecSetText_ = node->DataValue("Text");
      }
    }
    SendMessage("実行開始(" + mExecSetText_ + "=" + mExecSetPath_ + ")", "Msg1", "OK");
    if (!state.gPluginId.empty()) {
      mTraceLabel_ = "LoadPluginSetting_Start";
      LoadPluginSetting();
    }
    if (!mDbFilePath_.empty())
      ExecProcFromDatabase();
    else
      ExecProcFromFileList();
    mTraceLabel_ = "MessageOut(実行終了)";
    SendMessage("実行終了(" + mExecSetText_ + "=" + mExecSetPath_ + ")", "Msg1", "OK");
    state.gCancelFlag = false;
    state.gCancelFileFlag = false;
    return true;
  } catch (...) {
    const std::string text = mExecSetText_ + "(" + mExecSetPath_ + ") 予期しないエラー ExecProc " +
                             mTraceLabel_.Text() + " " +
                             ErrorNumberAndText(std::current_exception());
    try {
      SendToMsg1AndMsg2(text, "ERR");
    } catch (...) {
      // The list must still go; a message object that fails cannot report that either.
    }
    AbandonFileListDb();
    if (!mDbFilePath_.empty() && common::DirClass::ExistsFile(mDbFilePath_)) {
      common::DirClass::DeleteFile(mDbFilePath_, kDbDeleteRetrySeconds, false);
    }
    return false;
  }
}

void VeskoltClass::AbandonFileListDb() {
  mFileListReader_.reset();
  if (!mFileListDb_) return;
  try {
    mFileListDb_->CloseDb();
  } catch (...) {
    // Not open (the error came before or while opening it): nothing to close.
  }
  mFileListDb_.reset();
}

void VeskoltClass::ExecProcFromDatabase() {
  auto& state = run::ThisRunThread();
  mTraceLabel_ = "BeforeSort_Start";
  mFileListDb_ = std::make_unique<AppFileListClass>();
  mFileListDb_->CreateDatabase(mDbFilePath_);
  mFileListDb_->BeginTransaction();
  BeforeSortDb();
  mFileListDb_->Commit();
  const std::int16_t procNo = mFileListDb_->GetProcNo(AppFileListClass::kInputFileList);
  std::int32_t count = 0;
  if (!mFileListReader_) {
    mFileListReader_ = mFileListDb_->GeteSqlOfFileListReader(procNo);
    count = mFileListDb_->GetFileListRecordCount(procNo);
  } else {
    count = mFileListDb_->GetFileListAfterEditRecordCount(1, procNo);
  }
  mTraceLabel_ = "gcMsg.ProgressStart";
  mTotalFileCount_ = count;
  ProgressStart(mTotalFileCount_);

  mTraceLabel_ = "ファイルリストループ直前";
  for (std::int32_t i = 1;; ++i) {
    if (mFileListReader_->Step() != kRow || state.gCancelFlag) break;
    mTraceLabel_ = "キャンセルフラグの判定後";
    if (state.gCancelFileFlag) break;
    mTraceLabel_ = "キャンセルファイルフラグの判定後";
    auto row = mFileListReader_->Data();
    const std::string path = row.Item("Path") + row.Item("FileName");
    mNowProcFileNo_ = i;
    ProcessFile(path);
  }
  mFileListReader_.reset();
  mFileListDb_.reset();
  common::DirClass::DeleteFile(mDbFilePath_, kDbDeleteRetrySeconds, false);
}

void VeskoltClass::ExecProcFromFileList() {
  auto& state = run::ThisRunThread();
  BeforeSort();
  mTraceLabel_ = "gcMsg.ProgressStart";
  mTotalFileCount_ = mFileList_->Count();
  ProgressStart(mTotalFileCount_);

  mTraceLabel_ = "ファイルリストループ直前";
  mFileList_->TopData();
  while (!mFileList_->EndOfData() && !state.gCancelFlag) {
    mTraceLabel_ = "キャンセルフラグの判定後";
    if (state.gCancelFileFlag) break;
    mTraceLabel_ = "キャンセルファイルフラグの判定後";
    mNowProcFileNo_ = mFileList_->CurrentNo();
    const auto entry = mFileList_->CurrentThread();
    if (!entry) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
    ProcessFile(entry->DataValue(kFullPathFileName));
    // Mended: a list of 32,767 files, as many as a list holds, has no position after its last
    // one; stepping the cursor there raised the overflow error 6 once every file had been
    // filed, and the finished run was reported as an unexpected error.
    if (mFileList_->CurrentNo() == std::numeric_limits<std::int16_t>::max()) break;
    mFileList_->NextData();
  }
}

bool VeskoltClass::AcceptInput(const std::string& vPathFileName) {
  inputStatus_.reset();
  // Mended: a name with a line break ended the here-document of a script built from it, and
  // the rest of the name ran as commands; the desktop the settings were written on never
  // allows control characters in names, so no setting expects them.
  if (HasControlCharacter(vPathFileName)) {
    SendToMsg1AndMsg2("ファイル名に制御文字が含まれているため処理しません。 FileName = " +
                          EscapeControlCharacters(vPathFileName),
                      "WAR");
    return false;
  }
  // Mended: a link copied someone else's file into the archive, a named pipe hung the run and a
  // link to a device wrote until the disk was full. The status is the one the first step would
  // take itself: it is handed on to that step. A file that is not there is the steps' to report.
  struct stat status {};
  if (::lstat(vPathFileName.c_str(), &status) != 0) return true;
  const std::string kind = NotFiledKind(status);
  if (!kind.empty()) {
    SendToMsg1AndMsg2("通常のファイルではないため処理しません (" + kind + ")。 FileName = " +
                          vPathFileName,
                      "WAR");
    return false;
  }
  inputStatus_ = status;
  return true;
}

void VeskoltClass::ProcessFile(const std::string& vPathFileName) {
  mTraceLabel_ = "mAnalyzeData.Clear";
  mAnalyzeData_->Clear();
  mTraceLabel_ = "UserDataClear_Start";
  UserDataClear();
  mTraceLabel_ = "AcceptInput_Start";
  if (AcceptInput(vPathFileName)) {
    mTraceLabel_ = "SizeCheck_Start";
    if (SizeCheck(vPathFileName)) {
      mTraceLabel_ = "OpenCheck_Start";
      if (OpenCheck(vPathFileName)) {
        mTraceLabel_ = "ExecProcSub1_Start";
        ExecProcSub1(vPathFileName);
      }
    }
  }
  inputStatus_.reset();
  mTraceLabel_ = "gcMsg.ProgressNext";
  ProgressNext();
  common::PumpMessages();
}

void VeskoltClass::ExecProcSub1(const std::string& vPathFileName) {
  auto& state = run::ThisRunThread();
  try {
    const std::int16_t sets = mExecData_->Count();
    if (sets == 0) return;
    for (std::int16_t i = 1; i <= sets; ++i) {
      // A thread entry always holds its node: none means the entry is of another type.
      if (!mExecData_->ThreadOfNumber(i)) return;
    }
    if (common::Utf8HasFewerCharacters(vPathFileName, 4)) return;

    for (std::int16_t i = 1; i <= mExecData_->Count() && !state.gCancelFlag; ++i) {
      const std::string setKey = mExecData_->DataKeyOfNumber(i);
      const auto steps = mExecData_->ThreadOfNumber(i);
      bool setPresent = false;
      const auto set = mProcSet_ ? mProcSet_->FindThread(setKey, setPresent) : nullptr;
      if (setPresent && steps) {
        for (std::int16_t j = 1; j <= steps->Count() && !state.gCancelFlag; ++j) {
          const std::string stepKey = steps->DataValueOfNumber(j);
          if (!set || !set->Exists(stepKey)) continue;
          const std::string stepPath = StepPathOf(setKey, stepKey);
          // One line per step and file: made in one piece.
          constexpr std::string_view kStart = "処理開始 (";
          constexpr std::string_view kFileName = ") FileName = ";
          std::string text;
          text.reserve(kStart.size() + stepPath.size() + kFileName.size() + vPathFileName.size());
          text.append(kStart).append(stepPath).append(kFileName).append(vPathFileName);
          SendMessage(text, "Msg1", "OK");
          ExecProcSub2(vPathFileName, stepPath);
          common::PumpMessages();
        }
      }
      common::PumpMessages();
    }
  } catch (...) {
    SendToMsg1AndMsg2(mExecSetText_ + "(" + mExecSetPath_ + ") 予期しないエラー ExecProcSub1 " +
                          ErrorNumberAndText(std::current_exception()),
                      "ERR");
  }
}

}  // namespace veskolm::engine
