// The per-user settings file's saves.
#include "gui/main/PerUserSettingsSave.h"

namespace veskolm::gui::main {

// Saves through a temporary DataSaveLoadClass, made owner-only before SaveSections receives the
// target, the sections and the file that was read.
void SaveSettingsSections(const std::string& vIniFilePath, const std::string& vIniFilePathForSave,
                          const std::vector<settings::SettingsSection>& vSections) {
  settings::DataSaveLoadClass saver;
  saver.SetOwnerOnly(true);
  saver.SaveSections(vIniFilePathForSave, vSections, vIniFilePath);
}

}  // namespace veskolm::gui::main
