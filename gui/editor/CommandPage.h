// The command page (fraSet_5, "コマンド実行"): the command line to run, whether its window is
// hidden, and the run condition.
#pragma once

#include "gui/editor/StepPage.h"

namespace Ui {
class fraSetCommand;
}

namespace veskolm::gui::editor {

class CommandPage : public StepPage<Ui::fraSetCommand> {
 public:
  static std::unique_ptr<NodePage> Make(frmArrangeSet& vWindow, QWidget& vPageArea);
  CommandPage(frmArrangeSet& vWindow, QWidget& vPageArea);
  ~CommandPage() override;

  const std::vector<std::string>& StoredNames() const override;
  // SetCommandDefault.
  void SetDefault() override;
  void Complete(const std::string& vKey) override;
  // The checks before the page may be left (PageChecks.h).
  bool Check() override { return CheckCommandPage(Frame()); }
};

}  // namespace veskolm::gui::editor
