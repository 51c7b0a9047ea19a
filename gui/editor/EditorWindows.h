// The windows of the settings editor's folder, as the main program finds them: the program's
// main registers them before the main window loads, which brings their menu entries and
// toolbar buttons to life.
#pragma once

namespace veskolm::gui::editor {

// Registers each window of the folder with the main program (gui/main/SettingsWindows.h):
// the settings editor frmArrangeSet, the option dialog frmOption and the global-data dialog
// frmGlobalData.
void RegisterEditorWindows();

}  // namespace veskolm::gui::editor
