// The plug-in library's own per-thread state, shared by every plug-in object and window of the
// desk's thread: the engine object, the message boxes, the paths of the two settings files,
// read-only copies of the main settings, the button settings and the busy flag. The main
// program has variables of the same names in its own block, which the plug-in never sees; the
// engine keeps its own copy of the button settings in the run's block.
#pragma once

#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::common {
class CommonLibClass;
}  // namespace veskolm::common

namespace veskolm::engine {
class VeskoltClass;
}  // namespace veskolm::engine

namespace veskolm::plugin {

struct PluginThreadState {
  PluginThreadState();
  ~PluginThreadState();
  PluginThreadState(const PluginThreadState&) = delete;
  PluginThreadState& operator=(const PluginThreadState&) = delete;

  // The engine object of the thread, made anew by every plug-in object.
  std::unique_ptr<engine::VeskoltClass> gcEngine;
  // The message boxes of the plug-in.
  std::unique_ptr<common::CommonLibClass> gcCommonLib;
  // The main settings file: the path read while the main settings load, then the per-user
  // path (the plug-in never writes that file).
  std::string gIniFilePath;
  // The plug-in settings file: after a load, the per-user path every save writes.
  std::string gPluginIniFilePath;
  // Copies of the main settings' BasicSet, ProcSet and ProcPropertySet (setting nodes only);
  // null until loaded.
  common::StructuredDataPtr gcBasicSet;
  common::StructuredDataPtr gcProcSet;
  common::StructuredDataPtr gcProcPropertySet;
  // The section PluginSet of the plug-in settings file; null until loaded.
  common::StructuredDataPtr gcPluginSet;
  // A run of the plug-in is in progress on the thread.
  bool gExecFlag = false;
  // The button settings dialog was cancelled.
  bool gSettingCancelFlag = false;
};

// The block of the calling thread.
PluginThreadState& ThisPluginThread();

}  // namespace veskolm::plugin
