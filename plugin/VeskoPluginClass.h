// VeskoPluginClass: the plug-in object the desk creates (the class VeskoPlugin of the plug-in
// library, behind the desk's interface). Creating it gives the thread a new engine; the desk
// then hands it its window and the selected documents and asks it to run a button. Every object
// of a thread shares the thread's block (PluginThreadState.h); one object per thread at a time.
#pragma once

#include <cstdint>
#include <string>

#include "common/tree/StructuredDataClass.h"
#include "platform/desk/VeskoPlugin.h"

namespace veskolm::plugin {

class VeskoPluginClass final : public platform::desk::VeskoPlugin {
 public:
  // Makes the thread's new engine (the caller "Veskolm Plugin") and message boxes; the engine's
  // failure reaches the caller and no object exists.
  VeskoPluginClass();
  // Releases the engine, the message boxes and the thread's settings copies.
  ~VeskoPluginClass() override;
  VeskoPluginClass(const VeskoPluginClass&) = delete;
  VeskoPluginClass& operator=(const VeskoPluginClass&) = delete;

  // Enters a document of more than three characters into the engine's file list, once per
  // name; loads the main settings first. Errors reach the caller.
  void AddFile(const std::string& vFileName) override;
  // Runs the button over the documents added so far. Never raises: every failure ends in an
  // error box or in silence.
  void ExecuteProc(const std::string& vPluginId) override;
  std::string GetNewPluginID() override;
  std::int32_t DispPluginSetting(const std::string& vPluginId) override;
  void ReleasePluginID(const std::string& vPluginId) override;
  // Keeps the desk's window for the engine's next run.
  void SetOwnerHnandle(std::int32_t& vHandle) override;

 private:
  // The run of ExecuteProc, whose errors its caller reports.
  void Execute(const std::string& vPluginId);
  // The hidden run of the run list.
  void ExecuteHidden(const common::StructuredDataPtr& vRunList, const std::string& vPluginId);

  std::int32_t mOwnerHandle_ = 0;
};

}  // namespace veskolm::plugin
