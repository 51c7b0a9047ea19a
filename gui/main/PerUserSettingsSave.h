// Saving sections of the settings file from the main program's windows (the settings editor,
// the option, global-data and toolbar dialogs): always into the per-user copy, readable by its
// owner alone (it may hold the mail password), every section of one save in one replacement of
// the file.
#pragma once

#include <string>
#include <vector>

#include "settings/DataSaveLoadClass.h"

namespace veskolm::gui::main {

// Writes the sections into the per-user settings file vIniFilePathForSave, owner-only (the
// settings-file locator has made its folder). Raises the file's errors; the file is then as it was.
//
// Mended: until the per-user file exists, the program reads the all-users copy or the program
// folder's file (vIniFilePath). A first save that wrote only its own sections into a new
// per-user file left out all the others (the options and global data of BasicSet, or the
// settings), which were lost as soon as the program read the per-user file. The first save
// starts from the file that was read, so that everything it holds is kept.
void SaveSettingsSections(const std::string& vIniFilePath, const std::string& vIniFilePathForSave,
                          const std::vector<settings::SettingsSection>& vSections);

}  // namespace veskolm::gui::main
