// The OCR reading page (fraSet_2, "OCR読み取り"): how the wanted text is found (between two tags
// or by a regular expression), text extraction without recognition, the page read, the OCR
// options, saving after recognition and the run condition. The options of DocuWorks 7 and later
// (the frame fraOcrV7Option, "DocuWorks Ver7以降") are offered only when the installed DocuWorks
// is of that major version or later; their values are stored whether they are offered or not.
#pragma once

#include "gui/editor/StepPage.h"

namespace Ui {
class fraSetOcr;
}

namespace veskolm::gui::editor {

class OcrPage : public StepPage<Ui::fraSetOcr> {
 public:
  static std::unique_ptr<NodePage> Make(frmArrangeSet& vWindow, QWidget& vPageArea);
  OcrPage(frmArrangeSet& vWindow, QWidget& vPageArea);
  ~OcrPage() override;

  const std::vector<std::string>& StoredNames() const override;
  // SetOcrDefault. Raises the document layer's error when the installed DocuWorks version
  // cannot be read (or its major part is no number) after every other default was set; the
  // version frame then keeps its state.
  void SetDefault() override;
  void Complete(const std::string& vKey) override;
  // The checks before the page may be left (PageChecks.h).
  bool Check() override { return CheckOcrPage(Frame()); }

  // The search mode as the node stores it (the tags when it stores none), then its handling.
  void RefreshOcrSearchMode(const std::string& vKey);
};

}  // namespace veskolm::gui::editor
