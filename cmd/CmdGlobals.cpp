// Finding a setting by its display name.
#include "cmd/CmdGlobals.h"

#include "settings/DataSaveLoadClass.h"
#include "settings/IniFilePathClass.h"

namespace veskolm::cmd {
namespace {

// Loads three sections of the settings file into trees and translates between setting keys and
// display names. LoadSettings fills the trees through LoadSection, and both lookups answer empty
// until it has run. FindSetKey takes its keys from gcProcSet and reads each name from
// gcProcPropertySet, while SetText goes from a key to its name.
void LoadSection(common::StructuredDataPtr& tree, const std::string& file,
                 const std::string& label) {
  if (tree) return;
  tree = common::StructuredDataClass::Create();
  settings::DataSaveLoadClass loader;
  loader.SetData(tree);
  loader.Load(file, label);
}

// Key "A1" becomes "\A1\", the form in which both lookups hand a node's path to gcProcPropertySet.
std::string SetPath(const std::string& key) {
  std::string path(1, '\\');
  path += key;
  path += '\\';
  return path;
}

}  // namespace

CmdGlobals::~CmdGlobals() {
  for (auto* tree : {&gcBasicSet, &gcProcSet, &gcProcPropertySet}) {
    if (*tree) (*tree)->Clear();
  }
}

void CmdGlobals::InitGlobals() { LoadSettings(); }

void CmdGlobals::LoadSettings() {
  settings::IniFilePathClass ini;
  ini.SetCompanyName("Dravelin");
  ini.SetApplicationName("Veskolm");
  ini.SetIniFileName("Veskolm.ini");
  const std::string file = ini.GetIniFilePathForOpen();
  LoadSection(gcBasicSet, file, "BasicSet");
  LoadSection(gcProcSet, file, "ProcSet");
  LoadSection(gcProcPropertySet, file, "ProcPropertySet");
}

std::string CmdGlobals::FindSetKey(const std::string& vName) const {
  if (!gcProcSet || !gcProcPropertySet) return {};
  for (const auto& key : gcProcSet->RefDataKey()) {
    const auto node = gcProcPropertySet->Thread(SetPath(key));
    if (node && node->DataValue("Text") == vName) return key;
  }
  return {};
}

std::string CmdGlobals::SetText(const std::string& vSetKey) const {
  // Exists is asked first, so that an unknown key gives an empty text instead of reaching Thread.
  if (!gcProcPropertySet || !gcProcPropertySet->Exists(SetPath(vSetKey))) return {};
  const auto node = gcProcPropertySet->Thread(SetPath(vSetKey));
  return node ? node->DataValue("Text") : std::string();
}

}  // namespace veskolm::cmd
