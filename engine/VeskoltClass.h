// VeskoltClass: the filing engine as the front ends drive it. A front end creates one object on
// its thread and keeps it; before a run it names itself (CallProgramName), makes the settings
// available (DefaultLoadSetting, LoadSetting, or the four trees with AllLoadSetting), registers
// its message targets on Msg, calls SetLogSet, fills FileList (or points DbFilePath at an input-
// file list), enters the settings to run with EntryExecProc and calls ExecProc last.
//
// The engine's state shared with the steps and keywords lives in per-thread blocks: the run's
// (message object, cancel flags, caller name, plug-in id, status; run/RunThreadState.h), the
// document layer's (document API object) and the vocabulary's (browser form). One engine object
// per thread at a time.
//
// Members 1 to 28 are declared in the order of the class's interface; the definitions are
// grouped by topic: VeskoltClass.cpp (creation, release, properties), VeskoltClassSettings.cpp,
// VeskoltClassRun.cpp, VeskoltClassDispatch.cpp, VeskoltClassFileChecks.cpp.
#pragma once

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/base/ProductIdentity.h"
#include "common/tree/StructuredDataClass.h"
#include "engine/SettingNodes.h"
#include "engine/TraceLabel.h"
#include "macro/MacroReplaceCallback.h"

namespace veskolm::common {
class MessageControlClass;
class SQLiteStatementClass;
}  // namespace veskolm::common

namespace veskolm::engine {

class AppFileListClass;
class StepClass;
struct StepKind;

// The entry of each input file in the file list, which holds the file's full path. Named once:
// every input passes it, and the text is too long to be made without an allocation.
inline const std::string kFullPathFileName = "フルパスファイル名";

class VeskoltClass : public macro::MacroReplaceCallback {
 public:
  // The caller names (common/base/ProductIdentity.h), compared exactly.
  static constexpr const char* kCallerManual = common::kCallerManual;
  static constexpr const char* kCallerSchedule = common::kCallerSchedule;
  static constexpr const char* kCallerService = common::kCallerService;
  static constexpr const char* kCallerCommand = common::kCallerCommand;
  static constexpr const char* kCallerPlugin = common::kCallerPlugin;

  // Creates the thread's document API object and message object, makes the engine library's
  // folder the current folder and finds the product folder (creating it when missing; 6800 when
  // it cannot be created).
  VeskoltClass();
  // Releases the thread's document API and message objects and the plug-in settings, empties
  // the trees the engine made itself (a caller that kept one sees it empty) and removes the
  // script work folders its steps used; trees a caller handed over (SetBasicSet ...) are only
  // let go, as they are the caller's.
  ~VeskoltClass() override;
  VeskoltClass(const VeskoltClass&) = delete;
  VeskoltClass& operator=(const VeskoltClass&) = delete;

  // 1: an SQLite input-file list to take the files from; empty: FileList.
  const std::string& DbFilePath() const { return mDbFilePath_; }
  void SetDbFilePath(const std::string& value) { mDbFilePath_ = value; }
  // 2: the desk window that owns dialogs (gDeskHandle).
  std::int32_t DeskHnandle() const;
  void SetDeskHnandle(std::int32_t value);
  // 3-6: the settings trees; set by reference, so a caller's own trees are shared.
  const common::StructuredDataPtr& BasicSet() const { return mBasicSet_; }
  void SetBasicSet(const common::StructuredDataPtr& value) { mBasicSet_ = value; }
  const common::StructuredDataPtr& ProcSet() const { return mProcSet_; }
  void SetProcSet(const common::StructuredDataPtr& value) { mProcSet_ = value; }
  const common::StructuredDataPtr& ProcPropertySet() const { return mProcPropertySet_; }
  void SetProcPropertySet(const common::StructuredDataPtr& value) { mProcPropertySet_ = value; }
  const common::StructuredDataPtr& DetailSet() const { return mDetailSet_; }
  void SetDetailSet(const common::StructuredDataPtr& value) { mDetailSet_ = value; }
  // 7: the settings entered for the next run (the caller clears it).
  const common::StructuredDataPtr& ExecData() const { return mExecData_; }
  // 8: the input files, one thread per file keyed by its path, holding it as kFullPathFileName.
  const common::StructuredDataPtr& FileList() const { return mFileList_; }
  // 9: the list of the last GetProcList; none before.
  const common::StructuredDataPtr& ProcList() const { return mProcList_; }
  // 10: the recognition results of the file in progress.
  const common::StructuredDataPtr& AnalyzeData() const { return mAnalyzeData_; }
  // 11: the thread's message object.
  std::shared_ptr<common::MessageControlClass> Msg() const;
  // 12: True cancels the run before its next file, setting or step, says so on "Msg1" and stops
  // the wait of a running command or script step.
  void SetCancelFlag(bool value);
  // 13: True ends the run before its next file.
  void SetCancelFileFlag(bool value);
  // 14-15: the caller name and the plug-in button id, kept for the thread.
  const std::string& CallProgramName() const;
  void SetCallProgramName(const std::string& value);
  const std::string& PluginId() const;
  void SetPluginId(const std::string& value);

  // 16: ProcList rebuilt from the display names of all settings (each name once).
  common::StructuredDataPtr GetProcList();
  // 17: the key of the first setting whose display name is vName; empty when none.
  std::string SearchProcName(const std::string& vName);
  // 18: enters the setting with key vName and its step keys into ExecData.
  void EntryExecProc(const std::string& vName);
  // 19: loads the four sections of the file whole, into new trees or (vNotCreate) the trees held.
  void AllLoadSetting(const std::string& vFimeName, bool vNotCreate = false);
  // 20: empties and renews the four trees and loads them, with vSetName only that setting and
  // its steps; 6000 when the file does not hold it.
  void LoadSetting(const std::string& vFimeName, const std::string& vSetName = "");
  // 21: LoadSetting from the settings file found by the settings-file rules.
  void DefaultLoadSetting(const std::string& vSetName = "");
  // 22: whether the setting logs its messages; False without its options.
  bool GetLogOut(const std::string& vName);
  // 23: runs the entered settings over the input files; reports instead of raising (only the
  // failed deletion of an input-file list after an error reaches the caller). True when the run
  // went to its end, with its end message sent (per-file errors and a cancel are messages of a
  // completed run); false when it ended on an unexpected error.
  bool ExecProc();
  // 24: with the setting's logging on, applies its log options to the message object (True).
  bool SetLogSet(const std::string& vName);
  // 25: whether the setting's run condition allows it to run.
  bool CheckCondition(const std::string& vName);
  // 26: a text in the condition form of the macro language.
  std::string MacroReplace(const std::string& vTargetText);
  // 27: the keyword callback of the engine's own evaluations (SetName, BasicSet and
  // ProcPropertySet only; rule A).
  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override;
  // 28: ends the thread's use of the document API; 6300 on failure.
  void DocuWorksFinalize();

 private:
  // Run loop.
  void ExecProcFromDatabase();
  void ExecProcFromFileList();
  void ProcessFile(const std::string& vPathFileName);
  // Whether the input is filed at all; a "WAR" message says why not.
  bool AcceptInput(const std::string& vPathFileName);
  void ExecProcSub1(const std::string& vPathFileName);
  // vStepPath: "\set\step\".
  void ExecProcSub2(const std::string& vPathFileName, const std::string& vStepPath);
  // The object for a step: the one kept from an earlier file of the run, or a new one with its
  // step path and mode (kept for the run when its class serves every file).
  std::shared_ptr<StepClass> StepObjectFor(const StepKind& vKind, const std::string& vStepPath);
  // The kind of a step by its node's "Image" in ProcPropertySet; none when the node is missing
  // or its code names no step kind. Read again only when the settings changed.
  const StepKind* StepKindOf(const std::string& vStepPath);
  void AbandonFileListDb();

  // Per-file checks, user-data rule and pre-sort.
  void ResetUserData();
  void ClearUserDataTree();
  void UserDataClear();
  bool SizeCheck(const std::string& vPathFileName);
  bool OpenCheck(const std::string& vPathFileName);
  void BeforeSort();
  void BeforeSortDb();
  // The key of the first entered setting; empty when none was entered.
  std::string FirstEnteredSet() const;
  // DetailSet's node of a setting key; 6000 when missing.
  common::StructuredDataPtr SetOptions(const std::string& vSetKey) const;
  // Whether DetailSet has the node of the setting key.
  bool HasSetOptions(const std::string& vSetKey) const;
  // Whether the pre-sort is on for the first entered setting (its options node when so).
  common::StructuredDataPtr BeforeSortOptions(const std::string& vLabelPrefix);
  // The key of the first entered setting and its node path, as FirstEnteredSet reads them.
  struct EnteredSet {
    std::string key;
    std::string path;
  };
  const EnteredSet& FirstEnteredSetKept();
  // What the checks of every file read in the settings, kept while the settings stay as they
  // are.
  struct FileCheckReadings {
    common::KeptRead<EnteredSet> firstSet;
    KeptThread setOptions;
    KeptControl keepUserData;
    KeptControl sizeCheck;
    KeptControl openCheck;
  };

  // Every data member carries the m prefix of the class's own private names (mAnalyzeData,
  // mExecSetPath ...).
  std::string mDbFilePath_;
  // The settings trees in the order BasicSet, ProcSet, ProcPropertySet, DetailSet, and which of
  // them the engine made itself (identity only), so that it never empties a caller's tree.
  std::array<const common::StructuredDataClass*, 4> mMadeSettings_{};
  common::StructuredDataPtr mBasicSet_;
  common::StructuredDataPtr mProcSet_;
  common::StructuredDataPtr mProcPropertySet_;
  common::StructuredDataPtr mDetailSet_;
  common::StructuredDataPtr mExecData_;
  common::StructuredDataPtr mFileList_;
  common::StructuredDataPtr mProcList_;
  common::StructuredDataPtr mAnalyzeData_;
  common::StructuredDataPtr mUserData_;
  common::StructuredDataPtr mDbList_;

  std::string mExecSetPath_;
  std::string mExecSetText_;
  std::string mSetName_;
  TraceLabel mTraceLabel_;
  std::int32_t mNowProcFileNo_ = 0;
  std::int32_t mTotalFileCount_ = 0;
  std::unique_ptr<AppFileListClass> mFileListDb_;
  std::unique_ptr<common::SQLiteStatementClass> mFileListReader_;
  std::shared_ptr<StepClass> mCommandStep_;
  std::shared_ptr<StepClass> mScriptStep_;
  std::shared_ptr<StepClass> mMacroStep_;
  // The input's status (lstat) as AcceptInput found it, until the file's first step takes it.
  std::optional<struct stat> inputStatus_;
  // The script work folders this engine's script steps used (one per caller name).
  std::set<std::string> mScriptWorkFolders_;
  FileCheckReadings mFileCheckReadings_;
  // The step objects kept for the files of the run in progress; none between runs.
  struct RunStep {
    const StepKind* kind;
    std::string stepPath;
    std::shared_ptr<StepClass> step;
  };
  std::vector<RunStep> mRunSteps_;
  // What StepKindOf read for each step path.
  struct StepKindReading {
    std::string stepPath;
    KeptThread node;
    KeptText image;
    std::string code;  // the "Image" the kind below was found for
    const StepKind* kind = nullptr;
  };
  std::vector<StepKindReading> mStepKinds_;
};

}  // namespace veskolm::engine
