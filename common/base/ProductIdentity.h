// Who the system is, defined once for every program and library: the maker and product folders
// below the application-data folders, the names of its settings files, and the names by which
// the front ends introduce themselves to the engine (CallProgramName), which the engine and the
// macro keywords compare exactly.
#pragma once

namespace veskolm::common {

inline constexpr const char* kMakerFolderName = "Dravelin";
inline constexpr const char* kProductFolderName = "Veskolm";
inline constexpr const char* kSettingsFileName = "Veskolm.ini";
inline constexpr const char* kPluginSettingsFileName = "VeskolmPlugin.ini";

inline constexpr const char* kCallerManual = "Veskolm Manual";
inline constexpr const char* kCallerSchedule = "Veskolm Schedule";
inline constexpr const char* kCallerService = "Veskolm Service";
inline constexpr const char* kCallerCommand = "Veskolm Command";
inline constexpr const char* kCallerPlugin = "Veskolm Plugin";

}  // namespace veskolm::common
