// The parts of the plug-in that this version does not have yet, as the run and the button
// methods reach them: the setting-choice dialog, the button settings dialog
// and the issuing and release of button identifiers. Each raises an error that names the part,
// which the caller reports in its error box as it reports any other error.
#pragma once

#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::plugin {

// The number of the error these calls raise: the platform's "cannot create object".
inline constexpr long kErrPartMissing = 429;

// Raises the error for the part named.
[[noreturn]] void RaisePartMissing(const std::string& vPart);

// Shows the setting-choice dialog for the button; the run list of the chosen setting keys in
// the dialog's order (empty when it was cancelled).
common::StructuredDataPtr ChooseSettings(const std::string& vPluginId);

// Shows the button settings dialog, which leaves gSettingCancelFlag set unless it ended with OK.
void ShowPluginSetting(const std::string& vPluginId);

}  // namespace veskolm::plugin
