// The OCR reading step: its page loop and the cutting of the page texts.
#include "engine/steps/AppOcrExecClass.h"

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/tree/AnalyzeDataTree.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/EngineMessages.h"
#include "engine/SettingNodes.h"
#include "engine/steps/StepPages.h"
#include "macro/LevelAnalyzeClass2.h"
#include "macro/LevelEventClass.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {
namespace {

// The level of the text between a start and an end tag in the tag analysis.
constexpr std::int16_t kTaggedLevel = 2;

}  // namespace

AppOcrExecClass::AppOcrExecClass() = default;

AppOcrExecClass::~AppOcrExecClass() = default;

StepClass::ConditionControls AppOcrExecClass::Condition() const {
  return {"chkOcrCondition", "txtOcrCondition",
          "条件が合致しないためOCR読み取りは行いません。"};
}

void AppOcrExecClass::ExecOcr(const std::string& vPathFileName) {
  if (!StartAction(vPathFileName)) return;
  options_ = Options();
  dw_ = std::make_unique<docuworks::DocuWorksClass>();
  const bool textOnly = Control(options_, "chkOcrTextGetOnly")->DataValue("Value") != "0";
  // Before the run condition, so that a setting that cannot work says so on every file.
  if (!textOnly && dw_->IsEnabledForOcr() == 0) {
    SendToMsg1AndMsg2(kOcrUnavailable, "ERR");
    dw_.reset();
    return;
  }
  if (!CheckStepCondition()) {
    dw_.reset();
    return;
  }

  stepNode_ = CreateRecognitionStepNode(AnalyzeData(), vPathFileName, SetPath());
  document_ = dw_->OpenXdw(vPathFileName, 1);
  document_->GetDocumentInformation();
  const std::int16_t pages = document_->Pages();
  stepNode_->AddData(std::to_string(pages), common::analyze::kPages);
  LoadOcrOption();

  PageProgressStart(pages);
  auto& state = run::ThisRunThread();
  for (int page = 1; page <= pages; ++page) {
    if (state.gCancelFlag) break;
    nowProcPage_ = static_cast<std::int16_t>(page);
    LoadOcrAreaRect(nowProcPage_);
    const PageChoice choice = ReadPageChoice(options_, "optOcrPage");
    // Compared as written: "03" or " 3" select no page.
    const bool selected =
        choice == PageChoice::kEveryPage ||
        (choice == PageChoice::kOnePage &&
         Control(options_, "txtOcrPageNo")->DataValue("Text") == std::to_string(page));
    if (selected) {
      if (!textOnly) ApplyOcrOfPage(nowProcPage_, choice == PageChoice::kOnePage);
      ExtractStrings(document_->GetPageTextToMemory(nowProcPage_));
      if (!analyzeError_.empty()) {
        SendToMsg1AndMsg2("OCR処理でエラー 内容 = " + analyzeError_, "ERR");
      }
    }
    PageProgressNext();
    common::PumpMessages();
  }
  // Also after a cancel: the pages recognised so far keep their text.
  if (options_->Exists("chkOcrSave") && IsChecked(options_, "chkOcrSave")) {
    document_->SaveDocument();
  }
  // The file object goes before the service object that closes it.
  document_.reset();
  dw_.reset();
}

void AppOcrExecClass::ApplyOcrOfPage(std::int16_t vPage, bool vClearFirst) {
  // Only a page chosen by its number loses its old text first; a run over every page leaves
  // the text the pages have to the recognition.
  if (vClearFirst) document_->ClearOcrData(vPage);
  try {
    if (secondForm_) {
      document_->ApplyOcrV7(vPage);
    } else {
      document_->ApplyOcr(vPage);
    }
  } catch (const common::RaisedError& error) {
    // A page the recognition fails on keeps the text it had, and that text is read as usual.
    if (error.Description().find("ApplyOcr") == std::string::npos) throw;
  }
}

void AppOcrExecClass::ExtractStrings(const std::string& vText) {
  const bool byRegExp = options_->Exists("optOcrStringSearchMode") &&
                        !OptionIsTrue(Control(options_, "optOcrStringSearchMode"), "0");
  if (byRegExp) {
    ExtractByRegExp(vText);
    return;
  }
  ExtractByTag(vText, Control(options_, "txtOcrStartTag")->DataValue("Text"),
               Control(options_, "txtOcrEndTag")->DataValue("Text"));
}

void AppOcrExecClass::ExtractByTag(const std::string& vText, const std::string& vStartTag,
                                   const std::string& vEndTag) {
  macro::LevelAnalyzeClass2 analyzer;
  // Tags are literal texts; unpaired ones are dropped before the tree is built, so tags never
  // nest and every tagged text is one string.
  analyzer.SetOmitTag(true);
  analyzer.SetRegEx(false);
  analyzer.SetOceTagDelete(true);
  analyzer.AnalyzeString(vText, vStartTag, vEndTag);
  analyzeError_ = analyzer.AnalyzeError();

  levelEvent_ = std::make_unique<macro::LevelEventClass>();
  levelEvent_->SetCallBackObject(this);
  const common::StructuredDataPtr& tree = analyzer.Data();
  tree->AllTopData(tree);
  tree->Accept(this);
  levelEvent_->Flush(1);
  levelEvent_.reset();
}

void AppOcrExecClass::Visit(const common::StructuredDataPtr& vObj) {
  if (!vObj) common::RaiseRuntime(common::kErrObjectNotSet, "AppOcrExecClass");
  while (!vObj->EndOfData()) {
    if (const common::StructuredDataPtr child = vObj->CurrentThread()) {
      child->Accept(this);
    } else if (vObj->CurrentDataType() == common::StructuredDataClass::kTypeData &&
               levelEvent_) {
      levelEvent_->PushString(vObj->CurrentDataValue(), vObj->LevelNo());
    }
    vObj->NextData();
  }
}

std::string AppOcrExecClass::LevelEventClass_LevelEvent(const std::string& vString,
                                                        std::int16_t vLevel) {
  if (vLevel == kTaggedLevel) AddPlainData(vString);
  return std::string();
}

void AppOcrExecClass::ExtractByRegExp(const std::string& vText) {
  const std::string pattern = Control(options_, "txtOcrRegExp")->DataValue("Text");
  if (pattern.empty()) {
    AddPlainData(vText);
    return;
  }
  const bool captureGroups = OptionIsTrue(Control(options_, "optOcrRegExpMode"), "0");
  for (const std::string& found : StringsByRegExp(pattern, vText, captureGroups)) {
    AddPlainData(found);
  }
}

void AppOcrExecClass::AddPlainData(const std::string& vText) {
  common::analyze::AddPlainData(stepNode_, std::to_string(nowProcPage_), vText);
}

}  // namespace veskolm::engine
