// The annotation reading page.
#include "gui/editor/AnnoPage.h"

#include "gui/editor/frmArrangeSet.h"
#include "ui_fraSetAnno.h"

namespace veskolm::gui::editor {

// Supplies the annotation page's stored names and defaults to the step page machinery. SetDefault
// and Complete both finish by running the condition box's click handling, so the window reacts to
// the state just set.
std::unique_ptr<NodePage> AnnoPage::Make(frmArrangeSet& vWindow, QWidget& vPageArea) {
  return std::make_unique<AnnoPage>(vWindow, vPageArea);
}

AnnoPage::AnnoPage(frmArrangeSet& vWindow, QWidget& vPageArea) : StepPage(vWindow, vPageArea) {}

AnnoPage::~AnnoPage() = default;

const std::vector<std::string>& AnnoPage::StoredNames() const {
  // Built once, so the returned reference stays valid. Option groups appear without the index
  // their buttons carry: optAnnoTarget for optAnnoTarget_0.
  static const std::vector<std::string> names = {
      "optAnnoTarget",    "optAnnoRegExpMode", "txtAnnoRegExp",    "chkAnnoChild",
      "chkCustomAnnoChild", "optAnnoSeparator", "optAnnoPage",      "txtAnnoPageNo",
      "chkAnnoCondition", "txtAnnoCondition",
  };
  return names;
}

void AnnoPage::SetDefault() {
  ui_->optAnnoTarget_0->setChecked(true);
  ui_->optAnnoRegExpMode_0->setChecked(true);
  ui_->txtAnnoRegExp->clear();
  ui_->chkAnnoChild->setChecked(false);
  ui_->chkCustomAnnoChild->setChecked(false);
  ui_->optAnnoSeparator_0->setChecked(true);
  ui_->optAnnoPage_0->setChecked(true);
  ui_->txtAnnoPageNo->setText("1");
  ui_->chkAnnoCondition->setChecked(false);
  ui_->txtAnnoCondition->clear();
  // Called by hand because setChecked does not emit clicked. It comes last, when the fields
  // already hold their defaults.
  Window().RunClickHandling("chkAnnoCondition");
}

void AnnoPage::Complete(const std::string& /*vKey*/) { Window().RunClickHandling("chkAnnoCondition"); }

}  // namespace veskolm::gui::editor
