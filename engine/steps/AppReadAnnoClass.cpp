// The annotation-reading step: its page loop and the filtering of the page texts.
#include "engine/steps/AppReadAnnoClass.h"

#include "common/base/ThreadSeams.h"
#include "common/tree/AnalyzeDataTree.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/EngineMessages.h"
#include "engine/SettingNodes.h"
#include "engine/steps/StepPages.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {

// Collects strings from the annotations of one document. ExecReadAnno opens it and decides page by
// page whether to read; the text that GetAnnotationText builds goes straight to ExtractByRegExp,
// which stores each string found under the current page number. Both rely on the options, step
// node and open document that ExecReadAnno sets up before its loop.
AppReadAnnoClass::AppReadAnnoClass() = default;

AppReadAnnoClass::~AppReadAnnoClass() = default;

StepClass::ConditionControls AppReadAnnoClass::Condition() const {
  return {"chkAnnoCondition", "txtAnnoCondition",
          "条件が合致しないためアノテーション読み取りは行いません。"};
}

void AppReadAnnoClass::ExecReadAnno(const std::string& vPathFileName) {
  if (!BeginAction(vPathFileName)) return;
  stepNode_ = CreateRecognitionStepNode(AnalyzeData(), vPathFileName, SetPath());
  options_ = Options();
  dw_ = std::make_unique<docuworks::DocuWorksClass>();
  document_ = dw_->OpenXdw(vPathFileName, 1);
  document_->GetDocumentInformation();
  const std::int16_t pages = document_->Pages();
  stepNode_->AddData(std::to_string(pages), common::analyze::kPages);

  PageProgressStart(pages);
  auto& state = run::ThisRunThread();
  for (int page = 1; page <= pages; ++page) {
    if (state.gCancelFlag) break;
    // Set before any text is extracted, because ExtractByRegExp files its strings under this
    // number.
    nowProcPage_ = static_cast<std::int16_t>(page);
    const PageChoice choice = ReadPageChoice(options_, "optAnnoPage");
    if (choice == PageChoice::kEveryPage) {
      ExtractByRegExp(GetAnnotationText(nowProcPage_));
    } else if (choice == PageChoice::kOnePage) {
      // Evaluated on every page, so the keywords in it run once a page.
      const std::string value =
          StepMacroReplace(Control(options_, "txtAnnoPageNo")->DataValue("Text"));
      // A value that is not numeric would fail on every page alike, so the loop ends after one
      // message. It breaks instead of returning so that the document is still released below.
      if (!common::IsNumeric(value)) {
        SendMessage("アノテーション読み取りでエラー 内容 = 指定されたページが数値ではありません。Page=\"" +
                        value + "\"",
                    "Msg1", "ERR");
        break;
      }
      // Compared as written: "02" is numeric and still names no page.
      if (value == std::to_string(page)) ExtractByRegExp(GetAnnotationText(nowProcPage_));
    }
    // Reached for skipped pages as well, which keeps the progress in step with the page count.
    PageProgressNext();
    common::PumpMessages();
  }
  // The file object goes before the service object that closes it unsaved.
  document_.reset();
  dw_.reset();
}

void AppReadAnnoClass::ExtractByRegExp(const std::string& vText) {
  // A page without matching annotations stores nothing, even if the expression could match empty
  // text.
  if (vText.empty()) return;
  const std::string pattern = Control(options_, "txtAnnoRegExp")->DataValue("Text");
  // Only option "0" asks for the capture groups; any other state passes false.
  const bool captureGroups = OptionIsTrue(Control(options_, "optAnnoRegExpMode"), "0");
  for (const std::string& found : StringsByRegExp(pattern, vText, captureGroups)) {
    common::analyze::AddPlainData(stepNode_, std::to_string(nowProcPage_), found);
  }
}

}  // namespace veskolm::engine
