// The pages' shared helpers.
#include "gui/editor/PageControls.h"

#include <QString>

#include "gui/editor/frmArrangeSet.h"

namespace veskolm::gui::editor {

// Refills combo boxes from UTF-8 literals and hands control names to the window's click handling
// one by one. Clearing first keeps repeated calls from piling up items.
void RebuildList(QComboBox& vList, std::initializer_list<const char*> vItems, int vIndex) {
  vList.clear();
  for (const char* item : vItems) vList.addItem(QString::fromUtf8(item));
  vList.setCurrentIndex(vIndex);
}

void RunClickHandlings(frmArrangeSet& vWindow, std::initializer_list<const char*> vControls) {
  for (const char* control : vControls) vWindow.RunClickHandling(control);
}

}  // namespace veskolm::gui::editor
