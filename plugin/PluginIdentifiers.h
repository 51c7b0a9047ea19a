// The identifiers of the desk's plug-in buttons: issuing a new one from the counter Count of
// PluginSetting, passing over those the desk still has registered, and forgetting a removed
// button's settings. Both work on the thread's gcPluginSet, which they load when it is absent.
#pragma once

#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::plugin {

// Adds to vList one entry (keyed by the identifier, value empty) for every button of this
// library that the desk has registered: under HKEY_CURRENT_USER
// "Software\<vendor>\MPM3\MPWS\DWDESK_PLUGGEDIN", every string value of a subkey whose name
// begins with "PLUGGED_IN_COMMAND" and whose data begins with "VeskolmPlugin". The vendor is
// "FUJIFILM" when HKEY_LOCAL_MACHINE "Software\FUJIFILM\MPM3\Core" names a version, else
// "FujiXerox".
void GetDeskPluginIds(const common::StructuredDataPtr& vList);

// Raises Count (creating PluginSetting with Count "1" when missing; a Count that is no number
// starts again at "1"), and again while the desk holds the identifier, saves the file and returns
// "VeskolmPlugin-<Count>". gcPluginSet stays loaded. Error 6 past 32767; errors reach the caller.
std::string IssuePluginId();

// Deletes the button's thread, sets Count to "0" when it was the last one, saves the file and
// drops gcPluginSet. Errors reach the caller.
void ForgetPluginId(const std::string& vPluginId);

}  // namespace veskolm::plugin
