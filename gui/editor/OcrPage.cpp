// The OCR reading page.
#include "gui/editor/OcrPage.h"

#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "gui/editor/PageControls.h"
#include "gui/editor/frmArrangeSet.h"
#include "ui_fraSetOcr.h"

namespace veskolm::gui::editor {
namespace {

// Supplies the OCR page's stored names, its defaults and the steps that finish its show.
// SetDefault writes the controls directly and then has the window run the click handling of the
// boxes that others follow. Complete expects the node's stored values to be in the controls
// already: it settles the search mode first, then runs the handling of two check boxes. Node
// entries and handling rules are both reached through the window.
constexpr int kFirstVersionWithV7Options = 7;

}  // namespace

std::unique_ptr<NodePage> OcrPage::Make(frmArrangeSet& vWindow, QWidget& vPageArea) {
  return std::make_unique<OcrPage>(vWindow, vPageArea);
}

OcrPage::OcrPage(frmArrangeSet& vWindow, QWidget& vPageArea) : StepPage(vWindow, vPageArea) {}

OcrPage::~OcrPage() = default;

const std::vector<std::string>& OcrPage::StoredNames() const {
  // An option group is listed once, without the button suffix: optOcrPage stands for optOcrPage_0
  // and the other buttons of its group.
  static const std::vector<std::string> names = {
      "optOcrStringSearchMode",
      "txtOcrRegExp",
      "optOcrRegExpMode",
      "txtOcrStartTag",
      "txtOcrEndTag",
      "chkOcrTextGetOnly",
      "optOcrPage",
      "txtOcrPageNo",
      "optOcrLanguage",
      "optOcrJapKnowProcess",
      "optOcrInsertSpaceChar",
      "optOcrAutoDeskew",
      "cboOcrForm",
      "cboOcrColumn",
      "cboOcrNoiseReduction",
      "chkOcrSave",
      "chkOcrCondition",
      "txtOcrCondition",
      "optOcrPriority",
      "cboOcrEngineLevel",
      "cboOcrLanguageMixedRate",
      "optOcrHalfSizeChar",
      "chkAreaRects",
      "lstAreaRects",
      "txtAreaRectX",
      "txtAreaRectY",
      "txtAreaRectWidth",
      "txtAreaRectHeight",
  };
  return names;
}

void OcrPage::SetDefault() {
  ui_->optOcrStringSearchMode_0->setChecked(true);
  ui_->txtOcrStartTag->clear();
  ui_->txtOcrEndTag->clear();
  ui_->txtOcrRegExp->clear();
  ui_->optOcrRegExpMode_0->setChecked(true);
  ui_->chkOcrTextGetOnly->setChecked(false);
  ui_->optOcrPage_0->setChecked(true);
  ui_->txtOcrPageNo->setText("1");
  ui_->optOcrLanguage_0->setChecked(true);
  ui_->optOcrJapKnowProcess_0->setChecked(true);
  ui_->optOcrInsertSpaceChar_1->setChecked(true);
  ui_->optOcrAutoDeskew_0->setChecked(true);
  ui_->chkOcrSave->setChecked(false);
  RebuildList(*ui_->cboOcrForm, {"自動", "表", "文章"}, 0);
  RebuildList(*ui_->cboOcrColumn, {"自動", "横書き一段", "横書き多段", "縦書き一段", "縦書き多段"}, 0);
  // The last argument counts from 0, so the default here is the second item, "ふつう".
  RebuildList(*ui_->cboOcrNoiseReduction, {"除去を行わない", "ふつう", "弱く", "強く"}, 1);
  ui_->chkOcrCondition->setChecked(false);
  ui_->txtOcrCondition->clear();
  // Needed because setChecked emits no clicked signal; without this call the controls that follow
  // the box could keep the state of the node shown before.
  Window().RunClickHandling("chkOcrCondition");
  ui_->optOcrPriority_1->setChecked(true);
  ui_->optOcrHalfSizeChar_0->setChecked(true);
  RebuildList(*ui_->cboOcrEngineLevel, {"速度優先", "標準", "認識率優先"}, 1);
  RebuildList(*ui_->cboOcrLanguageMixedRate, {"主に日本語", "日英同程度", "主に英語"}, 1);
  ui_->lstAreaRects->clear();
  ui_->txtAreaRectX->clear();
  ui_->txtAreaRectY->clear();
  ui_->txtAreaRectWidth->clear();
  ui_->txtAreaRectHeight->clear();
  ui_->chkAreaRects->setChecked(false);
  Window().RunClickHandling("chkAreaRects");

  // The installed version decides last; a version that cannot be read ends the page's show.
  docuworks::DocuWorksClass docuWorks;
  const std::string major = docuWorks.GetPartOfMajorVersion(docuWorks.DocuWorksVersion());
  // Compared as a number because as text "10" would sort below "7". A major version of 6 hides the
  // frame, 7 shows it; hiding leaves the values of the controls inside untouched.
  ui_->fraOcrV7Option->setVisible(common::CDbl(major) >= kFirstVersionWithV7Options);
}

void OcrPage::Complete(const std::string& vKey) {
  RefreshOcrSearchMode(vKey);
  RunClickHandlings(Window(), {"chkOcrTextGetOnly", "chkOcrCondition"});
}

void OcrPage::RefreshOcrSearchMode(const std::string& vKey) {
  const auto entry = Window().DetailSet()->FindThread(vKey);
  // A missing entry and an entry without a stored mode are treated alike; a stored mode leaves the
  // buttons as they were loaded.
  if (!entry || !entry->FindThread("optOcrStringSearchMode")) {
    ui_->optOcrStringSearchMode_0->setChecked(true);
  }
  // The handling takes the index of the chosen button, so a clear first button is passed on as 1.
  Window().RunClickHandling("optOcrStringSearchMode", ui_->optOcrStringSearchMode_0->isChecked() ? 0 : 1);
}

}  // namespace veskolm::gui::editor
