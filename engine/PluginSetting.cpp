// The plug-in settings of the thread.
#include "engine/PluginSetting.h"

#include "common/tree/StructuredDataClass.h"
#include "engine/EngineLibraryFolder.h"
#include "run/RunThreadState.h"
#include "settings/DataSaveLoadClass.h"
#include "settings/IniFilePathClass.h"

namespace veskolm::engine {

// Fills the thread's plug-in settings tree from an ini file, with the engine library's folder
// given as the module folder for finding it. A tree already present is left alone, so later
// changes to the file do not reach it.
void LoadPluginSetting() {
  auto location = settings::ProductIniFile(common::kPluginSettingsFileName);
  location.SetModuleFolder(EngineLibraryFolder());
  const std::string path = location.GetIniFilePathForOpen();

  auto& pluginSet = run::ThisRunThread().gcPluginSet;
  if (pluginSet) return;
  pluginSet = common::StructuredDataClass::Create();
  settings::DataSaveLoadClass loader;
  loader.SetData(pluginSet);
  loader.Load(path, "PluginSet");
}

}  // namespace veskolm::engine
