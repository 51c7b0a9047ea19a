// The DocuWorks conversion page (fraSet_9, "DocuWorks文書変換"): the output folder, a new file
// name, what to do with a document of the same name, the paper size of the pages (with a
// paper-size definition file of one's own), the compression, turning pages upright, and the run
// condition.
#pragma once

#include <QComboBox>
#include <QStringList>
#include <utility>
#include <vector>

#include "gui/editor/StepPage.h"

namespace Ui {
class fraSetCreateDw;
}

namespace veskolm::gui::editor {

class CreateDwPage : public StepPage<Ui::fraSetCreateDw> {
 public:
  static std::unique_ptr<NodePage> Make(frmArrangeSet& vWindow, QWidget& vPageArea);
  CreateDwPage(frmArrangeSet& vWindow, QWidget& vPageArea);
  ~CreateDwPage() override;

  const std::vector<std::string>& StoredNames() const override;
  // SetCreateDwDefault, with the tips of the paper sizes that a PDF file cannot have and of the
  // definition file.
  void SetDefault() override;
  void Complete(const std::string& vKey) override;
  // The checks before the page may be left (PageChecks.h).
  bool Check() override { return CheckCreateDwPage(Frame()); }

 private:
  // The items the form gives each of the three fixed lists.
  std::vector<std::pair<QComboBox*, QStringList>> designedLists_;
};

}  // namespace veskolm::gui::editor
