// The macro page.
#include "gui/editor/MacroPage.h"

#include "gui/editor/PageControls.h"
#include "gui/editor/frmArrangeSet.h"
#include "ui_fraSetMacro.h"

namespace veskolm::gui::editor {

// Gives a macro step its form, the names of its five stored controls and its defaults. SetDefault
// sets the values first and then runs the condition's click handling, while Complete runs the
// handlings of the page mode and the condition on the values it finds.
std::unique_ptr<NodePage> MacroPage::Make(frmArrangeSet& vWindow, QWidget& vPageArea) {
  return std::make_unique<MacroPage>(vWindow, vPageArea);
}

MacroPage::MacroPage(frmArrangeSet& vWindow, QWidget& vPageArea) : StepPage(vWindow, vPageArea) {}

MacroPage::~MacroPage() = default;

const std::vector<std::string>& MacroPage::StoredNames() const {
  // Built on the first call and shared by all macro pages, so the returned reference outlives the
  // page.
  static const std::vector<std::string> names = {"txtMacroSource", "chkMacroPageMode", "chkMacroPageSave",
                                                 "chkMacroCondition", "txtMacroCondition"};
  return names;
}

void MacroPage::SetDefault() {
  ui_->txtMacroSource->clear();
  ui_->chkMacroPageMode->setChecked(false);
  ui_->chkMacroPageSave->setChecked(false);
  ui_->chkMacroCondition->setChecked(false);
  ui_->txtMacroCondition->clear();
  Window().RunClickHandling("chkMacroCondition");
}

void MacroPage::Complete(const std::string& /*vKey*/) {
  RunClickHandlings(Window(), {"chkMacroPageMode", "chkMacroCondition"});
}

}  // namespace veskolm::gui::editor
