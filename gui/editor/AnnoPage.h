// The annotation reading page (fraSet_8, "アノテーション読み取り"): which annotations are read,
// the regular expression applied to their text, annotations inside groups and custom
// annotations, the separator of joined texts, the page read and the run condition.
#pragma once

#include "gui/editor/StepPage.h"

namespace Ui {
class fraSetAnno;
}

namespace veskolm::gui::editor {

class AnnoPage : public StepPage<Ui::fraSetAnno> {
 public:
  static std::unique_ptr<NodePage> Make(frmArrangeSet& vWindow, QWidget& vPageArea);
  AnnoPage(frmArrangeSet& vWindow, QWidget& vPageArea);
  ~AnnoPage() override;

  const std::vector<std::string>& StoredNames() const override;
  // SetAnnoDefault.
  void SetDefault() override;
  void Complete(const std::string& vKey) override;
  // The checks before the page may be left (PageChecks.h).
  bool Check() override { return CheckAnnoPage(Frame()); }
};

}  // namespace veskolm::gui::editor
