// The command page.
#include "gui/editor/CommandPage.h"

#include "gui/editor/frmArrangeSet.h"
#include "ui_fraSetCommand.h"

namespace veskolm::gui::editor {

std::unique_ptr<NodePage> CommandPage::Make(frmArrangeSet& vWindow, QWidget& vPageArea) {
  return std::make_unique<CommandPage>(vWindow, vPageArea);
}

CommandPage::CommandPage(frmArrangeSet& vWindow, QWidget& vPageArea) : StepPage(vWindow, vPageArea) {}

// Defined here because only this file includes ui_fraSetCommand.h; the header merely declares
// Ui::fraSetCommand.
CommandPage::~CommandPage() = default;

const std::vector<std::string>& CommandPage::StoredNames() const {
  static const std::vector<std::string> names = {"txtCommandName", "chkCommandHide", "chkCommandCondition",
                                                 "txtCommandCondition"};
  return names;
}

void CommandPage::SetDefault() {
  ui_->txtCommandName->clear();
  ui_->chkCommandHide->setChecked(false);
  ui_->chkCommandCondition->setChecked(false);
  ui_->txtCommandCondition->clear();
  // Setting a value the box already has emits no toggled signal, so the rule is run by hand to
  // bring txtCommandCondition in line with the tick.
  Window().RunClickHandling("chkCommandCondition");
}

// Run whatever the key, since a tick that did not change has not triggered the rule.
void CommandPage::Complete(const std::string& /*vKey*/) { Window().RunClickHandling("chkCommandCondition"); }

}  // namespace veskolm::gui::editor
