// The desk's button registrations in the registry stand-in.
#include "platform/desk/DeskButtons.h"

#include "platform/registry/Registry.h"

namespace veskolm::platform::desk {
namespace {

using registry::Hive;

constexpr const char* kCommandValue = "PLUGGED_IN_COMMAND";

// A missing value and one of another type both read as empty, so callers need only one test.
std::string StringValue(Hive hive, const std::string& key, const std::string& name) {
  const auto value = registry::QueryValue(hive, key, name);
  if (!value || value->type != registry::ValueType::String) return {};
  return value->text;
}

}  // namespace

std::string DeskVendor() {
  const std::string core = "Software\\FUJIFILM\\MPM3\\Core";
  // Only whether a version text exists matters; its content is not looked at.
  std::string version = StringValue(Hive::LocalMachine, core, "REALVERSION");
  if (version.empty()) version = StringValue(Hive::LocalMachine, core, "VERSION");
  return version.empty() ? "FujiXerox" : "FUJIFILM";
}

// The vendor is looked up anew on each call, so if its answer changes, buttons registered under
// the other vendor word are no longer found.
std::string DeskPluginKey() {
  return "Software\\" + DeskVendor() + "\\MPM3\\MPWS\\DWDESK_PLUGGEDIN";
}

std::vector<std::string> RegisteredButtons() {
  const std::string key = DeskPluginKey();
  std::vector<std::string> buttons;
  // The identifier comes from the value, not from the key's name; a key without a non-empty
  // command string is skipped.
  for (const std::string& button : registry::SubKeys(Hive::CurrentUser, key)) {
    std::string id = StringValue(Hive::CurrentUser, key + "\\" + button, kCommandValue);
    if (!id.empty()) buttons.push_back(std::move(id));
  }
  return buttons;
}

// The identifier serves as both key name and value: UnregisterButton finds the button by the name,
// RegisteredButtons reads the value.
bool RegisterButton(const std::string& vPluginId) {
  return registry::SetStringValue(Hive::CurrentUser, DeskPluginKey() + "\\" + vPluginId,
                                  kCommandValue, vPluginId);
}

bool UnregisterButton(const std::string& vPluginId) {
  return registry::DeleteKey(Hive::CurrentUser, DeskPluginKey() + "\\" + vPluginId);
}

}  // namespace veskolm::platform::desk
