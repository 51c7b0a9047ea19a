// VeskDesk: the stand-in for the document desk that hosts the plug-in. It holds a list of
// documents and the plug-in's buttons, and calls the plug-in as the desk does: for every
// request a new plug-in object, SetOwnerHnandle with the desk's window, the request (AddFile per
// selected document and ExecuteProc for a run; GetNewPluginID, DispPluginSetting or
// ReleasePluginID for the buttons), and the object's release. Free of any window system: the
// window program (gui/desk) and the tests drive it alike.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/desk/DeskPluginLibrary.h"

namespace veskolm::platform::desk {

class VeskDesk {
 public:
  // Loads the plug-in library (DeskPluginError when it cannot).
  explicit VeskDesk(const std::string& vLibraryPath);

  // The desk window's native id handed to every plug-in object; 0 without a window.
  std::int32_t OwnerWindow() const { return ownerWindow_; }
  void SetOwnerWindow(std::int32_t value) { ownerWindow_ = value; }

  // The documents on the desk, each once, in the order they were added.
  const std::vector<std::string>& Documents() const { return documents_; }
  // Adds a document by its path, made absolute against the current folder; a document already
  // there is not added twice. Returns the path as listed.
  std::string AddDocument(const std::string& vPath);
  void RemoveDocument(const std::string& vPath);
  // Drops the documents that are no longer where they were (a run moved them away): a look at
  // each, which the window takes when it shows the list again.
  void DropMissingDocuments();

  // The plug-in's buttons registered with the desk.
  std::vector<std::string> Buttons() const;

  // Adds a button: asks the plug-in for a new identifier and registers it. Returns the
  // identifier, empty when the plug-in gave none (it said why itself). DeskPluginError when no
  // plug-in object could be made; std::runtime_error when the registry cannot be written.
  std::string AddButton();
  // Shows the button's settings through the plug-in; its answer (1 confirmed, 0 not).
  std::int32_t ButtonSettings(const std::string& vPluginId);
  // Removes the button: tells the plug-in, then drops the registration.
  void RemoveButton(const std::string& vPluginId);
  // Runs the button over the documents (full paths); the list keeps what the run moved away
  // until DropMissingDocuments. A document the plug-in refused (its AddFile failed) is left out
  // of the run; the result holds one line per such document: its path, " : " and the plug-in's
  // reason.
  std::vector<std::string> RunButton(const std::string& vPluginId,
                                     const std::vector<std::string>& vDocuments);

 private:
  std::unique_ptr<VeskoPlugin> NewPlugin();

  DeskPluginLibrary library_;
  std::int32_t ownerWindow_ = 0;
  std::vector<std::string> documents_;
  // The same paths, for the look whether one is listed: a desk of thousands of documents would
  // otherwise compare every new one with all before it.
  std::unordered_set<std::string> listed_;
};

}  // namespace veskolm::platform::desk
