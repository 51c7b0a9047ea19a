// The plug-in settings of the thread: the section "PluginSet" of VeskolmPlugin.ini, read once per
// thread when a run is started from a desk plug-in button, for the keyword GET_PLUGIN_DATA.
#pragma once

namespace veskolm::engine {

// Reads the plug-in settings into the thread's gcPluginSet unless they are loaded already.
void LoadPluginSetting();

}  // namespace veskolm::engine
