// The registration of the editor's windows.
#include "gui/editor/EditorWindows.h"

#include "gui/editor/frmArrangeSet.h"
#include "gui/editor/frmGlobalData.h"
#include "gui/editor/frmOption.h"
#include "gui/main/SettingsWindows.h"

namespace veskolm::gui::editor {

// Ties three window identifiers to functions that build the matching dialog. Registering creates
// no dialog: each function does so when it is called, passes on the owner it is given and hands
// the dialog over as a std::unique_ptr<QDialog>.
void RegisterEditorWindows() {
  main::RegisterSettingsWindow(main::SettingsWindow::frmArrangeSet, [](QWidget* vOwner) {
    return std::unique_ptr<QDialog>(std::make_unique<frmArrangeSet>(vOwner));
  });
  main::RegisterSettingsWindow(main::SettingsWindow::frmOption, [](QWidget* vOwner) {
    return std::unique_ptr<QDialog>(std::make_unique<frmOption>(vOwner));
  });
  main::RegisterSettingsWindow(main::SettingsWindow::frmGlobalData, [](QWidget* vOwner) {
    return std::unique_ptr<QDialog>(std::make_unique<frmGlobalData>(vOwner));
  });
}

}  // namespace veskolm::gui::editor
