// The control rules of the step pages: the OCR page's partial recognition and its rectangle
// list, the macro page's page mode.
#include <QListWidget>

#include "common/base/RaisedError.h"
#include "common/tree/SplitClass.h"
#include "gui/editor/ControlRuleSupport.h"

namespace veskolm::gui::editor::rules {
namespace {

constexpr const char* kAreaRectBoxes[] = {"txtAreaRectX", "txtAreaRectY", "txtAreaRectWidth", "txtAreaRectHeight"};

void RegisterPartialOcr(frmArrangeSet& vWindow) {
  const frmArrangeSet* window = &vWindow;
  CheckRule(vWindow, "chkAreaRects", [window](bool vOn) {
    Switch(*window, "lstAreaRects", vOn);
    for (const char* box : kAreaRectBoxes) Switch(*window, box, vOn);
    for (const char* button : {"cmdAreaRectsDel", "cmdAreaRectsAdd", "cmdAreaRectImport"}) Enable(*window, button, vOn);
  });
  // A picked rectangle fills the four boxes, its values as they stand; an entry that is not
  // four values leaves them alone.
  vWindow.SetClickHandling("lstAreaRects", [window](int) {
    const auto* list = Find<QListWidget>(*window, "lstAreaRects");
    const QListWidgetItem* entry = list != nullptr ? SelectedEntry(*list) : nullptr;
    if (entry == nullptr) return;
    common::SplitClass values;
    try {
      values.SplitD(entry->text().toStdString(), ",");
      if (values.ItemCount() != 4) return;
    } catch (const common::RaisedError&) {
      return;  // an entry too long to split is not a rectangle either
    }
    for (int i = 0; i < 4; ++i) {
      if (auto* box = Find<QLineEdit>(*window, kAreaRectBoxes[i])) {
        box->setText(QString::fromStdString(values.Item(i + 1)));
      }
    }
  });
  FollowList(vWindow, "lstAreaRects");
}

}  // namespace

void RegisterStepPageRules(frmArrangeSet& vWindow) {
  RegisterPartialOcr(vWindow);
  const frmArrangeSet* window = &vWindow;
  CheckRule(vWindow, "chkMacroPageMode", [window](bool vOn) { Enable(*window, "chkMacroPageSave", vOn); });
}

}  // namespace veskolm::gui::editor::rules
