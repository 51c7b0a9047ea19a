// The plug-in settings file.
#include "plugin/PluginSettingsFile.h"

#include "common/base/ProductIdentity.h"
#include "common/base/ProgramFolder.h"
#include "plugin/PluginThreadState.h"
#include "settings/DataSaveLoadClass.h"
#include "settings/IniFilePathClass.h"

namespace veskolm::plugin {

// Finds, loads and saves the button settings kept in the calling thread's block. A load leaves
// both the tree and the path for saving there, and a save uses the two, so LoadPluginSettings has
// to come first.
std::string PluginLibraryFolder() {
  return common::ModuleFolderOf(reinterpret_cast<const void*>(&PluginLibraryFolder));
}

void LoadPluginSettings() {
  auto& state = ThisPluginThread();
  auto location = settings::ProductIniFile(common::kPluginSettingsFileName);
  location.SetModuleFolder(PluginLibraryFolder());
  state.gPluginIniFilePath = location.GetIniFilePathForOpen();
  if (!state.gcPluginSet) {
    auto pluginSet = common::StructuredDataClass::Create();
    settings::DataSaveLoadClass loader;
    loader.SetData(pluginSet);
    loader.Load(state.gPluginIniFilePath, kPluginSetSection);
    // Stored only once the load has succeeded: after an error gcPluginSet is still null and the
    // next call tries again.
    state.gcPluginSet = pluginSet;
  }
  state.gPluginIniFilePath = location.IniFilePathForSave();
}

void SavePluginSettings() {
  auto& state = ThisPluginThread();
  settings::DataSaveLoadClass saver;
  saver.SetData(state.gcPluginSet);
  saver.Save(state.gPluginIniFilePath, kPluginSetSection);
}

}  // namespace veskolm::plugin
