// VeskoltClass: the dispatch of one step of one file to an object of its step class.
#include <algorithm>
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
    const StepKind* kind = StepKindOf(vStepPath);
    if (!kind) return;
    if (kind->docuWorksOnly && !IsDocuWorksFile(vPathFileName)) return;

    const std::shared_ptr<StepClass> step = StepObjectFor(*kind, vStepPath);
    std::shared_ptr<StepClass>* held = nullptr;
    if (kind->held == HeldStep::kCommand) held = &mCommandStep_;
    if (kind->held == HeldStep::kScript) held = &mScriptStep_;
    if (kind->held == HeldStep::kMacro) held = &mMacroStep_;
    if (held) *held = step;
    // The script step writes into the work folder of the caller name it runs under; the engine
    // removes every such folder when it ends.
    if (kind->held == HeldStep::kScript) mScriptWorkFolders_.insert(ScriptWorkFolder());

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

const StepKind* VeskoltClass::StepKindOf(const std::string& vStepPath) {
  auto reading = std::find_if(mStepKinds_.begin(), mStepKinds_.end(),
                              [&](const auto& each) { return each.stepPath == vStepPath; });
  if (reading == mStepKinds_.end()) {
    reading = mStepKinds_.insert(mStepKinds_.end(), StepKindReading{});
    reading->stepPath = vStepPath;
  }
  const auto& node = reading->node.Optional(mProcPropertySet_, vStepPath);
  if (!node) return nullptr;
  const std::string& code = reading->image.DataValue(node, "Image");
  if (!reading->kind || code != reading->code) {
    reading->kind = FindStepKind(code);
    reading->code = code;
  }
  return reading->kind;
}

std::shared_ptr<StepClass> VeskoltClass::StepObjectFor(const StepKind& vKind,
                                                       const std::string& vStepPath) {
  for (const auto& kept : mRunSteps_) {
    // One that is running already (a step of a run started while this one waits) is left to it.
    if (kept.kind == &vKind && kept.stepPath == vStepPath && kept.step.use_count() == 1) {
      return kept.step;
    }
  }
  std::shared_ptr<StepClass> step = CreateStepObject(vKind);
  if (!step) RaiseNotBuilt(vKind, vStepPath);
  step->SetSetPath(vStepPath);
  if (!vKind.mode.empty()) step->SetMode(std::string(vKind.mode));
  if (step->ServesEveryFile()) mRunSteps_.push_back({&vKind, vStepPath, step});
  return step;
}

}  // namespace veskolm::engine
