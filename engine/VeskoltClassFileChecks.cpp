// VeskoltClass: the user-data rule, the size-stability and open checks of each input file for
// unattended callers, and the pre-sort of the input files, all by the options of the first
// setting entered.
#include <string_view>

#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"
#include "common/sqlite/SQLiteStatementClass.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "engine/AppFileListClass.h"
#include "engine/EngineMessages.h"
#include "engine/FileTimeSortKey.h"
#include "engine/SetPath.h"
#include "engine/SettingNodes.h"
#include "engine/VeskoltClass.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {
namespace {

using common::StructuredDataPtr;

// The callers that run unattended: their files may still be arriving or in use.
bool IsCheckingCaller() {
  // The name comes from the state of the running thread and must equal one of three constants
  // exactly. For any other caller SizeCheck and OpenCheck pass every file untested.
  const std::string_view caller = run::ThisRunThread().gCallProgramName;
  return caller == std::string_view(VeskoltClass::kCallerService) ||
         caller == std::string_view(VeskoltClass::kCallerSchedule) ||
         caller == std::string_view(VeskoltClass::kCallerCommand);
}

}  // namespace

// Positions count from 1, so the setting entered first governs the checks and the pre-sort of the
// whole run. With nothing entered the answer is an empty key, not an error.
std::string VeskoltClass::FirstEnteredSet() const {
  return mExecData_->Count() == 0 ? std::string() : mExecData_->DataKeyOfNumber(1);
}

// A missing DetailSet tree raises object-not-set instead of answering false. The tree is keyed by
// setting path, so the bare key goes through SetPathOf first.
bool VeskoltClass::HasSetOptions(const std::string& vSetKey) const {
  if (!mDetailSet_) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
  return mDetailSet_->Exists(SetPathOf(vSetKey));
}

StructuredDataPtr VeskoltClass::SetOptions(const std::string& vSetKey) const {
  return RequiredThread(mDetailSet_, SetPathOf(vSetKey));
}

// Key and path are derived together from mExecData_ and kept as a pair: the path finds the
// options, the key goes into the messages.
const VeskoltClass::EnteredSet& VeskoltClass::FirstEnteredSetKept() {
  return mFileCheckReadings_.firstSet.Get(mExecData_, {}, [this](const auto&, const auto&) {
    EnteredSet set;
    set.key = FirstEnteredSet();
    set.path = SetPathOf(set.key);
    return set;
  });
}

// Errors are swallowed here so that ResetUserData still gets to put a new tree in place.
void VeskoltClass::ClearUserDataTree() {
  try {
    mUserData_->Clear();
  } catch (...) {
  }
}

// Leaves mUserData_ holding a new, empty tree, whether or not there was one before. The labels
// matter on failure: ExecProc adds the last one set to its error text, so each must be set before
// the work it marks.
void VeskoltClass::ResetUserData() {
  mTraceLabel_ = "UserDataClear5-3";
  if (!mUserData_) {
    mTraceLabel_ = "UserDataClear5-4";
  } else {
    mTraceLabel_ = "UserDataClear5-5";
    // Emptied, not only let go: a step or keyword that still holds the old tree sees it empty.
    ClearUserDataTree();
    mTraceLabel_ = "UserDataClear5-6";
    mUserData_.reset();
    mTraceLabel_ = "UserDataClear5-7";
  }
  mUserData_ = common::StructuredDataClass::Create();
  mTraceLabel_ = "UserDataClear5-8";
}

// ProcessFile calls this before the checks and steps of each file. User data is carried from one
// file to the next only if the first setting's option holds "1"; nothing entered, no options or no
// such option all mean a reset.
void VeskoltClass::UserDataClear() {
  mTraceLabel_ = "UserDataClear1";
  if (mExecData_->Count() == 0) {
    ResetUserData();
    return;
  }
  // Every file asks: what it reads is kept while the settings stay as they are.
  auto& kept = mFileCheckReadings_;
  mTraceLabel_ = "UserDataClear2";
  const EnteredSet& set = FirstEnteredSetKept();
  mTraceLabel_ = "UserDataClear3";
  const auto& options = kept.setOptions.Optional(mDetailSet_, set.path);
  if (!options) {
    ResetUserData();
    return;
  }
  mTraceLabel_ = "UserDataClear4";
  const auto& keep = kept.keepUserData.Optional(options, "chkProcNotClearUserData");
  if (!keep) {
    ResetUserData();
    return;
  }
  mTraceLabel_ = "UserDataClear5";
  // The only exit that leaves the tree as it is, so values stored while file 1 ran are still there
  // for file 2. ExecProc resets it at the start of a run regardless.
  if (kept.keepUserData.Entry(keep, "Value") == "1") return;
  mTraceLabel_ = "UserDataClear5-1";
  ResetUserData();
  mTraceLabel_ = "UserDataClear5-2";
}

// False makes ProcessFile skip OpenCheck and the steps for this file only; the progress still
// advances and the run goes on with the next file.
bool VeskoltClass::SizeCheck(const std::string& vPathFileName) {
  if (!IsCheckingCaller()) return true;
  auto& kept = mFileCheckReadings_;
  const EnteredSet& set = FirstEnteredSetKept();
  const std::string& setKey = set.key;
  // An error raised here is caught neither in this method nor in ProcessFile: it reaches ExecProc
  // and ends the whole run, not just this file.
  const auto& options = kept.setOptions.Required(mDetailSet_, set.path);
  const auto& check = kept.sizeCheck.Optional(options, "chkScheduleSizeCheck");
  if (!check || kept.sizeCheck.Entry(check, "Value") != "1") return true;
  SendMessage("サイズチェック (\\" + setKey + "\\) FileName = " + vPathFileName, "Msg1", "OK");
  // The sample count is held in 16 bits, while the number OpenCheck reads goes through CLng into
  // 32 bits.
  const std::int16_t samples =
      common::CInt(RequiredThread(options, "txtScheduleSizeCheckCount")->DataValue("Text"));
  if (common::DirClass::FileSizeCheck(vPathFileName, samples)) return true;
  SendMessage("サイズチェック不一致 (\\" + setKey + "\\) FileName = " + vPathFileName, "Msg1",
              "ERR");
  return false;
}

// True means the steps may run: the caller is not a checking one, the option is missing or off, or
// the file could be opened. A false result drops this file alone.
bool VeskoltClass::OpenCheck(const std::string& vPathFileName) {
  mTraceLabel_ = "OpenCheck1";
  if (!IsCheckingCaller()) return true;
  mTraceLabel_ = "OpenCheck2";
  mTraceLabel_ = "OpenCheck3";
  auto& kept = mFileCheckReadings_;
  const EnteredSet& set = FirstEnteredSetKept();
  const std::string& setKey = set.key;
  mTraceLabel_ = "OpenCheck4";
  const auto& options = kept.setOptions.Required(mDetailSet_, set.path);
  mTraceLabel_ = "OpenCheck5";
  bool checkOn = false;
  if (const auto& check = kept.openCheck.Optional(options, "chkScheduleOpenCheck")) {
    mTraceLabel_ = "OpenCheck6";
    checkOn = kept.openCheck.Entry(check, "Value") == "1";
    mTraceLabel_ = "OpenCheck7";
  }
  mTraceLabel_ = "OpenCheck8";
  if (checkOn) {
    mTraceLabel_ = "OpenCheck9";
    SendMessage("オープンチェック (\\" + setKey + "\\) FileName = " + vPathFileName, "Msg1", "OK");
    mTraceLabel_ = "OpenCheck10";
    // The number is passed on unscaled to whichever retry check is used: the text "30" arrives
    // there as 30.
    const std::int32_t seconds =
        common::CLng(RequiredThread(options, "txtScheduleRetryMinute")->DataValue("Text"));
    // The length test must come first: for a 3-byte name, size() - 4 would wrap to a huge position
    // and substr would throw. Upper-casing lets "a.xdw" and "a.XDW" both count as documents.
    const bool document = vPathFileName.size() >= 4 &&
                          common::ToUpper(vPathFileName.substr(vPathFileName.size() - 4)) == ".XDW";
    bool opened = false;
    if (document) {
      docuworks::DocuWorksClass dw;
      opened = dw.RetryOpenCheck(vPathFileName, seconds);
    } else {
      opened = common::DirClass::RetryOpenCheck(vPathFileName, seconds);
    }
    if (!opened) {
      mTraceLabel_ = document ? "OpenCheck11" : "OpenCheck12";
      SendMessage("オープンチェックタイムアウト (\\" + setKey + "\\) FileName = " + vPathFileName,
                  "Msg1", "ERR");
      return false;
    }
    mTraceLabel_ = "OpenCheck13";
  }
  mTraceLabel_ = "OpenCheck14";
  return true;
}

// The gate shared by both pre-sorts; null tells them to leave the order alone. The prefix keeps
// their trace labels apart, for example "BeforeSort3" and "BeforeSortDb3".
StructuredDataPtr VeskoltClass::BeforeSortOptions(const std::string& vLabelPrefix) {
  mTraceLabel_ = vLabelPrefix + "1";
  if (mExecData_->Count() == 0) return nullptr;
  mTraceLabel_ = vLabelPrefix + "2";
  const std::string setKey = FirstEnteredSet();
  if (!HasSetOptions(setKey)) return nullptr;
  mTraceLabel_ = vLabelPrefix + "3";
  const auto options = SetOptions(setKey);
  if (!options->Exists("chkProcBeforeSort")) return nullptr;
  mTraceLabel_ = vLabelPrefix + "4";
  mTraceLabel_ = vLabelPrefix + "5";
  // Only "0" switches the sort off; another value lets it run, whereas the check options above
  // need exactly "1" to be on.
  if (RequiredThread(options, "chkProcBeforeSort")->DataValue("Value") == "0") return nullptr;
  mTraceLabel_ = vLabelPrefix + "6";
  return options;
}

// Stores the chosen sort value in each file's thread, then sorts the list by that entry. It must
// run before ExecProcFromFileList puts the cursor at the top and starts the loop.
void VeskoltClass::BeforeSort() {
  const auto options = BeforeSortOptions("BeforeSort");
  if (!options) return;
  const auto target = RequiredThread(options, "optProcBeforeSortTarget");

  // Adds one sort entry to every file thread.
  const auto addEntries = [this](const std::string& key, const std::string& afterLabel,
                                 const auto& valueOf) {
    for (std::int16_t i = 1; i <= mFileList_->Count(); ++i) {
      const auto file = RequiredThread(mFileList_, mFileList_->DataKeyOfNumber(i));
      file->AddData(valueOf(file->DataValue(kFullPathFileName)), key);
      mTraceLabel_ = afterLabel;
    }
  };

  std::string sortKey;
  if (OptionIsTrue(target, "0")) {
    sortKey = "ファイル名";
    mTraceLabel_ = "BeforeSort7";
    addEntries(sortKey, "BeforeSort8", [](const std::string& path) {
      return common::DirClass::GetFileNameFromFullPath(path);
    });
  } else if (OptionIsTrue(target, "1")) {
    // The list is sorted as "String", so the time key has to be text whose alphabetical order is
    // the order of the times.
    sortKey = "日付";
    mTraceLabel_ = "BeforeSort9";
    addEntries(sortKey, "BeforeSort10",
               [](const std::string& path) { return FileTimeSortKey(path); });
  }
  mTraceLabel_ = "BeforeSort11";
  // Option "2" is asked for only if the settings contain it. Being tested last, it replaces a
  // choice made above.
  if (target->Exists("2")) {
    mTraceLabel_ = "BeforeSort12";
    if (OptionIsTrue(target, "2")) {
      sortKey = "フルファイル名";
      mTraceLabel_ = "BeforeSort13";
      addEntries(sortKey, "BeforeSort14", [](const std::string& path) { return path; });
    }
  }

  mTraceLabel_ = "BeforeSort15";
  const auto order = RequiredThread(options, "optProcBeforeSortOrder");
  // With neither order chosen SortEx is not called and the list keeps its order, unlike
  // BeforeSortDb, which falls back to ascending.
  if (OptionIsTrue(order, "0")) {
    mTraceLabel_ = "BeforeSort16";
    mFileList_->SortEx("ASC", sortKey, "String");
  } else if (OptionIsTrue(order, "1")) {
    mTraceLabel_ = "BeforeSort17";
    mFileList_->SortEx("DEC", sortKey, "String");
  }
  mTraceLabel_ = "BeforeSort18";
}

// Runs inside the transaction ExecProcFromDatabase opens. An early return leaves mFileListReader_
// null, which makes the caller open a reader on the unsorted list and use that list's count.
void VeskoltClass::BeforeSortDb() {
  const auto options = BeforeSortOptions("BeforeSortDb");
  if (!options) return;
  const auto target = RequiredThread(options, "optProcBeforeSortTarget");

  // File name, ascending, is what remains if no target or order option is chosen.
  std::int32_t item = AppFileListClass::kSortByFileName;
  if (OptionIsTrue(target, "0")) {
    mTraceLabel_ = "BeforeSortDb7";
    item = AppFileListClass::kSortByFileName;
  } else if (OptionIsTrue(target, "1")) {
    mTraceLabel_ = "BeforeSortDb8";
    item = AppFileListClass::kSortByLastWriteTime;
  }
  mTraceLabel_ = "BeforeSortDb9";
  if (target->Exists("2")) {
    mTraceLabel_ = "BeforeSortDb10";
    if (OptionIsTrue(target, "2")) {
      mTraceLabel_ = "BeforeSortDb11";
      item = AppFileListClass::kSortByFullPath;
    }
  }

  mTraceLabel_ = "BeforeSortDb12";
  const auto order = RequiredThread(options, "optProcBeforeSortOrder");
  std::int32_t direction = AppFileListClass::kSortAscending;
  if (OptionIsTrue(order, "0")) {
    mTraceLabel_ = "BeforeSortDb13";
    direction = AppFileListClass::kSortAscending;
  } else if (OptionIsTrue(order, "1")) {
    mTraceLabel_ = "BeforeSortDb14";
    direction = AppFileListClass::kSortDescending;
  }
  // The run loop steps this reader directly. Being set, it also makes the caller take the record
  // count from the edited list.
  mFileListReader_ = mFileListDb_->Sort(item, direction);
  mTraceLabel_ = "BeforeSortDb15";
}

}  // namespace veskolm::engine
