// The plug-in settings file VeskolmPlugin.ini: its section PluginSet (the settings of every desk
// button) loaded into the thread's gcPluginSet and saved from it. It is found as the main
// settings file is (the all-users copy, then the per-user copy), with the plug-in library's own
// folder as the last place; saves always go to the per-user copy.
#pragma once

#include <string>

namespace veskolm::plugin {

inline constexpr const char* kPluginSetSection = "PluginSet";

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
