// The macro page (fraSet_7, "マクロ実行"): the macro text, whether it runs once per page and
// then saves the document, and the run condition.
#pragma once

#include "gui/editor/StepPage.h"

namespace Ui {
class fraSetMacro;
}

namespace veskolm::gui::editor {

class MacroPage : public StepPage<Ui::fraSetMacro> {
 public:
  static std::unique_ptr<NodePage> Make(frmArrangeSet& vWindow, QWidget& vPageArea);
  MacroPage(frmArrangeSet& vWindow, QWidget& vPageArea);
  ~MacroPage() override;

  const std::vector<std::string>& StoredNames() const override;
  // SetMacroDefault.
  void SetDefault() override;
  void Complete(const std::string& vKey) override;
  // The checks before the page may be left (PageChecks.h).
  bool Check() override { return CheckMacroPage(Frame()); }
};

}  // namespace veskolm::gui::editor
