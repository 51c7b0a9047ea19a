// The plug-in windows' remembered places at load and unload.
#include "plugin/PluginWindowPlace.h"

#include <exception>

#include "gui/editorkit/IconClass.h"
#include "plugin/PluginErrorBoxes.h"
#include "plugin/PluginThreadState.h"
#include "plugin/StatusSaveLoadClass.h"

namespace veskolm::plugin {

// Restores and saves a window's place in the file that gPluginIniFilePath names, so the plug-in
// settings must have been loaded before. Both functions turn any error of their work into a box.
void LoadWindowPlace(QWidget& vWindow, const char* vItemName) {
  try {
    StatusSaveLoadClass status;
    status.LoadStatus(ThisPluginThread().gPluginIniFilePath, vWindow, vItemName);
    // Follows the load because it corrects the place just restored; an error there skips this step
    // and the icon.
    status.SetOnScreen(vWindow);
    gui::editorkit::IconClass().SetIcon(&vWindow, "Arrangement", true);
  } catch (...) {
    HandlerErrorBox("Form_Load", std::current_exception());
  }
}

void SaveWindowPlace(QWidget& vWindow, const char* vItemName) {
  try {
    StatusSaveLoadClass().SaveStatus(ThisPluginThread().gPluginIniFilePath, vWindow, vItemName);
  } catch (...) {
    HandlerErrorBox("Form_Unload:", std::current_exception());
  }
}

}  // namespace veskolm::plugin
