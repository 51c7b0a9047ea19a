// The plug-in's per-thread block.
#include "plugin/PluginThreadState.h"

#include "common/CommonLibClass.h"
#include "engine/VeskoltClass.h"

namespace veskolm::plugin {

// Gives each thread its own block, built at first use; defaulted here, where the types its
// unique_ptr members delete are complete.
PluginThreadState::PluginThreadState() = default;
PluginThreadState::~PluginThreadState() = default;

PluginThreadState& ThisPluginThread() {
  thread_local PluginThreadState state;
  return state;
}

}  // namespace veskolm::plugin
