// VeskoltClass: the dispatch of one step of one file to an object of its step class.
#include <exception>
#include <utility>

#include "common/base/RaisedError.h"
#include "engine/DocuWorksFileKind.h"
#include "engine/EngineMessages.h"
#include "engine/SettingNodes.h"
#include "engine/StepClass.h"
#include "engine/StepRegistry.h"
#include "engine/VeskoltClass.h"
#include "engine/steps/ScriptWorkFolder.h"

namespace veskolm::engine {
namespace {

// The step kind whose class this build does not have yet: the step cannot run, the run goes on.
[[noreturn]] void RaiseNotBuilt(const StepKind& kind, const std::string& stepPath) {
  common::Raise(common::kErrValidation, "VeskoltClass",
                std::string(kind.stepName) + "の処理(" + std::string(kind.className) +
                    ")はこのバージョンでは実行できません。 処理 = " + stepPath);
}

}  // namespace

void VeskoltClass::ExecProcSub2(const std::string& vPathFileName, const std::string& vStepPath) {
  try {
    const auto node = OptionalThread(mProcPropertySet_, vStepPath);
    if (!node) return;
    const StepKind* kind = FindStepKind(node->DataValue("Image"));
    if (!kind) return;
    if (kind->docuWorksOnly && !IsDocuWorksFile(vPathFileName)) return;

    std::shared_ptr<StepClass> step = CreateStepObject(*kind);
    if (!step) RaiseNotBuilt(*kind, vStepPath);
    std::shared_ptr<StepClass>* held = nullptr;
    if (kind->held == HeldStep::kCommand) held = &mCommandStep_;
    if (kind->held == HeldStep::kScript) held = &mScriptStep_;
    if (kind->held == HeldStep::kMacro) held = &mMacroStep_;
    if (held) *held = step;
    // The script step writes into the work folder of the caller name it runs under; the engine
    // removes every such folder when it ends.
    if (kind->held == HeldStep::kScript) mScriptWorkFolders_.insert(ScriptWorkFolder());

    step->SetSetPath(vStepPath);
    step->SetBasicSet(mBasicSet_);
    step->SetDetailSet(mDetailSet_);
    step->SetProcPropertySet(mProcPropertySet_);
    step->SetAnalyzeData(mAnalyzeData_);
    step->SetUserData(mUserData_);
    if (kind->takesDbList) step->SetDbList(mDbList_);
    step->SetNowProcFileNo(mNowProcFileNo_);
    step->SetTotalFileCount(mTotalFileCount_);
    // Only the file's first step: a step before it may have moved or replaced the file.
    step->SetInputStatus(std::exchange(inputStatus_, std::nullopt));
    if (!kind->mode.empty()) step->SetMode(std::string(kind->mode));

    step->Execute(vPathFileName);

    if (!kind->endMessage.empty()) {
      SendToMsg1AndMsg2(std::string(kind->endMessage) + vStepPath + ") FileName = " + vPathFileName,
                        "OK");
    }
    if (held) held->reset();
  } catch (...) {
    SendToMsg1AndMsg2(mExecSetText_ + "(" + mExecSetPath_ + ") エラー ExecProcSub2 " +
                          ErrorNumberAndText(std::current_exception()),
                      "ERR");
  }
}

}  // namespace veskolm::engine
