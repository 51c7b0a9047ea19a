// The plug-in settings file VeskolmPlugin.ini: its section PluginSet (the settings of every desk
// button) loaded into the thread's gcPluginSet and saved from it. It is found as the main
// settings file is (the all-users copy, then the per-user copy), with the plug-in library's own
// folder as the last place; saves always go to the per-user copy.
#pragma once

#include <string>

namespace veskolm::plugin {

inline constexpr const char* kPluginSetSection = "PluginSet";

// The thread of the button settings, under the root of PluginSet: Count, then one thread per
// configured button keyed by its identifier.
inline constexpr const char* kPluginSettingThread = "PluginSetting";
// A button's Mode that asks with the setting-choice dialog; any other runs DefaultSetting.
inline constexpr const char* kChoiceMode = "設定選択画面";
inline constexpr const char* kDefaultMode = "デフォルト設定";
// The group of the button settings dialog's four options.
inline constexpr const char* kAutoSaveGroup = "自動保存項目";

// The path of a button's thread in PluginSet, \PluginSetting\<identifier>\ .
inline std::string ButtonPath(const std::string& vPluginId) {
  return std::string("\\") + kPluginSettingThread + "\\" + vPluginId + "\\";
}

// Loads PluginSet into gcPluginSet unless it is loaded already (a missing file or section loads
// as an empty tree); gPluginIniFilePath then names the per-user copy. Errors of the file reach
// the caller.
void LoadPluginSettings();

// Writes gcPluginSet as section PluginSet of gPluginIniFilePath, keeping the file's other
// sections. Errors of the file reach the caller.
void SavePluginSettings();

// The folder of the plug-in library.
std::string PluginLibraryFolder();

}  // namespace veskolm::plugin
