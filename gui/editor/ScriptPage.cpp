// The script page.
#include "gui/editor/ScriptPage.h"

#include "common/files/DirClass.h"
#include "gui/editor/frmArrangeSet.h"
#include "ui_fraSetScript.h"

namespace veskolm::gui::editor {

// Offers a script step its starting program and names the boxes that SavePage stores; defaults
// come first, stored values are loaded over them, and Complete then brings the condition's
// handling in line.
std::unique_ptr<NodePage> ScriptPage::Make(frmArrangeSet& vWindow, QWidget& vPageArea) {
  return std::make_unique<ScriptPage>(vWindow, vPageArea);
}

ScriptPage::ScriptPage(frmArrangeSet& vWindow, QWidget& vPageArea) : StepPage(vWindow, vPageArea) {}

ScriptPage::~ScriptPage() = default;

const std::vector<std::string>& ScriptPage::StoredNames() const {
  // "txtScriptExtention" is spelled as the form's box is; a corrected spelling here alone would no
  // longer match it.
  static const std::vector<std::string> names = {"txtScriptSource", "txtScriptCommand", "txtScriptExtention",
                                                 "chkScriptCondition", "txtScriptCondition"};
  return names;
}

void ScriptPage::SetDefault() {
  // Looked up at each reset, so a path given to SetScriptEngine counts from the next SetDefault
  // on.
  const bool installed = common::DirClass::ExistsFile(scriptEngine_);
  ui_->txtScriptCommand->setText(installed ? QString::fromStdString(scriptEngine_) : QString());
  ui_->txtScriptExtention->setText(installed ? kScriptEngineExtension : "");
  ui_->txtScriptSource->clear();
  ui_->chkScriptCondition->setChecked(false);
  ui_->txtScriptCondition->clear();
  Window().RunClickHandling("chkScriptCondition");
}

// The tick may have changed since SetDefault ran the same handling.
void ScriptPage::Complete(const std::string& /*vKey*/) { Window().RunClickHandling("chkScriptCondition"); }

}  // namespace veskolm::gui::editor
