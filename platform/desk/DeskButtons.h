// The desk's plug-in buttons, kept where a desk keeps its plug-in registrations: one key per
// button under HKEY_CURRENT_USER "Software\<vendor>\MPM3\MPWS\DWDESK_PLUGGEDIN", named after the
// button, whose string value "PLUGGED_IN_COMMAND" holds the plug-in's identifier of the button.
// The vendor word follows the installed document system, as the desk's own does.
#pragma once

#include <string>
#include <vector>

namespace veskolm::platform::desk {

// "FUJIFILM" when HKEY_LOCAL_MACHINE "Software\FUJIFILM\MPM3\Core" holds a non-empty string
// "REALVERSION" or else "VERSION"; "FujiXerox" otherwise.
std::string DeskVendor();

// The key of the desk's plug-in registrations, below HKEY_CURRENT_USER.
std::string DeskPluginKey();

// The identifiers of the registered buttons, in the order they were registered.
std::vector<std::string> RegisteredButtons();

// Registers a button for the identifier (an existing one is kept); false when the registry
// cannot be written.
bool RegisterButton(const std::string& vPluginId);

// Removes the button of the identifier; false when there was none or the registry cannot be
// written.
bool UnregisterButton(const std::string& vPluginId);

}  // namespace veskolm::platform::desk
