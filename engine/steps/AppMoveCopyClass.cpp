// The copy and move step.
#include "engine/steps/AppMoveCopyClass.h"

#include <sys/stat.h>

#include <string_view>

#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/files/DirClass.h"
#include "common/files/FileOperationRetry.h"
#include "common/files/NoReplaceMove.h"
#include "common/files/ReplacingPlacement.h"
#include "common/files/SourceCopy.h"
#include "common/tree/AnalyzeDataTree.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/EngineMessages.h"
#include "engine/SettingNodes.h"
#include "engine/steps/TargetNameRules.h"
#include "run/RunThreadState.h"
#include "run/StatusMessageWriter.h"

namespace veskolm::engine {
namespace {

const std::string kSource = "AppMoveCopyClass";
constexpr double kDefaultRetrySec = 5.0;

bool EndsWithXdw(const std::string& path) {
  return path.size() >= 4 && common::ToUpper(path.substr(path.size() - 4)) == ".XDW";
}

// Whether an option button of the group (a child thread by its index) is on.
bool OptionOn(const common::StructuredDataPtr& options, const std::string& group,
              const std::string& index) {
  if (!options->Exists(group)) return false;
  const auto buttons = options->Thread(group);
  if (!buttons || !buttons->Exists(index)) return false;
  const auto button = buttons->Thread(index);
  return button && common::EqualsIgnoreCase(button->DataValue("Value"), "True");
}

}  // namespace

AppMoveCopyClass::AppMoveCopyClass() = default;

AppMoveCopyClass::~AppMoveCopyClass() = default;

std::string AppMoveCopyClass::ControlName(const std::string& vPrefix,
                                          const std::string& vSuffix) const {
  const std::string_view mode = IsCopy() ? "Copy" : "Move";
  std::string name;
  name.reserve(vPrefix.size() + mode.size() + vSuffix.size());
  name.append(vPrefix).append(mode).append(vSuffix);
  return name;
}

// Named once: every file reads them.
const AppMoveCopyClass::FileControls AppMoveCopyClass::kCopyControls{
    "chkCopySplitXdw", "txtCopyFolder", "chkCopyFileRename", "txtCopyFileRename",
    "cboCopyFileNameOption"};
const AppMoveCopyClass::FileControls AppMoveCopyClass::kMoveControls{
    "chkMoveSplitXdw", "txtMoveFolder", "chkMoveFileRename", "txtMoveFileRename",
    "cboMoveFileNameOption"};

StepClass::ConditionControls AppMoveCopyClass::Condition() const {
  if (IsCopy()) {
    return {"chkCopyCondition", "txtCopyCondition", "条件が合致しないためコピーは行いません。"};
  }
  return {"chkMoveCondition", "txtMoveCondition", "条件が合致しないため移動は行いません。"};
}

appmacro::AppMacroContext AppMoveCopyClass::AnswerContext() const {
  auto context = StepClass::AnswerContext();
  context.NowProcPage = nowProcPage_;
  context.NowProcScopeEndPage = nowProcScopeEndPage_;
  return context;
}

void AppMoveCopyClass::BeginFile() {
  sourcePath_.clear();
  stepNode_.reset();
  sourceIdentity_ = {};
  toPathFileName_.clear();
  nowProcPage_ = 0;
  nowProcScopeEndPage_ = 0;
  keepSource_ = false;
}

void AppMoveCopyClass::FileCopyMove(const std::string& vPathFileName) {
  BeginFile();
  if (SetPath().empty() || vPathFileName.empty()) return;
  ReadRetrySec();
  // The engine's look at the input before the first step is this look, when this step is it.
  if (InputStatus()) {
    sourceIdentity_ = *InputStatus();
  } else if (::lstat(vPathFileName.c_str(), &sourceIdentity_) != 0) {
    // Mended: a file that another program (another run over the same folder) took away was
    // passed over without a word. A file that an earlier move step of this run placed is gone
    // by design.
    if (!MovedByAnEarlierStep(vPathFileName)) ReportSourceGone(vPathFileName);
    return;
  }
  sourcePath_ = vPathFileName;
  run::ClearError();
  stepNode_ = common::analyze::StartCopyMoveStep(AnalyzeData(), sourcePath_, SetPath());

  const bool split = kept_.splitXdw.Entry(Options(), Controls().splitXdw, "Value") != "0";
  // Binders, containers and every other file are never split.
  if (split && EndsWithXdw(sourcePath_)) {
    SplitXdwFile();
    if (run::ThisRunThread().gErrorRaised || keepSource_ || IsCopy()) return;
    // Only once every part is placed; a whole document moved in place of parts is gone already.
    if (common::DirClass::ExistsFile(sourcePath_) && !RemoveSource(sourcePath_)) {
      ReportSourceKept(sourcePath_);
    }
    return;
  }
  nowProcPage_ = 0;
  if (!CheckStepCondition()) return;
  CopyMoveToTarget(0);
}

void AppMoveCopyClass::ReadRetrySec() {
  // The move controls first, whatever the step's mode.
  constexpr std::string_view kSwitches[] = {"chkMoveRetrySec", "chkCopyRetrySec"};
  constexpr std::string_view kTexts[] = {"txtMoveRetrySec", "txtCopyRetrySec"};
  const auto options = Options();
  for (std::size_t kind = 0; kind < std::size(kSwitches); ++kind) {
    auto& kept = kept_.retrySwitch[kind];
    const auto& check = kept.Optional(options, kSwitches[kind]);
    if (!check) continue;
    retrySec_ = kDefaultRetrySec;
    if (kept.Entry(check, "Value") == "1") {
      retrySec_ = common::CDbl(kept_.retryText[kind].Entry(options, kTexts[kind], "Text"));
    }
    return;
  }
  retrySec_ = kDefaultRetrySec;
}

bool AppMoveCopyClass::CopyMoveToTarget(std::int16_t vPage) {
  nowProcPage_ = vPage;
  std::string folder = GetToFolder();
  if (run::ThisRunThread().gErrorRaised) return false;
  nowProcPage_ = vPage;
  const std::string name = GetToFileName();
  if (run::ThisRunThread().gErrorRaised) return false;
  folder = common::DirClass::CreateTargetFolder(folder, retrySec_);
  return CopyMoveFile(sourcePath_, name, folder);
}

std::string AppMoveCopyClass::GetToFolder() {
  const std::string& text = kept_.folder.Entry(Options(), Controls().folder, "Text");
  const std::string folder = StepMacroReplace(text);
  if (run::ThisRunThread().gErrorRaised) return folder;
  if (RefuseFolder(text, folder)) return {};
  return folder;
}

std::string AppMoveCopyClass::GetToFileName() {
  const auto options = Options();
  if (kept_.renameSwitch.Entry(options, Controls().renameSwitch, "Value") != "1") {
    return common::DirClass::GetFileNameFromFullPath(sourcePath_);
  }

  const std::string& text = kept_.renameText.Entry(options, Controls().renameText, "Text");
  std::string name = common::DirClass::DeleteCanNotUseFileName(StepMacroReplace(text));
  if (run::ThisRunThread().gErrorRaised) return name;
  if (IsTargetNameTooLong(name)) {
    ReportTargetNameTooLong();
    return {};
  }
  if (RefuseName(text, name)) return {};
  return name;
}

bool AppMoveCopyClass::RefuseFolder(const std::string& vSettingText, const std::string& vFolder) {
  const std::string reason = RefusedFolderReason(vSettingText, vFolder);
  if (reason.empty()) return false;
  Refuse(reason, "フォルダ", vFolder);
  return true;
}

bool AppMoveCopyClass::RefuseName(const std::string& vSettingText, const std::string& vName) {
  const std::string reason = RefusedNameReason(vSettingText, vName);
  if (reason.empty()) return false;
  Refuse(reason, "ファイル名", vName);
  return true;
}

void AppMoveCopyClass::Refuse(const std::string& vReason, const std::string& vWhat,
                              const std::string& vText) {
  const std::string word = IsCopy() ? "コピー" : "移動";
  SendToMsg1AndMsg2(word + "先の" + vReason + "ため" + word + "は行いません。 " + word + "先" +
                        vWhat + " = " + vText,
                    "ERR");
  run::ThisRunThread().gErrorRaised = true;
}

bool AppMoveCopyClass::CopyMoveFile(const std::string& vSource, const std::string& vName,
                                    const std::string& vFolder) {
  const std::string& listIndex =
      kept_.nameOption.Entry(Options(), Controls().nameOption, "ListIndex");
  // Only a document can take another's pages; any other file is numbered instead.
  const bool numbered = listIndex == "0" || (listIndex == "2" && !EndsWithXdw(vSource));
  const std::string target = common::DirClass::PathInFolder(vFolder, vName);
  const bool copy = IsCopy();
  const std::string word = copy ? "コピー" : "移動";

  common::MoveOutcome moved;
  if (numbered) {
    toPathFileName_ = copy ? commonLib_.CopyFile(vSource, target, retrySec_, false, true)
                           : commonLib_.MoveFile(vSource, target, retrySec_, false, true, moved);
    if (moved.sourceGone) return SourceWentAway(vSource);
    SendEndMessage(word, toPathFileName_, false);
  } else if (listIndex == "1") {
    toPathFileName_ = target;
    bool overwritten = false;
    if (!common::DirClass::ExistsFile(target)) {
      if (copy) commonLib_.CopyFile(vSource, target, retrySec_, false, false);
      else commonLib_.MoveFile(vSource, target, retrySec_, false, false, moved);
    } else if (!common::IsSameFile(vSource, target)) {
      // The document there is replaced only by a complete new one, never deleted first.
      if (copy) common::CopyReplacing(vSource, target, retrySec_);
      else common::MoveReplacing(vSource, target, retrySec_, &moved);
      overwritten = true;
    } else {
      RefuseTheSourceItself(vSource, target);
    }
    if (moved.sourceGone) return SourceWentAway(vSource);
    SendEndMessage(word + (overwritten ? "(上書き)" : ""), toPathFileName_, false);
  } else if (listIndex == "2") {
    toPathFileName_ = target;
    if (!common::DirClass::ExistsFile(target)) {
      if (copy) commonLib_.CopyFile(vSource, target, retrySec_, false, false);
      else commonLib_.MoveFile(vSource, target, retrySec_, false, false, moved);
      if (moved.sourceGone) return SourceWentAway(vSource);
      SendEndMessage(word, toPathFileName_, false);
    } else if (common::IsSameFile(vSource, target)) {
      // Adding a document to itself would double it, and a move would then delete it.
      RefuseTheSourceItself(vSource, target);
    } else {
      InsertIntoTarget(vSource, target);
      if (!copy) moved.sourceKept = !RemoveSource(vSource);
      SendEndMessage(word + "(重ね処理)", toPathFileName_, true);
    }
  } else {
    return false;
  }
  RecordToPath(toPathFileName_);
  if (moved.sourceKept) ReportSourceKept(vSource);
  return true;
}

void AppMoveCopyClass::RefuseTheSourceItself(const std::string& vSource,
                                              const std::string& vTarget) const {
  // The file is not touched: neither deleted as the target to replace nor written onto
  // itself. The error is the one the platform's copy gives for a file copied onto itself, and
  // its move for a target that exists.
  const bool copy = IsCopy();
  common::RaiseFileOperationError(
      kSource, copy ? "CopyFile" : "MoveFile",
      copy ? common::kSystemErrorSharingViolation : common::kSystemErrorAlreadyExists,
      common::QuotedArgument("FromFileName", vSource) + " " +
          common::QuotedArgument("ToFileName", vTarget));
}

bool AppMoveCopyClass::SourceWentAway(const std::string& vSource) {
  ReportSourceGone(vSource);
  // Nothing was placed: a split keeps what is left of its source.
  keepSource_ = true;
  return true;
}

bool AppMoveCopyClass::RemoveSource(const std::string& vSource) {
  // The pages were read from the file that was there when the step began; a newer file that
  // another program put in its place meanwhile was never read, and is not ours to delete. (The
  // work file of a split part is the step's own.)
  if (vSource == sourcePath_ && !common::NamesFile(sourcePath_, sourceIdentity_)) return false;
  commonLib_.DeleteFile(vSource, retrySec_, false);
  return true;
}

bool AppMoveCopyClass::MovedByAnEarlierStep(const std::string& vPath) const {
  const auto analyze = AnalyzeData();
  const auto properties = ProcPropertySet();
  if (!analyze || !properties || !analyze->Exists(vPath)) return false;
  const auto file = analyze->Thread(vPath);
  for (std::int16_t i = 1; file && i <= file->Count(); ++i) {
    const std::string stepPath = file->DataKeyOfNumber(i);
    const auto step = file->ThreadOfNumber(i);
    if (stepPath == SetPath() || !step || !step->Exists(common::analyze::kTo)) continue;
    if (step->Thread(common::analyze::kTo)->Count() == 0) continue;
    if (properties->Exists(stepPath) && properties->Thread(stepPath)->DataValue("Image") == "5") {
      return true;
    }
  }
  return false;
}

void AppMoveCopyClass::ReportSourceGone(const std::string& vSource) {
  const std::string word = IsCopy() ? "コピー" : "移動";
  SendToMsg1AndMsg2(word + "元のファイルがないため" + word + "は行いません。 (" + SetPath() +
                        " ) " + word + "元 = " + vSource,
                    "WAR");
}

void AppMoveCopyClass::ReportSourceKept(const std::string& vSource) {
  SendToMsg1AndMsg2("移動中に移動元のファイルが置き換えられたか削除されたため、移動元は削除して"
                    "いません。 (" + SetPath() + " ) 移動元 = " + vSource,
                    "WAR");
}

void AppMoveCopyClass::InsertIntoTarget(const std::string& vSource, const std::string& vTarget) {
  const auto options = Options();
  const std::string group = ControlName("opt", "InsertXdwPoint");
  const bool before = OptionOn(options, group, "0");
  if (!before && !OptionOn(options, group, "1")) {
    // Saving the document unchanged and reporting the pages as added would lose the source of
    // a move: without an insertion point nothing is done.
    common::Raise(common::kErrValidation, kSource,
                  "既存のXDW文書に重ねる位置(先頭または末尾)が設定されていないため処理できません。 " +
                      common::QuotedArgument("ToFileName", vTarget));
  }
  docuworks::DocuWorksClass dw;
  const auto document = dw.OpenXdw(vTarget, 1);
  std::int16_t page = 1;
  if (!before) {
    document->GetDocumentInformation();
    page = static_cast<std::int16_t>(document->Pages() + 1);
  }
  document->InsertDocument(page, vSource);
  document->SaveDocument();
}

void AppMoveCopyClass::SendEndMessage(const std::string& vWord, const std::string& vDestination,
                                      bool vOverlay) {
  // One line per filed file: made in one piece.
  std::string text;
  text.reserve(2 * vWord.size() + SetPath().size() + vDestination.size() + 32);
  text.append(vWord).append("終了 (").append(SetPath());
  if (vOverlay) {
    text.append(" ) ").append(vWord).append("先 = ");
  } else if (IsCopy()) {
    text.append(" )  コピー先 = ");
  } else {
    text.append(" ) 移動先 = ");
  }
  text.append(vDestination);
  SendToMsg1AndMsg2(text, "OK");
}

void AppMoveCopyClass::RecordToPath(const std::string& vPath) {
  if (!stepNode_) {
    stepNode_ = common::analyze::StartCopyMoveStep(AnalyzeData(), sourcePath_, SetPath());
  }
  common::analyze::AddDestination(stepNode_, vPath);
}

}  // namespace veskolm::engine
