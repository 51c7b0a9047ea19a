// The desk buttons' identifiers.
#include "plugin/PluginIdentifiers.h"

#include <variant>

#include "common/vb/VbNumber.h"
#include "plugin/PluginSettingsFile.h"
#include "plugin/PluginThreadState.h"
#include "plugin/RegistryClass.h"

namespace veskolm::plugin {
namespace {

// Numbers the desk's buttons from the counter Count in the plug-in settings and drops the settings
// of a removed button. Issuing loads the settings, raises Count, checks the candidate against the
// identifiers found in the registry until one is free, and saves last. Forgetting works on the
// same tree but releases it after the save, so the next use reads the file again.
const char kIdPrefix[] = "VeskolmPlugin";
const char kCommandValuePrefix[] = "PLUGGED_IN_COMMAND";
// The type text RegistryClass gives string values, spelt so.
const char kStringTypeText[] = "REZ_SZ";

std::string RegistryText(const RegistryClass& vRegistry, const std::string& vKey,
                         const std::string& vName) {
  // The default is a string as well, so std::get finds a string whether or not the value exists.
  return std::get<std::string>(vRegistry.GetValue(vKey, vName, "REG_SZ", std::string()));
}

// Count one up, as a 16-bit number; a Count that is no number (or none) starts at "1".
void RaiseCount(const common::StructuredDataPtr& vButtons) {
  const std::string count = vButtons->DataValue("Count");
  std::string next = "1";
  if (common::IsNumeric(count)) {
    // The sum is made as a double, so 32767 + 1 reaches the outer CInt as 32768 and raises the
    // overflow error instead of wrapping round. "7" becomes "8".
    next = std::to_string(common::CInt(static_cast<double>(common::CInt(count)) + 1));
  }
  vButtons->AddData(next, "Count");
}

std::string CurrentId(const common::StructuredDataPtr& vButtons) {
  return std::string(kIdPrefix) + "-" + vButtons->DataValue("Count");
}

}  // namespace

void GetDeskPluginIds(const common::StructuredDataPtr& vList) {
  RegistryClass registry;
  registry.Select_LOCAL_MACHINE();
  const std::string core = "Software\\FUJIFILM\\MPM3\\Core";
  std::string version = RegistryText(registry, core, "REALVERSION");
  if (version.empty()) version = RegistryText(registry, core, "VERSION");
  const std::string vendor = version.empty() ? "FujiXerox" : "FUJIFILM";

  // The selected root holds for all later calls on this object, so the version has to be read
  // before this switch.
  registry.Select_CURRENT_USER();
  const std::string deskKey = "Software\\" + vendor + "\\MPM3\\MPWS\\DWDESK_PLUGGEDIN";
  const auto subKeys = registry.EnumKeys(deskKey);
  for (std::int16_t i = 1; i <= subKeys->Count(); ++i) {
    const auto values = registry.EnumValue(deskKey + "\\" + subKeys->DataValueOfNumber(i));
    for (std::int16_t j = 1; j <= values->Count(); ++j) {
      const auto value = values->ThreadOfNumber(j);
      const std::string data = value->DataValue("Data");
      if (value->DataValue("Name").starts_with(kCommandValuePrefix) &&
          value->DataValue("Type") == kStringTypeText && data.starts_with(kIdPrefix)) {
        vList->AddData("", data);
      }
    }
  }
}

std::string IssuePluginId() {
  LoadPluginSettings();
  const auto& pluginSet = ThisPluginThread().gcPluginSet;
  common::StructuredDataPtr buttons;
  if (!pluginSet->Exists(kPluginSettingThread)) {
    buttons = pluginSet->CreateThread(kPluginSettingThread);
    buttons->AddData("1", "Count");
  } else {
    buttons = pluginSet->Thread(kPluginSettingThread);
    RaiseCount(buttons);
  }
  std::string id = CurrentId(buttons);
  const auto deskIds = common::StructuredDataClass::Create();
  GetDeskPluginIds(deskIds);
  // With Count at "4" and the desk holding VeskolmPlugin-5 and VeskolmPlugin-6, the first raise
  // gives 5, the loop goes on to 6 and 7, and VeskolmPlugin-7 is returned.
  while (deskIds->Exists(id)) {
    RaiseCount(buttons);
    id = CurrentId(buttons);
  }
  deskIds->Clear();
  // An error before this point leaves the file as it was, though the raised Count stays in the
  // loaded tree.
  SavePluginSettings();
  return id;
}

void ForgetPluginId(const std::string& vPluginId) {
  LoadPluginSettings();
  auto& pluginSet = ThisPluginThread().gcPluginSet;
  if (pluginSet->ExistsOfPath(ButtonPath(vPluginId))) {
    const auto buttons = pluginSet->Thread(kPluginSettingThread);
    buttons->Thread(vPluginId)->Clear();
    buttons->DeleteData(vPluginId);
  }
  // Count is itself an entry of this thread, so a total of 1 means that only the counter is left;
  // "0" then makes the next issue raise it to 1.
  if (pluginSet->Exists(kPluginSettingThread)) {
    const auto buttons = pluginSet->Thread(kPluginSettingThread);
    // With no button left the numbers start again at 1.
    if (buttons->Count() == 1) buttons->AddData("0", "Count");
  }
  SavePluginSettings();
  // Only after the save, which writes this very tree. pluginSet is a reference, so the reset
  // empties the thread's own pointer.
  pluginSet->Clear();
  pluginSet.reset();
}

}  // namespace veskolm::plugin
