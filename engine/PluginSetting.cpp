// The plug-in settings of the thread.
#include "engine/PluginSetting.h"

#include "common/base/ThreadSeams.h"
#include "common/tree/StructuredDataClass.h"
#include "settings/DataSaveLoadClass.h"
#include "settings/IniFilePathClass.h"

namespace veskolm::engine {

void LoadPluginSetting() {
  const std::string path =
      settings::ProductIniFile(common::kPluginSettingsFileName).GetIniFilePathForOpen();

  auto& pluginSet = common::ThisThread().gcPluginSet;
  if (pluginSet) return;
  pluginSet = common::StructuredDataClass::Create();
  settings::DataSaveLoadClass loader;
  loader.SetData(pluginSet);
  loader.Load(path, "PluginSet");
}

}  // namespace veskolm::engine
