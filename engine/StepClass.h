// StepClass: the contract every step class (engine/steps/) fulfils. The dispatcher creates one
// object per step and file, hands it the context block (the step path, the settings trees, the
// run's result and user data, the file number and count) and calls its action with the file's
// full path. The contract gives each class the start rule, its run condition
// (CheckStepCondition), the macro wrapper (StepMacroReplace) and the keyword callback through
// which its texts reach the application vocabulary with the step's context.
//
// A step class derives from StepClass, implements Execute (calling its own action method:
// ExecQrCode, FileCopyMove ...) and Condition, and is registered in StepRegistry.cpp.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "appmacro/AppMacroContext.h"
#include "common/tree/StructuredDataClass.h"
#include "engine/SettingNodes.h"
#include "macro/MacroReplaceCallback.h"

namespace veskolm::common {
class ProcessClass;
}  // namespace veskolm::common

namespace veskolm::engine {

class StepClass : public macro::MacroReplaceCallback {
 public:
  StepClass();
  // Drops the references to the trees; the trees themselves are the engine's.
  ~StepClass() override;
  StepClass(const StepClass&) = delete;
  StepClass& operator=(const StepClass&) = delete;

  // The context block, in the order the dispatcher hands it over.
  // "\set\step\"; setting it also sets SetName to "\set\".
  const std::string& SetPath() const { return setPath_; }
  void SetSetPath(const std::string& value);
  const std::string& SetName() const { return setName_; }
  const common::StructuredDataPtr& BasicSet() const { return basicSet_; }
  void SetBasicSet(const common::StructuredDataPtr& value) { basicSet_ = value; }
  const common::StructuredDataPtr& DetailSet() const { return detailSet_; }
  void SetDetailSet(const common::StructuredDataPtr& value) { detailSet_ = value; }
  const common::StructuredDataPtr& ProcPropertySet() const { return procPropertySet_; }
  void SetProcPropertySet(const common::StructuredDataPtr& value) { procPropertySet_ = value; }
  const common::StructuredDataPtr& AnalyzeData() const { return analyzeData_; }
  void SetAnalyzeData(const common::StructuredDataPtr& value) { analyzeData_ = value; }
  // The engine may replace its user data before each file: never keep it beyond one action.
  const common::StructuredDataPtr& UserData() const { return userData_; }
  void SetUserData(const common::StructuredDataPtr& value) { userData_ = value; }
  // The keyword databases; handed only to the macro step.
  const common::StructuredDataPtr& DbList() const { return dbList_; }
  void SetDbList(const common::StructuredDataPtr& value) { dbList_ = value; }
  std::int32_t NowProcFileNo() const { return nowProcFileNo_; }
  void SetNowProcFileNo(std::int32_t value) { nowProcFileNo_ = value; }
  std::int32_t TotalFileCount() const { return totalFileCount_; }
  void SetTotalFileCount(std::int32_t value) { totalFileCount_ = value; }
  // The input's status (lstat) as the engine found it before the file's first step, given to
  // that step only (a step before may have moved or replaced the file): a step that must look at
  // the file first takes it instead of asking the system again. None for the other steps.
  const std::optional<struct stat>& InputStatus() const { return inputStatus_; }
  void SetInputStatus(const std::optional<struct stat>& value) { inputStatus_ = value; }
  // The file the action works on, stored when it starts.
  const std::string& PathFileName() const { return pathFileName_; }

  // The step's action method on the file; errors it does not handle reach the dispatcher.
  virtual void Execute(const std::string& vPathFileName) = 0;
  // "COPY" or "MOVE" for the copy and move class; the other classes have no mode.
  virtual void SetMode(const std::string& /*value*/) {}
  // The program a command or script step is waiting for, so that cancelling can stop the wait;
  // none for the other classes.
  virtual common::ProcessClass* Process() { return nullptr; }
  // Whether the engine may keep the object for every file of a run (a step of the run that is
  // not running at the moment), handing it the context block anew for each file but its step
  // path and mode, which stay. A class that says so begins each file afresh, and keeps only
  // what it read of the settings (KeptControl), which follows every change of them.
  virtual bool ServesEveryFile() const { return false; }

  // The keyword callback: a fresh answerer with AnswerContext, rule A (a failing keyword stays
  // in the text as "{call}", its status is reported and gErrorRaised set).
  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override;

 protected:
  // The run-condition controls of the class and the message when the condition is not met.
  struct ConditionControls {
    std::string_view switchControl;  // "chkQrCondition" ...
    std::string_view textControl;    // "txtQrCondition" ...
    std::string_view message;  // "条件が合致しないためQRコード読み取りは行いません。" ...
  };
  virtual ConditionControls Condition() const = 0;

  // The start rule of an action: false (nothing to do) for an empty SetPath or path; otherwise
  // stores the path, clears the status, and answers CheckStepCondition.
  bool BeginAction(const std::string& vPathFileName);
  // The same without the run condition, for a step that must test something before it.
  bool StartAction(const std::string& vPathFileName);
  // The step's own run condition: with its switch present and not "0", the condition text must
  // give "TRUE" (any letter case); otherwise the condition message and the result go to "Msg1"
  // and "Msg2" and the answer is false. Without the switch: true.
  bool CheckStepCondition();
  // A text through the full vocabulary, keywords answered by this step's callback.
  std::string StepMacroReplace(const std::string& vText);
  // The context the keyword answerer of this step gets: the block above, AnswerPathFileName
  // and page 0. The copy and move class adds its page range.
  virtual appmacro::AppMacroContext AnswerContext() const;
  // The file the keywords of this step's texts take for the one being processed: PathFileName;
  // the copy and move class's source, the macro step's current file.
  virtual const std::string& AnswerPathFileName() const { return pathFileName_; }

  // The step's node of DetailSet (error 6000 when missing), found again only when DetailSet
  // changed: a step reads its controls a dozen times for each file.
  common::StructuredDataPtr Options() const;
  // A control of an options node; error 6000 when missing, 91 when the entry is not a thread.
  static common::StructuredDataPtr Control(const common::StructuredDataPtr& vOptions,
                                           const std::string& vName);
  // Whether a check box of the options node is on ("1").
  static bool IsChecked(const common::StructuredDataPtr& vOptions, const std::string& vName);

 private:
  std::string setPath_;
  std::string setName_;
  common::StructuredDataPtr basicSet_;
  common::StructuredDataPtr detailSet_;
  mutable common::KeptRead<common::StructuredDataPtr> options_;
  // The run condition's controls.
  KeptControl conditionSwitch_;
  KeptControl conditionText_;
  common::StructuredDataPtr procPropertySet_;
  common::StructuredDataPtr analyzeData_;
  common::StructuredDataPtr userData_;
  common::StructuredDataPtr dbList_;
  std::int32_t nowProcFileNo_ = 0;
  std::int32_t totalFileCount_ = 0;
  std::optional<struct stat> inputStatus_;
  std::string pathFileName_;
};

}  // namespace veskolm::engine
