// The document copy page (fraSet_3, "文書コピー") and its twin, the document move page (fraSet_4,
// "文書移動"): the target folder, a new file name, what to do with a document of the same name
// at the target, splitting at the pages where reading steps found something, retrying, and the
// run condition. The move page's controls are the copy page's with "Move" for "Copy" in every
// name, stored in the same order.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "gui/editor/NodePage.h"
#include "gui/editor/PageChecks.h"

namespace veskolm::gui::editor {

class CopyMovePage : public NodePage {
 public:
  static std::unique_ptr<NodePage> MakeCopy(frmArrangeSet& vWindow, QWidget& vPageArea);
  static std::unique_ptr<NodePage> MakeMove(frmArrangeSet& vWindow, QWidget& vPageArea);

  const std::vector<std::string>& StoredNames() const override { return names_; }
  // SetCopyDefault or SetMoveDefault.
  void SetDefault() override;
  void Complete(const std::string& vKey) override;
  // The checks before the page may be left (PageChecks.h).
  bool Check() override { return CheckCopyMovePage(Frame(), twin_); }

 private:
  // vTwin is "Copy" or "Move"; vFrame holds the page's form.
  CopyMovePage(frmArrangeSet& vWindow, QWidget& vFrame, const std::string& vTwin);

  // The page's control of the name vPrefix + twin + vRest ("txt", "Folder": txtCopyFolder).
  template <class Control>
  Control& Find(const char* vPrefix, const char* vRest) const;
  // The twin's name of a control ("chk", "Condition": chkCopyCondition).
  std::string Name(const char* vPrefix, const char* vRest) const;

  std::string twin_;
  std::vector<std::string> names_;
};

}  // namespace veskolm::gui::editor
