// The desk stand-in's core.
#include "platform/desk/VeskDesk.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/desk/DeskButtons.h"
#include "platform/desk/DeskDocumentPath.h"

namespace veskolm::platform::desk {

namespace fs = std::filesystem;

VeskDesk::VeskDesk(const std::string& vLibraryPath) : library_(vLibraryPath) {}

std::string VeskDesk::AddDocument(const std::string& vPath) {
  std::string listed = DeskDocumentPath(vPath);
  // The set decides whether the path is new, and the vector keeps the order. Both must change
  // together, here and in every removal.
  if (listed_.insert(listed).second) documents_.push_back(listed);
  return listed;
}

void VeskDesk::RemoveDocument(const std::string& vPath) {
  // The path is compared as given, so it must be spelled as AddDocument returned it. The set
  // spares the scan of the vector for an unlisted path.
  if (listed_.erase(vPath) != 0) std::erase(documents_, vPath);
}

void VeskDesk::DropMissingDocuments() {
  std::erase_if(documents_, [this](const std::string& path) {
    std::error_code error;
    // The link itself is looked at, not its target, so a document that is a dangling link stays
    // listed.
    if (fs::exists(fs::symlink_status(path, error))) return false;
    listed_.erase(path);
    return true;
  });
}

std::vector<std::string> VeskDesk::Buttons() const { return RegisteredButtons(); }

std::unique_ptr<VeskoPlugin> VeskDesk::NewPlugin() {
  auto plugin = library_.Create();
  // The plug-in takes the handle by non-const reference; the copy keeps it from changing the
  // desk's own value.
  std::int32_t owner = ownerWindow_;
  plugin->SetOwnerHnandle(owner);
  return plugin;
}

std::string VeskDesk::AddButton() {
  // The plug-in object lives only for this statement and is released before the button is
  // registered.
  std::string id = NewPlugin()->GetNewPluginID();
  if (id.empty()) return id;
  if (!RegisterButton(id)) {
    throw std::runtime_error("ボタンを登録できませんでした。(" + DeskPluginKey() + "\\" + id + ")");
  }
  return id;
}

std::int32_t VeskDesk::ButtonSettings(const std::string& vPluginId) {
  return NewPlugin()->DispPluginSetting(vPluginId);
}

void VeskDesk::RemoveButton(const std::string& vPluginId) {
  // If the plug-in throws here, the registration stays in place.
  NewPlugin()->ReleasePluginID(vPluginId);
  UnregisterButton(vPluginId);
}

std::vector<std::string> VeskDesk::RunButton(const std::string& vPluginId,
                                             const std::vector<std::string>& vDocuments) {
  std::vector<std::string> refused;
  {
    // One object serves the whole run, because it gathers the files that ExecuteProc then works
    // on. The inner scope releases it before the refusals are returned.
    const auto plugin = NewPlugin();
    for (const std::string& document : vDocuments) {
      try {
        plugin->AddFile(document);
      } catch (const std::exception& error) {
        refused.push_back(document + " : " + error.what());
      }
    }
    // Called even when no document was accepted.
    plugin->ExecuteProc(vPluginId);
  }
  return refused;
}

}  // namespace veskolm::platform::desk
