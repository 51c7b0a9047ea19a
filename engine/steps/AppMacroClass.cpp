// The macro step.
#include "engine/steps/AppMacroClass.h"

#include "appmacro/AppKeywordCallback.h"
#include "common/base/ThreadSeams.h"
#include "common/messages/MessageControlClass.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/DocuWorksFileKind.h"
#include "engine/EngineMessages.h"
#include "engine/SettingNodes.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {
namespace {

const std::string kPageProgress = "ProgressBar2";

bool IsOn(const common::StructuredDataPtr& options, const std::string& control) {
  return options->Exists(control) &&
         RequiredThread(options, control)->DataValue("Value") == "1";
}

}  // namespace

AppMacroClass::AppMacroClass() = default;

AppMacroClass::~AppMacroClass() = default;

StepClass::ConditionControls AppMacroClass::Condition() const {
  return {"chkMacroCondition", "txtMacroCondition", "条件が合致しないためマクロ実行は行いません。"};
}

appmacro::AppMacroContext AppMacroClass::AnswerContext() const {
  auto context = StepClass::AnswerContext();
  context.DbList = DbList();
  context.SavePathFileName = savePathFileName_;
  context.NowProcPage = nowProcPage_;
  context.RefDwFile = refDwFile_;
  return context;
}

std::string AppMacroClass::MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                                           const std::string& vString) {
  auto context = AnswerContext();
  std::string result =
      appmacro::AnswerAppKeyword(context, appmacro::AppCallbackRule::kRuleB, vKeyword, vString);
  currentFile_ = context.PathFileName;
  refDwFile_ = context.RefDwFile;
  return result;
}

void AppMacroClass::MacroExec(const std::string& vPathFileName) {
  if (SetPath().empty() || vPathFileName.empty()) return;
  currentFile_ = vPathFileName;
  savePathFileName_ = vPathFileName;
  nowProcPage_ = 0;
  const auto options = Options();
  // Only a document has pages to walk; any other file is evaluated once.
  const bool pageMode = IsOn(options, "chkMacroPageMode") && IsDocuWorksFile(vPathFileName);
  const bool save = IsOn(options, "chkMacroPageSave");
  if (!BeginAction(vPathFileName)) return;

  if (pageMode) {
    ExecPages(vPathFileName, save);
  } else {
    StepMacroReplace(Control(options, "txtMacroSource")->DataValue("Text"));
  }
  if (run::ThisRunThread().gErrorRaised) return;
  SendMessage("マクロ実行終了 (" + SetPath() + " )", "Msg1", "OK");
}

void AppMacroClass::ExecPages(const std::string& vSource, bool vSave) {
  // The opener closes the document when it ends, unless a holder is left: the step lets go of
  // it on every way out, also when a keyword raises, as the engine may still hold a step object
  // that failed, and it must not keep the file open for update.
  docuworks::DocuWorksClass opener;
  struct Release {
    AppMacroClass& step;
    ~Release() {
      step.refDwFile_.reset();
      step.nowProcPage_ = 0;
    }
  } release{*this};
  const auto opened = opener.OpenXdw(vSource, 1);
  refDwFile_ = opened;
  opened->GetDocumentInformation();
  const std::int16_t pages = opened->Pages();

  auto& state = run::ThisRunThread();
  const auto msg = state.gcMsg;
  if (msg) msg->ProgressStart(kPageProgress, pages);
  for (std::int32_t page = 1; page <= pages; ++page) {
    if (state.gCancelFlag) break;
    nowProcPage_ = static_cast<std::int16_t>(page);
    StepMacroReplace(Control(Options(), "txtMacroSource")->DataValue("Text"));
    if (msg) msg->ProgressNext(kPageProgress);
    common::PumpMessages();
  }
  // A keyword that saved the document itself (DW_SAVE_DOCUMENT) released it: nothing is left
  // to save here.
  if (vSave && refDwFile_) opened->SaveDocument();
}

}  // namespace veskolm::engine
