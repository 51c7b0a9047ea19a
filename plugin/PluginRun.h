// What every run of the plug-in shares, the hidden run and the result window alike: the thread's
// engine, the loader of the plug-in's copies of the main settings, and the run of one setting
// through that engine over the whole file list.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::engine {
class VeskoltClass;
}  // namespace veskolm::engine

namespace veskolm::plugin {

// The rows the message list keeps when the options name no number.
inline constexpr std::int16_t kDefaultMessageMaxLine = 500;

// The thread's engine; error 91 when a plug-in object released it under another one.
engine::VeskoltClass& PluginEngine();

// Loads whichever of gcBasicSet, gcProcSet and gcProcPropertySet (its setting nodes only) is
// not loaded yet from the main settings file; a loaded tree stays as it is. gIniFilePath then
// names the per-user copy. Errors of the file reach the caller.
void LoadMainSettings();

// Runs the setting vKey for the button vPluginId: the message list's icons and length, the
// setting's log, the setting entered alone and run over the engine's file list. A key that
// gcProcSet does not hold gets the error box "設定名(<key>)が存在しません。" and nothing runs.
// The caller has registered "Msg1" before. Errors reach the caller.
void ExecSetting(const std::string& vKey, const std::string& vPluginId);

// The error box for a setting key that is not among the settings.
void ReportMissingSetting(const std::string& vKey);

}  // namespace veskolm::plugin
