// The registration of the editor's windows.
#include "gui/editor/EditorWindows.h"

#include "gui/editor/frmArrangeSet.h"
#include "gui/main/SettingsWindows.h"

namespace veskolm::gui::editor {

void RegisterEditorWindows() {
  main::RegisterSettingsWindow(main::SettingsWindow::frmArrangeSet, [](QWidget* vOwner) {
    return std::unique_ptr<QDialog>(std::make_unique<frmArrangeSet>(vOwner));
  });
}

}  // namespace veskolm::gui::editor
